// PX1XIF001: the diagnosis-report program, started by the vehicle form with the vehicle number as
// its argument. It shows the number with the vehicle's plate.
#include <QApplication>
#include <QFont>

#include "outside/px1xif001/fpx1xif001.h"
#include "platform/ui/application.h"

int main(int argc, char** argv) {
    gv::ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PX1XIF001"));
    QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK JP"), 10));

    gv::outside::FPX1XIF001 window;
    gv::ui::Application::endWithWindow(window);
    window.centerOnScreen();
    window.show();
    window.start(QApplication::arguments().mid(1));
    return QApplication::exec();
}
