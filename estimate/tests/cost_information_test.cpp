// The cost information dialog over the estimate form: its frame and modes, the load of the
// costs and of the stock vehicle, the derivation of the cost total, its tax and the gross
// profit, the tax tab, the marks and tab moves, the expense entry and a load that fails.
#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>

#include "estimate/dialogs/fqv2vseo12.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/read_back.h"
#include "outside/fqv2vsexpend.h"
#include "outside/outside_entry.h"
#include "platform/db/testing/statement_faults.h"
#include "platform/db/testing/table_dump.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/ui/tab_control.h"
#include "platform/values/vb.h"

namespace garavio::estimate {
namespace {

using testing::fieldsOf;
using testing::numberOf;
using testing::shown;

using gv::ui::Answer;
using D = FQV2VSEO12;

// Cases share one path: an order is opened, fields of the global header record gclsCCOLEO or cost
// record gclsCCOLEOG are changed, then the dialog is opened and closed with closeWith. Changes to
// the records belong between the two openings, because the dialog takes its values from them when
// it loads. Nothing typed into the dialog reaches the records until it is confirmed with button
// 10; button 11 leaves without storing.
class CostInformation : public ::testing::Test {
  protected:
    // The estimate opened as the host opens it; put in correction when asked.
    FQV2VSEO01& open(std::int32_t mode, double order, bool correct = false) {
        return *fixture.openClean(mode, order, correct);
    }
    // Order 1 in correction: prices include the tax, no stock vehicle.
    FQV2VSEO01& editOrder1() { return open(1, 1, true); }
    // Order 2 in correction: tax added item by item, sold from stock B456.
    FQV2VSEO01& editOrder2() { return open(1, 2, true); }

    // The dialog as the estimate form's button opens it: over the form, its return watched.
    D& openDialog(FQV2VSEO01& form) { return fixture.keptDialog<D>(form, 12); }
    // Runs the button's handler and then moves the test clock on by 500, since the dialog doesn't
    // go at the click: the first case finds it still open at 499. Without the advance the old
    // dialog would still stand when a loop opens the next one.
    void closeWith(D& dialog, int button) {
        dialog.xCmdBtn_Click(button);
        fixture.env.advance(500);
    }
    // The option is a global that outlives the test object, and the first case leaves it at 0,
    // which hides the expense button for whatever runs next.
    void TearDown() override { glngExpendOption = 1; }
    // Every cost of the cost record 0, so that a case types its own.
    static void noCosts() {
        QString name;
        QString value;
        // Positions count from 1 and FieldAt answers false past the last one. The prefix test
        // takes in prices such as TVSE-GBodyPrice but leaves the tax fields, such as
        // TVSE-BodyTaxGK, as they were. It has to run before the dialog opens, which reads these
        // costs.
        for (long i = 1; gclsCCOLEOG->FieldAt(i, name, value); ++i) {
            if (name.startsWith(u"TVSE-G") && name != u"TVSE-GMemo") {
                gclsCCOLEOG->SetValue(name, 0.0);
            }
        }
    }
    // A typed cost: the field entered, its value changed, the field left for the back button.
    static void type(D& dialog, gv::ui::Num* field, double value) {
        field->SetFocus();
        field->setValue(value);
        // Moving the focus away is what ends the entry, so that whatever the dialog does on
        // leaving a field has run before the caller checks. The button is focused, not clicked, so
        // the dialog stays open.
        dialog.xCmdBtn(11)->SetFocus();
    }

    testing::EstimateFixture fixture;
};

TEST_F(CostInformation, OpensFromTheBarOverTheFormAndIsHeldOnlyWhileViewing) {
    struct Case {
        const char* mode;
        std::int32_t showMode;
        double order;
        bool correct;
        std::int32_t option;
        bool editable;
        bool expenseShown;
        bool expenseEnabled;
    };
    // Two independent rules stand in the last columns. The expense button is visible exactly when
    // the option is 1, and enabled exactly when the dialog is not editable and the order is number
    // 2, the one with a stock vehicle. The row 編集, order 2, option 0 shows them apart: enabled,
    // yet hidden.
    const Case cases[] = {
        {"更新", 1, 1, true, 1, true, true, false},      {"更新", 1, 2, true, 1, true, true, false},
        {"編集", 1, 2, false, 1, false, true, true},     {"編集", 1, 1, false, 1, false, true, false},
        {"原価更新", 3, 3, false, 1, true, true, false}, {"登録", 2, 0, false, 1, true, true, false},
        {"編集", 1, 2, false, 0, false, false, true},    {"更新", 1, 2, true, 0, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " order " + std::to_string(int(c.order)) + " option " +
                     std::to_string(c.option));
        FQV2VSEO01& form = open(c.showMode, c.order, c.correct);
        // The caption of button 0 tells which mode the form reached. If it isn't the one the row
        // names, the expectations below would be about another mode, so the case stops here.
        ASSERT_EQ(form.xCmdBtn(0)->CaptionStd(), QString::fromUtf8(c.mode));
        // A fixed corner lets the dialog's place be checked in plain numbers: 1064 and 4200 lie 64
        // to the right of and 3400 below the form's corner at 1000, 800.
        form.move({1000, 800, form.Width(), form.Height()});
        glngExpendOption = c.option;
        // The result is a global. Starting from 10 makes the final check for 11 mean that this
        // dialog wrote it, not that an old value was left standing.
        glngDlgResult = 10;  // an earlier dialog's OK
        // Goes through the form's own button handler, unlike openDialog of this class, so the
        // wiring from the button to the dialog is covered as well.
        auto* dialog =
            fixture.openDialog<D>(form, QStringLiteral("FQV2VSEO12"), [&form] { form.xCmdBtn1_Click(6); });
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Left(), 1064);
        EXPECT_EQ(dialog->Top(), 4200);
        EXPECT_EQ(dialog->Width(), 15240);
        EXPECT_EQ(dialog->Height(), 7590);
        EXPECT_EQ(dialog->Caption(), gstrTitleName1 + gstrTitleName2 + gstrTitleName3);
        EXPECT_FALSE(form.Enabled());
        EXPECT_EQ(dialog->SSTab1()->Tab(), 0);
        EXPECT_EQ(dialog->SubFrame(0)->isEnabledInForm(), c.editable);
        EXPECT_EQ(dialog->xCmdBtn(10)->isEnabledInForm(), c.editable);
        EXPECT_EQ(dialog->xVSCmd(0)->Visible(), c.expenseShown);
        EXPECT_EQ(dialog->xVSCmd(0)->Enabled(), c.expenseEnabled);

        // The choosers switch the tabs; only an editable dialog marks the sale and moves on.
        dialog->xOption1(2)->setValue(true);
        EXPECT_EQ(dialog->SSTab1()->Tab(), 2);
        EXPECT_EQ(dialog->xNVS(7)->BackColor(), c.editable ? D::kLightYellow : D::kWhite);
        EXPECT_EQ(dialog->xNG2(0)->hasFocus(), c.editable);

        bool enabledAtReturn = false;
        // Records the form's state at the moment of unloading, because a check after the close
        // could not tell the order: the form has to be enabled again before the dialog is gone.
        // The handler writes to a local of this pass, so the dialog must have closed before the
        // pass ends.
        dialog->on(gv::ui::Ev::Unload, [&](gv::ui::Event&) { enabledAtReturn = form.Enabled(); });
        dialog->xCmdBtn_Click(11);
        // Taken as 499 and then 1 to pin the delay exactly: still open just before 500, closed at
        // 500.
        fixture.env.advance(499);
        EXPECT_TRUE(fixture.dialogOpen());
        fixture.env.advance(1);
        EXPECT_FALSE(fixture.dialogOpen());
        EXPECT_TRUE(enabledAtReturn);
        EXPECT_EQ(glngDlgResult, 11);
    }
}

TEST_F(CostInformation, LoadsTheCostsAndTheStockVehicle) {
    struct Case {
        const char* name;
        double order;
        double stockNo;      // -1: as the order holds it
        const char* vehiID;  // nullptr: as the order holds it
        int taxFlag;         // -1: as the order holds it
        int statements;
        bool held;
        double body;
        QString label;
        double expenses;
        std::int32_t stockTax;
    };
    // Holding and reading depend on different fields. A stock number without a vehicle ID holds
    // the costs but runs no statement; an ID that finds no row runs one statement and keeps the
    // order's own 980,000 and 12,345; B456 runs two. With the tax included its 100,000 tax is part
    // of the body, 1,100,000, and is kept as stockTaxValue. With the breakdown the body is
    // 1,000,000 and the tax stands in its own row, so stockTaxValue is 0.
    const Case cases[] = {
        {"no stock", 1, -1, nullptr, -1, 0, false, 2420000, QString(), 12345, 0},
        {"stock number alone", 1, 5, "", -1, 0, true, 2420000, QString(), 12345, 0},
        {"B456 tax included", 2, -1, nullptr, 0, 2, true, 1100000, QStringLiteral("(1,000,000)"), 85000,
         100000},
        {"B456 breakdown", 2, -1, nullptr, -1, 2, true, 1000000, QStringLiteral("(900,000)"), 85000, 0},
        {"no live stock row", 2, -1, "Z'9", 0, 1, true, 980000, QString(), 12345, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FQV2VSEO01& form = open(1, c.order, true);
        if (c.stockNo >= 0) {
            gclsCCOLEO->SetValue(u"TVSE-StockNo", c.stockNo);
        }
        // An empty string is not nullptr here: it overwrites the ID with nothing, which makes the
        // row with a stock number alone.
        if (c.vehiID != nullptr) {
            gclsCCOLEO->SetValue(u"TVSE-VehiID", QString::fromUtf8(c.vehiID));
        }
        if (c.taxFlag >= 0) {
            gclsCCOLEO->SetValue(u"TVSE-TaxFLG", c.taxFlag);
        }
        // A recognisable amount, so that the expenses on the screen show their source: 12,345 came
        // from the header, 85,000 from the stock vehicle.
        gclsCCOLEO->SetValue(u"TVSE-InAddVL", 12345);
        // Set up after the form has opened and before the dialog does, so the count covers the
        // dialog's load alone. No failure is asked for; it serves as a counter here.
        gv::db::testing::StatementFaults statements(form.connection());
        D& dialog = openDialog(form);
        EXPECT_EQ(statements.count(), c.statements) << statements.texts().join(u'\n').toStdString();
        EXPECT_EQ(dialog.Label3()->Caption(), c.label);
        EXPECT_EQ(shown(dialog.xNG(0)), c.body);
        EXPECT_EQ(shown(dialog.xNGS(3)), c.expenses);
        EXPECT_EQ(dialog.stockTaxValue(), c.stockTax);
        for (gv::ui::Num* field : {dialog.xNGS(2), dialog.xNGS(3), dialog.xNG(0)}) {
            EXPECT_EQ(field->Enabled(), !c.held) << field->name().toStdString();
            if (c.held) {
                EXPECT_EQ(field->InputAreaColor(), D::kWhite) << field->name().toStdString();
            }
        }
        if (std::string(c.name) == "B456 breakdown") {
            // 100,000 on a body of 1,000,000 is 10 %, although this order is otherwise taxed at 8
            // %. The rate belongs to the purchase of the stock vehicle, so it is locked.
            EXPECT_EQ(shown(dialog.xNVPriceTax(0)), 100000);
            EXPECT_EQ(shown(dialog.xNTax(0)), 10);
            EXPECT_TRUE(dialog.xNTax(0)->Locked());
        }
        // Confirm takes the vehicle cost and the expenses into the header, the body into the costs.
        const double vehicleCost = shown(dialog.xNGS(2));
        EXPECT_EQ(vehicleCost, shown(dialog.xNG(9)));
        closeWith(dialog, 10);
        EXPECT_EQ(glngDlgResult, 10);
        EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-InAddVL"), c.expenses);
        EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-InVL"), vehicleCost);
        EXPECT_EQ(numberOf(gclsCCOLEOG, u"TVSE-GBodyPrice"), c.body);
    }
}

TEST_F(CostInformation, TheTaxTabTakesTheStoredTaxesOrWorksThemOutAtTheEstimatesRate) {
    struct Case {
        const char* name;
        double rates[6];
        double amounts[6];
        bool workedOut;  // every rate the estimate's, every tax from its price
    };
    // The six stored amounts decide as a group. If none of them counts, the stored rates are
    // dropped too, so 5 % gives way to the order's 8 %. One amount that counts keeps the whole set
    // as stored, even rows whose tax is 0 beside a rate of 8 or 10. An amount of 0.5 does not
    // count, and one of 8,000,200,160 must come through whole.
    const Case cases[] = {
        {"none stored", {5, 5, 5, 5, 5, 5}, {0, 0, 0, 0, 0, 0}, true},
        {"none stored at the estimate's rate", {8, 8, 8, 8, 8, 8}, {0, 0, 0, 0, 0, 0}, true},
        {"one stored", {10, 8, 0, 8, 8, 10}, {0, 0, 800, 0, 0, 0}, false},
        {"half a yen counts nothing", {5, 5, 5, 5, 5, 5}, {0.5, 0, 0, 0, 0, 0}, true},
        // More than a Long holds: a cost typed with too many digits once stored.
        {"a large one stored", {8, 8, 8, 8, 8, 8}, {8000200160, 0, 0, 0, 0, 0}, false},
    };
    const QStringView rates[] = {u"TVSE-BodyTaxRT", u"TVSE-AccessoryRT", u"TVSE-SPAccessoryRT",
                                 u"TVSE-Free3RT",   u"TVSE-Free4RT",     u"TVSE-AgencyRT"};
    const QStringView amounts[] = {u"TVSE-BodyTaxGK", u"TVSE-AccessoryGK", u"TVSE-SPAccessoryGK",
                                   u"TVSE-Free3GK",   u"TVSE-Free4GK",     u"TVSE-AgencyGK"};
    // Order 2 without its stock vehicle, at 8 %: the costs of the sample.
    const double prices[] = {1000000, 34000, 15000, 18000, 30000, 10000};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FQV2VSEO01& form = editOrder2();
        gclsCCOLEO->SetValue(u"TVSE-VehiID", QString());
        gclsCCOLEO->SetValue(u"TVSE-FreeNM3", QStringLiteral("コーティング"));
        // With the vehicle ID emptied the body cost comes from the cost record, so it is set to
        // match the first entry of prices.
        gclsCCOLEOG->SetValue(u"TVSE-GBodyPrice", 1000000);
        for (int r = 0; r < 6; ++r) {
            gclsCCOLEOG->SetValue(rates[r], c.rates[r]);
            gclsCCOLEOG->SetValue(amounts[r], c.amounts[r]);
        }
        D& dialog = openDialog(form);
        // The checks below read the dialog's fields, so a load that closed it has to end the case
        // here.
        ASSERT_TRUE(fixture.dialogOpen()) << "the dialog stays open";
        EXPECT_TRUE(fixture.env.messages().isEmpty());
        EXPECT_EQ(dialog.xNVS(5)->Caption(), QStringLiteral("コーティング"));
        EXPECT_EQ(dialog.xNVPrice(3)->Caption(), QStringLiteral("コーティング"));
        EXPECT_EQ(dialog.xNVPrice(4)->Caption(), QStringLiteral("延長保証"));
        EXPECT_FALSE(dialog.xNTax(0)->Locked());
        double sum = 0;
        for (int r = 0; r < 6; ++r) {
            SCOPED_TRACE(r);
            const double rate = c.workedOut ? 8 : c.rates[r];
            const double tax = c.workedOut ? prices[r] * 8 / 100 : c.amounts[r];
            EXPECT_EQ(shown(dialog.xNVPrice(r)), prices[r]);
            EXPECT_EQ(shown(dialog.xNTax(r)), rate);
            EXPECT_EQ(shown(dialog.xNVPriceTax(r)), tax);
            // A rate of 0 leaves nothing to work the tax out from, so the amount is open for
            // typing; with another rate it is computed and closed. In the row with one stored tax,
            // the third line has rate 0 and its 800 stays open.
            EXPECT_EQ(dialog.xNVPriceTax(r)->Enabled(), rate == 0);
            sum += tax;
        }
        EXPECT_EQ(shown(dialog.xNG(10)), sum);
        // The 70,630 are costs that have no row on the tax tab; they enter the total without
        // adding tax. With worked-out taxes at 8 % the six prices make 1,107,000, their tax
        // 88,560, and the total 1,266,190.
        EXPECT_EQ(shown(dialog.xNG(9)), 1000000 + 34000 + 15000 + 18000 + 30000 + 10000 + 70630 + sum);
        closeWith(dialog, 11);
    }
}

TEST_F(CostInformation, ARowsTaxIsItsPriceAtItsRateAndTheTabsTaxesMakeTheCostTax) {
    struct Case {
        double price;
        double rate;
        double tax;
        bool open;
        std::uint32_t colour;
    };
    // Taxes round to whole yen with halves away from zero: 987.6 gives 988, 10.5 gives 11 and
    // -10.5 gives -11. The pair of 105 and -105 rules out both rounding halves to even and
    // rounding halves upwards, which would turn -10.5 into -10.
    const Case cases[] = {
        {12345, 8, 988, false, D::kDesignBack},
        {105, 10, 11, false, D::kDesignBack},
        {-105, 10, -11, false, D::kDesignBack},
        {5000, 0, 0, true, D::kYellow},
    };
    FQV2VSEO01& form = editOrder2();
    gclsCCOLEO->SetValue(u"TVSE-VehiID", QString());
    D& dialog = openDialog(form);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        dialog.xNVPrice(1)->setValue(c.price);
        dialog.xNTax(1)->setValue(c.rate);
        EXPECT_EQ(shown(dialog.xNVPriceTax(1)), c.tax);
        EXPECT_EQ(dialog.xNVPriceTax(1)->Enabled(), c.open);
        EXPECT_EQ(dialog.xNVPriceTax(1)->InputAreaColor(), c.colour);
        double sum = 0;
        for (int r = 0; r < 6; ++r) {
            sum += shown(dialog.xNVPriceTax(r));
        }
        EXPECT_EQ(shown(dialog.xNG(10)), sum);
    }
    // A tax typed where the rate is 0 counts like a worked-out one.
    const double before = shown(dialog.xNG(10));
    dialog.xNVPriceTax(1)->setValue(300.0);
    EXPECT_EQ(shown(dialog.xNG(10)), before + 300);

    // Leaving the last rate goes back to the first tab's first line.
    dialog.xOption1(4)->setValue(true);
    EXPECT_TRUE(dialog.xNTax(0)->hasFocus());
    dialog.xNTax(5)->SetFocus();
    dialog.xNTax(5)->setValue(10.0);
    // The focus is sent to the line above, not onwards, yet the dialog takes it to the first tab.
    // Leaving the last rate decides this, not the field that was asked for.
    dialog.xNTax(4)->SetFocus();
    EXPECT_EQ(dialog.SSTab1()->Tab(), 0);
    EXPECT_TRUE(dialog.xOption1(0)->Value());
    EXPECT_TRUE(dialog.xNG0(0)->hasFocus());

    closeWith(dialog, 10);
    EXPECT_EQ(numberOf(gclsCCOLEOG, u"TVSE-AccessoryRT"), 0);
    // The typed 300 is stored beside a rate of 0, while the agency line is computed: 10 % of its
    // 10,000 gives 1,000.
    EXPECT_EQ(numberOf(gclsCCOLEOG, u"TVSE-AccessoryGK"), 300);
    EXPECT_EQ(numberOf(gclsCCOLEOG, u"TVSE-AgencyRT"), 10);
    EXPECT_EQ(numberOf(gclsCCOLEOG, u"TVSE-AgencyGK"), 1000);
    EXPECT_EQ(numberOf(gclsCCOLEOG, u"TVSE-TaxValue"), shown(dialog.xNG(10)));
}

// With TVSE-TaxFLG at 0 the taxes are inside the prices, so confirming sets the item rates and
// taxes to 0, but just when gblnBodyTaxRT is set. Otherwise the values stored with order 2 must
// survive: 10 % and 100,000 for the body, 800 for the agency.
TEST_F(CostInformation, ConfirmingWithTaxIncludedClearsTheItemRatesOnlyWhereTheHeaderHasThem) {
    for (const bool rateColumns : {true, false}) {
        SCOPED_TRACE(rateColumns);
        FQV2VSEO01& form = editOrder2();
        gclsCCOLEO->SetValue(u"TVSE-TaxFLG", 0);
        const bool stored = gblnBodyTaxRT;
        gblnBodyTaxRT = rateColumns;
        D& dialog = openDialog(form);
        closeWith(dialog, 10);
        // Put back before the checks, because the flag is a global that later cases read.
        gblnBodyTaxRT = stored;
        const double expected[] = {rateColumns ? 0.0 : 10.0, rateColumns ? 0.0 : 100000.0,
                                   rateColumns ? 0.0 : 800.0};
        EXPECT_EQ(numberOf(gclsCCOLEOG, u"TVSE-BodyTaxRT"), expected[0]);
        EXPECT_EQ(numberOf(gclsCCOLEOG, u"TVSE-BodyTaxGK"), expected[1]);
        EXPECT_EQ(numberOf(gclsCCOLEOG, u"TVSE-AgencyGK"), expected[2]);
        for (QStringView name :
             {u"TVSE-AccessoryRT", u"TVSE-SPAccessoryRT", u"TVSE-Free3RT", u"TVSE-Free4RT", u"TVSE-AgencyRT",
              u"TVSE-AccessoryGK", u"TVSE-SPAccessoryGK", u"TVSE-Free3GK", u"TVSE-Free4GK"}) {
            // Compares being zero with the flag, so with the flag off all nine fields must still
            // hold something. The sample order therefore needs a rate and a tax in each of them.
            EXPECT_EQ(numberOf(gclsCCOLEOG, name) == 0, rateColumns) << name.toString().toStdString();
        }
    }
}

TEST_F(CostInformation, TheCostTotalCarriesItsTaxAndTheSimulationItsProfit) {
    struct Case {
        double order;
        double rate;
        int rounding;
        double body, accessories, statutory;
        double total, tax;
    };
    // The tax is taken out of body and accessories; the statutory costs count in the total alone.
    // At 10 % that is 1,055,000 × 10 / 110 = 95,909.09, at 8 % 100,000 × 8 / 108 = 7,407.41. What
    // a rounding code does depends on the rate: 2 cuts off in the 10 % row but rounds up to 7,408
    // in the 8 % one. In the stock row 55,000 yields 5,000, and the 100,000 of the purchase makes
    // it 105,000.
    const Case cases[] = {
        {1, 10, 1, 1000000, 55000, 30000, 1085000, 95909},
        {1, 10, 11, 1000000, 55000, 30000, 1085000, 95910},
        {1, 10, 2, 1000000, 55000, 30000, 1085000, 95909},
        {1, 10, 0, 1000000, 55000, 30000, 1085000, 95909},  // no rounding set: whole yen cut off
        {1, 8, 1, 100000, 0, 0, 100000, 7407},
        {1, 8, 2, 100000, 0, 0, 100000, 7408},
        {1, 8, 3, 100000, 0, 0, 100000, 7407},
        // Stock B456 with 100,000 tax in its purchase: only the rest of the cost is taxed here.
        {2, 10, 1, 1100000, 55000, 30000, 1185000, 105000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.order)) + "/" + std::to_string(c.rounding) + "/" +
                     std::to_string(int(c.rate)));
        FQV2VSEO01& form = open(1, c.order, true);
        gclsCCOLEO->SetValue(u"TVSE-TaxFLG", 0);
        gclsCCOLEO->SetValue(u"TVSE-ZeiPer", c.rate);
        gclsCCOLEO->SetValue(u"TVSE-SyoHasu", c.rounding);
        // Emptied after the order is open and before the dialog loads, so the totals consist of
        // the three amounts typed below, plus the body that a stock vehicle brings.
        noCosts();
        D& dialog = openDialog(form);
        // For order 2 the stock vehicle fills the body cost and holds the field, so there is
        // nothing to type; the 1,100,000 of the row is what the load must show.
        if (c.order == 1) {
            type(dialog, dialog.xNG(0), c.body);
        }
        type(dialog, dialog.xNG0(0), c.accessories);
        dialog.xOption1(3)->setValue(true);
        type(dialog, dialog.xNG3(0), c.statutory);
        EXPECT_EQ(shown(dialog.xNG(0)), c.body);
        EXPECT_EQ(shown(dialog.xNG(2)), c.body);
        EXPECT_EQ(shown(dialog.xNG(3)), c.accessories);
        EXPECT_EQ(shown(dialog.xNG(8)), c.statutory);
        EXPECT_EQ(shown(dialog.xNG(9)), c.total);
        EXPECT_EQ(shown(dialog.xNG(10)), c.tax);
        EXPECT_EQ(shown(dialog.xNGS(2)), c.total);

        // The expenses add to the total cost and come off the profit; the sales total alone
        // recomputes nothing.
        const double sales = shown(dialog.xNGS(0));
        EXPECT_EQ(sales, numberOf(gclsCCOLEO, u"TVSE-SalesTotal"));
        const double expenses = shown(dialog.xNGS(3));
        const double profit = shown(dialog.xNGS(5));
        EXPECT_EQ(shown(dialog.xNGS(4)), c.total + expenses);
        EXPECT_EQ(profit, sales - c.total - expenses);
        // The expenses can be typed in order 1 alone, since a stock vehicle holds that field too.
        if (c.order == 1) {
            type(dialog, dialog.xNGS(3), expenses + 50000);
            EXPECT_EQ(shown(dialog.xNGS(4)), c.total + expenses + 50000);
            EXPECT_EQ(shown(dialog.xNGS(5)), profit - 50000);
        }
        dialog.xNGS(0)->setValue(sales + 1);
        EXPECT_EQ(shown(dialog.xNGS(5)), c.order == 1 ? profit - 50000 : profit);
        closeWith(dialog, 11);
    }
}

TEST_F(CostInformation, TheTaxBreakdownLayoutAndTheMovesFromATabsLastLine) {
    struct Case {
        double order;
        bool breakdown;
    };
    for (const Case& c : {Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.order);
        FQV2VSEO01& form = open(1, c.order, true);
        D& dialog = openDialog(form);
        EXPECT_EQ(D::taxBreakdown(), c.breakdown);
        // The tax line and the total trade places. With the breakdown the tax is one more amount
        // to add, so it stands above the total at 2865; with tax included it is a part of the
        // total and stands below it at 3195.
        EXPECT_EQ(dialog.xNVS(10)->Top(), c.breakdown ? 2865 : 3195);
        EXPECT_EQ(dialog.xNG(10)->Top(), c.breakdown ? 2865 : 3195);
        EXPECT_EQ(dialog.xNVS(9)->Top(), c.breakdown ? 3195 : 2865);
        EXPECT_EQ(dialog.xNG(9)->Top(), c.breakdown ? 3195 : 2865);
        EXPECT_EQ(dialog.xNG(9)->Enabled(), !c.breakdown);
        EXPECT_EQ(dialog.xOption1(4)->Enabled(), c.breakdown);
        EXPECT_EQ(dialog.Label2(4)->Visible(), c.breakdown);
        EXPECT_EQ(dialog.xNVS(10)->Caption(),
                  c.breakdown ? QStringLiteral("消費税額合計") : QStringLiteral("内消費税額"));
        if (c.breakdown) {
            double rows = 0;
            for (int row = 2; row <= 8; ++row) {
                rows += shown(dialog.xNG(row));
            }
            EXPECT_EQ(shown(dialog.xNG(9)), rows + shown(dialog.xNG(10)));
        }

        // Each tab's last line left forwards opens the next tab at its first line; the
        // statutory costs' only while the tax tab is in use.
        struct Move {
            int tab;
            gv::ui::Num* last;
            gv::ui::Control* next;
        };
        // The last lines are given by index: 15, 8, 13 and 10 on tabs 0 to 3. A line added to a
        // tab moves its last index, and the entry here has to follow.
        const Move moves[] = {{0, dialog.xNG0(15), dialog.xNG1(0)},
                              {1, dialog.xNG1(8), dialog.xNG2(0)},
                              {2, dialog.xNG2(13), dialog.xNG3(0)},
                              {3, dialog.xNG3(10), dialog.xNTax(0)}};
        for (const Move& m : moves) {
            SCOPED_TRACE(m.tab);
            dialog.xOption1(m.tab)->setValue(true);
            m.last->SetFocus();
            fixture.env.press(gv::ui::VkReturn);
            // From tab 3 the next is the tax tab, which is enabled only with the breakdown.
            // Without it both the tab and the focus must stay off the tax tab.
            const bool advances = m.tab < 3 || c.breakdown;
            EXPECT_EQ(dialog.SSTab1()->Tab(), advances ? m.tab + 1 : m.tab);
            EXPECT_EQ(m.next->hasFocus(), advances);
        }
        closeWith(dialog, 11);
    }

    // Leaving by the exit codes: 2 (Enter) and 5 (a full field) move on, 1 (back) does not.
    FQV2VSEO01& form = editOrder1();
    D& dialog = openDialog(form);
    struct Exit {
        const char* how;
        int code;
        bool moves;
    };
    for (const Exit& e : {Exit{"enter", 2, true}, Exit{"full", 5, true}, Exit{"back", 1, false}}) {
        SCOPED_TRACE(e.how);
        // The pass before may have moved on to tab 1, and the field has to be on the open tab to
        // take the focus.
        dialog.xOption1(0)->setValue(true);
        dialog.xNG0(15)->SetFocus();
        if (e.code == 2) {
            fixture.env.press(gv::ui::VkReturn);
        } else if (e.code == 5) {
            // Twelve digits fill the field, which then leaves by itself with code 5; no key for
            // leaving is pressed.
            fixture.env.type(QStringLiteral("999999999999"));
        } else {
            fixture.env.press(gv::ui::VkTab, gv::ui::ShiftKey);
        }
        EXPECT_EQ(dialog.xNG0(15)->ExitCode(), e.code);
        EXPECT_EQ(dialog.SSTab1()->Tab(), e.moves ? 1 : 0);
    }
    // A tab clicked itself is chosen like its chooser; the tax tab stays closed here.
    fixture.env.clickTab(dialog.SSTab1(), 2);
    EXPECT_TRUE(dialog.xOption1(2)->Value());
    EXPECT_TRUE(dialog.xNG2(0)->hasFocus());
    fixture.env.clickTab(dialog.SSTab1(), 4);
    // The click on the closed tax tab must leave the tab chosen before it, 2, in place.
    EXPECT_EQ(dialog.SSTab1()->Tab(), 2);
    closeWith(dialog, 11);
}

TEST_F(CostInformation, TheTaxTabHoldsTheFreeItemsAndTheTransferCopiesTheStatutoryCosts) {
    FQV2VSEO01& form = editOrder2();
    D& dialog = openDialog(form);
    dialog.xOption1(4)->setValue(true);
    // Free items 3 and 4 also have lines on the tax tab, so their cost fields are held while it is
    // open and released on another tab.
    EXPECT_FALSE(dialog.xNG(5)->Enabled());
    EXPECT_FALSE(dialog.xNG(6)->Enabled());
    dialog.xOption1(1)->setValue(true);
    EXPECT_TRUE(dialog.xNG(5)->Enabled());
    EXPECT_TRUE(dialog.xNG(6)->Enabled());

    for (const int kind : {2, 1}) {
        SCOPED_TRACE(kind);
        gclsCCOLSVH->SetValue(u"TVehi-Shubetu", kind);
        for (int line = 0; line <= 10; ++line) {
            dialog.xNG3(line)->setValue(777.0);
        }
        dialog.xVSCmd_Click(3);
        for (int line = 0; line <= 9; ++line) {
            const double expected = line == 0 && kind == 1 ? 0 : shown(dialog.xNVS3(line));
            EXPECT_EQ(shown(dialog.xNG3(line)), expected) << line;
        }
        EXPECT_EQ(shown(dialog.xNG3(10)), 777);
        double sum = 0;
        for (int line = 0; line <= 10; ++line) {
            sum += shown(dialog.xNG3(line));
        }
        EXPECT_EQ(shown(dialog.xNG(8)), sum);
    }
    closeWith(dialog, 11);
}

TEST_F(CostInformation, TheMarksShowWhichSaleACostBelongsTo) {
    D& dialog = openDialog(editOrder1());
    struct Case {
        const char* what;
        gv::ui::Control* focused;
        std::function<void()> check;
    };
    // The order of the rows matters, as later ones check that earlier marks are gone: the
    // accessory line expects the marks of free item 3 and of the total cleared, and the expenses
    // expect the accessory marks cleared.
    const Case cases[] = {
        {"free item 3", dialog.xNG(5),
         [&] {
             EXPECT_EQ(dialog.xNVS(5)->InputAreaColor(), D::kLightYellow);
             EXPECT_EQ(dialog.xNVS(5)->BackColor(), D::kLightYellow);
         }},
        {"special specification row", dialog.xNG(4),
         [&] { EXPECT_EQ(dialog.xNVS(4)->BackColor(), D::kWhite); }},
        {"the total", dialog.xNG(9), [&] { EXPECT_EQ(dialog.xNVS(9)->CaptionBackColor(), D::kYellow); }},
        {"an accessory line", dialog.xNG0(1),
         [&] {
             EXPECT_EQ(dialog.xNVS0(1)->InputAreaColor(), D::kLightYellow);
             EXPECT_EQ(dialog.xTVS(1)->InputAreaColor(), D::kLightYellow);
             EXPECT_EQ(dialog.xNVS(3)->BackColor(), D::kLightYellow);
             EXPECT_EQ(dialog.xNVS(5)->BackColor(), D::kWhite);
             EXPECT_EQ(dialog.xNVS(9)->CaptionBackColor(), D::kWhite);
         }},
        {"the expenses", dialog.xNGS(3),
         [&] {
             EXPECT_EQ(dialog.xNVS0(1)->InputAreaColor(), D::kWhite);
             EXPECT_EQ(dialog.xTVS(1)->InputAreaColor(), D::kWhite);
             EXPECT_EQ(dialog.xNVS(3)->BackColor(), D::kWhite);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.focused->SetFocus();
        c.check();
    }
    dialog.xOption1(2)->setValue(true);
    EXPECT_EQ(dialog.xNVS(7)->BackColor(), D::kLightYellow);
    EXPECT_TRUE(dialog.xNG2(0)->hasFocus());

    closeWith(dialog, 11);

    // The tax tab marks the row's price and its cost; leaving gives the free items their colour.
    D& taxes = openDialog(editOrder2());
    taxes.xOption1(4)->setValue(true);
    taxes.xNTax(3)->SetFocus();
    EXPECT_EQ(taxes.xNVPrice(3)->BackColor(), D::kYellow);
    EXPECT_EQ(taxes.xNG(5)->InputAreaColor(), D::kYellow);
    taxes.xNTax(1)->SetFocus();
    EXPECT_EQ(taxes.xNVPrice(3)->BackColor(), D::kWhite);
    // A free item's cost goes back to light yellow when its tax line is left, while the
    // accessories' cost checked below goes back to white. Resetting both to one colour would break
    // one of the two.
    EXPECT_EQ(taxes.xNG(5)->InputAreaColor(), D::kLightYellow);
    taxes.xNTax(2)->SetFocus();
    EXPECT_EQ(taxes.xNG(3)->InputAreaColor(), D::kWhite);
    closeWith(taxes, 11);
}

TEST_F(CostInformation, TheExpenseEntryOfTheStockVehicleAnswersIntoTheScreenOnly) {
    FQV2VSEO01& form = open(1, 2);  // viewing: the costs are held, the expenses can be entered
    // A copy taken before the entry opens, to be compared at the very end: neither the saved
    // expenses nor the close may write into the header record.
    const QStringList header = fieldsOf(gclsCCOLEO);
    D& dialog = openDialog(form);
    EXPECT_EQ(shown(dialog.xNGS(3)), 85000);
    fixture.env.click(dialog.xVSCmd(0));
    ASSERT_NE(dialog.expenseEntry(), nullptr);
    // The cast to a reference throws if the entry is of another type, which fails the test at once
    // instead of going on with a null pointer.
    auto& entry = dynamic_cast<gv::outside::OutsideEntry&>(*dialog.expenseEntry());
    QStringList members;
    for (const gv::outside::HandedValue& handed : entry.handed()) {
        members.append(handed.member);
    }
    // The list is compared in order, so it fixes the sequence in which the members are handed over
    // as well as their names.
    EXPECT_EQ(members, (QStringList{QStringLiteral("OwnerForm"), QStringLiteral("StockNo"),
                                    QStringLiteral("TitleName1"), QStringLiteral("TitleName3"),
                                    QStringLiteral("ID"), QStringLiteral("BCODE"), QStringLiteral("TCODE")}));
    EXPECT_EQ(entry.ownerForm(), &dialog);
    EXPECT_EQ(entry.text(QStringLiteral("StockNo")), QStringLiteral("2"));
    EXPECT_EQ(entry.text(QStringLiteral("TitleName1")), gstrTitleName1);
    EXPECT_EQ(entry.text(QStringLiteral("ID")), QString::number(glngID));
    auto* window = dynamic_cast<gv::outside::FQV2VSExpend*>(entry.window());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(shown(window->xNExpend()), 85000);

    // Saved at 60,000: the expenses come back, the total cost and the profit follow.
    const double vehicleCost = shown(dialog.xNGS(2));
    window->xNExpend()->setValue(60000.0);
    fixture.env.click(window->button(0));
    EXPECT_EQ(dialog.expenseEntry(), nullptr);
    EXPECT_EQ(shown(dialog.xNGS(3)), 60000);
    EXPECT_EQ(shown(dialog.xNGS(4)), vehicleCost + 60000);
    EXPECT_EQ(shown(dialog.xNGS(5)), shown(dialog.xNGS(0)) - vehicleCost - 60000);
    // The saved amount is in the stock vehicle's own row of the database, although the estimate's
    // header record keeps its old value.
    EXPECT_EQ(fixture.workstation
                  .rows(QStringLiteral("SELECT [TVSE-TotalGkin] FROM TVSVehi2Info WHERE "
                                       "[TVSE-StockNo] = 2"))
                  .value(0)
                  .value(0)
                  .toDouble(),
              60000);
    EXPECT_TRUE(dialog.isLoaded());

    // Closed with Shift held: the dialog closes unsaved and asks the estimate form to close.
    glngNextProc = 0;
    fixture.env.click(dialog.xVSCmd(0));
    ASSERT_NE(dialog.expenseEntry(), nullptr);
    // The window has to be fetched again: saving ended the first entry, and the click opened a new
    // one.
    window = dynamic_cast<gv::outside::FQV2VSExpend*>(
        dynamic_cast<gv::outside::OutsideEntry&>(*dialog.expenseEntry()).window());
    ASSERT_NE(window, nullptr);
    fixture.env.click(window->button(11), gv::ui::ShiftKey);
    // The request to the estimate form is set at once, while the dialog itself needs the usual 500
    // to go.
    EXPECT_EQ(glngNextProc, 1);
    fixture.env.advance(500);
    EXPECT_FALSE(fixture.dialogOpen());
    EXPECT_EQ(glngDlgResult, 11);
    EXPECT_TRUE(form.Enabled());
    EXPECT_EQ(fieldsOf(gclsCCOLEO), header);
    glngNextProc = 0;
}

TEST_F(CostInformation, AStatementOfTheLoadThatFailsClosesTheDialogWithTheRecordsUntouched) {
    FQV2VSEO01& form = editOrder2();
    const QStringList tables{QStringLiteral("TVSEstOrderInfo"), QStringLiteral("TVSEstOrderGenka"),
                             QStringLiteral("TVSVehi2Info"), QStringLiteral("TVSHaiVehiInfo")};
    // A separate connection for the dumps, so that their statements don't run on the connection
    // whose statements are counted and made to fail.
    gv::db::Connection reader;
    reader.open(fixture.workstation.databasePath());
    const gv::db::testing::TableDump saved = gv::db::testing::dumpSavedTables(reader, tables);
    const QStringList header = fieldsOf(gclsCCOLEO);
    const QStringList costs = fieldsOf(gclsCCOLEOG);
    gv::db::testing::StatementFaults faults(form.connection());
    // Fails the first statement of the load, then the second, and so on, until a pass meets no
    // failure. That pass must be the third, as the load runs two statements; one more statement in
    // the load changes the number expected below.
    for (long n = 1;; ++n) {
        SCOPED_TRACE(n);
        fixture.env.clearMessages();
        fixture.env.answer(Answer::Ok);
        faults.failAt(n);
        D& dialog = openDialog(form);
        if (!faults.failed()) {
            // The answer was queued for a message that a successful load never shows, so it is
            // removed before it can answer something else.
            fixture.env.clearAnswers();
            EXPECT_EQ(n, 3) << "the stock row and the expenses are read";
            closeWith(dialog, 11);
            break;
        }
        EXPECT_EQ(fixture.env.messages().size(), 1);
        fixture.env.advance(500);
        EXPECT_FALSE(fixture.dialogOpen());
        EXPECT_TRUE(form.Enabled());
        // A failed load ends like the back button, with the same delay and the result 11, so the
        // form does not take it for a confirmation.
        EXPECT_EQ(glngDlgResult, 11);
        EXPECT_EQ(fieldsOf(gclsCCOLEO), header);
        EXPECT_EQ(fieldsOf(gclsCCOLEOG), costs);
        // The loop has no upper bound, so it stops at the first failed check instead of running
        // on.
        if (HasFailure()) {
            return;
        }
    }
    // An empty text means that no difference was found. The comparison comes after all the passes,
    // so it covers the failed loads and the successful one together.
    EXPECT_EQ(
        gv::db::testing::firstDifference(saved, gv::db::testing::dumpSavedTables(reader, tables), tables),
        QString());
}

}  // namespace
}  // namespace garavio::estimate
