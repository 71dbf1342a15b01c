/*
 * Checks how a line's cost follows from its cost unit price, its quantity and its mechanic. Some
 * tests type into cells, others choose a mechanic from the list grid vsNavi(4), and the last ones
 * call ReRateLines after the voucher's mechanic has changed. The list supplies the name, code,
 * in-house flag and percentage share, while the global glngTCODE decides which cost rate applies.
 * The header combo's Tag holds the previous mechanic's code, by which ReRateLines finds the lines
 * to move.
 */
#include <gtest/gtest.h>

#include "platform/suite/clsccol.h"
#include "platform/ui/combo.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/lines/tests/lines_fixture.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"

namespace garavio::voucher {
namespace {

const QString kSuzuki = QStringLiteral("鈴木 健");       // mechanic 11, the list's first
const QString kTakahashi = QStringLiteral("高橋 外注");  // mechanic 12, its second

// Some tests change the global store code, so it is remembered after the pricing settings are made
// and put back in TearDown; otherwise it would leak into later tests.
class LineCosts : public EditedLines {
  protected:
    void SetUp() override {
        EditedLines::SetUp();
        pricingSettings();
        storeCode = glngTCODE;
    }
    void TearDown() override { glngTCODE = storeCode; }

    // The name is the cell's text and the code its data value; the flag goes into its own column
    // in both forms, because the rules and the tests read both.
    void putMechanic(int row, const QString& name, int code, const QVariant& flag) {
        putCell(row, colMechanic, name, code);
        putCell(row, colMechanicIO, gv::vb::cstr(flag), flag);
    }
    // The share of a mechanic of the list.
    void share(int code, int percent) {
        // The lookup is needed for its side effect too: it moves the list to the mechanic's row,
        // where column 3 takes the percentage.
        gv::ui::Grid& mechanics = *form->vsNavi(4);
        std::int32_t unused = 0;
        ASSERT_FALSE(NaviGetName(code, mechanics, unused).isEmpty());
        mechanics.setData(mechanics.Row(), 3, percent);
    }
    // Chooses the mechanic in the list while the cell is current, then leaves the cell.
    void chooseMechanic(int row, int code) {
        // The line's cell has to be current before the choice, since vsNavi_Choose is told only
        // which list was used, not which line to fill. The lookup puts the list on the wanted row,
        // and FinishEditing then commits the cell.
        enter(row, colMechanic);
        gv::ui::Grid& mechanics = *form->vsNavi(4);
        std::int32_t unused = 0;
        ASSERT_FALSE(NaviGetName(code, mechanics, unused).isEmpty());
        rules().vsNavi_Choose(4);
        lines().FinishEditing();
    }

    std::int32_t storeCode = 0;
};

// The cost is quantity × cost unit price in whole yen: 1.5 × 1,234 = 1,851, and 0.33 × 1,234 =
// 407.22 gives 407. Without a quantity an old cost of 90 is emptied. A cost typed directly empties
// the cost unit price, as the two no longer belong together. 99,999,999 is the largest entry
// taken; a refused one restores the former number, with two decimals in the edited cell.
TEST_F(LineCosts, CostUnitPriceAndCost) {
    const struct {
        int kind;
        Numbers before;
        int col;
        QString typed;
        Numbers after;
    } cases[] = {
        {1, {"1.50", E, E, E, E}, colCostUnit, "1234", {"1.50", E, E, "1234", "1851"}},
        {2, {"1.50", E, E, E, E}, colCostUnit, "1234", {"1.50", E, E, "1234", "1851"}},
        {2, {"0.33", E, E, E, E}, colCostUnit, "1234", {"0.33", E, E, "1234", "407"}},
        {2, {E, E, E, E, "90"}, colCostUnit, "1234", {E, E, E, "1234", E}},
        {2, {"1", E, E, "1500", "1500"}, colCostUnit, "-", {"1", E, E, "1500", "1500"}},
        {2, {"1", E, E, E, E}, colCostUnit, "99999999", {"1", E, E, "99999999", "99999999"}},
        {2, {"1", E, E, "1500", "1500"}, colCostUnit, "100000000", {"1", E, E, "1500.00", "1500"}},
        {2, {"1", E, E, E, E}, colCostUnit, "100000000", {"1", E, E, E, E}},
        {2, {"2", E, E, "1500", "3000"}, colCostUnit, "0", {"2", E, E, E, E}},
        {1, {"2", E, E, "1500", "3000"}, colCost, "800", {"2", E, E, E, "800"}},
        {1, {"2", E, E, E, E}, colCost, "-300", {"2", E, E, E, "-300"}},
        {1, {"2", E, E, "1500", "3000"}, colCost, "x", {"2", E, E, "1500", "3000"}},
        {1, {"2", E, E, "1500", "3000"}, colCost, "100000000", {"2", E, E, "1500", "3000.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        putLine(2, c.kind);
        putNumbers(2, c.before);
        fixture.env.answerBoxesByDefault(true);  // an amount too large is refused with a word
        edit(2, c.col, c.typed);
        fixture.env.answerBoxesByDefault(false);
        EXPECT_EQ(numbersOf(2), c.after);
    }
}

// A listed code brings name, code and flag over together. An unknown one restores the name and
// code and skips the summary, which box 8 would show for this parts line.
TEST_F(LineCosts, TypedMechanicCodeTakesTheListedMechanicOrPutsTheLinesBack) {
    putLine(2, 2);
    putMechanic(2, kSuzuki, 11, true);
    edit(2, colMechanic, QStringLiteral("12"));
    EXPECT_EQ(lines().text(2, colMechanic), kTakahashi);
    EXPECT_EQ(gv::vb::clng(lines().data(2, colMechanic)), 12);
    EXPECT_EQ(lines().data(2, colMechanicIO), form->vsNavi(4)->data(1, 2));  // the flag as the list has it

    form->xNSum(8)->setValue(-1);
    edit(2, colMechanic, QStringLiteral("99"));
    EXPECT_EQ(lines().text(2, colMechanic), kTakahashi);
    EXPECT_EQ(gv::vb::clng(lines().data(2, colMechanic)), 12);
    EXPECT_EQ(gv::vb::clng(form->xNSum(8)->Value()), -1);  // nothing recomputed
}

TEST_F(LineCosts, ErasedOrLeftMechanicCellShowsTheLinesOwnMechanic) {
    putLine(2, 1);
    putMechanic(2, kSuzuki, 11, true);
    form->xNSum(7)->setValue(-1);
    edit(2, colMechanic, QString());
    EXPECT_EQ(lines().text(2, colMechanic), kSuzuki);
    EXPECT_EQ(gv::vb::clng(form->xNSum(7)->Value()), -1);

    // Moving through the list without choosing, then leaving: name, code and flag agree.
    enter(2, colMechanic);
    // Moves the list to the second mechanic without vsNavi_Choose, so leaving the cell must not
    // take that mechanic over.
    form->vsNavi(4)->setRow(1);
    lines().FinishEditing();
    EXPECT_EQ(lines().text(2, colMechanic), kSuzuki);
    EXPECT_EQ(gv::vb::clng(lines().data(2, colMechanic)), 11);
}

// Code 77 is not in the list, so its name cannot be looked up again when the cell is erased. The
// header's mechanic 12 then takes over name, code and flag; without one the text is empty but the
// code 77 remains.
TEST_F(LineCosts, MechanicMissingFromTheListFallsBackToTheVouchersMechanic) {
    putLine(2, 1);
    putMechanic(2, QStringLiteral("退職者"), 77, true);
    selectHeaderMechanic(*form, 12);
    edit(2, colMechanic, QString());
    EXPECT_EQ(lines().text(2, colMechanic), kTakahashi);
    EXPECT_EQ(gv::vb::clng(lines().data(2, colMechanic)), 12);
    EXPECT_EQ(lines().text(2, colMechanicIO), form->vsNavi(4)->text(1, 2));

    // With no mechanic on the voucher the cell stays empty.
    putMechanic(2, QStringLiteral("退職者"), 77, true);
    selectHeaderMechanic(*form, -1);
    edit(2, colMechanic, QString());
    EXPECT_EQ(lines().text(2, colMechanic), QString());
    EXPECT_EQ(gv::vb::clng(lines().data(2, colMechanic)), 77);
}

// With store code 0, a work line without quantity costs the mechanic's share of its amount: 35
// percent of 20,000 is 7,000. With a quantity the share only has to be there: the cost unit price
// becomes 3,000, not 35 percent of 8,000, and 2 × 3,000 = 6,000. A share of 0, a missing amount or
// a parts line leaves the costs alone.
TEST_F(LineCosts, ChangedMechanicCostsAWorkLine) {
    glngTCODE = 0;
    const struct {
        int kind;
        Numbers before;
        int percent;
        Numbers after;
    } cases[] = {
        {1, {E, E, "20000", "900", "900"}, 35, {E, E, "20000", E, "7000"}},
        {1, {E, E, "20000", "900", "900"}, 0, {E, E, "20000", "900", "900"}},
        {1, {"2.00", "8000", "16000", "900", "900"}, 35, {"2.00", "8000", "16000", "3,000", "6000"}},
        {1, {"2.00", E, E, "900", "900"}, 35, {"2.00", E, E, "900", "900"}},
        {2, {E, E, "20000", "900", "900"}, 35, {E, E, "20000", "900", "900"}},
        {2, {"2.00", "8000", "16000", "900", "900"}, 35, {"2.00", "8000", "16000", "900", "900"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before[0].toStdString() + c.before[2].toStdString());
        share(12, c.percent);
        putLine(2, c.kind);
        // Starts each case from mechanic 11, so that choosing 12 is a change every time.
        putMechanic(2, kSuzuki, 11, true);
        putNumbers(2, c.before);
        chooseMechanic(2, 12);
        EXPECT_EQ(numbersOf(2), c.after);
    }
    glngTCODE = 1;  // a store of its own: the store's cost rate
    putLine(2, 1);
    putMechanic(2, kSuzuki, 11, true);
    putNumbers(2, {"2.00", "8000", "16000", "900", "900"});
    chooseMechanic(2, 12);
    EXPECT_EQ(numbersOf(2), (Numbers{"2.00", "8000", "16000", "2,500", "5000"}));
}

// The line needs its class code as well as its summary code: on the way back from outsourcing, the
// summary code is read from the class list by that class, not remembered from the 5 it started
// with.
TEST_F(LineCosts, MechanicsFlagMovesTheLineToAndFromTheOutsourcingClass) {
    ASSERT_TRUE(gcolSelf->SetValue(u"TSelfInfo-OutSClass", 1));
    ASSERT_TRUE(gcolSelf->SetValue(u"TSelfInfo-OutSGijutu", 9));
    ASSERT_TRUE(gcolSelf->SetValue(u"TSelfInfo-OutSBuhin", 19));
    gv::ui::Grid& workClasses = *form->vsNavi(1);
    gv::ui::Grid& mechanics = *form->vsNavi(4);
    mechanics.setData(0, 2, true);   // 11 in-house
    mechanics.setData(1, 2, false);  // 12 outsourced
    putLine(2, 1);
    putCell(2, colClass, workClasses.text(1, 0), workClasses.text(1, 1));
    putCell(2, colSumCode, QStringLiteral("5"), 5);
    putMechanic(2, kSuzuki, 11, true);
    chooseMechanic(2, 12);  // outsourced
    EXPECT_EQ(gv::vb::clng(lines().data(2, colSumCode)), 9);
    chooseMechanic(2, 11);  // in-house: the class's own summary code again
    EXPECT_EQ(lines().text(2, colSumCode), workClasses.text(1, 2));
    EXPECT_EQ(gv::vb::clng(lines().data(2, colSumCode)), gv::vb::clng(workClasses.data(1, 2)));
}

TEST_F(LineCosts, VouchersMechanicMovesOnlyTheLinesOfThePreviousOne) {
    glngTCODE = 0;
    share(12, 60);
    selectHeaderMechanic(*form, 12);
    gv::ui::Combo& header = *form->xCDen(3);
    header.setTag(QStringLiteral("11"));
    putLine(2, 1);  // work with quantity
    putMechanic(2, kSuzuki, 11, true);
    putNumbers(2, {"1.00", "8000", "8000", "500", "500"});
    putLine(3, 1);  // work without quantity
    putMechanic(3, kSuzuki, 11, true);
    putNumbers(3, {E, E, "10000", "500", "500"});
    putLine(4, 2);  // parts
    putMechanic(4, kSuzuki, 11, true);
    putNumbers(4, {"1.00", "800", "800", "500", "500"});
    putLine(5, 1);  // someone else's
    putMechanic(5, QStringLiteral("他"), 13, true);
    putNumbers(5, {"1.00", "8000", "8000", "500", "500"});

    rules().ReRateLines();
    EXPECT_EQ(numbersOf(2), (Numbers{"1.00", "8000", "8000", "3,000", "3000"}));
    EXPECT_EQ(numbersOf(3), (Numbers{E, E, "10000", E, "6000"}));
    EXPECT_EQ(numbersOf(4), (Numbers{"1.00", "800", "800", "500", "500"}));
    EXPECT_EQ(numbersOf(5), (Numbers{"1.00", "8000", "8000", "500", "500"}));
    for (int row : {2, 3, 4}) {
        EXPECT_EQ(lines().text(row, colMechanic), kTakahashi) << row;
        EXPECT_EQ(gv::vb::clng(lines().data(row, colMechanic)), 12) << row;
    }
    EXPECT_EQ(gv::vb::clng(lines().data(5, colMechanic)), 13);
    // The first empty line (row 6) had no mechanic of 11; the Tag follows the voucher's mechanic.
    EXPECT_EQ(lines().text(6, colMechanic), QString());
    EXPECT_EQ(header.Tag(), QStringLiteral("12"));
}

// A Tag of 0 means the voucher had no mechanic before, so lines without one receive the new
// choice. Row 4, the first without a kind, is filled too, and the walk ends there.
TEST_F(LineCosts, VoucherWithoutMechanicGivesItsLinesAndTheFirstEmptyLineTheChosenOne) {
    selectHeaderMechanic(*form, 11);
    gv::ui::Combo& header = *form->xCDen(3);
    header.setTag(QStringLiteral("0"));
    putLine(2, 2);
    putLine(3, 2);
    putMechanic(3, QString(), 0, false);
    putLine(5, 2);  // below a row without kind: never visited
    rules().ReRateLines();
    for (int row : {2, 3, 4}) {
        EXPECT_EQ(lines().text(row, colMechanic), kSuzuki) << row;
    }
    EXPECT_EQ(lines().text(5, colMechanic), QString());
}

// With no mechanic selected nothing moves, and the Tag stays at 11 so that a later choice can
// still find the lines of 11.
TEST_F(LineCosts, VoucherMechanicClearedLeavesTheLines) {
    gv::ui::Combo& header = *form->xCDen(3);
    header.setTag(QStringLiteral("11"));
    selectHeaderMechanic(*form, -1);
    putLine(2, 1);
    putMechanic(2, kSuzuki, 11, true);
    rules().ReRateLines();
    EXPECT_EQ(gv::vb::clng(lines().data(2, colMechanic)), 11);
    EXPECT_EQ(header.Tag(), QStringLiteral("11"));
}

}  // namespace
}  // namespace garavio::voucher
