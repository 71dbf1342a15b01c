#include "cell_text.h"

namespace gv::ui {

QString drawnCellText(const QString& text) {
    if (text.size() <= kDrawnCellTextLength) {
        return text;
    }
    qsizetype length = kDrawnCellTextLength;
    if (text.at(length - 1).isHighSurrogate()) {
        --length;
    }
    return text.left(length);
}

void BoundedTextDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->text.size() > kDrawnCellTextLength) {
        option->text = drawnCellText(option->text);
    }
}

}  // namespace gv::ui
