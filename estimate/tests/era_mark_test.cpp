// A salesperson gives the era of the estimate's 年式 by its mark, as the era list shows it (H for
// 平成), in either case, half or full width, typed or committed through the input method, with or
// without a Tab before the year: the era of the mark is the era stored, with the year typed after
// it. A code typed as a number keeps working, and 令和, which has
// no end, takes any year its field takes.
#include <gtest/gtest.h>

#include <QStringList>

#include "estimate/fqv2vseo01.h"
#include "estimate/tests/estimate_fixture.h"
#include "platform/db/testing/rows_of.h"
#include "platform/db/testing/test_server.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/keys.h"
#include "platform/ui/num.h"

namespace garavio::estimate {
namespace {

struct EraKeys {
    QStringList keys;  // "Tab" a Tab; a text in brackets is committed through the input method
    int storedYear;
};

const EraKeys kEraKeys[] = {
    {{"H04"}, 1992},
    {{"h04"}, 1992},
    {{"Ｈ04"}, 1992},
    {{"[Ｈ０４]"}, 1992},
    {{"H", "Tab", "04"}, 1992},
    {{"S", "Tab", "50"}, 1975},
    {{"2", "Tab", "04"}, 1992},
    {{"R45"}, 2063},
};

class EstimateEraMark : public ::testing::TestWithParam<gv::db::sql::Target> {
  protected:
    EstimateEraMark() : fixture(GetParam()) {}

    testing::EstimateFixture fixture;
};

INSTANTIATE_TEST_SUITE_P(BothTargets, EstimateEraMark, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

// Order 2's vehicle sold, first registered in 平成27, its 年式 typed again.
TEST_P(EstimateEraMark, TheEraTypedByItsMarkIsTheEraStored) {
    for (const EraKeys& c : kEraKeys) {
        SCOPED_TRACE(c.keys.join(u' ').toStdString());
        FQV2VSEO01* form = fixture.openClean(1, 2, true);
        ASSERT_NE(form, nullptr);
        fixture.env.click(form->xCDgg(3));
        for (const QString& key : c.keys) {
            if (key == QStringLiteral("Tab")) {
                fixture.env.press(gv::ui::VkTab);
            } else if (key.startsWith(u'[')) {
                const QString committed = key.mid(1, key.size() - 2);
                fixture.env.compose(form->ActiveControl(), committed, committed);
            } else {
                fixture.env.type(key);
            }
        }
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
