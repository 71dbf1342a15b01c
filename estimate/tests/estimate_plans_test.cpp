#include <gtest/gtest.h>

#include "estimate/fqv2vseo01.h"
#include "estimate/tests/estimate_fixture.h"
#include "platform/db/dialect.h"
#include "platform/db/testing/test_server.h"
#include "platform/ui/cmd_btn.h"
#include "schema/generated_database.h"
#include "schema/testing/query_plans.h"

// An estimate opened for correction and saved, in a database with a shop's history: every
// statement finds its rows by key. SQLite plans a small history (no statistics: an index serves
// whenever there is one); the server plans the sample with sequential scans discouraged.

namespace garavio::estimate {
namespace {

using gv::db::sql::Target;

class EstimatePlans : public ::testing::TestWithParam<Target> {
  protected:
    testing::EstimateFixture fixture{GetParam()};
};

TEST_P(EstimatePlans, OpeningAndSavingAnEstimateFindEveryRowByKey) {
    double order = 2;
    if (GetParam() == Target::Sqlite) {
        gv::schema::generateHistoryRows(fixture.workstation.db(), {3000, 1000, 300, 700});
        order = gv::schema::kGeneratedFirstNumber + 150;
    }
    gv::schema::testing::RecordedStatements recorded(GetParam());
    FQV2VSEO01* form = fixture.openClean(1, order, true);
    ASSERT_NE(form, nullptr);
    form->xCmdBtn_Click(0);
    ASSERT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集"))
        << fixture.env.messageTexts().join(u'|').toStdString();
    const QStringList scans = recorded.historyScans(fixture.workstation.serverConnectionText());
    EXPECT_TRUE(scans.isEmpty()) << scans.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothTargets, EstimatePlans, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

}  // namespace
}  // namespace garavio::estimate
