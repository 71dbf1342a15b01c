#pragma once

#include <memory>

class QDBusConnection;

namespace gv::ui {

// The input method of the desktop (fcitx5), switched on for a field that takes names and
// off for one that takes codes and numbers, as the focus comes to the field.
class InputMethod {
  public:
    virtual ~InputMethod() = default;
    // Switches the input method of the window in focus on (converting to Japanese) or off (the
    // keyboard types as it is). Returns at once: the input method switches in its own time,
    // and a failure leaves it as it was.
    virtual void setOpen(bool open) = 0;
};

// No input method runs: nothing to switch.
class NoInputMethod : public InputMethod {
  public:
    void setOpen(bool) override {}
};

// The input method running for this desktop session, asked on its session bus: fcitx5, else
// none. Never waits for a program that is not there.
std::unique_ptr<InputMethod> findDesktopInputMethod();
// The input method that runs on a bus: fcitx5, else none.
std::unique_ptr<InputMethod> findInputMethodOn(const QDBusConnection& bus);

}  // namespace gv::ui
