/*
 * Leaves its window to openHandedValues, with a notice that this screen does not exist yet and the
 * received values are shown instead. The result of that call is what show answers, and the close
 * passes on the window's nextProc alone.
 */
#include "outside/cqv2xd10r.h"

#include "outside/entry_registry.h"
#include "outside/stand_in_form.h"

namespace gv::outside {

GV_ENTRY_CLASS("QV2XD10R", CQV2XD10R);

CQV2XD10R::CQV2XD10R()
    : StandInEntry(QStringLiteral("QV2XD10R"),
                   {QStringLiteral("VehiNo"), QStringLiteral("TitleName1"), QStringLiteral("TitleName3"),
                    QStringLiteral("ID"), QStringLiteral("TCODE"), QStringLiteral("BCODE"),
                    QStringLiteral("OwnerForm")}) {}

bool CQV2XD10R::show(std::int32_t /*argument*/) {
    return openHandedValues(QStringLiteral("FQV2XD10R"), QStringLiteral("リコール情報 - "),
                            QStringLiteral("QV2XD10R の画面はまだありません。受け取った値を表示します。"));
}

void CQV2XD10R::windowClosed(StandInForm& window) {
    emit TerminateForm(window.nextProc());
}

}  // namespace gv::outside
