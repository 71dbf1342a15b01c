#pragma once

#include <QPageSize>
#include <QSizeF>

namespace gv::report {

// Paper codes as the printers' drivers number them (1 Letter, 8 A3, 9 A4, 11 A5, 12 JIS B4,
// 13 JIS B5, 43 postcard, 69 double postcard, 70 A6, ...), mapped through Qt's table of the same
// codes. An unknown code raises run-time error 380, as an invalid property value would.
QPageSize pageSizeOf(int paperSize);

// The sheet's width and height in twips for a paper code and an orientation (1 portrait,
// 2 landscape: the two swapped), each a whole number of twips from the paper's millimetres
// (A4 11906 x 16838, A3 16838 x 23811). An orientation other than 1 or 2 raises error 380.
QSizeF paperTwips(int paperSize, int orientation);

}  // namespace gv::report
