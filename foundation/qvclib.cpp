#include "foundation/qvclib.h"

#include "foundation/ctrace.h"
#include "platform/rows/row_table.h"
#include "platform/ui/env.h"
#include "platform/ui/progress_bar.h"
#include "platform/values/oa_date.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"

namespace garavio {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
const QString kCellEnd = QStringLiteral("\t");

QString copiedValue(const gv::RowTable& grid, int row, int col) {
    switch (grid.ColDataType(col)) {
        case gv::ColType::Date: {
            // The data, as text: a date in the short form, an era text the list wrote in its
            // place as it stands. A vehicle without the date (Null or date zero) copies as an
            // empty cell instead of failing the whole copy.
            const gv::Value data = grid.data(row, col);
            if (!data.isValid() || gv::vb::isNull(data)) {
                return {};
            }
            if (data.metaType() == QMetaType::fromType<gv::OaDate>()) {
                const gv::OaDate date = data.value<gv::OaDate>();
                return date.isZero() ? QString() : date.date().toString(QStringLiteral("yyyy/MM/dd"));
            }
            return gv::vb::cstr(data);
        }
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
