/*
 * Shows the vehicle and customer values it was handed in a generic window, since the lease screen
 * itself does not exist yet, as the notice passed along says. No member is read here:
 * openHandedValues gets just a form name, a caption part and that notice.
 */
#include "outside/cqv2xd11l.h"

#include "outside/entry_registry.h"
#include "outside/stand_in_form.h"

namespace gv::outside {

GV_ENTRY_CLASS("QV2XD11L", CQV2XD11L);

CQV2XD11L::CQV2XD11L()
    : StandInEntry(QStringLiteral("QV2XD11L"),
                   {QStringLiteral("VehiNo"), QStringLiteral("PlateName"), QStringLiteral("VehiName"),
                    QStringLiteral("ShubetuFlg"), QStringLiteral("UserNo"), QStringLiteral("UserName"),
                    QStringLiteral("TitleName1"), QStringLiteral("TitleName3"), QStringLiteral("ID"),
                    QStringLiteral("TCODE"), QStringLiteral("BCODE"), QStringLiteral("OwnerForm")}) {}

bool CQV2XD11L::show(std::int32_t /*argument*/) {
    return openHandedValues(QStringLiteral("FQV2XD11L"), QStringLiteral("リース情報 - "),
                            QStringLiteral("QV2XD11L の画面はまだありません。受け取った値を表示します。"));
}

void CQV2XD11L::windowClosed(StandInForm& window) {
    emit TerminateForm(window.nextProc());
}

}  // namespace gv::outside
