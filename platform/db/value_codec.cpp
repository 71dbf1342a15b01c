/*
 * Converts between SQLite's storage classes and the suite's values, in both directions. Reading
 * goes through cellValue, which lets the declared column type choose the result and falls back to
 * the type the cell was stored with; storedKindOf tells beforehand which cells are plain text or a
 * small whole number. Writing goes through bindValue, which picks the binding from the value's own
 * type. Dates are stored as canonical text, and integerValue decides for both typed and untyped
 * cells when a whole number becomes a double.
 */
#include "value_codec.h"

#include "date_text.h"
#include "db_error.h"

#include <sqlite3.h>

#include <QStringEncoder>

#include <algorithm>
#include <cmath>
#include <limits>

namespace gv::db {

namespace {

QString cellText(const CellView& cell) {
    return QString::fromUtf8(cell.bytes.data, cell.bytes.length);
}

// Gives the value by how the cell is stored, with no regard to the column. It is also the way out
// for cellValue when a cell does not fit its declared type.
Value dynamicValue(const CellView& cell) {
    switch (cell.storage) {
        case CellView::Storage::Integer:
            return integerValue(cell.integer);
        case CellView::Storage::Float:
            return QVariant(cell.real);
        case CellView::Storage::Text:
            return QVariant(cellText(cell));
        case CellView::Storage::Blob:
            return QVariant::fromValue(QByteArray(cell.bytes.data, cell.bytes.length));
        default:
            return null();
    }
}

// Meaningful only for an integer or a float cell; callers check the storage first.
double numberOf(const CellView& cell) {
    return cell.storage == CellView::Storage::Integer ? double(cell.integer) : cell.real;
}

Value dateValue(const CellView& cell) {
    if (cell.storage == CellView::Storage::Integer || cell.storage == CellView::Storage::Float) {
        return value(OaDate(numberOf(cell)));  // a date serial
    }
    const QString text = cellText(cell);
    // The canonical form, which storedDateText writes, is tried before the freer date texts.
    if (auto parts = parseCanonicalDate(text)) {
        return value(dateFromParts(*parts));
    }
    if (auto parts = parseDateText(text)) {
        return value(dateFromParts(*parts));
    }
    return QVariant::fromValue(text);  // not a date: give the text as stored
}

}  // namespace

// A save binds thousands of texts: each is written as UTF-8 straight into a buffer SQLite takes
// over, where a QByteArray that SQLite then copied cost two allocations and a copy. A text with
// surrogates goes the general way, which writes a lone one as "?" (the encoder would write
// U+FFFD).
bool hasSurrogates(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); });
}

void bindUtf8Text(sqlite3_stmt* stmt, int parameter, QStringView text) {
    if (hasSurrogates(text)) {
        const QByteArray utf8 = text.toUtf8();
        // The bytes belong to a local array that is gone on return, so SQLite has to make its own
        // copy.
        sqlite3_bind_text(stmt, parameter, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        return;
    }
    QStringEncoder utf8(QStringEncoder::Utf8);
    // The space asked for is an upper bound, and the real length is taken from the end pointer
    // after encoding. The extra byte keeps the request above zero, since sqlite3_malloc64 returns
    // a null pointer for a size of 0 and that would be taken here for a lack of memory.
    char* bytes = static_cast<char*>(sqlite3_malloc64(sqlite3_uint64(utf8.requiredSpace(text.size())) + 1));
    if (bytes == nullptr) {
        throw DbError(QStringLiteral("out of memory"));
    }
    const char* end = utf8.appendToBuffer(bytes, text);
    // SQLite frees the buffer, even when the binding fails.
    sqlite3_bind_text64(stmt, parameter, bytes, sqlite3_uint64(end - bytes), sqlite3_free, SQLITE_UTF8);
}

// SQLite lets a column hold any storage class, so the declared type is only a wish. A text in a
// numeric column comes back as that text instead of being forced to 0.
Value cellValue(const CellView& cell, const ColumnType& type) {
    if (cell.storage == CellView::Storage::Null) {
        return null();
    }
    const bool number =
        cell.storage == CellView::Storage::Integer || cell.storage == CellView::Storage::Float;
    switch (type.type) {
        case AdoType::SmallInt:
            return number ? integer(static_cast<qint16>(numberOf(cell))) : dynamicValue(cell);
        case AdoType::Integer:
        case AdoType::BigInt:
            // A fraction stored in an integer column is not cut: 2.5 goes through dynamicValue and
            // stays a double.
            if (cell.storage == CellView::Storage::Integer) {
                return integerValue(cell.integer);
            }
            return dynamicValue(cell);
        case AdoType::Single:
            return number ? QVariant(static_cast<float>(numberOf(cell))) : dynamicValue(cell);
        case AdoType::Double:
            return number ? QVariant(numberOf(cell)) : dynamicValue(cell);
        case AdoType::Currency:
        case AdoType::Decimal:
        case AdoType::Numeric:
            // A whole amount is made straight from the integer, without a detour through a double
            // that could lose digits of a large one.
            if (cell.storage == CellView::Storage::Integer) {
                return value(Currency::fromLong(cell.integer));
            }
            return number ? value(Currency::fromDouble(cell.real)) : dynamicValue(cell);
        case AdoType::Boolean:
            return number ? QVariant(numberOf(cell) != 0) : dynamicValue(cell);
        case AdoType::Date:
        case AdoType::DBDate:
        case AdoType::DBTimeStamp:
            return dateValue(cell);
        case AdoType::Char:
        case AdoType::WChar:
        case AdoType::VarChar:
        case AdoType::VarWChar:
        case AdoType::LongVarChar:
        case AdoType::LongVarWChar:
            if (cell.storage == CellView::Storage::Text) {
                return QVariant(cellText(cell));
            }
            // A text column gives a text even for other storage: an integer 12 comes back as "12".
            return QVariant::fromValue(dynamicValue(cell).toString());
        default:
            return dynamicValue(cell);
    }
}

// The answer must agree with what cellValue returns for the same cell and type. Whole promises a
// 32-bit integer, so a change in one of the two functions has to be made in the other.
StoredKind storedKindOf(const CellView& cell, AdoType type) {
    switch (cell.storage) {
        case CellView::Storage::Null:
            return StoredKind::Null;
        case CellView::Storage::Text:
            // Only a date column reads a text as something else; every other type takes a text
            // that is not its own kind as the text.
            return isDateType(type) ? StoredKind::Other : StoredKind::Text;
        case CellView::Storage::Integer:
            // Only types for which cellValue hands an integer through unchanged qualify.
            // 3000000000 is beyond 32 bits, where integerValue gives a double, so it is Other.
            if ((type == AdoType::Integer || type == AdoType::BigInt || type == AdoType::Empty) &&
                cell.integer >= std::numeric_limits<qint32>::min() &&
                cell.integer <= std::numeric_limits<qint32>::max()) {
                return StoredKind::Whole;
            }
            return StoredKind::Other;
        default:
            return StoredKind::Other;
    }
}

// Numbers are made through QVariant's own constructors for their types, which build the value
// in place; fromValue goes through the type's generic copy and costs several times as much.
Value integerValue(qint64 number) {
    // 2147483647 stays an integer and 2147483648 becomes a double, which is exact for whole
    // numbers up to 2 to the power of 53.
    if (number >= std::numeric_limits<qint32>::min() && number <= std::numeric_limits<qint32>::max()) {
        return QVariant(static_cast<qint32>(number));
    }
    return QVariant(static_cast<double>(number));
}

OaDate dateFromParts(const DateTimeParts& parts) {
    return OaDate::fromParts(QDate(parts.year, parts.month, parts.day),
                             QTime(parts.hour, parts.minute, parts.second));
}

// The text goes down to whole seconds; any smaller part of the moment is not stored.
QString storedDateText(OaDate date) {
    const QDateTime moment = date.toDateTime();
    return DateTimeParts{moment.date().year(), moment.date().month(),  moment.date().day(),
                         moment.time().hour(), moment.time().minute(), moment.time().second()}
        .canonical();
}

// asDate matters only for texts: they must then be readable as a date and are stored in the form
// dateLiteral gives. Values of a date type are written as date text in either case.
void bindValue(sqlite3_stmt* stmt, int parameter, const Value& v, bool asDate) {
    auto bindText = [&](QStringView text) { bindUtf8Text(stmt, parameter, text); };
    // The kinds most rows carry first, told by their type numbers; none of them is one of the
    // kinds tested after. Read as stored: the general conversions cost more than the binding.
    switch (typeIdOf(v)) {
        // An invalid QVariant binds NULL, as DbNull does further down.
        case QMetaType::UnknownType:
            sqlite3_bind_null(stmt, parameter);
            return;
        case QMetaType::LongLong:
            sqlite3_bind_int64(stmt, parameter, *static_cast<const qlonglong*>(v.constData()));
            return;
        case QMetaType::Int:
            sqlite3_bind_int64(stmt, parameter, *static_cast<const int*>(v.constData()));
            return;
        case QMetaType::Double:
            sqlite3_bind_double(stmt, parameter, *static_cast<const double*>(v.constData()));
            return;
        case QMetaType::QString:
            if (!asDate) {
                bindText(*static_cast<const QString*>(v.constData()));
                return;
            }
            // A text meant as a date leaves the fast path, because it has to be parsed first.
            break;
        default:
            break;
    }
    const QMetaType type = v.metaType();
    if (type == QMetaType::fromType<DbNull>()) {
        sqlite3_bind_null(stmt, parameter);
        return;
    }
    if (type == QMetaType::fromType<OaDate>()) {
        bindText(storedDateText(v.value<OaDate>()));
    } else if (type == QMetaType::fromType<Currency>()) {
        const Currency amount = v.value<Currency>();
        // A whole amount is stored as an integer and only one with a fraction as a double.
        // cellValue turns either back into a Currency.
        if (amount.raw() % Currency::kScale == 0) {
            sqlite3_bind_int64(stmt, parameter, amount.truncated());
        } else {
            sqlite3_bind_double(stmt, parameter, amount.toDouble());
        }
    } else if (type == QMetaType::fromType<QDateTime>() || type == QMetaType::fromType<QDate>()) {
        // A QDate converts to midnight of its day, so both types share one path.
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
        // Three outcomes: no literal means the text is no date and the save fails, the word NULL
        // binds a null, and anything else is a quoted literal.
        const std::optional<QString> literal = dateLiteral(text);
        if (!literal) {
            throw DbError(QStringLiteral("The text '%1' is not a date").arg(text));
        }
        if (*literal == QLatin1String("NULL")) {
            sqlite3_bind_null(stmt, parameter);
        } else {
            // Drops the first and last character, the quotes, since a bound value is not SQL text:
            // a literal of 12 characters leaves 10.
            bindText(literal->mid(1, literal->size() - 2));
        }
    } else if (v.canConvert<qlonglong>() && type != QMetaType::fromType<QByteArray>()) {
        // Catches the remaining integer types. A QByteArray can convert to a number as well, so
        // the condition excludes it; otherwise the bytes "12" would be stored as the number 12 and
        // not as a blob.
        sqlite3_bind_int64(stmt, parameter, v.toLongLong());
    } else if (type == QMetaType::fromType<QByteArray>()) {
        const QByteArray bytes = v.toByteArray();
        sqlite3_bind_blob(stmt, parameter, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    } else {
        bindText(v.toString());
    }
}

}  // namespace gv::db
