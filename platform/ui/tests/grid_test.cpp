#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QMouseEvent>

#include "platform/ui/field.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/row_table.h"
#include "platform/ui/testing/test_env.h"

namespace gv::ui {
namespace {

TEST(RowTable, CellsKeepTextAndDataApartAndOutsideReadsAreEmpty) {
    RowTable t(3, 3);
    t.setText(1, 2, "１２３");
    t.setData(1, 2, 123);
    EXPECT_EQ(t.text(1, 2), "１２３");
    EXPECT_EQ(t.data(1, 2).toInt(), 123);
    EXPECT_FALSE(t.data(1, 1).isValid());
    EXPECT_EQ(t.text(9, 9), "");
    t.setText(9, 9, "ignored");
    EXPECT_EQ(t.Rows(), 3);
}

TEST(RowTable, RowsGrowAndCutKeepingTheRowsThatStay) {
    RowTable t(23, 2);
    t.setText(1, 1, "a");
    t.setRows(41);
    EXPECT_EQ(t.Rows(), 41);
    EXPECT_EQ(t.text(1, 1), "a");
    t.setRows(1);
    t.setRows(3);
    EXPECT_EQ(t.text(1, 1), "");
}

TEST(RowTable, AddAndRemoveRowsMoveTheRowsBelow) {
    RowTable t(3, 1, 1, 0);
    t.setText(1, 0, "one");
    t.setText(2, 0, "two");
    EXPECT_EQ(t.addRow(1), 1);
    EXPECT_EQ(t.text(2, 0), "one");
    EXPECT_EQ(t.addRow(), 4);
    t.removeRow(1);
    EXPECT_EQ(t.text(1, 0), "one");
    EXPECT_EQ(t.Rows(), 4);
}

TEST(RowTable, ColumnKeysAreFoundWithoutRegardToCase) {
    RowTable t(1, 3);
    t.setColKey(1, "TUser-No");
    t.setColKey(2, "TVehi-Manki2");
    EXPECT_EQ(t.ColIndex("tuser-no"), 1);
    EXPECT_EQ(t.ColIndex("TVEHI-MANKI2"), 2);
    EXPECT_EQ(t.ColIndex("absent"), -1);
}

TEST(RowTable, FindRowLooksAtRowDataOrAtAColumnsText) {
    RowTable t(5, 2);
    t.setRowData(3, "*");
    t.setText(2, 1, "x");
    t.setText(4, 1, "x");
    EXPECT_EQ(t.FindRow("*", 1), 3);
    EXPECT_EQ(t.FindRow("*", 4), -1);
    EXPECT_EQ(t.FindRow("x", 3, 1), 4);
}

TEST(RowTable, ClearingTheScrollableAreaKeepsTheHeadersAndTheRowCount) {
    RowTable t(3, 2);
    t.setText(0, 1, "ｺｰﾄﾞ");
    t.setText(2, 1, "5");
    t.setData(2, 1, 5);
    t.setCellBackColor(2, 1, 0xE0E0E0);
    t.clear(RowTable::Scope::Scrollable, RowTable::What::Contents);
    EXPECT_EQ(t.text(0, 1), "ｺｰﾄﾞ");
    EXPECT_EQ(t.text(2, 1), "");
    EXPECT_EQ(t.cellBackColor(2, 1), 0xE0E0E0u);
    t.clear();
    EXPECT_EQ(t.text(0, 1), "");
    EXPECT_EQ(t.cellBackColor(2, 1), 0u);
    EXPECT_EQ(t.Rows(), 3);
}

TEST(RowTable, RangesPaintEveryCellInside) {
    RowTable t(4, 4);
    t.setCellBackColor({1, 0, 3, 2}, 0xE0E0E0);
    EXPECT_EQ(t.cellBackColor(3, 2), 0xE0E0E0u);
    EXPECT_EQ(t.cellBackColor(3, 3), 0u);
    EXPECT_EQ(t.cellBackColor(0, 0), 0u);
}

TEST(RowTable, CellAlignmentFallsBackToTheColumns) {
    RowTable t(2, 2);
    t.setColAlignment(1, Align::Right);
    t.setCellAlignment(0, 1, Align::Center);
    EXPECT_EQ(t.cellAlignment(0, 1), Align::Center);
    EXPECT_EQ(t.cellAlignment(1, 1), Align::Right);
}

TEST(RowTable, SortIsStableAndComparesByTheColumnsDataType) {
    RowTable t(6, 3, 1, 0);
    t.setColDataType(0, ColType::Long);
    t.setColDataType(1, ColType::Date);
    t.setColDataType(2, ColType::String);
    const QList<std::tuple<QString, QVariant, QString>> rows = {
        {"10", QDate(2024, 3, 1), "a"}, {"9", QDate(2023, 12, 31), "b"}, {"10", QDate(2024, 1, 5), "c"},
        {"1,000", QVariant(), "d"},     {"9", QDate(2023, 12, 31), "e"},
    };
    for (int i = 0; i < rows.size(); ++i) {
        t.setText(i + 1, 0, std::get<0>(rows[i]));
        t.setData(i + 1, 1, std::get<1>(rows[i]));
        t.setText(i + 1, 2, std::get<2>(rows[i]));
    }
    t.sort({0, 1}, 1, 5);
    QStringList order;
    for (int r = 1; r <= 5; ++r) {
        order << t.text(r, 2);
    }
    EXPECT_EQ(order, (QStringList{"b", "e", "c", "a", "d"}));  // 9 < 10 < 1,000; ties by date; b before e
    EXPECT_EQ(t.text(0, 2), "");                               // the header row stays where it is
}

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
