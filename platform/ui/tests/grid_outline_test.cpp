#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>

#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/pictures.h"
#include "platform/ui/testing/test_env.h"

namespace gv::ui {
namespace {

// The sample folder tree: a header row, the root in row 1, folders loaded flat at level 1 and
// then moved under their parents by number.
class GridOutlineTest : public ::testing::Test {
  protected:
    test::TestEnv env;
    Form form{"FQV2XD122_4"};
    Grid* fg = form.add<Grid>("fg");

    void SetUp() override {
        fg->move({0, 75, 4830, 6390});
        fg->setRows(1);
        fg->setCols(3);
        fg->setFixedCols(0);
        fg->setColKey(1, QStringLiteral("TSam-FolderNo"));
        fg->setColKey(2, QStringLiteral("TSam-MstFolderNo"));
        addFolder(QStringLiteral("【整備】"), 1, 0);
        // name, number, parent number, in query order
        addFolder(QStringLiteral("エンジン"), 2, 1);
        addFolder(QStringLiteral("オイル"), 3, 2);
        addFolder(QStringLiteral("車検"), 4, 1);
        addFolder(QStringLiteral("軽"), 5, 3);
        addFolder(QStringLiteral("他"), 6, 0);
        // Each row in turn, as it stands after the moves before it, goes under its parent.
        for (int r = 2; r < fg->Rows(); ++r) {
            const int parent = fg->FindRow(fg->text(r, 2), 1, 1);
            if (fg->text(r, 2).toInt() > 0 && parent > 0) {
                fg->moveNodeUnder(r, parent);
            }
        }
        form.show();
    }
    void addFolder(const QString& name, int number, int parent) {
        const int r = fg->addRow();
        fg->setText(r, 0, name);
        fg->setText(r, 1, QString::number(number));
        fg->setText(r, 2, QString::number(parent));
        fg->setRowOutlineLevel(r, 1);
    }
    QStringList tree() const {
        QStringList shown;
        for (int r = 1; r < fg->Rows(); ++r) {
            shown << QStringLiteral("%1%2%3").arg(QString(fg->RowOutlineLevel(r) - 1, QLatin1Char('.')),
                                                  fg->text(r, 0),
                                                  fg->RowHidden(r) ? QStringLiteral(" (hidden)") : QString());
        }
        return shown;
    }
    QTableView* view() const { return static_cast<QTableView*>(fg->widget()); }
    // Column 0 of a row as the grid draws it, into a strip 200 x 16 pixels.
    QImage drawn(int row) const {
        QImage image(200, 16, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        view()->itemDelegate()->paint(&painter, option, view()->model()->index(row - 1, 0));
        return image;
    }
};

void sendMouse(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton) {
    QMouseEvent event(type, QPointF(at), to->mapToGlobal(QPointF(at)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button),
                      Qt::NoModifier);
    QApplication::sendEvent(to, &event);
}

TEST_F(GridOutlineTest, NodesMovedUnderTheirParentsFormTheTree) {
    // 軽 went up under オイル, past 車検.
    EXPECT_EQ(tree(), (QStringList{"【整備】", ".エンジン", "..オイル", "...軽", ".車検", "他"}));
    EXPECT_EQ(fg->nodeParent(3), 2);
    EXPECT_EQ(fg->nodeParent(2), 1);
    EXPECT_EQ(fg->nodeParent(1), -1);
    EXPECT_EQ(fg->nodeChildren(1), 2);
    EXPECT_EQ(fg->nodeChildren(4), 0);
    EXPECT_EQ(fg->nodeBranchEnd(2), 4);
    fg->moveNodeUnder(2, 3);  // into its own branch: refused
    EXPECT_EQ(fg->RowOutlineLevel(2), 2);
}

TEST_F(GridOutlineTest, CollapsingHidesTheBranchAndExpandingTheAncestorsShowsARow) {
    fg->collapseAll();
    EXPECT_EQ(tree(), (QStringList{"【整備】", ".エンジン (hidden)", "..オイル (hidden)", "...軽 (hidden)",
                                   ".車検 (hidden)", "他"}));
    fg->expandAncestors(4);  // 軽, three levels down
    EXPECT_EQ(tree(), (QStringList{"【整備】", ".エンジン", "..オイル", "...軽", ".車検", "他"}));
    EXPECT_FALSE(fg->IsCollapsed(1));
    fg->select(4, 0);
    fg->setIsCollapsed(2, true);  // the current row goes into the collapsed branch
    EXPECT_EQ(fg->Row(), 2);
    EXPECT_TRUE(fg->RowHidden(3));
    EXPECT_FALSE(fg->RowHidden(5));
}

TEST_F(GridOutlineTest, ANewFolderIsTheFirstChildAndRemovingANodeTakesItsBranch) {
    const int added = fg->addChildNode(1);
    fg->setText(added, 0, QStringLiteral("新しいフォルダ"));
    EXPECT_EQ(added, 2);
    EXPECT_EQ(fg->nodeParent(added), 1);
    EXPECT_EQ(fg->nodeChildren(1), 3);
    fg->removeNode(3);  // エンジン with オイル and 軽
    EXPECT_EQ(tree(), (QStringList{"【整備】", ".新しいフォルダ", ".車検", "他"}));
    fg->setIsCollapsed(1, true);
    const int hiddenChild = fg->addChildNode(1);  // under a collapsed node it stays hidden
    EXPECT_TRUE(fg->RowHidden(hiddenChild));
}

TEST_F(GridOutlineTest, ThePersonClicksANodesBoxToCollapseOrExpandIt) {
    auto* view = static_cast<QTableView*>(fg->widget());
    const QRect cell = view->visualRect(view->model()->index(0, 0));  // the root, row 1
    const QPointF box(cell.left() + fg->outlineMarkLeftPx(1) + Grid::kOutlineIndentPx / 2, cell.center().y());
    auto press = [&](QPointF at) {
        QMouseEvent down(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &up);
    };
    press(box);
    EXPECT_TRUE(fg->IsCollapsed(1));
    EXPECT_TRUE(fg->RowHidden(2));
    press(QPointF(cell.right() - 5, cell.center().y()));  // on the text: no toggle
    EXPECT_TRUE(fg->IsCollapsed(1));
    press(box);
    EXPECT_FALSE(fg->IsCollapsed(1));
    EXPECT_FALSE(fg->RowHidden(2));
}

TEST_F(GridOutlineTest, AFolderPictureShowsOpenOnAnOpenBranchAndClosedOtherwise) {
    for (int r = 1; r < fg->Rows(); ++r) {
        fg->setCellPicture(r, 0, folderPicture());
    }
    // Pixel (3, 5) of the picture: the lit edge of a closed folder, the inside of an open one.
    const QColor closed(0xFF, 0xF2, 0xB8);
    const QColor open(0xD9, 0xA9, 0x2E);
    const int pictureLeft = Grid::kOutlineIndentPx + 1;             // after the mark of a top-level node
    EXPECT_EQ(QColor(drawn(1).pixel(pictureLeft + 3, 5)), open);    // the root, its branch open
    EXPECT_EQ(QColor(drawn(6).pixel(pictureLeft + 3, 5)), closed);  // 他 has no branch
    // 軽, three levels down, without children: indented three marks further.
    EXPECT_EQ(QColor(drawn(4).pixel(3 * Grid::kOutlineIndentPx + pictureLeft + 3, 5)), closed);
    EXPECT_EQ(fg->cellTextLeftPx(4, 0), 4 * Grid::kOutlineIndentPx + Grid::kPicturePx + 2);
    fg->setIsCollapsed(1, true);
    EXPECT_EQ(QColor(drawn(1).pixel(pictureLeft + 3, 5)), closed);
    EXPECT_EQ(fg->cellTextLeftPx(1, 1), 0);  // the hidden number column has none

    // A picture belongs to its row: it moves with it and goes with it.
    fg->setIsCollapsed(1, false);
    fg->setCellPicture(2, 0, QIcon());
    EXPECT_TRUE(fg->CellPicture(2, 0).isNull());
    fg->removeNode(2);  // エンジン with オイル and 軽
    EXPECT_EQ(fg->text(2, 0), QStringLiteral("車検"));
    EXPECT_FALSE(fg->CellPicture(2, 0).isNull());
    EXPECT_TRUE(fg->CellPicture(fg->Rows(), 0).isNull());  // outside the table: none
}

TEST_F(GridOutlineTest, ATreeCellIsEditedInPlaceWithTheEditorAfterTheIndentAndPicture) {
    for (int r = 1; r < fg->Rows(); ++r) {
        fg->setCellPicture(r, 0, folderPicture());
    }
    QStringList events;
    for (Ev kind : {Ev::BeforeEdit, Ev::ChangeEdit, Ev::ValidateEdit, Ev::AfterEdit}) {
        fg->on(kind, [&events, this](Event& e) {
            static const QMap<Ev, QString> names = {{Ev::BeforeEdit, "BeforeEdit"},
                                                    {Ev::ChangeEdit, "ChangeEdit"},
                                                    {Ev::ValidateEdit, "ValidateEdit"},
                                                    {Ev::AfterEdit, "AfterEdit"}};
            events << QStringLiteral("%1(%2,%3) %4")
                          .arg(names[e.kind])
                          .arg(e.row)
                          .arg(e.col)
                          .arg(fg->text(e.row, e.col));
        });
    }
    fg->setColWidth(0, 3000);
    fg->SetFocus();
    fg->select(3, 0);  // オイル, level 3
    fg->EditCell();
    ASSERT_TRUE(fg->Editing());
    auto* editor = view()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    const QRect cell = view()->visualRect(view()->model()->index(2, 0));
    EXPECT_EQ(editor->geometry().left(),
              cell.left() + 2 * Grid::kOutlineIndentPx + Grid::kOutlineIndentPx + Grid::kPicturePx + 2);
    EXPECT_EQ(editor->geometry().right(), cell.right());
    env.type(QStringLiteral("Oil"));  // replaces the selected name
    env.press(VkReturn);
    EXPECT_FALSE(fg->Editing());
    EXPECT_EQ(fg->text(3, 0), QStringLiteral("Oil"));
    EXPECT_EQ(events,
              (QStringList{"BeforeEdit(3,0) オイル", "ChangeEdit(3,0) オイル", "ChangeEdit(3,0) オイル",
                           "ChangeEdit(3,0) オイル", "ValidateEdit(3,0) オイル", "AfterEdit(3,0) Oil"}))
        << events.join(" | ").toStdString();
    EXPECT_EQ(fg->RowOutlineLevel(3), 3);  // still the same node
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(GridOutlineTest, OutlineMergingLetsANodesNameRunOnOverTheEmptyCellsToItsRight) {
    const auto span = [this](int row) { return view()->columnSpan(row - 1, 0); };
    fg->setText(6, 1, QString());    // 他: number cell empty, parent cell "0"
    const int plain = fg->addRow();  // a row that is no node
    EXPECT_EQ(span(6), 1);           // no merging yet
    fg->setMergeCells(MergeMode::Outline);
    EXPECT_EQ(span(6), 2);
    EXPECT_EQ(span(1), 1);  // its neighbour holds the number
    EXPECT_EQ(span(plain), 1);
    fg->setText(6, 2, QString());
    EXPECT_EQ(span(6), 3);
    fg->setText(6, 1, QStringLiteral("6"));
    EXPECT_EQ(span(6), 1);
    fg->setText(6, 1, QString());
    fg->setMergeCells(MergeMode::Never);
    EXPECT_EQ(span(6), 1);
}

TEST_F(GridOutlineTest, TheMouseIsOverRowZeroOnTheHeaderAndOverNoCellBelowTheRows) {
    QStringList events;
    fg->on(Ev::MouseMove,
           [&](Event& e) { events << QStringLiteral("MouseMove(%1,%2)").arg(e.row).arg(e.col); });
    fg->on(Ev::Click, [&](Event& e) { events << QStringLiteral("Click(%1,%2)").arg(e.row).arg(e.col); });
    fg->select(2, 0);
    QHeaderView* header = view()->horizontalHeader();
    const QPoint overHeader(header->sectionViewportPosition(1) + 5, header->height() / 2);
    sendMouse(header->viewport(), QEvent::MouseMove, overHeader);
    EXPECT_EQ(fg->MouseRow(), 0);
    EXPECT_EQ(fg->MouseCol(), 1);
    sendMouse(header->viewport(), QEvent::MouseButtonPress, overHeader, Qt::LeftButton);
    sendMouse(header->viewport(), QEvent::MouseButtonRelease, overHeader, Qt::LeftButton);
    EXPECT_EQ(fg->Row(), 2);  // a click on the header moves no cursor
    const QRect cell = view()->visualRect(view()->model()->index(3, 0));  // 軽, row 4
    sendMouse(view()->viewport(), QEvent::MouseMove, cell.center());
    EXPECT_EQ(fg->MouseRow(), 4);
    EXPECT_EQ(fg->MouseCol(), 0);
    sendMouse(view()->viewport(), QEvent::MouseMove, QPoint(5, view()->viewport()->height() - 5));
    EXPECT_EQ(fg->MouseRow(), -1);
    EXPECT_EQ(fg->MouseCol(), -1);
    EXPECT_EQ(events, (QStringList{"MouseMove(0,1)", "Click(0,1)", "MouseMove(4,0)"}))
        << events.join(" | ").toStdString();
}

}  // namespace
}  // namespace gv::ui
