#pragma once

#include "platform/db/connection.h"
#include "platform/rows/row_table.h"
#include "platform/suite/cls_ccol.h"

#include <cstdint>

// What the tax calculators read of the vehicle-sales estimate's module state: the automobile
// tax table, the residual-rate table of the acquisition tax (its current row is the vehicle
// class last computed, 0 for none) and the branch's own-company record. The estimate form keeps
// them in hidden grids and a record; the references point there while the form is open.
namespace garavio::estimate {

extern gv::RowTable* gvsTVSJidoushaZei;
extern gv::RowTable* gvsTVSShutokuZanka;
extern gv::suite::clsCCOL* gclsCCOLSL;

// The tables and the record the references point to.
struct TaxMasters {
    gv::RowTable vsTVSJidoushaZei;
    gv::RowTable vsTVSShutokuZanka;
    gv::suite::clsCCOL selfInfo;
    // The suite database has TVSShutokuZanka_New: only then is there an acquisition-tax
    // calculator, and only then does the residual table hold the class rows it reads.
    bool hasShutokuZankaNew = false;
};

// Loads the branch's own-company record and both tables on the estimate connection, each row
// table with row 0 as the heading row (keyed by the column names) and one row per record, and
// points the module references at them. Throws gv::db::DbError when a read fails.
void LoadTaxMasters(gv::db::Connection& connection, std::int32_t branchCode, TaxMasters& masters);

}  // namespace garavio::estimate
