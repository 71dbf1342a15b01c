/*
 * Fills in the due-date panel's fields, presses its buttons and compares the text each press
 * returns, for the next inspection, the next check and the weight tax measure. The clock is pinned
 * so that results do not depend on the day the tests run. Fields keep their values between presses
 * within a test, so each step changes only what differs from the one before.
 */
#include "host/due_date_panel.h"
#include "platform/testsupport/recorded.h"

#include "host/tests/panel_driving.h"
#include "platform/values/clock.h"
#include "schema/testing/workstation.h"

#include <QCheckBox>
#include <QStringList>

#include <gtest/gtest.h>

namespace garavio::host {
namespace {

using testing::fill;
using testing::press;

// Member order matters: the workstation, the clock and the list of reported lines are built before
// the panel and destroyed after it, so the panel's reporter can append to the list for as long as
// the panel lives.
class DueDatePanelTest : public ::testing::Test {
  protected:
    gv::schema::testing::Workstation workstation;
    void check(const char* name, bool on) {
        panel.findChild<QCheckBox*>(QString::fromLatin1(name))->setChecked(on);
    }

    gv::PinnedClock clock{QDateTime({2019, 2, 1}, {10, 0})};
    QStringList reported;
    DueDatePanel panel{[this](const QString& line) { reported << line; }};
};

TEST_F(DueDatePanelTest, ShowsTheNextInspectionAndCheck) {
    // The day after the expiry, the next one is a validity period on.
    fill(panel, QStringLiteral("expiry"), QStringLiteral("2024/05/10"));
    fill(panel, QStringLiteral("firstRegistration"), QStringLiteral("0"));
    fill(panel, QStringLiteral("referenceDate"), QStringLiteral("2024/05/11"));
    check("earlyWindow", false);
    EXPECT_EQ(press(panel, QStringLiteral("shaken")), QStringLiteral("2026/05/10"));
    // On the expiry day itself the expiry is still the answer; one day later, above, it was two
    // years on. A blank expiry gives no date at all.
    fill(panel, QStringLiteral("referenceDate"), QStringLiteral("2024/05/10"));
    EXPECT_EQ(press(panel, QStringLiteral("shaken")), QStringLiteral("2024/05/10"));
    fill(panel, QStringLiteral("expiry"), QString());
    EXPECT_EQ(press(panel, QStringLiteral("shaken")), QStringLiteral("(なし)"));

    // A later cycle with its early window skips the check that falls on the inspection.
    fill(panel, QStringLiteral("expiry"), QStringLiteral("2025/03/15"));
    fill(panel, QStringLiteral("firstRegistration"), QStringLiteral("2019"));
    fill(panel, QStringLiteral("referenceDate"), QStringLiteral("2024/05/10"));
    check("rollForward", false);
    check("earlyWindow", true);
    EXPECT_EQ(press(panel, QStringLiteral("tenken")), QStringLiteral("2026/03/15"));
    // Without the early window the answer is a year before the 2025/03/15 expiry. With rollForward
    // off it may lie in the past: 2024/03/15 is earlier than the reference date 2024/05/10.
    check("earlyWindow", false);
    EXPECT_EQ(press(panel, QStringLiteral("tenken")), QStringLiteral("2024/03/15"));
    EXPECT_EQ(gv::test::lastOf(reported), QStringLiteral("次回点検日: 2024/03/15"));

    // Text that is not a number comes back as an error line in place of a date.
    fill(panel, QStringLiteral("validityYears"), QStringLiteral("two"));
    EXPECT_TRUE(press(panel, QStringLiteral("shaken")).startsWith(QStringLiteral("エラー: ")));
}

TEST_F(DueDatePanelTest, DecidesTheWeightTaxSpecialMeasureOnTheSuiteDatabase) {
    // A new hybrid at its first inspection is exempt by its attributes alone.
    EXPECT_EQ(press(panel, QStringLiteral("tokurei")), QStringLiteral("免税 (100, 0)"));
    // A type the special-measure table must decide: the sample table lists none.
    fill(panel, QStringLiteral("shodoNen"), QStringLiteral("2017"));
    fill(panel, QStringLiteral("shodoTuki"), QStringLiteral("8"));
    fill(panel, QStringLiteral("mankibi"), QStringLiteral("2020/08/20"));
    fill(panel, QStringLiteral("hybrid"), QStringLiteral("0"));
    fill(panel, QStringLiteral("ruibetu1"), QStringLiteral("2001"));
    fill(panel, QStringLiteral("ruibetu2"), QStringLiteral("5"));
    // The clock moves before the press, to a day still ahead of the 2020/08/20 entered above.
    clock.set(QDateTime({2020, 7, 1}, {10, 0}));
    EXPECT_EQ(press(panel, QStringLiteral("tokurei")), QStringLiteral("特例なし (0, 24600)"));
}

}  // namespace
}  // namespace garavio::host
