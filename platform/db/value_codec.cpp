#include "value_codec.h"

#include "date_text.h"
#include "db_error.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace gv::db {

namespace {

Value integerValue(qint64 number) {
    if (number >= std::numeric_limits<qint32>::min() && number <= std::numeric_limits<qint32>::max()) {
        return QVariant::fromValue(static_cast<qint32>(number));
    }
    return QVariant::fromValue(static_cast<double>(number));
}

QString cellText(const RawCell& cell, const CellTexts& store) {
    return QString::fromUtf8(store.bytes.data() + cell.text.offset, cell.text.length);
}

Value dynamicValue(const RawCell& cell, const CellTexts& store) {
    switch (cell.storage) {
        case RawCell::Storage::Integer:
            return integerValue(cell.integer);
        case RawCell::Storage::Float:
            return QVariant::fromValue(cell.real);
        case RawCell::Storage::Text:
            return QVariant(cellText(cell, store));
        case RawCell::Storage::Blob:
            return QVariant::fromValue(QByteArray(store.bytes.data() + cell.text.offset, cell.text.length));
        default:
            return null();
    }
}

double numberOf(const RawCell& cell) {
    return cell.storage == RawCell::Storage::Integer ? double(cell.integer) : cell.real;
}

OaDate dateFromParts(const DateTimeParts& parts) {
    return OaDate::fromParts(QDate(parts.year, parts.month, parts.day),
                             QTime(parts.hour, parts.minute, parts.second));
}

Value dateValue(const RawCell& cell, const CellTexts& store) {
    if (cell.storage == RawCell::Storage::Integer || cell.storage == RawCell::Storage::Float) {
        return value(OaDate(numberOf(cell)));  // a date serial
    }
    const QString text = cellText(cell, store);
    if (auto parts = parseCanonicalDate(text)) {
        return value(dateFromParts(*parts));
    }
    if (auto parts = parseDateText(text)) {
        return value(dateFromParts(*parts));
    }
    return QVariant::fromValue(text);  // not a date: give the text as stored
}

}  // namespace

RawCell takeCell(sqlite3_stmt* stmt, int column, CellTexts& store) {
    RawCell cell;
    const int type = sqlite3_column_type(stmt, column);
    switch (type) {
        case SQLITE_INTEGER:
            cell.storage = RawCell::Storage::Integer;
            cell.integer = sqlite3_column_int64(stmt, column);
            break;
        case SQLITE_FLOAT:
            cell.storage = RawCell::Storage::Float;
            cell.real = sqlite3_column_double(stmt, column);
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const char* data = type == SQLITE_TEXT
                                   ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, column))
                                   : static_cast<const char*>(sqlite3_column_blob(stmt, column));
            const int length = sqlite3_column_bytes(stmt, column);
            cell.storage = type == SQLITE_TEXT ? RawCell::Storage::Text : RawCell::Storage::Blob;
            cell.text.offset = quint32(store.bytes.size());
            cell.text.length = quint32(length);
            store.bytes.insert(store.bytes.end(), data, data + length);
            break;
        }
        default:
            break;
    }
    return cell;
}

Value cellValue(const RawCell& cell, const CellTexts& store, const ColumnType& type) {
    if (cell.storage == RawCell::Storage::Null) {
        return null();
    }
    const bool number = cell.storage == RawCell::Storage::Integer || cell.storage == RawCell::Storage::Float;
    switch (type.type) {
        case AdoType::SmallInt:
            return number ? QVariant::fromValue(static_cast<qint16>(numberOf(cell)))
                          : dynamicValue(cell, store);
        case AdoType::Integer:
        case AdoType::BigInt:
            if (cell.storage == RawCell::Storage::Integer) {
                return integerValue(cell.integer);
            }
            return dynamicValue(cell, store);
        case AdoType::Single:
            return number ? QVariant::fromValue(static_cast<float>(numberOf(cell)))
                          : dynamicValue(cell, store);
        case AdoType::Double:
            return number ? QVariant::fromValue(numberOf(cell)) : dynamicValue(cell, store);
        case AdoType::Currency:
        case AdoType::Decimal:
        case AdoType::Numeric:
            if (cell.storage == RawCell::Storage::Integer) {
                return value(Currency::fromLong(cell.integer));
            }
            return number ? value(Currency::fromDouble(cell.real)) : dynamicValue(cell, store);
        case AdoType::Boolean:
            return number ? QVariant::fromValue(numberOf(cell) != 0) : dynamicValue(cell, store);
        case AdoType::Date:
        case AdoType::DBDate:
        case AdoType::DBTimeStamp:
            return dateValue(cell, store);
        case AdoType::Char:
        case AdoType::WChar:
        case AdoType::VarChar:
        case AdoType::VarWChar:
        case AdoType::LongVarChar:
        case AdoType::LongVarWChar:
            if (cell.storage == RawCell::Storage::Text) {
                return QVariant(cellText(cell, store));
            }
            return QVariant::fromValue(dynamicValue(cell, store).toString());
        default:
            return dynamicValue(cell, store);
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
