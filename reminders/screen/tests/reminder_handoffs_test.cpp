// The intake status (F9) over the reminder screen: opened for the current listed row, the
// screen hidden until it closes; closed with Shift it closes the screen too.
#include <gtest/gtest.h>

#include "outside/stand_in_form.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "reminders/screen/cqv2xdp11.h"
#include "reminders/screen/fqv2xdp11.h"
#include "reminders/screen/tests/reminder_fixture.h"

namespace garavio::reminders {
namespace {

using testing::ReminderFixture;

// VkF1 + 8 is F9, the same code fKey(9) gives.
constexpr int kIntakeKey = gv::ui::VkF1 + 8;

gv::outside::StandInForm* intakeWindow() {
    auto* window = dynamic_cast<gv::outside::StandInForm*>(gv::ui::Form::active());
    return window != nullptr && window->name() == QStringLiteral("FQV2XD10J") ? window : nullptr;
}

TEST(ReminderHandOffs, IntakeStatusOfAListedRowHidesTheScreenUntilItCloses) {
    for (int shift : {0, int(gv::ui::ShiftKey)}) {
        SCOPED_TRACE(shift);
        // Each pass needs a screen of its own and an empty terminated list.
        ReminderFixture f;
        FQV2XDP11& s = f.openWithList();
        f.env.clickCell(s.vsList(), 1, 3);
        f.env.press(kIntakeKey);
        gv::outside::StandInForm* window = intakeWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(f.env.messages().isEmpty());
        EXPECT_FALSE(s.isShown());
        // The passes differ in this click alone: shift 0 brings the screen back, Shift ends it
        // with a single TerminateForm of 1.
        f.env.click(window->button(11), shift);
        f.env.advance(500);
        if (shift == 0) {
            EXPECT_TRUE(s.isShown());
            EXPECT_TRUE(f.terminated.isEmpty());
        } else {
            EXPECT_EQ(f.terminated, QList<std::int32_t>{1});
        }
    }
}

TEST(ReminderHandOffs, IntakeStatusOnTheHeaderASpareRowOrWithoutAListDoesNothing) {
    ReminderFixture f;
    FQV2XDP11& s = *f.open();
    // Neither view nor list exists yet, so the key meets a grid without extracted rows.
    f.env.press(kIntakeKey);
    EXPECT_EQ(intakeWindow(), nullptr);
    f.makeView();
    f.env.click(s.xCmdBtn(0));
    f.env.advance(500);
    // A finished list ends in five blank rows, so its last row has no customer.
    const int spare = s.vsList()->Rows() - 1;
    f.env.clickCell(s.vsList(), spare, 3);
    f.env.press(kIntakeKey);
    EXPECT_EQ(intakeWindow(), nullptr);
    EXPECT_TRUE(s.isShown());
}

}  // namespace
}  // namespace garavio::reminders
