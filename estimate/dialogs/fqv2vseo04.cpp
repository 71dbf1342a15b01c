/*
 * Describes the agency fee dialog to PriceListDialog, with fees kept in gclsCCOLEOA, and registers
 * its factory by name.
 */
#include "estimate/dialogs/fqv2vseo04.h"

#include "estimate/estimate_dialogs.h"

namespace garavio::estimate {

namespace {

[[maybe_unused]] const bool kFQV2VSEO04Registered = [] {
    registerEstimateDialog(QStringLiteral("FQV2VSEO04"),
                           {[]() -> gv::ui::Form* { return new FQV2VSEO04(); }});
    return true;
}();

// The total has index 15, not 14 as the row count would suggest. With master false, the master
// button and navigator position are left at their defaults.
const PriceListMembers kAgencyFees{
    .name = u"FQV2VSEO04",
    .rows = 14,
    .totalIndex = 15,
    .rowRecord = &gclsCCOLEOA,
    .nameColumn = u"TVSE-AgencyNM",
    .amountColumn = u"TVSE-AgencyVL",
    .totalColumn = u"TVSE-Agency",
    .hiddenAmountColumn = u"TVSE-AgencyVL15",
    .title = u" 　手　続　代　行　費　用　設　定",
    .master = false,
    .inputSettingsOnOpening = true,
    .anyKeyPicks = false,
    .firstRowTop = 15,
    .nameWidth = 2265,
    .amountLeft = 2670,
};

}  // namespace

FQV2VSEO04::FQV2VSEO04() : PriceListDialog(kAgencyFees) {}

}  // namespace garavio::estimate
