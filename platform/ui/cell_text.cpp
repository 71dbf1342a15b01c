/*
 * Cuts an over-long cell text to a bounded beginning before a view lays it out; only the view
 * option's text is shortened.
 */
#include "cell_text.h"

namespace gv::ui {

QString textBeginning(const QString& text, qsizetype length) {
    if (text.size() <= length) {
        return text;
    }
    // Cutting after a high surrogate would split its pair, so the result is then one unit shorter.
    if (length > 0 && text.at(length - 1).isHighSurrogate()) {
        --length;
    }
    return text.left(length);
}

QString drawnCellText(const QString& text) {
    return textBeginning(text, kDrawnCellTextLength);
}

void BoundedTextDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->text.size() > kDrawnCellTextLength) {
        option->text = drawnCellText(option->text);
    }
}

}  // namespace gv::ui
