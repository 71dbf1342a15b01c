/*
 * Opens a window that shows the handed-over values where the sheet-metal estimate would appear.
 * When that window closes, windowClosed passes its nextProc on to the caller through
 * TerminateForm.
 */
#include "outside/cqv2bkrun.h"

#include "outside/entry_registry.h"
#include "outside/stand_in_form.h"

namespace gv::outside {

GV_ENTRY_CLASS("QV2BKRUN", CQV2BKRUN);

CQV2BKRUN::CQV2BKRUN()
    : StandInEntry(QStringLiteral("QV2BKRUN"),
                   {QStringLiteral("VehiNo"), QStringLiteral("TitleName1"), QStringLiteral("TitleName3"),
                    QStringLiteral("ID"), QStringLiteral("TCODE"), QStringLiteral("BCODE"),
                    QStringLiteral("OwnerForm")}) {}

bool CQV2BKRUN::show(std::int32_t /*argument*/) {
    return openHandedValues(QStringLiteral("FQV2BKRUN"), QStringLiteral("鈑金見積 - "),
                            QStringLiteral("QV2BKRUN の画面はまだありません。受け取った値を表示します。"));
}

void CQV2BKRUN::windowClosed(StandInForm& window) {
    emit TerminateForm(window.nextProc());
}

}  // namespace gv::outside
