#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <optional>

namespace gv::db {

// Dates are stored as text "YYYY-MM-DD HH:MM:SS" (sorts in time order, reads plainly in
// the sqlite3 shell); no date is NULL; the date zero 1899-12-30 is kept as a date.
struct DateTimeParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;

    QString canonical() const;
};

// Parses the date texts the suite writes into statements and settings: "yyyy/m/d",
// "yyyy-mm-dd", "yyyymmdd", each optionally followed by "h:mm[:ss]"; "mm/dd/yyyy
// hh:mm:ss"; a time alone ("0:00:00", the date zero with a time); "yyyy-mm-ddThh:mm:ss".
// Answers nullopt for anything else or for a date that does not exist.
std::optional<DateTimeParts> parseDateText(QStringView text);

// Reads a stored canonical text; faster than parseDateText and strict.
std::optional<DateTimeParts> parseCanonicalDate(QStringView text);
// The same of a text as a database server sends it, without making a QString of it first.
std::optional<DateTimeParts> parseCanonicalDate(QLatin1StringView text);

// The literal written for a date column: "'YYYY-MM-DD HH:MM:SS'", or "NULL" for an empty
// text and "0" (no date). Answers nullopt when the text is not a date.
std::optional<QString> dateLiteral(QStringView text);

}  // namespace gv::db
