/*
 * Opens a document menu window on the handed values of a vehicle and, once it closes, passes the
 * window's next step on through TerminateForm.
 */
#include "platform/outside/cqv2xd601.h"

#include "platform/outside/entry_registry.h"
#include "platform/outside/stand_in_form.h"

namespace gv::outside {

GV_ENTRY_CLASS("QV2XD601", CQV2XD601);

CQV2XD601::CQV2XD601()
    : StandInEntry(QStringLiteral("QV2XD601"),
                   {QStringLiteral("OwnerForm"), QStringLiteral("VehiNo"), QStringLiteral("TitleName1"),
                    QStringLiteral("TitleName3"), QStringLiteral("ID"), QStringLiteral("TCODE"),
                    QStringLiteral("BCODE")}) {}

// The argument has no effect; the caption text goes to openHandedValues as a prefix.
bool CQV2XD601::show(std::int32_t /*argument*/) {
    return openHandedValues(QStringLiteral("FQV2XD601"), QStringLiteral("書類発行 - "));
}

void CQV2XD601::windowClosed(StandInForm& window) {
    emit TerminateForm(window.nextProc());
}

}  // namespace gv::outside
