/*
 * Supplies the text comparisons and SQL functions that SQLite calls back while it runs a
 * statement. registerSqlFunctions hands the callbacks to one connection; after that SQLite calls
 * them with raw values, and each function looks at the value types, converts what it needs, leaves
 * the real rule to the comparison and date helpers, and sets one result or an error. The callbacks
 * share no changing state: the LIKE syntax is fixed at registration, and a parsed LIKE pattern is
 * kept by SQLite with the running statement.
 */
#include "sqlite_functions.h"

#include "comparison.h"
#include "date_text.h"

#include "platform/values/oa_date.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <algorithm>

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace gv::db {

namespace {

// Views SQLite's bytes without copying them, so the view must not outlive the callback. The length
// counts bytes, and no terminator is relied on.
std::string_view textOf(int length, const void* data) {
    return std::string_view(static_cast<const char*>(data), size_t(length));
}

// An index on a NOCASE column is stored in the order this gives, so a change of the rule leaves
// existing indexes wrong until they are rebuilt.
int compareForEquality(void*, int leftLength, const void* left, int rightLength, const void* right) {
    return comparison::compareTextsUtf8(textOf(leftLength, left), textOf(rightLength, right));
}

int compareForOrder(void*, int leftLength, const void* left, int rightLength, const void* right) {
    return comparison::orderTextsUtf8(textOf(leftLength, left), textOf(rightLength, right));
}

QString textArgument(sqlite3_value* value) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                             sqlite3_value_bytes(value));
}

// A parsed pattern with the escape character it was parsed under, so that a later row can tell
// whether it still applies. The syntax needs no such check, being fixed for the connection.
struct LikeAuxData {
    LikeAuxData(std::optional<char32_t> escapeChar, QStringView text, comparison::LikeSyntax syntax)
        : escape(escapeChar), pattern(text, syntax, escapeChar) {}
    std::optional<char32_t> escape;
    comparison::LikePattern pattern;
};

// like(pattern, value[, escape]): the LIKE operator, in the pattern language of the
// connection's dialect.
void likeFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    // A NULL pattern, value or escape makes the whole answer NULL, before anything is parsed.
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    }
    std::optional<char32_t> escape;
    if (argc > 2) {
        // Counted in code points, so a character that takes two UTF-16 units still counts as one;
        // an empty text or "ab" is refused.
        const QList<uint> codes = textArgument(argv[2]).toUcs4();
        if (codes.size() != 1) {
            sqlite3_result_error(context, "The escape character of LIKE must be one character", -1);
            return;
        }
        escape = char32_t(codes.front());
    }
    const std::string_view value(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])),
                                 size_t(sqlite3_value_bytes(argv[1])));
    // A statement's pattern is nearly always a literal or a parameter, the same at every row:
    // it is read once and kept with the statement while it stays the same.
    const auto* kept = static_cast<const LikeAuxData*>(sqlite3_get_auxdata(context, 0));
    // SQLite drops the kept data when the pattern argument may have changed, but it watches that
    // argument alone. The escape is another argument and can differ from row to row, so it is
    // compared here.
    if (kept == nullptr || kept->escape != escape) {
        const auto syntax = *static_cast<const comparison::LikeSyntax*>(sqlite3_user_data(context));
        auto made = std::make_unique<LikeAuxData>(escape, textArgument(argv[0]), syntax);
        // SQLite may let the pattern go as soon as it is handed over: it is matched first.
        const bool matched = made->pattern.matchesUtf8(value);
        // Ownership passes to SQLite, which deletes any pattern kept before and later this one
        // through the lambda.
        sqlite3_set_auxdata(context, 0, made.release(),
                            [](void* data) { delete static_cast<LikeAuxData*>(data); });
        sqlite3_result_int(context, matched ? 1 : 0);
        return;
    }
    sqlite3_result_int(context, kept->pattern.matchesUtf8(value) ? 1 : 0);
}

// gv_number(value): a number as it is, a text that reads as a number as that number,
// anything else NULL: a text column compared with a number compares as a number.
void numberFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    switch (sqlite3_value_type(argv[0])) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            // Passed through untouched, so a large integer keeps all its digits; a text becomes a
            // double instead, '12' giving 12.0, which still equals the integer 12.
            sqlite3_result_value(context, argv[0]);
            return;
        case SQLITE_TEXT:
            if (const auto number = comparison::numberFromText(textArgument(argv[0]))) {
                sqlite3_result_double(context, *number);
                return;
            }
            break;
        default:
            break;
    }
    sqlite3_result_null(context);
}

// Answers nullopt for a text that does not parse and for NULL or a blob; datePart, having dealt
// with NULL first, turns that into an error.
std::optional<DateTimeParts> dateArgument(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
        case SQLITE_TEXT: {
            const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                                                   sqlite3_value_bytes(value));
            return parseDateText(text);
        }
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: {
            // A date serial: days since 1899-12-30.
            const double serial = sqlite3_value_double(value);
            // The fraction is the time of day and is dropped: 45000.75 gives day 45000, which is
            // 2023-03-15. The time fields stay zero, as only year, month and day are asked for.
            const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(serial)));
            return DateTimeParts{date.year(), date.month(), date.day(), 0, 0, 0};
        }
        default:
            return std::nullopt;
    }
}

// The part is a template argument so that each instance is a plain function of the signature
// SQLite calls, with no user data needed.
template <int DateTimeParts::*Part>
void datePart(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto parts = dateArgument(argv[0]);
    if (!parts) {
        sqlite3_result_error(context, "Conversion failed when converting a text to a date", -1);
        return;
    }
    sqlite3_result_int(context, (*parts).*Part);
}

void strFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const double number = sqlite3_value_double(argv[0]);
    // A NULL length reads as 0 and so ends in NULL below, while a missing one means 10.
    const int length = argc > 1 ? sqlite3_value_int(argv[1]) : 10;
    int decimals = argc > 2 ? std::clamp(sqlite3_value_int(argv[2]), 0, 16) : 0;
    if (length <= 0) {
        sqlite3_result_null(context);
        return;
    }
    auto render = [&](int places) {
        const double scale = std::pow(10.0, places);
        const double rounded = std::round(number * scale) / scale;  // halves away from zero
        return QString::number(rounded, 'f', places);
    };
    QString text = render(decimals);
    // Gives up decimals one at a time until the text fits, rounding the original number afresh
    // each time: 123.456 with length 5 and 2 decimals goes from "123.46" to "123.5".
    while (text.size() > length && decimals > 0) {
        text = render(--decimals);
    }
    // The whole part alone is too wide, so the field is filled with stars: 12345 in length 3 gives
    // "***".
    if (text.size() > length) {
        text = QString(length, u'*');
    }
    const QByteArray utf8 = text.rightJustified(length, u' ').toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the buffer dies with
    // this call.
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void fixCharFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const int length = std::max(0, sqlite3_value_int(argv[1]));
    QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                                     sqlite3_value_bytes(argv[0]));
    // Cutting first and padding after gives exactly `length` UTF-16 units: for length 4, "abcdef"
    // becomes "abcd" and "ab" gets two blanks. A length of zero or less gives an empty text, not
    // NULL.
    text = text.left(length).leftJustified(length, u' ');
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// gv_date(value): the stored form of a date that an expression made: a date text as the
// canonical text, a number as a date serial, "" and "0" as NULL.
void dateFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    switch (sqlite3_value_type(argv[0])) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: {
            // Unlike dateArgument, this keeps the time of day held in the fraction.
            const QDateTime moment = OaDate(sqlite3_value_double(argv[0])).toDateTime();
            const QByteArray text =
                DateTimeParts{moment.date().year(), moment.date().month(),  moment.date().day(),
                              moment.time().hour(), moment.time().minute(), moment.time().second()}
                    .canonical()
                    .toUtf8();
            sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            return;
        }
        case SQLITE_TEXT: {
            const QString text = textArgument(argv[0]);
            // dateLiteral answers in SQL form, either the word NULL or a quoted text, so both
            // forms are turned back into values below.
            const std::optional<QString> literal = dateLiteral(text);
            if (!literal) {
                const QByteArray message = QStringLiteral("The text '%1' is not a date").arg(text).toUtf8();
                sqlite3_result_error(context, message.constData(), int(message.size()));
            } else if (*literal == QLatin1String("NULL")) {
                sqlite3_result_null(context);
            } else {
                // Cuts off the enclosing quotes, which belong to the literal and not to the stored
                // value.
                const QByteArray stored = literal->mid(1, literal->size() - 2).toUtf8();
                sqlite3_result_text(context, stored.constData(), int(stored.size()), SQLITE_TRANSIENT);
            }
            return;
        }
        default:
            sqlite3_result_null(context);
    }
}

}  // namespace

void registerSqlFunctions(sqlite3* db, sql::Dialect dialect) {
    // SQLITE_DETERMINISTIC lets SQLite reuse a result for equal arguments, so no function
    // registered with it may depend on the clock or on changing state.
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // Takes the place of SQLite's built-in NOCASE on this connection.
    sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, nullptr, compareForEquality);
    sqlite3_create_collation(db, "GV_ORDER", SQLITE_UTF8, nullptr, compareForOrder);
    // Static because SQLite keeps only the pointer and likeFunction reads through it at later
    // calls; a local would be gone by then.
    static const comparison::LikeSyntax tsql = comparison::LikeSyntax::TSql;
    static const comparison::LikeSyntax jet = comparison::LikeSyntax::Jet;
    void* syntax = const_cast<comparison::LikeSyntax*>(dialect == sql::Dialect::Jet ? &jet : &tsql);
    // The operator calls the two-argument form, and LIKE with ESCAPE the three-argument one, so
    // both must be replaced for the dialect's syntax to hold everywhere.
    sqlite3_create_function(db, "like", 2, flags, syntax, likeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, flags, syntax, likeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "gv_number", 1, flags, nullptr, numberFunction, nullptr, nullptr);
    sqlite3_create_function(db, "gv_date", 1, flags, nullptr, dateFunction, nullptr, nullptr);
    sqlite3_create_function(db, "MONTH", 1, flags, nullptr, datePart<&DateTimeParts::month>, nullptr,
                            nullptr);
    sqlite3_create_function(db, "YEAR", 1, flags, nullptr, datePart<&DateTimeParts::year>, nullptr, nullptr);
    sqlite3_create_function(db, "DAY", 1, flags, nullptr, datePart<&DateTimeParts::day>, nullptr, nullptr);
    // One registration for each accepted count makes SQLite refuse STR() with none, which
    // strFunction relies on when it reads its first argument unchecked.
    for (int argc = 1; argc <= 3; ++argc) {
        sqlite3_create_function(db, "STR", argc, flags, nullptr, strFunction, nullptr, nullptr);
    }
    sqlite3_create_function(db, "gv_fixchar", 2, flags, nullptr, fixCharFunction, nullptr, nullptr);
}

}  // namespace gv::db
