/*
 * Builds a plate's display text from five neighbouring columns of a query row, reading Null as
 * empty.
 */
#include "outside/plate_text.h"

#include "platform/db/recordset.h"
#include "platform/suite/sys_helper.h"
#include "platform/values/vb.h"

namespace gv::outside {

namespace {

QString textAt(const gv::db::Recordset& rows, int column) {
    const gv::Value value = rows.value(column);
    return gv::vb::isNull(value) ? QString() : gv::vb::cstr(value);
}

}  // namespace

// With firstColumn 3, columns 3 to 7 are read, so the query must select them together in the order
// of kPlateColumns.
QString plateText(const gv::db::Recordset& rows, int firstColumn) {
    // The plate's leading mark stands before the office's name, as on the voucher.
    const QString office = textAt(rows, firstColumn) + textAt(rows, firstColumn + 1);
    const QString classNumber = textAt(rows, firstColumn + 2);
    const QString kana = textAt(rows, firstColumn + 3);
    const QString serial = textAt(rows, firstColumn + 4);
    // simplified() trims the ends and folds runs of blanks into one.
    return gv::suite::SysHelper::PlateText(&office, &classNumber, &kana, &serial).simplified();
}

}  // namespace gv::outside
