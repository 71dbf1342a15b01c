/*
 * Registers the entry class under QV2XVD111, so createEntryObject() can build it by that name, and
 * turns the handed members into a list window. show() sets caption and branch before opening the
 * window and starts the search afterwards; the outcome comes back later through TerminateForm,
 * raised when the window closes.
 */
#include "outside/cqv2xvd111.h"

#include "outside/entry_registry.h"
#include "outside/fqv2xvd111.h"
#include "platform/values/vb.h"

namespace gv::outside {

GV_ENTRY_CLASS("QV2XVD111", CQV2XVD111);

CQV2XVD111::CQV2XVD111()
    : StandInEntry(
          QStringLiteral("QV2XVD111"),
          {QStringLiteral("BCODE"), QStringLiteral("TCODE"), QStringLiteral("ID"), QStringLiteral("SelMode"),
           QStringLiteral("SelKey"), QStringLiteral("TitleName1"), QStringLiteral("TitleName2"),
           QStringLiteral("TitleName3"), QStringLiteral("OwnerForm"), QStringLiteral("PickMode")}) {}

bool CQV2XVD111::show(std::int32_t /*argument*/) {
    auto* window = new FQV2XVD111();
    window->setCaption(title(QStringLiteral("在庫車両選択 - ")));
    window->setBranch(gv::vb::clng(gv::vb::nz(value(QStringLiteral("BCODE")), 0)));
    open(window);
    window->start(gv::vb::clng(gv::vb::nz(value(QStringLiteral("SelMode")), 0)),
                  text(QStringLiteral("SelKey")));
    return true;
}

void CQV2XVD111::windowClosed(StandInForm& window) {
    // The cast holds because show() opens no window of another class.
    const auto& list = static_cast<const FQV2XVD111&>(window);
    emit TerminateForm(list.nextProc(), list.chosenStockNo(), list.chosenVehicleId(), list.selMode(),
                       list.selKey());
}

}  // namespace gv::outside
