// QV2EJB01: the compulsory-insurance link program, started by the voucher for its customer and
// vehicle with the customer number, vehicle number, branch code and store code as arguments.
// It shows them with the customer's name and the vehicle's plate.
#include <QApplication>
#include <QFont>

#include "outside/qv2ejb01/fqv2ejb01.h"
#include "platform/ui/application.h"

int main(int argc, char** argv) {
    gv::ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QV2EJB01"));
    QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK JP"), 10));

    gv::outside::FQV2EJB01 window;
    gv::ui::Application::endWithWindow(window);
    window.centerOnScreen();
    window.show();
    window.start(QApplication::arguments().mid(1));
    return QApplication::exec();
}
