/*
 * Checks the key sender and the input method setter against the test environment, which records
 * the queued keys and the mode of each control in place of a real keyboard.
 */
#include "foundation/sys_input.h"

#include "platform/ui/keys.h"
#include "platform/ui/num.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/vb_error.h"

#include <gtest/gtest.h>

namespace garavio {
namespace {

using gv::ui::KeyStroke;

TEST(SysSendKey, QueuesTheKeyWithTheModifiersOfTheMask) {
    gv::ui::test::TestEnv env;
    SysSendKey(9, 1);
    SysSendKey(13, 0);
    // The mask is a sum of bits: 1 is Shift, and 6 gives Ctrl and Alt together.
    SysSendKey(40, 6);
    EXPECT_EQ(env.sentKeys(),
              (QList<KeyStroke>{{9, gv::ui::ShiftKey}, {13, 0}, {40, gv::ui::CtrlKey | gv::ui::AltKey}}));
}

TEST(SysSendKey, AKeyOutsideOneByteOverflows) {
    gv::ui::test::TestEnv env;
    // 256 and -1 lie just outside the range 0 to 255. Error 6 is Visual Basic's overflow, and the
    // key must not be queued.
    for (const qint32 key : {256, -1}) {
        try {
            SysSendKey(key, 0);
            FAIL() << key;
        } catch (const gv::VbError& error) {
            EXPECT_EQ(error.number(), 6);
        }
    }
    EXPECT_TRUE(env.sentKeys().isEmpty());
}

TEST(SysSetImeMode, SetsModesZeroToEightAndIgnoresOthers) {
    gv::ui::test::TestEnv env;
    gv::ui::Num field;
    SysSetImeMode(&field, 9);
    SysSetImeMode(&field, -1);
    // -1 here means that no mode has been set, so both calls above left the field alone.
    EXPECT_EQ(env.imeMode(&field), -1);
    SysSetImeMode(&field, 1);
    EXPECT_EQ(env.imeMode(&field), 1);
    SysSetImeMode(&field, 8);
    EXPECT_EQ(env.imeMode(&field), 8);
    SysSetImeMode(&field, 2);
    EXPECT_EQ(env.imeMode(&field), 2);
    // A null control is accepted; the check is that the call returns.
    SysSetImeMode(nullptr, 1);
}

TEST(SysSetImeMode, ModesZeroTwoAndThreeCloseTheInputMethod) {
    gv::ui::test::TestEnv env;
    gv::ui::Num field;
    for (int mode = 0; mode <= 8; ++mode) {
        SysSetImeMode(&field, mode);
        EXPECT_EQ(env.imeOpen(&field), mode != 0 && mode != 2 && mode != 3) << mode;
    }
}

}  // namespace
}  // namespace garavio
