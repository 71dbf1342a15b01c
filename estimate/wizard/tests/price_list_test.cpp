// The wizard's price sources and group tools on the sample database with a pinned clock: the
// cost-item master row of a class, the price-list panel 料金設定, the accessory rows' delete and
// insert, the acquisition-tax detail buttons, the basic recycling fees; and the trade-in
// question with the fee rows that apply only with a trade-in, and the displacement text.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QPointer>

#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/read_back.h"
#include "estimate/wizard/fqv2vseo11.h"
#include "estimate/wizard/tests/wizard_test_support.h"
#include "platform/rows/row_table.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/values/clock.h"
#include "platform/values/oa_date.h"
#include "platform/values/vb.h"

namespace garavio::estimate {
namespace {

using testing::at;
using testing::numberOf;

using gv::ui::Answer;

// Drives an open wizard through its controls and click handlers, then compares the controls with
// the gclsQ records, the working copy the wizard writes to. SetUp opens the estimate, brings up
// the wizard as its dialog and drops the messages raised on the way, so a test sees only its own.
// A test writes its inputs to records or controls, triggers one action and reads the result. The
// records and controls carry over from case to case within a test, so inputs that an action
// changes are written again before the next one. The displacement test at the end calls a static
// function and needs no fixture.
class PriceList : public ::testing::Test {
  protected:
    void SetUp() override {
        FQV2VSEO01* form = fixture.open(1, 1);
        ASSERT_NE(form, nullptr);
        form->xCmdBtn_Click(0);
        form->xCmdBtn_Click(9);
        // The cast is not checked at run time; the dialog name is what ties the object to this
        // type.
        wizard = static_cast<FQV2VSEO11*>(form->dialog(QStringLiteral("FQV2VSEO11")));
        ASSERT_NE(wizard, nullptr);
        fixture.env.clearMessages();
    }
    // Finds the entry by its data code, since positions depend on how the list was filled. Setting
    // the index in code stands in for the user's choice. FAIL leaves only this helper, so the
    // calling test runs on after the failure is recorded.
    void select(gv::ui::Combo& list, int code) {
        for (int i = 0; i < list.ListCount(); ++i) {
            if (list.ItemData(i) == code) {
                list.setListIndex(i);
                return;
            }
        }
        FAIL() << "no entry " << code;
    }
    // A cell of the branch's cost-item master, row 1 being its first class.
    void setMaster(int row, const QString& column, const QString& text) {
        ASSERT_NE(gvsTVSEstOrderItem, nullptr);
        const int col = gvsTVSEstOrderItem->ColIndex(column);
        // A negative index means the master has no such column; the message then names it, and no
        // cell is written.
        ASSERT_GE(col, 0) << column.toStdString();
        gvsTVSEstOrderItem->setText(row, col, text);
    }
    // Row i gets the name 品i and the amount 1000 * (i + 1), from 品0 with 1000 to 品15 with 16000. A
    // row that has moved can thus be recognised by its name and by its amount, and a name parted
    // from its amount shows up.
    void fillAccessories() {
        for (int i = 0; i <= 15; ++i) {
            wizard->xFVSwF2(i)->setText(QStringLiteral("品%1").arg(i));
            wizard->xNVSwF2(i)->setValue(1000 * (i + 1));
        }
    }

    testing::EstimateFixture fixture;
    // Does not own the wizard; it turns null when the wizard is destroyed.
    QPointer<FQV2VSEO11> wizard;
    // Members are built before SetUp runs, so the wizard already opens on this pinned day. The
    // month counts in the tests below are reckoned from 10 June 2026.
    gv::PinnedClock clock{at(2026, 6, 10)};
};

// Class 99999 is not in the master, so the amounts come from row 1, whose cells are set here,
// while the requested class number is still what gets stored.
TEST_F(PriceList, AClassRowFillsTheOtherCostsFeesAndDepositsAMissingClassTheFirstRow) {
    // With 10 percent tax the amount 1000 becomes 1100 and 300 becomes 330. Rounding plays no part
    // in these figures.
    gclsQCCOLEO->SetValue(u"TVSE-ZeiPer", 10);
    gclsQCCOLEO->SetValue(u"TVSE-SyoHasu", 1);
    setMaster(1, QStringLiteral("TVS-FreeVL3"), QStringLiteral("1000"));
    setMaster(1, QStringLiteral("TVS-FreeVL4"), QString());
    setMaster(1, QStringLiteral("TVS-AgencyVL15"), QStringLiteral("300"));
    setMaster(1, QStringLiteral("TVS-HikaVL1"), QStringLiteral("1000"));
    // The cell must count as 0 and not as its leading digits 12.
    setMaster(1, QStringLiteral("TVS-HikaVL2"), QStringLiteral("12x"));
    struct Case {
        bool taxAddedLater;
        double freeVL3;
        double agency15;
    };
    for (const Case& c : {Case{false, 1100, 330}, Case{true, 1000, 300}}) {
        // The visibility of this frame is itself the switch: while it shows, tax is added later
        // and the master's amounts are taken as they stand. It has to be set before the row is
        // applied.
        wizard->FrameTax()->setVisible(c.taxAddedLater);
        wizard->ApplyPriceListRow(99999);
        EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-SKNo"), 99999) << "the missing class is stored";
        EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-FreeVL3"), c.freeVL3);
        EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-FreeVL4"), 0) << "an empty cell counts 0";
        EXPECT_EQ(numberOf(gclsQCCOLEOA, u"TVSE-AgencyVL15"), c.agency15);
        EXPECT_EQ(numberOf(gclsQCCOLEOL, u"TVSE-HikaVL1"), 1000) << "deposits carry no tax";
        EXPECT_EQ(numberOf(gclsQCCOLEOL, u"TVSE-HikaVL2"), 0) << "a cell that is no number counts 0";
    }
}

// Button 0 opens the panel, button 1 takes its values over and button 2 closes it without doing
// so. The insurance months are worked out only when the values are taken over.
TEST_F(PriceList, ThePanelDerivesTheInsuranceMonthsAndClosingKeepsEverything) {
    const double inFourMonths = gv::OaDate::fromDate(QDate(2026, 10, 25)).serial;
    struct Case {
        double expiry;
        double years;
        int env1057;
        double monthsBefore;
        double monthsAfter;
    };
    // Without an expiry date, 2 years give 24 months, and 25 when Env1057 is 1. With an expiry in
    // October 2026 the months from June count instead, which is 4, whatever the years say. With 0
    // years nothing is derived and the 7 months stay.
    const Case cases[] = {
        {0, 2, 1, 7, 25},
        {0, 2, 0, 7, 24},
        {inFourMonths, 2, 0, 7, 4},
        {0, 0, 1, 7, 7},
    };
    for (const Case& c : cases) {
        gclsCCOLSL->SetValue(u"TSelfInfo-Env1057", c.env1057);
        gclsQCCOLEO->SetValue(u"TVSE-ShakenDT", c.expiry);
        // The starting 7 is a figure that none of the derivations gives, so an untouched value can
        // be told from a computed one.
        gclsQCCOLEOL->SetValue(u"TVSE-JibaiTuki", c.monthsBefore);
        wizard->xVSCmd09_Click(0);
        // While the panel is open, the rest of the wizard is locked, so the values it works on
        // cannot change underneath it.
        EXPECT_TRUE(wizard->FramePriceAj()->Visible());
        EXPECT_FALSE(wizard->Frame1()->Enabled());
        EXPECT_FALSE(wizard->SSTab1()->Enabled());
        EXPECT_FALSE(wizard->xOption1(0)->Enabled());
        ASSERT_GT(wizard->xCVS(18)->ListCount(), 0);
        wizard->xCVS(18)->setListIndex(0);
        wizard->xNVS(2)->setValue(c.years);
        wizard->xVSCmd09_Click(1);
        EXPECT_EQ(numberOf(gclsQCCOLEOL, u"TVSE-JibaiTuki"), c.monthsAfter)
            << "expiry " << c.expiry << " years " << c.years << " Env1057 " << c.env1057;
        // The result has to reach the visible period field as well as the record.
        EXPECT_EQ(numberOf(wizard->xNZSpan(2)->Value()), c.monthsAfter);
        EXPECT_EQ(numberOf(gclsQCCOLSVH, u"TVehi-YukoNen"), c.years);
        // The record takes the code of the chosen entry, not its position in the list.
        EXPECT_EQ(numberOf(gclsQCCOLSVH, u"TVehi-JibaisekiCD"), wizard->xCVS(18)->ItemData(0));
        EXPECT_FALSE(wizard->FramePriceAj()->Visible());
        EXPECT_TRUE(wizard->Frame1()->Enabled());
    }

    // 閉じる keeps the working copy as it was, and the trade-in step stays as the option left it.
    wizard->xOpw0(1)->setValue(true);
    // Step 4 is already off before the panel opens. Closing must therefore bring back the earlier
    // state of each step instead of enabling them all: step 3 returns and step 4 stays off.
    ASSERT_FALSE(wizard->xOption1(4)->Enabled());
    const double years = numberOf(gclsQCCOLSVH, u"TVehi-YukoNen");
    const double insurance = numberOf(gclsQCCOLSVH, u"TVehi-JibaisekiCD");
    wizard->xVSCmd09_Click(0);
    // Both inputs are moved away from the stored values, so anything the close button let through
    // would show in the comparisons below.
    wizard->xNVS(2)->setValue(years + 3);
    wizard->xCVS(18)->setListIndex(-1);
    wizard->xVSCmd09_Click(2);
    EXPECT_EQ(numberOf(gclsQCCOLSVH, u"TVehi-YukoNen"), years);
    EXPECT_EQ(numberOf(gclsQCCOLSVH, u"TVehi-JibaisekiCD"), insurance);
    EXPECT_FALSE(wizard->xOption1(4)->Enabled());
    EXPECT_TRUE(wizard->xOption1(3)->Enabled());
    EXPECT_TRUE(wizard->SSTab1()->Enabled());
}

// Delete moves the rows below up by one and leaves the last row empty; insert moves them down by
// one and leaves the current row empty. An insert needs row 15 to be free, since its content would
// otherwise be pushed off the end.
TEST_F(PriceList, DeleteAndInsertMoveTheAccessoryRowsOnlyFromARealRow) {
    struct Case {
        const char* what;
        QString mark;
        int button;
        QString lastName;
        double lastAmount;
        QString name0, name3, name15;
        double amount0, amount3, amount15;
    };
    const QString n = QStringLiteral("品%1");
    // Deleting row 0 brings 品1 with 2000 to row 0 and 品4 with 5000 to row 3. Inserting at row 3
    // empties it and brings 品14 with 15000 to row 15. A name or an amount alone in row 15 is
    // enough to stop the insert. Mark 16 is the subtotal line and an empty mark means no current
    // row; both leave every row as it was.
    const Case cases[] = {
        {"delete row 0", QStringLiteral("0"), 1, n.arg(15), 16000, n.arg(1), n.arg(4), QString(), 2000, 5000,
         0},
        {"insert with a named last row", QStringLiteral("3"), 2, n.arg(15), 16000, n.arg(0), n.arg(3),
         n.arg(15), 1000, 4000, 16000},
        {"insert below a free last row", QStringLiteral("3"), 2, QString(), 0, n.arg(0), QString(), n.arg(14),
         1000, 0, 15000},
        {"insert with an amount in a nameless last row", QStringLiteral("3"), 2, QString(), 500, n.arg(0),
         n.arg(3), QString(), 1000, 4000, 500},
        {"delete from the subtotal", QStringLiteral("16"), 1, n.arg(15), 16000, n.arg(0), n.arg(3), n.arg(15),
         1000, 4000, 16000},
        {"insert from the subtotal", QStringLiteral("16"), 2, QString(), 0, n.arg(0), n.arg(3), QString(),
         1000, 4000, 0},
        {"no current row", QString(), 1, n.arg(15), 16000, n.arg(0), n.arg(3), n.arg(15), 1000, 4000, 16000},
    };
    for (const Case& c : cases) {
        // All rows are filled anew, since the previous case may have shifted them; only then is
        // the last row set to what this case needs.
        fillAccessories();
        wizard->xFVSwF2(15)->setText(c.lastName);
        wizard->xNVSwF2(15)->setValue(c.lastAmount);
        // The current row is kept in the tag of button 1, and the insert button 2 reads it from
        // there too, so the mark goes on button 1 whichever button is clicked.
        wizard->xVSCmdF2(1)->setTag(c.mark);
        wizard->xVSCmdF2_Click(c.button);
        EXPECT_EQ(wizard->xFVSwF2(0)->Text(), c.name0) << c.what;
        EXPECT_EQ(wizard->xFVSwF2(3)->Text(), c.name3) << c.what;
        EXPECT_EQ(wizard->xFVSwF2(15)->Text(), c.name15) << c.what;
        EXPECT_EQ(numberOf(wizard->xNVSwF2(0)->Value()), c.amount0) << c.what;
        EXPECT_EQ(numberOf(wizard->xNVSwF2(3)->Value()), c.amount3) << c.what;
        EXPECT_EQ(numberOf(wizard->xNVSwF2(15)->Value()), c.amount15) << c.what;
    }
}

TEST_F(PriceList, TheItemListsLineUpWithTheRowFieldsSoANameShowsWhole) {
    struct Case {
        gv::ui::Grid* list;
        gv::ui::Control* name;
    };
    // Each item list is paired with the first name field of the group it serves.
    for (const Case& c :
         {Case{wizard->vsNavi(0), wizard->xFVSwF2(0)}, Case{wizard->vsNavi(1), wizard->xFVSwT2(0)}}) {
        ASSERT_EQ(c.list->Cols(), 2);
        // The first column is exactly as wide as the name field, so a name that fits the field
        // also fits the list. The amount column has to find room in what is left of the list's
        // width.
        EXPECT_EQ(c.list->ColWidth(0), c.name->Width()) << c.list->index();
        EXPECT_GT(c.list->ColWidth(1), 0) << c.list->index();
        EXPECT_LE(c.list->ColWidth(0) + c.list->ColWidth(1), c.list->Width()) << "no sideways scrolling";
        EXPECT_EQ(c.list->ColAlignment(1), gv::Align::Right);
    }
    EXPECT_FALSE(wizard->vsNavi(0)->text(0, 0).isEmpty()) << "the sample master names its first accessory";
}

// Button 1 opens the detail panel or, if it is open, closes it. Car state 1 leads to Frame12,
// whose confirm button is 5, and car state 2 to Frame10, whose confirm button is 3. Both confirm
// buttons write the tax to the same field, xNVSwA3(3), and close their panel.
TEST_F(PriceList, TheDetailOpensAndClosesByTheCarStateAndConfirmsItsTax) {
    ASSERT_TRUE(wizard->xVSCmd3(1)->Visible());
    select(*wizard->xCVS(1), 1);
    wizard->xOption1(3)->setValue(true);
    wizard->xVSCmd3_Click(1);
    EXPECT_TRUE(wizard->Frame12()->Visible());
    EXPECT_TRUE(wizard->Label1(20)->Visible());
    EXPECT_TRUE(wizard->xOpKeigenNew(0)->Value());
    // Moves the choice away from the first option, so that the reopened panel shows whether it was
    // reset.
    wizard->xOpKeigenNew(2)->setValue(true);
    wizard->xVSCmd3_Click(1);
    EXPECT_FALSE(wizard->Frame12()->Visible());
    EXPECT_FALSE(wizard->Label1(20)->Visible());
    wizard->xVSCmd3_Click(1);
    EXPECT_TRUE(wizard->xOpKeigenNew(0)->Value()) << "reopened on 軽減適用なし";
    EXPECT_FALSE(wizard->xOpKeigenNew(2)->Value());
    wizard->xNVSwA3n(2)->setValue(8100);
    wizard->xVSCmd3_Click(5);
    EXPECT_EQ(numberOf(wizard->xNVSwA3(3)->Value()), 8100);
    EXPECT_FALSE(wizard->Frame12()->Visible());

    select(*wizard->xCVS(1), 2);
    wizard->xVSCmd3_Click(1);
    EXPECT_TRUE(wizard->Frame10()->Visible());
    // A different amount from the 8100 confirmed before, so the shared tax field cannot pass with
    // its old content.
    wizard->xNVSwA3(19)->setValue(4500);
    wizard->xVSCmd3_Click(3);
    EXPECT_EQ(numberOf(wizard->xNVSwA3(3)->Value()), 4500);
    EXPECT_FALSE(wizard->Frame10()->Visible());
    EXPECT_FALSE(wizard->Label1(20)->Visible());
}

// Env1004 supplies the fee in field 0 and Env1005 the fund fee in field 5. A hidden fund-fee field
// is left alone, so that no fee counts that the user cannot see.
TEST_F(PriceList, BasicRecyclingTakesTheCompanyFeesTheFundFeeOnlyWhenShown) {
    gclsCCOLSL->SetValue(u"TSelfInfo-Env1004", 130);
    gclsCCOLSL->SetValue(u"TSelfInfo-Env1005", 380);
    for (bool shown : {true, false}) {
        // Back to 0 first, or the 380 of the shown round would still stand in the hidden one.
        wizard->xNVSwA3r(5)->setValue(0);
        wizard->xNVSwA3r(5)->setVisible(shown);
        wizard->xVSCmd3_Click(0);
        EXPECT_EQ(numberOf(wizard->xNVSwA3r(0)->Value()), 130);
        EXPECT_EQ(numberOf(wizard->xNVSwA3r(5)->Value()), shown ? 380 : 0);
    }
}

// --- the trade-in question ----------------------------------------------------------------------

TEST_F(PriceList, NoTradeInZeroesTheNamedFeeRowsAndYesPutsTheirAmountsBack) {
    struct Case {
        QString env1046;
        bool rowA, rowB, unnamed;  // which rows the answer 無し zeroes
    };
    // Env1046 is a list of fee names separated by tabs, and a row is meant when its name equals
    // one of them. The third value has empty parts at the start and the end; they must not match
    // the row that has no name.
    const Case cases[] = {
        {QStringLiteral("下取手数料\t下取査定料"), true, true, false},
        {QStringLiteral("下取手数料"), true, false, false},
        {QStringLiteral("\t下取査定料\t\t"), false, true, false},
        {QString(), false, false, false},
    };
    for (const Case& c : cases) {
        gclsCCOLSL->SetValue(u"TSelfInfo-Env1046", c.env1046);
        // Starts each case from the answer with a trade-in, so that choosing the other option
        // below is a real change.
        wizard->xOpw0(0)->setValue(true);
        // The rows come from two different groups of fields, since a named fee may stand in
        // either.
        const struct {
            gv::ui::Field* name;
            gv::ui::Num* amount;
            QString text;
            int remembered;
        } rows[] = {{wizard->xTVSwZ3(0), wizard->xNVSwZ3(0), QStringLiteral("下取手数料"), 5000},
                    {wizard->xTVSwA3(5), wizard->xNVSwA3(5), QStringLiteral("下取査定料"), 3000},
                    {wizard->xTVSwZ3(6), wizard->xNVSwZ3(6), QString(), 700}};
        for (const auto& r : rows) {
            r.name->setText(r.text);
            r.amount->setValue(r.remembered);
            // The help ID serves as the memory of the amount: it outlasts the zeroing of the
            // value, and the answer with a trade-in restores from it.
            r.amount->setWhatsThisHelpID(r.remembered);
        }
        wizard->xOpw0(1)->setValue(true);
        EXPECT_TRUE(fixture.env.messages().isEmpty()) << "nothing to clear: no question";
        EXPECT_FALSE(wizard->xOption1(4)->Enabled());
        // TVSE-TradeIn holds 1 for no trade-in and 2 for a trade-in, the reverse of the option
        // indexes 1 and 0.
        EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-TradeIn"), 1);
        EXPECT_EQ(numberOf(rows[0].amount->Value()), c.rowA ? 0 : 5000) << c.env1046.toStdString();
        EXPECT_EQ(numberOf(rows[1].amount->Value()), c.rowB ? 0 : 3000) << c.env1046.toStdString();
        EXPECT_EQ(numberOf(rows[2].amount->Value()), 700) << "an empty part names no row";
        // Both amounts are cleared by hand, also where the setting names no row. If the amount
        // then stays 0, the restore was limited to the named rows.
        rows[0].amount->setValue(0);
        rows[1].amount->setValue(0);
        wizard->xOpw0(0)->setValue(true);
        EXPECT_TRUE(wizard->xOption1(4)->Enabled());
        EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-TradeIn"), 2);
        EXPECT_EQ(numberOf(rows[0].amount->Value()), c.rowA ? 5000 : 0);
        EXPECT_EQ(numberOf(rows[1].amount->Value()), c.rowB ? 3000 : 0);
    }
}

// Choosing no trade-in while trade-in data is present asks first. Cancel has to undo the choice
// itself as well as keep the data, and Ok clears the fields, their tags and the working records
// together.
TEST_F(PriceList, NoTradeInWithDataAsksAndCancelKeepsItOkClearsTheTradeIn) {
    struct Case {
        double appraisal;
        QString maker;
        QString frame;
        const char* question;
    };
    // An appraisal amount brings the question about amounts; a maker or a frame number alone
    // brings the one about vehicle information.
    const Case cases[] = {
        {500000, QString(), QString(), "下取車両の金額が設定されております。クリアしますか？"},
        {0, QStringLiteral("トヨタ"), QString(), "下取車両の情報が設定されております。クリアしますか？"},
        {0, QString(), QStringLiteral("ZVW30-1"), "下取車両の情報が設定されております。クリアしますか？"},
    };
    for (Answer answer : {Answer::Cancel, Answer::Ok}) {
        for (const Case& c : cases) {
            // The previous Ok round left the option on no trade-in, so it goes back before the
            // fields are filled.
            wizard->xOpw0(0)->setValue(true);
            wizard->xNVSw4(0)->setValue(c.appraisal);
            // This second amount is present in every case, yet the cases without an appraisal get
            // the question about information. The wording thus depends on the first amount.
            wizard->xNVSw4(1)->setValue(20000);
            wizard->xFVSw4(2)->setText(c.maker);
            // The tags are filled along with the texts, because a tag left behind would outlive
            // the visible entry it belongs to.
            wizard->xFVSw4(2)->setTag(QStringLiteral("1"));
            wizard->xFVSw4(5)->setText(c.frame);
            wizard->xFVSw4(6)->setTag(QStringLiteral("3"));
            wizard->xNDate(15)->setValue(20);
            gclsQCCOLSVHI->SetValue(u"TVehi-Katasiki", QStringLiteral("DBA-X"));
            gclsQCCOLSVHI->SetValue(u"TVehi-Shamei", 1);
            gclsQCCOLEOI->SetValue(u"TVSE-Jikaiseki", 17650);
            gclsQCCOLEOI->SetValue(u"TVSE-JyuuryouZei", 24600);
            fixture.env.clearMessages();
            // The question comes up inside the option change below, so the answer has to be ready
            // before it.
            fixture.env.answer(answer);
            wizard->xOpw0(1)->setValue(true);
            ASSERT_EQ(fixture.env.messages().size(), 1);
            EXPECT_EQ(fixture.env.messages().at(0).text, QString::fromUtf8(c.question));
            EXPECT_EQ(fixture.env.messages().at(0).title, QStringLiteral("確認"));
            EXPECT_EQ(fixture.env.messages().at(0).buttons, gv::ui::MsgButtons::OkCancel);
            if (answer == Answer::Cancel) {
                // The option has already changed when the question appears, so Cancel must set it
                // back.
                EXPECT_TRUE(wizard->xOpw0(0)->Value());
                EXPECT_TRUE(wizard->xOption1(4)->Enabled());
                EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-TradeIn"), 2);
                EXPECT_EQ(numberOf(wizard->xNVSw4(0)->Value()), c.appraisal);
                EXPECT_EQ(wizard->xFVSw4(5)->Text(), c.frame);
                // The remaining checks describe the cleared state and hold for Ok only.
                continue;
            }
            EXPECT_TRUE(wizard->xOpw0(1)->Value());
            EXPECT_FALSE(wizard->xOption1(4)->Enabled());
            EXPECT_EQ(numberOf(wizard->xNVSw4(0)->Value()), 0);
            EXPECT_EQ(numberOf(wizard->xNVSw5(13)->Value()), 0) << "the amounts step follows";
            EXPECT_EQ(numberOf(wizard->xNVSw5(14)->Value()), 0);
            EXPECT_TRUE(wizard->xFVSw4(2)->Text().isEmpty());
            EXPECT_TRUE(wizard->xFVSw4(2)->Tag().isEmpty());
            EXPECT_TRUE(wizard->xFVSw4(6)->Tag().isEmpty());
            EXPECT_EQ(numberOf(wizard->xNDate(15)->Value()), 0);
            EXPECT_EQ(gv::vb::cstr(gclsQCCOLSVHI->GetValue(u"TVehi-Katasiki")), QString());
            EXPECT_EQ(numberOf(gclsQCCOLSVHI, u"TVehi-Shamei"), 0);
            EXPECT_EQ(numberOf(gclsQCCOLEOI, u"TVSE-Jikaiseki"), 0);
            EXPECT_EQ(numberOf(gclsQCCOLEOI, u"TVSE-JyuuryouZei"), 24600) << "the weight tax is kept";
        }
    }
}

// 0.658 litres are 658 cc and show as 660, while 1496 cc show as 1500 and 1550 cc as 1600. With
// the doubling flag, 0.654 litres give 654 * 2 = 1308, which is not brought to a class. Zero
// litres give an empty text, not a 0.
TEST(TradeInDisplacement, LitresShowAsTheClassOfTheirCubicCentimetres) {
    struct Case {
        double litres;
        int doubled;
        const char* shown;
    };
    const Case cases[] = {
        {0.658, 0, "660"}, {0.55, 0, "550"}, {0.9995, 0, "1000"}, {1.496, 0, "1500"},
        {1.55, 0, "1600"}, {1.3, 1, "2600"}, {0.654, 1, "1308"},  {0, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FQV2VSEO11::TradeInDisplacementText(c.litres, c.doubled), QString::fromLatin1(c.shown))
            << c.litres << " doubled " << c.doubled;
    }
}

}  // namespace
}  // namespace garavio::estimate
