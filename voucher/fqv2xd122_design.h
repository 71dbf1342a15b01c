#pragma once

#include <QString>

#include "platform/ui/form_design.h"

namespace garavio::voucher {

class FQV2XD122;

// The era list of the date combos, newest era first.
inline const QString kEraList =
    QStringLiteral("SELECT TDateCode, TDateRyaku FROM TDate WHERE (TDateDlDate = 0) ORDER BY TDateCode desc");

// The voucher form's design: places, captions and fonts of its controls.
const gv::ui::FormDesign& voucherFormDesign();
// What the design holds beyond places and captions: list statements, tags, colours, function
// keys, hidden controls and the line grid's columns.
void applyDesignDetails(FQV2XD122& form);

}  // namespace garavio::voucher
