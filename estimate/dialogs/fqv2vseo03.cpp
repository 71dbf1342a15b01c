/*
 * Sets up the special specification dialog as a table of members for PriceListDialog and registers
 * a factory that makes a new form on each call.
 */
#include "estimate/dialogs/fqv2vseo03.h"

#include "estimate/estimate_dialogs.h"

namespace garavio::estimate {

namespace {

[[maybe_unused]] const bool kFQV2VSEO03Registered = [] {
    registerEstimateDialog(QStringLiteral("FQV2VSEO03"),
                           {[]() -> gv::ui::Form* { return new FQV2VSEO03(); }});
    return true;
}();

// rowRecord is the same record the accessories use, so only the three column names keep the two
// dialogs' values apart. A mistyped column could touch the other's data.
const PriceListMembers kSpecialSpecification{
    .name = u"FQV2VSEO03",
    .rows = 9,
    .totalIndex = 9,
    .rowRecord = &gclsCCOLEOAI,
    .nameColumn = u"TVSE-SPSiyouNM",
    .amountColumn = u"TVSE-SPSiyouVL",
    .totalColumn = u"TVSE-SPAccessory",
    .title = u"　特　別　仕　様　設　定",
    .master = true,
    .masterButton = u"特仕読込",
    .inputSettingsOnOpening = false,
    .anyKeyPicks = false,
    .firstRowTop = 15,
    .nameWidth = 3345,
    .amountLeft = 3765,
    .navigatorLeft = 390,
};

}  // namespace

FQV2VSEO03::FQV2VSEO03() : PriceListDialog(kSpecialSpecification) {}

}  // namespace garavio::estimate
