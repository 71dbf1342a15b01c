/*
 * Drives the apportionment dialog through its command buttons in a simulated environment with its
 * own clock, typed keys and prepared message box answers. Each test opens the dialog on a list of
 * parties, where the second figure is the party's number and -1 marks one not numbered yet. It
 * then presses buttons by index: 0 confirms, 4 opens the customer picker, 10 deletes and 11 goes
 * back. Results are read from the dialog's grid or, for what was written back, from the voucher's
 * own list gvsTDenBaseSInfo. A command is done when press returns, but the dialog unloads only
 * once closeTimer has moved the clock on.
 */
#include <gtest/gtest.h>

#include "outside/testing/scoped_entry_class.h"
#include "platform/settings/profile.h"
#include "platform/suite/db_access.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/testing/test_env.h"
#include "platform/ui/timer.h"
#include "platform/values/vb.h"
#include "voucher/dialogs/fqv2xd122_3.h"
#include "voucher/dialogs/tests/dialogs_fixture.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/tests/library_doubles.h"

// The apportionment's commands and life: confirm writes the parties back numbered, back drops
// the edits, delete asks, the customer picker answers into the current row, the dialog closes
// half a second after its command or its failed opening, and reference mode leaves only back.

namespace garavio::voucher::testing {
namespace {

using gv::ui::Answer;
using gv::ui::Grid;

const QString kNumber = QStringLiteral("TDenBase-ANo");

class ApportionCommandsTest : public ApportionTest {
  protected:
    void press(int button) { dialog->xCmdBtn_Click(button); }
    // The close timer's half second.
    void closeTimer() { fx.env.advance(500); }
    // Reads the voucher's list and not the dialog's grid, so it shows what a command wrote back.
    // Row 0 holds the captions and is left out.
    QStringList listColumn(const QString& key) const {
        QStringList texts;
        for (int row = 1; row < gvsTDenBaseSInfo->Rows(); ++row) {
            texts << textAt(*gvsTDenBaseSInfo, row, key);
        }
        return texts;
    }
};

TEST_F(ApportionCommandsTest, ConfirmDropsTheInputRowAndPartiesBilledNothing) {
    open({{1002, 0, 0, 70000, 8000}, {1004, 1, 0, 30000}, {1011, -1}});
    // The caption row, three parties and the empty input row make five. Confirm keeps the captions
    // and the two parties with sales, which leaves three.
    ASSERT_EQ(grid->Rows(), 5);
    press(0);
    EXPECT_EQ(unloads, 0);
    closeTimer();
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(gvsTDenBaseSInfo->Rows(), 3);
    EXPECT_EQ(listColumn(kCustomer), (QStringList{"1002", "1004"}));
    EXPECT_EQ(listColumn(kNumber), (QStringList{"0", "1"}));
    EXPECT_EQ(textAt(*gvsTDenBaseSInfo, 2, kSales), QStringLiteral("30,000"));
    EXPECT_EQ(textAt(*gvsTDenBaseSInfo, 2, kBilled), QStringLiteral("30,000"));
}

TEST_F(ApportionCommandsTest, NewPartiesTakeTheFreeNumbersInGridOrder) {
    // Numbers 0, 1 and 3 are taken. The two parties marked -1 get the gaps from the top of the
    // grid down: 1001 takes 2 and 1012 takes 4.
    open({{1002, 0, 0, 40000, 8000},
          {1004, 1, 0, 20000},
          {1001, -1, 0, 10000},
          {1011, 3, 0, 20000},
          {1012, -1, 0, 10000}});
    press(0);
    EXPECT_EQ(listColumn(kCustomer), (QStringList{"1002", "1004", "1001", "1011", "1012"}));
    EXPECT_EQ(listColumn(kNumber), (QStringList{"0", "1", "2", "3", "4"}));
}

TEST_F(ApportionCommandsTest, AMatchedPartyKeepsItsNumberWhenThePartyAboveGoes) {
    // The receipt belongs to number 2, which is customer 1011. If confirm simply renumbered the
    // rows, 1011 would become 1 and the receipt would no longer point to it.
    addReceipt(102, 2, 0, 5000);
    open({{1002, 0, 0, 50000, 8000}, {1004, 1, 0, 30000}, {1011, 2, 0, 20000}});
    grid->select(2, grid->ColIndex(kName));
    fx.env.answer(Answer::Ok);
    press(10);
    ASSERT_EQ(textAt(*grid, 2, kCustomer), QStringLiteral("1011"));
    // Row one had 50,000 and takes over the deleted party's 30,000.
    EXPECT_EQ(textAt(*grid, 1, kSales), QStringLiteral("80,000"));
    // the new party gets the free number 1, the matched one keeps 2
    grid->select(3, grid->ColIndex(kName));
    fx.env.type(QStringLiteral("1001"));
    fx.env.press(gv::ui::VkReturn);
    // The new party needs an amount, because confirm drops parties that are billed nothing.
    grid->select(3, grid->ColIndex(kSales));
    fx.env.type(QStringLiteral("1000"));
    fx.env.press(gv::ui::VkReturn);
    press(0);
    EXPECT_EQ(listColumn(kCustomer), (QStringList{"1002", "1011", "1001"}));
    EXPECT_EQ(listColumn(kNumber), (QStringList{"0", "2", "1"}));
}

TEST_F(ApportionCommandsTest, AListOfFiveFurtherPartiesKeepsThemAllOnConfirm) {
    open({{1002, 0, 0, 50000, 8000},
          {1004, 1, 0, 10000},
          {1001, 2, 0, 10000},
          {1011, 3, 0, 10000},
          {1012, 4, 0, 10000},
          {1003, -1, 0, 10000}});
    // The caption row and six parties make seven rows, so here no input row follows the last
    // party.
    ASSERT_EQ(grid->Rows(), 7);
    press(0);
    EXPECT_EQ(listColumn(kCustomer), (QStringList{"1002", "1004", "1001", "1011", "1012", "1003"}));
}

TEST_F(ApportionCommandsTest, BackLeavesTheVouchersRowsAsTheyWereButRowOnesCosts) {
    setVoucher(102, 100000, 8000, 500);
    open({{1002, 0, 0, 70000, 8000}, {1004, 1, 0, 30000}});
    const QStringList before = listColumn(kSales);
    grid->select(2, grid->ColIndex(kSales));
    fx.env.type(QStringLiteral("20000"));
    fx.env.press(gv::ui::VkReturn);
    // Makes sure the edit really reached the grid; otherwise an unchanged list after going back
    // would prove nothing.
    ASSERT_EQ(textAt(*grid, 2, kSales), QStringLiteral("20,000"));
    press(11);
    closeTimer();
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(listColumn(kSales), before);
    EXPECT_EQ(textAt(*gvsTDenBaseSInfo, 1, QStringLiteral("TDenBase-HikaZeiKei")), QStringLiteral("500"));
}

TEST_F(ApportionCommandsTest, DeleteAsksWithTheNameAndCancelKeepsTheRow) {
    open({{1002, 0, 0, 70000, 8000}, {1004, 1, 0, 30000}, {1011, 2, 0, 0}});
    // The cursor starts away from the first party's name, so the checks on row 2 and the name
    // column below show that the cancelled command moved it there.
    grid->select(3, grid->ColIndex(kRatio));
    // The answer is laid ready before the press, because the question is asked and answered while
    // press runs.
    fx.env.answer(Answer::Cancel);
    press(10);
    ASSERT_EQ(fx.env.messages().size(), 1);
    const gv::ui::MsgBox& box = fx.env.messages()[0];
    EXPECT_EQ(box.text, QStringLiteral("品川オートリース 法人営業部を削除してよろしいですか？"));
    EXPECT_EQ(box.title, QStringLiteral("《　請　求　按　分　》"));
    EXPECT_EQ(box.buttons, gv::ui::MsgButtons::OkCancel);
    EXPECT_EQ(box.icon, gv::ui::MsgIcon::Exclamation);
    EXPECT_EQ(textAt(*grid, 3, kCustomer), QStringLiteral("1011"));
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), grid->ColIndex(kName));
    EXPECT_TRUE(grid->Editing());
    // The bar must take presses again after a cancelled delete, and the grid opens editors only
    // while this frame is enabled.
    EXPECT_TRUE(dialog->Frame1()->Enabled());
}

TEST_F(ApportionCommandsTest, DeletingAPartyGivesRowOneItsSharesAndKeepsAnInputRow) {
    struct Case {
        int furtherParties;
        int rowsAfter;
    };
    // Rows after the delete are the captions, row one, the parties left and one input row: 1 + 1 +
    // 0 + 1 = 3 and 1 + 1 + 3 + 1 = 6. With four further parties row one starts at 60,000 and ends
    // at 70,000.
    for (const Case& c : {Case{1, 3}, Case{4, 6}}) {
        SCOPED_TRACE(c.furtherParties);
        QList<Party> parties{{1002, 0, 0, 100000 - 10000.0 * c.furtherParties, 8000}};
        const double customers[] = {1004, 1001, 1011, 1012};
        for (int i = 0; i < c.furtherParties; ++i) {
            parties.append({customers[i], i + 1, 0, 10000});
        }
        open(parties);
        grid->select(2, grid->ColIndex(kName));
        fx.env.answer(Answer::Ok);
        press(10);
        EXPECT_EQ(grid->Rows(), c.rowsAfter);
        EXPECT_EQ(textAt(*grid, grid->Rows() - 1, kName), QString());
        EXPECT_EQ(textAt(*grid, 1, kSales),
                  gv::vb::format(100000 - 10000.0 * (c.furtherParties - 1), u"#,###"));
        // The next case opens the dialog again, so this one has to be gone first.
        dialog->unload();
    }
}

TEST_F(ApportionCommandsTest, AMatchedPartyCannotBeDeletedOrSearchedFor) {
    // The receipt is on number 1, customer 1004, the row the cursor is put on below. Both commands
    // must stop before they ask or create anything.
    addReceipt(102, 1, 0, 5000);
    int created = 0;
    gv::outside::test::ScopedEntryClass picker(QStringLiteral("QV2XD101"), [&created] {
        ++created;
        return std::make_unique<RecordingCustomerPicker>();
    });
    open({{1002, 0, 0, 70000, 8000}, {1004, 1, 0, 30000}});
    grid->select(2, grid->ColIndex(kName));
    press(10);
    press(4);
    EXPECT_TRUE(fx.env.messages().isEmpty());
    EXPECT_EQ(created, 0);
    EXPECT_EQ(textAt(*grid, 2, kCustomer), QStringLiteral("1004"));
}

TEST_F(ApportionCommandsTest, ThePickerOpensWithItsCaptionsAndItsAnswerBecomesTheParty) {
    RecordingCustomerPicker* picker = nullptr;
    gv::outside::test::ScopedEntryClass library(QStringLiteral("QV2XD101"), [&picker] {
        auto made = std::make_unique<RecordingCustomerPicker>();
        picker = made.get();
        return made;
    });
    gstrTitleName1 = QStringLiteral("T1-");
    gstrTitleName3 = QStringLiteral("-T3");
    // With a single party, row 2 is the empty input row and holds the cursor, so the picker's
    // answer is expected there.
    open({{1002, 0, 0, 100000, 8000}});
    press(4);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->members,
              (QStringList{"OwnerForm", "TitleName1", "TitleName2", "TitleName3", "PickMode"}));
    EXPECT_EQ(picker->values[0].value<QObject*>(), dialog);
    EXPECT_EQ(picker->values[1].toString(), QStringLiteral("T1-"));
    EXPECT_EQ(picker->values[2].toString(), QStringLiteral("請求先選択／伝票按分情報 - "));
    EXPECT_EQ(picker->values[3].toString(), QStringLiteral("-T3"));
    EXPECT_EQ(picker->values[4].toInt(), 2);
    EXPECT_EQ(picker->shown, QList<std::int32_t>{0});
    emit picker->TerminateForm(0, 1012, QStringLiteral("有限会社 大井商事"), 0, QString());
    EXPECT_EQ(textAt(*grid, 2, kCustomer), QStringLiteral("1012"));
    EXPECT_EQ(textAt(*grid, 2, kName), QStringLiteral("有限会社 大井商事 "));
    // The cursor moves on to the ratio with its editor open, ready for the new party's share.
    EXPECT_EQ(grid->Col(), grid->ColIndex(kRatio));
    EXPECT_TRUE(grid->Editing());
}

TEST_F(ApportionCommandsTest, APickerClosedWithShiftClosesTheDialogAndTheVoucher) {
    RecordingCustomerPicker* picker = nullptr;
    gv::outside::test::ScopedEntryClass library(QStringLiteral("QV2XD101"), [&picker] {
        auto made = std::make_unique<RecordingCustomerPicker>();
        picker = made.get();
        return made;
    });
    open({{1002, 0, 0, 100000, 8000}});
    press(4);
    ASSERT_NE(picker, nullptr);
    // The first argument is 1 here and 0 for an ordinary choice. It ends up in glngNextProc, and
    // the dialog arms its own close timer without another press.
    emit picker->TerminateForm(1, 0, QString(), 0, QString());
    EXPECT_EQ(glngNextProc, 1);
    closeTimer();
    EXPECT_EQ(unloads, 1);
}

TEST_F(ApportionCommandsTest, APickerAnsweringAfterTheDialogClosedChangesNothing) {
    RecordingCustomerPicker* picker = nullptr;
    std::unique_ptr<RecordingCustomerPicker> kept;
    gv::outside::test::ScopedEntryClass library(QStringLiteral("QV2XD101"), [&picker] {
        auto made = std::make_unique<RecordingCustomerPicker>();
        picker = made.get();
        return made;
    });
    open({{1002, 0, 0, 100000, 8000}});
    press(4);
    ASSERT_NE(picker, nullptr);
    // The picker may be destroyed together with the dialog. QPointer turns null in that case, so
    // the late answer is sent only if the picker still exists.
    QPointer<RecordingCustomerPicker> alive(picker);
    press(11);
    closeTimer();
    ASSERT_EQ(unloads, 1);
    if (alive != nullptr) {
        emit alive->TerminateForm(1, 1012, QString(), 0, QString());
    }
    // The late answer carried 1 as its first argument, so a 0 here shows that the closed dialog
    // did not act on it.
    EXPECT_EQ(glngNextProc, 0);
    EXPECT_EQ(textAt(*gvsTDenBaseSInfo, 1, kCustomer), QStringLiteral("1002"));
}

TEST_F(ApportionCommandsTest, APressWhileACommandRunsDoesNothing) {
    open({{1002, 0, 0, 70000, 8000}, {1004, 1, 0, 30000}});
    // a delete of the current party pressed during confirm's wait would ask first
    fx.env.whenEventsRun([this] { press(10); });
    press(0);
    EXPECT_TRUE(fx.env.messages().isEmpty());
    EXPECT_EQ(dialog->Timer_Unload()->Interval(), 500);
    closeTimer();
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(listColumn(kCustomer), (QStringList{"1002", "1004"}));
}

TEST_F(ApportionCommandsTest, ReferenceModeLeavesOnlyBack) {
    // The mode is set before opening, since the dialog reads it from the voucher form while it
    // loads and activates.
    setMode(QStringLiteral("参照"));
    open({{1002, 0, 0, 70000, 8000}, {1004, 1, 0, 30000}});
    EXPECT_FALSE(dialog->MainPanel()->Enabled());
    for (int button : {0, 4, 10}) {
        EXPECT_FALSE(dialog->xCmdBtn(button)->Enabled()) << button;
    }
    EXPECT_TRUE(dialog->xCmdBtn(11)->Enabled());
    EXPECT_TRUE(dialog->xCmdBtn(11)->hasFocus());
    EXPECT_FALSE(dialog->xLabel1()->Visible());
}

TEST_F(ApportionCommandsTest, EveryActivationPutsTheCursorIntoTheFirstPartysName) {
    setMode(QStringLiteral("登録中"));
    open({{1002, 0, 0, 70000, 8000}, {1004, 1, 0, 30000}});
    EXPECT_TRUE(dialog->xLabel1()->Visible());
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), grid->ColIndex(kName));
    EXPECT_TRUE(grid->Editing());
    grid->select(2, grid->ColIndex(kSales));
    // Going to the voucher form and back activates the dialog a second time, which must bring the
    // cursor back from the sales column to the name.
    fx.env.activate(*voucher);
    fx.env.activate(*dialog);
    EXPECT_EQ(grid->Col(), grid->ColIndex(kName));
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(ApportionCommandsTest, WithoutAConnectionTheDialogClosesHalfASecondAfterItsActivation) {
    // The path leads nowhere, so opening the connection fails. It has to be written before open,
    // because the dialog connects while it loads.
    gv::profile::WritePrivateProfileString(u"LocalSetting", u"DataBasePath",
                                           QStringLiteral("/nonexistent/suite.db"),
                                           gv::suite::DbAccess().SettingsFilePath());
    open({{1002, 0, 0, 70000, 8000}});
    EXPECT_EQ(unloads, 0);
    // Stopping one millisecond short and then adding it pins the delay to exactly 500.
    fx.env.advance(499);
    EXPECT_EQ(unloads, 0);
    fx.env.advance(1);
    EXPECT_EQ(unloads, 1);
    EXPECT_TRUE(fx.env.messages().isEmpty());
}

}  // namespace
}  // namespace garavio::voucher::testing
