#include "outside/cqv2vsexpend.h"

#include "outside/entry_registry.h"
#include "outside/fqv2vsexpend.h"
#include "platform/values/vb.h"

namespace gv::outside {

GV_ENTRY_CLASS("QV2VSExpend", CQV2VSExpend);

CQV2VSExpend::CQV2VSExpend()
    : StandInEntry(QStringLiteral("QV2VSExpend"),
                   {QStringLiteral("OwnerForm"), QStringLiteral("StockNo"), QStringLiteral("TitleName1"),
                    QStringLiteral("TitleName3"), QStringLiteral("ID"), QStringLiteral("BCODE"),
                    QStringLiteral("TCODE")}) {}

bool CQV2VSExpend::show(std::int32_t /*argument*/) {
    // A second press while the window is open shows the same window: two windows on one stock
    // vehicle would save over each other.
    if (StandInForm* current = window(); current != nullptr && current->isLoaded()) {
        current->activate();
        return true;
    }
    auto* form = new FQV2VSExpend();
    form->setCaption(title(QStringLiteral("経費入力 - ")));
    // Read before it shows, so that the total is what the field shows when it takes the focus.
    form->start(gv::vb::cdbl(gv::vb::nz(value(QStringLiteral("StockNo")), 0)));
    open(form);
    return true;
}

void CQV2VSExpend::windowClosed(StandInForm& window) {
    emit TerminateProc(window.nextProc());
}

}  // namespace gv::outside
