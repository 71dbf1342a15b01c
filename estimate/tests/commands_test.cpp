// The estimate form's command bar: edit under the edit lock, the checks of an order, update and
// register, the stock vehicle held while an order is saved, the cost update, and the view switch.
#include <gtest/gtest.h>

#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "platform/db/connection.h"
#include "platform/db/testing/rows_of.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/num.h"
#include "platform/values/clock.h"
#include "platform/values/vb.h"
#include "schema/testing/hand_off_protocol.h"

namespace garavio::estimate {
namespace {

using gv::ui::Answer;

// The caption of button 0 is how these tests read the form's state: 編集 while the record is only
// shown, 更新 once it can be changed. A refused save is recognised by the caption staying at 更新.
const QString kEdit = QStringLiteral("編集");
const QString kUpdate = QStringLiteral("更新");

class EstimateCommands : public ::testing::Test {
  protected:
    FQV2VSEO01& open(double orderNo) { return *fixture.openClean(orderNo == 3 ? 3 : 1, orderNo); }
    // Leaves the form ready to change, with the order's lock taken and the message list emptied,
    // so a later shown() holds only what the test's own click brought up. The caption is checked
    // with EXPECT because ASSERT needs a function returning void.
    FQV2VSEO01& edit(double orderNo) {
        FQV2VSEO01& form = open(orderNo);
        form.xCmdBtn_Click(0);
        EXPECT_EQ(form.xCmdBtn(0)->Caption(), kUpdate) << shown().toStdString();
        fixture.env.clearMessages();
        return form;
    }
    // Queries run on the fixture's second connection, so the tests compare what another user of
    // the database would read, not what the form holds in memory.
    QList<QStringList> rows(const QString& sql) {
        return gv::db::testing::rowsOf(fixture.otherConnection(), sql);
    }
    // Gives each lock as table:key, for example "TVSEstOrderInfo:1", joined by commas and sorted
    // by table so that the text is stable. With no lock held the result is empty.
    QString locks() {
        QStringList out;
        for (const QStringList& r :
             rows(QStringLiteral("SELECT TableName, KeyNo FROM QVLock ORDER BY TableName"))) {
            out << r.join(u':');
        }
        return out.join(u',');
    }
    // Joins each box as title>text with | between boxes, so one comparison checks title, wording
    // and number of messages. It also serves as failure output when a click was refused
    // unexpectedly.
    QString shown() const {
        QStringList texts;
        for (const gv::ui::MsgBox& box : fixture.env.messages()) {
            texts << box.title + u'>' + box.text;
        }
        return texts.join(u'|');
    }

    testing::EstimateFixture fixture;
};

TEST_F(EstimateCommands, EditTakesTheLockAndUpdateSavesAndReleasesIt) {
    // The save stamps TVSE-UpDate from the clock, so it is pinned for the whole test; the last
    // check expects exactly this time.
    const gv::PinnedClock clock(QDateTime(QDate(2026, 4, 1), QTime(8, 0)));
    FQV2VSEO01& form = edit(1);
    EXPECT_EQ(locks(), QStringLiteral("TVSEstOrderInfo:1"));
    form.xFVS(14)->setText(QStringLiteral("山田 花子"));
    form.xCmdBtn_Click(0);
    EXPECT_EQ(form.xCmdBtn(0)->Caption(), kEdit) << shown().toStdString();
    EXPECT_TRUE(fixture.env.messages().isEmpty()) << shown().toStdString();
    EXPECT_EQ(locks(), QString());
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT [TVSE-UserNM], [TVSE-UpDate] FROM TVSEstOrderInfo WHERE [TVSE-OrderNo] = 1")),
              (QList<QStringList>{{QStringLiteral("山田 花子"), QStringLiteral("2026-04-01 08:00:00")}}));
}

TEST_F(EstimateCommands, EditIsRefusedForADeletedRecordAndALockHeldElsewhere) {
    FQV2VSEO01& form = open(1);
    // The record is marked deleted after the form has loaded it, so the edit click can only refuse
    // by looking at the database again. The stored user name has to turn up in the message.
    fixture.workstation.execute(
        QStringLiteral("UPDATE TVSEstOrderInfo SET [TVSE-DlDate] = 20260401, [TVSE-DlUser] = 'sato' WHERE "
                       "[TVSE-OrderNo] = 1"));
    // The answer is supplied before the click because the message box opens while the click is
    // still being handled.
    fixture.env.answer(Answer::Ok);
    form.xCmdBtn_Click(0);
    EXPECT_EQ(shown(),
              gstrCaption + QStringLiteral(">既にこの見積注文は削除されております。削除ユーザ名：sato"));
    EXPECT_EQ(form.xCmdBtn(0)->Caption(), kEdit);
    EXPECT_EQ(locks(), QString());

    // Only the date is set back and the deleting user stays filled in. The record counts as live
    // again, so the second refusal below comes from the lock alone.
    fixture.workstation.execute(
        QStringLiteral("UPDATE TVSEstOrderInfo SET [TVSE-DlDate] = 0 WHERE [TVSE-OrderNo] = 1"));
    gv::suite::DbAccess b;
    QString message;
    ASSERT_EQ(b.LockRow(fixture.otherConnection(), u"TVSEstOrderInfo", 1, u"WS-B", u"b", u"9", message), 0);
    fixture.env.clearMessages();
    fixture.env.answer(Answer::Ok);
    form.xCmdBtn_Click(0);
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_TRUE(fixture.env.messages()[0].text.contains(QStringLiteral("WS-B"))) << shown().toStdString();
    EXPECT_EQ(form.xCmdBtn(0)->Caption(), kEdit);
}

TEST_F(EstimateCommands, AnUpdateAfterTheLockWasTakenOverWritesNothingAndSaysWhoHoldsIt) {
    FQV2VSEO01& form = edit(1);
    // Another workstation takes the lock over, as it may once this one's session looks ended.
    fixture.workstation.execute(QStringLiteral("DELETE FROM QVLock"));
    gv::suite::DbAccess b;
    QString message;
    // A lock row for the same table and key exists again, now owned by WS-B. The update must
    // therefore compare the owner; finding some lock on order 1 is not enough.
    ASSERT_EQ(b.LockRow(fixture.otherConnection(), u"TVSEstOrderInfo", 1, u"WS-B", u"b", u"9", message), 0);
    form.xFVS(14)->setText(QStringLiteral("上書き"));
    fixture.env.answer(Answer::Ok);
    form.xCmdBtn_Click(0);
    EXPECT_EQ(form.xCmdBtn(0)->Caption(), kUpdate);
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_TRUE(fixture.env.messages()[0].text.contains(QStringLiteral("WS-B"))) << shown().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT [TVSE-UserNM] FROM TVSEstOrderInfo WHERE [TVSE-OrderNo] = 1")),
              QList<QStringList>{{QStringLiteral("山田 太郎")}});
}

TEST_F(EstimateCommands, AnOrderIsCheckedFieldByFieldBeforeItIsSaved) {
    struct Case {
        const char* name;
        int clearedField;  // xFVS index, -1 none
        bool newCar;
        bool clearContract;
        QString message;
    };
    // The third case shows that a new car needs no chassis number: field 12 is emptied as in the
    // second case, yet the expected message is about the contract date. That date is cleared so
    // that the case still ends in a message to compare.
    const Case cases[] = {
        {"no car name", 1, false, false, QStringLiteral("車名が未入力です。")},
        {"no chassis number for a used car", 12, false, false, QStringLiteral("車台番号が未入力です。")},
        {"no chassis number for a new car", 12, true, true, QStringLiteral("契約日が未入力です。")},
        {"no customer", 14, false, false, QStringLiteral("得意先が未入力です。")},
        {"no contract date", -1, false, true, QStringLiteral("契約日が未入力です。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case loads order 2 afresh and closes it at the end. The refused updates save
        // nothing, so a change made in one case does not reach the next.
        FQV2VSEO01& form = edit(2);
        if (c.clearedField >= 0) {
            form.xFVS(c.clearedField)->setText(QString());
        }
        if (c.newCar) {
            gv::ui::Combo& state = *form.xCVS(0);
            for (int i = 0; i < state.ListCount(); ++i) {
                // The entry is found by its item data, since the code 1 for a new car need not be
                // its position in the list.
                if (state.ItemData(i) == 1) {
                    state.setListIndex(i);
                }
            }
        }
        if (c.clearContract) {
            // Parts 3, 4 and 5 are the year, month and day of the contract. Emptying the year
            // alone is enough for the date to count as missing.
            form.xNDate(3)->setValue(0);
        }
        fixture.env.answer(Answer::Ok);
        form.xCmdBtn_Click(0);
        EXPECT_EQ(shown(), QStringLiteral("確認>") + c.message);
        EXPECT_EQ(form.xCmdBtn(0)->Caption(), kUpdate);
        fixture.close();
    }
    // The estimate view checks nothing.
    FQV2VSEO01& estimate = edit(1);
    // An empty car name stops order 2 in the first case above, but order 1 opens as an estimate
    // and is saved with it.
    estimate.xFVS(1)->setText(QString());
    estimate.xCmdBtn_Click(0);
    EXPECT_EQ(estimate.xCmdBtn(0)->Caption(), kEdit) << shown().toStdString();
}

TEST_F(EstimateCommands, AStockVehicleSoldToAnotherOrderIsNotSoldAgain) {
    // Editing starts while B456 still belongs to order 2, so the sale to order 3 can be noticed
    // only if the stock row is read again at the time of saving.
    FQV2VSEO01& form = edit(2);
    // Meanwhile B456 went to order 3.
    fixture.workstation.execute(
        QStringLiteral("UPDATE TVSHaiVehiInfo SET [TVSE-OrderNo] = 3 WHERE [TVSE-StockNo] = 2"));
    fixture.env.answer(Answer::Ok);
    form.xCmdBtn_Click(0);
    EXPECT_EQ(shown(), gstrCaption + QStringLiteral(">整理番号：B456は既に売約済みです。"));
    EXPECT_EQ(form.xCmdBtn(0)->Caption(), kUpdate);
    // After the refusal just the order's own lock is left, so the user can go on editing and no
    // lock stays behind on the stock vehicle.
    EXPECT_EQ(locks(), QStringLiteral("TVSEstOrderInfo:2"));
}

TEST_F(EstimateCommands, TheOrderIsUpdatedWithItsStockVehicleHeldAndReleased) {
    FQV2VSEO01& form = edit(2);
    // The apostrophe checks that a quote in a name reaches the table unchanged and does not end
    // the SQL text early.
    form.xFVS(14)->setText(QStringLiteral("O'Brien"));
    form.xCmdBtn_Click(0);
    EXPECT_EQ(form.xCmdBtn(0)->Caption(), kEdit) << shown().toStdString();
    EXPECT_EQ(locks(), QString());
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT [TVSE-UserNM], [TVSE-Making] FROM TVSEstOrderInfo WHERE [TVSE-OrderNo] = 2")),
              (QList<QStringList>{{QStringLiteral("O'Brien"), QStringLiteral("2")}}));
}

// A copy of order 2 for another customer is a new estimate of this workstation's branch and
// store, without the order's contract and delivery dates; its stock vehicle B456 stays sold to
// order 2 alone. Made an order in the order view, the copy is refused as B456 is sold.
TEST_F(EstimateCommands, ACopyOfAnOrderIsANewEstimateThatDoesNotSellItsStockVehicleAgain) {
    // TVSE-UpDate is among the columns so that rewriting the row with otherwise equal values can
    // show up as well.
    const QString stockRow = QStringLiteral(
        "SELECT [TVSE-OrderNo], [TVSE-BranchCD], [TVSE-VehiID], [TVSE-Making], [TVSE-UpDate] FROM "
        "TVSHaiVehiInfo WHERE [TVSE-StockNo] = 2");
    const QList<QStringList> stockBefore = rows(stockRow);
    // Without this the later comparisons would prove little: an empty result or an unsold vehicle
    // would also stay unchanged. value() returns an empty default when there is no row, so the
    // check fails cleanly.
    ASSERT_EQ(stockBefore.value(0).value(0), QStringLiteral("2"));

    FQV2VSEO01* copy = fixture.open(2, 2, 2);
    ASSERT_NE(copy, nullptr);
    fixture.env.clearMessages();
    // Button 1 names the view it leads to, not the current one: 注文書へ means that the copy is now in
    // the estimate view.
    EXPECT_EQ(copy->xCmdBtn(1)->Caption(), QStringLiteral("注文書へ"));
    copy->xFVS(14)->setText(QStringLiteral("佐藤 花子"));
    copy->xCmdBtn_Click(0);
    ASSERT_EQ(copy->xCmdBtn(0)->Caption(), kEdit) << shown().toStdString();
    EXPECT_EQ(copy->orderNo(), 6);
    // The copy keeps the vehicle's number B456 as text, but its TVSE-StockNo is 0, so it has no
    // link to the stock row. TVSE-Making is 1 for an estimate and 2 for an order.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT [TVSE-Making], [TVSE-ContractDT], [TVSE-DeliveryDT], [TVSE-OrderFLG], "
                            "[TVSE-StockNo], [TVSE-BranchCD], [TVSE-TCODE], [TVSE-UserNM], [TVSE-VehiID] "
                            "FROM TVSEstOrderInfo WHERE [TVSE-OrderNo] = 6")),
        (QList<QStringList>{{"1", "<null>", "<null>", "0", "0", "1", "1", "佐藤 花子", "B456"}}));
    // Order 2's commission of 118,191 and its trade-in stay with order 2: the copy, without
    // either, pays its total ① of 1,564,810 with order 2's tax of 110,680 at 8 %, here taxed at
    // today's 10 %, 138,350: 1,592,480.
    EXPECT_EQ(rows(QStringLiteral("SELECT [TVSE-OCommission], [TVSE-LoanVL], [TVSE-PaymentVL] FROM "
                                  "TVSEstOrderInfo WHERE [TVSE-OrderNo] = 6")),
              (QList<QStringList>{{"0", "1592480", "1592480"}}));
    // The copy carries B456 too, so the query is narrowed to orders; order 2 must be the one row
    // left.
    EXPECT_EQ(rows(QStringLiteral("SELECT [TVSE-OrderNo] FROM TVSEstOrderInfo WHERE [TVSE-VehiID] = 'B456' "
                                  "AND [TVSE-Making] = 2")),
              QList<QStringList>{{"2"}});
    EXPECT_EQ(rows(stockRow), stockBefore);
    EXPECT_FALSE(copy->xCmdBtn(7)->Enabled()) << "no delivery for an estimate";

    // Copied again and made an order: B456 is sold to order 2, nothing is saved.
    copy = fixture.open(2, 2, 2);
    ASSERT_NE(copy, nullptr);
    fixture.env.clearMessages();
    copy->xFVS(14)->setText(QStringLiteral("鈴木 一郎"));
    copy->xCmdBtn_Click(1);
    ASSERT_EQ(copy->xCmdBtn(1)->Caption(), QStringLiteral("見積書へ"));
    gv::ui::Combo& era = *copy->xCDgg(1);
    for (int i = 0; i < era.ListCount(); ++i) {
        if (era.ItemData(i) == 3) {
            era.setListIndex(i);  // 令和
        }
    }
    // 令和 8/4/1 is 1 April 2026. The contract date has to be complete here, or the save would stop
    // at the missing date and never reach the stock vehicle check.
    copy->xNDate(3)->setValue(8);
    copy->xNDate(4)->setValue(4);
    copy->xNDate(5)->setValue(1);
    fixture.env.answer(Answer::Ok);
    copy->xCmdBtn_Click(0);
    EXPECT_EQ(shown(), gstrCaption + QStringLiteral(">整理番号：B456は既に売約済みです。"));
    EXPECT_EQ(copy->xCmdBtn(0)->Caption(), QStringLiteral("登録"));
    // The six records include the first copy, saved as number 6; the refused one has added none.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TVSEstOrderInfo")), QList<QStringList>{{"6"}});
    EXPECT_EQ(rows(stockRow), stockBefore);
}

TEST_F(EstimateCommands, TheCostUpdateSaysWhichVehicleItUpdated) {
    // Opened without edit(), because button 0 offers 原価更新 for this order and edit() expects 更新
    // after its click.
    FQV2VSEO01& form = open(3);
    ASSERT_EQ(form.xCmdBtn(0)->Caption(), QStringLiteral("原価更新"));
    fixture.env.answer(Answer::Ok);
    form.xCmdBtn_Click(0);
    const QString vehicleId = gv::vb::cstr(gv::vb::nz(gclsCCOLEO->GetValue(u"TVSE-VehiID"), QString()));
    EXPECT_EQ(shown(), gstrCaption + QStringLiteral(">整理番号：") + vehicleId +
                           QStringLiteral("の原価に更新しました。"));
}

TEST_F(EstimateCommands, AnOrderWithAContractDateStaysAnOrder) {
    FQV2VSEO01& form = edit(2);
    ASSERT_EQ(form.xCmdBtn(1)->Caption(), QStringLiteral("見積書へ"));
    // With the contract date present the click has no effect and raises no message, so the caption
    // is the only sign of the refusal.
    form.xCmdBtn_Click(1);
    EXPECT_EQ(form.xCmdBtn(1)->Caption(), QStringLiteral("見積書へ"));
    EXPECT_TRUE(fixture.env.messages().isEmpty());
    for (int part : {3, 4, 5}) {
        form.xNDate(part)->setValue(0);
    }
    form.xCmdBtn_Click(1);
    EXPECT_EQ(form.xCmdBtn(1)->Caption(), QStringLiteral("注文書へ"));
    EXPECT_EQ(gv::vb::cdbl(form.xNVS(18)->Value()), 0);
    // The way back to the order view is open even without a contract date; a missing date is
    // reported only on saving.
    form.xCmdBtn_Click(1);
    EXPECT_EQ(form.xCmdBtn(1)->Caption(), QStringLiteral("見積書へ"));
}

// The hand-off protocol every editor keeps with its caller, on the estimate editor.
struct EstimateEditor {
    testing::EstimateFixture harness;
    FQV2VSEO01* openForReference() { return harness.open(1, 1); }
    // Returned by reference so that the shared tests work on the form's global itself and not on a
    // copy.
    static std::int32_t& nextProc() { return glngNextProc; }
    static constexpr gv::schema::testing::BackReports kBack = gv::schema::testing::kRecordEditorBack;
};

}  // namespace
}  // namespace garavio::estimate

namespace gv::schema::testing {
// Placed in the namespace of HandOffProtocol because the macro looks up names that the suite's
// registration generated there. EstimateEditor can still be named from here, as its unnamed
// namespace belongs to the same translation unit.
INSTANTIATE_TYPED_TEST_SUITE_P(EstimateEditor, HandOffProtocol, garavio::estimate::EstimateEditor);
}  // namespace gv::schema::testing
