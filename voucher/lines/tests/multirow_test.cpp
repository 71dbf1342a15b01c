#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QStringList>

#include <functional>

#include "outside/testing/scoped_entry_class.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/colour.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/lines/tests/lines_fixture.h"
#include "voucher/lines/tests/scripted_pending_list.h"
#include "voucher/lines/tests/scripted_selection_library.h"

namespace garavio::voucher {
namespace {

// A new voucher with lines 2 to 9 named "L2" to "L9", in multi-row edit mode.
class MultiRow : public EditedLines {
  protected:
    void SetUp() override {
        EditedLines::SetUp();
        keyPendingColumns();
        for (int row = 2; row <= 9; ++row) {
            putLine(row, kindWork);
            putCell(row, colName, QStringLiteral("L%1").arg(row), 60);
        }
        // The cursor is placed before the box is ticked, so the tests begin in the mode with row 2
        // current.
        enter(2, colName);
        fixture.env.click(form->xCMode());
    }

    // The person selects the rows with Ctrl held, in this order.
    void selectRows(std::initializer_list<int> rows) {
        for (int row : rows) {
            fixture.env.clickCell(&lines(), row, colName, gv::ui::CtrlKey);
        }
    }
    // Calls the handler itself, so neither a hidden sub-menu nor a disabled button stops it. The
    // tests of refused commands depend on this: the refusal has to come from the handler.
    void sub(int index) { form->lines().xSubToolBtn_Click(index); }
    void clearSelection() {
        // The list of selected rows shrinks with each row switched off, so the next one to clear
        // is again at index 0.
        while (lines().SelectedRows() > 0) {
            lines().setIsSelected(lines().SelectedRow(0), false);
        }
    }
    // One digit per button in the order of SubTool: "001000" means that paste alone is enabled,
    // "110111" that paste alone is not.
    QString subMenuEnablement() {
        QString flags;
        for (int i = 0; i <= subParts; ++i) {
            flags += form->xSubToolBtn(i)->Enabled() ? u'1' : u'0';
        }
        return flags;
    }
    // Row tools, then the register, picker and Alt+Z commands and the history picker.
    QString commandEnablement() {
        QString flags;
        for (int i = 0; i <= 6; ++i) {
            flags += form->xToolBtn(i)->Enabled() ? u'1' : u'0';
        }
        flags += u'|';
        for (int i = 1; i <= 3; ++i) {
            flags += form->xCmdBtn(i)->Enabled() ? u'1' : u'0';
        }
        return flags + (form->xCmdBtn1(3)->Enabled() ? u'1' : u'0');
    }

    // Declared before pendingList, whose factory refers to it, so it is destroyed after that
    // registration. The counts and calls the tests read here are those of the lists the factory
    // made.
    ScriptedPendingList::Script listScript;
    gv::outside::test::ScopedEntryClass pendingList{
        QStringLiteral("QV2XD122A"), [this] { return std::make_unique<ScriptedPendingList>(listScript); }};
};

TEST_F(MultiRow, TickingSwitchesTheRowToolsAndCommandsOffAndBack) {
    // SetUp has already ticked the box, so these expectations describe the mode switched on; the
    // first click below switches it off.
    EXPECT_EQ(lines().selectionMode(), gv::ui::SelectionMode::ListBox);
    EXPECT_EQ(commandEnablement(), QStringLiteral("0000000|0000"));
    EXPECT_EQ(lines().Row(), 2);
    EXPECT_EQ(lines().ToolTipText(), QString());
    form->vsNavi(0)->setVisible(true);
    fixture.env.click(form->xCMode());
    EXPECT_EQ(lines().selectionMode(), gv::ui::SelectionMode::Free);
    // Row tools 0, 1, 2 and 4 come back, while 3, 5 and 6 stay off; the digits after the bar are
    // the three commands and the history picker.
    EXPECT_EQ(commandEnablement(), QStringLiteral("1110100|1111"));
    EXPECT_EQ(std::make_pair(lines().Row(), lines().Col()), std::make_pair(1, int(colName)));
    EXPECT_FALSE(form->ToolInfo()->Visible());

    // Ticked again, the pop-up lists go.
    form->vsNavi(0)->setVisible(true);
    fixture.env.click(form->xCMode());
    EXPECT_FALSE(form->vsNavi(0)->Visible());
}

TEST_F(MultiRow, ARightClickShowsTheSubMenuExceptOnTheWorkGroupLineOrAMarkedLine) {
    struct Case {
        int row;
        bool shown;
    };
    for (const Case& c : {Case{4, true}, Case{1, false}, Case{6, false}}) {
        lines().clickCellByPerson(c.row, colName, 1, 0);  // the menu acts on the current row
        // On the second pass the menu is still open from row 4, so this also checks that a left
        // click closes it.
        ASSERT_FALSE(form->PSubMenu()->Visible());
        if (c.row == 6) {
            // Marked after the left click and just before the right click, so the mark is the one
            // thing that sets row 6 apart from row 4.
            lines().setCellBackColor(6, colSeq, kGreen);  // as a cut marks it
        }
        lines().clickCellByPerson(c.row, colName, 2, 0);
        EXPECT_EQ(form->PSubMenu()->Visible(), c.shown) << c.row;
    }
    lines().clickCellByPerson(4, colName, 1, 0);
    EXPECT_FALSE(form->PSubMenu()->Visible());
}

TEST_F(MultiRow, DeleteRemovesTheSelectedLinesButTheWorkGroupLineInAnyClickOrder) {
    // The same three rows come in different click orders, so a delete that trusted the order of
    // the selection would remove wrong lines once the rows below had moved up.
    for (auto order : {std::initializer_list<int>{1, 3, 5}, {5, 1, 3}, {3, 5, 1}}) {
        SCOPED_TRACE(::testing::Message() << *order.begin());
        // The round before left six lines; filling rows 2 to 9 again restores the names and moves
        // the first-empty tag back to row 10.
        for (int row = 2; row <= 9; ++row) {
            putLine(row, kindWork);
            putCell(row, colName, QStringLiteral("L%1").arg(row), 60);
        }
        lines().setRow(2);
        clearSelection();
        selectRows(order);
        ASSERT_EQ(lines().SelectedRows(), 3);
        menuClick(subDelete);
        EXPECT_EQ(names(), QStringList({"L2", "L4", "L6", "L7", "L8", "L9"}));
        EXPECT_EQ(lines().text(1, colKind), kindText(kindSummary));
        // L9 has moved up from row 9 to row 7 and must carry its new number.
        EXPECT_EQ(lines().text(7, colSeq), QStringLiteral("7"));
        // Row 0 is the header, so 31 rows keep thirty for lines: deleting must not shrink the grid
        // below that, even after several rounds.
        EXPECT_GE(lines().Rows(), 31);
        EXPECT_EQ(lines().Row(), 2);
        EXPECT_FALSE(form->PSubMenu()->Visible());
    }
}

TEST_F(MultiRow, CutAndPasteMovesTheLinesAboveTheTargetInTheirOrder) {
    putCell(3, colBracket, kFirst, kFirst);
    putCell(4, colBracket, kLast, kLast);
    // Row 4 is clicked before row 3, yet L3 must come first in the import grid: the order in the
    // voucher counts, not that of the clicks.
    selectRows({4, 3});
    sub(subCut);
    EXPECT_EQ(markedLines(), 2);
    EXPECT_EQ(form->ToolInfo()->Caption(), QStringLiteral("移動先を指定してください。"));
    EXPECT_TRUE(form->ToolInfo()->Visible());
    EXPECT_EQ(subMenuEnablement(), QStringLiteral("001000"));
    EXPECT_TRUE(form->lines().movePending());
    gv::ui::Grid& import = *form->vsDenIF();
    // The header and the two cut lines. A grid with one row, as after the paste, holds no lines.
    ASSERT_EQ(import.Rows(), 3);
    EXPECT_EQ(import.text(1, colName), QStringLiteral("L3"));
    EXPECT_EQ(import.text(2, colName), QStringLiteral("L4"));
    // L3 opened a bracket group in the voucher; its copy drops the mark, and after the paste no
    // line has one.
    EXPECT_EQ(import.text(1, colBracket), QString());

    lines().setRow(8);
    sub(subPaste);
    // Row 8 held L8 when the paste was asked for. With L3 and L4 gone from above it, they land in
    // rows 6 and 7 and L8 is in row 8 again.
    EXPECT_EQ(names(), QStringList({"L2", "L5", "L6", "L7", "L3", "L4", "L8", "L9"}));
    for (int row = 2; row <= 9; ++row) {
        EXPECT_EQ(lines().text(row, colSeq), QString::number(row));
        EXPECT_EQ(lines().text(row, colBracket), QString()) << row;
    }
    EXPECT_EQ(lines().text(6, colKind), kindText(kindWork));
    EXPECT_EQ(markedLines(), 0);
    EXPECT_EQ(import.Rows(), 1);
    EXPECT_EQ(subMenuEnablement(), QStringLiteral("110111"));
    EXPECT_FALSE(form->lines().movePending());
    EXPECT_EQ(form->ToolInfo()->Caption(), QString());
    EXPECT_FALSE(form->ToolInfo()->Visible());
}

TEST_F(MultiRow, CutLinesKeepTheirGreenNumberWhenTheCursorPassesOverThem) {
    const QColor green = gv::ui::toQColor(kGreen);
    selectRows({3, 4});
    sub(subCut);
    // markedLines() reads the stored colour, which a selection or cursor highlight could still
    // paint over, so the drawn pixel is checked as well.
    EXPECT_EQ(drawnBackColour(3, colSeq), green);  // selected, and marked
    EXPECT_EQ(drawnBackColour(4, colSeq), green);
    fixture.env.clickCell(&lines(), 4, colName);
    EXPECT_EQ(drawnBackColour(4, colSeq), green);
    fixture.env.clickCell(&lines(), 8, colName);
    EXPECT_EQ(markedLines(), 2);
    EXPECT_EQ(drawnBackColour(4, colSeq), green);
    sub(subPaste);
    EXPECT_EQ(names(), QStringList({"L2", "L5", "L6", "L7", "L3", "L4", "L8", "L9"}));
}

TEST_F(MultiRow, ACutWithTheWorkGroupLineTakesTheLinesOnlyAndLosesNone) {
    selectRows({1, 3, 5});
    sub(subCut);
    EXPECT_EQ(markedLines(), 2);
    // One row more than the header and the two marked lines need, as three rows were selected. The
    // paste must still bring in L3 and L5 alone and leave the work-group line in row 1.
    EXPECT_EQ(form->vsDenIF()->Rows(), 4);
    lines().setRow(9);
    sub(subPaste);
    EXPECT_EQ(names(), QStringList({"L2", "L4", "L6", "L7", "L8", "L3", "L5", "L9"}));
    EXPECT_EQ(lines().text(1, colKind), kindText(kindSummary));
}

TEST_F(MultiRow, APasteTargetBelowTheLinesIsTheLastLine) {
    selectRows({2});
    sub(subCut);
    // Row 15 lies below the last line, row 9. The target then becomes row 9 itself, so L2 lands
    // above L9 and not after it.
    lines().setRow(15);
    sub(subPaste);
    EXPECT_EQ(names(), QStringList({"L3", "L4", "L5", "L6", "L7", "L8", "L2", "L9"}));
}

TEST_F(MultiRow, ClearingTheModeDuringAMoveDropsIt) {
    selectRows({3, 4});
    sub(subCut);
    fixture.env.click(form->xCMode());
    // The cut lines never left the voucher, so dropping the move means clearing the marks and the
    // import grid; no line has to be put back.
    EXPECT_EQ(markedLines(), 0);
    EXPECT_EQ(form->vsDenIF()->Rows(), 1);
    EXPECT_EQ(names(), QStringList({"L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9"}));
    EXPECT_EQ(subMenuEnablement(), QStringLiteral("110111"));
    EXPECT_FALSE(form->lines().movePending());
}

TEST_F(MultiRow, AMoveRefusesEverythingThatFillsTheImportGrid) {
    struct Case {
        QString what;
        int env1062;
        QString pendingButtons;  // sub-menu 3 to 5 before and after the move
    };
    for (const Case& c : {Case{QStringLiteral("pending work on"), 1, QStringLiteral("111")},
                          Case{QStringLiteral("pending work off"), 0, QStringLiteral("000")}}) {
        SCOPED_TRACE(c.what.toStdString());
        for (int i = subLater; i <= subParts; ++i) {
            // Sets the three buttons to the state the case starts from. After the paste they must
            // return to that state, so the second case fails if a paste simply enables them.
            form->xSubToolBtn(i)->setEnabled(c.env1062 == 1);
        }
        selectRows({3});
        // Read from the grid because the first pass reorders it: L3 goes above row 6, which leaves
        // L4 in row 3 for the second pass.
        const QString cut = lines().text(3, colName);
        sub(subCut);
        EXPECT_EQ(subMenuEnablement().mid(3), QStringLiteral("000"));
        // The button is disabled by now, but sub() reaches the handler anyway. Opening the list
        // would replace the cut line in the import grid.
        sub(subNextVisit);
        form->xCmdBtn1_Click(4);
        EXPECT_EQ(listScript.created, 0);
        EXPECT_EQ(form->vsDenIF()->text(1, colName), cut);
        lines().setRow(6);
        sub(subPaste);
        EXPECT_EQ(subMenuEnablement().mid(3), c.pendingButtons);
        clearSelection();
    }
}

TEST_F(MultiRow, AReferenceScreenIgnoresTheSubMenu) {
    selectRows({3});
    // Selection by row is how the handler is shown a reference screen here. It is set after row 3
    // is selected, so the commands do have a line they could act on.
    lines().setSelectionMode(gv::ui::SelectionMode::ByRow);
    for (int i = 0; i <= subParts; ++i) {
        sub(i);
    }
    EXPECT_EQ(names().size(), 8);
    EXPECT_EQ(listScript.created, 0);
}

// The sheet-metal input as a test scripts it: it counts its shows; the test closes it.
class ScriptedSheetMetal : public gv::outside::SheetMetalLibrary {
  public:
    struct Script {
        int shown = 0;
        // Becomes null when the form deletes the input, so a test cannot go on using an object
        // that is gone.
        QPointer<ScriptedSheetMetal> open;
    };
    explicit ScriptedSheetMetal(Script& script) : script_(script) {}
    void hand(const QString& /*member*/, const QVariant& /*value*/) override {}
    // Reports success without opening a window. The input then counts as open until the test emits
    // TerminateForm.
    bool show(std::int32_t /*argument*/) override {
        ++script_.shown;
        script_.open = this;
        return true;
    }

  private:
    Script& script_;
};

// Lines 3 and 4 cut and waiting for their paste, and the screens that fill the import grid.
class MoveAndImports : public MultiRow {
  protected:
    void SetUp() override {
        MultiRow::SetUp();
        form->xCmdBtn(7)->setTag(QString());  // the sheet-metal input is offered
        listScript.calls.clear();
    }
    void TearDown() override {
        form->gclsQV2XCSEL.reset();
        // No event loop runs between tests, so objects waiting for a deferred delete are removed
        // here, while the scripts they refer to still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Undoes what an earlier round moved, selected or marked, so that L3 and L4 are in rows 3 and
    // 4 again for the next cut.
    void freshLines() {
        for (int row = 2; row <= 9; ++row) {
            putLine(row, kindWork);
            putCell(row, colName, QStringLiteral("L%1").arg(row), 60);
        }
        clearSelection();
        form->lines().ClearLineMarks();
        lines().setRow(2);
    }
    void cut() {
        selectRows({3, 4});
        sub(subCut);
        ASSERT_TRUE(form->lines().movePending());
    }
    // What a screen writes into the import grid before it answers: one line "PICKED".
    void screenWrites() {
        // Overwrites the copy of the cut: two rows leave no place for L4, and "PICKED" replaces
        // L3. A refused answer therefore has to end with both lines back in the import grid, which
        // pasteOnEightMovesTheCutLines() checks.
        gv::ui::Grid& import = *form->vsDenIF();
        import.setRows(2);
        setCell(import, 1, colKind, kindText(kindWork), kindWork);
        setCell(import, 1, colName, QStringLiteral("PICKED"), QStringLiteral("PICKED"));
    }
    gv::outside::QV2XD123& library() { return form->lines().selectionLibrary(); }
    // The cut lines still wait in the import grid, and the paste on line 8 moves them there.
    void pasteOnEightMovesTheCutLines() {
        const gv::ui::Grid& import = *form->vsDenIF();
        ASSERT_EQ(import.Rows(), 3);
        EXPECT_EQ(import.text(1, colName), QStringLiteral("L3"));
        EXPECT_EQ(import.text(2, colName), QStringLiteral("L4"));
        // Until the paste, the cut lines stand in their old rows with their marks.
        EXPECT_EQ(names(), QStringList({"L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9"}));
        EXPECT_EQ(markedLines(), 2);
        fixture.env.clickCell(&lines(), 8, colName);
        sub(subPaste);
        EXPECT_EQ(names(), QStringList({"L2", "L5", "L6", "L7", "L3", "L4", "L8", "L9"}));
        EXPECT_EQ(import.Rows(), 1);
        EXPECT_FALSE(form->lines().movePending());
    }

    // The registrations are made when the fixture is constructed, before SetUp opens the voucher,
    // so the form finds the scripted classes whenever it asks for them.
    ScriptedSelectionLibrary::Script selection;
    gv::outside::test::ScopedEntryClass scriptedSelection{
        QStringLiteral("QV2XD123"), [this] { return std::make_unique<ScriptedSelectionLibrary>(selection); }};
    ScriptedSheetMetal::Script sheetMetal;
    gv::outside::test::ScopedEntryClass scriptedSheetMetal{
        QStringLiteral("QV2BKINPUT"), [this] { return std::make_unique<ScriptedSheetMetal>(sheetMetal); }};
};

TEST_F(MoveAndImports, NoScreenThatFillsTheImportGridOpensWhileCutLinesWait) {
    cut();
    form->xCmdBtn1_Click(2);  // 定・作・部
    form->xCmdBtn1_Click(3);  // 履歴検索
    form->xCmdBtn1_Click(4);  // 後整備参照
    form->xCmdBtn_Click(7);   // 鈑金明細
    // The sheet-metal input opens after a delay. Without letting that time pass, the count of
    // shows would be 0 even if the click had been accepted.
    fixture.env.advance(600);
    sub(subLater);
    EXPECT_FALSE(selection.calls.contains(QStringLiteral("ShowJobParts")));
    EXPECT_FALSE(selection.calls.contains(QStringLiteral("ShowHistory")));
    EXPECT_EQ(listScript.created, 0);
    EXPECT_EQ(sheetMetal.shown, 0);
    pasteOnEightMovesTheCutLines();
}

TEST_F(MoveAndImports, AnswersOfScreensOpenedBeforeTheCutAreRefusedAndTheCutLinesStay) {
    struct Case {
        const char* what;
        std::function<void()> open;
        std::function<void()> answer;
    };
    // Each case opens its screen before the cut and answers after it. The two code look-ups have
    // no picker to open: fetching the library is enough, and its signal is the answer.
    const Case cases[] = {
        {"history picker", [&] { form->xCmdBtn1_Click(3); },
         [&] { emit form->gclsQV2XCSEL->HistorySelect(true); }},
        {"job and parts picker", [&] { form->xCmdBtn1_Click(2); },
         [&] {
             emit form->gclsQV2XCSEL->JobPartsSelect(true);
             // Handling the first answer may already have released the library, so the second is
             // sent only if the object is still there.
             if (form->gclsQV2XCSEL != nullptr) {
                 emit form->gclsQV2XCSEL->JobPartsSelect(false);
             }
         }},
        {"work item of a code", [&] { library(); }, [&] { emit library().JobSelect(true); }},
        {"parts item of a code", [&] { library(); }, [&] { emit library().PartsSelect(true); }},
        {"pending-work list", [&] { form->xCmdBtn1_Click(4); }, [&] { listScript.shown->closeList(10); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshLines();
        c.open();
        cut();
        screenWrites();
        c.answer();
        // Carries out pending deletes now, so that an object released by this answer is gone
        // before the paste and the next case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The job and parts picker hides the code column while it is open; refusing its answer
        // must still bring the column back.
        EXPECT_FALSE(lines().ColHidden(colCode));
        pasteOnEightMovesTheCutLines();
    }
    // Shows that the pickers really were opened before the cut. Otherwise the refusals above could
    // pass without any screen having been asked for.
    EXPECT_TRUE(selection.calls.contains(QStringLiteral("ShowJobParts")));
    EXPECT_TRUE(selection.calls.contains(QStringLiteral("ShowHistory")));
}

TEST_F(MoveAndImports, NoCutWhileTheSheetMetalInputOrAMarkingIsOpen) {
    // The sheet-metal input writes the voucher's dates and costs before it answers.
    form->xCmdBtn_Click(7);
    fixture.env.advance(600);
    // Stops the test here if the input did not open, as the signal below is emitted through
    // sheetMetal.open.
    ASSERT_EQ(sheetMetal.shown, 1);
    selectRows({3, 4});
    sub(subCut);
    EXPECT_FALSE(form->lines().movePending());
    EXPECT_EQ(markedLines(), 0);
    emit sheetMetal.open->TerminateForm(false, false, QString());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Rows 3 and 4 are still selected from the refused attempt, so the same command now succeeds
    // once the input has closed.
    sub(subCut);
    EXPECT_TRUE(form->lines().movePending());
    fixture.env.clickCell(&lines(), 8, colName);
    sub(subPaste);

    // A marking holds its lines in the import grid, marked green as cut lines are.
    freshLines();
    selectRows({6});
    sub(subNextVisit);
    ASSERT_NE(listScript.shown, nullptr);
    clearSelection();
    selectRows({3, 4});
    sub(subCut);
    EXPECT_FALSE(form->lines().movePending());
    EXPECT_EQ(form->vsDenIF()->text(1, colName), QStringLiteral("L6"));
    listScript.shown->closeMarking(0);
    // Closing the marking removes the green from L6 and leaves the lines in their order, after
    // which the cut of rows 3 and 4 is accepted.
    EXPECT_EQ(markedLines(), 0);
    EXPECT_EQ(names(), QStringList({"L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9"}));
    sub(subCut);
    EXPECT_TRUE(form->lines().movePending());
}

}  // namespace
}  // namespace garavio::voucher
