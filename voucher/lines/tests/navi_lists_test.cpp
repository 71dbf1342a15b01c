/*
 * Checks the choice lists that open beside the cells of a voucher's line grid: which list a cell
 * brings up and where, which entry it starts on, and what a choice writes back. The tests fill
 * lines through the helpers of EditedLines, select a cell and read the state of the vsNavi grids.
 * Before a key is sent to a list, the cell's editor is closed and the list gets the focus;
 * choosing or stepping back returns to the cell with its editor open. Columns are mainly addressed
 * by number, so a moved column means new numbers here.
 */
#include <gtest/gtest.h>

#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/values/vb.h"
#include "voucher/cqv2xd122.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/lines/tests/lines_fixture.h"
#include "voucher/record_values.h"

namespace garavio::voucher {
namespace {

using gv::ui::Grid;

class NaviLists : public EditedLines {
  protected:
    // The lists shown, by index.
    QList<int> shown() {
        // Collects every visible list, so comparing with a single index also proves that no second
        // list is open.
        QList<int> indexes;
        for (Grid* list : form->vsNavi.all()) {
            if (list->Visible()) {
                indexes << list->index();
            }
        }
        return indexes;
    }
    // The cell's top within the grid is added to the panel's top, then one default row height and
    // a gap of 30. The sum fits only rows of the default height.
    int listTopUnder(int row, int col) {
        return form->vsPanel(0)->Top() + lines().cellRect(row, col).top + Grid::kDefaultRowHeight + 30;
    }
};

TEST_F(NaviLists, EnteringACellShowsItsColumnsListUnderIt) {
    putLine(2, 1);
    putLine(3, 2);
    putCell(3, 14, QStringLiteral("鈴木 健"), 11);
    const struct {
        int row;
        int col;
        QList<int> shown;
        int leftShift;  // from the cell's left; -1: the mechanic list's own place
    } cases[] = {
        {3, 1, {0}, 0}, {2, 6, {1}, 50}, {3, 6, {2}, 50}, {2, 11, {3}, 0}, {3, 14, {4}, -1},
        {2, 5, {}, 0},  {2, 9, {}, 0},   {1, 1, {}, 0},   {1, 14, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.row << "," << c.col);
        // No case uses this cell, so selecting the case's own cell is a real change of cell each
        // time.
        lines().select(2, 2);
        lines().select(c.row, c.col);
        ASSERT_EQ(shown(), c.shown);
        // Without a list there is no position to check, and shown[0] would be out of range.
        if (c.shown.isEmpty()) {
            continue;
        }
        const Grid& list = *form->vsNavi(c.shown[0]);
        EXPECT_EQ(list.Top(), listTopUnder(c.row, c.col));
        const int cellLeft = form->vsPanel(0)->Left() + lines().cellRect(c.row, c.col).left;
        // In column 6 the list starts 50 right of the cell's left edge; the mechanic list is
        // expected at a fixed 12435.
        EXPECT_EQ(list.Left(), c.leftShift < 0 ? 12435 : cellLeft + c.leftShift);
    }
    // The mechanic list keeps the cell's text to tell a change of mechanic.
    lines().select(2, 14);
    EXPECT_EQ(form->vsNavi(4)->Tag(), QString());
    lines().select(3, 14);
    EXPECT_EQ(form->vsNavi(4)->Tag(), QStringLiteral("鈴木 健"));
}

// The entry is found by its name in column 0 of the list; a line of kind 2 leads to the parts
// entry.
TEST_F(NaviLists, TheCellsEntryBecomesCurrentAndTheListsTopRow) {
    putLine(2, 2);
    lines().select(2, 1);
    const Grid& kinds = *form->vsNavi(0);
    EXPECT_EQ(kinds.text(kinds.Row(), 0), QStringLiteral("部品"));
    EXPECT_EQ(kinds.TopRow(), kinds.Row());
}

TEST_F(NaviLists, SelectByNameTakesTheLastEqualEntryAndKeepsTheCurrentOneWithoutMatch) {
    Grid& list = *form->vsNavi(3);
    list.setRows(4);
    list.setCols(2);
    for (int i = 0; i < 4; ++i) {
        // Rows 0 to 3 read A, B, A, B. A matches rows 0 and 2, so the search must end on 2, and C,
        // matching none, must leave it there.
        list.setText(i, 0, i % 2 == 0 ? QStringLiteral("A") : QStringLiteral("B"));
    }
    NaviSelectByName(QStringLiteral("A"), list);
    EXPECT_EQ(list.Row(), 2);
    NaviSelectByName(QStringLiteral("C"), list);
    EXPECT_EQ(list.Row(), 2);
    EXPECT_EQ(list.TopRow(), 2);
}

TEST_F(NaviLists, AChoiceWritesExactlyItsCells) {
    putLine(2, 1);
    const int sequence = lines().ColIndex(QStringLiteral("TDenAft-ASeq"));
    // Joins the text and the value of each cell, so a change in either one counts.
    auto snapshot = [&] {
        QStringList cells;
        for (int col = 0; col < lines().Cols(); ++col) {
            cells << lines().text(2, col) + u'|' + gv::vb::cstr(lines().data(2, col));
        }
        return cells;
    };
    const struct {
        int col;
        int list;
        int entry;
        QList<int> written;  // the columns that change
    } cases[] = {
        {6, 1, 1, {6, 7}},
        {14, 4, 1, {14, 15}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        lines().select(2, c.col);
        Grid& list = *form->vsNavi(c.list);
        list.setRow(c.entry);
        // Taken before the editor is closed, so a cell altered by the closing would count as
        // written too.
        const QStringList before = snapshot();
        lines().FinishEditing(true);
        rules().vsNavi_Choose(c.list);
        const QStringList after = snapshot();
        for (int col = 0; col < lines().Cols(); ++col) {
            // Tests both directions: a listed column has to change, and a column not listed has to
            // stay as it was.
            EXPECT_EQ(before[col] != after[col], c.written.contains(col)) << col;
        }
        EXPECT_FALSE(list.Visible());
        EXPECT_TRUE(lines().hasFocus());
        EXPECT_TRUE(lines().Editing());
        // The choice has opened an editor again; it is closed before the next case selects another
        // cell.
        lines().FinishEditing(true);
    }
    // Of entry 1, column 0 becomes the text and column 1 the value of cell 6, and column 2 becomes
    // the text of cell 7.
    EXPECT_EQ(lines().text(2, 6), form->vsNavi(1)->text(1, 0));
    EXPECT_EQ(gv::vb::cstr(lines().data(2, 6)), form->vsNavi(1)->text(1, 1));
    EXPECT_EQ(lines().text(2, 7), form->vsNavi(1)->text(1, 2));
    EXPECT_EQ(lines().text(2, 14), QStringLiteral("高橋 外注"));
    EXPECT_EQ(gv::vb::clng(lines().data(2, 14)), 12);
    // The outsourced mechanic's flag, as the list holds it (True counts as -1).
    EXPECT_EQ(gv::vb::cdbl(lines().data(2, 15)), form->vsNavi(4)->data(1, 2).toBool() ? -1 : 0);
    EXPECT_EQ(lines().text(2, 15), form->vsNavi(4)->text(1, 2));
    EXPECT_EQ(lines().text(2, sequence), QString());
}

// A special amount chosen from its list is committed with the choice, as its Enter commits it:
// the editor opened on it then may be left with Esc, and the line counts what it shows.
TEST_F(NaviLists, ASpecialAmountIsCommittedWithItsChoice) {
    // Both lines start with the same numbers, so a difference at the end can come only from the
    // key that left the editor.
    for (int row : {2, 3}) {
        putLine(row, 1);
        putNumbers(row, {QStringLiteral("1"), QStringLiteral("10000"), QStringLiteral("10000"), {}, {}});
    }
    const auto snapshot = [&](int row) {
        QStringList cells;
        for (int col = 1; col < lines().Cols(); ++col) {
            cells << lines().text(row, col) + u'|' + gv::vb::cstr(lines().data(row, col));
        }
        return cells;
    };
    Grid& specials = *form->vsNavi(3);
    for (const auto& [row, leave] : {std::pair{2, gv::ui::VkEscape}, std::pair{3, gv::ui::VkReturn}}) {
        lines().select(row, 11);
        ASSERT_TRUE(specials.Visible());
        // With the editor closed and the focus moved, Enter goes to the list and makes the choice.
        lines().FinishEditing(true);
        specials.SetFocus();
        specials.setRow(1);
        fixture.env.press(gv::ui::VkReturn);
        ASSERT_TRUE(lines().Editing());
        fixture.env.press(leave);
        lines().FinishEditing(true);  // Enter may have opened the next cell
    }
    EXPECT_EQ(lines().text(2, 11), QStringLiteral("無償"));
    EXPECT_EQ(gv::vb::clng(lines().data(2, 16)), 2);
    EXPECT_EQ(gv::vb::cdbl(gv::vb::nz(lines().data(2, 11), 0)), 0);
    EXPECT_EQ(snapshot(2), snapshot(3));
}

TEST_F(NaviLists, KeysInAList) {
    putLine(2, 1);
    lines().select(2, 6);
    Grid& list = *form->vsNavi(1);
    ASSERT_TRUE(list.Visible());
    lines().FinishEditing(true);
    list.SetFocus();
    list.setRow(1);
    fixture.env.press(gv::ui::VkUp);  // moves up in the list only
    EXPECT_TRUE(list.hasFocus());
    EXPECT_EQ(list.Row(), 0);
    fixture.env.press(gv::ui::VkUp);  // on the first entry: back to the cell, the list stays
    EXPECT_TRUE(lines().hasFocus());
    EXPECT_TRUE(lines().Editing());
    EXPECT_TRUE(list.Visible());

    // Stepping back reopened the editor, so it is closed and the list focused again before the
    // next key.
    lines().FinishEditing(true);
    list.SetFocus();
    fixture.env.press(gv::ui::VkEscape);
    EXPECT_TRUE(lines().hasFocus());
    EXPECT_TRUE(lines().Editing());
    EXPECT_TRUE(list.Visible());

    lines().FinishEditing(true);
    list.SetFocus();
    list.setRow(1);
    fixture.env.press(gv::ui::VkReturn);  // the choice
    EXPECT_FALSE(list.Visible());
    EXPECT_EQ(gv::vb::cstr(lines().data(2, 6)), list.text(1, 1));
}

TEST_F(NaviLists, ScrollingTheCurrentRowAwayHidesTheList) {
    // Enough lines are filled for the grid to scroll.
    for (int row = 2; row <= 28; ++row) {
        putLine(row, 1);
    }
    lines().select(2, 11);
    ASSERT_EQ(shown(), QList<int>{3});
    // With row 3 on top, the current row 2 is out of sight.
    lines().setTopRow(3);
    EXPECT_EQ(shown(), QList<int>{});
    lines().setTopRow(1);
    EXPECT_EQ(shown(), QList<int>{});  // not again until a cell is entered

    lines().select(5, 11);
    // Row 5 is still in view with row 2 on top, so the list stays open and moves with its cell;
    // listTopUnder reads the cell's place after the scroll.
    lines().setTopRow(2);
    ASSERT_EQ(shown(), QList<int>{3});
    EXPECT_EQ(form->vsNavi(3)->Top(), listTopUnder(5, 11));
}

TEST_F(NaviLists, ListsOfFewerThanEightEntriesAre268TwipsAnEntry) {
    // The entry opened by the set-up is released first, and form is set again below, because the
    // list has to be filled from the changed table.
    fixture.entry.reset();
    fixture.execute(QStringLiteral("DELETE FROM TEmployees WHERE [TEmplo-Code] >= 13"));
    fixture.execute(QStringLiteral(
        "INSERT INTO TEmployees ([TEmplo-Code], [TEmplo-Name], [TEmplo-Mecha], [TEmplo-MechaSeq]) "
        "VALUES (13, '伊藤 新', 1, 3)"));
    form = fixture.open(2, 0, 1, 1001);
    ASSERT_NE(form, nullptr);
    // Three entries of 268 twips make 3 * 268 = 804.
    EXPECT_EQ(form->vsNavi(4)->Rows(), 3);
    EXPECT_EQ(form->vsNavi(4)->Height(), 804);
}

}  // namespace
}  // namespace garavio::voucher
