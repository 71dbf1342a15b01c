#pragma once

#include <QString>
#include <QStyledItemDelegate>

namespace gv::ui {

// The most characters of a cell's text that a list or grid measures and draws: more than the
// widest screen shows in one cell, while laying out a text of millions of characters (a name
// pasted in by mistake) would hold the window up for minutes. The text itself is kept whole.
inline constexpr qsizetype kDrawnCellTextLength = 1000;

// A text's first `length` characters, or the whole of a shorter one, never half a character.
QString textBeginning(const QString& text, qsizetype length);

// The part of a cell's text that is measured and drawn: the whole of a text within
// kDrawnCellTextLength, else its beginning (never half a character).
QString drawnCellText(const QString& text);

// Draws and measures the items of a list view by drawnCellText, as the item view's own drawing
// would the whole text.
class BoundedTextDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace gv::ui
