/*
 * Shows one customer in a card window and signals when it closes. The show method builds the
 * window, opens it, then starts it with the customer number and edit flag taken from the handed
 * members.
 */
#include "platform/outside/cqv2xd102.h"

#include "platform/outside/entry_registry.h"
#include "platform/outside/fqv2xd102.h"
#include "platform/values/vb.h"

namespace gv::outside {

GV_ENTRY_CLASS("QV2XD102", CQV2XD102);

CQV2XD102::CQV2XD102()
    : StandInEntry(QStringLiteral("QV2XD102"),
                   {QStringLiteral("ShowMode"), QStringLiteral("UserNo"), QStringLiteral("TitleName1"),
                    QStringLiteral("TitleName3"), QStringLiteral("ID"), QStringLiteral("BCODE"),
                    QStringLiteral("TCODE")}) {}

bool CQV2XD102::show(std::int32_t /*argument*/) {
    auto* window = new FQV2XD102();
    window->setCaption(title(QStringLiteral("得意先情報設定 - ")));
    open(window);
    // A ShowMode of 3 makes the flag true; 1, for example, gives the read-only card.
    window->start(gv::vb::cdbl(value(QStringLiteral("UserNo"))),
                  gv::vb::clng(value(QStringLiteral("ShowMode"))) == kEditMode);
    return true;
}

void CQV2XD102::windowClosed(StandInForm& window) {
    emit TerminateForm(window.nextProc());
}

}  // namespace gv::outside
