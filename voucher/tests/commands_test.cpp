/*
 * Presses the command buttons of the voucher form and checks what the user sees and what is stored
 * or handed on. A test opens a voucher through the fixture, queues the answer for the message box
 * it expects, clicks, and then looks at messages, captions, locks and focus. The answer has to be
 * queued before the click, since the box comes up while the click runs. Doubles take the place of
 * the totals dialog and the other libraries and record what they were given. The form's records
 * are globals, which the tests read and change directly.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "platform/db/connection.h"
#include "platform/db/testing/rows_of.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/testsupport/recorded.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/num.h"
#include "platform/ui/text_box.h"
#include "platform/values/vb.h"
#include "schema/testing/hand_off_protocol.h"
#include "voucher/fqv2xd122.h"
#include "voucher/header_dates.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/tests/header_entry.h"
#include "voucher/tests/library_doubles.h"
#include "voucher/tests/voucher_fixture.h"

namespace garavio::voucher {
namespace {

using gv::ui::Answer;
using testing::Doubled;
using testing::enterDate;
using testing::RecordingLibrary;
using testing::TotalsDialogDouble;
using testing::VoucherFixture;

// Captions of button 0, which also tell the form's state: "編集" offers editing while the voucher is
// viewed, "編集中" shows that it is being edited.
const QString kEditing = QStringLiteral("編集中");
const QString kViewing = QStringLiteral("編集");

class VoucherCommands : public ::testing::Test {
  protected:
    // Messages from opening are cleared, so the counts in the tests start with the first click.
    FQV2XD122& open(std::int32_t mode, double number, double vehicle = 0, double customer = 0) {
        FQV2XD122* form = fixture.open(mode, number, vehicle, customer);
        EXPECT_NE(form, nullptr);
        fixture.env.clearMessages();
        return *form;
    }
    // Counts the locks whoever holds them; a refused edit can therefore still see another
    // workstation's lock.
    int locks() { return testing::editLocks(); }
    QString lastMessage() const {
        return fixture.env.messages().isEmpty() ? QString() : fixture.env.messages().last().text;
    }

    VoucherFixture fixture;
    // Declared after the fixture and so destroyed before it. Its created count shows whether a
    // press got as far as the dialog.
    Doubled<TotalsDialogDouble> totals{kTotalsDialog};
};

// The click returns after the wait has run on the fixture's clock, so the 500 ms can be checked
// exactly. The second press is the same button: had it been accepted, the panel would have been
// toggled back to hidden.
TEST_F(VoucherCommands, ACommandStartsHalfASecondAfterItsPressAndPressesMeanwhileAreIgnored) {
    FQV2XD122& form = open(1, 101);
    const qint64 pressed = fixture.env.nowMs();
    // A second press arrives while the first waits: the bar is disabled and drops it.
    fixture.env.whenEventsRun([&form] { form.xCmdBtn_Click(9); });
    form.xCmdBtn_Click(9);
    EXPECT_EQ(fixture.env.nowMs() - pressed, 500);
    EXPECT_TRUE(form.Picture2()->Visible());  // shown once, not hidden again
    EXPECT_EQ(form.Picture2()->Top(), 6615);
    EXPECT_EQ(form.Picture2()->Left(), 105);
    EXPECT_EQ(form.Picture2()->Width(), 14830);
    EXPECT_EQ(form.Picture2()->Height(), 1875);
    EXPECT_TRUE(form.xTDen()->Locked());  // only viewed
    EXPECT_EQ(gv::test::lastOf(fixture.env.sentKeys()).vk, gv::ui::VkEscape);
    // The bar was disabled for the wait and has to be usable again afterwards.
    EXPECT_TRUE(form.Frame1()->Enabled());
}

// A successful edit shows in several places at once: one lock, the new caption, and the cursor
// open for input in the first cell of the lines to be filled.
TEST_F(VoucherCommands, EditTakesTheLockAndEntersTheLines) {
    FQV2XD122& form = open(1, 101);
    // A click on the state button while it reads anything but "編集" does nothing.
    form.xCmdBtn(0)->setCaption(QStringLiteral("参照"));
    form.xCmdBtn_Click(0);
    EXPECT_EQ(locks(), 0);
    form.xCmdBtn(0)->setCaption(kViewing);

    form.xCmdBtn_Click(0);
    EXPECT_TRUE(fixture.env.messages().isEmpty());
    EXPECT_EQ(locks(), 1);
    EXPECT_EQ(form.xCmdBtn(0)->Caption(), kEditing);
    EXPECT_EQ(form.ActiveControl(), form.vsDenpyo());
    EXPECT_EQ(form.vsDenpyo()->Row(), 2);
    EXPECT_EQ(form.vsDenpyo()->Col(), 5);
    EXPECT_TRUE(form.vsDenpyo()->Editing());
    // With matched receipts these two stay disabled after a Yes; here nothing restricts the sales
    // date.
    EXPECT_TRUE(form.xfCmdBtn(0)->Enabled());
    EXPECT_TRUE(form.DateFrame(4)->Enabled());
}

// Three obstacles in turn on one open form: a deletion mark, a lock held elsewhere and a lock call
// that fails. After each the caption must still offer editing.
TEST_F(VoucherCommands, EditIsRefusedForADeletedOrLockedVoucher) {
    FQV2XD122& form = open(1, 101);
    // The mark is set after the form has opened, so the click has to look at the stored row rather
    // than the record loaded earlier.
    fixture.execute(
        QStringLiteral("UPDATE TDenBaseInfo SET [TDenBase-DlDate] = 20250101, [TDenBase-DlUser] = '佐藤' "
                       "WHERE [TDenBase-No] = 101"));
    fixture.env.answer(Answer::Ok);
    form.xCmdBtn_Click(0);
    EXPECT_EQ(lastMessage(), QStringLiteral("既にこの伝票は削除されております。削除ユーザ名：佐藤"));
    EXPECT_EQ(form.xCmdBtn(0)->Caption(), kViewing);
    EXPECT_EQ(locks(), 0);

    // The deletion mark is removed again so that the lock is the one remaining obstacle.
    fixture.execute(
        QStringLiteral("UPDATE TDenBaseInfo SET [TDenBase-DlDate] = 0 WHERE [TDenBase-No] = 101"));
    // Another workstation holds the voucher.
    gv::db::Connection other;
    other.open(gv::suite::DbAccess().DataBasePath());
    QString held;
    gv::suite::DbAccess elsewhere;
    ASSERT_EQ(elsewhere.LockRow(other, u"TDenBaseInfo", 101, u"FRONT-DESK", u"suzuki", u"7", held), 0);
    fixture.env.answer(Answer::Ok);
    form.xCmdBtn_Click(0);
    // The messages add up within a test: the deletion notice first, then the lock refusal.
    ASSERT_EQ(fixture.env.messages().size(), 2);
    // The lock call's own words, naming who holds the voucher.
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("FRONT-DESK"))) << lastMessage().toStdString();
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("suzuki")));
    EXPECT_EQ(fixture.env.messages().last().title, gstrFormTitle);
    EXPECT_EQ(form.xCmdBtn(0)->Caption(), kViewing);
    // This one lock belongs to the other workstation; the refused click added none.
    EXPECT_EQ(locks(), 1);

    // A lock call that fails outright: no editing, no message of the form's own.
    fixture.execute(QStringLiteral("DROP TABLE QVLock"));
    // No answer is queued here, because no box of the form is expected.
    form.xCmdBtn_Click(0);
    EXPECT_EQ(form.xCmdBtn(0)->Caption(), kViewing);
}

// Provisional closing asks and lets a Yes through; final closing merely informs and refuses.
TEST_F(VoucherCommands, EditAsksAboutClosedVouchers) {
    struct Case {
        const char* flags;  // SeikyuFLG, JissekiFLG
        Answer answer;
        QString message;
        bool editing;
        std::int32_t billingFlag;
    };
    const QString provisional = QStringLiteral("既に仮締めが行われている伝票です。");
    // Yes on a billing flag of 6 turns it into 3 in the loaded record, while No leaves the 6. In
    // the last case the flag of 7 in TDenBase-JissekiFLG refuses the edit by itself, with the
    // billing flag at 0.
    const Case cases[] = {
        {"6, 0", Answer::Yes, provisional, true, 3},
        {"6, 0", Answer::No, provisional, false, 6},
        {"0, 7", Answer::Ok, QStringLiteral("既に締めが行われている伝票です。"), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // The cases share one database row, so both flags are written anew before the voucher is
        // opened. "6, 0" is split at the comma into "6" and " 0", and the second part is trimmed.
        fixture.execute(
            QStringLiteral("UPDATE TDenBaseInfo SET [TDenBase-SeikyuFLG] = %1, [TDenBase-JissekiFLG] = %2 "
                           "WHERE [TDenBase-No] = 101")
                .arg(QString(c.flags).section(u',', 0, 0), QString(c.flags).section(u',', 1).trimmed()));
        FQV2XD122& form = open(1, 101);
        fixture.env.answer(c.answer);
        form.xCmdBtn_Click(0);
        ASSERT_EQ(fixture.env.messages().size(), 1);
        EXPECT_TRUE(lastMessage().startsWith(c.message));
        // The default button matters where there is a choice, so the plain notice is left out.
        if (c.answer == Answer::Yes || c.answer == Answer::No) {
            EXPECT_EQ(fixture.env.messages()[0].defaultButton, 1);
        }
        EXPECT_EQ(form.xCmdBtn(0)->Caption(), c.editing ? kEditing : kViewing);
        EXPECT_EQ(locks(), c.editing ? 1 : 0);
        EXPECT_EQ(lngOf(gcolDenBase, u"TDenBase-SeikyuFLG"), c.billingFlag);
        form.xCmdBtn(0)->setCaption(QStringLiteral("参照"));
        // The case after the Yes expects no lock, so unloading has to release the one that was
        // taken.
        form.unload();
    }
}

// Editing stays possible after a Yes, but the sales date and its button are closed because
// receipts are already matched to the voucher.
TEST_F(VoucherCommands, EditOfAVoucherWithMatchedReceiptsLocksTheSalesDateOnYes) {
    for (Answer answer : {Answer::No, Answer::Yes}) {
        FQV2XD122& form = open(1, 102);
        fixture.env.answer(answer);
        form.xCmdBtn_Click(0);
        ASSERT_EQ(fixture.env.messages().size(), 1);
        // The second button is the default here, unlike the question about provisional closing,
        // where it is the first.
        EXPECT_EQ(fixture.env.messages()[0].defaultButton, 2);
        EXPECT_TRUE(
            lastMessage().contains(QStringLiteral("売上引当済み金額 = 5,000 諸費用引当済み金額 = 0")));
        const bool yes = answer == Answer::Yes;
        EXPECT_EQ(form.xCmdBtn(0)->Caption(), yes ? kEditing : kViewing);
        EXPECT_EQ(locks(), yes ? 1 : 0);
        if (yes) {
            EXPECT_FALSE(form.DateFrame(4)->Enabled());
            EXPECT_FALSE(form.xfCmdBtn(0)->Enabled());
        }
        form.xCmdBtn(0)->setCaption(QStringLiteral("参照"));
        form.unload();
    }
}

// The deleted customer does not prevent editing: the notice appears, the field is marked and the
// lines open. The totals button then repeats the check and stops with a second message, before a
// dialog is created.
TEST_F(VoucherCommands, ADeletedBillingCustomerIsMarkedAndKeepsTheTotalsClosed) {
    fixture.execute(QStringLiteral(
        "UPDATE TUserInfo SET [TUser-DlDate] = 20250101, [TUser-DlUser] = '佐藤' WHERE [TUser-No] = 1001"));
    FQV2XD122& form = open(1, 101);
    fixture.env.answer(Answer::Ok);
    form.xCmdBtn_Click(0);
    EXPECT_EQ(lastMessage(), QStringLiteral("既にこの請求先は削除されております。削除ユーザ名：佐藤"));
    EXPECT_EQ(form.xFDen(4)->BackColor(), 255);
    EXPECT_EQ(form.xCmdBtn(0)->Caption(), kEditing);
    fixture.env.answer(Answer::Ok);
    form.xCmdBtn_Click(1);
    EXPECT_EQ(fixture.env.messages().size(), 2);
    EXPECT_EQ(totals.created, 0);
}

// Runs one new voucher through the header checks in turn, repairing each fault before the next is
// made, and ends with a press that opens the dialog.
TEST_F(VoucherCommands, TotalsChecksTheHeaderOfAVoucherBeingEdited) {
    FQV2XD122& form = open(2, 0, 1, 1001);
    // The entry is chosen by its item data, so the test does not depend on its position in the
    // list.
    form.xCDen(0)->setListIndex(FindItemDataIndex(QStringLiteral("4"), *form.xCDen(0)));
    for (int group = kIntakeDate; group <= kSalesDate; ++group) {
        enterDate(form, group, QDate(2024, 5, 1));
    }
    // Zeroing one part leaves the completion date incomplete, and the focus goes to that part.
    form.xNDate(13)->setValue(0);
    fixture.env.answer(Answer::Ok);
    form.xCmdBtn_Click(1);
    EXPECT_EQ(lastMessage(), QStringLiteral("売上作成時、入庫・完成・売上日は必須です。"));
    EXPECT_EQ(form.ActiveControl(), form.xNDate(13));
    EXPECT_EQ(totals.created, 0);

    enterDate(form, kCompletionDate, QDate(2024, 5, 1));
    // Month 2 and day 30 make a date that exists in no year.
    form.xNDate(9)->setValue(2);
    form.xNDate(10)->setValue(30);
    fixture.env.answer(Answer::Ok);
    form.xCmdBtn_Click(1);
    // A date that is no day is named as leaving its day names it, the focus on that day.
    EXPECT_EQ(lastMessage(), QStringLiteral("入庫の日付が正しくありません。"));
    EXPECT_EQ(form.ActiveControl(), form.xNDate(10));
    // A refused press must not leave the form tagged as it is while the totals are open.
    EXPECT_TRUE(form.Tag().isEmpty());
    // A reservation hour of 24 is a day but no time: the header's own check refuses it.
    enterDate(form, kIntakeDate, QDate(2024, 5, 1));
    enterDate(form, kReservationDate, QDate(2024, 5, 1));
    form.xNDate(6)->setValue(24);
    fixture.env.answer(Answer::Ok);
    form.xCmdBtn_Click(1);
    EXPECT_EQ(lastMessage(), QStringLiteral("予約日を確認してください。"));
    EXPECT_EQ(form.ActiveControl(), form.xNDate(3));
    form.xNDate(6)->setValue(0);

    // A sale of inspection work completed long before the due date moves it, with a word.
    enterDate(form, kIntakeDate, QDate(2024, 5, 1));
    // Current and old record get the same due date, so the move comes from the command and not
    // from a difference set up here. Completion on 1 May 2024 lies almost 14 months before 30 June
    // 2025.
    for (const Record& record : {gcolDenBase, gcolDenBaseOld}) {
        record->SetValue(u"TDenBase-ShakenDT", gv::value(gv::OaDate::fromDate(QDate(2025, 6, 30))));
    }
    fixture.env.answer(Answer::Ok);
    form.xCmdBtn_Click(1);
    EXPECT_EQ(lastMessage(), QStringLiteral("完成日より車検日を自動更新しました。ご確認してください。"));
    EXPECT_EQ(form.Tag(), QStringLiteral("LockMode"));
    ASSERT_EQ(totals.created, 1);
    EXPECT_EQ(form.totalsDialog(), totals.last.data());
    EXPECT_EQ(totals.last->owner(), &form);
    // The global is set before the unload, so that code running while the dialog closes finds it
    // in place.
    gintTotalsCloseBtn = 11;
    totals.last->unload();
}

// Costs are cleared by the first press alone: the amounts entered again after the dialog has
// closed must survive the second one.
TEST_F(VoucherCommands, TotalsClearsTheCostsOfANewVoucherOutsideInspectionWorkOnce) {
    FQV2XD122& form = open(2, 0, 1, 1001);
    form.xCDen(1)->setListIndex(FindItemDataIndex(QStringLiteral("2"), *form.xCDen(1)));
    gcolDenHiyo->SetValue(u"TDenHiyo-CD2", 2);
    gcolDenHiyo->SetValue(u"TDenHiyo-Gaku2", 17650);
    form.xCmdBtn_Click(1);
    EXPECT_EQ(lngOf(gcolDenHiyo, u"TDenHiyo-CD2"), 0);
    EXPECT_EQ(lngOf(gcolDenHiyo, u"TDenHiyo-Gaku2"), 0);
    // Clearing must not create an entry numbered 0 in the record.
    EXPECT_FALSE(gcolDenHiyo->Exists(u"TDenHiyo-CD0"));
    EXPECT_EQ(form.Tag(), QStringLiteral("LockMode"));
    gintTotalsCloseBtn = 11;
    totals.last->unload();
    // Put back by hand to show that the second press leaves it alone.
    gcolDenHiyo->SetValue(u"TDenHiyo-CD2", 2);
    form.xCmdBtn_Click(1);
    EXPECT_EQ(lngOf(gcolDenHiyo, u"TDenHiyo-CD2"), 2);
    gintTotalsCloseBtn = 11;
    totals.last->unload();
}

// The same impossible date that stops an edited voucher passes here, and the form is not tagged,
// since a viewed voucher is not going to be saved from the dialog.
TEST_F(VoucherCommands, TotalsOfAViewedVoucherOpensTheDialogWithoutChecks) {
    FQV2XD122& form = open(1, 101);
    form.xNDate(9)->setValue(2);
    form.xNDate(10)->setValue(30);
    form.xCmdBtn_Click(1);
    EXPECT_TRUE(fixture.env.messages().isEmpty());
    EXPECT_EQ(totals.created, 1);
    EXPECT_TRUE(form.Tag().isEmpty());
    gintTotalsCloseBtn = 11;
    totals.last->unload();
}

// The lists are compared with their order, so a value handed over too early or too late fails as
// well as a missing one. The voucher is hidden while the library is open and comes back when it
// closes.
TEST_F(VoucherCommands, HandOffsGiveTheirValuesInOrderAndHideTheVoucherUntilTheyClose) {
    Doubled<RecordingLibrary> card(kCustomerCard);
    Doubled<RecordingLibrary> status(kIntakeStatus);
    FQV2XD122& form = open(1, 101);
    form.xCmdBtn_Click(4);
    ASSERT_NE(card.last, nullptr);
    EXPECT_EQ(card.last->members,
              (QStringList{"ShowMode", "UserNo", "TitleName1", "TitleName3", "ID", "BCODE", "TCODE"}));
    EXPECT_EQ(card.last->value(QStringLiteral("ShowMode")).toInt(), 3);
    EXPECT_EQ(card.last->value(QStringLiteral("UserNo")).toDouble(), 1001);
    EXPECT_FALSE(form.isShown());
    card.last->close(0);
    EXPECT_TRUE(form.isShown());

    form.xCmdBtn_Click(6);
    ASSERT_NE(status.last, nullptr);
    EXPECT_EQ(status.last->members, (QStringList{"ShowMode", "OwnerForm", "UserNo", "VehiNo", "TitleName1",
                                                 "TitleName3", "ID", "TCODE", "BCODE"}));
    EXPECT_EQ(status.last->value(QStringLiteral("ShowMode")).toInt(), 2);
    EXPECT_FALSE(form.isShown());
    status.last->close(0);
    EXPECT_TRUE(form.isShown());
}

// Option 10 is switched on while option 5 is still set, so the second half also shows that the
// lease menu takes precedence.
TEST_F(VoucherCommands, PrintMenuFollowsTheLeaseOptionOnEveryPress) {
    Doubled<RecordingLibrary> menu(kPrintMenu);
    Doubled<RecordingLibrary> leaseMenu(kPrintMenuLease);
    fixture.execute(
        QStringLiteral("INSERT OR REPLACE INTO QVSysOption (Category, OptNo, Value) VALUES ('', 5, 1)"));
    FQV2XD122& form = open(1, 101);
    form.xCmdBtn_Click(8);
    ASSERT_EQ(menu.created, 1);
    EXPECT_EQ(menu.last->members,
              (QStringList{"OwnerForm", "VehiNo", "TitleName1", "TitleName3", "ID", "TCODE", "BCODE"}));
    form.unload();
    fixture.execute(
        QStringLiteral("INSERT OR REPLACE INTO QVSysOption (Category, OptNo, Value) VALUES ('', 10, 1)"));
    open(1, 101).xCmdBtn_Click(8);
    ASSERT_EQ(leaseMenu.created, 1);
    EXPECT_EQ(leaseMenu.last->members, (QStringList{"OwnerForm", "UserNo", "VehiNo", "TitleName1",
                                                    "TitleName3", "ID", "TCODE", "BCODE"}));
    // The lease menu is given a customer number of 0, although the voucher has a customer.
    EXPECT_EQ(leaseMenu.last->value(QStringLiteral("UserNo")).toInt(), 0);
}

TEST_F(VoucherCommands, VehicleInformationNeedsAVehicle) {
    Doubled<RecordingLibrary> status(kIntakeStatus);
    FQV2XD122& form = open(2, 0, 0, 1001);
    // No vehicle: the vehicle information does nothing (no library is created, no error box).
    form.xCmdBtn_Click(5);
    EXPECT_TRUE(fixture.env.messages().isEmpty());
    // The intake status opens without a vehicle too, but with ShowMode 1 instead of the 2 it gets
    // for stored voucher 101.
    form.xCmdBtn_Click(6);
    ASSERT_NE(status.last, nullptr);
    EXPECT_EQ(status.last->value(QStringLiteral("ShowMode")).toInt(), 1);
    status.last->close(0);
}

// The form and the loaded record are both changed without saving. The print must receive the
// stored mileage of 48000 and not the 1 set here, so its record has to be read from the database.
TEST_F(VoucherCommands, PrintTakesTheStoredVoucher) {
    Doubled<RecordingLibrary> print(kVoucherPrint);
    FQV2XD122& form = open(1, 101);
    form.xFDen(5)->setText(QStringLiteral("unsaved"));
    gcolDenBase->SetValue(u"TDenBase-Km", 1);
    form.xCmdBtn_Click(10);
    ASSERT_NE(print.last, nullptr);
    const Record printed = print.last->value(QStringLiteral("DenBaseInfo")).value<Record>();
    EXPECT_EQ(lngOf(printed, u"TDenBase-Km"), 48000);
    EXPECT_EQ(print.last->shown, QList<std::int32_t>{0});
    EXPECT_EQ(print.last->value(QStringLiteral("BCODE")).toInt(), 1);
}

// The hand-off protocol every editor keeps with its caller, on the voucher editor.
struct VoucherEditor {
    VoucherFixture harness;
    FQV2XD122* openForReference() { return harness.open(1, 101); }
    // Returned by reference, so the shared tests can set the global as well as read it.
    static std::int32_t& nextProc() { return glngNextProc; }
    static constexpr gv::schema::testing::BackReports kBack = gv::schema::testing::kRecordEditorBack;
};

}  // namespace
}  // namespace garavio::voucher

namespace gv::schema::testing {
// Runs the shared protocol tests with VoucherEditor as their type. It stands in this namespace
// because the suite is declared here and the macro refers to names generated beside it.
INSTANTIATE_TYPED_TEST_SUITE_P(VoucherEditor, HandOffProtocol, garavio::voucher::VoucherEditor);
}  // namespace gv::schema::testing
