/*
 * Opens a document menu window on the handed values, here with a customer number beside the
 * vehicle's, and emits TerminateForm with the window's next step when it closes.
 */
#include "platform/outside/cqv2xd602.h"

#include "platform/outside/entry_registry.h"
#include "platform/outside/stand_in_form.h"

namespace gv::outside {

GV_ENTRY_CLASS("QV2XD602", CQV2XD602);

CQV2XD602::CQV2XD602()
    : StandInEntry(QStringLiteral("QV2XD602"),
                   {QStringLiteral("OwnerForm"), QStringLiteral("UserNo"), QStringLiteral("VehiNo"),
                    QStringLiteral("TitleName1"), QStringLiteral("TitleName3"), QStringLiteral("ID"),
                    QStringLiteral("TCODE"), QStringLiteral("BCODE")}) {}

// The argument has no effect on which window opens or on its caption.
bool CQV2XD602::show(std::int32_t /*argument*/) {
    return openHandedValues(QStringLiteral("FQV2XD602"), QStringLiteral("書類発行 - "));
}

void CQV2XD602::windowClosed(StandInForm& window) {
    emit TerminateForm(window.nextProc());
}

}  // namespace gv::outside
