/*
 * Reads one branch's tax masters from the estimate database into a TaxMasters and publishes them
 * through three module references, which start as null. Each row table travels through a
 * recordset, and the GridRows adapter lets the record class write it straight into the grid. The
 * references only point into the caller's struct, so it has to outlive their use and stay at the
 * same address meanwhile.
 */
#include "vehicle_taxes/estimate_masters.h"

#include "platform/db/recordset.h"
#include "platform/suite/db_access.h"

namespace garavio::estimate {

gv::RowTable* gvsTVSJidoushaZei = nullptr;
gv::RowTable* gvsTVSShutokuZanka = nullptr;
gv::suite::clsCCOL* gclsCCOLSL = nullptr;

namespace {

// Lets the record class copy a recordset into a grid's row table.
class GridRows : public gv::db::RowSink {
  public:
    explicit GridRows(gv::RowTable& table) : table_(table) {}

    void reset(int rows, int columns) override {
        table_.clear();
        table_.setFixedCols(0);
        table_.setRows(rows);
        table_.setCols(columns);
        table_.setFixedRows(1);
    }
    void setColumn(int column, const QString& key, int variantType) override {
        table_.setColKey(column, key);
        table_.setColDataType(column, static_cast<gv::ColType>(variantType));
    }
    void setCell(int row, int column, const QString& text, const gv::Value& data) override {
        table_.setText(row, column, text);
        table_.setData(row, column, data);
    }

  private:
    gv::RowTable& table_;
};

void loadRows(gv::db::Connection& connection, const QString& sql, gv::RowTable& table) {
    gv::db::Recordset rs;
    rs.open(sql, connection);
    GridRows rows(table);
    gv::suite::clsCCOL().LoadRows(rows, rs);
}

}  // namespace

void LoadTaxMasters(gv::db::Connection& connection, std::int32_t branchCode, TaxMasters& masters) {
    gv::db::Recordset self;
    self.open(QStringLiteral("SELECT TOP 1 * FROM TVSSelfInfo WHERE [TSelfInfo-BranchCD]=") +
                  QString::number(branchCode),
              connection);
    masters.selfInfo.LoadRecord(self);

    loadRows(connection,
             QStringLiteral("SELECT * FROM TVSJidoushaZei WHERE [TVS-DlDate]=0 ORDER BY [TVS-Code]"),
             masters.vsTVSJidoushaZei);

    // The answer also picks the query below: the older table gives four named columns and only
    // rows whose TVS-DlDate is 0, the newer one all its columns and rows.
    masters.hasShutokuZankaNew =
        gv::suite::DbAccess().TableExists(connection, QStringLiteral("TVSShutokuZanka_New"));
    loadRows(
        connection,
        masters.hasShutokuZankaNew
            ? QStringLiteral("SELECT * FROM TVSShutokuZanka_New ORDER BY [TVS-Code]")
            : QStringLiteral("SELECT [TVS-Shubetu], [TVS-NM], [TVS-ZankaYear], [TVS-ZankaPer] FROM "
                             "TVSShutokuZanka WHERE ([TVS-DlDate] = 0) ORDER BY [TVS-SHubetu],[TVS-Code]"),
        masters.vsTVSShutokuZanka);
    masters.vsTVSShutokuZanka.setRow(0);

    // Set last, so that a read that throws above leaves the references as they were and does not
    // point them at half-loaded tables.
    gclsCCOLSL = &masters.selfInfo;
    gvsTVSJidoushaZei = &masters.vsTVSJidoushaZei;
    gvsTVSShutokuZanka = &masters.vsTVSShutokuZanka;
}

}  // namespace garavio::estimate
