#include <functional>

#include "foundation/ctrace.h"
#include "foundation/sys_text.h"
#include "platform/db/connection.h"
#include "platform/db/sql_literal.h"
#include "platform/rows/row_table.h"
#include "platform/suite/db_access.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"
#include "voucher/record_values.h"
#include "voucher/save/posting_text.h"
#include "voucher/save/postings.h"
#include "voucher/save/voucher_save.h"

// The kept-oil balance of the billing customer, and the row tables the totals dialog prepared:
// the mechanic split and the apportionment among billing parties.

namespace garavio::voucher::save {

namespace {

using posting::num;

// A row-table cell as the row writer puts it into a statement, by its column's type: a date
// between apostrophes (Null for none), a text quoted, a truth 1 or 0, anything else as a
// number (empty 0; a text that is no number fails the save).
QString cellLiteral(const gv::RowTable& rows, int row, int col) {
    const QString text = rows.text(row, col);
    switch (rows.ColDataType(col)) {
        case gv::ColType::Date:
            return text.isEmpty() || text == u"0" ? QStringLiteral("Null") : gv::db::sqlLiteral(text);
        case gv::ColType::String:
            return gv::db::sqlLiteral(text);
        case gv::ColType::Boolean:
            return text.isEmpty() || !gv::vb::cbool(gv::Value(text)) ? QStringLiteral("0")
                                                                     : QStringLiteral("1");
        default:
            return num(TextToValue(text));
    }
}

// The row-table writer: the voucher's rows of the table go (by the number as loaded) and every
// row the filter keeps is inserted, its first column's value given by `first`.
void writeRows(gv::db::Connection& connection, const gv::RowTable& rows, const QString& table,
               const QString& deleteText, const std::function<bool(int)>& keep,
               const std::function<QString(int)>& first, const QString& insertTail) {
    const double oldNo = dblOf(gcolDenBaseOld, u"TDenBase-No");
    if (oldNo > 0) {
        connection.execute(deleteText + num(oldNo));
    }
    QString columns = gv::db::sql::bracketName(rows.ColKey(0));
    for (int col = 1; col < rows.Cols(); ++col) {
        columns += u',' + gv::db::sql::bracketName(rows.ColKey(col));
    }
    for (int row = 1; row < rows.Rows(); ++row) {
        if (!keep(row)) {
            continue;
        }
        QString values = first(row);
        for (int col = 1; col < rows.Cols(); ++col) {
            values += u',' + cellLiteral(rows, row, col);
        }
        connection.execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns +
                           insertTail + values + u')' +
                           (table == u"TDenBaseSInfo" ? QStringLiteral(" ") : QString()));
    }
}

// The number in a row's cell of the keyed column; 0 when the column is missing or the text empty.
gv::Value keyedNumber(const gv::RowTable& rows, int row, const QString& key) {
    const int col = rows.ColIndex(key);
    return col < 0 ? gv::Value(0) : TextToValue(rows.text(row, col));
}

}  // namespace

std::int32_t Postings::KeepOil_Setting(gv::db::Connection& connection) {
    return save_.writer(QStringLiteral("KeepOil_Setting"), [&]() -> std::int32_t {
        gv::suite::DbAccess& db = save_.dbAccess();
        // Only relative changes: the voucher as loaded takes back what it kept and used, the
        // voucher as saved applies its own, so a re-save leaves the balance where it was.
        if (lngOf(gcolDenBaseOld, u"TDenBase-Type") >= 4) {
            const QString customer = num(dblOf(gcolDenBaseOld, u"TDenBase-SeikyuNo"));
            if (db.CountRows(connection, u"TUser2Info", QStringLiteral("[TUser-No] = ") + customer) != 0) {
                connection.execute(
                    QStringLiteral("UPDATE TUser2Info SET [TUser-KeepOil]=([TUser-KeepOil]-(") +
                    num(gv::vb::nz(gcolDenBaseOld->GetValue(u"TDenBase-PlusOil"), 0)) +
                    QStringLiteral("))+(") +
                    num(gv::vb::nz(gcolDenBaseOld->GetValue(u"TDenBase-MinusOil"), 0)) + QStringLiteral(")") +
                    QStringLiteral(" WHERE [TUser-No] = ") + customer);
            }
        }
        if (lngOf(gcolDenBase, u"TDenBase-Type") >= 4) {
            const QString customer = num(dblOf(gcolDenBase, u"TDenBase-SeikyuNo"));
            const gv::Value plus = gv::vb::nz(gcolDenBase->GetValue(u"TDenBase-PlusOil"), 0);
            const gv::Value minus = gv::vb::nz(gcolDenBase->GetValue(u"TDenBase-MinusOil"), 0);
            if (db.CountRows(connection, u"TUser2Info", QStringLiteral("[TUser-No] = ") + customer) != 0) {
                connection.execute(
                    QStringLiteral("UPDATE TUser2Info SET [TUser-KeepOil]=([TUser-KeepOil]+(") + num(plus) +
                    QStringLiteral("))-(") + num(minus) + QStringLiteral(")") +
                    QStringLiteral(" WHERE [TUser-No] = ") + customer);
            } else {
                connection.execute(QStringLiteral("INSERT INTO TUser2Info ([TUser-No],[TUser-KeepOil]) ") +
                                   QStringLiteral("VALUES(") + customer + u',' +
                                   num(gv::vb::cdbl(plus) - gv::vb::cdbl(minus)) + u')');
            }
        }
        return 0;
    });
}

std::int32_t Postings::TDenEmploInfo_Setting(double number, gv::db::Connection& connection) {
    return save_.writer(QStringLiteral("TDenEmploInfo_Setting"), [&]() -> std::int32_t {
        const gv::RowTable& rows = *gvsTDenEmploInfo;
        const int mechanic = rows.ColIndex(QStringLiteral("TDenEmplo-MechaCD"));
        // Every row is stored under this save's number, whatever its own number column holds.
        writeRows(
            connection, rows, QStringLiteral("TDenEmploInfo"),
            QStringLiteral("DELETE TDenEmploInfo WHERE [TDenEmplo-No]="),
            [&](int row) { return mechanic >= 0 && !rows.text(row, mechanic).isEmpty(); },
            [&](int) { return num(number); }, QStringLiteral(") VALUES("));
        return 0;
    });
}

std::int32_t Postings::TDenBaseSInfo_Setting(double /*number*/, gv::db::Connection& connection) {
    return save_.writer(QStringLiteral("TDenBaseSInfo_Setting"), [&]() -> std::int32_t {
        const gv::RowTable& rows = *gvsTDenBaseSInfo;
        ctrace().setSEQ(200);
        // The save has stamped each row with this save's number; a row without one is no party.
        writeRows(
            connection, rows, QStringLiteral("TDenBaseSInfo"),
            QStringLiteral("DELETE TDenBaseSInfo WHERE [TDenBase-No]="),
            [&](int row) { return gv::vb::cdbl(keyedNumber(rows, row, QStringLiteral("TDenBase-No"))) > 0; },
            [&](int row) { return num(TextToValue(rows.text(row, 0))); }, QStringLiteral(") VALUES ("));
        return 0;
    });
}

}  // namespace garavio::voucher::save
