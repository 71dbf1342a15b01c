// Estimates derived from another and saved through the form on both databases: a copy for
// another customer gives up the first customer's data, the registered owner and the linked
// service voucher; a new estimate for the same customer keeps the customer alone; an order's
// cash payment dates are stored and shown again.
#include <gtest/gtest.h>

#include <algorithm>

#include "estimate/dialogs/fqv2vseo06.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/typing.h"
#include "platform/db/connection.h"
#include "platform/db/testing/rows_of.h"
#include "platform/db/testing/table_dump.h"
#include "platform/db/testing/test_server.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"

namespace garavio::estimate {
namespace {

using namespace Qt::StringLiterals;

class DerivedSaves : public ::testing::TestWithParam<gv::db::sql::Target> {
  protected:
    DerivedSaves() : fixture(GetParam()) {}

    QList<QStringList> rows(const QString& sql) {
        return gv::db::testing::rowsOf(fixture.workstation.db(), sql);
    }
    QString shown() const { return fixture.env.messageTexts().join(u'|'); }

    // Order 3 with a sex, a registered owner with a second address line and a telephone, a next
    // appointment, the customer's wishes and the plate number they wish for.
    void markOrder3() {
        fixture.workstation.db().execute(
            u"UPDATE TVSEstOrderInfo SET [TVSE-Sex] = '男', [TVSE-TUserNM] = '登録 花子', [TVSE-TAdr2] = "
            u"'二丁目3-4', [TVSE-TTEL] = '03-1111-2222', [TVSE-SNextDT] = '2024-03-10 10:00:00', "
            u"[TVSE-TokuMemo] = '白希望', [TVSE-NeedsNoPlate] = '8888' WHERE [TVSE-OrderNo] = 3");
    }
    // The stored customer and owner columns of an estimate.
    QList<QStringList> derived(double order) {
        return rows(QStringLiteral("SELECT COALESCE([TVSE-Sex], ''), COALESCE([TVSE-TUserNM], ''), "
                                   "COALESCE([TVSE-TAdr2], ''), COALESCE([TVSE-TTEL], ''), [TVSE-SNextDT], "
                                   "COALESCE([TVSE-TokuMemo], ''), [TVSE-DenNo], "
                                   "COALESCE([TVSE-NeedsNoPlate], '') FROM TVSEstOrderInfo WHERE "
                                   "[TVSE-OrderNo] = %1")
                        .arg(order));
    }
    // A copy of `source` for another customer, registered: its number.
    double copyFor(double source, const QString& customer) {
        FQV2VSEO01* copy = fixture.open(2, source, 2);
        if (copy == nullptr) {
            ADD_FAILURE() << "the copy of " << source << " did not open";
            return 0;
        }
        fixture.env.clearMessages();
        copy->xFVS(14)->setText(customer);
        copy->xCmdBtn_Click(0);
        EXPECT_EQ(copy->xCmdBtn(0)->Caption(), QStringLiteral("編集")) << shown().toStdString();
        return copy->orderNo();
    }

    testing::EstimateFixture fixture;
};

INSTANTIATE_TEST_SUITE_P(BothTargets, DerivedSaves, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

TEST_P(DerivedSaves, ACopyForAnotherCustomerKeepsNothingOfTheFirstCustomerNorItsVoucher) {
    markOrder3();
    const QList<QStringList> source = derived(3);
    ASSERT_EQ(source, (QList<QStringList>{{"男", "登録 花子", "二丁目3-4", "03-1111-2222",
                                           "2024/03/10 10:00:00", "白希望", "101", "8888"}}));
    FQV2VSEO01* copy = fixture.open(2, 3, 2);
    ASSERT_NE(copy, nullptr);
    fixture.env.clearMessages();
    copy->xFVS(14)->setText(QStringLiteral("佐藤 花子"));
    copy->xCmdBtn_Click(0);
    ASSERT_EQ(copy->xCmdBtn(0)->Caption(), QStringLiteral("編集")) << shown().toStdString();
    EXPECT_EQ(copy->orderNo(), 6);
    EXPECT_EQ(derived(6), (QList<QStringList>{{"", "", "", "", "<null>", "", "0", ""}}));
    EXPECT_EQ(derived(3), source);
}

TEST_P(DerivedSaves, ANewEstimateForTheSameCustomerKeepsTheCustomerAndNothingElse) {
    markOrder3();
    FQV2VSEO01* form = fixture.open(2, 3, 1);
    ASSERT_NE(form, nullptr);
    fixture.env.clearMessages();
    form->xCmdBtn_Click(0);
    ASSERT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集")) << shown().toStdString();
    EXPECT_EQ(derived(form->orderNo()), (QList<QStringList>{{"男", "", "", "", "<null>", "", "0", ""}}));
}

// Order 2 sold stock car B456 and took a trade-in, each with its second vehicle row: its copy for
// another customer writes rows under its own number alone (its own second row of the vehicle
// sold, sold to no order) and leaves every row of order 2, of the stock tables and of every other
// estimate as it was.
TEST_P(DerivedSaves, ACopyOfAnOrderWritesOnlyItsOwnRows) {
    const QStringList& tables = testing::EstimateFixture::savedTables();
    const gv::db::testing::TableDump before = fixture.rowsBesides(6);
    ASSERT_EQ(
        rows(u"SELECT [TVSE-OrderNo2], [TVSE-StockNo], [TVSE-ColorNM], [TVSE-Shift], [TVSE-Doors], "
             u"[TVSE-KHaikiryou] FROM TVSVehi2Info WHERE [TVSE-OrderNo] = 2 ORDER BY [TVSE-OrderNo2]"_s),
        (QList<QStringList>{{"0", "2", "シルバーメタリック", "AT", "5", "1200"},
                            {"1", "0", "レッド", "AT", "5", "1300"}}));
    ASSERT_EQ(copyFor(2, QStringLiteral("佐藤 花子")), 6);
    EXPECT_EQ(gv::db::testing::firstDifference(before, fixture.rowsBesides(6), tables), QString());
    EXPECT_EQ(rows(u"SELECT [TVSE-OrderNo2], [TVSE-StockNo], [TVSE-HFLG], [TVSE-ColorNM] FROM TVSVehi2Info "
                   u"WHERE [TVSE-OrderNo] = 6"_s),
              (QList<QStringList>{{"0", "0", "0", "シルバーメタリック"}}));
    EXPECT_EQ(rows(u"SELECT [TVSE-OrderNo2], [TVSE-StockNo] FROM TVSVehiInfo WHERE [TVSE-OrderNo] = 6"_s),
              (QList<QStringList>{{"0", "0"}}));
}

// A trade-in entered through the form on estimate 1 and saved, then estimate 1 copied: the copy
// leaves estimate 1's trade-in and both its second vehicle rows as they were.
TEST_P(DerivedSaves, ACopyLeavesATradeInEnteredThroughTheFormWhole) {
    FQV2VSEO01* form = fixture.openClean(1, 1, true);
    ASSERT_NE(form, nullptr);
    auto* dialog = fixture.openDialog<FQV2VSEO06>(*form, QStringLiteral("FQV2VSEO06"),
                                                  [form] { form->xVSCmd_Click(8); });
    ASSERT_NE(dialog, nullptr);
    dialog->xFVS(4)->setText(QStringLiteral("ZRE212-6012345"));
    dialog->xNVS(2)->setValue(500000);
    dialog->xFVS(14)->setText(QStringLiteral("1800"));
    dialog->xFVS(15)->setText(QStringLiteral("4"));
    dialog->xCVS(3)->setText(QStringLiteral("CVT"));
    dialog->xCmdBtn_Click(10);
    fixture.env.advance(500);
    ASSERT_FALSE(fixture.dialogOpen());
    form->xCmdBtn_Click(0);
    ASSERT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集")) << shown().toStdString();
    ASSERT_EQ(rows(u"SELECT [TVSE-KHaikiryou], [TVSE-Doors], [TVSE-Shift] FROM TVSVehi2Info WHERE "
                   u"[TVSE-OrderNo] = 1 AND [TVSE-OrderNo2] = 1"_s),
              (QList<QStringList>{{"1800", "4", "CVT"}}));
    ASSERT_EQ(rows(u"SELECT COUNT(*) FROM TVSVehi2Info WHERE [TVSE-OrderNo] = 1"_s),
              (QList<QStringList>{{"2"}}));

    const gv::db::testing::TableDump before = fixture.rowsBesides(6);
    ASSERT_EQ(copyFor(1, QStringLiteral("佐藤 花子")), 6);
    EXPECT_EQ(gv::db::testing::firstDifference(before, fixture.rowsBesides(6),
                                               testing::EstimateFixture::savedTables()),
              QString());
}

// An order made on the form, a new one (登録) or estimate 1 (注文書へ, its contract date, 更新),
// has no 注文日 until it is delivered: no date is NULL, not the zero date 30 December 1899; nor
// has it any other date it was not given.
TEST_P(DerivedSaves, AnOrderMadeOnTheFormHasNoOrderDateUntilItIsDelivered) {
    for (const double order : {0.0, 1.0}) {
        SCOPED_TRACE(order);
        FQV2VSEO01* form = order == 0 ? fixture.openClean(2, 0) : fixture.openClean(1, order, true);
        ASSERT_NE(form, nullptr);
        if (order == 0) {
            form->xFVS(14)->setText(QStringLiteral("佐藤 花子"));
            form->xFVS(1)->setText(QStringLiteral("プリウス"));
        }
        form->xCmdBtn_Click(1);
        ASSERT_EQ(form->xCmdBtn(1)->Caption(), QStringLiteral("見積書へ"));
        testing::showDate(*form, 1, 3, QDate(2024, 11, 25));
        form->xFVS(12)->setText(QStringLiteral("MXGA10-1234567"));
        fixture.env.answerBoxesByDefault(true);
        form->xCmdBtn_Click(0);
        fixture.env.answerBoxesByDefault(false);
        ASSERT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集")) << shown().toStdString();
        const QString number = QString::number(form->orderNo());
        EXPECT_EQ(
            rows(u"SELECT [TVSE-Making], [TVSE-ContractDT], [TVSE-OrderDT], [TVSE-HaiDT], [TVSE-Birthday] "
                 u"FROM TVSEstOrderInfo WHERE [TVSE-OrderNo] = "_s +
                 number),
            (QList<QStringList>{{"2", "2024/11/25", "<null>", "<null>", "<null>"}}));
        EXPECT_EQ(rows(u"SELECT COUNT(*) FROM TVSVehiInfo WHERE [TVSE-OrderNo] = "_s + number +
                       u" AND ([TVehi-NoxDT] IS NOT NULL OR [TVehi-TourokuBi] IS NOT NULL)"_s),
                  (QList<QStringList>{{"0"}}));
    }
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
