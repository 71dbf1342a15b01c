// QV2TTaxExc: the tax special-measure update utility. No command line; one screen, which
// re-derives the weight-tax special-measure attributes of every vehicle in one transaction.
#include <QApplication>
#include <QFont>

#include "platform/ui/application.h"
#include "tax_update/fqv2ttaxexc.h"
#include "tax_update/mqv2ttaxexc.h"

int main(int argc, char** argv) {
    gv::ui::Application app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK JP"), 10));

    garavio::tax_update::FQV2TTaxExc* form = garavio::tax_update::Main();
    // Another copy runs, or the database did not open: the form is gone already.
    if (form == nullptr || !form->isLoaded() || !form->isShown()) {
        return 0;
    }
    gv::ui::Application::endWithWindow(*form);
    return QApplication::exec();
}
