#pragma once

#include <QString>

#include <cstdint>

namespace gv {
class RowTable;
}
namespace gv::ui {
class ProgressBar;
}

namespace garavio {

// Copies a grid to the clipboard as text a spreadsheet takes: the titles that are not empty
// on lines of their own, a line of the column captions (row 0), then one line per row whose
// first cell holds text; columns without a caption are left out. Every cell ends with a TAB,
// every line with CR LF, and one more CR LF ends the text. The progress bar follows the rows
// and is hidden at the end. Answers 0, or the negated error number after reporting the error
// (the clipboard then holds nothing).
std::int32_t SetClipbordFVS(const gv::RowTable& grid, gv::ui::ProgressBar& progress, const QString& title1,
                            const QString& title2);

}  // namespace garavio
