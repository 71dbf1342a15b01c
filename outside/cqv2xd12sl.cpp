/*
 * Hands its window to openHandedValues without the notice argument, so this call supplies no text
 * of its own about a missing screen. The program prints nothing; closing the window just sends its
 * nextProc on to the caller.
 */
#include "outside/cqv2xd12sl.h"

#include "outside/entry_registry.h"
#include "outside/stand_in_form.h"

namespace gv::outside {

GV_ENTRY_CLASS("QV2XD12SL", CQV2XD12SL);

CQV2XD12SL::CQV2XD12SL()
    : StandInEntry(QStringLiteral("QV2XD12SL"),
                   {QStringLiteral("BCODE"), QStringLiteral("TCODE"), QStringLiteral("ID"),
                    QStringLiteral("TitleName1"), QStringLiteral("TitleName2"), QStringLiteral("TitleName3"),
                    QStringLiteral("OwnerForm"), QStringLiteral("VehiInfo"), QStringLiteral("UserInfo"),
                    QStringLiteral("DenBaseInfo")}) {}

bool CQV2XD12SL::show(std::int32_t /*argument*/) {
    return openHandedValues(QStringLiteral("FQV2XD12SL"), QStringLiteral("登録後処理 - "));
}

void CQV2XD12SL::windowClosed(StandInForm& window) {
    emit TerminateForm(window.nextProc());
}

}  // namespace gv::outside
