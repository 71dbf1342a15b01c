#include "platform/suite/record_writer.h"

#include "platform/db/ado_type.h"
#include "platform/db/sql_literal.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"

namespace gv::suite {

namespace {

const QString kFieldsMark = QStringLiteral("@Fields@");
const QString kValuesMark = QStringLiteral("@VALUE@");

bool isNumberColumn(const QString& typeCode) {
    const db::AdoType type = db::AdoType(typeCode.trimmed().toInt());
    return db::isNumericType(type) && type != db::AdoType::Boolean;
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
        if (isNumberColumn(type)) {
            if (const Value value = record.GetValue(name); value.typeId() == QMetaType::Bool) {
                text = value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
            }
        }
        values += u',' + literalOf(text, type, access);
    }
    QString statement =
        QStringLiteral("INSERT INTO ") + table.toString() + QStringLiteral(" (@Fields@) VALUES (@VALUE@) ");
    return statement.replace(kFieldsMark, fields).replace(kValuesMark, values);
}

}  // namespace gv::suite
