#include "platform/report/paper.h"

#include "platform/values/vb_error.h"

#include <cmath>

namespace gv::report {

QPageSize pageSizeOf(int paperSize) {
    const QPageSize::PageSizeId id = QPageSize::id(paperSize);
    // Qt answers Custom for a code it does not know; code 256 is the drivers' own "custom".
    if (paperSize <= 0 || id == QPageSize::Custom) {
        throw VbError::invalidPropertyValue();
    }
    return QPageSize(id);
}

QSizeF paperTwips(int paperSize, int orientation) {
    if (orientation != 1 && orientation != 2) {
        throw VbError::invalidPropertyValue();
    }
    const QSizeF mm = pageSizeOf(paperSize).size(QPageSize::Millimeter);
    const QSizeF twips(std::round(mm.width() * 1440 / 25.4), std::round(mm.height() * 1440 / 25.4));
    return orientation == 2 ? twips.transposed() : twips;
}

}  // namespace gv::report
