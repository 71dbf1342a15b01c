/*
 * Opens a vehicle search window, narrows it by the purpose handed, starts the search, and on its
 * close answers the chosen vehicle with its customer and the search as it stood.
 */
#include "outside/cqv2xd111.h"

#include "outside/entry_registry.h"
#include "outside/fqv2xd111.h"
#include "platform/values/vb.h"

namespace gv::outside {

GV_ENTRY_CLASS("QV2XD111", CQV2XD111);

CQV2XD111::CQV2XD111()
    : StandInEntry(QStringLiteral("QV2XD111"),
                   {QStringLiteral("OwnerForm"), QStringLiteral("TitleName1"), QStringLiteral("TitleName2"),
                    QStringLiteral("TitleName3"), QStringLiteral("PickMode"), QStringLiteral("SelMode"),
                    QStringLiteral("SelKey"), QStringLiteral("ID"), QStringLiteral("TCODE"),
                    QStringLiteral("BCODE")}) {}

bool CQV2XD111::show(std::int32_t /*argument*/) {
    auto* window = new FQV2XD111();
    window->setCaption(title(QStringLiteral("車両選択 - ")));
    // Set ahead of start, so the restriction is in place when the first search runs. PickMode 3
    // gives true; 1, 2 and a Null taken as 0 give false.
    window->setDeletedOnly(gv::vb::clng(gv::vb::nz(value(QStringLiteral("PickMode")), 0)) == DeletedVehicles);
    open(window);
    window->start(gv::vb::clng(value(QStringLiteral("SelMode"))), text(QStringLiteral("SelKey")));
    return true;
}

void CQV2XD111::windowClosed(StandInForm& window) {
    const auto& search = static_cast<const FQV2XD111&>(window);
    // The customer goes before the vehicle in this signal.
    emit TerminateForm(search.nextProc(), search.chosenCustomer(), search.chosenVehicle(), search.selMode(),
                       search.selKey());
}

}  // namespace gv::outside
