// QV2TTaxExc: the tax special-measure update utility. No command line; one screen, which
// re-derives the weight-tax special-measure attributes of every vehicle in one transaction.
#include <QApplication>
#include <QFont>

#include <cstdio>

#include "platform/settings/install_root.h"
#include "platform/ui/application.h"
#include "platform/ui/env.h"
#include "tax_update/fqv2ttaxexc.h"
#include "tax_update/mqv2ttaxexc.h"

int main(int argc, char** argv) {
    gv::ui::Application app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK JP"), 10));
    // The update writes the installation's database and logs: not in a root another account
    // owns or can still open.
    if (QString refusal; !gv::InstallRoot::ensureCreated(&refusal)) {
        std::fprintf(stderr, "QV2TTaxExc: %s\n", qPrintable(refusal));
        gv::ui::messageBox(
            gv::ui::MsgBox{refusal, QString(), gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Exclamation});
        return 1;
    }

    garavio::tax_update::FQV2TTaxExc* form = garavio::tax_update::Main();
    // Another copy runs, or the database did not open: the form is gone already.
    if (form == nullptr || !form->isLoaded() || !form->isShown()) {
        return 0;
    }
    gv::ui::Application::endWithWindow(*form);
    return QApplication::exec();
}
