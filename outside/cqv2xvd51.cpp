/*
 * Registers the entry class under QV2XVD51 and shows one sales order in a delivery window. show()
 * opens the window and then starts it with the handed OrderNo; once it closes, windowClosed()
 * turns its state into the two arguments of TerminateProc.
 */
#include "outside/cqv2xvd51.h"

#include "outside/entry_registry.h"
#include "outside/fqv2xvd51.h"
#include "platform/values/vb.h"

namespace gv::outside {

GV_ENTRY_CLASS("QV2XVD51", CQV2XVD51);

CQV2XVD51::CQV2XVD51()
    : StandInEntry(QStringLiteral("QV2XVD51"),
                   {QStringLiteral("OwnerForm"), QStringLiteral("OrderNo"), QStringLiteral("TitleName1"),
                    QStringLiteral("TitleName3"), QStringLiteral("ID"), QStringLiteral("BCODE"),
                    QStringLiteral("TCODE")}) {}

bool CQV2XVD51::show(std::int32_t /*argument*/) {
    auto* window = new FQV2XVD51();
    window->setCaption(title(QStringLiteral("納車処理 - ")));
    open(window);
    // The order number travels as a double; a Null OrderNo starts the window with 0.
    window->start(gv::vb::cdbl(gv::vb::nz(value(QStringLiteral("OrderNo")), 0)));
    return true;
}

void CQV2XVD51::windowClosed(StandInForm& window) {
    const auto& delivery = static_cast<const FQV2XVD51&>(window);
    emit TerminateProc(delivery.nextProc(), delivery.delivered() ? kDelivered : 0);
}

}  // namespace gv::outside
