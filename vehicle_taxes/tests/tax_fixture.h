#pragma once

#include "platform/db/connection.h"
#include "platform/rows/row_table.h"
#include "platform/suite/clsccol.h"
#include "platform/values/currency.h"
#include "platform/values/value.h"

#include <QString>

#include <ostream>

#include <utility>
#include <vector>

namespace gv {
// Amounts in test failures as decimal text.
inline void PrintTo(const Currency& amount, std::ostream* os) {
    *os << amount.toString().toStdString();
}
}  // namespace gv

namespace garavio::testing {

// What the trace has written to its log file (Shift JIS on disk); "" when there is none.
QString traceLog();

using Columns = std::vector<std::pair<QString, gv::Value>>;

// A private in-memory suite database with the tables the tax calculators read, and records
// loaded from rows inserted into it, so that every field has its column's type.
class TaxFixture {
  public:
    // With allTables, every table of the suite schema (for the sample data).
    explicit TaxFixture(bool allTables = false);

    // Loads a vehicle record (TVehi- columns): the given columns, the others at their defaults.
    void loadVehicle(gv::suite::clsCCOL& record, const Columns& columns);
    // Inserts the own-company row of a branch and loads it as a record.
    void loadSelfInfo(gv::suite::clsCCOL& record, const Columns& columns);
    // Inserts one row into a table.
    void insert(const QString& table, const Columns& columns);

    gv::db::Connection db;

  private:
    int nextVehicle_ = 1;
    int nextSelf_ = 1;
};

// A row table keyed by the column names with one data row per list of values from row 1 on.
void fillTable(gv::RowTable& table, const QStringList& keys, const std::vector<QVariantList>& rows);

}  // namespace garavio::testing
