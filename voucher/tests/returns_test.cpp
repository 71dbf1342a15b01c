/*
 * Checks what the voucher form does when a library or outside program it opened is handed its
 * context and when it reports back. A double is registered before the button click that opens it;
 * the test then reads what the form handed over and emits TerminateForm with the values a user
 * would have chosen. Results are read from the form's controls and from the global records.
 * Database rows that a test depends on are changed before the form is opened.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "outside/insurance_link.h"
#include "outside/testing/scoped_entry_class.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/tests/scripted_selection_library.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/tests/library_doubles.h"
#include "voucher/tests/voucher_fixture.h"
#include "voucher/tests/voucher_test_helpers.h"

namespace garavio::voucher {
namespace {

using testing::Doubled;
using testing::RecordingCustomerPicker;
using testing::RecordingLibrary;
using testing::RecordingSupplement;
using testing::RecordingVehiclePicker;
using testing::VoucherFixture;

class LibraryReturns : public ::testing::Test {
  protected:
    VoucherFixture fixture;
};

TEST_F(LibraryReturns, ALibraryClosedWithShiftClosesTheVoucherHalfASecondLater) {
    Doubled<RecordingLibrary> card(kCustomerCard);
    FQV2XD122* form = fixture.open(1, 101);
    form->xCmdBtn_Click(4);
    card.last->close(1);
    // The voucher is hidden at once but reports its end later. The fixture's clock is moved by
    // hand: nothing at 499 ms, and at 500 ms the library's closing value 1 is passed on.
    EXPECT_FALSE(form->isShown());
    fixture.env.advance(499);
    EXPECT_TRUE(fixture.terminated.isEmpty());
    fixture.env.advance(1);
    EXPECT_EQ(fixture.terminated, QList<std::int32_t>{1});
}

TEST_F(LibraryReturns, TheBillingCustomerPickerOpensWithItsLastModeAndKey) {
    Doubled<RecordingCustomerPicker> picker(kCustomerPicker);
    FQV2XD122* form = fixture.open(1, 102);
    form->xfCmdBtn_Click(0);
    ASSERT_NE(picker.last, nullptr);
    EXPECT_EQ(picker.last->members, (QStringList{"OwnerForm", "TitleName1", "TitleName2", "TitleName3",
                                                 "PickMode", "SelMode", "SelKey"}));
    // Members and values are recorded in step, so an index into one fits the other: 2 is
    // TitleName2, 4 is PickMode, 5 is SelMode and 6 is SelKey.
    EXPECT_EQ(picker.last->values[2].toString(), QStringLiteral("請求先選択／伝票情報 - "));
    EXPECT_EQ(picker.last->values[4].toInt(), 2);
    // Cancelled: only the mode and key are kept.
    const QString billing = form->xFDen(4)->Text();
    // Customer number 0 means nothing was chosen, yet mode 3 and the key still have to come back
    // at the next opening.
    emit picker.last->TerminateForm(0, 0, QString(), 3, QStringLiteral("ヤマ"));
    EXPECT_EQ(form->xFDen(4)->Text(), billing);
    // The second click shows the same picker object again, so the old records are cleared to let
    // the indexes count from 0.
    picker.last->members.clear();
    picker.last->values.clear();
    form->xfCmdBtn_Click(0);
    EXPECT_EQ(picker.created, 1);
    EXPECT_EQ(picker.last->values[5].toInt(), 3);
    EXPECT_EQ(picker.last->values[6].toString(), QStringLiteral("ヤマ"));

    // Another billing customer of the saved voucher: its apportionment rows go.
    gvsTDenBaseSInfo = form->vsTDenBaseSInfo();
    // Gives the grid extra rows, so that the drop from 4 to 2 shows the apportionment being
    // cleared.
    gvsTDenBaseSInfo->setRows(4);
    emit picker.last->TerminateForm(0, 1001, QString(), 1, QString());
    // The tag holds the bare customer number, while the text shows it followed by a mark.
    EXPECT_EQ(form->xFDen(4)->Tag(), QStringLiteral("1001"));
    EXPECT_TRUE(form->xFDen(4)->Text().startsWith(QStringLiteral("1001※")));
    EXPECT_EQ(dblOf(gcolDenBase, u"TDenBase-SeikyuNo"), 1001);
    EXPECT_EQ(gvsTDenBaseSInfo->Rows(), 2);
}

TEST_F(LibraryReturns, AnotherBillingCustomerOfANewVoucherBringsItsOwnDiscountRates) {
    Doubled<RecordingCustomerPicker> picker(kCustomerPicker);
    // Runs before the form opens. Customer 1004 gets two different rates, so a mix-up of labour
    // and parts would show.
    fixture.execute(
        QStringLiteral("UPDATE TUserInfo SET [TUser-NormSagyoLess] = 7.5, [TUser-NormBuhinLess] = 2.5 WHERE "
                       "[TUser-No] = 1004"));
    FQV2XD122* form = fixture.open(2, 0, 1, 1001);
    form->xCDen(1)->setListIndex(FindItemDataIndex(QStringLiteral("2"), *form->xCDen(1)));
    // The first customer's rate counts as 0, with an empty field read as 0 too, so the 7.5 below
    // can only come from customer 1004.
    EXPECT_EQ(gv::vb::cdbl(gv::vb::nz(form->xNDen(3)->Value(), 0)), 0);
    form->xfCmdBtn_Click(0);
    ASSERT_NE(picker.last, nullptr);
    emit picker.last->TerminateForm(0, 1004, QString(), 0, QStringLiteral("鈴木"));
    // The work group ran again for the new customer: its labour and parts discount rates.
    EXPECT_EQ(gv::vb::cdbl(form->xNDen(3)->Value()), 7.5);
    EXPECT_EQ(gv::vb::cdbl(form->xNDen(4)->Value()), 2.5);
    EXPECT_EQ(dblOf(gcolDenBase, u"TDenBase-SeikyuNo"), 1004);
    EXPECT_TRUE(form->xFDen(4)->Text().startsWith(QStringLiteral("1004※")));
}

TEST_F(LibraryReturns, AChosenVehicleFillsPlateTypeModelAndDueDates) {
    Doubled<RecordingVehiclePicker> picker(kVehiclePicker);
    fixture.execute(
        QStringLiteral("UPDATE TVehi3Info SET [TVehi3-MankiBi] = '2026-09-30 00:00:00' "
                       "WHERE [TVehi3-No] = 2 AND [TVehi3-FLG] = 1"));
    // Opened with vehicle 0, so the vehicle details checked below come from the picker.
    FQV2XD122* form = fixture.open(2, 0, 0, 1001);
    form->xfCmdBtn_Click(1);
    ASSERT_NE(picker.last, nullptr);
    EXPECT_EQ(picker.last->members, (QStringList{"OwnerForm", "TitleName1", "TitleName2", "TitleName3",
                                                 "PickMode", "SelMode", "SelKey"}));
    EXPECT_EQ(picker.last->values[2].toString(), QStringLiteral("車両選択／伝票情報 - "));
    EXPECT_EQ(picker.last->values[5].toInt(), 99);
    // With no vehicle yet, the search key is the voucher's customer number.
    EXPECT_EQ(picker.last->values[6].toString(), QStringLiteral("1001"));
    // A vehicle without a customer is ignored.
    emit picker.last->TerminateForm(0, 0, 2, 0, QString());
    EXPECT_EQ(form->vehiNo(), 0);
    // The second argument is the customer and the third the vehicle. The same vehicle 2 was
    // refused above with customer 0 and is taken now with 1001.
    emit picker.last->TerminateForm(0, 1001, 2, 0, QString());
    EXPECT_EQ(form->vehiNo(), 2);
    EXPECT_EQ(form->xfCmdBtn(1)->Tag(), QStringLiteral("2"));
    EXPECT_EQ(form->xFDen(0)->Text(), gv::suite::SysHelper::PlateText(u"品川", u"580", u"ね", 5678));
    EXPECT_EQ(form->xFDen(2)->Text(), QStringLiteral("6BA-JF3"));
    EXPECT_EQ(form->xFDen(3)->Text(), QStringLiteral("Ｎ－ＢＯＸ"));
    // The due date comes from the vehicle's row updated at the start of the test and lands in the
    // voucher record.
    EXPECT_EQ(gv::vb::cdate(gcolDenBase->GetValue(u"TDenBase-ShakenDT")).date(), QDate(2026, 9, 30));
}

TEST_F(LibraryReturns, TheSupplementConfirmedShowsTheReservation) {
    Doubled<RecordingSupplement> supplement(kSupplement);
    fixture.execute(QStringLiteral("UPDATE TSelfInfo SET [TSelfInfo-Env1011] = 1"));
    FQV2XD122* form = fixture.open(2, 0, 1, 1001);
    struct Case {
        QString caption;
        std::int32_t mode;
    };
    // The form derives the show mode from the caption of its first button, so setting the caption
    // is enough to reach all three modes without really editing or registering.
    for (const Case& c : {Case{QStringLiteral("編集中"), 1}, Case{QStringLiteral("登録中"), 2},
                          Case{QStringLiteral("参照"), 3}}) {
        form->xCmdBtn(0)->setCaption(c.caption);
        form->xfCmdBtn_Click(3);
        ASSERT_NE(supplement.last, nullptr);
        EXPECT_EQ(supplement.last->showMode, c.mode) << c.caption.toStdString();
        EXPECT_EQ(supplement.last->owner, form);
    }
    // The loop ended on the reference caption, so the registering one is put back before the
    // supplement is confirmed.
    form->xCmdBtn(0)->setCaption(QStringLiteral("登録中"));
    EXPECT_TRUE(form->vsDenpyo()->ColHidden(2));
    // Written into the voucher record the form handed to the supplement, which is how the
    // reservation gets back to the form.
    supplement.last->denBase->SetValue(u"TDenBase-YoDT",
                                       gv::value(gv::OaDate::fromParts(QDate(2024, 4, 10), QTime(14, 30))));
    emit supplement.last->TerminateForm(10);
    EXPECT_FALSE(form->vsDenpyo()->ColHidden(2));
    EXPECT_EQ(form->plusCloseBtn(), 10);
    // The reservation of 10 April at 14:30 is split over four fields: month 4, day 10, hour 14 and
    // minute 30.
    EXPECT_EQ(gv::vb::clng(form->xNDate(4)->Value()), 4);
    EXPECT_EQ(gv::vb::clng(form->xNDate(5)->Value()), 10);
    EXPECT_EQ(gv::vb::clng(form->xNDate(6)->Value()), 14);
    EXPECT_EQ(gv::vb::clng(form->xNDate(7)->Value()), 30);
    // A released vehicle record is not handed out.
    gcolVehi.reset();
    // Counted after the vehicle record is released, so the click below must not create another
    // supplement.
    const int created = supplement.created;
    form->xfCmdBtn_Click(3);
    EXPECT_EQ(supplement.created, created);
}

TEST_F(LibraryReturns, TheSelectionPickerTakesTheNameBeingTypedOnAnEmptyLine) {
    FQV2XD122* form = fixture.open(2, 0, 1, 1001);
    // Declared before the factory that refers to it, so it outlives that factory. The calls of the
    // selection library are read from here.
    ScriptedSelectionLibrary::Script script;
    gv::outside::test::ScopedEntryClass selection{
        QStringLiteral("QV2XD123"), [&script] { return std::make_unique<ScriptedSelectionLibrary>(script); }};
    gv::ui::Grid& lines = *form->vsDenpyo();
    // Row 2 is the empty line being typed on and row 3 carries the asterisk. After the pick the
    // asterisk has moved up to row 2.
    lines.setRowData(2, QString());
    lines.setRowData(3, QStringLiteral("*"));
    // The text sits in column 5, where the selection is placed, and is handed on as the search
    // text. Column 2 is cleared so that the line still counts as empty.
    lines.setText(2, 5, QStringLiteral("オイル"));
    lines.setText(2, 2, QString());
    lines.select(2, 5);
    form->xCmdBtn1_Click(2);
    EXPECT_TRUE(script.calls.contains(QStringLiteral("LineFlag=1")));
    EXPECT_TRUE(script.calls.contains(QStringLiteral("SearchText=オイル")));
    EXPECT_EQ(script.calls.value(script.calls.size() - 1), QStringLiteral("ShowJobParts"));
    EXPECT_EQ(lines.RowData(2).toString(), QStringLiteral("*"));
    EXPECT_NE(lines.RowData(3).toString(), QStringLiteral("*"));

    // The line now carries the asterisk and the selection is in column 9, so the flag is 0 and no
    // search text is passed.
    lines.select(2, 9);
    script.calls.clear();
    form->xCmdBtn1_Click(2);
    EXPECT_TRUE(script.calls.contains(QStringLiteral("LineFlag=0")));
    EXPECT_FALSE(script.calls.join(u',').contains(u"SearchText"));
    // The history picker: the same context, then the vehicle's model and the work group's class.
    script.calls.clear();
    form->xCmdBtn1_Click(3);
    // Guards the look at the first two calls and the last one, which would overlap in a shorter
    // list.
    ASSERT_GE(script.calls.size(), 3);
    EXPECT_EQ(script.calls.mid(0, 2), (QStringList{QStringLiteral("BCODE=1"), QStringLiteral("ID=1")}));
    EXPECT_EQ(script.calls.value(script.calls.size() - 1), QStringLiteral("ShowHistory"));
    // The form keeps the library, so it is released while the script and factory it was made from
    // still exist.
    form->gclsQV2XCSEL.reset();
}

TEST_F(LibraryReturns, TheInsuranceLinkStartsWithBothNumbersWhenItIsInstalled) {
    QTemporaryDir folder;
    // The program folder is a process-wide setting. It is set back to empty at the end, since the
    // temporary folder is deleted with this test.
    gv::outside::setProgramFolder(folder.path());
    const QString program = gv::outside::insuranceLinkProgram();
    FQV2XD122* form = fixture.open(2, 0, 1, 1001);
    form->xCmdBtn1_Click(1);  // not installed
    // A program that is not installed is passed over silently, without a message to the user.
    EXPECT_TRUE(fixture.env.messages().isEmpty());
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // An empty file is enough to stand for the program, but a newly written file is not
    // executable, so the owner's permission is added.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    form->xCmdBtn1_Click(1);
    ASSERT_EQ(fixture.env.startedPrograms().size(), 1);
    // The program path comes first, then customer 1001 and vehicle 1.
    EXPECT_EQ(fixture.env.startedPrograms()[0], (QStringList{program, "1001", "1", "1", "1"}));
    testing::closeUnasked(form);
    // Without a vehicle nothing starts.
    form = fixture.open(2, 0, 0, 1001);
    form->xCmdBtn1_Click(1);
    // The list of started programs keeps growing through the test, so a count still at 1 means the
    // voucher without a vehicle added none.
    EXPECT_EQ(fixture.env.startedPrograms().size(), 1);
    gv::outside::setProgramFolder(QString());
}

}  // namespace
}  // namespace garavio::voucher
