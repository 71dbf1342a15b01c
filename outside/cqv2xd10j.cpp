/*
 * Opens a voucher list for one customer or one vehicle and, on its close, reports how the window
 * was left. The list is read only, so no choice goes back with the signal.
 */
#include "outside/cqv2xd10j.h"

#include "outside/entry_registry.h"
#include "outside/fqv2xd10j.h"
#include "platform/values/vb.h"

namespace gv::outside {

GV_ENTRY_CLASS("QV2XD10J", CQV2XD10J);

CQV2XD10J::CQV2XD10J()
    : StandInEntry(QStringLiteral("QV2XD10J"),
                   {QStringLiteral("ShowMode"), QStringLiteral("OwnerForm"), QStringLiteral("UserNo"),
                    QStringLiteral("VehiNo"), QStringLiteral("CallerOption"), QStringLiteral("TitleName1"),
                    QStringLiteral("TitleName3"), QStringLiteral("ID"), QStringLiteral("TCODE"),
                    QStringLiteral("BCODE")}) {}

bool CQV2XD10J::show(std::int32_t /*argument*/) {
    auto* window = new FQV2XD10J();
    window->setCaption(title(QStringLiteral("入庫状況 - ")));
    open(window);
    // Just mode 2 means a vehicle; any other number falls to the customer. With ShowMode 2, VehiNo
    // 35 and UserNo 12 the window gets start(true, 35), and UserNo is not read.
    const bool ofVehicle = gv::vb::clng(value(QStringLiteral("ShowMode"))) == OfVehicle;
    window->start(ofVehicle,
                  gv::vb::cdbl(value(ofVehicle ? QStringLiteral("VehiNo") : QStringLiteral("UserNo"))));
    return true;
}

void CQV2XD10J::windowClosed(StandInForm& window) {
    emit TerminateForm(window.nextProc());
}

}  // namespace gv::outside
