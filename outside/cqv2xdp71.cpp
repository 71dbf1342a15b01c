/*
 * Presents the handed filters and caller details in a generic window, with a notice that the
 * direct-mail screen does not exist yet. Nothing is issued from here: show answers what
 * openHandedValues returns, and the close reports the window's nextProc.
 */
#include "outside/cqv2xdp71.h"

#include "outside/entry_registry.h"
#include "outside/stand_in_form.h"

namespace gv::outside {

GV_ENTRY_CLASS("QV2XDP71", CQV2XDP71);

CQV2XDP71::CQV2XDP71()
    : StandInEntry(QStringLiteral("QV2XDP71"),
                   {QStringLiteral("BCODE"), QStringLiteral("CallPGName"), QStringLiteral("CallMode"),
                    QStringLiteral("TCODE"), QStringLiteral("TitleName1"), QStringLiteral("TitleName3"),
                    QStringLiteral("UserWhere"), QStringLiteral("VehiWhere")}) {}

bool CQV2XDP71::show(std::int32_t /*argument*/) {
    return openHandedValues(QStringLiteral("FQV2XDP71"), QStringLiteral("ＤＭ発行 - "),
                            QStringLiteral("QV2XDP71 の画面はまだありません。受け取った値を表示します。"));
}

void CQV2XDP71::windowClosed(StandInForm& window) {
    emit TerminateForm(window.nextProc());
}

}  // namespace gv::outside
