#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QMouseEvent>

#include "platform/ui/field.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/testing/test_env.h"

namespace gv::ui {
namespace {

class GridTest : public ::testing::Test {
  protected:
    test::TestEnv env;
    Form form{"F"};
    Grid* grid = form.add<Grid>("VSGridCD", 0);
    Field* after = form.add<Field>("xField", 0);
    QStringList log;

    void SetUp() override {
        grid->move({0, 0, 4920, 5760});
        grid->setRows(6);
        grid->setCols(2);
        grid->setFixedCols(0);
        for (int r = 1; r < 6; ++r) {
            grid->setText(r, 0, QString::number(r * 10));
        }
        grid->on(Ev::AfterRowColChange,
                 [this](Event& e) { log << QStringLiteral("row %1->%2").arg(e.oldRow).arg(e.newRow); });
        grid->on(Ev::DblClick, [this](Event&) { log << "DblClick"; });
        grid->on(Ev::Click, [this](Event&) { log << "Click"; });
        form.show();
    }
};

TEST_F(GridTest, TheCursorStartsBelowTheFixedRowAndStaysWhenFixedColumnsGo) {
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(form.ActiveControl(), grid);
}

TEST_F(GridTest, ArrowsMoveTheCursorWithinTheScrollableRowsAndSkipHiddenOnes) {
    grid->setRowHidden(3, true);
    env.press(VkDown);
    env.press(VkDown);
    EXPECT_EQ(grid->Row(), 4);
    env.press(VkEnd, CtrlKey);
    EXPECT_EQ(grid->Row(), 5);
    env.press(VkDown);
    EXPECT_EQ(grid->Row(), 5);
    env.press(VkHome, CtrlKey);
    env.press(VkUp);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(log, (QStringList{"row 1->2", "row 2->4", "row 4->5", "row 5->1"}));
}

TEST_F(GridTest, ARowChangeByCodeRaisesTheEventsAndACancelKeepsTheCursor) {
    bool cancel = false;
    grid->on(Ev::BeforeRowColChange, [&](Event& e) { e.cancel = cancel; });
    grid->setRow(3);
    cancel = true;
    EXPECT_FALSE(grid->select(4, 0));
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(log, QStringList{"row 1->3"});
}

TEST_F(GridTest, KeyDownHandlersCanSwallowArrows) {
    grid->on(Ev::KeyDown, [](Event& e) {
        if (e.keyCode == VkRight || e.keyCode == VkDown) {
            e.keyCode = 0;
        }
    });
    env.press(VkDown);
    EXPECT_EQ(grid->Row(), 1);
}

TEST_F(GridTest, ClicksMoveTheCursorButNotOntoFixedRows) {
    env.clickCell(grid, 4, 0);
    env.clickCell(grid, 0, 0);
    EXPECT_EQ(grid->Row(), 4);
    env.doubleClickCell(grid, 2, 0);
    EXPECT_EQ(log, (QStringList{"row 1->4", "Click", "Click", "row 4->2", "Click", "DblClick"}));
}

// A person's double-click arrives as press, release, double-click, release on the view.
// The first press moves the cursor, which must not swallow the double-click.
TEST_F(GridTest, AWindowSystemDoubleClickOnACellRaisesDblClick) {
    auto* view = static_cast<QAbstractItemView*>(grid->widget());
    ASSERT_NE(view, nullptr);
    const QPoint cell = view->visualRect(view->model()->index(2, 0)).center();  // table row 3
    const auto send = [&](QEvent::Type type) {
        QMouseEvent event(type, cell, view->viewport()->mapToGlobal(cell), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    };
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    send(QEvent::MouseButtonDblClick);
    send(QEvent::MouseButtonRelease);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_TRUE(log.contains("DblClick")) << log.join(", ").toStdString();
}

TEST_F(GridTest, TypingNeverEditsAReadOnlyGridAndAnEditableOneAsksStartEdit) {
    int starts = 0;
    grid->on(Ev::StartEdit, [&](Event& e) {
        ++starts;
        e.cancel = true;
    });
    env.type("7");
    EXPECT_EQ(starts, 0);
    grid->setEditable(true);
    env.type("7");
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(grid->text(1, 0), "10");
}

TEST_F(GridTest, TheSelectionIsPaintedByHighlightModeAndFocus) {
    grid->setSelectionMode(SelectionMode::ByRow);
    grid->setBackColorSel(0x00FFFF);
    grid->setHighLight(HighLight::WithFocus);
    auto* view = grid->widget();
    ASSERT_NE(view, nullptr);
    const auto background = [&](int row, int col) {
        auto* model = static_cast<QAbstractItemView*>(view)->model();
        return model->data(model->index(row - 1, col), Qt::BackgroundRole).value<QColor>();
    };
    EXPECT_EQ(background(1, 1), toQColor(0x00FFFF));
    after->SetFocus();
    EXPECT_FALSE(background(1, 1).isValid());
    grid->setHighLight(HighLight::Always);
    grid->setBackColorSel(0x00FF00);
    EXPECT_EQ(background(1, 0), toQColor(0x00FF00));
}

TEST_F(GridTest, FocusColourAndSelectionColourRoundTrip) {
    grid->setFocusColor(0x8080FF);
    grid->setBackColorSel(0x00FF00);
    EXPECT_EQ(grid->FocusColor(), 0x8080FFu);
    EXPECT_EQ(grid->BackColorSel(), 0x00FF00u);
}

TEST_F(GridTest, ShowCellScrollsTheRowIntoView) {
    grid->setRows(60);
    grid->ShowCell(50, 0);
    EXPECT_LE(grid->TopRow(), 50);
    EXPECT_GT(grid->TopRow() + grid->visibleRows(), 50);
    grid->ShowCell(2, 0);
    EXPECT_EQ(grid->TopRow(), 2);
}

TEST_F(GridTest, AutoSizeFitsTheWidestText) {
    grid->setText(2, 1, "ＴＯＹＯＴＡ　トヨタ自動車");
    grid->setText(3, 1, "x");
    grid->AutoSize(1);
    const Twips wide = grid->ColWidth(1);
    grid->setText(2, 1, "y");
    grid->AutoSize(1);
    EXPECT_GT(wide, grid->ColWidth(1));
    EXPECT_GT(grid->ColWidth(1), 0);
}

TEST_F(GridTest, ShrinkingTheRowsKeepsTheCursorInsideTheTable) {
    grid->setRow(5);
    grid->setRows(3);
    EXPECT_EQ(grid->Row(), 2);
    grid->setRows(1);
    EXPECT_EQ(grid->Row(), -1);
}

}  // namespace
}  // namespace gv::ui
