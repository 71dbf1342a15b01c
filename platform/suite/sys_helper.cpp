/*
 * Turns Gregorian dates into Japanese era years and back, and builds the plate, byte-limited,
 * key-character and name texts of the suite. The era work rests on one table with its rows in
 * ascending order of start day: eraOfDay relies on that order, and eraEnd takes an era's end from
 * the row after it. Both DateToEra forms choose a row and hand it to answer, while EraToDate
 * leaves a full date to IsEraDateValid.
 */
#include "platform/suite/sys_helper.h"

#include "platform/db/sql_literal.h"
#include "platform/settings/profile.h"
#include "platform/suite/db_access.h"
#include "platform/ui/env.h"
#include "platform/values/sjis.h"

#include <QList>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace gv::suite {

namespace {

using namespace Qt::StringLiterals;

// The era table. Codes agree with TDate: Showa 1, Heisei 2, Reiwa 3; the two older eras,
// which only very old first registrations need, lie below so that ordering by code
// descending lists the newest era first.
const std::array<Era, 5> kEras{{
    {-2, u"明治", u"M", QDate(1868, 1, 1)},
    {-1, u"大正", u"T", QDate(1912, 7, 30)},
    {1, u"昭和", u"S", QDate(1926, 12, 25)},
    {2, u"平成", u"H", QDate(1989, 1, 8)},
    {3, u"令和", u"R", QDate(2019, 5, 1)},
}};

// The key-character table: the printable ASCII characters from "!" to "~".
constexpr char16_t kFirstKeyChar = u'!';
constexpr char16_t kLastKeyChar = u'~';

// The pointer leads into kEras itself, which eraEnd needs to step to the next row. Code 0 has no
// row and gives null.
const Era* eraByCode(std::int32_t code) {
    for (const Era& era : kEras) {
        if (era.code == code) {
            return &era;
        }
    }
    return nullptr;
}

// The day after the era's last day; invalid for the current era.
QDate eraEnd(const Era& era) {
    // Steps by address, so the reference must be a row of kEras and not a copy. Heisei (2) ends at
    // Reiwa's start, 2019-05-01, a day that is no longer its own.
    const auto* next = &era + 1;
    return next == kEras.data() + kEras.size() ? QDate() : next->start;
}

// Keeps the last era begun by the date, so the rows must stay oldest first: 2019-04-30 stays with
// Heisei, and a day before 1868-01-01 finds none.
const Era* eraOfDay(const QDate& date) {
    const Era* found = nullptr;
    for (const Era& era : kEras) {
        if (era.start <= date) {
            found = &era;
        }
    }
    return found;
}

void answer(const Era* era, std::int32_t year, std::int32_t& code, std::int32_t& eraYear, QString* name,
            QString* mark) {
    code = era != nullptr ? era->code : 0;
    // The calendar year an era begins in is its year 1, however late it began: 2024 in Reiwa is
    // 2024 - 2019 + 1 = 6.
    eraYear = era != nullptr ? year - era->start.year() + 1 : 0;
    if (name != nullptr) {
        *name = era != nullptr ? era->name.toString() : QString();
    }
    if (mark != nullptr) {
        *mark = era != nullptr ? era->mark.toString() : QString();
    }
}

}  // namespace

std::span<const Era> SysHelper::eras() {
    return kEras;
}

QString SysHelper::KeyChar(std::int16_t index) const {
    // Index 0 is "!" and index 93 is "~"; 94 is the first one past the end.
    if (index < 0 || index > kLastKeyChar - kFirstKeyChar) {
        return {};
    }
    return QString(QChar(static_cast<char16_t>(kFirstKeyChar + index)));
}

QString SysHelper::QuoteSql(QStringView text) {
    return db::sqlText(text);
}

bool SysHelper::TextFromCipher(QStringView cipherText, QString& sqlText) const {
    if (!sjis::roundTrips(cipherText)) {
        return false;
    }
    sqlText = QuoteSql(cipherText);
    return true;
}

QString joinKeyChars(const SysHelper& helper, std::span<const std::int16_t> positions) {
    QString text;
    text.reserve(qsizetype(positions.size()));
    for (const std::int16_t position : positions) {
        // A position outside the table adds nothing, so the text can be shorter than the list: 32,
        // 33 and 94 give "AB".
        text += helper.KeyChar(position);
    }
    return text;
}

void SysHelper::SimulateKeys(QStringView mode, std::span<const std::int16_t> keys) const {
    if (mode != u"AUTO") {
        return;
    }
    QList<int> codes;
    for (const std::int16_t key : keys) {
        codes.append(key);
    }
    gv::ui::Env::get().simulateKeys(codes);
}

void SysHelper::DateToEra(std::int32_t year, std::int32_t& code, std::int32_t& eraYear, QString* name,
                          QString* mark) const {
    // The last day stands for the whole year, so 2019 is Reiwa 1. Year 0, which QDate does not
    // have, gets the answer without an era.
    const QDate lastDay(year, 12, 31);
    answer(lastDay.isValid() ? eraOfDay(lastDay) : nullptr, year, code, eraYear, name, mark);
}

void SysHelper::DateToEra(const QDate& date, std::int32_t& code, std::int32_t& eraYear, QString* name,
                          QString* mark) const {
    answer(date.isValid() ? eraOfDay(date) : nullptr, date.year(), code, eraYear, name, mark);
}

bool SysHelper::IsEraDateValid(std::int32_t code, std::int32_t eraYear, std::int32_t month,
                               std::int32_t day) const {
    const Era* era = eraByCode(code);
    if (era == nullptr || eraYear < 1) {
        return false;
    }
    const QDate date(era->start.year() + eraYear - 1, month, day);
    const QDate end = eraEnd(*era);
    // Both borders count: January 1 of Heisei 1 comes before the era's first day, and May 1 of
    // Heisei 31 is already Reiwa.
    return date.isValid() && date >= era->start && (!end.isValid() || date < end);
}

std::int32_t SysHelper::EraToDate(std::int32_t code, std::int32_t eraYear, std::optional<double> month,
                                  std::optional<double> day) const {
    const Era* era = eraByCode(code);
    if (era == nullptr || eraYear < 1) {
        return 0;
    }
    const std::int32_t year = era->start.year() + eraYear - 1;
    const QDate end = eraEnd(*era);
    // The year of a change is accepted for both eras: Heisei 31 is 2019, but Heisei 32 gives 0.
    // The current era has no upper limit.
    if (end.isValid() && year > end.year()) {
        return 0;
    }
    // A month or a day given alone is ignored, and only the year is checked.
    if (month && day) {
        // Month and day come as numbers of the fields; they round as the runtime rounds.
        const auto m = static_cast<std::int32_t>(std::nearbyint(*month));
        // In the default rounding mode a half goes to the even number: 2.5 becomes 2 and 3.5
        // becomes 4.
        const auto d = static_cast<std::int32_t>(std::nearbyint(*day));
        return IsEraDateValid(code, eraYear, m, d) ? year : 0;
    }
    return year;
}

}  // namespace gv::suite

namespace gv::suite {

namespace {

// The name of the account the program runs under, looked up once: the account of a running
// program does not change, and each look-up reads the account database (on a kiosk or service
// start, where the environment names nobody, four times a vehicle's save).
const QString& accountName() {
    // The lambda runs at the first call only; a look-up that finds no account is kept as well, as
    // an empty name.
    static const QString name = [] {
        const passwd* account = ::getpwuid(::getuid());
        return account != nullptr && account->pw_name != nullptr ? QString::fromLocal8Bit(account->pw_name)
                                                                 : QString();
    }();
    return name;
}

}  // namespace

QString SysHelper::LoginName() const {
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty()) {
        name = qEnvironmentVariable("LOGNAME");
    }
    return name.isEmpty() ? accountName() : name;
}

QString SysHelper::WorkstationName() const {
    // Trimmed, so a setting of blanks alone counts as not set and the host name is used.
    const QString configured = profile::GetPrivateProfileString(u"LocalSetting", u"ComputerName", QString(),
                                                                256, DbAccess().SettingsFilePath())
                                   .text.trimmed();
    return configured.isEmpty() ? QSysInfo::machineHostName() : configured;
}

namespace {

// A plate part padded with blanks to a byte width; a longer part stays whole.
QString padPart(const QString* part, int bytes, bool right) {
    const QString text = part == nullptr ? QString() : *part;
    // Counts bytes, not characters: "品川" takes 4, so a width of 8 leaves 4 blanks to add.
    const int missing = bytes - sjis::byteLength(text);
    if (missing <= 0) {
        return text;
    }
    const QString blanks(missing, u' ');
    return right ? blanks + text : text + blanks;
}

}  // namespace

QString SysHelper::PlateText(const QString* office, const QString* classNumber, const QString* kana,
                             const QString* serial) {
    // With no part over its width the text is 8 + 3 + 2 + 4 = 17 bytes. The serial alone is padded
    // on the left, so 12 ends the plate as two blanks and "12".
    return padPart(office, 8, false) + padPart(classNumber, 3, false) + padPart(kana, 2, false) +
           padPart(serial, 4, true);
}

QString SysHelper::PlateText(QStringView office, QStringView classNumber, QStringView kana,
                             std::int32_t serial) {
    // These copies must live until the call returns, because it receives their addresses.
    const QString o = office.toString();
    const QString c = classNumber.toString();
    const QString k = kana.toString();
    const QString n = QString::number(serial);
    return PlateText(&o, &c, &k, &n);
}

QString SysHelper::CutBytes(QStringView text, std::int32_t bytes) {
    static constexpr QStringView kCrLf = u"\r\n";
    // A negative limit counts as 0, which leaves nothing but the line breaks.
    const int limit = std::max<std::int32_t>(bytes, 0);
    QString cut;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = text.indexOf(kCrLf, start);
        cut += sjis::cutBytes(text.mid(start, end < 0 ? -1 : end - start), limit);
        if (end < 0) {
            return cut;
        }
        // The break is not counted against the limit, so the result can be longer than `bytes`:
        // "ABCDE", CR LF, "FG" cut to 3 gives "ABC", CR LF, "FG".
        cut += kCrLf;
        start = end + kCrLf.size();
    }
}

}  // namespace gv::suite
