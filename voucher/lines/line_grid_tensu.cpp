#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/mqv2xd122.h"
#include "voucher/voucher_colours.h"

namespace garavio::voucher {

namespace {}  // namespace

void LineGrid::TensuSelect(bool blnSelFlg, const gv::Value& vntTensuID) {
    // The save keeps the table in the vehicle master only when the last answer chose one.
    form_.mblnTensuSelect = blnSelFlg;
    // The person goes on where the table was asked for: in the lines, not at the form's first
    // control.
    form_.backToLines();
    if (!blnSelFlg) {
        return;
    }
    gcolVehi->SetValue(u"TVehi-ETC", vntTensuID);
    form_.xCmdBtn1(0)->setBackColor(kFormColour);
    // The job and parts pickers price from the workstation's price data of this table.
    form_.rebuildPriceData();
}

}  // namespace garavio::voucher
