/*
 * Drives the voucher's line grid the way a person does, with keys, typed text, clicks and row
 * drags, and checks what the form makes of it. A test fills lines from row 2 down with putLine and
 * putCell, opens a cell with enter, sends its input through fixture.env or the grid's ByPerson
 * calls, and reads the result back through lines(). What is compared is the cursor, the open
 * editor, cell texts with their separate data values, colours, and the pop-up lists in vsNavi. The
 * steps of a test build on each other, since cursor, editor state and the count of Enter presses
 * carry over from one input to the next.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTableView>

#include "platform/testsupport/case_name.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/env.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/lines/tests/lines_fixture.h"
#include "voucher/record_values.h"

namespace garavio::voucher {
namespace {

using gv::ui::AltKey;
using gv::ui::CtrlKey;
using gv::ui::ShiftKey;

class LineEvents : public EditedLines {
  protected:
    // Row of the cursor and column, and whether the editor is open on it.
    std::tuple<int, int, bool> cursor() { return {lines().Row(), lines().Col(), lines().Editing()}; }
    // A line counts once its number cell has text, so the blank rows kept ready below the lines
    // are left out. Counting starts at row 2 because row 0 holds the captions and row 1 is the
    // work-group line.
    int numberedLines() {
        int count = 0;
        for (int row = 2; row < lines().Rows(); ++row) {
            count += lines().text(row, colSeq).isEmpty() ? 0 : 1;
        }
        return count;
    }
};

TEST_F(LineEvents, EnteringTheFirstEmptyLineMakesExactlyOneLineLikeTheOneAbove) {
    gv::ui::Combo& header = *form->xCDen(3);
    // The new line takes its mechanic from the header, so an item has to be selected before Tab
    // creates the line; its ItemData is what the mechanic cell must hold afterwards.
    header.setListIndex(0);
    putLine(2, kindParts);
    enter(2, colMechanic);
    fixture.env.press(gv::ui::VkTab);  // from the last column on to the next row
    // Column 1 is the kind, the first cell of a line that is edited, and the editor is already
    // open there.
    EXPECT_EQ(cursor(), std::make_tuple(3, 1, true));
    EXPECT_EQ(numberedLines(), 2);
    EXPECT_EQ(lines().text(3, colSeq), QStringLiteral("3"));
    EXPECT_EQ(lines().text(3, colKind), kindText(kindParts));
    EXPECT_EQ(lines().text(3, colClass), form->vsNavi(2)->text(0, 0));
    EXPECT_EQ(gv::vb::clng(lines().data(3, colMechanic)), header.ItemData(0));
    EXPECT_EQ(lines().RowData(3).toString(), QString());
    EXPECT_EQ(FindFirstEmptyLine(lines()), 4);
    // With 31 rows, numbered 0 to 30, row 3 has 28 rows from itself to the end. That is below 31,
    // so one further block of 31 is added and the grid ends at 62.
    EXPECT_EQ(lines().Rows(), 31 + 31);  // fewer than 31 rows were left from row 3

    // Below the first empty line the cursor does not go.
    enter(3, colName);
    // A move made by code and a click by a person are both turned down: the cursor stays in row 3,
    // where it was.
    lines().select(6, colName);
    EXPECT_EQ(std::make_pair(lines().Row(), lines().Col()), std::make_pair(3, int(colName)));
    fixture.env.clickCell(form->vsDenpyo(), 7, colName);
    EXPECT_EQ(std::make_pair(lines().Row(), lines().Col()), std::make_pair(3, int(colName)));
    // The refused moves to rows 6 and 7 must not have created lines on the way.
    EXPECT_EQ(numberedLines(), 2);
}

// Follows the count of Enter presses made in the mechanic cell of the last line. The first press
// goes on and creates row 3, the second stays in row 3 and closes the editor, and the third, after
// the editor is opened again, goes on to row 4.
TEST_F(LineEvents, EnterMovesOnAndStaysAtTheSecondEnterInTheLastMechanicCell) {
    putLine(2, kindWork);
    enter(2, colMechanic);
    auto& env = fixture.env;
    env.press(gv::ui::VkReturn);  // counter 1: on into a new line
    EXPECT_EQ(cursor(), std::make_tuple(3, 1, true));
    EXPECT_EQ(numberedLines(), 2);
    // Walks through the new line one visible column at a time. Hidden columns are passed over by
    // Enter, so the loop expects no stop there; the ASSERT ends the test at the first wrong stop,
    // as later presses would start from the wrong cell.
    for (int col = 1; col < colMechanic; ++col) {
        if (!lines().ColHidden(col)) {
            ASSERT_EQ(lines().Col(), col);
            env.press(gv::ui::VkReturn);  // keeps the counter, moves on
        }
    }
    EXPECT_EQ(cursor(), std::make_tuple(3, int(colMechanic), true));
    env.press(gv::ui::VkReturn);  // counter 2: stays
    EXPECT_EQ(cursor(), std::make_tuple(3, int(colMechanic), false));
    EXPECT_EQ(numberedLines(), 2);
    // The press that stayed closed the editor, so it is opened again before the next Enter.
    lines().EditCell();
    env.press(gv::ui::VkReturn);  // and on again
    EXPECT_EQ(cursor(), std::make_tuple(4, 1, true));
    EXPECT_EQ(numberedLines(), 3);

    // Enter (counter 1 again) before an Enter on a line that is not the last (back to 0).
    enter(2, colName);
    env.press(gv::ui::VkReturn);
    enter(4, colMechanic);
    env.press(gv::ui::VkReturn);
    EXPECT_EQ(cursor(), std::make_tuple(5, 1, true));
}

TEST_F(LineEvents, EnterWithAShiftKeyDoesNothing) {
    putLine(2, kindWork);
    enter(2, colName);
    // The cell is entered once, before the loop. As no press may move the cursor or close the
    // editor, the next modifier finds the same state again.
    for (int shift : {ShiftKey, CtrlKey, AltKey}) {
        fixture.env.press(gv::ui::VkReturn, shift);
        EXPECT_EQ(cursor(), std::make_tuple(2, int(colName), true)) << shift;
    }
}

TEST_F(LineEvents, EachColumnTakesItsCharacters) {
    putLine(2, kindWork);
    // The text in taken is what the open editor holds after typing, before anything is committed.
    // Characters a column refuses are dropped one by one and the rest stays: in the unit price
    // "-12.5" loses its point and becomes "-125", while the quantity keeps the point of "-1.5".
    // The mechanic drops the minus, the kind takes no letter, and the name takes everything typed
    // here.
    const struct {
        int col;
        QString typed;
        QString taken;
    } cases[] = {
        {colQuantity, "a-1.5x", "-1.5"},
        {colUnitPrice, "-12.5", "-125"},
        {colAmount, "3,000", "3000"},
        {colCode, "12-3a", "123"},
        {colClass, "1.", "1"},
        {colMechanic, "-11", "11"},
        {colKind, "a", ""},
        {colName, "ｵｲﾙ 1-a.", "ｵｲﾙ 1-a."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        enter(2, c.col);
        // The editor opens with the cell's present text; it is emptied so that the typed
        // characters stand alone in the comparison.
        lines().setEditText(QString());
        fixture.env.type(c.typed);
        EXPECT_EQ(lines().EditText(), c.taken);
        lines().FinishEditing(true);
    }
    // Delete does not empty the kind.
    enter(2, colKind);
    fixture.env.press(gv::ui::VkDelete);
    EXPECT_EQ(lines().EditText(), kindText(kindWork));
}

TEST_F(LineEvents, CurrentCellItsNumberAndCaptionAreMarkedAndALinkedSetKeepsItsColour) {
    putLine(2, kindWork);
    putLine(3, kindWork);
    // The colour of a linked set is put on before the cell is entered, so the test sees whether
    // marking the current cell paints over it.
    lines().setCellBackColor(3, colCode, kLinkedSetColour);
    enter(2, colName);
    // Moving from the name in row 2 to the code in row 3 shows both sides of the change: the old
    // cell, number and caption lose their marks while the new ones gain them.
    enter(3, colCode);
    // 0 means the cell has no colour of its own again.
    EXPECT_EQ(lines().cellBackColor(2, colName), 0u);
    EXPECT_EQ(lines().cellBackColor(3, colCode), kLinkedSetColour);
    EXPECT_EQ(lines().cellBackColor(3, colSeq), 0x80FFFFu);
    EXPECT_EQ(lines().cellBackColor(0, colCode), 0x80FFFFu);
    EXPECT_TRUE(lines().cellBold(3, colSeq));
    // The number of the line that was left goes back to white on the blue of the fixed cells, not
    // to no colour.
    EXPECT_EQ(lines().cellBackColor(2, colSeq), 0xA75E5Eu);
    EXPECT_EQ(lines().cellForeColor(2, colSeq), 0xFFFFFFu);
    EXPECT_FALSE(lines().cellBold(0, colName));
    enter(2, colName);
    // Leaving the cell must spare the linked colour just as entering it did.
    EXPECT_EQ(lines().cellBackColor(3, colCode), kLinkedSetColour);
}

TEST_F(LineEvents, MechanicColumnNarrowsTheCostAndTheNameOpensTheInputMethod) {
    putLine(2, kindWork);
    const gv::ui::Env& env = gv::ui::Env::get();
    enter(2, colMechanic);
    EXPECT_EQ(lines().ColWidth(colCost), 600);
    EXPECT_EQ(env.imeMode(&lines()), 0);
    // last() needs a non-empty list, so the test stops here if no input method call was recorded.
    ASSERT_FALSE(fixture.env.inputMethodCalls().isEmpty());
    EXPECT_EQ(fixture.env.inputMethodCalls().last(), QStringLiteral("Deactivate"));
    // Emptied so that the next check cannot be met by a call recorded earlier.
    fixture.env.clearInputMethodCalls();
    enter(2, colName);
    EXPECT_EQ(lines().ColWidth(colCost), 1140);
    EXPECT_EQ(env.imeMode(&lines()), 1);
    ASSERT_FALSE(fixture.env.inputMethodCalls().isEmpty());
    EXPECT_EQ(fixture.env.inputMethodCalls().last(), QStringLiteral("Activate"));
    fixture.env.clearInputMethodCalls();
    lines().setSelectionMode(gv::ui::SelectionMode::ByRow);  // reference: left as it is
    lines().select(2, colCode);
    // The mode is still 1 from the name column: in row selection, going to the code column neither
    // changes it nor opens the editor, and no input method call is made.
    EXPECT_EQ(env.imeMode(&lines()), 1);
    EXPECT_FALSE(lines().Editing());
    EXPECT_TRUE(fixture.env.inputMethodCalls().isEmpty());
}

TEST_F(LineEvents, ArrowIntoTheShownListMovesItsEntry) {
    putLine(2, kindParts);
    gv::ui::Grid& classes = *form->vsNavi(2);
    ASSERT_GE(classes.Rows(), 2);
    enter(2, colClass);
    ASSERT_TRUE(classes.Visible());
    // Read after the cell was entered, because the arrow is expected to go one entry on from the
    // row the list shows at that moment.
    const int shown = classes.Row();
    fixture.env.press(gv::ui::VkDown);
    EXPECT_TRUE(classes.hasFocus());
    EXPECT_EQ(classes.Row(), shown + 1);
}

// The window system's focus takes part: the cell editor holds it when the arrow goes to the
// list, and must not pull the form's focus back into the grid as it closes.
TEST_F(LineEvents, DownAndEnterInTheKindColumnChooseFromTheKindList) {
    // A widget can hold the window system's focus only in an active window, and the activation
    // arrives through the event loop, so both steps come before the first click.
    form->window()->activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(form->window()->isActiveWindow());
    putLine(2, kindWork);
    gv::ui::Grid& kinds = *form->vsNavi(0);
    ASSERT_GE(kinds.Rows(), 2);
    lines().SetFocus();
    fixture.env.clickCell(form->vsDenpyo(), 2, colKind);
    ASSERT_TRUE(kinds.Visible());
    EXPECT_TRUE(lines().Editing());
    // The list opens on the kind the cell already has; the arrow then goes from work to parts.
    ASSERT_EQ(kinds.text(kinds.Row(), 0), kindText(kindWork));
    fixture.env.press(gv::ui::VkDown);
    EXPECT_TRUE(kinds.hasFocus());
    EXPECT_EQ(kinds.text(kinds.Row(), 0), kindText(kindParts));
    EXPECT_EQ(FindFirstEmptyLine(lines()), 3);  // no line was added
    // The entry the arrow moved to is the one drawn as current.
    auto* view = static_cast<QTableView*>(kinds.widget());
    QImage drawn(view->size(), QImage::Format_RGB32);
    view->render(&drawn);
    // Takes a pixel two points inside the entry's top left corner. visualRect answers in viewport
    // coordinates while the image covers the whole view, so the point is mapped from one to the
    // other.
    const auto drawnColour = [&](int entry) {
        const QRect cell = view->visualRect(view->model()->index(entry, 0));
        return QColor(drawn.pixel(view->viewport()->mapTo(view, cell.topLeft() + QPoint(2, 2))));
    };
    EXPECT_NE(drawnColour(1), drawnColour(0));
    EXPECT_EQ(drawnColour(0), QColor(Qt::white));
    fixture.env.press(gv::ui::VkReturn);
    // Enter in the list closes it and writes both the text and the data value of the kind, while
    // the cursor stays in the kind cell and no line is added.
    EXPECT_FALSE(kinds.Visible());
    EXPECT_EQ(lines().text(2, colKind), kindText(kindParts));
    EXPECT_EQ(gv::vb::clng(lines().data(2, colKind)), kindParts);
    EXPECT_EQ(std::make_pair(lines().Row(), lines().Col()), std::make_pair(2, int(colKind)));
    EXPECT_EQ(FindFirstEmptyLine(lines()), 3);
    // A code typed at once, while the kind cell still has the cursor, goes to the code cell.
    fixture.env.type(QStringLiteral("5004"));
    EXPECT_EQ(std::make_pair(lines().Row(), lines().Col()), std::make_pair(2, int(colCode)));
    EXPECT_EQ(lines().EditText(), QStringLiteral("5004"));
    EXPECT_EQ(lines().text(2, colKind), kindText(kindParts));
}

// The labour-point table closed, the person goes on in the cell they left for it.
TEST_F(LineEvents, AfterTheLabourPointTableTheLinesHaveTheFocusAgain) {
    putLine(2, kindWork);
    enter(2, colName);
    ASSERT_TRUE(lines().Editing());
    fixture.env.click(form->xCmdBtn1(0));
    gv::ui::Form* table = gv::ui::Form::active();
    // Both checks come before unload: it needs a form to work on, and that form must be the table
    // and not the voucher itself.
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table, form);
    ASSERT_TRUE(table->unload());
    EXPECT_EQ(form->ActiveControl(), &lines());
    EXPECT_TRUE(lines().Editing());
    EXPECT_EQ(std::make_pair(lines().Row(), lines().Col()), std::make_pair(2, int(colName)));
}

TEST_F(LineEvents, PressOnALineNumberEditsTheNameOrStartsADragWithAlt) {
    putLine(2, kindWork);
    putLine(3, kindWork);
    putLine(4, kindWork);
    enter(2, colCode);
    fixture.env.clickCell(form->vsDenpyo(), 4, colSeq);
    EXPECT_EQ(cursor(), std::make_tuple(4, int(colName), true));
    lines().FinishEditing(true);
    fixture.env.clickCell(form->vsDenpyo(), 3, colSeq, CtrlKey);
    EXPECT_EQ(lines().Row(), 4);
}

// The lists are indexed from 0 but stand for rows 2 onwards, whereas from and to are grid rows. In
// the first case row 2 is dragged to row 5: A ends below D, B takes over the mark F as the new
// first line of the group, and A loses its mark.
struct DragCase {
    const char* what;
    QStringList marks;  // rows 2 onwards
    int from;
    int to;
    QStringList names;  // the lines' names after, from row 2
    QStringList after;  // the marks after
};

class LineDrag : public EditedLines, public ::testing::WithParamInterface<DragCase> {};

TEST_P(LineDrag, AltDragMovesTheLineAndKeepsTheGroupsMarks) {
    const DragCase& c = GetParam();
    for (int i = 0; i < c.marks.size(); ++i) {
        putLine(2 + i, kindWork);
        // Lines are named A, B, C and so on from row 2, so the order of names afterwards tells
        // which line went where.
        putCell(2 + i, colName, QString(QChar(u'A' + i)), QString(QChar(u'A' + i)));
        putCell(2 + i, colBracket, c.marks[i], c.marks[i]);
    }
    // A drag moves the current line, so the dragged row is entered first; the editor is then
    // closed before the drag begins.
    enter(c.from, colName);
    lines().FinishEditing(true);
    form->vsDenpyo()->dragRowByPerson(c.from, c.to, AltKey);
    QStringList names;
    QStringList marks;
    for (int i = 0; i < c.marks.size(); ++i) {
        names << lines().text(2 + i, colName);
        marks << lines().text(2 + i, colBracket);
        // Line numbers belong to the rows and not to the moved lines, so they still run upwards
        // from 2 after a move and after an undone one.
        EXPECT_EQ(lines().text(2 + i, colSeq), QString::number(2 + i));
    }
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(marks, c.after);
}

// A line dropped between F and L becomes an inner line: D goes from row 5 to row 3 and the marks
// read F, I, L, N. Row 1, the work-group line, and rows below the last line are no targets, so
// order and marks stay as they were.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineDrag,
    ::testing::Values(
        DragCase{
            "the first line of a group leaves it", {F, I, L, N}, 2, 5, {"B", "C", "D", "A"}, {F, L, N, N}},
        DragCase{"the last line leaves it", {N, F, I, L}, 5, 2, {"D", "A", "B", "C"}, {N, N, F, L}},
        DragCase{
            "a line dropped into a group joins it", {F, L, N, N}, 5, 3, {"A", "D", "B", "C"}, {F, I, L, N}},
        DragCase{"onto row 1 is undone", {N, N, N}, 3, 1, {"A", "B", "C"}, {N, N, N}},
        DragCase{"below the lines is undone", {N, N, N}, 3, 6, {"A", "B", "C"}, {N, N, N}}),
    gv::test::CaseName());

TEST_F(LineEvents, DragNeedsAltAndTheCurrentLine) {
    for (int row = 2; row <= 4; ++row) {
        putLine(row, kindWork);
        putCell(row, colName, QString::number(row), row);
    }
    // Row 2 is made current while the drags start at row 3, and neither of them holds Alt.
    enter(2, colName);
    form->vsDenpyo()->dragRowByPerson(3, 4, 0);  // without Alt the press edits the name
    form->vsDenpyo()->dragRowByPerson(3, 4, CtrlKey);
    EXPECT_EQ(lines().text(3, colName), QStringLiteral("3"));
    EXPECT_EQ(lines().text(4, colName), QStringLiteral("4"));
}

TEST_F(LineEvents, CostColumnsToggleAndHeaderPanelsCollapse) {
    gv::ui::Check& costs = *form->xCGenVisible();
    // A click flips the box, so it is ticked first to make the click untick it. Ticked hides the
    // cost columns and unticked shows them.
    costs.setValue(1);
    fixture.env.click(&costs);  // unticks
    EXPECT_FALSE(lines().ColHidden(colCostUnit));
    EXPECT_EQ(costs.Left(), 12840);
    fixture.env.click(&costs);
    EXPECT_TRUE(lines().ColHidden(colCostUnit));
    EXPECT_TRUE(lines().ColHidden(colCost));
    EXPECT_EQ(costs.Left(), 14130);
    EXPECT_EQ(costs.Caption(), QStringLiteral("◆"));

    putLine(2, kindWork);
    // Entering the amount shows the list vsNavi(3), which gives the collapse below something to
    // hide.
    enter(2, colAmount);
    ASSERT_TRUE(form->vsNavi(3)->Visible());
    // The first call moves panel 0 up to 705 and the second puts it back to 2595, with the grid
    // again as high as the panel, 5935, and holding the focus.
    rules().xgCmdBtn_Click();
    EXPECT_EQ(form->xgCmdBtn()->Caption(), QStringLiteral("▼"));
    EXPECT_EQ(form->vsPanel(0)->Top(), 705);
    EXPECT_EQ(form->vsPanel(1)->Height(), 525);
    EXPECT_FALSE(form->vsNavi(3)->Visible());
    rules().xgCmdBtn_Click();
    EXPECT_EQ(form->xgCmdBtn()->Caption(), QStringLiteral("▲"));
    EXPECT_EQ(form->vsPanel(0)->Top(), 2595);
    EXPECT_EQ(form->vsPanel(0)->Height(), 5935);
    EXPECT_EQ(lines().Height(), 5935);
    EXPECT_TRUE(lines().hasFocus());
}

TEST_F(LineEvents, ReferenceModeClickBelowTheLinesTakesTheLastLine) {
    putLine(2, kindWork);
    putLine(3, kindWork);
    lines().setSelectionMode(gv::ui::SelectionMode::ByRow);
    // Two lines end at row 3, so a click in row 9 falls back to row 3; in row selection no editor
    // opens.
    fixture.env.clickCell(form->vsDenpyo(), 9, colName);
    EXPECT_EQ(lines().Row(), 3);
    EXPECT_FALSE(lines().Editing());
}

TEST_F(LineEvents, MultiRowModeRightClickOpensTheLineMenu) {
    putLine(2, kindWork);
    putLine(3, kindWork);
    enter(3, colName);
    lines().FinishEditing(true);
    lines().setSelectionMode(gv::ui::SelectionMode::ListBox);
    gv::ui::Frame& menu = *form->PSubMenu();
    fixture.env.rightClick(form->vsDenpyo());
    EXPECT_FALSE(menu.Visible());  // the multi-row box is not ticked
    form->xCMode()->setValue(1);
    // The last argument is the mouse button: 2, the right one, opens the menu and 1, the left one,
    // closes it.
    form->vsDenpyo()->clickCellByPerson(3, colName, 2);
    EXPECT_TRUE(menu.Visible());
    form->vsDenpyo()->clickCellByPerson(3, colName, 1);
    EXPECT_FALSE(menu.Visible());
    // The mark is the colour of the line-number cell. The left click has just closed the menu, so
    // a menu seen after the next right click would be a newly opened one.
    lines().setCellBackColor(3, colSeq, 0x00FF00);  // a marked line has no menu
    form->vsDenpyo()->clickCellByPerson(3, colName, 2);
    EXPECT_FALSE(menu.Visible());
}

}  // namespace
}  // namespace garavio::voucher
