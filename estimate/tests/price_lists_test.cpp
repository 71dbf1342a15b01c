// The price lists over the estimate form (accessories, special specification, agency fees):
// the rows and total from the records, the branch's price master with the estimate's tax, the
// navigator, delete and insert, what OK and cancel leave in the records, and the read-only modes.
#include <gtest/gtest.h>

#include <QPointer>

#include "estimate/dialogs/fqv2vseo02.h"
#include "estimate/dialogs/fqv2vseo03.h"
#include "estimate/dialogs/fqv2vseo04.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/read_back.h"
#include "platform/db/connection.h"
#include "platform/db/testing/statement_faults.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"

namespace garavio::estimate {
namespace {

using testing::numberOf;
using testing::shown;

// Items count from 1, while the dialog's rows count from 0: fuzoku("VL", 2) gives TVSE-FuzokuVL2,
// the amount shown in xNVS(1).
QString fuzoku(const char* kind, int item) {
    return QStringLiteral("TVSE-Fuzoku%1%2").arg(QLatin1String(kind)).arg(item);
}

// The tests set up the records in the global collections and the master over gcnEstOrder, open a
// list, and judge it by its fields and by what the same records hold after closing.
class PriceLists : public ::testing::Test {
  protected:
    // Order 1 (branch 1, 10 %, rounding 3) opened and put in correction (button 0).
    FQV2VSEO01& editOrder1() { return *fixture.openClean(1, 1, true); }
    // The reference is for use until closeWith(); after that the tests look only at the records
    // and the estimate form, and call open() again for a new dialog.
    PriceListDialog& open(FQV2VSEO01& form, const QString& name) {
        return *fixture.openDialog<PriceListDialog>(form, name);
    }
    // A press as the person makes it (an error shows its box and stops there).
    void press(PriceListDialog& dialog, int button) { fixture.env.click(dialog.xCmdBtn(button)); }
    // A press alone leaves the dialog loaded until the close delay of 500 has run, so the time is
    // moved on here before anything is checked or opened again.
    void closeWith(PriceListDialog& dialog, int button) {
        press(dialog, button);
        fixture.env.advance(500);
    }
    // Uses the connection on which the fault tests make statements fail, so a statement run here
    // while faults are set would count among them.
    static void execute(const QString& sql) { gcnEstOrder->execute(sql); }
    // The branch's master item 1 of the accessories.
    static void masterItem1(const QString& name, const gv::Value& price) {
        // A null price is written as the SQL keyword NULL, which lets a case tell a missing price
        // from a price of zero. Both arguments go into one arg() call, so a percent sign in the
        // name is not taken for a placeholder.
        execute(QStringLiteral("UPDATE TVSAttachItem SET [TVS-FuzokuNM1] = '%1', [TVS-FuzokuVL1] = %2 "
                               "WHERE [TVS-BranchCD] = 1")
                    .arg(name, gv::vb::isNull(price) ? QStringLiteral("NULL") : gv::vb::cstr(price)));
    }
    // The accessory rows as they stand, name and amount.
    static QList<std::pair<QString, double>> rows(const PriceListDialog& dialog) {
        // Reads the fields and not the records, so comparing two results shows whether a press
        // changed what is on the screen. The number of rows comes from the dialog, which lets one
        // helper serve lists of different lengths.
        QList<std::pair<QString, double>> shownRows;
        for (int i = 0; i < dialog.members().rows; ++i) {
            shownRows.append({dialog.xTVS(i)->Text(), shown(dialog.xNVS(i))});
        }
        return shownRows;
    }
    // Rows 1..16 of the accessories: "品1" 1000, "品2" 2000 ...; the last ones as given.
    static void storeAccessories(int named) {
        // Rows after the last named one are emptied too, so nothing of the order's own accessories
        // remains. The total is 1000 * n * (n + 1) / 2: 6,000 for 3 named rows, 15,000 for 5 and
        // 136,000 for 16.
        for (int i = 1; i <= 16; ++i) {
            gclsCCOLEOAI->SetValue(fuzoku("NM", i), i <= named ? QStringLiteral("品%1").arg(i) : QString());
            gclsCCOLEOAI->SetValue(fuzoku("VL", i), i <= named ? 1000.0 * i : 0.0);
        }
    }
    testing::EstimateFixture fixture;
};

TEST_F(PriceLists, MasterPricesAreOfferedWithTheEstimatesTaxInTheRowsAndTheNavigator) {
    struct Case {
        const char* label;
        gv::Value price;
        gv::Value rate;
        int rounding;
        double offered;
        QString text;  // the navigator's amount
    };
    // 1,234 at 8 % is 1,332.72, which becomes 1,333 with rounding 1 and 1,332 with 3, 0 or 4. A
    // missing price counts as 0, and a missing rate adds no tax, so 1,234 stays as it is.
    const Case cases[] = {
        {"10,000 at 10 %, half up", 10000, 10, 1, 11000, QStringLiteral("11,000")},
        {"1,234 at 8 %, half up", 1234, 8, 1, 1333, QStringLiteral("1,333")},
        {"1,234 at 8 %, down", 1234, 8, 3, 1332, QStringLiteral("1,332")},
        {"no rounding set: whole yen cut off", 1234, 8, 0, 1332, QStringLiteral("1,332")},
        {"a rounding the estimate does not know: whole yen cut off", 1234, 8, 4, 1332,
         QStringLiteral("1,332")},
        {"no master price", gv::null(), 10, 1, 0, QStringLiteral("0")},
        {"no tax rate", 1234, gv::null(), 1, 1234, QStringLiteral("1,234")},
    };
    FQV2VSEO01& form = editOrder1();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Price, rate and rounding must all be in place before the list opens, since the navigator
        // already shows the taxed amount before any button is pressed.
        masterItem1(QStringLiteral("フロアマット"), c.price);
        gclsCCOLEO->SetValue(u"TVSE-ZeiPer", c.rate);
        gclsCCOLEO->SetValue(u"TVSE-SyoHasu", c.rounding);
        PriceListDialog& dialog = open(form, QStringLiteral("FQV2VSEO02"));
        EXPECT_EQ(dialog.vsNavi(0)->text(0, 0), QStringLiteral("フロアマット"));
        EXPECT_EQ(dialog.vsNavi(0)->text(0, 1), c.text);
        // Button 0 copies the master into the rows. The row must then hold the same amount as the
        // navigator, which shows it as text with a thousands separator.
        press(dialog, 0);
        EXPECT_EQ(dialog.xTVS(0)->Text(), QStringLiteral("フロアマット"));
        EXPECT_EQ(shown(dialog.xNVS(0)), c.offered);
        EXPECT_TRUE(dialog.xNVS(0)->hasFocus());
        // Cancelling keeps the filled rows out of the records, so the next case starts from the
        // same accessories.
        closeWith(dialog, 11);
    }
    // The cases without a price or a rate must pass silently too, so one check after the loop
    // covers them all.
    EXPECT_TRUE(fixture.env.messages().isEmpty());
}

TEST_F(PriceLists, RowsAndTotalComeFromTheRecordsAndOkHandsTheTotalToTheEstimateForm) {
    FQV2VSEO01& form = editOrder1();
    storeAccessories(3);
    gclsCCOLEO->SetValue(u"TVSE-Accessory", 99999);  // a stale total is not read
    PriceListDialog& dialog = open(form, QStringLiteral("FQV2VSEO02"));
    EXPECT_FALSE(form.Enabled());
    EXPECT_EQ(dialog.xTVS(2)->Text(), QStringLiteral("品3"));
    EXPECT_EQ(dialog.xTVS(2)->MaxLengthB(), 40);
    // Field 16 is the total, after the sixteen rows 0 to 15: 1,000 + 2,000 + 3,000.
    EXPECT_EQ(shown(dialog.xNVS(16)), 6000);
    dialog.xNVS(1)->SetFocus();
    dialog.xNVS(1)->setValue(7000);
    // The total follows the change at once, before OK: 1,000 + 7,000 + 3,000 = 11,000.
    EXPECT_EQ(shown(dialog.xNVS(16)), 11000);
    closeWith(dialog, 10);
    EXPECT_EQ(glngDlgResult, 10);
    EXPECT_TRUE(form.Enabled());
    // Row 1 of the dialog is item 2 of the record. OK writes the rows to gclsCCOLEOAI and their
    // total to gclsCCOLEO, where it replaces the stale 99,999.
    EXPECT_EQ(numberOf(gclsCCOLEOAI->GetValue(fuzoku("VL", 2))), 7000);
    EXPECT_EQ(numberOf(gclsCCOLEO->GetValue(u"TVSE-Accessory")), 11000);
    EXPECT_EQ(shown(form.xNVS(3)), 11000) << "the estimate form shows the confirmed total";
}

TEST_F(PriceLists, TheMasterFillsEveryRowAndAMissingOrFailingMasterChangesNothing) {
    FQV2VSEO01& form = editOrder1();
    // All sixteen rows are filled so that a row the master leaves empty can be seen to lose its
    // old content.
    storeAccessories(16);
    {
        SCOPED_TRACE("the master replaces all sixteen rows, the empty ones too");
        PriceListDialog& dialog = open(form, QStringLiteral("FQV2VSEO02"));
        press(dialog, 0);
        EXPECT_EQ(dialog.xTVS(12)->Text(), QStringLiteral("ドアハンドルプロテクター"));
        EXPECT_EQ(shown(dialog.xNVS(12)), 3300);
        // The old 品16 with its 16,000 must go, although the master has nothing to put in its
        // place.
        EXPECT_EQ(dialog.xTVS(15)->Text(), QString());
        EXPECT_EQ(shown(dialog.xNVS(15)), 0);
        double sum = 0;
        for (int i = 0; i < 16; ++i) {
            sum += shown(dialog.xNVS(i));
        }
        // Compared with the sum of the shown rows and not with a fixed number, so the check does
        // not depend on the prices in the master.
        EXPECT_EQ(shown(dialog.xNVS(16)), sum);
        closeWith(dialog, 11);
        EXPECT_EQ(gclsCCOLEOAI->GetValue(fuzoku("NM", 13)), QStringLiteral("品13"))
            << "cancel stores nothing";
        EXPECT_EQ(numberOf(gclsCCOLEOAI->GetValue(fuzoku("VL", 16))), 16000);
    }
    {
        SCOPED_TRACE("no master row for the branch");
        execute(QStringLiteral("DELETE FROM TVSAttachItem WHERE [TVS-BranchCD] = 1"));
        PriceListDialog& dialog = open(form, QStringLiteral("FQV2VSEO02"));
        const auto before = rows(dialog);
        press(dialog, 0);
        EXPECT_EQ(rows(dialog), before);
        EXPECT_TRUE(fixture.env.messages().isEmpty());
        closeWith(dialog, 11);
    }
    {
        SCOPED_TRACE("the master cannot be read when the list opens");
        // Set up before the list opens, so the first statement to fail is the one that reads the
        // master for the navigator. The rows come from the records and are therefore still filled.
        gv::db::testing::StatementFaults faults(*gcnEstOrder);
        faults.failAt(1);
        // The answer has to be waiting before the step that shows the error box.
        fixture.env.answer(gv::ui::Answer::Ok);
        PriceListDialog& dialog = open(form, QStringLiteral("FQV2VSEO02"));
        EXPECT_TRUE(faults.failed());
        // value(0) gives an empty text when no statement was recorded, so the check fails in that
        // case instead of reading outside the list.
        EXPECT_TRUE(faults.texts().value(0).contains(QStringLiteral("TVSAttachItem")));
        EXPECT_EQ(fixture.env.messages().size(), 1);
        EXPECT_EQ(dialog.xTVS(0)->Text(), QStringLiteral("品1"));
        EXPECT_EQ(dialog.vsNavi(0)->text(0, 0), QString());
        EXPECT_TRUE(dialog.isLoaded()) << "the list can still be typed";
        closeWith(dialog, 11);
    }
    {
        SCOPED_TRACE("the master cannot be read for 付属品読込");
        // Removes the message of the block before, so that the count of 1 below belongs to this
        // failure.
        fixture.env.clearMessages();
        PriceListDialog& dialog = open(form, QStringLiteral("FQV2VSEO02"));
        const auto before = rows(dialog);
        // Set up only after the list has opened, so the reading at opening is not counted and the
        // failure falls on the one that button 0 starts.
        gv::db::testing::StatementFaults faults(*gcnEstOrder);
        faults.failAt(1);
        fixture.env.answer(gv::ui::Answer::Ok);
        press(dialog, 0);
        EXPECT_TRUE(faults.failed());
        EXPECT_EQ(fixture.env.messages().size(), 1);
        EXPECT_EQ(rows(dialog), before);
        EXPECT_TRUE(dialog.isLoaded()) << "the dialog stays usable";
        closeWith(dialog, 11);
    }
}

TEST_F(PriceLists, DeleteAndInsertMoveTheRowsBelowTheCurrentOne) {
    struct Case {
        const char* label;
        int named;      // rows 1..named hold 品i, 1000 * i
        double lastVL;  // an amount in a nameless last row
        // The dialog works on the row whose amount last had the focus, even though the button is
        // pressed afterwards. 16 is the total, which is not a row.
        int focused;    // the amount field that had the focus last; -1 none
        int button;
        int row;  // a row to look at afterwards
        QString name;
        double amount;
        double total;
    };
    // Rows 1..5 named: 15,000 in all.
    const Case cases[] = {
        {"delete at 3: 4..15 move up", 5, 0, 3, 1, 3, QStringLiteral("品5"), 5000, 11000},
        {"delete at 3: the last row empties", 16, 0, 3, 1, 15, QString(), 0, 136000 - 4000},
        {"insert at 3: 3 empties", 5, 0, 3, 2, 3, QString(), 0, 15000},
        {"insert at 3: 3..14 move down", 5, 0, 3, 2, 4, QStringLiteral("品4"), 4000, 15000},
        {"insert with a named last row: nothing", 16, 0, 3, 2, 3, QStringLiteral("品4"), 4000, 136000},
        {"insert with an amount in the last row: nothing", 5, 800, 3, 2, 3, QStringLiteral("品4"), 4000,
         15800},
        {"delete before any amount had the focus: nothing", 5, 0, -1, 1, 3, QStringLiteral("品4"), 4000,
         15000},
        {"delete from the total: nothing", 5, 0, 16, 1, 3, QStringLiteral("品4"), 4000, 15000},
        {"insert from the total: nothing", 5, 0, 16, 2, 3, QStringLiteral("品4"), 4000, 15000},
    };
    FQV2VSEO01& form = editOrder1();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        storeAccessories(c.named);
        // Item 16 is the last row. With sixteen named rows it keeps its usual 16,000; otherwise it
        // gets the case's amount and no name.
        gclsCCOLEOAI->SetValue(fuzoku("VL", 16), c.named == 16 ? 16000.0 : c.lastVL);
        PriceListDialog& dialog = open(form, QStringLiteral("FQV2VSEO02"));
        if (c.focused >= 0) {
            dialog.xNVS(c.focused)->SetFocus();
        }
        press(dialog, c.button);
        EXPECT_EQ(dialog.xTVS(c.row)->Text(), c.name);
        EXPECT_EQ(shown(dialog.xNVS(c.row)), c.amount);
        EXPECT_EQ(shown(dialog.xNVS(16)), c.total);
        closeWith(dialog, 11);
        EXPECT_EQ(gclsCCOLEOAI->GetValue(fuzoku("NM", 4)), c.named >= 4 ? QStringLiteral("品4") : QString())
            << "cancel leaves the record as it was";
    }
}

TEST_F(PriceLists, TheNavigatorServesTheNameBeingTypedAndTakesARow) {
    struct Case {
        const char* dialog;
        // Whether a plain key takes the selected navigator row. In FQV2VSEO03 it does not, and a
        // double click is needed.
        bool keyPicks;
    };
    const Case cases[] = {{"FQV2VSEO02", true}, {"FQV2VSEO03", false}};
    FQV2VSEO01& form = editOrder1();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        PriceListDialog& dialog = open(form, QString::fromLatin1(c.dialog));
        gv::ui::Grid& navigator = *dialog.vsNavi(0);
        // Focus in a name field brings up the navigator directly below that field. Delete and
        // insert are disabled while it is open and enabled again once a row has been taken.
        dialog.xTVS(2)->SetFocus();
        EXPECT_TRUE(navigator.Visible());
        EXPECT_EQ(navigator.Top(), dialog.xTVS(2)->Top() + dialog.xTVS(2)->Height());
        EXPECT_EQ(navigator.Left(), c.keyPicks ? 405 : 390);
        EXPECT_FALSE(dialog.xCmdBtn(1)->Enabled());
        EXPECT_FALSE(dialog.xCmdBtn(2)->Enabled());

        // The click only selects row 1; the key or the double click that follows is what takes it.
        fixture.env.clickCell(&navigator, 1, 0);
        fixture.env.press('A');
        if (c.keyPicks) {
            EXPECT_EQ(dialog.xTVS(2)->Text(), navigator.text(1, 0));
            EXPECT_EQ(shown(dialog.xNVS(2)), 66000);
            EXPECT_TRUE(dialog.xNVS(2)->hasFocus());
            EXPECT_FALSE(navigator.Visible());
        } else {
            EXPECT_TRUE(navigator.Visible()) << "a key does not take the row";
            fixture.env.doubleClickCell(&navigator, 1, 0);
            EXPECT_EQ(dialog.xTVS(2)->Text(), QStringLiteral("サンルーフ"));
            EXPECT_EQ(shown(dialog.xNVS(2)), 121000);
            EXPECT_TRUE(dialog.xNVS(2)->hasFocus());
        }
        // Taking a row moves the focus to the amount beside the name, which makes row 2 the
        // current one for delete and insert.
        EXPECT_EQ(dialog.currentRow(), 2);
        EXPECT_TRUE(dialog.xCmdBtn(1)->Enabled());
        closeWith(dialog, 11);
    }
}

TEST_F(PriceLists, AccessoriesAndSpecialSpecificationKeepToTheirOwnColumns) {
    FQV2VSEO01& form = editOrder1();
    storeAccessories(2);
    // Both lists keep their rows in gclsCCOLEOAI under different column names, so storing one
    // could overwrite the other if the names were mixed up.
    gclsCCOLEOAI->SetValue(u"TVSE-SPSiyouNM1", QStringLiteral("サンルーフ"));
    gclsCCOLEOAI->SetValue(u"TVSE-SPSiyouVL1", 110000.0);
    PriceListDialog& accessories = open(form, QStringLiteral("FQV2VSEO02"));
    press(accessories, 0);
    closeWith(accessories, 10);
    EXPECT_EQ(gclsCCOLEOAI->GetValue(fuzoku("NM", 1)), QStringLiteral("フロアマット"));
    EXPECT_EQ(gclsCCOLEOAI->GetValue(u"TVSE-SPSiyouNM1"), QStringLiteral("サンルーフ"));
    EXPECT_EQ(numberOf(gclsCCOLEOAI->GetValue(u"TVSE-SPSiyouVL1")), 110000);

    PriceListDialog& special = open(form, QStringLiteral("FQV2VSEO03"));
    // The total stands at index 9 here, not at 16 as in the accessories.
    EXPECT_EQ(shown(special.xNVS(9)), 110000);
    // Only the name changes, so the total must stay at 110,000. It goes to its own column and to
    // xNVS(4) of the estimate form, where the accessories use xNVS(3).
    special.xTVS(0)->setText(QStringLiteral("本革シート"));
    closeWith(special, 10);
    EXPECT_EQ(gclsCCOLEOAI->GetValue(u"TVSE-SPSiyouNM1"), QStringLiteral("本革シート"));
    EXPECT_EQ(gclsCCOLEOAI->GetValue(fuzoku("NM", 1)), QStringLiteral("フロアマット"));
    EXPECT_EQ(numberOf(gclsCCOLEO->GetValue(u"TVSE-SPAccessory")), 110000);
    EXPECT_EQ(shown(form.xNVS(4)), 110000);
}

TEST_F(PriceLists, TheAgencyTotalKeepsTheFifteenthFeeNoRowShows) {
    FQV2VSEO01& form = editOrder1();
    // The agency fees are kept in gclsCCOLEOA, apart from the rows of the other two lists. This
    // fee has no field in the dialog and can be seen only through the total.
    gclsCCOLEOA->SetValue(u"TVSE-AgencyVL15", 5000.0);
    PriceListDialog& dialog = open(form, QStringLiteral("FQV2VSEO04"));
    EXPECT_FALSE(dialog.xCmdBtn(0)->Visible());
    EXPECT_FALSE(dialog.xCmdBtn(1)->Visible());
    EXPECT_EQ(dialog.xTVS(0)->Text(), QStringLiteral("検査登録手続代行費用"));
    // 33,000 + 16,500 + 11,000 from the rows and 5,000 from the fee without a row make 65,500.
    EXPECT_EQ(shown(dialog.xNVS(15)), 33000 + 16500 + 11000 + 5000);
    dialog.xNVS(2)->SetFocus();
    // Row 2 holds the 11,000, so the new total is 65,500 - 11,000 = 54,500. Adding up the visible
    // rows alone would give 49,500 and lose the fifteenth fee.
    dialog.xNVS(2)->setValue(0);
    closeWith(dialog, 10);
    EXPECT_EQ(numberOf(gclsCCOLEO->GetValue(u"TVSE-Agency")), 54500);
    EXPECT_EQ(numberOf(gclsCCOLEOA->GetValue(u"TVSE-AgencyVL15")), 5000);
    EXPECT_EQ(shown(form.xNVS(7)), 54500);
}

TEST_F(PriceLists, ReadOnlyListsOnlyGoBack) {
    // Opened without running button 0, so the form stays in 編集, unlike in editOrder1().
    FQV2VSEO01* form = fixture.open(1, 1);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->xCmdBtn(0)->CaptionStd(), QStringLiteral("編集"));
    struct Case {
        const char* dialog;
        // True for the lists that show the master, delete and insert buttons; the agency fees are
        // checked without them.
        bool master;
    };
    for (const Case& c : {Case{"FQV2VSEO02", true}, Case{"FQV2VSEO03", true}, Case{"FQV2VSEO04", false}}) {
        SCOPED_TRACE(c.dialog);
        PriceListDialog& dialog = open(*form, QString::fromLatin1(c.dialog));
        const auto before = rows(dialog);
        EXPECT_FALSE(dialog.SubFrame(6)->Enabled());
        EXPECT_FALSE(dialog.xCmdBtn(10)->Enabled());
        if (c.master) {
            EXPECT_FALSE(dialog.xCmdBtn(0)->Enabled());
            EXPECT_FALSE(dialog.xCmdBtn(1)->Enabled());
            // Insert is not locked with the others. No amount has had the focus since the list
            // opened, so there is no current row and the press changes nothing.
            EXPECT_TRUE(dialog.xCmdBtn(2)->Enabled());
            press(dialog, 2);
            EXPECT_EQ(rows(dialog), before) << "insert finds no row";
        }
        closeWith(dialog, 11);
        EXPECT_EQ(glngDlgResult, 11);
        EXPECT_TRUE(form->Enabled());
    }
}

}  // namespace
}  // namespace garavio::estimate
