#pragma once

#include <QPointer>

#include <cstdint>

#include "platform/ui/form.h"

namespace garavio::prints {

// Shows the window a print library opens for its caller and keeps it in `shown`. When the window
// closes, the library's TerminateForm reports the step `nextProc` reads from the window, but only
// while the library lives and only for the window it opened last: an earlier window closing later
// reports nothing.
template <class Library, class Window, class NextProc>
void showForCaller(Library* library, QPointer<Window>& shown, Window* window, gv::ui::Form* owner,
                   NextProc nextProc) {
    shown = window;
    QPointer<Library> self(library);
    QPointer<Window> bound(window);
    window->on(gv::ui::Ev::Unload, [self, &shown, bound, nextProc](gv::ui::Event& event) {
        if (!event.cancel && self != nullptr && shown == bound) {
            emit self->TerminateForm(std::int32_t(nextProc(*bound)));
        }
    });
    window->show(owner);
}

// The same for a window that keeps the step it asks of its caller itself (nextProc()).
template <class Library, class Window>
void showForCaller(Library* library, QPointer<Window>& shown, Window* window, gv::ui::Form* owner) {
    showForCaller(library, shown, window, owner, [](const Window& closed) { return closed.nextProc(); });
}

}  // namespace garavio::prints
