// Run under a real X server with a window manager (window_place_session_test.sh starts both):
// shows forms of every kind, hides them and shows them again, moves them by code while hidden
// and as the person does while shown, and checks each time that the window manager's frame
// stands where the form's Left and Top put it and that the form keeps its place. Only a window
// manager that frames windows shows this: the offscreen platform knows a window's frame before
// the window first shows. Exits 0 when every form kept its place, 1 with what was seen otherwise.

#include <QApplication>
#include <QDeadlineTimer>
#include <QTextStream>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <optional>

#include "platform/ui/form.h"
#include "platform/ui/units.h"

namespace {

using gv::ui::Form;
using gv::ui::toPixels;
using gv::ui::toTwips;

void settle(int ms) {
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// Handles events until done() holds or five seconds have passed (a busy machine's window
// manager may take its time); answers whether it held.
bool await(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (done()) {
            return true;
        }
    }
    return false;
}

bool onScreen(const QWidget& window) {
    return window.windowHandle() != nullptr && window.windowHandle()->isExposed();
}

QString describe(const QPoint& point) {
    return QStringLiteral("%1,%2").arg(point.x()).arg(point.y());
}

QPoint placeOf(const Form& form) {
    return {toPixels(form.Left()), toPixels(form.Top())};
}

struct Case {
    const char* name;
    int borderStyle;
    // Places the form before its first show (showing the owner first when it has one).
    std::function<void(Form& form, Form& owner)> place;
    bool owned;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTextStream out(stdout);

    // The window manager starts beside the probe: until it frames a window nothing here can be
    // seen, and a window shown before it started is shown again.
    bool managed = false;
    for (int attempt = 0; attempt < 10 && !managed; ++attempt) {
        QWidget warmUp;
        warmUp.setGeometry(50, 50, 120, 80);
        warmUp.show();
        const QDeadlineTimer deadline(1000);
        while (!deadline.hasExpired() && !managed) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            managed = onScreen(warmUp) && warmUp.frameGeometry() != warmUp.geometry();
        }
    }
    if (!managed) {
        out << "no window manager framed a window on this display\n";
        return 1;
    }

    const Case cases[] = {
        {"placed by its code", 2,
         [](Form& form, Form&) {
             form.move({toTwips(260), toTwips(170), 9000, 6000});
         },
         false},
        {"centred on the screen, fixed border", 3,
         [](Form& form, Form&) {
             form.move({0, 0, 7500, 4500});
             form.centerOnScreen();
         },
         false},
        {"without a border", 0,
         [](Form& form, Form&) {
             form.move({4500, 3000, 6000, 4000});
         },
         false},
        {"owned, opened over its owner", 3,
         [](Form& form, Form& owner) {
             owner.move({1500, 1500, 12000, 9000});
             owner.show();
             await([&owner] { return onScreen(*owner.window()); });
             form.move({0, 0, 6000, 3000});
         },
         true},
    };

    bool kept = true;
    for (const Case& c : cases) {
        Form owner{"WindowPlaceOwner"};
        Form form{"WindowPlaceProbe"};
        form.setCaption(QString::fromLatin1(c.name));
        form.setBorderStyle(c.borderStyle);
        c.place(form, owner);
        QWidget* window = form.window();
        const bool framed = c.borderStyle != 0;

        // Shows the form and checks that it stands where wanted (where its show put it when
        // nothing is wanted), then hides it.
        QPoint place;
        const auto showAt = [&](const QString& step, std::optional<QPoint> wanted) {
            form.show(c.owned ? &owner : nullptr);
            place = wanted.value_or(placeOf(form));
            const auto frame = [window] { return window->frameGeometry().topLeft(); };
            // Qt's own idea of where a window without a border stands can lag behind the window
            // manager's; such a window has only the form's Left and Top to keep.
            const bool there = await([&] { return onScreen(*window) && (!framed || frame() == place); });
            settle(100);  // a passing report of the window manager's would move the form
            out << c.name << ", " << step << ": frame " << describe(frame()) << ", Left,Top "
                << describe(placeOf(form)) << '\n';
            if (!there || placeOf(form) != place || (framed && frame() != place)) {
                out << c.name << ", " << step << ": not at " << describe(place) << '\n';
                kept = false;
            }
        };
        const auto hide = [&] {
            form.hide();
            settle(200);
        };

        // A form never placed opens over its owner, where show puts it.
        showAt(QStringLiteral("first show"),
               form.Left() == 0 && form.Top() == 0 ? std::nullopt : std::optional(placeOf(form)));
        hide();
        showAt(QStringLiteral("shown again"), place);
        hide();
        showAt(QStringLiteral("shown a third time"), place);
        hide();
        form.setLeft(form.Left() + toTwips(40));  // its code moves it while hidden
        showAt(QStringLiteral("moved while hidden"), place + QPoint(40, 0));
        if (framed) {
            // The person drags it by its title bar: the window manager moves the frame.
            const QPoint dragged = place + QPoint(30, 25);
            window->windowHandle()->setFramePosition(dragged);
            if (!await([&] { return placeOf(form) == dragged; })) {
                out << c.name << ", moved by the person: Left,Top " << describe(placeOf(form)) << '\n';
                kept = false;
            }
            hide();
            showAt(QStringLiteral("shown after the person's move"), dragged);
        }
        hide();
        form.unload();
        owner.unload();
    }
    return kept ? 0 : 1;
}
