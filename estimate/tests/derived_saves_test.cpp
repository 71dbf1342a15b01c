// Estimates derived from another and saved through the form on both databases: a copy for
// another customer gives up the first customer's data, the registered owner and the linked
// service voucher; a new estimate for the same customer keeps the customer alone; an order's
// cash payment dates are stored and shown again.
#include <gtest/gtest.h>

#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/typing.h"
#include "platform/db/connection.h"
#include "platform/db/testing/rows_of.h"
#include "platform/db/testing/test_server.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/msg_box.h"

namespace garavio::estimate {
namespace {

class DerivedSaves : public ::testing::TestWithParam<gv::db::sql::Target> {
  protected:
    DerivedSaves() : fixture(GetParam()) {}

    QList<QStringList> rows(const QString& sql) {
        return gv::db::testing::rowsOf(fixture.workstation.db(), sql);
    }
    QString shown() const { return fixture.env.messageTexts().join(u'|'); }

    // Order 3 with a sex, a registered owner with a second address line and a next appointment.
    void markOrder3() {
        fixture.workstation.db().execute(
            u"UPDATE TVSEstOrderInfo SET [TVSE-Sex] = '男', [TVSE-TUserNM] = '登録 花子', [TVSE-TAdr2] = "
            u"'二丁目3-4', [TVSE-SNextDT] = '2024-03-10 10:00:00' WHERE [TVSE-OrderNo] = 3");
    }
    // The stored customer and owner columns of an estimate.
    QList<QStringList> derived(double order) {
        return rows(QStringLiteral("SELECT COALESCE([TVSE-Sex], ''), COALESCE([TVSE-TUserNM], ''), "
                                   "COALESCE([TVSE-TAdr2], ''), [TVSE-SNextDT], [TVSE-DenNo] FROM "
                                   "TVSEstOrderInfo WHERE [TVSE-OrderNo] = %1")
                        .arg(order));
    }

    testing::EstimateFixture fixture;
};

INSTANTIATE_TEST_SUITE_P(BothTargets, DerivedSaves, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

TEST_P(DerivedSaves, ACopyForAnotherCustomerKeepsNothingOfTheFirstCustomerNorItsVoucher) {
    markOrder3();
    const QList<QStringList> source = derived(3);
    ASSERT_EQ(source, (QList<QStringList>{{"男", "登録 花子", "二丁目3-4", "2024/03/10 10:00:00", "101"}}));
    FQV2VSEO01* copy = fixture.open(2, 3, 2);
    ASSERT_NE(copy, nullptr);
    fixture.env.clearMessages();
    copy->xFVS(14)->setText(QStringLiteral("佐藤 花子"));
    copy->xCmdBtn_Click(0);
    ASSERT_EQ(copy->xCmdBtn(0)->Caption(), QStringLiteral("編集")) << shown().toStdString();
    EXPECT_EQ(copy->orderNo(), 6);
    EXPECT_EQ(derived(6), (QList<QStringList>{{"", "", "", "2024/03/10 10:00:00", "0"}}));
    EXPECT_EQ(derived(3), source);
}

TEST_P(DerivedSaves, ANewEstimateForTheSameCustomerKeepsTheCustomerAndNothingElse) {
    markOrder3();
    FQV2VSEO01* form = fixture.open(2, 3, 1);
    ASSERT_NE(form, nullptr);
    fixture.env.clearMessages();
    form->xCmdBtn_Click(0);
    ASSERT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集")) << shown().toStdString();
    EXPECT_EQ(derived(form->orderNo()), (QList<QStringList>{{"男", "", "", "<null>", "0"}}));
}

// The three cash payment dates of an order are saved with 更新 and shown again on reopening.
TEST_P(DerivedSaves, AnOrderWithItsThreeCashPaymentDatesIsSavedAndShownAgain) {
    FQV2VSEO01* form = fixture.openClean(1, 3, true);
    ASSERT_NE(form, nullptr);
    const QDate dates[] = {QDate(2024, 2, 20), QDate(2024, 3, 20), QDate(2024, 4, 22)};
    const int fields[][2] = {{8, 23}, {9, 26}, {10, 29}};
    for (int i = 0; i < 3; ++i) {
        testing::showDate(*form, fields[i][0], fields[i][1], dates[i]);
    }
    form->xCmdBtn_Click(0);
    ASSERT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集")) << shown().toStdString();
    EXPECT_EQ(shown(), QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT [TVSE-GFreeDT1], [TVSE-GFreeDT2], [TVSE-GFreeDT3] FROM "
                                  "TVSEstOrderPayment WHERE [TVSE-OrderNo] = 3")),
              (QList<QStringList>{{"2024/02/20", "2024/03/20", "2024/04/22"}}));
    FQV2VSEO01* reopened = fixture.open(1, 3);
    ASSERT_NE(reopened, nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(testing::shownDate(*reopened, fields[i][0], fields[i][1]), dates[i]) << i;
    }
}

}  // namespace
}  // namespace garavio::estimate
