#include "tax_update/mqv2ttaxexc.h"

#include <QCoreApplication>

#include "platform/ui/env.h"
#include "tax_update/fqv2ttaxexc.h"

namespace garavio::tax_update {

QString applicationTitle() {
    return gstrTitle + gstrProduct;
}

FQV2TTaxExc* Main() {
    gstrCaptionPrefix = QString();
    gstrTitle = QStringLiteral("ユーティリティ：重量税特例更新 - ");
    gstrProduct = QStringLiteral("Garavio");
    QCoreApplication::setApplicationName(applicationTitle());

    gv::ui::Env& env = gv::ui::Env::get();
    const QString program = kProgramName.toString();
    if (env.otherInstanceRunning(program)) {
        // One update at a time: the running copy comes to the front and this one says so and ends.
        env.activateOtherInstance(program, applicationTitle());
        gv::ui::messageBox(
            gv::ui::MsgBox{QStringLiteral("重量税特例更新は既に実行中です。実行中の画面をお使いください。"),
                           applicationTitle(), gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Information});
        return nullptr;
    }
    auto* form = new FQV2TTaxExc();
    form->load();
    if (form->isLoaded()) {
        gfrmTaxExc->show();
    }
    return gfrmTaxExc;
}

}  // namespace garavio::tax_update
