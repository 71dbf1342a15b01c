// A salesperson gives the era of the estimate's 年式 by its mark, as the era list shows it (H for
// 平成), in either case, half or full width, typed or committed through the input method, with or
// without a Tab before the year: the era of the mark is the era stored, with the year typed after
// it. A code typed as a number keeps working, and 令和, which has
// no end, takes any year its field takes.
#include <gtest/gtest.h>

#include <QStringList>

#include "estimate/fqv2vseo01.h"
#include "estimate/tests/estimate_fixture.h"
#include "foundation/tests/era_mark_keys.h"
#include "platform/db/testing/rows_of.h"
#include "platform/db/testing/test_server.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/num.h"

namespace garavio::estimate {
namespace {

class EstimateEraMark : public ::testing::TestWithParam<gv::db::sql::Target> {
  protected:
    EstimateEraMark() : fixture(GetParam()) {}

    testing::EstimateFixture fixture;
};

INSTANTIATE_TEST_SUITE_P(BothTargets, EstimateEraMark, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

// Order 2's vehicle sold, first registered in 平成27, its 年式 typed again.
TEST_P(EstimateEraMark, TheEraTypedByItsMarkIsTheEraStored) {
    for (const garavio::testing::EraKeys& c : garavio::testing::kEraKeys) {
        SCOPED_TRACE(c.keys.join(u' ').toStdString());
        FQV2VSEO01* form = fixture.openClean(1, 2, true);
        ASSERT_NE(form, nullptr);
        fixture.env.click(form->xCDgg(3));
        garavio::testing::typeEraKeys(fixture.env, form->xCDgg(3), c.keys);
        form->xCmdBtn(11)->SetFocus();
        form->xCmdBtn_Click(0);
        EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集"))
            << fixture.env.messageTexts().join(u'|').toStdString();
        EXPECT_EQ(gv::db::testing::rowsOf(fixture.workstation.db(),
                                          QStringLiteral("SELECT [TVehi-ShodoNen] FROM TVSVehiInfo WHERE "
                                                         "[TVSE-OrderNo] = 2 AND [TVSE-OrderNo2] = 0")),
                  (QList<QStringList>{{QString::number(c.storedYear)}}));
        fixture.close();
    }
}

}  // namespace
}  // namespace garavio::estimate
