#include "platform/suite/record_writer.h"

#include "platform/db/ado_type.h"
#include "platform/db/sql_literal.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"

#include <algorithm>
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

BoundStatement boundInsertOf(const clsCCOL& record, QStringView table, const Value& firstValue,
                             const DbAccess& access, std::int32_t& answer) {
    QString name;
    QString text;
    QString type;
    if (!record.FieldAt(1, name, text)) {
        throw VbError::invalidCall();
    }
    BoundStatement statement;
    statement.values.reserve(record.FieldCount());
    statement.values.append(firstValue);
    // Room for the usual names made once: a row of a hundred columns would otherwise grow the
    // texts again and again.
    QString fields;
    fields.reserve(record.FieldCount() * 24);
    fields += db::sql::bracketName(name);
    QString marks;
    marks.reserve(record.FieldCount() * 2);
    marks += u'?';
    for (long i = 2; i <= record.FieldCount(); ++i) {
        if (!record.FieldAt(i, name, text, &type)) {
            answer = -100;
            break;
        }
        fields += u',';
        fields += db::sql::bracketName(name);
        marks += QLatin1String(",?");
        statement.values.append(valueOf(fieldText(record, name, text, type), type, access));
    }
    statement.text = QStringLiteral("INSERT INTO ") + table.toString() + QStringLiteral(" (") + fields +
                     QStringLiteral(") VALUES (") + marks + u')';
    return statement;
}

}  // namespace gv::suite
