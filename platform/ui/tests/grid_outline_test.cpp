#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTableView>

#include "platform/ui/form.h"
#include "platform/ui/grid.h"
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
};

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

}  // namespace
}  // namespace gv::ui
