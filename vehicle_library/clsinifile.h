#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

namespace garavio {

// A reader and writer of one settings file in the profile format ([section], key=value lines,
// Shift-JIS on disk), bound to a current section. Every call sees the file as it is at that
// moment (gv::profile), so two instances on one file see each other's writes at once. No call reports an
// error of its own: a missing file or section gives no names, no entries or the default.
class clsIniFile {
  public:
    // The names of the file's sections in file order; 0 leaves the array as it was.
    std::int32_t EmnumSection(QStringList& strSection) const;
    // The key=value lines of the current section, unsplit; 0 leaves the array as it was.
    std::int32_t EnumSectionString(QStringList& strSectionString) const;

    const QString& FileName() const { return fileName_; }
    void setFileName(const QString& value) { fileName_ = value; }
    const QString& Section() const { return section_; }
    void setSection(const QString& value) { section_ = value; }

    void DeleteKeyName(const QString& strKey) const;
    // An empty name deletes the current section and hands its name back.
    void DeleteSection(QString& strSection) const;
    bool SetString(const QString& strKey, const QString& strValue) const;
    // A missing key and a key with an empty value both answer the default.
    QString GetString(const QString& strKey, const QString& strDefault) const;
    // The leading digits of the value, or the default when the key is missing; the default is
    // passed on as a 16-bit signed number (only its low 16 bits count).
    std::int32_t GetInteger(const QString& strKey, std::int32_t lngDefault) const;

  private:
    QString fileName_;
    QString section_;
};

}  // namespace garavio
