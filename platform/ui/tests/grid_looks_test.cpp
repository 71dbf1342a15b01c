#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>

#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/testing/test_env.h"

namespace gv::ui {
namespace {

class GridLooksTest : public ::testing::Test {
  protected:
    test::TestEnv env;
    Form form{"F"};
    Grid* grid = form.add<Grid>("vsList");
    QTableView* view = nullptr;

    void SetUp() override {
        grid->move({0, 0, 4920, 3000});
        grid->setRows(6);
        grid->setCols(2);
        grid->setFixedCols(0);
        form.show();
        view = static_cast<QTableView*>(grid->widget());
    }
    QVariant back(int row, int col) const {
        return view->model()->index(row - 1, col).data(Qt::BackgroundRole);  // row 0 is the header
    }
    // The current cell as the view draws it.
    QImage drawn(int row, int col) const {
        QImage image(60, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        option.palette.setColor(QPalette::Text, Qt::black);
        view->itemDelegate()->paint(&painter, option, view->model()->index(row - 1, col));
        return image;
    }
};

TEST_F(GridLooksTest, EverySecondScrollableRowTakesTheAlternateColourUnlessACellHasItsOwn) {
    grid->setProp(u"BackColorAlternate", 0xE0FFFF);
    grid->setCellBackColor(4, 1, 0x80FF80);
    EXPECT_FALSE(back(1, 0).isValid());
    EXPECT_EQ(back(2, 0).value<QColor>(), QColor(0xFF, 0xFF, 0xE0));
    EXPECT_FALSE(back(3, 0).isValid());
    EXPECT_EQ(back(4, 0).value<QColor>(), QColor(0xFF, 0xFF, 0xE0));
    EXPECT_EQ(back(4, 1).value<QColor>(), QColor(0x80, 0xFF, 0x80));
    grid->setBackColorAlternate(0);
    EXPECT_FALSE(back(2, 0).isValid());
}

TEST_F(GridLooksTest, TheLastColumnFillsTheWidthTheOthersLeave) {
    EXPECT_EQ(view->columnWidth(1), toPixels(Grid::kDefaultColWidth));
    grid->setProp(u"ExtendLastCol", true);
    EXPECT_EQ(view->columnWidth(0) + view->columnWidth(1), view->viewport()->width());
    EXPECT_GT(view->columnWidth(1), toPixels(Grid::kDefaultColWidth));
}

TEST_F(GridLooksTest, AFocusRectangleIsDrawnRoundTheCurrentCellOnlyWhenAsked) {
    grid->setHighLight(HighLight::Never);  // only the rectangle marks the cell
    grid->select(2, 1);
    EXPECT_EQ(QColor(drawn(2, 1).pixel(30, 0)), QColor(Qt::white));  // none by default
    grid->setProp(u"FocusRect", 2);
    EXPECT_EQ(QColor(drawn(2, 1).pixel(30, 1)), QColor(Qt::black));
    EXPECT_EQ(QColor(drawn(2, 1).pixel(1, 10)), QColor(Qt::black));
    EXPECT_EQ(QColor(drawn(3, 1).pixel(30, 1)), QColor(Qt::white));  // not the current cell
    EXPECT_EQ(QColor(drawn(2, 0).pixel(30, 1)), QColor(Qt::white));
}

TEST_F(GridLooksTest, ThePersonResizesColumnsOnlyWhenAllowedAndTheWidthGoesToColWidth) {
    QHeaderView* header = view->horizontalHeader();
    EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Fixed);
    grid->setProp(u"AllowUserResizing", 1);
    EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Interactive);
    header->resizeSection(0, 100);  // what the person's drag of the border does
    EXPECT_EQ(grid->ColWidth(0), 100 * kTwipsPerPixel);
    grid->setColWidth(0, 1200);  // and code's width shows
    EXPECT_EQ(view->columnWidth(0), 80);
}

TEST_F(GridLooksTest, ThePersonDragsARowsLowerBorderWhenRowsMayBeResized) {
    const QRect second = view->visualRect(view->model()->index(1, 0));  // row 2
    const int height = view->rowHeight(1);
    auto drag = [&](int fromY, int toY) {
        const QPointF from(20, fromY);
        const QPointF to(20, toY);
        QMouseEvent down(QEvent::MouseButtonPress, from, view->viewport()->mapToGlobal(from), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &down);
        QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        QMouseEvent up(QEvent::MouseButtonRelease, to, view->viewport()->mapToGlobal(to), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &up);
    };
    drag(second.bottom(), second.bottom() + 10);
    EXPECT_EQ(grid->RowHeight(2), -1);  // not allowed: the press is a click on the cell
    EXPECT_EQ(grid->Row(), 2);
    grid->setProp(u"AllowUserResizing", 3);
    EXPECT_EQ(view->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    drag(second.bottom(), second.bottom() + 10);
    EXPECT_EQ(grid->RowHeight(2), (height + 10) * kTwipsPerPixel);
    EXPECT_EQ(view->rowHeight(1), height + 10);
    drag(second.center().y(), second.center().y() + 10);  // inside the row: no resize
    EXPECT_EQ(grid->RowHeight(2), (height + 10) * kTwipsPerPixel);
}

}  // namespace
}  // namespace gv::ui
