/*
 * Supplies the tax tests with data and reads back what they logged. Both record loaders number a
 * new row, store it through insert and select it again by that number, so one fixture can hold
 * several vehicles and branches. fillTable needs no database and builds a row table directly.
 */
#include "vehicle_taxes/tests/tax_fixture.h"

#include "foundation/ctrace.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_literal.h"
#include "schema/suite_schema.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>

namespace garavio::testing {

// A file that cannot be opened gives the same empty text as an empty log.
QString traceLog() {
    QFile file(ctrace().LogPath());
    return file.open(QIODevice::ReadOnly) ? QStringDecoder("windows-31j").decode(file.readAll()) : QString();
}

TaxFixture::TaxFixture(bool allTables) {
    gv::schema::openFixture(
        db, allTables ? QStringList()
                      : QStringList{QStringLiteral("TVehiInfo"), QStringLiteral("TVSSelfInfo"),
                                    QStringLiteral("TVSJidoushaZei"), QStringLiteral("TVSShutokuZanka_New")});
}

void TaxFixture::insert(const QString& table, const Columns& columns) {
    QStringList names;
    QStringList marks;
    gv::db::Parameters values;
    // The three lists grow together, so the nth mark belongs to the nth value. Names need brackets
    // because a hyphen, as in TVS-Code, would otherwise read as a minus sign.
    for (const auto& [name, value] : columns) {
        names << gv::db::sql::bracketName(name);
        marks << QStringLiteral("?");
        values << value;
    }
    db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
               values);
}

// The columns must not include TVehi-No: it is already in the row, and an INSERT may not name a
// column twice.
void TaxFixture::loadVehicle(gv::suite::clsCCOL& record, const Columns& columns) {
    const int number = nextVehicle_++;
    Columns row{{QStringLiteral("TVehi-No"), number}};
    row.insert(row.end(), columns.begin(), columns.end());
    insert(QStringLiteral("TVehiInfo"), row);
    gv::db::Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM TVehiInfo WHERE [TVehi-No]=%1").arg(number), db);
    record.LoadRecord(rs);
}

void TaxFixture::loadSelfInfo(gv::suite::clsCCOL& record, const Columns& columns) {
    const int number = nextSelf_++;
    // The number doubles as the branch code, so the first call makes branch 1.
    Columns row{{QStringLiteral("TSelfInfo-No"), number}, {QStringLiteral("TSelfInfo-BranchCD"), number}};
    row.insert(row.end(), columns.begin(), columns.end());
    insert(QStringLiteral("TVSSelfInfo"), row);
    gv::db::Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM TVSSelfInfo WHERE [TSelfInfo-No]=%1").arg(number), db);
    record.LoadRecord(rs);
}

void fillTable(gv::RowTable& table, const QStringList& keys, const std::vector<QVariantList>& rows) {
    table.setFixedCols(0);
    table.setCols(int(keys.size()));
    // One row more than the data, because row 0 is the heading.
    table.setRows(int(rows.size()) + 1);
    for (int c = 0; c < keys.size(); ++c) {
        table.setColKey(c, keys[c]);
    }
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            table.setData(r + 1, c, rows[r][c]);
            table.setText(r + 1, c, rows[r][c].toString());
        }
    }
}

}  // namespace garavio::testing
