#include "sqlite_functions.h"

#include "date_text.h"

#include <QDate>
#include <QString>

#include <algorithm>

#include <sqlite3.h>

#include <cmath>
#include <cstring>

namespace gv::db {

namespace {

int compareLikeTheServer(void*, int leftLength, const void* leftData, int rightLength,
                         const void* rightData) {
    const auto* left = static_cast<const unsigned char*>(leftData);
    const auto* right = static_cast<const unsigned char*>(rightData);
    while (leftLength > 0 && left[leftLength - 1] == ' ') {
        --leftLength;
    }
    while (rightLength > 0 && right[rightLength - 1] == ' ') {
        --rightLength;
    }
    const int common = std::min(leftLength, rightLength);
    for (int i = 0; i < common; ++i) {
        unsigned char a = left[i], b = right[i];
        if (a >= 'A' && a <= 'Z') {
            a = static_cast<unsigned char>(a + 32);
        }
        if (b >= 'A' && b <= 'Z') {
            b = static_cast<unsigned char>(b + 32);
        }
        if (a != b) {
            return a < b ? -1 : 1;
        }
    }
    return leftLength == rightLength ? 0 : (leftLength < rightLength ? -1 : 1);
}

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
            const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(serial)));
            return DateTimeParts{date.year(), date.month(), date.day(), 0, 0, 0};
        }
        default:
            return std::nullopt;
    }
}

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
    while (text.size() > length && decimals > 0) {
        text = render(--decimals);
    }
    if (text.size() > length) {
        text = QString(length, u'*');
    }
    const QByteArray utf8 = text.rightJustified(length, u' ').toUtf8();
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
    text = text.left(length).leftJustified(length, u' ');
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

}  // namespace

void registerSqlFunctions(sqlite3* db) {
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, nullptr, compareLikeTheServer);
    sqlite3_create_function(db, "MONTH", 1, flags, nullptr, datePart<&DateTimeParts::month>, nullptr,
                            nullptr);
    sqlite3_create_function(db, "YEAR", 1, flags, nullptr, datePart<&DateTimeParts::year>, nullptr, nullptr);
    sqlite3_create_function(db, "DAY", 1, flags, nullptr, datePart<&DateTimeParts::day>, nullptr, nullptr);
    for (int argc = 1; argc <= 3; ++argc) {
        sqlite3_create_function(db, "STR", argc, flags, nullptr, strFunction, nullptr, nullptr);
    }
    sqlite3_create_function(db, "gv_fixchar", 2, flags, nullptr, fixCharFunction, nullptr, nullptr);
}

}  // namespace gv::db
