#pragma once

// The hand-off protocol every editor keeps with its caller, as one typed test each editor's tests
// instantiate with an `Editor` of theirs:
//   struct Editor {
//       Harness harness;                      // an EditorHarness of the editor's entry class
//       Form* openForReference();             // a record opened only to be viewed
//       static std::int32_t& nextProc();      // the editor's glngNextProc
//   };
// 戻る (button 11, or F12) disables the command bar and closes the form half a second later;
// TerminateForm then asks the caller to close as well (1) only when the button was clicked with
// Shift alone, F12 leaving the last choice as it was.

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/ui/cmd_btn.h"
#include "platform/ui/event.h"
#include "platform/ui/frame.h"
#include "platform/ui/keys.h"

namespace gv::schema::testing {

template <class Editor>
class HandOffProtocol : public ::testing::Test {
  protected:
    Editor editor;
};

TYPED_TEST_SUITE_P(HandOffProtocol);

TYPED_TEST_P(HandOffProtocol, BackClosesHalfASecondLaterAskingTheCallerToCloseOnlyAfterShiftAlone) {
    struct Case {
        const char* how;
        int shift;  // -1: the F12 key
        std::int32_t before;
        std::int32_t reported;
    };
    const Case cases[] = {
        {"shift click", ui::ShiftKey, 0, 1},
        {"ctrl shift click", ui::ShiftKey | ui::CtrlKey, 1, 0},
        {"plain click", 0, 1, 0},
        {"F12 keeps the last value", -1, 1, 1},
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
        EXPECT_FALSE(form->Frame1()->Enabled());
        EXPECT_TRUE(harness.terminated.isEmpty());
        harness.env.advance(499);
        EXPECT_TRUE(harness.terminated.isEmpty());
        harness.env.advance(1);
        EXPECT_EQ(harness.terminated, QList<std::int32_t>{c.reported});
    }
}

REGISTER_TYPED_TEST_SUITE_P(HandOffProtocol,
                            BackClosesHalfASecondLaterAskingTheCallerToCloseOnlyAfterShiftAlone);

}  // namespace gv::schema::testing
