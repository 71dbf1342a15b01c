/*
 * Opens a customer search window, starts it with the mode and key the caller handed, and on its
 * close sends the chosen customer together with the search as it then stood. A caller that hands
 * those last two answers in again resumes the same search.
 */
#include "outside/cqv2xd101.h"

#include "outside/entry_registry.h"
#include "outside/fqv2xd101.h"
#include "platform/values/vb.h"

namespace gv::outside {

GV_ENTRY_CLASS("QV2XD101", CQV2XD101);

CQV2XD101::CQV2XD101()
    : StandInEntry(QStringLiteral("QV2XD101"),
                   {QStringLiteral("OwnerForm"), QStringLiteral("TitleName1"), QStringLiteral("TitleName2"),
                    QStringLiteral("TitleName3"), QStringLiteral("PickMode"), QStringLiteral("SelMode"),
                    QStringLiteral("SelKey")}) {}

bool CQV2XD101::show(std::int32_t /*argument*/) {
    auto* window = new FQV2XD101();
    window->setCaption(title(QStringLiteral("得意先選択 - ")));
    open(window);
    window->start(gv::vb::clng(value(QStringLiteral("SelMode"))), text(QStringLiteral("SelKey")));
    return true;
}

void CQV2XD101::windowClosed(StandInForm& window) {
    // The downcast holds because show opens no other kind of window; a second window type here
    // would need its own check.
    const auto& search = static_cast<const FQV2XD101&>(window);
    emit TerminateForm(search.nextProc(), search.chosenNumber(), search.chosenName(), search.selMode(),
                       search.selKey());
}

}  // namespace gv::outside
