#include <gtest/gtest.h>

#include "platform/db/dialect.h"
#include "platform/db/testing/test_server.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/num.h"
#include "schema/generated_database.h"
#include "schema/testing/query_plans.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/tests/voucher_fixture.h"

// A voucher opened, loaded again and saved in a database with a shop's history: every statement
// finds its rows by key, so the tenth year's voucher opens and saves as fast as the first year's.
// SQLite plans a small history (no statistics: an index serves whenever there is one); the
// server plans the sample with sequential scans discouraged.

namespace garavio::voucher {
namespace {

using gv::db::sql::Target;

class VoucherPlans : public ::testing::TestWithParam<Target> {
  protected:
    testing::VoucherFixture fixture{GetParam()};
};

TEST_P(VoucherPlans, OpeningLoadingAndSavingAVoucherFindEveryRowByKey) {
    // On the server the sample's sale 102, which asks whether to correct it past its deposit's
    // allocation; in the history one of the sales copied from it without the deposit.
    double voucher = 102;
    if (GetParam() == Target::Sqlite) {
        gv::schema::generateHistoryRows(fixture.workstation.db(), {3000, 1000, 300, 700});
        voucher = gv::schema::kHistoryFirstVoucher + 1500;
    } else {
        fixture.env.answer(gv::ui::Answer::Yes);
    }
    gv::schema::testing::RecordedStatements recorded(GetParam());
    FQV2XD122* form = fixture.open(1, voucher);
    ASSERT_NE(form, nullptr);
    std::int32_t mode = 1;
    form->DenInfo_Get(voucher, mode);
    form->xCmdBtn_Click(0);
    fixture.env.advance(600);
    ASSERT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集中"));
    form->xNDen(1)->setValue(gcolVehi->GetValue(u"TVehi-ActKm"));
    ASSERT_EQ(form->DenInfo_Setting(), 0) << fixture.env.messageTexts().join(u'|').toStdString();
    const QStringList scans = recorded.historyScans(fixture.workstation.serverConnectionText());
    EXPECT_TRUE(scans.isEmpty()) << scans.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothTargets, VoucherPlans, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

}  // namespace
}  // namespace garavio::voucher
