#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <span>

namespace gv::suite {

// One Japanese era. The codes are those of the suite's era table TDate (TDateCode), which
// the era combos carry as item data; the name is TDateGengo, the mark TDateRyaku.
struct Era {
    std::int32_t code;
    QStringView name;
    QStringView mark;
    QDate start;  // first day of the era
};

// The suite's environment class: era arithmetic, the key-character table, key strokes.
class SysHelper {
  public:
    // Every era, oldest first; the one place that knows era codes, names, marks and boundaries.
    static std::span<const Era> eras();

    void setSystemIdentity(const QString& identity) { systemIdentity_ = identity; }
    QString SystemIdentity() const { return systemIdentity_; }

    // One character of the fixed character table; empty for an index outside it.
    QString KeyChar(std::int16_t index) const;

    // The text made safe between single quotes of an SQL statement: apostrophes doubled.
    static QString QuoteSql(QStringView text);
    // A deciphered reference-file text ready to go between single quotes (apostrophes
    // doubled) into `sqlText`. False, leaving `sqlText` alone, when the text holds a
    // character that the Japanese code page of the stored files lacks.
    bool TextFromCipher(QStringView cipherText, QString& sqlText) const;

    // Sends key strokes to the focused control; mode "AUTO" is the only mode. Shift,
    // Control and Alt codes are held for the keys after them ([16, 9] is Shift+Tab).
    void SimulateKeys(QStringView mode, std::span<const std::int16_t> keys) const;

    // The era of a Gregorian year taken as a whole: in a year in which the era changed, the
    // new era. Before the first era the code is 0 and the texts are empty.
    void DateToEra(std::int32_t year, std::int32_t& code, std::int32_t& eraYear, QString* name = nullptr,
                   QString* mark = nullptr) const;
    // The era of one day. Use this wherever the whole date is known: in a year of an era
    // change, days before the change belong to the old era.
    void DateToEra(const QDate& date, std::int32_t& code, std::int32_t& eraYear, QString* name = nullptr,
                   QString* mark = nullptr) const;

    // True when the era date exists: a real calendar day inside the era.
    bool IsEraDateValid(std::int32_t code, std::int32_t eraYear, std::int32_t month, std::int32_t day) const;

    // The operator's login name (stamps of changed and deleted rows, edit locks): the
    // environment's USER or LOGNAME, else the account's name (a program started by a service or
    // a kiosk login has neither).
    QString LoginName() const;
    // The workstation's name (edit locks, the per-workstation price rows and views): the key
    // "ComputerName" of section "LocalSetting" in the local settings file, else the host name.
    // Two workstations cloned from one image share a host name until one is given its own here.
    QString WorkstationName() const;
    // The registration plate as one text: the office padded with blanks on the right to 8
    // bytes, the class number to 3 and the kana to 2, the serial number on the left to 4
    // (bytes of the Japanese code page); a longer part stays whole.
    static QString PlateText(QStringView office, QStringView classNumber, QStringView kana,
                             std::int32_t serial);
    // The same of texts that may be missing: a missing part stands as blanks of its width.
    static QString PlateText(const QString* office, const QString* classNumber, const QString* kana,
                             const QString* serial);
    // The text cut to `bytes` bytes of the Japanese code page, never half a character: a
    // character that would cross the limit is dropped whole. Each line (CR LF) is cut on its
    // own and the breaks stay, so a multi-line print field keeps its later lines.
    static QString CutBytes(QStringView text, std::int32_t bytes);

    // The Gregorian year of an era year (and, when given, of that day of it); 0 when the
    // era is unknown or the era year, or the day, lies outside the era.
    std::int32_t EraToDate(std::int32_t code, std::int32_t eraYear, std::optional<double> month = {},
                           std::optional<double> day = {}) const;

  private:
    QString systemIdentity_;
};

// The text of the key characters at the given positions, in their order: how connect texts and
// cipher keys are joined at run time so that no program stores them whole.
QString joinKeyChars(const SysHelper& helper, std::span<const std::int16_t> positions);

}  // namespace gv::suite
