/*
 * Opens the customer card either empty for a new customer or on the customer handed, and answers
 * its close with two signals. The screen mode decides which of the handed members is read.
 */
#include "outside/cqv2xd102.h"

#include "outside/entry_registry.h"
#include "outside/fqv2xd102.h"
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
    // A Null ShowMode counts as 0, which is neither mode constant, so the card starts without
    // editing. With UserNo 120, mode 3 calls start(120, true) and mode 1 start(120, false).
    const std::int32_t mode = gv::vb::clng(gv::vb::nz(value(QStringLiteral("ShowMode")), 0));
    if (mode == kNewMode) {
        window->startNew(gv::vb::clng(gv::vb::nz(value(QStringLiteral("BCODE")), 0)));
    } else {
        window->start(gv::vb::cdbl(gv::vb::nz(value(QStringLiteral("UserNo")), 0)), mode == kEditMode);
    }
    return true;
}

void CQV2XD102::windowClosed(StandInForm& window) {
    const auto& card = static_cast<const FQV2XD102&>(window);
    // Both signals go out for one close, this one first; just the second carries the customer
    // number.
    emit TerminateForm(card.nextProc());
    emit TerminateFormEX(card.nextProc(), card.registeredNumber());
}

}  // namespace gv::outside
