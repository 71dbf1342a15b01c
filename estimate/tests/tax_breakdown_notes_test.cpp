// The consumption tax split by item (on order 2, whose prices are without tax) and the special
// notes: what they show, work out and store on OK, and what cancel leaves.
#include <gtest/gtest.h>

#include <QPointer>

#include "estimate/dialogs/fqv2vseo08.h"
#include "estimate/dialogs/fqv2vseo13.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/read_back.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"

namespace garavio::estimate {
namespace {

using testing::numberOf;
using testing::shown;

// Drives the tax and notes dialogs through their controls over an estimate form and checks the
// result in the shared header record gclsCCOLEO. Each test opens the estimate first, then puts its
// own values into the record, and only then opens the dialog, which fills its controls from the
// record as it opens. Button 10 confirms and writes the controls back; button 11 leaves the record
// alone. Results are read after closeWith, once the dialog has had time to close.
class TaxBreakdownAndNotes : public ::testing::Test {
  protected:
    // An order opened and put in correction (button 0).
    FQV2VSEO01& edit(double order) { return *fixture.openClean(1, order, true); }
    template <class Dialog>
    Dialog& open(FQV2VSEO01& form, const QString& name) {
        auto* dialog = fixture.openDialog<Dialog>(form, name);
        return *dialog;
    }
    // Clicking alone is not enough: the dialog closes after a delay, so the environment's time is
    // moved on by 500 before the caller looks at the record or the form.
    void closeWith(gv::ui::CmdBtn* button) {
        fixture.env.click(button);
        fixture.env.advance(500);
    }
    testing::EstimateFixture fixture;
};

// Works through the six items in one dialog, so rates and taxes left by the cases are the starting
// point of the rate 0 block and of the stored sum at the end.
TEST_F(TaxBreakdownAndNotes, EachItemsTaxFollowsItsRateAndIsTypedAtRateZero) {
    struct Case {
        const char* label;
        int item;
        double amount;
        double rate;
        double tax;
    };
    // Taxes are rounded to whole yen by magnitude: 1,234,567 at 10 % is 123,456.7 and gives
    // 123,457; 1,005 at 8 % is 80.4 and gives 80; -12.5 gives -13.
    const Case cases[] = {
        {"1,234,567 at 10 %", 0, 1234567, 10, 123457},
        {"1,005 at 8 %", 1, 1005, 8, 80},
        {"1,250 at 10 %", 2, 1250, 10, 125},
        {"125 at 10 %: half up", 3, 125, 10, 13},
        {"-125 at 10 %: half away from 0", 4, -125, 10, -13},
        {"8.5 % on 10,000", 5, 10000, 8.5, 850},
    };
    FQV2VSEO01& form = edit(2);
    gclsCCOLEO->SetValue(u"TVSE-FreeNM3", QStringLiteral("ボディコーティング"));
    // A null item name must come out as an empty caption.
    gclsCCOLEO->SetValue(u"TVSE-FreeNM4", gv::null());
    FQV2VSEO13& dialog = open<FQV2VSEO13>(form, QStringLiteral("FQV2VSEO13"));
    EXPECT_EQ(dialog.xNVPrice(3)->Caption(), QStringLiteral("ボディコーティング"));
    EXPECT_EQ(dialog.xNVPrice(4)->Caption(), QString());
    EXPECT_EQ(shown(dialog.xNVPriceTax(0)), 100000) << "the stored tax, not one worked out";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        dialog.xNVPrice(c.item)->setValue(c.amount);
        dialog.xNTax(c.item)->SetFocus();
        EXPECT_EQ(dialog.xNVPrice(c.item)->InputAreaColor(), 0x00FFFFu) << "its row is marked";
        // The rate retyped: cleared, then the new one.
        dialog.xNTax(c.item)->setValue(0);
        // Coming from 0, this counts as a change of rate even where the item already stood at the
        // same rate.
        dialog.xNTax(c.item)->setValue(c.rate);
        // Only the focus moves to the cancel button, which takes the mark off the row; nothing is
        // pressed.
        dialog.xCmdBtn(11)->SetFocus();
        EXPECT_EQ(dialog.xNVPrice(c.item)->InputAreaColor(), 0xFFFFFFu);
        EXPECT_EQ(shown(dialog.xNVPriceTax(c.item)), c.tax);
        EXPECT_FALSE(dialog.xNVPriceTax(c.item)->Enabled());
        EXPECT_EQ(dialog.xNVPriceTax(c.item)->InputAreaColor(), FQV2VSEO13::kWorkedOutTax);
    }
    {
        SCOPED_TRACE("rate 0: the tax is typed, and a rate again works it out");
        dialog.xNTax(1)->setValue(0);
        // The 80 worked out at 8 % does not linger as a typed tax: rate 0 starts it from 0.
        EXPECT_EQ(shown(dialog.xNVPriceTax(1)), 0);
        EXPECT_TRUE(dialog.xNVPriceTax(1)->Enabled());
        EXPECT_EQ(dialog.xNVPriceTax(1)->InputAreaColor(), FQV2VSEO13::kTypedTax);
        dialog.xNVPriceTax(1)->setValue(77);
        dialog.xNTax(2)->setValue(0);
        dialog.xNVPriceTax(2)->setValue(55);
        // A rate given again overrides the typed 55 with 1,250 at 10 %, which is 125, and locks
        // the tax field.
        dialog.xNTax(2)->setValue(10);
        EXPECT_EQ(shown(dialog.xNVPriceTax(2)), 125);
        EXPECT_FALSE(dialog.xNVPriceTax(2)->Enabled());
    }
    closeWith(dialog.xCmdBtn(10));
    EXPECT_EQ(numberOf(gclsCCOLEO->GetValue(u"TVSE-AccessoryRT")), 0);
    EXPECT_EQ(numberOf(gclsCCOLEO->GetValue(u"TVSE-AccessoryGK")), 77);
    EXPECT_EQ(numberOf(gclsCCOLEO->GetValue(u"TVSE-AgencyRT")), 8.5);
    EXPECT_EQ(numberOf(gclsCCOLEO->GetValue(u"TVSE-BodyTaxGK")), 123457);
    // The dialog's amount was changed to 1,234,567, yet the header keeps its own 1,250,000; only
    // rates and taxes go back.
    EXPECT_EQ(numberOf(gclsCCOLEO->GetValue(u"TVSE-BodyTaxable")), 1250000) << "amounts are not stored";
    // Item 1 counts with its typed 77, not the earlier 80, so the sum is 124,509.
    EXPECT_EQ(shown(form.xNVS(10)), 123457 + 77 + 125 + 13 - 13 + 850)
        << "the estimate form's tax is the six taxes' sum";
}

TEST_F(TaxBreakdownAndNotes, CancelOrAReadOnlyEstimateStoresNoTax) {
    FQV2VSEO01& form = edit(2);
    FQV2VSEO13& dialog = open<FQV2VSEO13>(form, QStringLiteral("FQV2VSEO13"));
    // Stored by mistake, 10 % on the body's 1,250,000 would show as 125,000 instead of the 100,000
    // expected below.
    dialog.xNTax(0)->setValue(10);
    dialog.xNTax(5)->setValue(0);
    closeWith(dialog.xCmdBtn(11));
    EXPECT_EQ(glngDlgResult, 11);
    EXPECT_EQ(numberOf(gclsCCOLEO->GetValue(u"TVSE-BodyTaxRT")), 8);
    EXPECT_EQ(numberOf(gclsCCOLEO->GetValue(u"TVSE-BodyTaxGK")), 100000);
    EXPECT_EQ(numberOf(gclsCCOLEO->GetValue(u"TVSE-AgencyRT")), 8);

    fixture.close();
    // Opened without going into correction, so the dialog must offer nothing but cancel.
    FQV2VSEO01* viewed = fixture.open(1, 2);
    ASSERT_NE(viewed, nullptr);
    FQV2VSEO13& readOnly = open<FQV2VSEO13>(*viewed, QStringLiteral("FQV2VSEO13"));
    EXPECT_FALSE(readOnly.SubFrame(6)->Enabled());
    EXPECT_FALSE(readOnly.xCmdBtn(10)->Enabled());
    closeWith(readOnly.xCmdBtn(11));
    EXPECT_TRUE(viewed->Enabled());
}

TEST_F(TaxBreakdownAndNotes, NotesAreLimitedToTheirColumnsAndStoredOnOk) {
    FQV2VSEO01& form = edit(1);
    gclsCCOLEO->SetValue(u"TVSE-SpMemo1", QStringLiteral("納車前点検済み"));
    gclsCCOLEO->SetValue(u"TVSE-HideMemo", QStringLiteral("一行目\r\n二行目"));
    FQV2VSEO08& dialog = open<FQV2VSEO08>(form, QStringLiteral("FQV2VSEO08"));
    EXPECT_EQ(dialog.xTVS(0)->Text(), QStringLiteral("納車前点検済み"));
    EXPECT_EQ(dialog.xTVS(17)->Text(), QStringLiteral("一行目\r\n二行目"));
    // The limit counts bytes, not characters: a full-width character takes two, so 51 typed keep
    // 50, while 101 half-width ones keep 100.
    const int bytes = dialog.xTVS(1)->MaxLengthB();
    EXPECT_EQ(bytes, 100);

    struct Case {
        const char* label;
        QString typed;
        int kept;  // characters the line takes
    };
    const Case cases[] = {
        {"full-width to the limit and one more", QString(bytes / 2 + 1, QChar(0x3042)), bytes / 2},
        {"half-width to the limit and one more", QString(bytes + 1, QLatin1Char('a')), bytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        dialog.xTVS(1)->SetFocus();
        dialog.xTVS(1)->setText(QString());
        fixture.env.type(c.typed);
        EXPECT_EQ(dialog.xTVS(1)->Text().size(), c.kept);
    }
    dialog.xTVS(0)->SetFocus();
    // An emptied line has to overwrite the note that was there, not be skipped as nothing typed.
    dialog.xTVS(0)->setText(QString());
    dialog.xTVS(16)->setText(QStringLiteral("東都銀行 練馬支店 普通 1234567"));
    closeWith(dialog.xCmdBtn(10));
    EXPECT_EQ(gclsCCOLEO->GetValue(u"TVSE-SpMemo1"), QString());
    EXPECT_EQ(gclsCCOLEO->GetValue(u"TVSE-SpMemo2"), QString(bytes, QLatin1Char('a')));
    EXPECT_EQ(gclsCCOLEO->GetValue(u"TVSE-SpMemo17"), QStringLiteral("東都銀行 練馬支店 普通 1234567"));
    EXPECT_EQ(gclsCCOLEO->GetValue(u"TVSE-HideMemo"), QStringLiteral("一行目\r\n二行目"));
}

TEST_F(TaxBreakdownAndNotes, CancelLeavesTheNotesAndAMissingColumnShowsEmpty) {
    FQV2VSEO01& form = edit(1);
    gclsCCOLEO->SetValue(u"TVSE-SpMemo5", QStringLiteral("保証継承"));
    FQV2VSEO08& dialog = open<FQV2VSEO08>(form, QStringLiteral("FQV2VSEO08"));
    for (gv::ui::Field* line : dialog.xTVS.all()) {
        line->setText(QStringLiteral("変更"));
    }
    closeWith(dialog.xCmdBtn(11));
    EXPECT_EQ(gclsCCOLEO->GetValue(u"TVSE-SpMemo5"), QStringLiteral("保証継承"));
    // This test never set these two columns, so it can only check that the typed text did not
    // reach them.
    EXPECT_NE(gclsCCOLEO->GetValue(u"TVSE-SpMemo6"), QStringLiteral("変更"));
    EXPECT_NE(gclsCCOLEO->GetValue(u"TVSE-HideMemo"), QStringLiteral("変更"));

    // A header without the remark's column: the remark shows empty and nothing is stored for it.
    const Record full = gclsCCOLEO;
    // An empty record has no columns at all, so every line of the dialog meets a missing one, not
    // just the remark.
    gclsCCOLEO = std::make_shared<gv::suite::clsCCOL>();
    FQV2VSEO08& bare = open<FQV2VSEO08>(form, QStringLiteral("FQV2VSEO08"));
    EXPECT_EQ(bare.xTVS(17)->Text(), QString());
    bare.xTVS(17)->setText(QStringLiteral("残らない"));
    closeWith(bare.xCmdBtn(10));
    EXPECT_EQ(glngDlgResult, 10);
    // Confirming must not add the column to the record, even though text was typed for it.
    EXPECT_FALSE(gclsCCOLEO->Exists(u"TVSE-HideMemo"));
    // The record is global, so the full one is put back before the fixture goes away. Use only
    // EXPECT checks between the swap and this line: a failing ASSERT would return early and leave
    // the bare record in place.
    gclsCCOLEO = full;
}

}  // namespace
}  // namespace garavio::estimate
