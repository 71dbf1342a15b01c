// The estimate form's modes (estimate or order, and the screen modes), its lists and masters, and
// the module routines every form of the library calls.
#include <gtest/gtest.h>

#include <QDateTime>

#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "platform/db/recordset.h"
#include "platform/db/testing/statement_faults.h"
#include "platform/rows/row_table.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/values/clock.h"
#include "platform/values/sjis.h"
#include "platform/values/vb.h"

namespace garavio::estimate {
namespace {

using testing::EstimateFixture;

// Googletest builds a new object for each test, so SQL edits and branch settings go through a
// fresh `fixture`, and a test makes them before it calls `open`. The mode colours
// `glngModeCaptionColor` and `glngModeBackColor` are globals outside it, so a test that relies on
// particular values has to set them itself or have a form set them.
class EstimateModes : public ::testing::Test {
  protected:
    EstimateFixture fixture;
};

// The caption laid out to 164 bytes of the Japanese code page before the caption parts.
TEST_F(EstimateModes, EachScreenModeHasItsCaptionButtonAndColours) {
    struct Case {
        int screenMode;
        bool editing;
        QString label;
        // Length of the whole caption in Shift-JIS bytes, where a kanji counts two and an ASCII
        // character one. Label and caption bytes add up to 165 in each case: 18 + 147, 22 + 143,
        // 28 + 137. A longer label therefore makes the caption shorter, and a changed label needs
        // a new number here.
        int bytes;
        QString button0;
        bool print;
    };
    // One form goes through all four modes, so SetFormMode has to undo what the previous mode
    // left: button 3 goes on, off, off and on again.
    FQV2VSEO01* form = fixture.open(1, 1);
    ASSERT_NE(form, nullptr);
    const QString base = QStringLiteral("見積注文書作成 - Garavio");
    for (const Case& c :
         {Case{1, false, QStringLiteral("  ≪見積注文参照≫"), 147, QStringLiteral("編集"), true},
          Case{1, true, QStringLiteral("  ≪見積注文訂正≫"), 147, QStringLiteral("更新"), false},
          Case{2, true, QStringLiteral("  ≪見積注文新規登録≫"), 143, QStringLiteral("登録"), false},
          Case{3, false, QStringLiteral("  ≪見積注文参照：訂正不可≫"), 137, QStringLiteral("原価更新"),
               true}}) {
        SCOPED_TRACE(c.label.toStdString());
        form->SetFormMode(c.editing, c.screenMode);
        const QString caption = form->Caption();
        EXPECT_TRUE(caption.contains(c.label));
        EXPECT_TRUE(caption.endsWith(base));
        EXPECT_EQ(gv::sjis::byteLength(caption), c.bytes);
        EXPECT_EQ(form->xCmdBtn(0)->CaptionStd(), c.button0);
        EXPECT_EQ(form->xCmdBtn(3)->Enabled(), c.print);
        EXPECT_EQ(form->MainFrame()->Enabled(), c.editing);
        // These four buttons stay off in all four cases, whether editing or not.
        for (int off : {2, 5, 6, 10}) {
            EXPECT_FALSE(form->xCmdBtn(off)->Enabled());
        }
    }
    // The estimate and the order: panels, title, colours, and back.
    form->SetEstimateOrderMode(1);
    // The two panels exclude each other, so both are checked. Button 1 names the document the user
    // can switch to, not the one on show.
    EXPECT_TRUE(form->Frame2(1)->Visible());
    EXPECT_FALSE(form->Frame2(0)->Visible());
    EXPECT_EQ(form->xLVSInfo(0)->Caption(), QStringLiteral("注文書　№1"));
    EXPECT_EQ(form->xCmdBtn(1)->CaptionStd(), QStringLiteral("見積書へ"));
    // The switch stores the order's colour in the global and also paints the controls with it; the
    // next line proves the second half on one field.
    EXPECT_EQ(glngModeCaptionColor, 0x626231u);
    EXPECT_EQ(form->xNVS(0)->BorderColor(), 0x626231u);
    EXPECT_FALSE(form->xCmdBtn1(5)->Enabled());
    form->SetEstimateOrderMode(0);
    EXPECT_EQ(form->xLVSInfo(0)->Caption(), QStringLiteral("見積書　№1"));
    EXPECT_EQ(glngModeBackColor, 0xFAE4D2u);
    EXPECT_FALSE(form->xCmdBtn1(5)->Enabled());  // a body price is entered
    // The same button was off in mode 0 with a price entered. With the price at zero the mode is
    // set again, because the check concerns the state that call leaves behind.
    form->xNVS(0)->setValue(0);
    form->SetEstimateOrderMode(0);
    EXPECT_TRUE(form->xCmdBtn1(5)->Enabled());
}

// Delivery processing is offered in reference for an undelivered order with a delivery date.
TEST_F(EstimateModes, DeliveryIsOfferedForAnUndeliveredOrderWithADate) {
    struct Case {
        double number;
        bool offered;
    };
    // Only number 2 may offer button 7. The two refusals around it make the test fail if the
    // button is simply left on, and the one offer if it is left off.
    for (const Case& c : {Case{1, false}, Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.number);
        FQV2VSEO01* form = fixture.open(1, c.number);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->xCmdBtn(7)->Enabled(), c.offered);
    }
}

TEST_F(EstimateModes, AnOrderShowsAsAnOrderInItsColours) {
    // Set before `open`, so that the form opens for branch 2.
    fixture.branch = 2;
    FQV2VSEO01* form = fixture.open(1, 2);
    ASSERT_NE(form, nullptr);
    // No call to SetEstimateOrderMode comes first: opening an order has to bring up its title,
    // panels and colours by itself.
    EXPECT_EQ(form->xLVSInfo(0)->Caption(), QStringLiteral("注文書　№2"));
    EXPECT_TRUE(form->Frame2(3)->Visible());
    EXPECT_TRUE(form->DateFrame(1)->Visible());
    EXPECT_EQ(form->DateFrame(1)->BackColor(), 0xE4E4CBu);
    EXPECT_TRUE(form->xCmdBtn1(2)->Enabled());
}

// The mode colours by control kind and colour code.
TEST_F(EstimateModes, ModeColoursFollowEachControlsColourCode) {
    // A bare form is enough, since ApplyModeColours works from the controls it finds and the two
    // global colours. No database or estimate is opened.
    gv::ui::Form form(QStringLiteral("F"));
    auto* field = form.add<gv::ui::Field>(QStringLiteral("f"));
    auto* num = form.add<gv::ui::Num>(QStringLiteral("n"));
    auto* label = form.add<gv::ui::Label>(QStringLiteral("l"));
    // This frame gets no colour code in the loop below, yet must take the light colour. The frame
    // named "Other" does get the code and must stay as it was, so the choice between frames does
    // not rest on the code.
    auto* date = form.add<gv::ui::Frame>(QStringLiteral("DateFrame"), 3);
    auto* frame = form.add<gv::ui::Frame>(QStringLiteral("Other"));
    const gv::ui::OleColor dark = 0x626231;
    const gv::ui::OleColor light = 0xE4E4CB;
    glngModeCaptionColor = dark;
    glngModeBackColor = light;
    struct Case {
        int code;
        gv::ui::OleColor fieldBack, fieldBorder, numBack, numBorder, numCaption, labelBack;
    };
    // A marker that differs from both mode colours, so an expected `none` means the property was
    // not touched.
    const gv::ui::OleColor none = 0x123456;
    // Code 1 puts the dark colour behind the field, the number and the label; code 2 puts the
    // light one there. Code 3 leaves the number's background alone but draws its border and
    // caption dark, and 7 gives the same result. Code 99 changes nothing.
    for (const Case& c :
         {Case{1, dark, none, dark, light, none, dark}, Case{2, light, none, light, dark, dark, light},
          Case{3, light, dark, none, dark, dark, light}, Case{99, none, none, none, none, none, none},
          Case{7, light, dark, none, dark, dark, light}}) {
        SCOPED_TRACE(c.code);
        for (gv::ui::Control* control :
             {static_cast<gv::ui::Control*>(field), static_cast<gv::ui::Control*>(num),
              static_cast<gv::ui::Control*>(label), static_cast<gv::ui::Control*>(frame)}) {
            // The help ID property carries the colour code. The background is reset on each pass,
            // or a colour from the previous case could pass for a result of this one.
            control->setWhatsThisHelpID(c.code);
            control->setBackColor(none);
        }
        // Border and caption colours are reset on the input controls only; the label and the frame
        // are checked by background alone.
        for (gv::ui::InputControl* input :
             {static_cast<gv::ui::InputControl*>(field), static_cast<gv::ui::InputControl*>(num)}) {
            input->setBorderColor(none);
            input->setCaptionColor(none);
        }
        ApplyModeColours(form);
        EXPECT_EQ(field->BackColor(), c.fieldBack);
        EXPECT_EQ(field->BorderColor(), c.fieldBorder);
        EXPECT_EQ(num->BackColor(), c.numBack);
        EXPECT_EQ(num->BorderColor(), c.numBorder);
        EXPECT_EQ(num->CaptionColor(), c.numCaption);
        EXPECT_EQ(label->BackColor(), c.labelBack);
        EXPECT_EQ(frame->BackColor(), none);
        EXPECT_EQ(date->BackColor(), light);
    }
}

TEST_F(EstimateModes, ComboItemsAreFoundByDataTextAndColumn) {
    gv::ui::Form form(QStringLiteral("F"));
    auto* combo = form.add<gv::ui::Combo>(QStringLiteral("c"));
    // The items share what the searches must tell apart: full-width and half-width letters, upper
    // and lower case, and data 3 held twice. Sub-column 1 holds ten times the data: 10, 30, 30.
    for (const auto& [text, data] : {std::pair{QStringLiteral("ＡＴ"), 1}, std::pair{QStringLiteral("AT"), 3},
                                     std::pair{QStringLiteral("at"), 3}}) {
        const int item = combo->AddItem(text, data);
        combo->AddSubItem(item, 1, QString::number(data * 10));
    }
    // Items 1 and 2 both hold 3, and the first one wins. Empty or non-numeric text gives -1, not
    // an item.
    EXPECT_EQ(FindComboIndexByData(QStringLiteral("3"), *combo), 1);
    EXPECT_EQ(FindComboIndexByData(QString(), *combo), -1);
    EXPECT_EQ(FindComboIndexByData(QStringLiteral("x"), *combo), -1);
    // The text search respects case: "at" passes over "AT" at index 1, and "At" matches nothing.
    EXPECT_EQ(FindComboIndexByText(QStringLiteral("at"), *combo), 2);
    EXPECT_EQ(FindComboIndexByText(QStringLiteral("At"), *combo), -1);
    EXPECT_EQ(FindComboIndexByColumn(QStringLiteral("30"), 1, *combo), 1);
    EXPECT_EQ(FindComboIndexByColumn(QString(), 1, *combo), -1);
}

// The residual rate by the months since first registration, in half-year steps, from the older
// residual table the form reads when there is no newer one; the last matching row wins.
TEST_F(EstimateModes, TheResidualRateFollowsTheHalfYearsSinceFirstRegistration) {
    // Runs before `open`, because the form reads its masters while opening. The two rows for year
    // 1 (0.681, then 0.7) test which one wins; the kind 2 row tests that kinds are kept apart.
    fixture.workstation.execute(
        QStringLiteral("DROP TABLE TVSShutokuZanka_New; DELETE FROM TVSShutokuZanka;"
                       "INSERT INTO TVSShutokuZanka ([TVS-Code], [TVS-Shubetu], [TVS-NM], [TVS-ZankaYear], "
                       "[TVS-ZankaPer]) VALUES "
                       "(1, 1, '1年未満', 0, 0.9), (2, 1, '1年', 1, 0.681), (3, 1, '1.5年', 1.5, 0.561), (4, "
                       "1, '6年', 6, 0.1),"
                       "(5, 1, '1年', 1, 0.7), (6, 2, '1.5年', 1.5, 0.5)"));
    FQV2VSEO01* form = fixture.open(1, 1);
    ASSERT_NE(form, nullptr);
    const QDate today(2025, 2, 1);
    // Pinned only after the form is open, which is enough because the age is worked out when
    // GetResidualRate is called.
    gv::PinnedClock clock(QDateTime(today, QTime(9, 0)));
    struct Case {
        QDate registered;
        std::int16_t kind;
        double rate;
    };
    // Months are cut down to half years: 12 and 17 give 1 year (0.7), 18 gives 1.5 (0.561), 77
    // gives 6 (0.1). 78 gives 6.5, which has no row, so the rate is 0 rather than that of the
    // nearest row. A future date gives 0 as well, and so does kind 2 at one year, since its only
    // row is for 1.5.
    for (const Case& c : {Case{today.addMonths(-12), 1, 0.7}, Case{today.addMonths(-17), 1, 0.7},
                          Case{today.addMonths(-18), 1, 0.561}, Case{today.addMonths(-77), 1, 0.1},
                          Case{today.addMonths(-78), 1, 0}, Case{today.addMonths(1), 1, 0},
                          Case{QDate(2025, 1, 31), 1, 0.9}, Case{today.addMonths(-12), 2, 0}}) {
        SCOPED_TRACE(c.registered.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(GetResidualRate(c.kind, c.registered), gv::Currency::fromDouble(c.rate));
    }
    EXPECT_EQ(form->vsTVSShutokuZanka()->Cols(), 4);
}

class EstimateLists : public ::testing::Test {
  protected:
    EstimateFixture fixture;
};

TEST_F(EstimateLists, ListsShowRightAlignedCodesAndEqualWidthNames) {
    fixture.workstation.execute(
        QStringLiteral("INSERT INTO TTGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Sort], "
                       "[TGuide-DlDate]) "
                       "VALUES (7, 12, 'ABC', 9, 0), (7, 123456, 'ABCDEFG', 10, 0)"));
    FQV2VSEO01* form = fixture.open(1, 1);
    ASSERT_NE(form, nullptr);
    gv::ui::Combo& reasons = *form->xCVS(9);
    // Looked up by code, since the position depends on the fixture's other reasons. The added rows
    // sort as 9 and 10, so code 123456 is expected right after it.
    const int item = FindComboIndexByData(QStringLiteral("12"), reasons);
    ASSERT_GE(item, 0);
    // Codes are padded on the left to five characters; one of six digits is shown whole, not cut.
    EXPECT_EQ(reasons.SubItem(item, 1), QStringLiteral("   12"));
    EXPECT_EQ(reasons.SubItem(item + 1, 1), QStringLiteral("123456"));
    // The longest name has 7 full-width characters, 14 bytes. "ABC" and "ABCDEFG" must be padded
    // to 14 too, which is why lengths are compared in bytes and not characters.
    const int widest = gv::sjis::byteLength(QStringLiteral("家族構成の変化"));
    for (int i = 0; i < reasons.ListCount(); ++i) {
        EXPECT_EQ(gv::sjis::byteLength(reasons.List(i)), widest);
    }
    // Loan companies with their rate in a third column, the drop-down 60 pixels wider.
    gv::ui::Combo& loans = *form->xCVS(7);
    ASSERT_GT(loans.ListCount(), 0);
    EXPECT_EQ(loans.SubItem(0, 2), QStringLiteral("4.9％"));
    // The width comes to 120 here against 60 for the two-column list below: the extra 60 makes
    // room for the rate. Width() is converted to pixels before the caption's size is taken off.
    EXPECT_EQ(loans.DroppedWidth(), gv::ui::toPixels(loans.Width()) - loans.CaptionSize() + 120);
    gv::ui::Combo& plain = *form->xCVS(9);
    EXPECT_EQ(plain.DroppedWidth(), gv::ui::toPixels(plain.Width()) - plain.CaptionSize() + 60);
    // The first three plans head the plan rows.
    EXPECT_EQ(form->xLVSInfo(1)->Caption(), QStringLiteral("プランA"));
    EXPECT_EQ(form->xLVSInfo(3)->Caption(), QStringLiteral("プランC"));
}

TEST_F(EstimateLists, TheBranchListHasARowForEachBranchWithStoresBeforeThem) {
    FQV2VSEO01* form = fixture.open(1, 1);
    ASSERT_NE(form, nullptr);
    gv::ui::Combo& branches = *form->xCVSK(0);
    QStringList rows;
    for (int i = 0; i < branches.ListCount(); ++i) {
        // Each row is joined as name, branch code and store code, so one comparison checks the
        // order and all three columns. The branch's own row has store 0, and a branch without
        // stores, like the third, has just that row.
        rows << branches.List(i) + u'|' + branches.SubItem(i, 1) + u'|' + branches.SubItem(i, 2);
    }
    EXPECT_EQ(
        rows,
        (QStringList{QStringLiteral("本社工場|    1|    0"), QStringLiteral("本社工場/品川販売|    1|    1"),
                     QStringLiteral("北支店|    2|    0"), QStringLiteral("北支店/北支店販売|    2|    2"),
                     QStringLiteral("南支店|    3|    0")}));
    // Branch and store must both match. Store 1 exists, but under branch 1, so asking for it under
    // branch 3 gives -1.
    EXPECT_EQ(form->FindListIndex(2, 2, branches), 3);
    EXPECT_EQ(form->FindListIndex(3, 1, branches), -1);
    EXPECT_EQ(branches.ListIndex(), 1);  // the estimate's branch and store
}

TEST_F(EstimateLists, TheMastersAreReadOnceAndTheOlderResidualTableHasFourColumns) {
    fixture.workstation.execute(QStringLiteral("DROP TABLE TVSShutokuZanka_New"));
    FQV2VSEO01* form = fixture.open(1, 1);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->vsTVSShutokuZanka()->Cols(), 4);
    EXPECT_EQ(gclsCSTax, nullptr);
    EXPECT_GT(form->vsLOAN()->Rows(), 2);
    // The branch's own settings and the automobile tax in code order, both read by the calculators.
    ASSERT_TRUE(gclsCCOLSL);
    EXPECT_EQ(gv::vb::clng(gclsCCOLSL->GetValue(u"TSelfInfo-BranchCD")), 1);
    // The global refers to the form's own table, not to a second copy.
    EXPECT_EQ(gvsTVSShutokuZanka, form->vsTVSShutokuZanka());
    const gv::RowTable& zei = *form->vsTVSJidoushaZei();
    const int code = zei.ColIndex(QStringLiteral("TVS-Code"));
    ASSERT_GE(code, 0);
    // Compared as numbers, since as text "10" would sort before "9". The strict comparison also
    // rules out duplicate codes. Row 0 is left out: the first pair is rows 1 and 2.
    for (int row = 2; row < zei.Rows(); ++row) {
        EXPECT_LT(gv::vb::cdbl(zei.data(row - 1, code)), gv::vb::cdbl(zei.data(row, code)));
    }
    // Created after the form has opened, so the statements that loaded the masters are not in the
    // count.
    gv::db::testing::StatementFaults statements(form->connection());
    form->xCVS(6)->Clear();
    form->LoadMasterList(*form->xCVS(6));
    EXPECT_EQ(statements.count(), 1);  // the staff list only
    // Refilling the staff list must not add to the others: the branch list still has its five
    // rows, not ten.
    EXPECT_EQ(form->xCVSK(0)->ListCount(), 5);
}

}  // namespace
}  // namespace garavio::estimate
