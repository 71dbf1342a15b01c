// A clerk gives the era of the vehicle's 初度登録年月 by its mark, the letter the suite writes
// era dates with (H04 for 平成4), in either case, half or full width, typed or committed through
// the input method, with or without a Tab before the year: the era of the mark is the era stored,
// with the year typed after it. A code typed as a number keeps working, and 令和, which has no
// end, takes any year its field takes.
#include <gtest/gtest.h>

#include <QStringList>

#include "foundation/tests/era_mark_keys.h"
#include "platform/db/connection.h"
#include "platform/db/testing/rows_of.h"
#include "platform/db/testing/test_server.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_info/tests/vehicle_fixture.h"

namespace garavio::vehicle_info {
namespace {

class VehicleEraMark : public ::testing::TestWithParam<gv::db::sql::Target> {
  protected:
    VehicleEraMark() : fixture(GetParam()) {}

    testing::VehicleFixture fixture;
};

INSTANTIATE_TEST_SUITE_P(BothTargets, VehicleEraMark, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

TEST_P(VehicleEraMark, TheEraTypedByItsMarkIsTheEraStored) {
    gv::db::Connection reader;
    fixture.openDatabase(reader);
    for (const garavio::testing::EraKeys& c : garavio::testing::kEraKeys) {
        SCOPED_TRACE(c.keys.join(u' ').toStdString());
        FQV2XD112* form = fixture.open(1, 1);
        ASSERT_NE(form, nullptr);
        form->xCmdBtn_Click(0);
        ASSERT_EQ(form->xCmdBtn(0)->Caption(), testing::kEditing);
        fixture.env.clearMessages();
        fixture.env.click(form->xCVehi(1));
        garavio::testing::typeEraKeys(fixture.env, form->xCVehi(1), c.keys);
        fixture.env.press(gv::ui::VkTab);
        form->xCmdBtn_Click(0);
        EXPECT_EQ(form->xCmdBtn(0)->Caption(), testing::kViewing)
            << fixture.env.messageTexts().join(u'|').toStdString();
        EXPECT_EQ(gv::db::testing::rowsOf(
                      reader, QStringLiteral("SELECT [TVehi-ShodoNen] FROM TVehiInfo WHERE [TVehi-No] = 1")),
                  (QList<QStringList>{{QString::number(c.storedYear)}}));
        fixture.close();
    }
}

}  // namespace
}  // namespace garavio::vehicle_info
