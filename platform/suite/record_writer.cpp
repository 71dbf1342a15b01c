#include "platform/suite/record_writer.h"

#include "platform/db/ado_type.h"
#include "platform/db/date_text.h"
#include "platform/db/sql_literal.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/testing/field_faults.h"
#include "platform/values/oa_date.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

namespace gv::suite {

namespace {

const QString kFieldsMark = QStringLiteral("@Fields@");
const QString kValuesMark = QStringLiteral("@VALUE@");

db::AdoType typeOfCode(const QString& typeCode) {
    // The codes are short digit texts ("202", "14"): read them without a conversion.
    int code = 0;
    for (const QChar c : QStringView(typeCode).trimmed()) {
        if (c < u'0' || c > u'9' || code > 9999) {
            return db::AdoType(typeCode.trimmed().toInt());
        }
        code = code * 10 + (c.unicode() - u'0');
    }
    return db::AdoType(code);
}

bool isNumberColumn(const QString& typeCode) {
    const db::AdoType type = typeOfCode(typeCode);
    return db::isNumericType(type) && type != db::AdoType::Boolean;
}

// A plain decimal number (a minus, up to 14 digits, at most four of them after a point) in
// ten-thousandths, as Currency reads it; empty for any other text.
std::optional<std::int64_t> plainAmount(QStringView text) {
    const bool negative = text.startsWith(u'-');
    const QStringView magnitude = negative ? text.sliced(1) : text;
    std::int64_t raw = 0;
    int digits = 0;
    int decimals = -1;  // none before the point
    for (const QChar c : magnitude) {
        if (c >= u'0' && c <= u'9') {
            raw = raw * 10 + (c.unicode() - u'0');
            ++digits;
            decimals += decimals >= 0 ? 1 : 0;
        } else if (c == u'.' && digits > 0 && decimals < 0) {
            decimals = 0;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || digits > 14 || decimals == 0 || decimals > 4) {
        return std::nullopt;
    }
    for (int d = std::max(decimals, 0); d < 4; ++d) {
        raw *= 10;
    }
    return negative ? -raw : raw;
}

// A record's field text as its literal or value is made of it: a flag kept as True or False goes
// into a number column as 1 or 0.
QString fieldText(const clsCCOL& record, const QString& name, const QString& text, const QString& type) {
    if (isNumberColumn(type)) {
        if (const Value value = record.GetValue(name); value.typeId() == QMetaType::Bool) {
            return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        }
    }
    return text;
}

}  // namespace

QString literalOf(const QString& valueText, const QString& typeCode, const DbAccess& access) {
    if (isNumberColumn(typeCode)) {
        const QString number = valueText.trimmed();
        if (!number.isEmpty() && !vb::isNumeric(number)) {
            throw VbError::typeMismatch();
        }
    }
    return access.SqlLiteral(gv::db::sqlText(valueText), typeCode);
}

Value valueOf(const QString& valueText, const QString& typeCode, const DbAccess& access) {
    // The common texts directly; any other as its literal reads.
    const db::AdoType type = typeOfCode(typeCode);
    if (db::isTextType(type)) {
        return valueText;
    }
    if (type == db::AdoType::Boolean) {
        const QStringView flag = QStringView(valueText).trimmed();
        const bool off = flag.isEmpty() || flag == u"0" || flag.compare(u"False", Qt::CaseInsensitive) == 0;
        return QVariant(qlonglong(off ? 0 : 1));
    }
    if (db::isNumericType(type)) {
        const QStringView number = QStringView(valueText).trimmed();
        if (number.isEmpty()) {
            return QVariant(qlonglong(0));
        }
        if (const std::optional<std::int64_t> raw = plainAmount(number)) {
            return *raw % Currency::kScale == 0 ? QVariant(qlonglong(*raw / Currency::kScale))
                                                : value(Currency::fromRaw(*raw));
        }
    }
    const QString literal = literalOf(valueText, typeCode, access);
    if (const std::optional<Value> value = db::literalValue(literal)) {
        return *value;
    }
    throw VbError::typeMismatch();
}

QString insertOf(const clsCCOL& record, QStringView table, const QString& firstValue, const DbAccess& access,
                 std::int32_t& answer) {
    QString name;
    QString text;
    QString type;
    if (!record.FieldAt(1, name, text)) {
        throw VbError::invalidCall();
    }
    QString fields = db::sql::bracketName(name);
    QString values = firstValue;
    for (long i = 2; i <= record.FieldCount(); ++i) {
        if (!record.FieldAt(i, name, text, &type)) {
            answer = -100;
            break;
        }
        fields += u',' + db::sql::bracketName(name);
        values += u',' + literalOf(fieldText(record, name, text, type), type, access);
    }
    QString statement =
        QStringLiteral("INSERT INTO ") + table.toString() + QStringLiteral(" (@Fields@) VALUES (@VALUE@) ");
    return statement.replace(kFieldsMark, fields).replace(kValuesMark, values);
}

namespace {

// The stored text of a date a record holds, as valueOf makes it of the date's text (its day and
// time to the second, read back by the date column's literal); empty for a date shown as its
// time alone (the day of the zero date) or one the literal would not take, which go by the text.
std::optional<Value> dateValue(OaDate date) {
    const QDate day = date.date();
    const QTime time = date.time();
    if (!day.isValid() || !time.isValid() || day == QDate(1899, 12, 30) || day.year() < 1000 ||
        day.year() > 9999) {
        return std::nullopt;
    }
    char text[20];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", day.year(), day.month(), day.day(),
                  time.hour(), time.minute(), time.second());
    const QLatin1StringView canonical(text, 19);
    if (!db::parseCanonicalDate(canonical)) {
        return std::nullopt;
    }
    return QVariant(QString(canonical));
}

// The value valueOf makes of the text a record gives for `v` in a column of `type` (FieldAt's
// text, a flag made 1 or 0 in a number column), made without the text where the two agree
// exactly: a text in a text column, a flag or a whole number of fewer than 15 digits in a number
// or flag column, an amount of at most 14 digits in a number column. Empty for any other value,
// which goes the way of its text.
std::optional<Value> directValue(const Value& v, db::AdoType type) {
    const int id = v.typeId();
    if (db::isTextType(type)) {
        return id == QMetaType::QString ? std::optional<Value>(v) : std::nullopt;
    }
    if (db::isDateType(type)) {
        return id == qMetaTypeId<OaDate>() ? dateValue(v.value<OaDate>()) : std::nullopt;
    }
    if (!db::isNumericType(type)) {
        return std::nullopt;
    }
    constexpr std::int64_t kPlainLimit = 100'000'000'000'000;  // 10^14: plainAmount's 14 digits
    std::int64_t whole = 0;
    switch (id) {
        case QMetaType::Bool:
            return QVariant(qlonglong(v.toBool() ? 1 : 0));
        // Read as stored: the general conversion costs more than the rest of the binding.
        case QMetaType::Short:
            whole = *static_cast<const short*>(v.constData());
            break;
        case QMetaType::Int:
            whole = *static_cast<const int*>(v.constData());
            break;
        case QMetaType::LongLong:
            whole = *static_cast<const qlonglong*>(v.constData());
            break;
        case QMetaType::Double: {
            const double d = *static_cast<const double*>(v.constData());
            if (!(std::abs(d) < double(kPlainLimit)) || d != std::trunc(d)) {
                return std::nullopt;
            }
            whole = std::int64_t(d);
            break;
        }
        default:
            if (id != qMetaTypeId<Currency>() || type == db::AdoType::Boolean) {
                return std::nullopt;
            }
            if (const std::int64_t raw = v.value<Currency>().raw();
                raw > -kPlainLimit / 10 && raw < kPlainLimit / 10) {
                return raw % Currency::kScale == 0 ? QVariant(qlonglong(raw / Currency::kScale))
                                                   : value(Currency::fromRaw(raw));
            }
            return std::nullopt;
    }
    if (type == db::AdoType::Boolean) {
        return QVariant(qlonglong(whole != 0 ? 1 : 0));
    }
    if (whole <= -kPlainLimit || whole >= kPlainLimit) {
        return std::nullopt;
    }
    return QVariant(qlonglong(whole));
}

// The INSERT texts made last, by table and the record's column list: a record saved again and
// again keeps the list of the query it was loaded from (shared, never changed in place), so its
// statement is made once. The copies held keep the lists alive, so a list is never mistaken for
// another that took its place in memory.
struct InsertText {
    QString table;
    QList<db::Column> columns;
    qsizetype count = 0;
    QString text;
};

const QString& insertText(const QList<db::Column>& columns, qsizetype count, QStringView table) {
    static thread_local std::array<InsertText, 16> made;
    static thread_local std::size_t next = 0;
    for (const InsertText& known : made) {
        if (known.count == count && known.columns.isSharedWith(columns) && known.table == table) {
            return known.text;
        }
    }
    // Room for the usual names made once: a row of a hundred columns would otherwise grow the
    // texts again and again.
    QString fields;
    fields.reserve(count * 24);
    QString marks;
    marks.reserve(count * 2);
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0) {
            fields += u',';
            marks += u',';
        }
        fields += db::sql::bracketName(columns[i].name);
        marks += u'?';
    }
    InsertText& entry = made[next];
    next = (next + 1) % made.size();
    entry = InsertText{table.toString(), columns, count,
                       QStringLiteral("INSERT INTO ") + table.toString() + QStringLiteral(" (") + fields +
                           QStringLiteral(") VALUES (") + marks + u')'};
    return entry.text;
}

}  // namespace

Value fieldValue(const Value& value, db::AdoType type, const DbAccess& access) {
    if (std::optional<Value> direct = directValue(value, type)) {
        return std::move(*direct);
    }
    return valueOf(vb::cstr(value), QString::number(int(type)), access);
}

BoundStatement boundInsertOf(const clsCCOL& record, QStringView table, const Value& firstValue,
                             const DbAccess& access, std::int32_t& answer) {
    // The fields are read by position, as FieldAt hands them out: up to the first it cannot.
    const testing::FieldFault& fault = testing::fieldFault();
    const long readable = fault.record == &record && fault.index >= 1 && fault.index <= record.FieldCount()
                              ? fault.index - 1
                              : record.FieldCount();
    if (readable < 1) {
        throw VbError::invalidCall();
    }
    if (readable < record.FieldCount()) {
        answer = -100;
    }
    const QList<db::Column>& columns = record.columns();
    BoundStatement statement;
    statement.text = insertText(columns, readable, table);
    statement.values.reserve(readable);
    statement.values.append(firstValue);
    for (int i = 1; i < readable; ++i) {
        statement.values.append(fieldValue(record.valueAt(i), columns[i].type.type, access));
    }
    return statement;
}

}  // namespace gv::suite
