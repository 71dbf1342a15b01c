// The vehicle form tried as a new user would: a long number, letters, full-width digits and a
// long Japanese text typed into every entry field, each left at once, then the vehicle saved. No
// run-time error box anywhere, a refused value names its field, and the save either writes the
// vehicle whole or refuses with a message.
#include <gtest/gtest.h>

#include "platform/db/testing/table_dump.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/frame.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/option.h"
#include "platform/ui/testing/entry_walk.h"
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_info/tests/vehicle_fixture.h"

namespace garavio::vehicle_info {
namespace {

using gv::ui::test::EntryWalk;
using testing::VehicleFixture;

// A new vehicle (0), and vehicle 1 corrected after 編集.
class VehicleEntryWalk : public ::testing::TestWithParam<double> {};

INSTANTIATE_TEST_SUITE_P(NewAndCorrected, VehicleEntryWalk, ::testing::Values(0.0, 1.0));

TEST_P(VehicleEntryWalk, NoInputEndsInARunTimeErrorAndTheSaveIsWholeOrRefused) {
    VehicleFixture fixture;
    const double vehicle = GetParam();
    FQV2XD112* form = fixture.open(vehicle == 0 ? 2 : 1, vehicle);
    ASSERT_NE(form, nullptr);
    if (vehicle != 0) {
        form->xCmdBtn_Click(0);
        ASSERT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("更新"));
    }
    fixture.env.clearMessages();

    // The certificate area and the first lower page, then each other lower page on its own.
    EntryWalk walk = gv::ui::test::walkEntryControls(*form, fixture.env);
    for (int page : {1, 2}) {
        fixture.env.click(form->xOption1(page));
        ASSERT_TRUE(form->Panel_Frame(page)->isShownInForm());
        walk += gv::ui::test::walkEntryControls(*form, fixture.env, [&](const gv::ui::Control& control) {
            return !gv::ui::test::within(control, *form->Panel_Frame(page));
        });
    }
    EXPECT_GT(walk.typed, vehicle == 0 ? 600 : 500) << "entries typed";
    EXPECT_TRUE(walk.runTimeErrors.isEmpty()) << walk.runTimeErrors.join(u'\n').toStdString();
    for (const QString& refusal : walk.refusals) {
        EXPECT_FALSE(refusal.contains(QStringLiteral("この欄に"))) << refusal.toStdString();
    }

    fixture.env.clearMessages();
    gv::db::Connection reader;
    fixture.openDatabase(reader);
    const gv::db::testing::TableDump before =
        gv::db::testing::dumpSavedTables(reader, {QStringLiteral("TVehiInfo")});
    fixture.env.answerBoxesByDefault(true);
    form->xCmdBtn_Click(0);
    fixture.env.answerBoxesByDefault(false);
    for (const gv::ui::MsgBox& box : fixture.env.messages()) {
        EXPECT_FALSE(box.text.startsWith(QStringLiteral("実行時エラー"))) << box.text.toStdString();
    }
    // Saved (the form back to 編集) or refused with a message, the vehicles as they were.
    if (form->xCmdBtn(0)->Caption() != QStringLiteral("編集")) {
        EXPECT_FALSE(fixture.env.messages().isEmpty());
        EXPECT_EQ(gv::db::testing::dumpSavedTables(reader, {QStringLiteral("TVehiInfo")}), before);
    }
}

}  // namespace
}  // namespace garavio::vehicle_info
