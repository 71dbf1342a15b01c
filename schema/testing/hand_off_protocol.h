#pragma once

// The hand-off protocol every editor keeps with its caller, as one typed test each editor's tests
// instantiate with an `Editor` of theirs:
//   struct Editor {
//       Harness harness;                      // an EditorHarness of the editor's entry class
//       Form* openForReference();             // a record opened only to be viewed
//       static std::int32_t& nextProc();      // the editor's glngNextProc
//       static constexpr BackReports kBack;   // what its TerminateForm carries after 戻る
//   };
// 戻る (button 11, or F12) closes the form half a second later, and TerminateForm then tells the
// caller how it closed. The editors of a record disable their command bar meanwhile and ask the
// caller to close as well (1) only when the button was clicked with Shift alone, F12 leaving the
// last choice as it was (kRecordEditorBack); the voucher supplement keeps its bar and reports the
// button, 11, however it was pressed.

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/ui/cmd_btn.h"
#include "platform/ui/event.h"
#include "platform/ui/frame.h"
#include "platform/ui/keys.h"

namespace gv::schema::testing {

// What an editor's TerminateForm carries after 戻る pressed each way, the caller's last choice
// (the editor's glngNextProc) having been 0 before the Shift click and 1 before the others.
struct BackReports {
    std::int32_t shiftClick;
    std::int32_t ctrlShiftClick;
    std::int32_t plainClick;
    std::int32_t f12;
    bool disablesCommandBar;
};

inline constexpr BackReports kRecordEditorBack{1, 0, 0, 1, true};

template <class Editor>
class HandOffProtocol : public ::testing::Test {
  protected:
    Editor editor;
};

TYPED_TEST_SUITE_P(HandOffProtocol);

TYPED_TEST_P(HandOffProtocol, BackClosesHalfASecondLaterReportingHowItClosed) {
    struct Case {
        const char* how;
        int shift;  // -1: the F12 key
        std::int32_t before;
        std::int32_t reported;
    };
    constexpr BackReports back = TypeParam::kBack;
    const Case cases[] = {
        {"shift click", ui::ShiftKey, 0, back.shiftClick},
        {"ctrl shift click", ui::ShiftKey | ui::CtrlKey, 1, back.ctrlShiftClick},
        {"plain click", 0, 1, back.plainClick},
        {"F12", -1, 1, back.f12},
    };
    auto& harness = this->editor.harness;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        harness.terminated.clear();
        auto* form = this->editor.openForReference();
        ASSERT_NE(form, nullptr);
        TypeParam::nextProc() = c.before;
        if (c.shift < 0) {
            harness.env.press(ui::VkF12);
        } else {
            harness.env.click(form->xCmdBtn(11), c.shift);
        }
        EXPECT_EQ(form->Frame1()->Enabled(), !back.disablesCommandBar);
        EXPECT_TRUE(harness.terminated.isEmpty());
        harness.env.advance(499);
        EXPECT_TRUE(harness.terminated.isEmpty());
        harness.env.advance(1);
        EXPECT_EQ(harness.terminated, QList<std::int32_t>{c.reported});
    }
}

REGISTER_TYPED_TEST_SUITE_P(HandOffProtocol, BackClosesHalfASecondLaterReportingHowItClosed);

}  // namespace gv::schema::testing
