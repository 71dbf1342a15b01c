/*
 * Builds the voucher that the line tests start from and gives them a person's moves on its grid.
 * SetUp opens the form and leaves the work-group line in row 1; the other helpers need that form
 * and work on its grid. Lines go in from the top down, because putLine tags the row below as the
 * first empty one and names() reads up to the first empty line.
 */
#include "voucher/lines/tests/lines_fixture.h"

#include <QImage>
#include <QTableView>

#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/frame.h"
#include "voucher/mqv2xd122.h"

namespace garavio::voucher {

void EditedLines::SetUp() {
    form = fixture.open(2, 0, 1, 1001);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(lines().selectionMode(), gv::ui::SelectionMode::Free);
    clearLines(lines());
    // The work-group line, and the stored name's size that the load sets.
    putCell(1, colSeq, QStringLiteral("1"), 1);
    putCell(1, colKind, kindText(kindSummary), kindSummary);
    lines().setColData(colName, 60);
}

void EditedLines::putLine(int row, int kind) {
    putCell(row, colSeq, QString::number(row), row);
    putCell(row, colKind, kindText(kind), kind);
    // Filling row 3 after row 2 clears the tag that row 2 put on it and tags row 4 instead.
    lines().setRowData(row, QString());
    lines().setRowData(row + 1, kFirstEmptyTag);
}

void EditedLines::pricingSettings() {
    ASSERT_TRUE(gcolUser->SetValue(u"TUser-MeisaiHasu", 1));
    ASSERT_TRUE(gcolSelf->SetValue(u"TSelfInfo-RateGenka", 3000));
    ASSERT_TRUE(gcolTenpo->SetValue(u"TTen-RateGenka", 2500));
}

void EditedLines::putNumbers(int row, const Numbers& numbers) {
    // Relies on the five number columns lying side by side in the order of Numbers, from
    // colQuantity on.
    for (int i = 0; i < 5; ++i) {
        lines().setText(row, colQuantity + i, numbers[i]);
    }
    rules().SetLineFormat(row);
}

Numbers EditedLines::numbersOf(int row) {
    Numbers shown;
    for (int i = 0; i < 5; ++i) {
        shown[i] = lines().text(row, colQuantity + i);
    }
    return shown;
}

void EditedLines::enter(int row, int col) {
    lines().SetFocus();
    // Going by way of the number cell makes the cursor change cell even when it already stands on
    // the target.
    lines().select(row, colSeq);
    lines().select(row, col);
}

void EditedLines::keyPendingColumns() {
    for (int col = colPendingFirst; col <= colPendingLast; ++col) {
        lines().setColKey(col, lineColumnKey(col).toString());
    }
}

void EditedLines::edit(int row, int col, const QString& text) {
    enter(row, col);
    lines().EditCell();
    // Puts the text in whole, past the digit limits that typing key by key meets.
    lines().setEditText(text);
    lines().FinishEditing();
}

void EditedLines::menuClick(int index) {
    form->PSubMenu()->setVisible(true);
    fixture.env.click(form->xSubToolBtn(index));
}

QStringList EditedLines::names() {
    QStringList shown;
    for (int row = 2; row < FindFirstEmptyLine(lines()); ++row) {
        shown << lines().text(row, colName);
    }
    return shown;
}

int EditedLines::markedLines() {
    int count = 0;
    for (int row = 1; row < lines().Rows(); ++row) {
        count += lines().cellBackColor(row, colSeq) == kMarkedLineColour ? 1 : 0;
    }
    return count;
}

QColor EditedLines::drawnBackColour(int row, int col) {
    auto* view = static_cast<QTableView*>(lines().widget());
    // The cell must be scrolled into view first, or its rectangle lies outside the drawn image.
    lines().ShowCell(row, col);
    QImage image(view->size(), QImage::Format_RGB32);
    view->render(&image);
    const QRect cell = view->visualRect(view->model()->index(row - 1, col));  // row 0 is the header
    // visualRect counts from the viewport, but the image holds the whole view with its headers, so
    // the point is mapped across.
    return QColor(image.pixel(view->viewport()->mapTo(view, cell.topLeft() + QPoint(2, 2))));
}

}  // namespace garavio::voucher
