#include "platform/ui/application.h"

#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

#include <cstdio>

#include "platform/ui/control.h"
#include "platform/ui/event.h"
#include "platform/ui/event_error.h"
#include "platform/ui/form.h"
#include "platform/ui/form_window.h"

namespace gv::ui {

namespace {

// The form a receiver of an event belongs to: the form of its control or of its window; the
// active form for anything else.
Form* formOf(QObject* receiver) {
    if (auto* widget = qobject_cast<QWidget*>(receiver); widget != nullptr) {
        if (Control* control = Control::ofWidget(widget); control != nullptr && control->form() != nullptr) {
            return control->form();
        }
        if (auto* window = dynamic_cast<FormWindow*>(widget->window()); window != nullptr) {
            return window->form();
        }
    }
    return Form::active();
}

}  // namespace

void Application::endWithWindow(Form& window) {
    window.on(Ev::Unload, [](Event& event) {
        if (!event.cancel) {
            // exit, not quit: a quit first asks every window to close, and the window of the
            // unloaded form declines (its form decides, and is gone), so the loop went on.
            QApplication::exit(0);
        }
    });
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        installTranslator(translator.get())) {
        translator_ = std::move(translator);
    } else {
        std::fprintf(stderr, "Qt's Japanese translations (qtbase_ja.qm) were not found in %s\n",
                     qPrintable(QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    }
}

Application::~Application() = default;

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const bool box = openBoxes_ == 0;
        ++openBoxes_;
        try {
            reportCurrentError(formOf(receiver), box);
        } catch (...) {
            // Reporting failed too: the program still goes on.
        }
        --openBoxes_;
        return false;
    }
}

}  // namespace gv::ui
