#include "platform/outside/cqv2xd601.h"

#include "platform/outside/entry_registry.h"
#include "platform/outside/stand_in_form.h"

namespace gv::outside {

GV_ENTRY_CLASS("QV2XD601", CQV2XD601);

CQV2XD601::CQV2XD601() : OutsideEntry(QStringLiteral("QV2XD601")) {}

bool CQV2XD601::ShowForm() {
    return openHandedValues(QStringLiteral("FQV2XD601"), QStringLiteral("書類発行 - "));
}

void CQV2XD601::windowClosed(StandInForm& window) {
    emit TerminateForm(window.nextProc());
}

}  // namespace gv::outside
