#include "value_codec.h"

#include "date_text.h"
#include "db_error.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace gv::db {

namespace {

QString textOf(sqlite3_stmt* stmt, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                             sqlite3_column_bytes(stmt, column));
}

Value integerValue(sqlite3_int64 number) {
    if (number >= std::numeric_limits<qint32>::min() && number <= std::numeric_limits<qint32>::max()) {
        return QVariant::fromValue(static_cast<qint32>(number));
    }
    return QVariant::fromValue(static_cast<double>(number));
}

Value dynamicValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER:
            return integerValue(sqlite3_column_int64(stmt, column));
        case SQLITE_FLOAT:
            return QVariant::fromValue(sqlite3_column_double(stmt, column));
        case SQLITE_TEXT:
            return QVariant::fromValue(textOf(stmt, column));
        case SQLITE_BLOB:
            return QVariant::fromValue(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                                                  sqlite3_column_bytes(stmt, column)));
        default:
            return null();
    }
}

OaDate dateFromParts(const DateTimeParts& parts) {
    return OaDate::fromParts(QDate(parts.year, parts.month, parts.day),
                             QTime(parts.hour, parts.minute, parts.second));
}

Value dateValue(sqlite3_stmt* stmt, int column) {
    const int storage = sqlite3_column_type(stmt, column);
    if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
        return value(OaDate(sqlite3_column_double(stmt, column)));  // a date serial
    }
    const QString text = textOf(stmt, column);
    if (auto parts = parseCanonicalDate(text)) {
        return value(dateFromParts(*parts));
    }
    if (auto parts = parseDateText(text)) {
        return value(dateFromParts(*parts));
    }
    return QVariant::fromValue(text);  // not a date: give the text as stored
}

Value numberOrText(sqlite3_stmt* stmt, int column, auto convert) {
    const int storage = sqlite3_column_type(stmt, column);
    if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
        return convert();
    }
    return dynamicValue(stmt, column);  // a text in a number column stays a text
}

}  // namespace

Value readColumn(sqlite3_stmt* stmt, int column, const ColumnType& type) {
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL) {
        return null();
    }
    switch (type.type) {
        case AdoType::SmallInt:
            return numberOrText(stmt, column, [&] {
                return QVariant::fromValue(static_cast<qint16>(sqlite3_column_int(stmt, column)));
            });
        case AdoType::Integer:
        case AdoType::BigInt:
            return numberOrText(stmt, column, [&] {
                if (sqlite3_column_type(stmt, column) == SQLITE_FLOAT) {
                    return QVariant::fromValue(sqlite3_column_double(stmt, column));
                }
                return integerValue(sqlite3_column_int64(stmt, column));
            });
        case AdoType::Single:
            return numberOrText(stmt, column, [&] {
                return QVariant::fromValue(static_cast<float>(sqlite3_column_double(stmt, column)));
            });
        case AdoType::Double:
            return numberOrText(stmt, column,
                                [&] { return QVariant::fromValue(sqlite3_column_double(stmt, column)); });
        case AdoType::Currency:
        case AdoType::Decimal:
        case AdoType::Numeric:
            return numberOrText(stmt, column, [&] {
                if (sqlite3_column_type(stmt, column) == SQLITE_INTEGER) {
                    return value(Currency::fromLong(sqlite3_column_int64(stmt, column)));
                }
                return value(Currency::fromDouble(sqlite3_column_double(stmt, column)));
            });
        case AdoType::Boolean:
            return numberOrText(
                stmt, column, [&] { return QVariant::fromValue(sqlite3_column_double(stmt, column) != 0); });
        case AdoType::Date:
        case AdoType::DBDate:
        case AdoType::DBTimeStamp:
            return dateValue(stmt, column);
        case AdoType::Char:
        case AdoType::WChar:
        case AdoType::VarChar:
        case AdoType::VarWChar:
        case AdoType::LongVarChar:
        case AdoType::LongVarWChar:
            return QVariant::fromValue(textOf(stmt, column));
        default:
            return dynamicValue(stmt, column);
    }
}

QString storedDateText(OaDate date) {
    const QDateTime moment = date.toDateTime();
    return DateTimeParts{moment.date().year(), moment.date().month(),  moment.date().day(),
                         moment.time().hour(), moment.time().minute(), moment.time().second()}
        .canonical();
}

void bindValue(sqlite3_stmt* stmt, int parameter, const Value& v, bool asDate) {
    auto bindText = [&](const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(stmt, parameter, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    };
    if (!v.isValid() || v.metaType() == QMetaType::fromType<DbNull>()) {
        sqlite3_bind_null(stmt, parameter);
        return;
    }
    const QMetaType type = v.metaType();
    if (type == QMetaType::fromType<OaDate>()) {
        bindText(storedDateText(v.value<OaDate>()));
    } else if (type == QMetaType::fromType<Currency>()) {
        const Currency amount = v.value<Currency>();
        if (amount.raw() % Currency::kScale == 0) {
            sqlite3_bind_int64(stmt, parameter, amount.truncated());
        } else {
            sqlite3_bind_double(stmt, parameter, amount.toDouble());
        }
    } else if (type == QMetaType::fromType<QDateTime>() || type == QMetaType::fromType<QDate>()) {
        bindText(storedDateText(OaDate::fromDateTime(v.toDateTime())));
    } else if (type == QMetaType::fromType<bool>()) {
        sqlite3_bind_int(stmt, parameter, v.toBool() ? 1 : 0);
    } else if (type == QMetaType::fromType<float>() || type == QMetaType::fromType<double>()) {
        sqlite3_bind_double(stmt, parameter, v.toDouble());
    } else if (type == QMetaType::fromType<QString>()) {
        const QString text = v.toString();
        if (!asDate) {
            bindText(text);
            return;
        }
        const std::optional<QString> literal = dateLiteral(text);
        if (!literal) {
            throw DbError(QStringLiteral("The text '%1' is not a date").arg(text));
        }
        if (*literal == QLatin1String("NULL")) {
            sqlite3_bind_null(stmt, parameter);
        } else {
            bindText(literal->mid(1, literal->size() - 2));
        }
    } else if (v.canConvert<qlonglong>() && type != QMetaType::fromType<QByteArray>()) {
        sqlite3_bind_int64(stmt, parameter, v.toLongLong());
    } else if (type == QMetaType::fromType<QByteArray>()) {
        const QByteArray bytes = v.toByteArray();
        sqlite3_bind_blob(stmt, parameter, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    } else {
        bindText(v.toString());
    }
}

}  // namespace gv::db
