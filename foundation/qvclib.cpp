#include "foundation/qvclib.h"

#include "foundation/ctrace.h"
#include "platform/rows/row_table.h"
#include "platform/ui/env.h"
#include "platform/ui/progress_bar.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"

namespace garavio {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
const QString kCellEnd = QStringLiteral("\t");

QString copiedValue(const gv::RowTable& grid, int row, int col) {
    switch (grid.ColDataType(col)) {
        case gv::ColType::Date:
            // The date as the list shows it: a due date the list moved on, or an era text it
            // wrote there, is in the cell's text while its data keeps the stored date.
            return grid.text(row, col);
        case gv::ColType::String: {
            // A date written with slashes ("12/3") becomes a run of digits; an era date
            // ("R07/05/01") starts with a letter and stays.
            const QString text = grid.text(row, col);
            if (!text.isEmpty() && text.front().isDigit() && text.contains(u'/')) {
                return QString(text).remove(u'/');
            }
            return text;
        }
        default:
            return grid.text(row, col);
    }
}

}  // namespace

std::int32_t SetClipbordFVS(const gv::RowTable& grid, gv::ui::ProgressBar& progress, const QString& title1,
                            const QString& title2) {
    Ctrace& trace = ctrace();
    trace.Add(QStringLiteral("QVCLIB"), QStringLiteral("SetClipbordFVS"), gv::null());
    gv::ui::Env& env = gv::ui::Env::get();
    std::int32_t result = 0;
    try {
        trace.setSEQ(100);
        env.clearClipboard();
        progress.setMax(grid.Rows() - 1);
        progress.setVisible(true);

        QString text;
        if (!title1.isEmpty()) {
            text += title1 + kLineEnd;
        }
        if (!title2.isEmpty()) {
            text += title2 + kLineEnd;
        }
        QList<int> columns;
        for (int col = 0; col < grid.Cols(); ++col) {
            const QString caption = grid.text(0, col);
            if (!caption.isEmpty()) {
                columns.append(col);
                text += caption + kCellEnd;
            }
        }
        text += kLineEnd;
        for (int row = 1; row < grid.Rows(); ++row) {
            if (grid.text(row, 0).isEmpty()) {
                continue;
            }
            for (int col : columns) {
                text += copiedValue(grid, row, col).remove(kLineEnd) + kCellEnd;
            }
            progress.setValue(row);
            text += kLineEnd;
        }
        text += kLineEnd;
        env.setClipboardText(text);
    } catch (const gv::RunTimeError& error) {
        trace.TraceLogOut(error.number(), error.description(), true);
        result = -error.number();
    }
    progress.setVisible(false);
    trace.Remove();
    return result;
}

}  // namespace garavio
