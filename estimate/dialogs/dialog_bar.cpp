/*
 * Builds the twelve function-key buttons of a dialog and ties them to one command callback. Each
 * button is created hidden, and the caller's list then places, captions and shows the ones it
 * names.
 */
#include "estimate/dialogs/dialog_bar.h"

#include "platform/ui/cmd_btn.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"

namespace garavio::estimate {

namespace {

constexpr gv::ui::Twips kButtonTop = 75;
constexpr gv::ui::Twips kButtonHeight = 540;

}  // namespace

std::unique_ptr<gv::ui::CommandBar> addDialogBar(gv::ui::Form& dialog, gv::ui::Frame& bar,
                                                 std::initializer_list<DialogBarButton> shown,
                                                 std::function<void(int index)> command) {
    QList<gv::ui::CmdBtn*> buttons;
    // All twelve are made, listed or not, so a button's place in the list equals its index.
    for (int i = 0; i < kDialogBarButtons; ++i) {
        auto* button = dialog.add<gv::ui::CmdBtn>(QStringLiteral("xCmdBtn"), i, &bar);
        button->setVKeyName(QStringLiteral("VK_F%1").arg(i + 1));
        button->setVisible(false);
        for (const DialogBarButton& b : shown) {
            // An entry whose index lies outside 0 to 11 matches no button and is dropped silently.
            if (b.index == i) {
                button->move({b.left, kButtonTop, b.width, kButtonHeight});
                button->setCaption(b.caption);
                button->setVisible(true);
            }
        }
        buttons.append(button);
    }
    // Presses arrive counted from 1 and commands count from 0: F1 gives command(0), F12 gives
    // command(11).
    return std::make_unique<gv::ui::CommandBar>(
        buttons, std::make_unique<gv::ui::FrameGuard>(bar),
        [command = std::move(command)](int pressed, int /*shift*/) { command(pressed - 1); });
}

}  // namespace garavio::estimate
