/*
 * Opens a voucher list for the key handed and, on its close, answers the chosen voucher with its
 * customer, its vehicle and the search that was used.
 */
#include "outside/cqv2xd121.h"

#include "outside/entry_registry.h"
#include "outside/fqv2xd121.h"
#include "platform/values/vb.h"

namespace gv::outside {

GV_ENTRY_CLASS("QV2XD121", CQV2XD121);

CQV2XD121::CQV2XD121()
    : StandInEntry(QStringLiteral("QV2XD121"),
                   {QStringLiteral("OwnerForm"), QStringLiteral("PickMode"), QStringLiteral("SelMode"),
                    QStringLiteral("SelKey"), QStringLiteral("TitleName1"), QStringLiteral("TitleName2"),
                    QStringLiteral("TitleName3"), QStringLiteral("ID"), QStringLiteral("TCODE"),
                    QStringLiteral("BCODE")}) {}

bool CQV2XD121::show(std::int32_t /*argument*/) {
    auto* window = new FQV2XD121();
    window->setCaption(title(QStringLiteral("伝票一覧 - ")));
    open(window);
    // A Null SelMode becomes 0, which is neither ByCustomer (1) nor ByVehicle (99), and reaches
    // the window as it is. The key stays text here; the window has to interpret it by the mode.
    window->start(gv::vb::clng(gv::vb::nz(value(QStringLiteral("SelMode")), 0)),
                  text(QStringLiteral("SelKey")));
    return true;
}

void CQV2XD121::windowClosed(StandInForm& window) {
    const auto& list = static_cast<const FQV2XD121&>(window);
    emit TerminateForm(list.nextProc(), list.chosenVoucher(), list.chosenCustomer(), list.chosenVehicle(),
                       list.selMode(), list.selKey());
}

}  // namespace gv::outside
