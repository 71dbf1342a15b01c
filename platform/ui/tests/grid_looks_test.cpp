#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>

#include <functional>

#include "platform/ui/font.h"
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

TEST_F(GridLooksTest, ANumberInAColumnWithAFormatShowsThroughItAndKeepsItsText) {
    const auto shown = [&](int row, int col) {
        return view->model()->index(row - 1, col).data(Qt::DisplayRole).toString();
    };
    grid->setColFormat(0, QStringLiteral("##0.00"));
    grid->setColFormat(1, QStringLiteral("#,###"));
    struct Case {
        int col;
        QString text;
        QString shown;
    };
    const Case cases[] = {
        {1, QStringLiteral("1848"), QStringLiteral("1,848")},
        {1, QStringLiteral("-25000"), QStringLiteral("-25,000")},
        {1, QStringLiteral("2,000"), QStringLiteral("2,000")},
        {1, QStringLiteral("0"), QString()},
        {1, QStringLiteral("次回:R09/04"), QStringLiteral("次回:R09/04")},
        {0, QStringLiteral("0.2"), QStringLiteral("0.20")},
        // Too large for an amount: painting shows the text instead of failing.
        {1, QStringLiteral("12345678901234567890"), QStringLiteral("12345678901234567890")},
        {0, QStringLiteral("-99999999999999999.5"), QStringLiteral("-99999999999999999.5")},
    };
    for (const Case& c : cases) {
        grid->setText(2, c.col, c.text);
        EXPECT_EQ(shown(2, c.col), c.shown) << c.text.toStdString();
        EXPECT_EQ(grid->text(2, c.col), c.text);
    }
    grid->setColFormat(1, QString());
    grid->setText(2, 1, QStringLiteral("1848"));
    EXPECT_EQ(shown(2, 1), QStringLiteral("1848"));
}

TEST_F(GridLooksTest, AColumnHiddenAndShownAgainKeepsItsWidth) {
    grid->setColWidth(0, 1500);
    grid->setColHidden(0, true);
    EXPECT_TRUE(view->isColumnHidden(0));
    EXPECT_EQ(grid->ColWidth(0), 1500);
    grid->setColHidden(0, false);
    EXPECT_FALSE(view->isColumnHidden(0));
    EXPECT_EQ(grid->ColWidth(0), 1500);
    EXPECT_EQ(view->columnWidth(0), toPixels(1500));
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

// A list merging its due dates (two vehicles due on one day): the run is one cell over all its
// rows, its text drawn once in its middle and no line across it, so that every row of the run
// shows the date; a change of a text joins or parts the runs beside it.
TEST_F(GridLooksTest, EqualNeighboursOfAMergingColumnAreDrawnAsOneCellOverAllTheirRows) {
    const QString block = QStringLiteral("■■■");
    const QStringList dates = {QStringLiteral("R09/01/09"), block, block, block, QString()};
    for (int r = 1; r <= 5; ++r) {
        grid->setText(r, 0, dates[r - 1]);
        grid->setCellAlignment(r, 0, Align::Center);
        grid->setText(r, 1, QStringLiteral("同じ"));  // equal too, but its column does not merge
    }
    grid->setProp(u"GridColor", 0xFF8080);
    grid->setHighLight(HighLight::Never);
    const auto span = [&](int row, int col = 0) { return view->rowSpan(row - 1, col); };
    const auto cell = [&](int row, int col = 0) {
        return view->visualRect(view->model()->index(row - 1, col));
    };
    EXPECT_EQ(span(2), 1);  // nothing merges yet
    grid->setColMerge(0, true);
    grid->setMergeCells(MergeMode::Free);
    EXPECT_EQ(span(2), 3);
    EXPECT_EQ(span(1), 1);
    EXPECT_EQ(span(2, 1), 1);
    EXPECT_EQ(cell(3), cell(2));  // the lower rows are the same cell

    QImage image(view->size(), QImage::Format_RGB32);
    view->render(&image);
    const auto at = [&](QPoint p) { return QColor(image.pixel(view->viewport()->mapTo(view, p))); };
    const QRect second = view->visualRect(view->model()->index(1, 1));  // row 2 of the other column
    const int x = cell(2).center().x();
    EXPECT_EQ(at(QPoint(x, view->visualRect(view->model()->index(2, 1)).center().y())),
              toQColor(kSysWindowText));  // the text in the run's middle row, row 3
    EXPECT_EQ(at(QPoint(cell(2).right() - 3, second.bottom() + 1)), toQColor(kSysWindow));  // no line
    EXPECT_EQ(at(QPoint(second.center().x(), second.bottom() + 1)), QColor(0x80, 0x80, 0xFF));

    grid->setText(3, 0, QStringLiteral("R09/01/10"));  // parts the run
    EXPECT_EQ(span(2), 1);
    EXPECT_EQ(span(3), 1);
    EXPECT_EQ(span(4), 1);
    grid->setText(3, 0, block);
    grid->setText(5, 0, block);  // joins it and grows it
    EXPECT_EQ(span(2), 4);
    grid->removeRow(1);
    EXPECT_EQ(span(1), 4);
    grid->addRow(3);
    EXPECT_EQ(span(1), 2);
    EXPECT_EQ(span(3), 1);  // the new empty row
    EXPECT_EQ(span(4), 2);
    grid->setColMerge(0, false);
    EXPECT_EQ(span(1), 1);
    EXPECT_EQ(span(4), 1);
    grid->setColMerge(0, true);
    grid->setMergeCells(MergeMode::Never);
    EXPECT_EQ(span(1), 1);
    // Only in the fixed columns.
    grid->setFixedCols(1);
    grid->setColMerge(1, true);
    grid->setMergeCells(MergeMode::FixedOnly);
    EXPECT_EQ(span(1), 2);
    EXPECT_EQ(span(1, 1), 1);
}

// A list is loaded with its painting held back and shown at once; the merged runs it shows then,
// and those a later change of the merging asks for, are worked out from its texts.
TEST_F(GridLooksTest, RunsAreShownAfterALoadHeldBackAndFollowALaterChangeOfTheMerging) {
    const auto span = [&](int row, int col = 0) { return view->rowSpan(row - 1, col); };
    grid->setColMerge(0, true);
    grid->setColMerge(1, true);
    grid->setMergeCells(MergeMode::Free);
    grid->setRedraw(false);
    for (int r = 1; r <= 5; ++r) {
        grid->setText(r, 0, r <= 3 ? QStringLiteral("R09/01/09") : QStringLiteral("R09/02/01"));
        grid->setText(r, 1, r >= 2 ? QStringLiteral("点検") : QStringLiteral("車検"));
    }
    grid->setRedraw(true);
    EXPECT_EQ(span(1), 3);
    EXPECT_EQ(span(4), 2);
    EXPECT_EQ(span(2, 1), 4);
    grid->setMergeCells(MergeMode::Never);
    EXPECT_EQ(span(1), 1);
    EXPECT_EQ(span(2, 1), 1);
    grid->setMergeCells(MergeMode::Free);
    EXPECT_EQ(span(1), 3);
    EXPECT_EQ(span(2, 1), 4);
}

// Runs of every length side by side, broken by empty cells and by other texts, each as long as its
// equal neighbours that are not empty: a walk down the column that reads each text once still
// starts every run at the text that ended the one above.
TEST_F(GridLooksTest, EveryRunOfAColumnSpansItsEqualNeighbours) {
    const QStringList kinds = {QStringLiteral("A"), QStringLiteral("B"), QString(), QStringLiteral("車検")};
    constexpr int kRows = 300;
    grid->setRows(kRows + 1);
    std::vector<QString> texts(kRows + 1);
    unsigned seed = 7;
    for (int r = 1; r <= kRows; ++r) {
        seed = seed * 1103515245u + 12345u;
        texts[std::size_t(r)] = kinds[int((seed >> 16) % unsigned(kinds.size()))];
        grid->setText(r, 0, texts[std::size_t(r)]);
    }
    grid->setColMerge(0, true);
    grid->setMergeCells(MergeMode::Free);
    for (int r = 1; r <= kRows;) {
        int run = 1;
        while (!texts[std::size_t(r)].isEmpty() && r + run <= kRows &&
               texts[std::size_t(r + run)] == texts[std::size_t(r)]) {
            ++run;
        }
        EXPECT_EQ(view->rowSpan(r - 1, 0), run) << r;
        r += run;
    }
}

// A merged cell belongs to each of its rows: the mouse over its lower part is over the row
// there, and the cell shows selected and current with any of them.
TEST_F(GridLooksTest, AMergedCellIsPressedOnTheRowUnderTheMouseAndShowsSelectedWithAnyOfItsRows) {
    for (int r = 1; r <= 5; ++r) {
        grid->setText(r, 0, r >= 2 && r <= 4 ? QStringLiteral("R09/01/10") : QString::number(r));
    }
    grid->setColMerge(0, true);
    grid->setMergeCells(MergeMode::Free);
    const QPointF press(view->columnViewportPosition(0) + 10,
                        view->rowViewportPosition(2) + view->rowHeight(2) / 2);  // row 3, column 0
    for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, press, view->viewport()->mapToGlobal(press), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), 0);
    const QColor selected = back(2, 0).value<QColor>();
    EXPECT_EQ(selected, toQColor(grid->BackColorSel()));
    EXPECT_FALSE(back(2, 1).isValid());  // its neighbour on the run's first row is not selected
    grid->setProp(u"FocusRect", 2);
    grid->setHighLight(HighLight::Never);
    EXPECT_EQ(QColor(drawn(2, 0).pixel(30, 1)), QColor(Qt::black));  // the run's cell is current
    grid->select(5, 0);
    EXPECT_EQ(QColor(drawn(2, 0).pixel(30, 1)), QColor(Qt::white));
}

// The voucher's line grid colours: fixed cells &HA75E5E& with white text, grid lines &HFF8080&,
// the area below the rows &HF6E7C6&; read back by name and sampled from the grid as drawn.
TEST_F(GridLooksTest, FixedTextGridLinesAndTheEmptyAreaAreDrawnInTheirColours) {
    grid->setFixedCols(1);
    grid->setProp(u"BackColorFixed", 0xA75E5E);
    grid->setProp(u"ForeColorFixed", 0xFFFFFF);
    grid->setProp(u"GridColor", 0xFF8080);
    grid->setProp(u"BackColorBkg", 0xF6E7C6);
    EXPECT_EQ(grid->prop(u"ForeColorFixed").toUInt(), 0xFFFFFFu);
    EXPECT_EQ(grid->prop(u"GridColor").toUInt(), 0xFF8080u);
    EXPECT_EQ(grid->prop(u"BackColorBkg").toUInt(), 0xF6E7C6u);
    // Solid squares, centred, so that the middle of a text is all text colour.
    const QString block = QStringLiteral("■■■");
    for (auto [row, col] : {std::pair{0, 1}, {1, 0}, {1, 1}}) {
        grid->setText(row, col, block);
        grid->setCellAlignment(row, col, Align::Center);
    }
    grid->setCellForeColor(2, 0, 0x0000FF);  // a fixed cell's own text colour comes first
    grid->setText(2, 0, block);
    grid->setCellAlignment(2, 0, Align::Center);

    QImage image(view->size(), QImage::Format_RGB32);
    view->render(&image);
    const auto at = [&](QWidget* part, QPoint p) { return QColor(image.pixel(part->mapTo(view, p))); };
    QWidget* cells = view->viewport();
    QHeaderView* header = view->horizontalHeader();
    const QColor white(Qt::white);
    const QRect caption(header->sectionViewportPosition(1), 0, header->sectionSize(1), header->height());
    EXPECT_EQ(at(header->viewport(), caption.center()), white);  // fixed row text
    EXPECT_EQ(at(header->viewport(), caption.topLeft() + QPoint(2, 2)), QColor(0x5E, 0x5E, 0xA7));
    const auto centre = [&](int row, int col) {
        return view->visualRect(view->model()->index(row - 1, col)).center();
    };
    EXPECT_EQ(at(cells, centre(1, 0)), white);                        // fixed column text
    EXPECT_EQ(at(cells, centre(2, 0)), QColor(0xFF, 0x00, 0x00));     // its own colour
    EXPECT_EQ(at(cells, centre(1, 1)), toQColor(kSysWindowText));     // not in a fixed cell
    const QRect cell = view->visualRect(view->model()->index(1, 1));  // the lines lie just outside
    EXPECT_EQ(at(cells, QPoint(cell.right() + 1, cell.center().y())), QColor(0x80, 0x80, 0xFF));
    EXPECT_EQ(at(cells, QPoint(cell.center().x(), cell.bottom() + 1)), QColor(0x80, 0x80, 0xFF));
    EXPECT_EQ(at(cells, QPoint(cell.center().x(), cell.top() + 2)), toQColor(kSysWindow));  // the cell
    EXPECT_EQ(at(cells, QPoint(10, cells->height() - 4)), QColor(0xC6, 0xE7, 0xF6));        // below the rows
}

// The frame round the cells is FocusColor, solid and as wide as the grid keeps for it, on every
// side, and follows a change of the colour.
TEST_F(GridLooksTest, TheFrameIsDrawnSolidInFocusColour) {
    const int frame = toPixels(Grid::kGridFrame);
    for (const OleColor colour : {OleColor(0xE0E0E0), OleColor(0x0000C0)}) {
        grid->setFocusColor(colour);
        QImage image(view->size(), QImage::Format_RGB32);
        view->render(&image);
        const int right = image.width() - 1;
        const int bottom = image.height() - 1;
        for (const QPoint p : {QPoint(0, 0), QPoint(frame - 1, bottom / 2), QPoint(right, bottom / 2),
                               QPoint(right - frame + 1, 5), QPoint(right / 2, 0), QPoint(right / 2, bottom),
                               QPoint(5, bottom - frame + 1), QPoint(right, bottom)}) {
            EXPECT_EQ(QColor(image.pixel(p)), toQColor(colour)) << p.x() << "," << p.y();
        }
        EXPECT_EQ(view->viewport()->geometry().left(), frame);
    }
}

// The fixed row's captions are drawn in the grid's font, whatever font the header widget holds
// at that moment (a font change reaches it only later, and the first paint showed the old size).
TEST_F(GridLooksTest, TheHeaderDrawsItsCaptionsInTheGridsFont) {
    grid->setFontSize(14);
    grid->setText(0, 0, QStringLiteral("原単価"));
    QHeaderView* header = view->horizontalHeader();
    const auto drawn = [&] {
        QImage image(header->size(), QImage::Format_RGB32);
        header->render(&image);
        return image;
    };
    header->setFont(mapFont(grid->FontName(), 14));
    const QImage inTheGridsFont = drawn();
    header->setFont(mapFont(grid->FontName(), 6));
    EXPECT_EQ(drawn(), inTheGridsFont);
}

// A header drawn once and changed after (its caption, colours, font and width, as a load or the
// person may change them) shows the change at its next paint, and going back shows it as before.
TEST_F(GridLooksTest, TheHeaderShowsEveryChangeOfItsCaptionsAfterItWasDrawn) {
    QHeaderView* header = view->horizontalHeader();
    const auto drawn = [&] {
        QImage image(header->size(), QImage::Format_RGB32);
        header->render(&image);
        return image;
    };
    const auto centre = [&](int col) {
        return QPoint(header->sectionViewportPosition(col) + header->sectionSize(col) / 2,
                      header->height() / 2);
    };
    const QString block = QStringLiteral("■■■");
    grid->setProp(u"BackColorFixed", 0xA75E5E);
    grid->setProp(u"ForeColorFixed", 0xFFFFFF);
    grid->setText(0, 1, block);
    grid->setCellAlignment(0, 1, Align::Center);
    const QImage first = drawn();
    EXPECT_EQ(QColor(first.pixel(centre(1))), QColor(Qt::white));
    EXPECT_EQ(QColor(first.pixel(centre(0))), QColor(0x5E, 0x5E, 0xA7));

    const struct {
        const char* change;
        std::function<void()> apply;
        QPoint where;
        QColor expected;
    } steps[] = {
        {"caption taken away", [&] { grid->setText(0, 1, QString()); }, centre(1), QColor(0x5E, 0x5E, 0xA7)},
        {"caption back", [&] { grid->setText(0, 1, block); }, centre(1), QColor(Qt::white)},
        {"text colour", [&] { grid->setProp(u"ForeColorFixed", 0x0000FF); }, centre(1), QColor(0xFF, 0, 0)},
        {"back colour", [&] { grid->setProp(u"BackColorFixed", 0x00FF00); }, centre(0), QColor(0, 0xFF, 0)},
        {"a cell's own colour", [&] { grid->setCellBackColor(0, 0, 0xFF0000); }, centre(0),
         QColor(0, 0, 0xFF)},
    };
    for (const auto& step : steps) {
        step.apply();
        EXPECT_EQ(QColor(drawn().pixel(step.where)), step.expected) << step.change;
    }

    // A wider column: its caption moves to the middle of the new width.
    grid->setColWidth(1, 3000);
    const QImage wider = drawn();
    EXPECT_EQ(QColor(wider.pixel(centre(1))), QColor(0xFF, 0, 0));
    grid->setProp(u"ForeColorFixed", 0xFFFFFF);
    grid->setProp(u"BackColorFixed", 0xA75E5E);
    grid->setCellBackColor(0, 0, 0);
    EXPECT_EQ(QColor(drawn().pixel(centre(1))), QColor(Qt::white));
}

}  // namespace
}  // namespace gv::ui
