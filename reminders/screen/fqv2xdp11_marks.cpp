// The mailing marks of the reminder list: one row by double-click, every listed row by 全選択
// and 全解除. The print counter follows every change.
#include <QVariant>

#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "reminders/screen/fqv2xdp11.h"

namespace garavio::reminders {

namespace {

const QString kMarked = QStringLiteral("○");
const QString kUnmarked = QStringLiteral("×");
constexpr int kMarkedData = 1;
constexpr int kUnmarkedData = 2;

}  // namespace

// A listed row carries its mark, ○ or ×, whatever its customer's name holds (a customer may have
// none); the header and the spare rows the builder adds after the list carry none.
bool FQV2XDP11::isListedRow(int row) {
    const gv::ui::Grid& grid = *vsList();
    const int markCol = grid.ColIndex(QStringLiteral("TVehi-DM"));
    if (row < 1 || row >= grid.Rows() || markCol < 0) {
        return false;
    }
    const QString mark = grid.text(row, markCol);
    return mark == kMarked || mark == kUnmarked;
}

void FQV2XDP11::vsList_DblClick() {
    gv::ui::Grid& grid = *vsList();
    const int markCol = grid.ColIndex(QStringLiteral("TVehi-DM"));
    const int row = grid.Row();
    if (!isListedRow(row)) {
        return;
    }
    ToggleMark(row, markCol);
}

void FQV2XDP11::ToggleMark(int row, int markCol) {
    gv::ui::Grid& grid = *vsList();
    gv::ui::Num& marked = *xNSum(1);
    // The text decides: the builder's data is the vehicle's flag, which may be any number.
    if (grid.text(row, markCol) == kMarked) {
        grid.setData(row, markCol, kUnmarkedData);
        grid.setText(row, markCol, kUnmarked);
        marked.setValue(gv::vb::cdbl(marked.Value()) - 1);
    } else {
        grid.setData(row, markCol, kMarkedData);
        grid.setText(row, markCol, kMarked);
        marked.setValue(gv::vb::cdbl(marked.Value()) + 1);
    }
}

void FQV2XDP11::MarkAllRows(bool mark) {
    gv::ui::Grid& grid = *vsList();
    const int markCol = grid.ColIndex(QStringLiteral("TVehi-DM"));
    bool anyListed = false;
    for (int row = 1; row < grid.Rows(); ++row) {
        if (!isListedRow(row)) {
            continue;
        }
        anyListed = true;
        grid.setData(row, markCol, mark ? kMarkedData : kUnmarkedData);
        grid.setText(row, markCol, mark ? kMarked : kUnmarked);
    }
    if (anyListed) {
        // Set, not counted: every listed row is now of one mark.
        xNSum(1)->setValue(mark ? xNSum(0)->Value() : gv::Value(0));
    }
}

}  // namespace garavio::reminders
