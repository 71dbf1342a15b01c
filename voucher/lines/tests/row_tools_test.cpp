/*
 * Drives the seven line tools of the voucher form and reads back the grid's texts, marks, row
 * tags, colours and cursor, and the buttons' enabled flags. Copy and bracket start work in two
 * steps: the first click tags the current line and shows a prompt, then paste, bracket end or
 * cancel ends the step and returns the buttons to idle. Every test starts from the nine lines that
 * SetUp builds. Loops over cases either rebuild those lines with resetLines or go on with the rows
 * the case before left, so the order of such cases matters.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "platform/testsupport/recorded.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/colour.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/lines/tests/lines_fixture.h"

namespace garavio::voucher {
namespace {

// The values are the indexes handed to xToolBtn, and the caption and shortcut lists below follow
// the same order. The loops over the tools end at toolCancel, so it has to stay last.
enum Tool { toolInsert, toolDelete, toolCopy, toolPaste, toolBracketStart, toolBracketEnd, toolCancel };

// A new voucher with lines 2 to 9 named "L2" to "L9" (work lines), the cursor on line 2's name.
class RowTools : public EditedLines {
  protected:
    void SetUp() override {
        EditedLines::SetUp();
        resetLines();
    }
    void resetLines() {
        enter(1, colName);
        clearLines(lines());
        putCell(1, colSeq, QStringLiteral("1"), 1);
        putCell(1, colKind, kindText(kindSummary), kindSummary);
        for (int row = 2; row <= 9; ++row) {
            putLine(row, kindWork);
            putCell(row, colName, QStringLiteral("L%1").arg(row), 60);
        }
        enter(2, colName);
    }

    void press(int tool) { fixture.env.click(form->xToolBtn(tool)); }
    // The tools act on the line the cursor is on, so the cursor has to move before the click.
    // Entering colName each time also gives the tests a known column to compare with afterwards.
    void pressOn(int row, int tool) {
        enter(row, colName);
        press(tool);
    }
    // Writes the mark as text and as data value alike, the same agreement the bracket test checks
    // for marks the tools set.
    void marks(std::initializer_list<std::pair<int, QString>> rowMarks) {
        for (auto [row, mark] : rowMarks) {
            putCell(row, colBracket, mark, mark);
        }
    }
    QStringList bracketMarks(int first, int last) {
        QStringList shown;
        for (int row = first; row <= last; ++row) {
            shown << lines().text(row, colBracket);
        }
        return shown;
    }
    // Enabled flags of the seven tools and of xCMode, as "1" and "0".
    QString enablement() {
        // The flags stand in enum order. Idle is "1110100|1": insert, delete, copy and bracket
        // start are on, paste, bracket end and cancel are off, and xCMode is on.
        QString flags;
        for (int i = 0; i <= toolCancel; ++i) {
            flags += form->xToolBtn(i)->Enabled() ? u'1' : u'0';
        }
        return flags + u'|' + (form->xCMode()->Enabled() ? u'1' : u'0');
    }
};

TEST_F(RowTools, CaptionsTipsAndShortcutsAsTheFormDefinesThem) {
    const QStringList captions{QStringLiteral("行挿入"),     QStringLiteral("行削除"),
                               QStringLiteral("行コピー"),   QStringLiteral("行貼付"),
                               QStringLiteral("行囲開始行"), QStringLiteral("行囲終了行"),
                               QStringLiteral("X")};
    // One shortcut letter per tool in enum order, so letters[3], "V", belongs to paste.
    const QString letters = QStringLiteral("IDCVSEX");
    for (int i = 0; i <= toolCancel; ++i) {
        EXPECT_EQ(form->xToolBtn(i)->Caption(), captions[i]);
        EXPECT_TRUE(form->xToolBtn(i)->ToolTipText().contains(QStringLiteral("『%1』").arg(letters[i])))
            << form->xToolBtn(i)->ToolTipText().toStdString();
    }
    EXPECT_EQ(form->xToolBtn(toolCancel)->ToolTipText(),
              QStringLiteral("途中の作業をキャンセルします。ショートカットキー：『ALT』＋『X』です。"));
    EXPECT_EQ(form->xCMode()->ToolTipText(), QStringLiteral("複数行編集が可能です。"));
    EXPECT_EQ(enablement(), QStringLiteral("1110100|1"));

    // Alt+C from the cell editor marks the line as copy source.
    enter(4, colName);
    fixture.env.press('C', gv::ui::AltKey);
    EXPECT_EQ(form->ToolInfo()->Caption(), QStringLiteral("挿入貼付先を指定ます。"));
    EXPECT_EQ(lines().RowData(4).toString(), QStringLiteral("c"));
}

TEST_F(RowTools, EnableTableAndPromptPerState) {
    // One row per two-step tool. After copy, "1101101|0" turns copy off and paste and cancel on;
    // after bracket start, "1110011|0" turns bracket start off and bracket end and cancel on. Both
    // turn xCMode off.
    struct Case {
        Tool first;
        QString prompt;
        QString enabled;
        QString tag;
    };
    for (const Case& c : {Case{toolCopy, QStringLiteral("挿入貼付先を指定ます。"),
                               QStringLiteral("1101101|0"), QStringLiteral("c")},
                          Case{toolBracketStart, QStringLiteral("集約終了行を指定ます。"),
                               QStringLiteral("1110011|0"), QStringLiteral("s")}}) {
        pressOn(5, c.first);
        EXPECT_EQ(enablement(), c.enabled);
        EXPECT_EQ(form->ToolInfo()->Caption(), c.prompt);
        EXPECT_TRUE(form->ToolInfo()->Visible());
        EXPECT_EQ(lines().cellBackColor(5, colSeq), kGreen);
        EXPECT_EQ(lines().RowData(5).toString(), c.tag);
        // While the prompt stands, insert, delete, copy and bracket start do nothing.
        for (Tool idle : {toolInsert, toolDelete, toolCopy, toolBracketStart}) {
            pressOn(3, idle);
        }
        EXPECT_EQ(names(), QStringList({"L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9"}));
        EXPECT_EQ(lines().RowData(3).toString(), QString());
        pressOn(7, toolCancel);
        EXPECT_EQ(enablement(), QStringLiteral("1110100|1"));
        EXPECT_EQ(form->ToolInfo()->Caption(), QString());
        EXPECT_FALSE(form->ToolInfo()->Visible());
        EXPECT_EQ(lines().RowData(5).toString(), QString());
        EXPECT_NE(lines().cellBackColor(5, colSeq), kGreen);
        EXPECT_EQ(std::make_pair(lines().Row(), lines().Col()), std::make_pair(7, int(colName)));
    }
}

TEST_F(RowTools, AMarkedLineShowsItsGreenNumberWhileCurrentAndAfterTheCursorLeaves) {
    // The test compares the colour actually drawn as well as the stored one, since the highlight
    // of the current line could cover the green although the cell still holds it.
    const QColor green = gv::ui::toQColor(kGreen);
    const QColor current = gv::ui::toQColor(0x80FFFF);
    for (Tool first : {toolCopy, toolBracketStart}) {
        pressOn(5, first);
        EXPECT_EQ(drawnBackColour(5, colSeq), green);
        enter(7, colName);
        EXPECT_EQ(drawnBackColour(5, colSeq), green);
        EXPECT_EQ(drawnBackColour(7, colSeq), current);
        // Back on the marked line: the cell is highlighted, the number stays green.
        enter(5, colQuantity);
        EXPECT_EQ(drawnBackColour(5, colSeq), green);
        // Row 0 is the heading row: the heading of the cursor's column takes the highlight colour
        // even while the line's own number stays green.
        EXPECT_EQ(lines().cellBackColor(0, colQuantity), 0x80FFFFu);
        EXPECT_TRUE(lines().cellBold(5, colSeq));
        enter(3, colName);
        EXPECT_EQ(lines().cellBackColor(5, colSeq), kGreen);
        EXPECT_EQ(drawnBackColour(5, colSeq), green);
        pressOn(3, first == toolCopy ? toolPaste : toolBracketEnd);
        EXPECT_EQ(markedLines(), 0);
        resetLines();
    }
}

TEST_F(RowTools, InsertTakesTheLastKindAndJoinsTheGroupAbove) {
    putLine(10, kindParts);
    marks({{3, kFirst}, {4, kInner}, {5, kLast}});
    struct Case {
        int row;
        QString mark;
    };
    // Below "┐" and "│" the new line joins the group; below "┘" or an unmarked line it does not.
    for (const Case& c : {Case{4, kInner}, Case{6, kInner}, Case{8, kNone}, Case{3, kNone}}) {
        pressOn(c.row, toolInsert);
        EXPECT_EQ(lines().text(c.row, colBracket), c.mark) << c.row;
        EXPECT_EQ(lines().text(c.row, colKind), kindText(kindParts)) << c.row;
        EXPECT_EQ(lines().text(c.row, colName), QString()) << c.row;
        EXPECT_EQ(lines().text(c.row, colSeq), QString::number(c.row));
        EXPECT_EQ(std::make_tuple(lines().Row(), lines().Col(), lines().Editing()),
                  std::make_tuple(c.row, int(colKind), true));
    }
    // Four lines were inserted above "L8", so it moved from row 8 to row 12, and the numbers run
    // on without a gap.
    EXPECT_EQ(lines().text(12, colName), QStringLiteral("L8"));
    EXPECT_EQ(lines().text(13, colSeq), QStringLiteral("13"));
}

TEST_F(RowTools, DeleteClearsTheMarksOfTheGroupItLeaves) {
    struct Case {
        int row;
        QStringList after;  // marks of rows 3 to 5 after the delete
    };
    for (const Case& c : {
             Case{3, {kNone, kNone, kNone}},    // first line: the rest loses its marks
             Case{4, {kFirst, kInner, kLast}},  // inner line: three lines stay a group
             Case{6, {kNone, kNone, kNone}},    // last line: the marks up to "┐" go
         }) {
        resetLines();
        marks({{3, kFirst}, {4, kInner}, {5, kInner}, {6, kLast}, {8, kFirst}, {9, kLast}});
        pressOn(c.row, toolDelete);
        EXPECT_EQ(bracketMarks(3, 5), c.after) << c.row;
        // The next group, one row up now, keeps its marks.
        EXPECT_EQ(bracketMarks(7, 8), QStringList({kFirst, kLast})) << c.row;
        // Eight names less the deleted one. The cursor stays on the same row number, which now
        // holds the line that followed.
        EXPECT_EQ(names().size(), 7);
        EXPECT_EQ(lines().text(c.row, colSeq), QString::number(c.row));
        EXPECT_EQ(lines().Row(), c.row);
    }
}

TEST_F(RowTools, DeletingAOneLineGroupLeavesTheNextGroupAlone) {
    marks({{3, kFirst}, {4, kFirst}, {5, kInner}, {6, kLast}});
    pressOn(3, toolDelete);
    EXPECT_EQ(bracketMarks(3, 5), QStringList({kFirst, kInner, kLast}));
}

TEST_F(RowTools, DeletingTheLastLineLeavesTheCursorOnTheNewLastLine) {
    pressOn(9, toolDelete);
    EXPECT_EQ(gv::test::lastOf(names()), QStringLiteral("L8"));
    EXPECT_EQ(FindFirstEmptyLine(lines()), 9);
    // Row 9 is empty after the delete, so the cursor cannot keep its row number as it does for a
    // line further up; it steps back to row 8 with the editor open.
    EXPECT_EQ(lines().Row(), 8);
    EXPECT_TRUE(lines().Editing());
    // On the work-group line and below the lines, delete does nothing.
    pressOn(1, toolDelete);
    EXPECT_EQ(names().size(), 7);
}

TEST_F(RowTools, PasteCopiesTheSourceAsItStandsAtThePaste) {
    pricingSettings();
    putNumbers(
        5, {QStringLiteral("1.00"), QStringLiteral("1,000"), QStringLiteral("1,000"), QString(), QString()});
    // Gives the source a back colour that must stay with it and not reach the copy.
    lines().setCellBackColor(5, colCode, kLinkedSetColour);
    pressOn(5, toolCopy);
    edit(5, colAmount, QStringLiteral("2500"));  // the source changes after the copy
    pressOn(3, toolPaste);
    EXPECT_EQ(names(), QStringList({"L2", "L5", "L3", "L4", "L5", "L6", "L7", "L8", "L9"}));
    EXPECT_EQ(lines().text(3, colAmount), lines().text(6, colAmount));
    EXPECT_EQ(gv::vb::cdbl(lines().data(3, colAmount)), 2500);
    EXPECT_EQ(lines().text(3, colSeq), QStringLiteral("3"));
    EXPECT_EQ(lines().cellBackColor(3, colCode), 0u);  // back colours are not copied
    // The source, now row 6, has lost its mark and its tag.
    EXPECT_EQ(lines().RowData(6).toString(), QString());
    EXPECT_NE(lines().cellBackColor(6, colSeq), kGreen);
    EXPECT_EQ(lines().cellBackColor(6, colCode), kLinkedSetColour);
    EXPECT_EQ(std::make_tuple(lines().Row(), lines().Col(), lines().Editing()),
              std::make_tuple(3, int(colName), true));
    EXPECT_EQ(enablement(), QStringLiteral("1110100|1"));
}

TEST_F(RowTools, PastedBelowAGroupLineTheCopyJoinsIt) {
    marks({{4, kFirst}, {5, kLast}, {8, kLast}});
    struct Case {
        int target;
        QString mark;
    };
    // The source row 8 carries "┘": below "┐" the copy becomes "│", elsewhere it keeps "┘".
    for (const Case& c : {Case{5, kInner}, Case{3, kLast}}) {
        pressOn(8, toolCopy);
        pressOn(c.target, toolPaste);
        EXPECT_EQ(lines().text(c.target, colBracket), c.mark) << c.target;
        EXPECT_EQ(lines().text(c.target, colName), QStringLiteral("L8"));
        // The paste left the cursor on the copy, so this deletes it and brings the source back to
        // row 8 for the next case.
        pressOn(lines().Row(), toolDelete);
    }
}

TEST_F(RowTools, CopyCancelCopyAnotherPasteTakesTheSecond) {
    pressOn(4, toolCopy);
    pressOn(4, toolCancel);
    pressOn(7, toolCopy);
    pressOn(2, toolPaste);
    EXPECT_EQ(lines().text(2, colName), QStringLiteral("L7"));
    // Eight lines and one copy: the cancelled first copy adds nothing.
    EXPECT_EQ(names().size(), 9);
}

TEST_F(RowTools, APasteWhoseSourceIsGoneInsertsNothing) {
    pressOn(4, toolCopy);
    // Taking away the tag "c" leaves the paste without a source. It must still end the step, so
    // that the buttons go back to idle and the prompt disappears.
    lines().setRowData(4, QString());  // the source line was reloaded meanwhile
    pressOn(6, toolPaste);
    EXPECT_EQ(names(), QStringList({"L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9"}));
    EXPECT_EQ(enablement(), QStringLiteral("1110100|1"));
    EXPECT_EQ(form->ToolInfo()->Caption(), QString());
}

TEST_F(RowTools, BracketsAcrossOrOverGroups) {
    struct Case {
        QString what;
        std::initializer_list<std::pair<int, QString>> before;
        int start;
        int end;
        QStringList after;  // rows 3 to 9
    };
    const Case cases[] = {
        {QStringLiteral("end above start"), {}, 7, 4, {kNone, kFirst, kInner, kInner, kLast, kNone, kNone}},
        {QStringLiteral("over the head of a group"),
         {{5, kFirst}, {6, kInner}, {7, kInner}, {8, kLast}},
         4,
         6,
         {kNone, kFirst, kInner, kLast, kFirst, kLast, kNone}},
        {QStringLiteral("one line"), {}, 5, 5, {kNone, kNone, kFirst, kNone, kNone, kNone, kNone}},
        {QStringLiteral("the tail of a group"),
         {{3, kFirst}, {4, kInner}, {5, kInner}, {6, kLast}},
         5,
         7,
         {kFirst, kLast, kFirst, kInner, kLast, kNone, kNone}},
        // A group cut down to its first line stays a one-line group.
        {QStringLiteral("after a group's first line"),
         {{3, kFirst}, {4, kInner}, {5, kLast}},
         4,
         6,
         {kFirst, kFirst, kInner, kLast, kNone, kNone, kNone}},
    };
    for (const Case& c : cases) {
        resetLines();
        marks(c.before);
        pressOn(c.start, toolBracketStart);
        pressOn(c.end, toolBracketEnd);
        EXPECT_EQ(bracketMarks(3, 9), c.after) << c.what.toStdString();
        // The cursor returns to the line where the bracket was started, even though the end was
        // clicked on another one.
        EXPECT_EQ(std::make_pair(lines().Row(), lines().Col()), std::make_pair(c.start, int(colName)));
        EXPECT_EQ(lines().RowData(c.start).toString(), QString());
        EXPECT_NE(lines().cellBackColor(c.start, colSeq), kGreen);
        EXPECT_EQ(enablement(), QStringLiteral("1110100|1"));
        for (int row = 3; row <= 9; ++row) {
            // Text and data value of the mark have to agree on every row, including rows whose
            // marks were rewritten or cleared.
            EXPECT_EQ(lines().data(row, colBracket).toString(), lines().text(row, colBracket));
        }
    }
}

TEST_F(RowTools, AReferenceScreenIgnoresEveryTool) {
    // Selection by whole rows is what makes the grid a reference screen here. The handler is
    // called directly, so the refusal has to come from the handler and not from a disabled button.
    lines().setSelectionMode(gv::ui::SelectionMode::ByRow);
    for (int i = 0; i <= toolCancel; ++i) {
        form->lines().xToolBtn_Click(i);
    }
    EXPECT_EQ(names().size(), 8);
    EXPECT_EQ(form->ToolInfo()->Caption(), QString());
}

}  // namespace
}  // namespace garavio::voucher
