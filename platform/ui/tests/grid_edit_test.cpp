/*
 * Drives in-cell editing of a Grid on a shown Form and checks what the cell, the cursor, the focus
 * and the event log hold afterwards. An edit starts from a typed character or from EditCell, takes
 * its text from keys, setEditText or an input method's commit, and ends by a key, a cursor move, a
 * loss of focus or FinishEditing. Ending it raises ValidateEdit, which may refuse, and then
 * AfterEdit once the text is in the cell; Escape skips both. Handlers steer this by changing the
 * Event they are given. Most checks compare whole event sequences, so the order in which handlers
 * are added and the log is cleared matters.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>

#include <functional>
#include <utility>

#include "platform/ui/field.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/vb_error.h"

namespace gv::ui {
namespace {

// A voucher-like grid: one fixed row and column, editable cells from row 1 / column 1, and a
// log of every grid event with its arguments.
class GridEditTest : public ::testing::Test {
  protected:
    // Members are built from top to bottom and destroyed in reverse: the environment outlives the
    // form, and the form must exist before the two initialisers below that add controls to it.
    test::TestEnv env;
    Form form{"F"};
    Grid* grid = form.add<Grid>("vsDenpyo", -1);
    // A second control, there so that the focus has somewhere to go when a test takes it out of
    // the grid.
    Field* next = form.add<Field>("xField", 0);
    QStringList log;

    // The handlers are connected before the form is shown and focused, so anything those steps
    // raise is logged too. Tests that compare the log from its start clear it first.
    void SetUp() override {
        grid->move({0, 0, 6000, 3000});
        grid->setRows(8);
        grid->setCols(4);
        // Row 0 is the fixed row, so data fills rows 1 to 7: the row number in column 0 and "a1"
        // to "a7" in column 1. Columns 2 and 3 stay empty, which is why an edit of cell (2,3)
        // begins with an empty text.
        for (int r = 1; r < 8; ++r) {
            grid->setText(r, 0, QString::number(r));
            grid->setText(r, 1, QStringLiteral("a%1").arg(r));
        }
        grid->setEditable(true);
        // Makes a handler that logs under the given name. The name is kept as a pointer, so it has
        // to be a string that outlives the handler, such as a literal.
        const auto record = [this](const char* name) {
            return [this, name](Event& e) {
                // The closing parenthesis is left off until the key arguments are in: Enter gives
                // "KeyDownEdit(1,1,13,0)" with key code and shift state, then
                // "KeyPressEdit(1,1,13)" with the character alone.
                QString line = QStringLiteral("%1(%2,%3").arg(name).arg(e.row).arg(e.col);
                if (e.kind == Ev::KeyDownEdit) {
                    line += QStringLiteral(",%1,%2").arg(e.keyCode).arg(e.shift);
                } else if (e.kind == Ev::KeyPressEdit) {
                    line += QStringLiteral(",%1").arg(e.keyAscii);
                }
                log << line + ")";
            };
        };
        grid->on(Ev::BeforeEdit, record("BeforeEdit"));
        grid->on(Ev::StartEdit, record("StartEdit"));
        grid->on(Ev::KeyDownEdit, record("KeyDownEdit"));
        grid->on(Ev::KeyPressEdit, record("KeyPressEdit"));
        grid->on(Ev::ChangeEdit, record("ChangeEdit"));
        grid->on(Ev::ValidateEdit, record("ValidateEdit"));
        // Reads the cell inside the handler, so the logged text proves that the new value was
        // already stored when AfterEdit was raised.
        grid->on(Ev::AfterEdit, [this](Event& e) {
            log << QStringLiteral("AfterEdit(%1,%2) text=%3")
                       .arg(e.row)
                       .arg(e.col)
                       .arg(grid->text(e.row, e.col));
        });
        // This event carries the old and the new position in fields of its own, so the shared
        // recorder, which logs row and col, does not fit it.
        grid->on(Ev::AfterRowColChange, [this](Event& e) {
            log << QStringLiteral("AfterRowColChange(%1,%2->%3,%4)")
                       .arg(e.oldRow)
                       .arg(e.oldCol)
                       .arg(e.newRow)
                       .arg(e.newCol);
        });
        form.show();
        grid->SetFocus();
    }
};

// One row of the table below: the handlers to add, the keys to send, and the events, cell text and
// editor state that must result. An empty setUp means that the case adds no handlers.
struct EditCase {
    const char* name;
    std::function<void(Grid*)> setUp;  // handlers of the case
    QString typed;
    int finalKey;
    QStringList expected;
    QString cellAfter;
    bool stillEditing;
};

// The character that opens the editor raises no KeyDownEdit: "9" gives BeforeEdit, StartEdit,
// KeyPressEdit with 57 and ChangeEdit. Later keys meet an open editor and raise KeyDownEdit first,
// as the "5" of "x5" shows with 53. Escape raises KeyDownEdit but no KeyPressEdit.
TEST(GridEdit, TypingOpensTheEditorAndTheKeysEndingItRaiseTheEditEventsInOrder) {
    const QList<EditCase> cases = {
        {"Enter commits",
         {},
         "9",
         VkReturn,
         {"BeforeEdit(1,1)", "StartEdit(1,1)", "KeyPressEdit(1,1,57)", "ChangeEdit(1,1)",
          "KeyDownEdit(1,1,13,0)", "KeyPressEdit(1,1,13)", "ValidateEdit(1,1)", "AfterEdit(1,1) text=9"},
         "9",
         false},
        {"a cancel in BeforeEdit keeps the cell and opens nothing",
         [](Grid* g) { g->on(Ev::BeforeEdit, [](Event& e) { e.cancel = true; }); },
         "9",
         VkReturn,
         {"BeforeEdit(1,1)"},
         "a1",
         false},
        {"ValidateEdit refusing keeps the editor open and the cell as it was",
         [](Grid* g) { g->on(Ev::ValidateEdit, [](Event& e) { e.cancel = true; }); },
         "9",
         VkReturn,
         {"BeforeEdit(1,1)", "StartEdit(1,1)", "KeyPressEdit(1,1,57)", "ChangeEdit(1,1)",
          "KeyDownEdit(1,1,13,0)", "KeyPressEdit(1,1,13)", "ValidateEdit(1,1)"},
         "a1",
         true},
        {"Escape restores the cell without AfterEdit",
         {},
         "9",
         VkEscape,
         {"BeforeEdit(1,1)", "StartEdit(1,1)", "KeyPressEdit(1,1,57)", "ChangeEdit(1,1)",
          "KeyDownEdit(1,1,27,0)"},
         "a1",
         false},
        {"a character refused by KeyPressEdit never reaches the editor",
         [](Grid* g) {
             // Enter also arrives here, as 13, so the filter has to let it by along with the
             // digits. For "x5" the x opens the editor and is then dropped without a ChangeEdit,
             // leaving an empty editor for the 5.
             g->on(Ev::KeyPressEdit, [](Event& e) {
                 if (e.keyAscii != VkReturn && (e.keyAscii < '0' || e.keyAscii > '9')) {
                     e.keyAscii = 0;
                 }
             });
         },
         "x5",
         VkReturn,
         {"BeforeEdit(1,1)", "StartEdit(1,1)", "KeyPressEdit(1,1,120)", "KeyDownEdit(1,1,53,0)",
          "KeyPressEdit(1,1,53)", "ChangeEdit(1,1)", "KeyDownEdit(1,1,13,0)", "KeyPressEdit(1,1,13)",
          "ValidateEdit(1,1)", "AfterEdit(1,1) text=5"},
         "5",
         false},
        {"a swallowed Enter leaves the editor open",
         [](Grid* g) {
             // A key code of 0 drops the key before it acts: no KeyPressEdit with 13 and no
             // ValidateEdit follow, so the 9 stays in the editor and the cell still reads "a1".
             g->on(Ev::KeyDownEdit, [](Event& e) {
                 if (e.keyCode == VkReturn) {
                     e.keyCode = 0;
                 }
             });
         },
         "9",
         VkReturn,
         {"BeforeEdit(1,1)", "StartEdit(1,1)", "KeyPressEdit(1,1,57)", "ChangeEdit(1,1)",
          "KeyDownEdit(1,1,13,0)"},
         "a1",
         true},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own environment and form, because some cases end with the editor
        // still open and all of them leave handlers behind.
        test::TestEnv caseEnv;
        Form f("F");
        Grid* g = f.add<Grid>("vsDenpyo");
        g->move({0, 0, 6000, 3000});
        g->setRows(4);
        g->setCols(3);
        g->setText(1, 1, "a1");
        g->setEditable(true);
        QStringList events;
        // One handler serves every kind and finds its name through e.kind, so a kind added to this
        // list needs an entry in the map as well; a missing key would log an empty name.
        for (Ev kind : {Ev::BeforeEdit, Ev::StartEdit, Ev::KeyDownEdit, Ev::KeyPressEdit, Ev::ChangeEdit,
                        Ev::ValidateEdit, Ev::AfterEdit}) {
            g->on(kind, [&events, g](Event& e) {
                static const QMap<Ev, QString> names = {
                    {Ev::BeforeEdit, "BeforeEdit"},   {Ev::StartEdit, "StartEdit"},
                    {Ev::KeyDownEdit, "KeyDownEdit"}, {Ev::KeyPressEdit, "KeyPressEdit"},
                    {Ev::ChangeEdit, "ChangeEdit"},   {Ev::ValidateEdit, "ValidateEdit"},
                    {Ev::AfterEdit, "AfterEdit"}};
                QString line = QStringLiteral("%1(%2,%3").arg(names[e.kind]).arg(e.row).arg(e.col);
                if (e.kind == Ev::KeyDownEdit) {
                    line += QStringLiteral(",%1,%2").arg(e.keyCode).arg(e.shift);
                } else if (e.kind == Ev::KeyPressEdit) {
                    line += QStringLiteral(",%1").arg(e.keyAscii);
                }
                line += ")";
                // The text goes after the parenthesis, as in "AfterEdit(1,1) text=9", and is read
                // from the grid to show what was committed.
                if (e.kind == Ev::AfterEdit) {
                    line += " text=" + g->text(e.row, e.col);
                }
                events << line;
            });
        }
        // Calling an empty std::function throws, so cases without handlers have to be passed over
        // here.
        if (c.setUp) {
            c.setUp(g);  // after the log, which so records each event as it came in
        }
        f.show();
        caseEnv.type(c.typed);
        caseEnv.press(c.finalKey);
        // On a failure the whole sequence is printed in one line, which shows where it left the
        // expected order.
        EXPECT_EQ(events, c.expected) << events.join(" | ").toStdString();
        EXPECT_EQ(g->text(1, 1), c.cellAfter);
        EXPECT_EQ(g->Editing(), c.stillEditing);
    }
}

// Covers edits begun by code instead of by a typed character. The log has ChangeEdit for
// setEditText without any key event, and the Tab that ends the edit shows up as KeyDownEdit with 9
// but not as KeyPressEdit.
TEST_F(GridEditTest, EditCellSelectsTheTextSoTypingReplacesItAndTabCommitsAndMovesOn) {
    grid->setTabBehavior(TabBehavior::Cells);
    grid->select(2, 3);
    // Drops what showing, focusing and selecting have logged, so that the comparison below starts
    // at BeforeEdit(2,3).
    log.clear();
    grid->EditCell();
    ASSERT_TRUE(grid->Editing());
    EXPECT_EQ(grid->EditText(), "");
    grid->setEditText("x");
    env.press(VkTab);  // from the last column on to the first scrollable one of the next row
    EXPECT_EQ(grid->text(2, 3), "x");
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_FALSE(grid->Editing());
    EXPECT_EQ(log,
              (QStringList{"BeforeEdit(2,3)", "StartEdit(2,3)", "ChangeEdit(2,3)", "KeyDownEdit(2,3,9,0)",
                           "ValidateEdit(2,3)", "AfterEdit(2,3) text=x", "AfterRowColChange(2,3->3,1)"}));
    grid->EditCell();
    EXPECT_EQ(grid->EditText(), "a3");
    // The result is "b" and not "a3b", because EditCell left the old text selected.
    env.type("b");
    env.press(VkDown);  // commits and moves down
    EXPECT_EQ(grid->text(3, 1), "b");
    EXPECT_EQ(grid->Row(), 4);
}

TEST_F(GridEditTest, AQueuedTabAfterEnterMovesOnOnceTheEditHasEnded) {
    // The voucher's rule: KeyDownEdit sends a Tab for Enter; the editor ends the edit with
    // Enter, and only then does the Tab move the cursor, where AfterRowColChange reopens it.
    grid->setTabBehavior(TabBehavior::Cells);
    // The handler leaves keyCode alone, so Enter still ends the edit. It answers to Enter only, so
    // the Tab it sends cannot set off another one.
    grid->on(Ev::KeyDownEdit, [](Event& e) {
        if (e.keyCode == VkReturn) {
            Env::get().sendKey(VkTab);
        }
    });
    grid->on(Ev::AfterRowColChange, [this](Event&) { grid->EditCell(); });
    int keyUps = 0;
    grid->on(Ev::KeyUp, [&](Event&) { ++keyUps; });
    env.type("7");
    // Cleared with the editor already open, so the log begins with the Enter: KeyDownEdit and
    // KeyPressEdit come first.
    log.clear();
    env.press(VkReturn);
    EXPECT_EQ(grid->text(1, 1), "7");
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_TRUE(grid->Editing());  // reopened on the next cell
    EXPECT_EQ(keyUps, 0);          // the releases went to the editor
    // Skips those two key events and compares the three that prove the order: validated, stored,
    // then moved. What reopening the editor logs after them is not compared.
    EXPECT_EQ(log.mid(2, 3),
              (QStringList{"ValidateEdit(1,1)", "AfterEdit(1,1) text=7", "AfterRowColChange(1,1->1,2)"}))
        << log.join(" | ").toStdString();
}

// Typing 9 and pressing Enter releases two keys, and neither may reach the grid's KeyUp: the first
// release falls while the editor is open, the second belongs to a press the editor took.
TEST_F(GridEditTest, TheReleaseOfTheEnterThatEndedTheEditIsNotTheGridsKeyUp) {
    QStringList ups;
    grid->on(Ev::KeyUp, [&](Event& e) { ups << QString::number(e.keyCode); });
    grid->setRow(1);
    grid->setCol(1);
    env.type(QStringLiteral("9"));
    env.press(VkReturn);
    EXPECT_FALSE(grid->Editing());
    EXPECT_EQ(ups, QStringList{});
    env.press(VkReturn);  // pressed outside the editor: its release is the grid's
    env.press(VkRight);
    // 13 is Enter and 39 is Right, both pressed with no editor open.
    EXPECT_EQ(ups, (QStringList{"13", "39"}));
}

// The counterpart of the test above, with setKeyUpAfterEdit on. The release of the 9 is still
// missing from the list because the editor was open at that moment; the keys that end an edit,
// Enter (13) and Up (38), are reported.
TEST_F(GridEditTest, AGridThatHearsReleasesAfterAnEditGetsTheEnterThatEndedIt) {
    QStringList ups;
    grid->on(Ev::KeyUp, [&](Event& e) { ups << QString::number(e.keyCode); });
    grid->setKeyUpAfterEdit(true);
    grid->setRow(2);
    grid->setCol(1);
    env.type(QStringLiteral("9"));
    EXPECT_TRUE(grid->Editing());
    env.press(VkReturn);
    EXPECT_FALSE(grid->Editing());
    EXPECT_EQ(grid->text(2, 1), QStringLiteral("9"));
    grid->EditCell();
    env.press(VkUp);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(ups, (QStringList{"13", "38"}));
}

TEST_F(GridEditTest, MovingTheCursorOrTheFocusEndsTheEdit) {
    grid->EditCell();
    grid->setEditText("moved");
    // Moving the row commits first: the text lands in cell (1,1), where the edit began, and not in
    // the row moved to.
    grid->setRow(3);
    EXPECT_EQ(grid->text(1, 1), "moved");
    grid->EditCell();
    grid->setEditText("left");
    next->SetFocus();
    EXPECT_EQ(grid->text(3, 1), "left");
    EXPECT_FALSE(grid->Editing());
    // A refused validation keeps the cursor where it is.
    grid->on(Ev::ValidateEdit, [](Event& e) { e.cancel = true; });
    grid->SetFocus();
    grid->EditCell();
    // select has to end the open edit before it can move. With ValidateEdit refusing it returns
    // false, and the row stays 3.
    EXPECT_FALSE(grid->select(5, 1));
    EXPECT_EQ(grid->Row(), 3);
}

// With the window system's focus in the cell editor, the edit that ends because the focus
// leaves must not hand that focus back to the grid, which would take the form's focus back too.
TEST_F(GridEditTest, TheFocusSentAwayFromAnOpenEditorStaysWhereItWasSent) {
    // Qt gives a widget the keyboard focus only in the active window, so without this the hasFocus
    // checks below would fail whatever the grid did.
    form.window()->activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(form.window()->isActiveWindow());
    grid->EditCell();
    // The editor is a QLineEdit placed inside the table's viewport. The pointer is used again for
    // the second edit below, so this test relies on the grid keeping one editor from edit to edit.
    auto* editor = static_cast<QTableView*>(grid->widget())->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->hasFocus());
    next->SetFocus();
    EXPECT_FALSE(grid->Editing());
    // Two records must agree: the form's active control and the widget in which Qt has the focus.
    EXPECT_EQ(form.ActiveControl(), next);
    EXPECT_TRUE(next->widget()->hasFocus());
    // Ended in place, the edit leaves the focus in the grid.
    grid->SetFocus();
    grid->EditCell();
    ASSERT_TRUE(editor->hasFocus());
    env.press(VkReturn);
    EXPECT_EQ(form.ActiveControl(), grid);
    EXPECT_TRUE(grid->widget()->hasFocus());
}

TEST_F(GridEditTest, TheEditorSitsOnItsCellOnScreenAndFollowsTheText) {
    grid->select(2, 2);
    grid->EditCell();
    auto* view = static_cast<QTableView*>(grid->widget());
    auto* editor = view->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisibleTo(view));
    // The fixed row is the table's header and not part of the model, so grid row 2 is model row 1,
    // while columns keep their numbers.
    EXPECT_EQ(editor->geometry(), view->visualRect(view->model()->index(1, 2)));
    env.type("42");
    EXPECT_EQ(editor->text(), "42");
    env.press(VkReturn);
    // The editor is hidden, not destroyed, when the edit ends; the pointer is still used here.
    EXPECT_FALSE(editor->isVisibleTo(view));
}

TEST_F(GridEditTest, KeyUpComesAfterKeyDownOutsideTheEditor) {
    QStringList keys;
    grid->on(Ev::KeyDown, [&](Event& e) { keys << QStringLiteral("down %1").arg(e.keyCode); });
    grid->on(Ev::KeyUp, [&](Event& e) { keys << QStringLiteral("up %1 %2").arg(e.keyCode).arg(e.shift); });
    env.press(VkLeft, ShiftKey);
    // 37 is Left, and the 1 is Shift, still reported as held when the key is released.
    EXPECT_EQ(keys, (QStringList{"down 37", "up 37 1"}));
}

// A column's digit limit holds the person's typing as MaxValue and DecimalPlaces hold a numeric
// field's; what the input method commits there comes in as ASCII, or not at all when too long.
TEST_F(GridEditTest, AColumnsDigitLimitRefusesMoreDigitsAndTakesFullWidthDigitsAsAscii) {
    // Column 2 takes up to four digits before the point and two after it; the getters at the end
    // of the test read the same numbers back.
    grid->setColEditDigits(2, 4, 2);
    auto* view = static_cast<QTableView*>(grid->widget());
    // Sends the text straight to the editor as an input method's commit, so no key press is
    // involved. sendEvent returns after delivery, which lets the event live on the stack.
    const auto commit = [view](const QString& text) {
        auto* editor = view->viewport()->findChild<QLineEdit*>();
        QInputMethodEvent committed;
        committed.setCommitString(text);
        QApplication::sendEvent(editor, &committed);
    };
    struct Case {
        const char* name;
        int col;
        std::function<void()> input;
        QString cell;
    };
    // The limit counts digits on each side of the point: "123456" stops at "1234" and "1.2345" at
    // "1.23". Typed keys are refused one by one, but a commit is taken or refused whole, so five
    // full-width digits leave the cell empty.
    const Case cases[] = {
        {"typed beyond the integer digits", 2, [&] { env.type("123456"); }, "1234"},
        {"typed beyond the decimals", 2, [&] { env.type("1.2345"); }, "1.23"},
        {"a sign and separators are no digits", 2, [&] { env.type("-1,234.5"); }, "-1,234.5"},
        {"full-width digits of the input method", 2, [&] { commit(QStringLiteral("－１２．５")); }, "-12.5"},
        {"an input method's text beyond the limit", 2, [&] { commit(QStringLiteral("１２３４５")); }, ""},
        {"taking the point out would join the decimals to the integer", 2,
         [&] {
             // After two steps left the cursor stands just behind the point. Backspace would turn
             // "123.45" into "12345", five integer digits where four are allowed, so the key is
             // refused although it removes a character.
             env.type("123.45");
             env.press(VkLeft);
             env.press(VkLeft);
             env.press(VkBack);
         },
         "123.45"},
        {"code sets any text, and the person may take digits away", 2,
         [&] {
             // Nine digits set by code are over the limit, and so are the eight left after
             // Backspace. The key is still accepted because it brings the count down.
             grid->setEditText(QStringLiteral("123456789"));
             env.press(VkBack);
         },
         "12345678"},
        {"a column without a limit takes the text as it comes", 1,
         [&] {
             env.type("123456");
             commit(QStringLiteral("７"));
         },
         QStringLiteral("123456７")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied before each case, since the cases share row 3 and each result must come from its
        // own input alone.
        grid->setText(3, c.col, QString());
        grid->select(3, c.col);
        grid->EditCell();
        c.input();
        env.press(VkReturn);
        EXPECT_EQ(grid->text(3, c.col), c.cell);
    }
    EXPECT_EQ(grid->ColEditDigits(2), 4);
    EXPECT_EQ(grid->ColEditDecimals(2), 2);
    // A column with no limit set reports 0.
    EXPECT_EQ(grid->ColEditDigits(1), 0);
}

// A double click in a number cell's editor selects the whole number (not the digits before the
// point as a word), and what is typed then replaces it the same with keys and with the input
// method; a cursor put into the text with the mouse is where both type.
TEST_F(GridEditTest, WhatIsTypedGoesWhereTheEditorShowsItWithOrWithoutTheInputMethod) {
    grid->setColEditDigits(2, 8, 2);
    auto* view = static_cast<QTableView*>(grid->widget());
    // Looked up at each call, because no edit is open yet when these helpers are made.
    const auto editor = [view] { return view->viewport()->findChild<QLineEdit*>(); };
    const auto commit = [&](const QString& text) {
        QInputMethodEvent committed;
        committed.setCommitString(text);
        QApplication::sendEvent(editor(), &committed);
    };
    // The mouse between the first and the second character of the editor's text: a press and a
    // release, or a double click.
    const auto mouse = [&](QEvent::Type type) {
        QLineEdit* line = editor();
        // Places the cursor only to learn where it is drawn: its rectangle gives the x between the
        // first two characters in whatever font is used.
        line->setCursorPosition(1);
        const QPointF at(line->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(),
                         line->height() / 2.0);
        // The measuring has undone the selection, so it is put back; otherwise the click would not
        // meet the editor in the state EditCell leaves it in.
        line->selectAll();  // as the edit began
        QMouseEvent press(type, at, line->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(line, &press);
        // A plain press is completed by its release; the double click is sent as a single event.
        if (type == QEvent::MouseButtonPress) {
            QMouseEvent release(QEvent::MouseButtonRelease, at, line->mapToGlobal(at), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(line, &release);
        }
    };
    struct Case {
        const char* name;
        int col;
        QString start;
        std::function<void()> input;
        QString cell;
    };
    // The results tell the right behaviour from the near misses. Had the double click taken only
    // the 3 of "3.50", typing 2 would give "2.50"; had the click left all of "ab" selected, typing
    // x would give "x" instead of "axb".
    const Case cases[] = {
        {"double click, then a key", 2, "3.50",
         [&] {
             mouse(QEvent::MouseButtonDblClick);
             env.type("2");
         },
         "2"},
        {"double click, then the input method", 2, "3.50",
         [&] {
             mouse(QEvent::MouseButtonDblClick);
             commit(QStringLiteral("２"));
         },
         "2"},
        {"a cursor put by the mouse, then a key", 1, "ab",
         [&] {
             mouse(QEvent::MouseButtonPress);
             env.type("x");
         },
         "axb"},
        {"a cursor put by the mouse, then the input method", 1, "ab",
         [&] {
             mouse(QEvent::MouseButtonPress);
             commit(QStringLiteral("x"));
         },
         "axb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid->setText(3, c.col, c.start);
        grid->select(3, c.col);
        grid->EditCell();
        ASSERT_NE(editor(), nullptr);
        ASSERT_TRUE(editor()->isVisible());
        c.input();
        env.press(VkReturn);
        EXPECT_EQ(grid->text(3, c.col), c.cell);
    }
}

// An error escaping ValidateEdit is boxed as the person's key started the edit's end; the
// editor stays open with its text, and every later way of ending the edit still works.
TEST_F(GridEditTest, AnErrorInValidateEditLeavesTheEditorUsable) {
    bool fail = false;
    grid->on(Ev::ValidateEdit, [&fail](Event&) {
        // Fails once for each time it is armed: exchange clears the flag before the throw, so the
        // next ValidateEdit passes and the second attempt can end the edit.
        if (std::exchange(fail, false)) {
            throw VbError::overflow();
        }
    });
    // A second way to end the edit after the failed Enter, and whether it stores the text or gives
    // it up.
    struct Case {
        const char* name;
        std::function<void()> end;
        bool committed;
    };
    const Case cases[] = {
        {"Enter", [&] { env.press(VkReturn); }, true},
        {"Escape", [&] { env.press(VkEscape); }, false},
        {"a click on another cell", [&] { env.clickCell(grid, 4, 2); }, true},
        {"FinishEditing", [&] { grid->FinishEditing(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Done for every case, because the click case leaves the cursor on another cell.
        grid->select(2, 1);
        grid->setText(2, 1, QStringLiteral("before"));
        grid->EditCell();
        grid->setEditText(QStringLiteral("typed"));
        fail = true;
        // The answer has to be ready before the key is pressed, as the message box comes up while
        // the press is being handled.
        env.answer(Answer::Ok);
        env.press(VkReturn);
        ASSERT_EQ(env.messages().size(), 1);
        // Emptied so that the last check of the loop counts only messages raised by the second
        // attempt.
        env.clearMessages();
        EXPECT_TRUE(grid->Editing());
        EXPECT_EQ(grid->EditText(), QStringLiteral("typed"));

        c.end();
        EXPECT_FALSE(grid->Editing());
        // Escape is the one ending here that brings back "before"; the others store "typed", which
        // survived the error in the editor.
        EXPECT_EQ(grid->text(2, 1), c.committed ? QStringLiteral("typed") : QStringLiteral("before"));
        EXPECT_TRUE(env.messages().isEmpty());
    }
}

}  // namespace
}  // namespace gv::ui
