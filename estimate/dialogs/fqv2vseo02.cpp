/*
 * Registers the accessories dialog under its name and describes it to PriceListDialog, which does
 * the work from the table of members below.
 */
#include "estimate/dialogs/fqv2vseo02.h"

#include "estimate/estimate_dialogs.h"

namespace garavio::estimate {

namespace {

[[maybe_unused]] const bool kFQV2VSEO02Registered = [] {
    registerEstimateDialog(QStringLiteral("FQV2VSEO02"),
                           {[]() -> gv::ui::Form* { return new FQV2VSEO02(); }});
    return true;
}();

// The amounts begin where the navigator's left edge plus the name width ends: 405 + 3345 = 3750.
// Change one of the three and the others need checking.
const PriceListMembers kAccessories{
    .name = u"FQV2VSEO02",
    .rows = 16,
    .totalIndex = 16,
    .rowRecord = &gclsCCOLEOAI,
    .nameColumn = u"TVSE-FuzokuNM",
    .amountColumn = u"TVSE-FuzokuVL",
    .totalColumn = u"TVSE-Accessory",
    .title = u" 付 属 品 価 格 設 定",
    .master = true,
    .masterButton = u"付属品読込",
    .inputSettingsOnOpening = true,
    .anyKeyPicks = true,
    .firstRowTop = 30,
    .nameWidth = 3345,
    .amountLeft = 3750,
    .navigatorLeft = 405,
};

}  // namespace

FQV2VSEO02::FQV2VSEO02() : PriceListDialog(kAccessories) {}

}  // namespace garavio::estimate
