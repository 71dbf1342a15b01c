// 2月30日 typed into each era date of the vehicle form, new and after 編集, on both targets: leaving
// it says the date is no day, naming it, and keeps the focus on its day, the day not cut to the
// month's last; 登録 or 更新 then says it once more and stores nothing. The registration's first-registration
// era stays as it was (it went blank at the same moment).
#include <gtest/gtest.h>

#include "platform/db/testing/table_dump.h"
#include "platform/db/testing/test_server.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/frame.h"
#include "platform/ui/keys.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/ui/testing/entry_walk.h"
#include "platform/values/vb.h"
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_info/tests/vehicle_fixture.h"

namespace garavio::vehicle_info {
namespace {

struct EraDateCase {
    const char* message;
    int era;   // the era combo
    int year;  // the year field; month and day follow it
};

const EraDateCase kDates[] = {
    {"登録年月日／交付年月日の日付が正しくありません。", 0, 0},
    {"有効期間の満了する日の日付が正しくありません。", 8, 6},
    {"自賠責満期日の日付が正しくありません。", 9, 10},
    {"NOx有効期間満了日の日付が正しくありません。", 18, 22},
};

// A new vehicle (0) and vehicle 1 after 編集, on either target.
class VehicleImpossibleDates : public ::testing::TestWithParam<std::tuple<double, gv::db::sql::Target>> {
  protected:
    FQV2XD112* open() {
        const double vehicle = std::get<0>(GetParam());
        FQV2XD112* form = fixture.open(vehicle == 0 ? 2 : 1, vehicle);
        if (form != nullptr && vehicle != 0) {
            form->xCmdBtn_Click(0);
        }
        fixture.env.clearMessages();
        return form;
    }
    // Shows the lower page holding the control, as the person would to reach it.
    void reach(FQV2XD112& form, gv::ui::Control& control) {
        for (int page = 0; page < 3; ++page) {
            if (gv::ui::test::within(control, *form.Panel_Frame(page))) {
                fixture.env.click(form.xOption1(page));
            }
        }
    }
    void typeInto(gv::ui::Num& field, const QString& digits) {
        fixture.env.click(&field);
        field.setSelStart(0);
        field.setSelLength(1 << 20);
        fixture.env.type(digits);
    }

    testing::VehicleFixture fixture{std::get<1>(GetParam())};
};

INSTANTIATE_TEST_SUITE_P(NewAndCorrected, VehicleImpossibleDates,
                         ::testing::Combine(::testing::Values(0.0, 1.0),
                                            ::testing::ValuesIn(gv::db::testing::kTargets)));

TEST_P(VehicleImpossibleDates, February30thIsRefusedNamingTheDateAndNothingIsStored) {
    for (const EraDateCase& c : kDates) {
        SCOPED_TRACE(c.message);
        FQV2XD112* form = open();
        ASSERT_NE(form, nullptr);
        gv::ui::Combo& era = *form->xCVehi(c.era);
        gv::ui::Num& year = *form->xNVehi(c.year);
        gv::ui::Num& month = *form->xNVehi(c.year + 1);
        gv::ui::Num& day = *form->xNVehi(c.year + 2);
        reach(*form, day);
        const QString firstEra = form->xCVehi(1)->Text();
        for (int i = 0; i < era.ListCount(); ++i) {
            if (era.List(i) == QStringLiteral("令和")) {
                era.setListIndex(i);
            }
        }
        ASSERT_EQ(era.Text(), QStringLiteral("令和"));
        fixture.env.answerBoxesByDefault(true);
        typeInto(year, QStringLiteral("3"));
        typeInto(month, QStringLiteral("2"));
        typeInto(day, QStringLiteral("30"));
        fixture.env.press(gv::ui::VkTab);
        fixture.env.answerBoxesByDefault(false);
        ASSERT_FALSE(fixture.env.messages().isEmpty());
        EXPECT_EQ(fixture.env.messages().first().text, QString::fromUtf8(c.message));
        EXPECT_EQ(form->ActiveControl(), &day);
        EXPECT_EQ(gv::vb::clng(day.Value()), 30);
        EXPECT_EQ(form->xCVehi(1)->Text(), firstEra) << "the first registration's era";

        gv::db::Connection reader;
        fixture.openDatabase(reader);
        const QStringList tables{QStringLiteral("TVehiInfo"), QStringLiteral("TVehi3Info")};
        const gv::db::testing::TableDump before = gv::db::testing::dumpSavedTables(reader, tables);
        fixture.env.clearMessages();
        fixture.env.answerBoxesByDefault(true);
        form->xCmdBtn_Click(0);
        fixture.env.answerBoxesByDefault(false);
        EXPECT_NE(form->xCmdBtn(0)->Caption(), QStringLiteral("編集")) << "saved";
        // One box at the command, the same as leaving the day gave.
        EXPECT_EQ(fixture.env.messageTexts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(gv::db::testing::firstDifference(before, gv::db::testing::dumpSavedTables(reader, tables),
                                                   tables),
                  QString());
        fixture.close();
    }
}

}  // namespace
}  // namespace garavio::vehicle_info
