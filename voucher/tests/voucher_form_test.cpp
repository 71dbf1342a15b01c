/*
 * Opens vouchers through the entry class on the sample database and compares the form's boxes,
 * lists, line grid and the shared gcol records with the expected values. The opening mode decides
 * the path: 1 shows a saved voucher that can be put under correction, 2 starts a new one or, given
 * a saved number, its reversal, and 3 is for viewing. SQL that the load must see runs before the
 * opening. Answers to message boxes are queued before the step that raises them. Choosing a list
 * entry in code runs the form's change handling, just as a person's choice does.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QWidget>

#include "platform/db/connection.h"
#include "platform/settings/profile.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/num.h"
#include "platform/ui/timer.h"
#include "platform/ui/units.h"
#include "platform/values/clock.h"
#include "platform/values/sjis.h"
#include "platform/values/vb.h"
#include "voucher/cqv2xd122.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/mqv2xd122.h"
#include "voucher/tests/voucher_fixture.h"
#include "voucher/tests/voucher_test_helpers.h"

namespace garavio::voucher {
namespace {

using testing::amount;
using testing::VoucherFixture;
using testing::yen;

class VoucherForm : public ::testing::Test {
  protected:
    // GoogleTest builds a new object of this class for each test, so changed settings, queued
    // answers and recorded messages belong to one test.
    VoucherFixture fixture;
};

TEST_F(VoucherForm, UnreachableDatabaseShowsNoWindowAndTerminatesWithZero) {
    // The path is changed before the form opens. The fixture has already stored the sample file as
    // the alternative database, so just the main one becomes unreachable.
    gv::profile::WritePrivateProfileString(u"LocalSetting", u"DataBasePath", u"/nonexistent/dir/suite.db",
                                           gv::suite::DbAccess().SettingsFilePath());
    FQV2XD122* form = fixture.open(1, 101);
    // Comparing the whole list checks two things at once: the host was told to terminate a single
    // time, and the code was 0.
    EXPECT_EQ(fixture.terminated, QList<std::int32_t>{0});
    EXPECT_TRUE(form == nullptr || form->Caption().isEmpty());
}

TEST_F(VoucherForm, SavedVoucherOpensForReferenceWithItsHeaderCostsAndTotals) {
    FQV2XD122* form = fixture.open(1, 101);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(gstrFormTitle, QStringLiteral("伝票情報設定 - Garavio"));
    EXPECT_EQ(form->ScaleWidth(), 15240);
    EXPECT_EQ(form->ScaleHeight(), 10530);
    // The function bar's buttons lie inside the client area.
    const gv::ui::Control* back = form->xCmdBtn(11);
    // The button's top is measured inside its frame, so the frame's own top is added before the
    // sum is compared with the height of the form.
    EXPECT_LE(form->Frame1()->Top() + back->Top() + back->Height(), form->ScaleHeight());
    EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集"));
    EXPECT_TRUE(form->Caption().contains(QStringLiteral("≪伝票参照≫")));
    // The length is counted in Shift-JIS bytes, where a full-width character takes two. It
    // therefore covers the padding of the title as well as its words.
    EXPECT_EQ(gv::sjis::byteLength(form->Caption()), 153);
    EXPECT_EQ(form->xFDen(0)->Text(), gv::suite::SysHelper::PlateText(u"品川", u"330", u"あ", 1234));
    EXPECT_EQ(form->xFDen(1)->Text(), QStringLiteral("1001※山田 太郎"));
    EXPECT_EQ(form->xFDen(4)->Text(), QStringLiteral("1001※山田 太郎"));
    // The receptionist who has left is still shown.
    EXPECT_EQ(form->xCDen(2)->ItemData(form->xCDen(2)->ListIndex()), 2);
    // Intake 2019-04-30 in Heisei, completion 2019-05-01 in Reiwa.
    EXPECT_EQ(form->xCDen(7)->ItemData(form->xCDen(7)->ListIndex()), 2);
    // The year box holds the year of the era, which the combo beside it names: 2019 is Heisei 31
    // (2019 - 1988) and, from 1 May, Reiwa 1 (2019 - 2018).
    EXPECT_EQ(gv::vb::clng(form->xNDate(8)->Value()), 31);
    EXPECT_EQ(form->xCDen(8)->ItemData(form->xCDen(8)->ListIndex()), 3);
    EXPECT_EQ(gv::vb::clng(form->xNDate(11)->Value()), 1);
    // Costs: 43,980 without tax, 100 taxable with its tax of 10; services 13,800 and 1,380 tax.
    EXPECT_EQ(amount(form->xNSum(0)), yen(24600));
    EXPECT_EQ(form->xNSum(0)->Tag(), QStringLiteral("1"));
    EXPECT_EQ(amount(form->xNSum(4)), yen(30));
    EXPECT_EQ(amount(form->xNSum(5)), yen(10));
    // The total of the cost strip is 43,980 + 100 + 10 = 44,090. The three boxes after it give the
    // services: 12,000 + 3,000 - 1,200 = 13,800.
    EXPECT_EQ(amount(form->xNSum(6)), yen(44090));
    EXPECT_EQ(amount(form->xNSum(7)), yen(12000));
    EXPECT_EQ(amount(form->xNSum(8)), yen(3000));
    EXPECT_EQ(amount(form->xNSum(9)), yen(1200));
    // The grand total joins both parts: 44,090 of costs, 13,800 of services and 1,380 tax on the
    // services make 59,270.
    EXPECT_EQ(amount(form->xNSum(13)), yen(59270));
    // The work group's heading line.
    // The stored work-group line; the header does not write it again at load.
    EXPECT_EQ(form->vsDenpyo()->text(1, 1), QStringLiteral("集計"));
    EXPECT_EQ(form->vsDenpyo()->text(1, 5), QStringLiteral("車検"));
    // Reference state: pickers off, direct print on.
    EXPECT_FALSE(form->xCmdBtn(2)->Enabled());
    EXPECT_TRUE(form->xCmdBtn(10)->Enabled());
    EXPECT_FALSE(form->vsPanel(1)->Enabled());
    // No sheet-metal switch: an empty caption and the tag "X".
    EXPECT_EQ(form->xCmdBtn(7)->Caption(), QString());
    EXPECT_EQ(form->xCmdBtn(7)->Tag(), QStringLiteral("X"));
    EXPECT_TRUE(form->unload());
    EXPECT_EQ(fixture.terminated, QList<std::int32_t>{0});
}

TEST_F(VoucherForm, NewVoucherTakesCustomerVehicleRatesAndInspectionCosts) {
    // Voucher number 0 in mode 2 asks for an empty voucher, here filled from vehicle 1 and
    // customer 1001.
    FQV2XD122* form = fixture.open(2, 0, 1, 1001);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("登録中"));
    EXPECT_EQ(gv::sjis::byteLength(form->Caption()), 149);
    EXPECT_EQ(form->xFDen(1)->Text(), QStringLiteral("1001※山田 太郎"));
    // The first work group is the inspection group: its heading line and the store's rate.
    EXPECT_EQ(form->vsDenpyo()->text(1, 1), QStringLiteral("集計"));
    EXPECT_EQ(form->vsDenpyo()->text(1, 5), QStringLiteral("車検"));
    EXPECT_EQ(form->vsDenpyo()->data(1, 6).toString(), QStringLiteral("1"));
    EXPECT_EQ(gv::vb::ccur(form->xNDen(2)->Value()), yen(9240));
    EXPECT_EQ(amount(form->xNSum(2)), yen(1700));  // inspection fee of the fee table
    gv::Currency sum;
    // Boxes 0 to 4 hold the costs and box 5 their tax, so the loop has to include box 5 to reach
    // the total shown in box 6.
    for (int i = 0; i <= 5; ++i) {
        sum += amount(form->xNSum(i));
    }
    EXPECT_EQ(amount(form->xNSum(6)), sum);
    // The voucher record splits the same total into a taxable part, an untaxed part and the tax.
    // If one of the three is not refreshed, the record and the strip disagree.
    EXPECT_EQ(gv::vb::ccur(gcolDenBase->GetValue(u"TDenBase-KaZeiKei")) +
                  gv::vb::ccur(gcolDenBase->GetValue(u"TDenBase-HikaZeiKei")) +
                  gv::vb::ccur(gcolDenBase->GetValue(u"TDenBase-HiyoZeiGaku")),
              sum);

    // Another work group of a new voucher: general rates, every cost amount 0, codes kept.
    const int general = FindItemDataIndex(QStringLiteral("2"), *form->xCDen(1));
    // The entry is looked up by its code and not by its position, and setting the index runs the
    // work group's change handling with the new rates and costs.
    form->xCDen(1)->setListIndex(general);
    EXPECT_EQ(form->vsDenpyo()->text(1, 5), QStringLiteral("一般整備"));
    EXPECT_EQ(gv::vb::ccur(form->xNDen(2)->Value()), yen(8800));
    EXPECT_EQ(amount(form->xNSum(6)), gv::Currency());
    // The box has lost its amount but still carries cost code 6 in its tag, so the position can be
    // filled again when an inspection group is chosen.
    EXPECT_EQ(form->xNSum(2)->Tag(), QStringLiteral("6"));

    // Unsaved work: the question, No keeps the form, Yes closes it.
    fixture.env.answer(gv::ui::Answer::No);
    EXPECT_FALSE(form->unload());
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_EQ(fixture.env.messages()[0].buttons, gv::ui::MsgButtons::YesNo);
    // The second button of a Yes/No box is No, so pressing Return by habit keeps the unsaved
    // voucher.
    EXPECT_EQ(fixture.env.messages()[0].defaultButton, 2);
    EXPECT_TRUE(
        fixture.env.messages()[0].text.startsWith(QStringLiteral("登録/更新処理が行われていません。")));
    // A refused close must not reach the host. The termination is reported after the Yes further
    // down.
    EXPECT_TRUE(fixture.terminated.isEmpty());
    fixture.env.answer(gv::ui::Answer::Yes);
    EXPECT_TRUE(form->unload());
    EXPECT_EQ(fixture.terminated, QList<std::int32_t>{0});
}

// Mode 2 with the number of a saved voucher makes a reversal: a new voucher with the amounts of
// 102 negated and a reference to it in the memo.
TEST_F(VoucherForm, ReversalMirrorsTheSavedVoucherOnce) {
    // The clock is pinned before the form opens, so a run across midnight cannot put the
    // reversal's date and today() on different days.
    const gv::PinnedClock clock(gv::Clock::now());  // the reversal is dated today
    FQV2XD122* form = fixture.open(2, 102);
    ASSERT_NE(form, nullptr);
    // The type list shrinks to the single reversal entry, which leaves no way to turn the voucher
    // into another type.
    ASSERT_EQ(form->xCDen(0)->ListCount(), 1);
    EXPECT_EQ(form->xCDen(0)->List(0), QStringLiteral("赤　　伝"));
    EXPECT_EQ(gv::vb::cdbl(form->xNDen(0)->Value()), 0);
    EXPECT_EQ(gv::vb::cstr(gcolDenBase->GetValue(u"TDenBase-Memo3")), QStringLiteral("伝票番号:102 の赤伝"));
    EXPECT_EQ(gv::vb::cdate(gcolDenBase->GetValue(u"TDenBase-UriDT")), gv::Clock::today());
    EXPECT_EQ(gv::vb::ccur(gcolDenBase->GetValue(u"TDenBase-UriKei")), yen(-10000));
    // This tag keeps the cost amounts as they are when the work group changes, as
    // LockedCostsStayWhenTheWorkGroupChanges shows. The mirrored costs would otherwise be worked
    // out anew.
    EXPECT_EQ(form->Tag(), QStringLiteral("LockMode"));
    EXPECT_EQ(amount(form->xNSum(8)), yen(-4000));
    // Not everything is mirrored: the percentage and the deposit number start at 0 in the
    // reversal.
    EXPECT_EQ(gv::vb::cdbl(gcolDenSum->GetValue(u"TDenSum-Per1")), 0);
    EXPECT_EQ(gv::vb::cdbl(gcolDepo->GetValue(u"TDepo-No")), 0);
    EXPECT_FALSE(form->xCDenK(0)->Enabled());
    fixture.env.answer(gv::ui::Answer::Yes);
    EXPECT_TRUE(form->unload());
}

TEST_F(VoucherForm, ReferenceOnlyAndDeletedVouchers) {
    // The message about the deletion comes up while the form is loading, so its answer has to be
    // queued before the opening.
    fixture.env.answer(gv::ui::Answer::Ok);
    FQV2XD122* form = fixture.open(3, 103);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_EQ(fixture.env.messages()[0].text,
              QStringLiteral("既にこの伝票は削除されております。削除ユーザ名：佐藤"));
    EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("参照"));
    EXPECT_FALSE(form->xfCmdBtn(1)->Visible());
    EXPECT_TRUE(form->unload());  // closes unasked
    // The count is still 1, so closing raised no question of its own.
    EXPECT_EQ(fixture.env.messages().size(), 1);
}

// Both reference states show the lines by row: a typed quantity and a click on the first empty
// line change nothing, and the totals stay.
TEST_F(VoucherForm, AVoucherOpenedForReferenceTakesNoEdit) {
    for (const std::int32_t mode : {1, 3}) {
        SCOPED_TRACE(mode);
        FQV2XD122* form = fixture.open(mode, 101);
        ASSERT_NE(form, nullptr);
        gv::ui::Grid& lines = *form->vsDenpyo();
        const std::int32_t firstEmpty = FindFirstEmptyLine(lines);
        ASSERT_GT(firstEmpty, 2);
        // The texts and the total are copied before any input, as the grid holds just its current
        // state afterwards.
        const QString quantity = lines.text(2, colQuantity);
        const QString lineAmount = lines.text(2, colAmount);
        const gv::Currency total = amount(form->xNSum(13));
        // The click, the typed digit and Return are the full path of a quantity entry. Return is
        // included because an open editor would hand over its text at that point.
        fixture.env.clickCell(&lines, 2, colQuantity);
        fixture.env.type(QStringLiteral("7"));
        fixture.env.press(gv::ui::VkReturn);
        fixture.env.clickCell(&lines, firstEmpty, colName);
        EXPECT_FALSE(lines.Editing());
        EXPECT_EQ(lines.text(2, colQuantity), quantity);
        EXPECT_EQ(lines.text(2, colAmount), lineAmount);
        EXPECT_EQ(amount(form->xNSum(13)), total);
        EXPECT_EQ(FindFirstEmptyLine(lines), firstEmpty);
        EXPECT_TRUE(lines.text(firstEmpty, colSeq).isEmpty());
        EXPECT_EQ(lines.selectionMode(), gv::ui::SelectionMode::ByRow);
        fixture.env.answer(gv::ui::Answer::Yes);  // mode 1 asks before it closes
        EXPECT_TRUE(form->unload());
        // Mode 3 closes without asking and leaves its Yes in the queue. Without this call a later
        // question could be answered by accident.
        fixture.env.clearAnswers();
    }
}

// What the person sees at the lower edge of each button of the auxiliary bar and the line tools
// is that button, not the function bar below them; the cost columns' check box leaves the cost
// column's caption in view.
TEST_F(VoucherForm, TheButtonsUnderTheGridAndTheCostCaptionAreNotCovered) {
    FQV2XD122* form = fixture.open(2, 0, 1, 1001);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->vsToolPanel()->Visible());
    // The buttons of two control arrays and the single supplement button go through the same check
    // in one list.
    QList<gv::ui::CmdBtn*> buttons = form->xCmdBtn1.all() + form->xToolBtn.all();
    buttons.append(form->xfCmdBtn(3));
    for (gv::ui::CmdBtn* button : buttons) {
        SCOPED_TRACE(button->name().toStdString() + std::to_string(button->index()));
        QWidget* widget = button->widget();
        // A hidden button is skipped, because the point would then show whatever lies at its place
        // and the check would say nothing about covering.
        if (!widget->isVisible()) {
            continue;
        }
        // The point lies in the middle of the button, three pixels up from its height, so it is
        // still inside the button but close enough to notice a bar that overlaps its lower edge.
        const QPoint lowerEdge =
            widget->mapTo(form->window(), QPoint(widget->width() / 2, widget->height() - 3));
        QWidget* seen = form->window()->childAt(lowerEdge);
        // childAt returns the innermost widget at the point, which may be a part of the button, so
        // a descendant counts as the button itself.
        EXPECT_TRUE(seen == widget || widget->isAncestorOf(seen));
    }
    gv::ui::Grid& lines = *form->vsDenpyo();
    const QWidget* check = form->xCGenVisible()->widget();
    const int checkRight = check->mapTo(form->window(), QPoint(check->width(), 0)).x();
    const gv::ui::Rect cost = lines.cellRect(0, colCost);
    // The caption stands against the right edge of its cell, so its left end is that edge less the
    // width of the text. The cell's position is converted to pixels and mapped to the window, as
    // the check box's edge is.
    const int captionLeft =
        lines.widget()->mapTo(form->window(), QPoint(gv::ui::toPixels(cost.left + cost.width), 0)).x() -
        QFontMetrics(lines.widget()->font()).horizontalAdvance(lines.text(0, colCost));
    EXPECT_LE(checkRight, captionLeft);
    EXPECT_EQ(form->xCGenVisible()->Caption(), QStringLiteral("◆"));
    testing::closeUnasked(form);
}

TEST_F(VoucherForm, AllocationsOfASaleAreSummedWithoutDeletedMatches) {
    FQV2XD122* form = fixture.open(1, 102);
    ASSERT_NE(form, nullptr);
    // Hikiate_Get reports through its result whether there are allocations and leaves the sum in
    // gcurHikiate2. Voucher 101 has none, and the second call must set the sum back to 0 instead
    // of leaving the 5,000 of voucher 102.
    EXPECT_TRUE(form->Hikiate_Get(102, 0));
    EXPECT_EQ(gcurHikiate2, yen(5000));
    EXPECT_FALSE(form->Hikiate_Get(101, 0));
    EXPECT_EQ(gcurHikiate2, gv::Currency());
}

TEST_F(VoucherForm, BranchWithoutClosingInformationIsRefused) {
    FQV2XD122* form = fixture.open(2, 0, 0, 1002);  // customer closing on the 20th
    ASSERT_NE(form, nullptr);
    gv::ui::Combo& branch = *form->xCDenK(0);
    // The present entry is noted first, because a refused change has to bring the list back to it.
    const int home = branch.ListIndex();
    ASSERT_GE(home, 0);
    branch.setTag(branch.Text());

    fixture.env.answer(gv::ui::Answer::Ok);
    // The new entry is found by the pair of branch 2 and store 0. Setting it starts the check of
    // the closing information, which fails for this customer and raises the message.
    branch.setListIndex(form->ComboIndexOfBranch(2, 0, branch));
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_EQ(fixture.env.messages()[0].text,
              QStringLiteral("締情報が取得できませんでした。締情報を確認してください。"));
    EXPECT_EQ(branch.ListIndex(), home);
    // The list and the form's own branch code must both be back, or the voucher would be saved
    // under a branch other than the one shown.
    EXPECT_EQ(form->branchCode(), 1);
    fixture.env.answer(gv::ui::Answer::Yes);
    EXPECT_TRUE(form->unload());
}

TEST_F(VoucherForm, ListsShowCodesAndPaddedTexts) {
    FQV2XD122* form = fixture.open(3, 101);
    ASSERT_NE(form, nullptr);
    const gv::ui::Combo& type = *form->xCDen(0);
    ASSERT_EQ(type.ListCount(), 5);
    // Codes are right-aligned in five characters so that they line up under each other; the fifth
    // entry has code 5.
    EXPECT_EQ(type.SubItem(4, 1), QStringLiteral("    5"));
    // Query B: each branch with store 0, then its stores.
    const gv::ui::Combo& branch = *form->xCDenK(0);
    EXPECT_EQ(branch.SubItem(0, 2), QStringLiteral("    0"));
    // Branch 1 comes first with its stores 0, 1 and 2 at the indexes 0, 1 and 2, so the pair (1,
    // 2) is found at index 2.
    EXPECT_EQ(form->ComboIndexOfBranch(1, 2, branch), 2);
    // Every header combo, with a list query or not, and the branch combo drop their lists in one
    // look: items as high as the combo less 2 pixels, grey lines under and between the columns,
    // the chosen item in blue.
    for (const gv::ui::Combo* combo : {form->xCDen(0), form->xCDen(4), form->xCDen(9), form->xCDenK(0)}) {
        SCOPED_TRACE(combo->name().toStdString() + std::to_string(combo->index()));
        // The item height is in pixels while the combo's height is in the form's units, so it is
        // converted before the 2 pixels are taken off.
        EXPECT_EQ(combo->DefHeight(), gv::ui::toPixels(combo->Height()) - 2);
        EXPECT_EQ(combo->ItemBorder(), 1);
        EXPECT_EQ(combo->ItemBorderColor(), 0xE0E0E0u);
        EXPECT_EQ(combo->ItemVertBorder(), 1);
        EXPECT_EQ(combo->ItemVertBorderColor(), 0xE0E0E0u);
        // An OLE colour keeps blue in its high byte: 0xC56B32 is red 0x32, green 0x6B and blue
        // 0xC5.
        EXPECT_EQ(combo->SelectedColor(), 0xC56B32u);
    }
}

TEST_F(VoucherForm, StartUpLoadErrorIsReportedAndClosesTheForm) {
    // The table is dropped before the opening so that the failure falls into the load. The
    // returned form is ignored, as the form closes itself.
    fixture.execute(QStringLiteral("DROP TABLE TDenHiyoInfo"));
    fixture.env.answer(gv::ui::Answer::Ok);
    fixture.open(1, 101);
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_EQ(fixture.env.messages()[0].icon, gv::ui::MsgIcon::Exclamation);
    EXPECT_EQ(fixture.terminated, QList<std::int32_t>{0});
}

TEST_F(VoucherForm, SplitVoucherIsOnlyViewedWhileApportionmentIsSwitchedOff) {
    // Two apportionment rows make 102 a split voucher, and the second statement switches the
    // option off. Both are needed for the form to open differently from the mode asked for.
    fixture.execute(
        QStringLiteral("INSERT INTO TDenBaseSInfo ([TDenBase-No], [TDenBase-ANo]) VALUES (102, 1), (102, 2);"
                       "UPDATE QVSysOption SET Value = 0 WHERE OptNo = 14 AND Category = ''"));
    FQV2XD122* form = fixture.open(1, 102);
    ASSERT_NE(form, nullptr);
    // The voucher was asked for in mode 1 but comes up in mode 3, so the edit button reads 参照 and
    // offers no correction.
    EXPECT_EQ(form->screenMode(), 3);
    EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("参照"));
}

TEST_F(VoucherForm, NewVoucherWarnsOfAnExpiredNoxDate) {
    fixture.execute(
        QStringLiteral("UPDATE TVehiInfo SET [TVehi-NoxDT] = '2020-01-01 00:00:00' WHERE [TVehi-No] = 1"));
    fixture.env.answer(gv::ui::Answer::Ok);
    FQV2XD122* form = fixture.open(2, 0, 1, 1001);
    ASSERT_NE(form, nullptr);
    // The expired date is a warning and no refusal: one message appears and the form stays open.
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_EQ(fixture.env.messages()[0].text, gv::suite::SysHelper::PlateText(u"品川", u"330", u"あ", 1234) +
                                                  QStringLiteral("⇒　ＮＯｘ有効期限を超える車両です。"));
}

TEST_F(VoucherForm, PendingWorkMarksItsButtonAndFiresOnce) {
    // Three open items and one already taken up by a later voucher, of a sale of customer 1001's
    // vehicle 1; one item of another customer with the same vehicle.
    fixture.execute(QStringLiteral(
        "INSERT INTO TDenAfterInfo ([TDenAfter-No], [TDenAfter-No2], [TDenAfter-Type], [TDenAfter-TokuNo], "
        "[TDenAfter-VehiNo]) VALUES (500, 1, 4, 1001, 1), (500, 2, 4, 1001, 1), (500, 3, 4, 1001, 1), "
        "(500, 4, 4, 1001, 1), (501, 1, 4, 1002, 1);"
        "INSERT INTO TDenDetInfo ([TDenDet-No], [TDenDet-Seq], [TDenAft-No], [TDenAft-No2], [TDenAft-DenNo]) "
        "VALUES "
        "(500, 1, 500, 1, 0), (500, 2, 500, 2, 0), (500, 3, 500, 3, 0), (500, 4, 500, 4, 777), (501, 1, 501, "
        "1, 0)"));
    FQV2XD122* form = fixture.open(2, 0, 1, 1001);
    ASSERT_NE(form, nullptr);
    // Items 1 to 3 of voucher 500 count. Item 4 is out because its detail line names voucher 777,
    // and the item of 501 belongs to customer 1002.
    EXPECT_EQ(form->AftCount_Get(1, 1001), 3);
    EXPECT_EQ(form->xCmdBtn1(4)->Tag(), QStringLiteral("3"));
    // With blue in the high byte, 0xC0C0FF is full red with paler green and blue, a light red that
    // makes the button stand out.
    EXPECT_EQ(form->xCmdBtn1(4)->BackColor(), 0xC0C0FFu);
    EXPECT_EQ(form->Timer1()->Interval(), 500);
    fixture.env.advance(500);
    // An interval of 0 stops the timer. It fires once after 500 ms and does not repeat while the
    // voucher is open.
    EXPECT_EQ(form->Timer1()->Interval(), 0);
}

TEST_F(VoucherForm, BranchOfAVoucherWithAllocationsStays) {
    FQV2XD122* form = fixture.open(1, 102);  // customer 1002 closes on the 20th, which branch 1 has
    ASSERT_NE(form, nullptr);
    gv::ui::Combo& branch = *form->xCDenK(0);
    const int stored = branch.ListIndex();
    branch.setTag(branch.Text());
    fixture.env.answer(gv::ui::Answer::Ok);
    // The move goes to store 2 of the same branch, whose closing information exists, so it is the
    // allocations that stop it and not the check before.
    branch.setListIndex(form->ComboIndexOfBranch(1, 2, branch));
    ASSERT_EQ(fixture.env.messages().size(), 1);
    const gv::ui::MsgBox& box = fixture.env.messages()[0];
    EXPECT_EQ(box.title, QStringLiteral("伝票作成"));
    EXPECT_EQ(box.text,
              QStringLiteral("この伝票には既に入金引当が行われています。\r\n\r\n売上引当済み金額 = 5,000 "
                             "諸費用引当済み金額 = 0\r\n拠点変更はできません！"));
    EXPECT_EQ(branch.ListIndex(), stored);
    EXPECT_EQ(form->storeCode(), 1);
}

TEST_F(VoucherForm, AcceptedBranchChangeMovesTheVoucher) {
    FQV2XD122* form = fixture.open(2, 0, 0, 1001);  // closes at the month's end, which both branches have
    ASSERT_NE(form, nullptr);
    gv::ui::Combo& branch = *form->xCDenK(0);
    branch.setTag(branch.Text());
    // The customer's closing day exists in branch 2 as well and the new voucher has no
    // allocations, so the move goes through without a message.
    branch.setListIndex(form->ComboIndexOfBranch(2, 1, branch));
    EXPECT_TRUE(fixture.env.messages().isEmpty());
    EXPECT_EQ(form->branchCode(), 2);
    EXPECT_EQ(form->storeCode(), 1);
    // Three records have to follow the list: the voucher itself, the branch's settings and the
    // store's data. One left behind would mix two branches in one voucher.
    EXPECT_EQ(gv::vb::clng(gcolDenBase->GetValue(u"TDenBase-BranchCD")), 2);
    EXPECT_EQ(gv::vb::clng(gcolSelf->GetValue(u"TSelfInfo-BranchCD")), 2);
    EXPECT_EQ(gv::vb::cstr(gcolTenpo->GetValue(u"TNAME")), QStringLiteral("北支店工場"));
}

TEST_F(VoucherForm, WorkGroupOfASavedVoucherRewritesOnlyTheHeadingLine) {
    FQV2XD122* form = fixture.open(1, 101);
    ASSERT_NE(form, nullptr);
    // The total is kept from before the change, as the point is that a saved voucher's costs are
    // not worked out again.
    const gv::Currency costs = amount(form->xNSum(6));
    form->xCDen(1)->setListIndex(FindItemDataIndex(QStringLiteral("2"), *form->xCDen(1)));
    EXPECT_EQ(form->vsDenpyo()->text(1, 0), QStringLiteral("1"));
    EXPECT_EQ(form->vsDenpyo()->text(1, 1), QStringLiteral("集計"));
    EXPECT_EQ(form->vsDenpyo()->text(1, 2), QStringLiteral("2"));
    EXPECT_EQ(form->vsDenpyo()->text(1, 6), QStringLiteral("一般"));
    // The rate stays at 9,240, whereas a new voucher switches to 8,800 for the same group. Rates
    // already agreed on a saved voucher are left alone.
    EXPECT_EQ(gv::vb::ccur(form->xNDen(2)->Value()), yen(9240));
    EXPECT_EQ(amount(form->xNSum(6)), costs);
}

TEST_F(VoucherForm, LockedCostsStayWhenTheWorkGroupChanges) {
    FQV2XD122* form = fixture.open(2, 0, 1, 1001);
    ASSERT_NE(form, nullptr);
    const gv::Currency costs = amount(form->xNSum(6));
    // Without costs to begin with, the comparison at the end would set 0 against 0 and pass even
    // if the lock did nothing.
    ASSERT_NE(costs, gv::Currency());
    form->setTag(QStringLiteral("LockMode"));
    form->xCDen(1)->setListIndex(FindItemDataIndex(QStringLiteral("2"), *form->xCDen(1)));
    // The lock covers the costs and not the rates, which still follow the general group.
    EXPECT_EQ(gv::vb::ccur(form->xNDen(2)->Value()), yen(8800));
    EXPECT_EQ(amount(form->xNSum(6)), costs);
}

TEST_F(VoucherForm, ClosingACorrectionReleasesTheEditLock) {
    FQV2XD122* form = fixture.open(1, 101);
    ASSERT_NE(form, nullptr);
    gv::suite::DbAccess access;
    gv::db::Connection check;
    // The lock is counted over a second connection, so the test sees what another workstation
    // would see and not the form's own uncommitted state.
    ASSERT_EQ(access.OpenConnection(check), 0);
    form->xCmdBtn_Click(0);  // 編集 takes the lock
    fixture.env.advance(600);
    EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集中"));
    EXPECT_TRUE(form->Caption().contains(QStringLiteral("≪伝票訂正≫")));
    EXPECT_TRUE(form->vsPanel(1)->Enabled());
    // A lock is a row in QVLock that names the table and the voucher number. One row must exist
    // during the correction and none after the close.
    ASSERT_EQ(access.CountRows(check, u"QVLock", u"[TableName] = 'TDenBaseInfo' AND [KeyNo] = 101"), 1);
    fixture.env.answer(gv::ui::Answer::Yes);
    EXPECT_TRUE(form->unload());
    EXPECT_EQ(access.CountRows(check, u"QVLock", u"[TableName] = 'TDenBaseInfo' AND [KeyNo] = 101"), 0);
}

TEST_F(VoucherForm, ACorrectionClosesEvenWhenTheLockCannotBeReleased) {
    FQV2XD122* form = fixture.open(1, 101);
    ASSERT_NE(form, nullptr);
    form->SetScreenMode(true, 1);
    // The table goes away after the form has entered correction, so the failure falls on the
    // release during the close. The form must still close and report 0 to the host.
    fixture.execute(QStringLiteral("DROP TABLE QVLock"));
    fixture.env.answer(gv::ui::Answer::Yes);
    EXPECT_TRUE(form->unload());
    EXPECT_EQ(fixture.terminated, QList<std::int32_t>{0});
}

TEST_F(VoucherForm, LastMileageAndKeptOil) {
    fixture.execute(QStringLiteral(
        "INSERT INTO TJrnlBase ([TJBase-No], [TJBase-UriDT], [TJBase-Km], [TJBase-VehiNo]) VALUES "
        "(1, '2024-12-01 00:00:00', 160000, 3), (2, '2023-01-01 00:00:00', 90000, 3)"));
    FQV2XD122* form = fixture.open(1, 101);
    ASSERT_NE(form, nullptr);
    // The latest date decides: the entry of December 2024 with 160,000 km wins over sale 102, and
    // the one of January 2023 is older still.
    EXPECT_EQ(form->LastKm_Get(3), yen(160000));  // later than the sale 102's 152000
    // A vehicle without any record yields 0 and not an error.
    EXPECT_EQ(form->LastKm_Get(99), gv::Currency());

    // Kept oil of customer 1001: 10 litres; the intake's lines use 4.
    ASSERT_TRUE(form->Picture3()->Visible());
    EXPECT_EQ(gv::vb::cdbl(form->xNDen(5)->Value()), 10);
    gv::ui::Grid& lines = *form->vsDenpyo();
    lines.clear(gv::RowTable::Scope::Scrollable, gv::RowTable::What::Contents);
    // The clear above covers the scrollable cells, so the line numbers in column 0 are emptied
    // separately. Left in place, they would mark the rows as used.
    for (int r = 1; r < lines.Rows(); ++r) {
        lines.setText(r, 0, QString());  // the line numbers of the stored lines
    }
    const struct {
        const char* code;
        const char* quantity;
    } oil[] = {{"10900", "3"}, {"10900", "1"}, {"10800", ""}};
    // Rows 2 to 4 are filled: two oil lines with 3 and 1 litres and a line of another code without
    // a quantity, which adds nothing.
    for (int i = 0; i < 3; ++i) {
        lines.setText(2 + i, 0, QString::number(2 + i));
        lines.setText(2 + i, 2, QString::fromLatin1(oil[i].code));
        lines.setText(2 + i, 9, QString::fromLatin1(oil[i].quantity));
    }
    form->KeepOilLine();
    // The remainder is 10 - (3 + 1) = 6 litres and goes into row 5, the first row after the filled
    // ones. The 4 litres used are noted in the voucher record.
    EXPECT_EQ(lines.text(5, 5), QStringLiteral("ｵｲﾙｷｰﾌﾟ残量：6ﾘｯﾄﾙ"));
    EXPECT_EQ(gv::vb::cdbl(gcolDenBase->GetValue(u"TDenBase-MinusOil")), 4);
}

TEST_F(VoucherForm, NewVoucherOfAStoreTakesTheStoresDefaults) {
    fixture.execute(
        QStringLiteral("INSERT INTO TTenpoInfo (BranchCD, TCODE, TNAME, Youto, [TTen-Env1001], "
                       "[TTen-Env1002], [TTen-Env1003], "
                       "[TTen-DlDate]) VALUES (1, 3, '第三工場', 0, 2, 3, 12, 0)"));
    // The entry object is built by hand here, because the voucher has to open for store 3 and the
    // fixture's open takes no store.
    fixture.entry = std::make_unique<CQV2XD122>();
    fixture.entry->setBCODE(1);
    fixture.entry->setTCODE(3);
    fixture.entry->setID(1);
    fixture.entry->setShowMode(2);
    fixture.entry->setDenNo(0);
    fixture.entry->setVehiNo(0);
    fixture.entry->setUserNo(1001);
    fixture.entry->ShowForm();
    FQV2XD122* form = fixture.entry->form();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(gv::vb::clng(gcolDenBase->GetValue(u"TDenBase-TCODE")), 3);
    // The three defaults of the store, 2, 3 and 12, land in this order in the combos 1 to 3.
    EXPECT_EQ(form->xCDen(1)->ItemData(form->xCDen(1)->ListIndex()), 2);
    EXPECT_EQ(form->xCDen(2)->ItemData(form->xCDen(2)->ListIndex()), 3);
    EXPECT_EQ(form->xCDen(3)->ItemData(form->xCDen(3)->ListIndex()), 12);
}

TEST_F(VoucherForm, HeaderListsLineUpTheirCodes) {
    // Eight mechanics: the pop-up list grows 200 twips wider, once.
    fixture.execute(QStringLiteral("DELETE FROM TEmployees WHERE [TEmplo-Mecha] = 1 AND [TEmplo-Code] > 12"));
    fixture.execute(QStringLiteral(
        "INSERT INTO TEmployees ([TEmplo-Code], [TEmplo-Name], [TEmplo-Mecha], [TEmplo-MechaSeq]) VALUES "
        "(13, 'メカ三', 1, 3), (14, 'メカ四', 1, 4), (15, 'メカ五', 1, 5), (16, 'メカ六', 1, 6), "
        "(17, 'メカ七', 1, 7), (18, 'メカ八', 1, 8)"));
    FQV2XD122* form = fixture.open(3, 101);
    ASSERT_NE(form, nullptr);
    // Work-group names of up to 4 full-width characters: every text padded to 8 bytes.
    const gv::ui::Combo& groups = *form->xCDen(1);
    ASSERT_EQ(groups.ListCount(), 4);
    // 車検 takes 4 bytes and gets 4 spaces, while 一般整備 already fills the 8 bytes and gets none.
    EXPECT_EQ(groups.List(0), QStringLiteral("車検    "));
    EXPECT_EQ(groups.List(1), QStringLiteral("一般整備"));
    EXPECT_EQ(groups.SubItem(0, 1), QStringLiteral("    1"));
    EXPECT_EQ(groups.SubItem(0, 2), QStringLiteral("    1"));
    gv::ui::Grid& mechanics = *form->vsNavi(4);
    EXPECT_EQ(mechanics.Rows(), 8);
    EXPECT_EQ(mechanics.Width(), 3000 + 200);
    EXPECT_TRUE(mechanics.ColHidden(2));
    // Loading the list again must leave the width at 3,200. If the 200 were added on each load, it
    // would now be 3,400.
    form->LoadTagLists(4);
    EXPECT_EQ(mechanics.Width(), 3000 + 200);
    // A pop-up list of seven records or fewer is 268 twips a record high (three special amount texts).
    EXPECT_EQ(form->vsNavi(3)->Height(), 268 * 3);
}

}  // namespace
}  // namespace garavio::voucher
