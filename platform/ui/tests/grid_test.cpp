#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QFontMetrics>
#include <QMouseEvent>

#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>
#include <functional>
#include <memory>

#include "platform/ui/cell_text.h"
#include "platform/ui/field.h"
#include "platform/ui/font.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/testing/test_env.h"

namespace gv::ui {
namespace {

// Counts the emissions of a signal.
template <class Signal>
std::shared_ptr<int> countOf(const QAbstractItemModel* model, Signal signal) {
    auto count = std::make_shared<int>(0);
    QObject::connect(model, signal, [count] { ++*count; });
    return count;
}

// What a grid's view shows, line by line, to compare two views: each column's state and width,
// each row's state and height, and each cell as `cell` describes it.
QStringList viewLines(const Grid* g, const std::function<QString(const QTableView&, int, int)>& cell) {
    const auto* view = static_cast<const QTableView*>(g->widget());
    const QAbstractItemModel* model = view->model();
    QStringList lines;
    for (int c = 0; c < model->columnCount(); ++c) {
        lines << QStringLiteral("col %1 %2 %3").arg(c).arg(view->isColumnHidden(c)).arg(view->columnWidth(c));
    }
    for (int r = 0; r < model->rowCount(); ++r) {
        lines << QStringLiteral("row %1 %2 %3").arg(r).arg(view->isRowHidden(r)).arg(view->rowHeight(r));
        for (int c = 0; c < model->columnCount(); ++c) {
            lines << cell(*view, r, c);
        }
    }
    return lines;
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

// A text of hundreds of thousands of characters is measured by the beginning a cell draws.
TEST_F(GridTest, AutoSizeMeasuresTheBeginningOfAVeryLongText) {
    grid->setText(2, 1, QString(kDrawnCellTextLength, u'W'));
    grid->AutoSize(1);
    const Twips bounded = grid->ColWidth(1);
    grid->setText(2, 1, QString(300000, u'W'));
    grid->AutoSize(1);
    EXPECT_EQ(grid->ColWidth(1), bounded);
    EXPECT_EQ(grid->text(2, 1).size(), 300000);
}

// Columns fitted together get the widths measuring each of their texts gives, in the grid's font
// or its bold one for a bold cell: Japanese and Latin texts, kerned pairs and their reversals,
// thousands of names each seen once between a column's widest texts, and the widest seen first
// or last.
TEST_F(GridTest, ColumnsFittedTogetherTakeTheWidthsTheirTextsMeasure) {
    constexpr int kRows = 9000;
    grid->setRows(kRows + 1);
    grid->setCols(5);
    const QStringList kerned = {"AV", "VA", "To", "oT", "WAVE", "LT", "ﾃｽﾄ", "テスト", "令和８年", "Ｔｏ"};
    for (int r = 1; r <= kRows; ++r) {
        grid->setText(r, 1, QStringLiteral("ｾｲｾｲ ｺｷｬｸ%1").arg(r));
        grid->setText(r, 2, kerned[r % kerned.size()] + QString::number(r % 7));
        grid->setText(r, 3, QStringLiteral("x%1").arg(r));
        grid->setText(r, 4, r % 2 == 0 ? QStringLiteral("AVAVAVAVAV") : QStringLiteral("VAVAVAVAVA"));
    }
    grid->setText(1, 3, QStringLiteral("東京都品川区東品川５丁目７番 ＡＶＡＶ"));
    grid->setText(kRows, 1, QStringLiteral("ｾｲｾｲ ｺｷｬｸ 生成 顧客 WAVE 100000"));
    grid->setCellBold(kRows / 2, 2, true);
    grid->setCellBold(1, 4, true);
    grid->AutoSizeColumns({4, 1, 2, 3, 9, -1});
    const QFontMetrics normal(mapFont(grid->FontName(), grid->FontSize(), false));
    const QFontMetrics heavy(mapFont(grid->FontName(), grid->FontSize(), true));
    const auto widest = [&](int col) {
        int most = 0;
        for (int r = 0; r < grid->Rows(); ++r) {
            most = std::max(most,
                            (grid->cellBold(r, col) ? heavy : normal).horizontalAdvance(grid->text(r, col)));
        }
        return most;
    };
    // The padding is the fitted width of the fixed column's numbers beyond what they measure.
    grid->AutoSize(0);
    const Twips padding = grid->ColWidth(0) - toTwips(widest(0));
    for (int col = 1; col < 5; ++col) {
        EXPECT_EQ(grid->ColWidth(col), toTwips(widest(col)) + padding) << col;
    }
}

// In every font a grid may take, a column's width is its widest text's, whether that text's
// characters bound its width or it must be shaped whole (kerned Latin, combining marks, a kanji
// another font draws): the widest of either kind first, last or past a thousand rows of narrower
// names each seen once.
TEST_F(GridTest, FittedWidthsAreTheWidestTextsInEveryFont) {
    const QStringList widestTexts = {
        QStringLiteral("東京都品川区東品川５丁目７番地"), QStringLiteral("AVAWAYAVAWAYTo.Ta,VAVAVA"),
        QStringLiteral("か\u3099き\u3099く\u3099け\u3099こ\u3099さ\u3099し\u3099"),
        QStringLiteral("ｾｲｾｲ ｺｷｬｸ 1234567890 ﾃﾞｨｰﾗｰ ｶﾌﾞｼｷｶﾞｲｼｬ")};
    constexpr int kRows = 2500;
    grid->setRows(kRows + 1);
    grid->setCols(2);
    for (const QString& name : {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("ＭＳ Ｐゴシック"),
                                QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("Arial")}) {
        for (double points : {9.0, 10.5}) {
            grid->setFontName(name);
            grid->setFontSize(points);
            const QFontMetrics metrics(mapFont(name, points));
            for (int widest = 0; widest < widestTexts.size(); ++widest) {
                for (int r = 1; r <= kRows; ++r) {
                    grid->setText(r, 1, QStringLiteral("山田%1 ﾀﾛｳ AV").arg(r));
                }
                // The widest texts but one, early; the one that decides the width, late.
                for (int k = 0; k < widestTexts.size(); ++k) {
                    if (k != widest) {
                        grid->setText(1 + k, 1, widestTexts[k].left(widestTexts[k].size() / 2));
                    }
                }
                grid->setText(kRows - 1, 1, widestTexts[widest]);
                const auto widestOf = [&](int col) {
                    int most = 0;
                    for (int r = 0; r < grid->Rows(); ++r) {
                        most = std::max(most, metrics.horizontalAdvance(grid->text(r, col)));
                    }
                    return most;
                };
                grid->AutoSizeColumns({0, 1});
                // The padding is the fitted width of the fixed column's numbers beyond what they measure.
                const Twips padding = grid->ColWidth(0) - toTwips(widestOf(0));
                EXPECT_EQ(grid->ColWidth(1), toTwips(widestOf(1)) + padding)
                    << name.toStdString() << " " << points << " " << widest;
            }
        }
    }
}

TEST_F(GridTest, ShrinkingTheRowsKeepsTheCursorInsideTheTable) {
    grid->setRow(5);
    grid->setRows(3);
    EXPECT_EQ(grid->Row(), 2);
    grid->setRows(1);
    EXPECT_EQ(grid->Row(), -1);
}

TEST_F(GridTest, MovingTheCursorOverTenThousandRowsNeverResetsTheModel) {
    auto* model = static_cast<QAbstractItemView*>(grid->widget())->model();
    grid->setRows(10001);
    const auto resets = countOf(model, &QAbstractItemModel::modelReset);
    const auto inserts = countOf(model, &QAbstractItemModel::rowsInserted);
    const auto changes = countOf(model, &QAbstractItemModel::dataChanged);
    for (int r = 1; r <= 10000; ++r) {
        grid->setRow(r);
    }
    grid->SetFocus();
    env.press(VkHome, CtrlKey);
    env.press(VkNext);
    env.press(VkDown);
    grid->setText(5, 1, "x");
    grid->setCellBackColor(6, 1, 0x80FFFF);
    grid->setToolTipText("tip");
    grid->addRow(3);
    grid->setRows(10050);
    EXPECT_EQ(*resets, 0);
    EXPECT_EQ(*inserts, 2);
    EXPECT_EQ(model->rowCount(), 10049);
    EXPECT_GT(*changes, 20000);                                        // two rows repainted per move
    EXPECT_EQ(grid->Row(), grid->TopRow() + grid->visibleRows() - 1);  // the last visible row
}

TEST_F(GridTest, RedrawOffDefersThePaintingAndOnTellsTheViewOnce) {
    auto* model = static_cast<QAbstractItemView*>(grid->widget())->model();
    const auto resets = countOf(model, &QAbstractItemModel::modelReset);
    const auto insertions = countOf(model, &QAbstractItemModel::rowsInserted);
    grid->setRedraw(false);
    for (int r = 0; r < 40; ++r) {
        grid->addRow();
    }
    grid->setText(10, 0, "late");
    EXPECT_EQ(model->rowCount(), 5);  // nothing shown yet
    grid->setRedraw(true);
    EXPECT_EQ(*resets, 0);
    EXPECT_EQ(*insertions, 1);
    EXPECT_EQ(model->rowCount(), 45);
    EXPECT_EQ(model->data(model->index(9, 0)).toString(), "late");
}

// Cells written while their changes are held are announced at the release where they then stand,
// the caption left alone when only rows below it changed.
TEST_F(GridTest, CellsChangedWhileHeldAreAnnouncedWhereTheyStand) {
    auto* model = static_cast<QAbstractItemView*>(grid->widget())->model();
    const auto captions = countOf(model, &QAbstractItemModel::headerDataChanged);
    auto announced = std::make_shared<QList<int>>();
    QObject::connect(model, &QAbstractItemModel::dataChanged,
                     [announced](const QModelIndex& from, const QModelIndex& to) {
                         for (int r = from.row(); r <= to.row(); ++r) {
                             announced->append(r);
                         }
                     });
    {
        const gv::RowTable::HeldCellChanges held(*grid);
        grid->setText(3, 0, QStringLiteral("three"));
        grid->setText(4, 1, QStringLiteral("four"));
    }
    EXPECT_EQ(*announced, (QList<int>{2, 3}));
    EXPECT_EQ(*captions, 0);
    announced->clear();
    {
        const gv::RowTable::HeldCellChanges held(*grid);
        grid->setText(4, 0, QStringLiteral("moved"));
        grid->addRow(1);
    }
    EXPECT_EQ(grid->text(5, 0), QStringLiteral("moved"));
    EXPECT_TRUE(announced->contains(5 - 1));
}

// What changed with Redraw off is told to the view when Redraw is back on; the view then shows
// what a reset of it shows: cells and their spans, rows and columns hidden, their sizes (those
// kept for a hidden row or column too, seen once it is shown again), the caption row. The
// changes follow one another on both grids.
TEST_F(GridTest, ChangesToldAfterRedrawOffShowAsAfterAReset) {
    Grid* reset = form.add<Grid>("VSReset", 0);
    reset->move({0, 0, 4920, 5760});
    for (Grid* g : {grid, reset}) {
        g->setRows(8);
        g->setCols(3);
        g->setFixedCols(0);
        for (int r = 1; r < 8; ++r) {
            g->setText(r, 0, QString::number(r));
        }
    }
    const auto looks = [](Grid* g) {
        const auto* view = static_cast<QTableView*>(g->widget());
        QStringList lines{QStringLiteral("caption %1 %2 %3")
                              .arg(view->horizontalHeader()->isVisible())
                              .arg(view->horizontalHeader()->height())
                              .arg(view->model()->headerData(0, Qt::Horizontal).toString())};
        lines << viewLines(g, [](const QTableView& v, int r, int c) {
            return QStringLiteral("%1 %2x%3")
                .arg(v.model()->index(r, c).data().toString())
                .arg(v.rowSpan(r, c))
                .arg(v.columnSpan(r, c));
        });
        return lines.join(u'\n').toStdString();
    };
    const struct {
        const char* what;
        std::function<void(Grid*)> change;
    } changes[] = {
        {"rows added",
         [](Grid* g) {
             g->setRows(14);
             for (int r = 8; r < 14; ++r) {
                 g->setText(r, 1, QStringLiteral("new %1").arg(r));
             }
         }},
        {"rows hidden and sized",
         [](Grid* g) {
             g->setRowHidden(3, true);
             g->setRowHeight(5, 600);
             g->setRowHeight(12, 450);
             g->setRowHidden(12, true);
         }},
        {"rows removed within",
         [](Grid* g) {
             g->removeRow(2);
             g->removeRow(6);
         }},
        {"rows shown again",
         [](Grid* g) {
             for (int r = 1; r < g->Rows(); ++r) {
                 g->setRowHidden(r, false);
             }
         }},
        {"columns hidden and sized",
         [](Grid* g) {
             g->setColHidden(1, true);
             g->setColWidth(1, 2000);
             g->setColWidth(0, 700);
             g->setText(0, 2, QStringLiteral("caption"));
             g->setRowHeight(0, 400);
         }},
        {"a column shown again", [](Grid* g) { g->setColHidden(1, false); }},
        {"cells merged",
         [](Grid* g) {
             g->setMergeCells(MergeMode::Free);
             g->setColMerge(2, true);
             for (int r = 2; r < 6; ++r) {
                 g->setText(r, 2, QStringLiteral("same"));
             }
         }},
        {"rows fewer", [](Grid* g) { g->setRows(4); }},
    };
    for (const auto& change : changes) {
        for (Grid* g : {grid, reset}) {
            g->setRedraw(false);
            change.change(g);
            g->setRedraw(true);
        }
        reset->setFixedRows(reset->FixedRows());  // the view reset
        EXPECT_EQ(looks(grid), looks(reset)) << change.what;
    }
}

// What a grid's view shows of a load (cells, colours, column widths, hidden columns and rows,
// row heights, scroll), as a grid given only that load shows it, whatever loads came before.
TEST_F(GridTest, ALoadShowsAsOnAFreshGridWhateverLoadsCameBefore) {
    struct Load {
        int rows;
        int hiddenCol;  // -1: none
        int hiddenRow;
        int tallRow;
        int width;  // of column 0, in twips
        OleColor back;
    };
    const auto load = [](Grid* g, const Load& l) {
        g->setRedraw(false);
        g->clear();
        g->setRows(l.rows);
        g->setCols(3);
        g->setFixedCols(0);
        g->setColWidth(0, l.width);
        for (int c = 0; c < 3; ++c) {
            g->setColHidden(c, c == l.hiddenCol);
        }
        for (int r = 1; r < l.rows; ++r) {
            g->setRowHidden(r, r == l.hiddenRow);
            g->setRowHeight(r, r == l.tallRow ? 600 : -1);
            for (int c = 0; c < 3; ++c) {
                g->setText(r, c, QStringLiteral("%1-%2-%3").arg(l.rows).arg(r).arg(c));
            }
        }
        g->setCellBackColor(1, 1, l.back);
        g->setRedraw(true);
    };
    const auto looks = [](Grid* g) {
        const auto* view = static_cast<QTableView*>(g->widget());
        QStringList lines = viewLines(g, [](const QTableView& v, int r, int c) {
            const QModelIndex cell = v.model()->index(r, c);
            return cell.data().toString() + u' ' + cell.data(Qt::BackgroundRole).toString();
        });
        lines << QStringLiteral("scroll %1 %2")
                     .arg(view->verticalScrollBar()->value())
                     .arg(view->horizontalScrollBar()->value());
        return lines.join(u'\n').toStdString();
    };
    const Load loads[] = {{8, 1, -1, -1, 900, 0x80FFFF},
                          {5, 2, 3, 2, 1500, 0},
                          {30, -1, -1, -1, 1200, 0x00FF00},
                          {12, 0, -1, 4, 900, 0x80FFFF},
                          {4, -1, -1, -1, 700, 0}};
    for (const Load& l : loads) {
        SCOPED_TRACE(l.rows);
        load(grid, l);
        Grid* fresh = form.add<Grid>("VSFresh", l.rows);
        fresh->move({0, 0, 4920, 5760});
        fresh->setVisible(true);
        load(fresh, l);
        QCoreApplication::processEvents();
        EXPECT_EQ(looks(grid), looks(fresh));
    }
}

// A load writes its cells with their announcements held: the view hears of them once, when the
// last hold ends, and then shows every cell written, with its colours.
TEST_F(GridTest, CellChangesHeldAreAnnouncedOnceAndThenEveryCellShows) {
    auto* model = static_cast<QAbstractItemView*>(grid->widget())->model();
    grid->setRows(41);
    const auto changes = countOf(model, &QAbstractItemModel::dataChanged);
    const auto resets = countOf(model, &QAbstractItemModel::modelReset);
    {
        const RowTable::HeldCellChanges load(*grid);
        {
            const RowTable::HeldCellChanges nested(*grid);
            grid->clear();
        }
        for (int r = 1; r <= 40; ++r) {
            grid->setText(r, 0, QStringLiteral("line %1").arg(r));
            grid->setData(r, 1, r * 100);
            grid->setText(r, 1, QString::number(r * 100));
            grid->setCellForeColor({r, 0, r, 1}, r % 2 == 0 ? 0x0000FF : 0x008000);
        }
        grid->setCellBackColor(7, 1, 0x80FFFF);
        EXPECT_EQ(*changes, 0);
    }
    EXPECT_EQ(*changes, 1);
    EXPECT_EQ(*resets, 0);
    for (int r = 1; r <= 40; ++r) {
        const QModelIndex first = model->index(r - 1, 0);
        const QModelIndex second = model->index(r - 1, 1);
        EXPECT_EQ(first.data(Qt::DisplayRole).toString(), QStringLiteral("line %1").arg(r));
        EXPECT_EQ(second.data(Qt::DisplayRole).toString(), QString::number(r * 100));
        const QColor fore = toQColor(r % 2 == 0 ? 0x0000FF : 0x008000);
        EXPECT_EQ(first.data(Qt::ForegroundRole).value<QColor>(), fore) << r;
        EXPECT_EQ(second.data(Qt::ForegroundRole).value<QColor>(), fore) << r;
    }
    EXPECT_EQ(model->index(6, 1).data(Qt::BackgroundRole).value<QColor>(), toQColor(0x80FFFF));

    // A hold in which no cell changed announces nothing.
    { const RowTable::HeldCellChanges idle(*grid); }
    EXPECT_EQ(*changes, 1);
}

// Counts the cells the view paints.
class CountingDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override { ++painted; }
    mutable int painted = 0;
};

// While Redraw is off no cell is painted, not even those a change asked to repaint before it went
// off; once it is back on, they are.
TEST_F(GridTest, WhileRedrawIsOffNoCellIsPainted) {
    auto* view = static_cast<QAbstractItemView*>(grid->widget());
    auto* cells = new CountingDelegate(view);
    view->setItemDelegate(cells);
    QCoreApplication::processEvents();
    cells->painted = 0;
    grid->setText(2, 0, QStringLiteral("changed"));
    grid->setRedraw(false);
    QCoreApplication::processEvents();
    view->viewport()->repaint();
    EXPECT_EQ(cells->painted, 0);
    grid->setRedraw(true);
    QCoreApplication::processEvents();
    EXPECT_GT(cells->painted, 0);
}

TEST_F(GridTest, ListBoxSelectionReportsTheSelectedRowsInAscendingOrder) {
    grid->setSelectionMode(SelectionMode::ListBox);
    env.clickCell(grid, 4, 0);
    env.clickCell(grid, 2, 0, CtrlKey);
    env.clickCell(grid, 5, 0, CtrlKey);
    env.clickCell(grid, 4, 0, CtrlKey);  // toggled off again
    QList<int> rows;
    for (int i = 0; i < grid->SelectedRows(); ++i) {
        rows << grid->SelectedRow(i);
    }
    EXPECT_EQ(rows, (QList<int>{2, 5}));
    env.clickCell(grid, 1, 0);
    env.clickCell(grid, 3, 0, ShiftKey);  // a range from the last plain click
    rows.clear();
    for (int i = 0; i < grid->SelectedRows(); ++i) {
        rows << grid->SelectedRow(i);
    }
    EXPECT_EQ(rows, (QList<int>{1, 2, 3}));
    grid->removeRow(2);
    EXPECT_EQ(grid->SelectedRows(), 2);
    EXPECT_EQ(grid->SelectedRow(1), 2);  // row 3 moved up
}

// Rows removed together leave the texts, outline levels, selection, hidden rows, row heights and
// view as removing the same rows one at a time does, whether they form one run or several.
TEST_F(GridTest, RowsRemovedTogetherLeaveTheGridAsRemovingThemOneByOne) {
    Grid* oneByOne = form.add<Grid>("VSOneByOne", 0);
    oneByOne->move({0, 0, 4920, 5760});
    struct Case {
        QList<int> removed;
        int outlined;  // rows given an outline level, from the first on
    };
    for (const Case& c : {Case{{2, 8, 10}, 4}, Case{{9, 3, 4, 11}, 12}, Case{{5, 6, 7}, 12}}) {
        const QList<int>& removed = c.removed;
        for (Grid* g : {grid, oneByOne}) {
            g->setRows(12);
            g->setFixedCols(0);
            g->setSelectionMode(SelectionMode::ListBox);
            for (int r = 1; r < 12; ++r) {
                g->setText(r, 0, QString::number(r));
                if (r < c.outlined) {
                    g->setRowOutlineLevel(r, r % 3);
                }
                g->setIsSelected(r, r % 2 == 1);
                g->setRowHidden(r, r % 4 == 3);
                g->setRowHeight(r, 240 + 15 * r);
            }
        }
        grid->removeRows(removed);
        QList<int> descending = removed;
        std::sort(descending.rbegin(), descending.rend());
        for (int r : descending) {
            oneByOne->removeRow(r);
        }
        ASSERT_EQ(grid->Rows(), oneByOne->Rows());
        const auto* view = static_cast<QTableView*>(grid->widget());
        const auto* oneByOneView = static_cast<QTableView*>(oneByOne->widget());
        for (int r = 1; r < grid->Rows(); ++r) {
            EXPECT_EQ(grid->text(r, 0), oneByOne->text(r, 0)) << r;
            EXPECT_EQ(grid->RowOutlineLevel(r), oneByOne->RowOutlineLevel(r)) << r;
            EXPECT_EQ(grid->IsSelected(r), oneByOne->IsSelected(r)) << r;
            EXPECT_EQ(grid->RowHidden(r), oneByOne->RowHidden(r)) << r;
            EXPECT_EQ(grid->RowHeight(r), oneByOne->RowHeight(r)) << r;
            // What the view shows of each row: its own rows hidden and heights closed up with
            // the table's, not another row's.
            EXPECT_EQ(view->isRowHidden(r - 1), oneByOneView->isRowHidden(r - 1)) << r;
            EXPECT_EQ(view->rowHeight(r - 1), oneByOneView->rowHeight(r - 1)) << r;
            EXPECT_EQ(view->isRowHidden(r - 1), grid->RowHidden(r)) << r;
        }
        EXPECT_EQ(view->model()->rowCount(), grid->Rows() - 1);
    }
}

TEST_F(GridTest, CellRectOfAScrolledCellIsWhereTheViewDrawsIt) {
    grid->setRows(60);
    grid->setCols(4);
    grid->setColWidth(0, 600);
    grid->setColWidth(2, 1500);
    grid->setRowHeight(12, 400);
    grid->setRowHidden(11, true);
    grid->setTopRow(9);
    auto* view = static_cast<QTableView*>(grid->widget());
    // The view draws the cell one pixel short of the next, leaving room for the grid line.
    const QRect drawn = view->visualRect(view->model()->index(12 - 1, 2))
                            .adjusted(0, 0, 1, 1)
                            .translated(view->viewport()->pos());
    const Rect cell = grid->cellRect(12, 2);
    EXPECT_EQ(QRect(toPixels(cell.left), toPixels(cell.top), toPixels(cell.width), toPixels(cell.height)),
              drawn);
    // A list placed under the cell: grid top + cell top + cell height.
    const Twips listTop = grid->Top() + cell.top + cell.height;
    EXPECT_EQ(toPixels(listTop), grid->widget()->mapToParent(drawn.bottomLeft()).y() + 1);
    EXPECT_EQ(grid->cellRect(5, 2), Rect{});  // scrolled away
    EXPECT_EQ(grid->rowAt(cell.top + 10), 12);
    EXPECT_EQ(grid->colAt(cell.left + 10), 2);
}

TEST_F(GridTest, TopRowChangesRaiseAfterScroll) {
    grid->setRows(60);
    QStringList scrolls;
    grid->on(Ev::AfterScroll,
             [&](Event& e) { scrolls << QStringLiteral("%1->%2").arg(e.oldRow).arg(e.newRow); });
    grid->setTopRow(20);
    grid->ShowCell(50, 0);
    auto* view = static_cast<QTableView*>(grid->widget());
    view->verticalScrollBar()->setValue(3);  // the person drags the scroll bar
    EXPECT_EQ(scrolls.size(), 3) << scrolls.join(" | ").toStdString();
    EXPECT_EQ(scrolls.value(0), "1->20");
    EXPECT_EQ(grid->TopRow(), 4);
}

// A grid hidden when its form shows gets its view when it first shows. The rows and columns it
// was scrolled to meanwhile stay its TopRow and LeftCol, also where the view shows another row
// at the top: a first row hidden, or a list too short to scroll.
TEST(HiddenGridTest, WhatItWasScrolledToWhileHiddenStaysOnceShown) {
    struct Case {
        const char* name;
        int rows;
        int hiddenRow;
        int top;
        int left;
        int viewTop;  // the row the view shows at the top
        int viewLeft;
    };
    const Case cases[] = {
        {"far down and right", 60, -1, 20, 10, 20, 10},
        {"its first row hidden", 60, 1, 1, 0, 2, 0},
        {"too short to scroll", 6, -1, 4, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestEnv env;
        Form form{"F"};
        auto* grid = form.add<Grid>("VSGridCD", 0);
        grid->move({0, 0, 4920, 5760});
        grid->setVisible(false);
        form.show();
        grid->setRows(c.rows);
        grid->setCols(30);
        grid->setFixedCols(0);
        if (c.hiddenRow >= 0) {
            grid->setRowHidden(c.hiddenRow, true);
        }
        grid->setTopRow(c.top);
        grid->setLeftCol(c.left);
        ASSERT_FALSE(grid->hasWidget());
        grid->setVisible(true);
        auto* view = static_cast<QTableView*>(grid->widget());
        ASSERT_TRUE(view->isVisible());
        EXPECT_EQ(grid->TopRow(), c.top);
        EXPECT_EQ(grid->LeftCol(), c.left);
        EXPECT_EQ(view->rowAt(0) + 1, c.viewTop);
        EXPECT_EQ(view->columnAt(0), c.viewLeft);
    }
}

TEST_F(GridTest, BeforeMouseDownCanDropAPressAndMouseEventsCarryButtonShiftAndCell) {
    QStringList mouse;
    bool refuse = true;
    grid->on(Ev::BeforeMouseDown, [&](Event& e) {
        mouse << QStringLiteral("before %1 %2").arg(e.button).arg(e.shift);
        e.cancel = refuse;
    });
    grid->on(Ev::MouseDown, [&](Event& e) { mouse << QStringLiteral("down %1,%2").arg(e.row).arg(e.col); });
    grid->on(Ev::MouseUp, [&](Event& e) { mouse << QStringLiteral("up %1 %2").arg(e.button).arg(e.shift); });
    grid->on(Ev::MouseMove, [&](Event& e) {
        mouse << QStringLiteral("move %1,%2").arg(grid->MouseRow()).arg(grid->MouseCol());
        grid->setToolTipText(e.col == 0 ? "row" : "");
    });
    env.clickCell(grid, 3, 1, AltKey);
    EXPECT_EQ(grid->Row(), 1);
    refuse = false;
    grid->on(Ev::Click, [&](Event&) { mouse << "click"; });
    grid->clickCellByPerson(4, 1, 2, ShiftKey);  // the right button does not move the cursor
    grid->mouseMoveByPerson(2, 0);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->ToolTipText(), "row");
    EXPECT_EQ(mouse, (QStringList{"before 1 4", "before 2 1", "down 4,1", "up 2 1", "move 2,0"}));
}

TEST_F(GridTest, DraggedRowsMoveThroughBeforeAndAfterMoveRow) {
    grid->setExplorerBar(ExplorerBar::MoveRows);
    QStringList moves;
    grid->on(Ev::BeforeMoveRow, [&](Event& e) {
        moves << QStringLiteral("before %1->%2").arg(e.row).arg(e.position);
        if (e.position == 1) {
            e.position = e.row;  // refused
        }
    });
    grid->on(Ev::AfterMoveRow,
             [&](Event& e) { moves << QStringLiteral("after %1->%2").arg(e.row).arg(e.position); });
    grid->dragRowByPerson(2, 4);
    EXPECT_EQ(grid->text(4, 0), "20");
    EXPECT_EQ(grid->text(2, 0), "30");
    grid->dragRowByPerson(3, 1);
    EXPECT_EQ(grid->text(1, 0), "10");
    EXPECT_EQ(moves, (QStringList{"before 2->4", "after 2->4", "before 3->1"}));
    grid->setExplorerBar(ExplorerBar::None);
    grid->dragRowByPerson(4, 2);
    EXPECT_EQ(moves.size(), 3);
}

TEST_F(GridTest, PerCellForeColourAndBoldReachTheView) {
    auto* model = static_cast<QAbstractItemView*>(grid->widget())->model();
    grid->setCellForeColor(2, 1, 0x80);
    grid->setCellBold(2, 1, true);
    EXPECT_EQ(model->data(model->index(1, 1), Qt::ForegroundRole).value<QColor>(), toQColor(0x80));
    EXPECT_TRUE(model->data(model->index(1, 1), Qt::FontRole).value<QFont>().bold());
    grid->setCellBold(0, 1, true);
    EXPECT_TRUE(model->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
}

}  // namespace
}  // namespace gv::ui
