#include "vehicle_library/clsinifile.h"

#include "platform/settings/profile.h"

namespace garavio {
namespace {

// Every read goes through a buffer of this many characters; what lies beyond is cut off.
constexpr int kBufferSize = 32767;

// The profile functions hand lists over as one buffer of NUL-terminated entries ending in an empty
// entry; the buffer is cut at its size. Splitting stops at the first empty entry or where no NUL
// is left, and leaves the caller's array untouched when there is no entry at all.
std::int32_t SplitNullList(QStringList& list, const QStringList& entries) {
    QString buffer;
    for (const QString& entry : entries) {
        buffer += entry + QChar(u'\0');
    }
    buffer += QChar(u'\0');
    buffer.truncate(kBufferSize);

    QStringList found;
    qsizetype start = 0;
    for (qsizetype p = buffer.indexOf(QChar(u'\0')); p > start; p = buffer.indexOf(QChar(u'\0'), start)) {
        found.append(buffer.mid(start, p - start));
        start = p + 1;
    }
    if (!found.isEmpty()) {
        list = found;
    }
    return static_cast<std::int32_t>(found.size());
}

}  // namespace

std::int32_t clsIniFile::EmnumSection(QStringList& strSection) const {
    return SplitNullList(strSection, gv::profile::GetPrivateProfileSectionNames(fileName_));
}

std::int32_t clsIniFile::EnumSectionString(QStringList& strSectionString) const {
    return SplitNullList(strSectionString, gv::profile::GetPrivateProfileSection(section_, fileName_));
}

void clsIniFile::DeleteKeyName(const QString& strKey) const {
    gv::profile::WritePrivateProfileString(section_, strKey, std::nullopt, fileName_);
}

void clsIniFile::DeleteSection(QString& strSection) const {
    if (strSection.isEmpty()) {
        strSection = section_;
    }
    gv::profile::WritePrivateProfileString(strSection, std::nullopt, std::nullopt, fileName_);
}

bool clsIniFile::SetString(const QString& strKey, const QString& strValue) const {
    return gv::profile::WritePrivateProfileString(section_, strKey, strValue, fileName_);
}

QString clsIniFile::GetString(const QString& strKey, const QString& strDefault) const {
    const QString result =
        gv::profile::GetPrivateProfileString(section_, strKey, strDefault, kBufferSize, fileName_).text;
    return result.isEmpty() ? strDefault : result;
}

std::int32_t clsIniFile::GetInteger(const QString& strKey, std::int32_t lngDefault) const {
    return gv::profile::GetPrivateProfileInt(section_, strKey, static_cast<std::int16_t>(lngDefault),
                                             fileName_);
}

}  // namespace garavio
