#include <gtest/gtest.h>

#include "platform/db/dialect.h"
#include "platform/db/testing/test_server.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/num.h"
#include "schema/generated_database.h"
#include "schema/testing/query_plans.h"
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_info/tests/vehicle_fixture.h"

// A vehicle with its due-date history shown and saved with both due dates changed, in a database
// with a shop's history: every statement finds its rows by key. SQLite plans a small history (no
// statistics: an index serves whenever there is one); the server plans the sample with
// sequential scans discouraged.

namespace garavio::vehicle_info {
namespace {

using gv::db::sql::Target;

class VehiclePlans : public ::testing::TestWithParam<Target> {
  protected:
    void typeDate(FQV2XD112& form, int eraCombo, int yearField, int year, int month, int day) {
        gv::ui::Combo& era = *form.xCVehi(eraCombo);
        for (int i = 0; i < era.ListCount(); ++i) {
            if (era.ItemData(i) == testing::kReiwa) {
                era.setListIndex(i);
            }
        }
        form.xNVehi(yearField)->setValue(year);
        form.xNVehi(yearField + 1)->setValue(month);
        form.xNVehi(yearField + 2)->setValue(day);
    }

    testing::VehicleFixture fixture{GetParam()};
};

TEST_P(VehiclePlans, ShowingAndSavingAVehicleFindEveryRowByKey) {
    double vehicle = 1;
    if (GetParam() == Target::Sqlite) {
        gv::schema::generateHistoryRows(fixture.workstation.db(), {3000, 1000, 300, 700});
        vehicle = gv::schema::kGeneratedFirstNumber + 500;
    }
    gv::schema::testing::RecordedStatements recorded(GetParam());
    FQV2XD112* form = fixture.open(1, vehicle);
    ASSERT_NE(form, nullptr);
    form->xCmdBtn_Click(0);
    ASSERT_EQ(form->xCmdBtn(0)->Caption(), testing::kEditing);
    typeDate(*form, 8, 6, 10, 4, 10);
    typeDate(*form, 9, 10, 10, 4, 11);
    fixture.env.clearMessages();
    form->xCmdBtn_Click(0);
    ASSERT_EQ(form->xCmdBtn(0)->Caption(), testing::kViewing)
        << fixture.env.messageTexts().join(u'|').toStdString();
    const QStringList scans = recorded.historyScans(fixture.workstation.serverConnectionText());
    EXPECT_TRUE(scans.isEmpty()) << scans.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothTargets, VehiclePlans, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

}  // namespace
}  // namespace garavio::vehicle_info
