/*
 * Turns query results into plain lists of texts that compare with ==. Reading moves the recordset
 * to its end, so a second call on it gives no rows until it is moved back.
 */
#include "platform/db/testing/rows_of.h"

#include "platform/db/recordset.h"
#include "platform/values/vb.h"

namespace gv::db::testing {

QList<QStringList> rowsOf(Recordset& rs) {
    QList<QStringList> rows;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList row;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            // Null is tested before the conversion, which keeps it apart from an empty text.
            row << (vb::isNull(rs.value(i)) ? QStringLiteral("<null>") : vb::cstr(rs.value(i)));
        }
        rows << row;
    }
    return rows;
}

QList<QStringList> rowsOf(Connection& connection, const QString& sql, const Parameters& parameters) {
    Recordset rs;
    rs.open(sql, connection, parameters);
    return rowsOf(rs);
}

QStringList columnOf(const QList<QStringList>& rows, int column) {
    QStringList values;
    for (const QStringList& row : rows) {
        // value() gives an empty text where a row is too short.
        values << row.value(column);
    }
    return values;
}

QStringList joined(const QList<QStringList>& rows) {
    QStringList texts;
    for (const QStringList& row : rows) {
        texts << row.join(QLatin1Char('|'));
    }
    return texts;
}

}  // namespace gv::db::testing
