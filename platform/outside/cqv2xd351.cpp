/*
 * Opens a window on the values handed over for printing a voucher and emits TerminateForm when it
 * closes. The constructor declares the member names, and the window is left to the shared
 * openHandedValues.
 */
#include "platform/outside/cqv2xd351.h"

#include "platform/outside/entry_registry.h"
#include "platform/outside/stand_in_form.h"

namespace gv::outside {

GV_ENTRY_CLASS("QV2XD351", CQV2XD351);

CQV2XD351::CQV2XD351()
    : StandInEntry(
          QStringLiteral("QV2XD351"),
          {QStringLiteral("SelfInfo"), QStringLiteral("UserInfo"), QStringLiteral("VehiInfo"),
           QStringLiteral("DenBaseInfo"), QStringLiteral("DenHiyoInfo"), QStringLiteral("DenSumInfo"),
           QStringLiteral("DenDetGrid"), QStringLiteral("TenpoInfo"), QStringLiteral("DenBaseSGrid"),
           QStringLiteral("DenAfterGrid"), QStringLiteral("OwnerForm"), QStringLiteral("PetName"),
           QStringLiteral("UserName"), QStringLiteral("PlateText"), QStringLiteral("TitleName1"),
           QStringLiteral("TitleName3"), QStringLiteral("ID"), QStringLiteral("BCODE")}) {}

// The argument is ignored, so any print mode opens the same window, and the answer is the one
// openHandedValues gives.
bool CQV2XD351::show(std::int32_t /*mode*/) {
    return openHandedValues(QStringLiteral("FQV2XD351"), QStringLiteral("伝票印刷 - "));
}

void CQV2XD351::windowClosed(StandInForm& window) {
    emit TerminateForm(window.nextProc());
}

}  // namespace gv::outside
