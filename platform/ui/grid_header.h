#pragma once

// The grid's header row on screen; used by the grid's view only.
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

#include "platform/ui/colour.h"
#include "platform/ui/font.h"
#include "platform/ui/grid.h"

namespace gv::ui {

// A paint of the grid's cells or captions while its Redraw is off: not done, the picture they
// had stays.
inline bool paintHeldBack(const QPointer<const Grid>& grid, const QEvent* event) {
    return event->type() == QEvent::Paint && grid != nullptr && !grid->Redraw();
}

// The header row, drawn flat in the grid's own colours: BackColorFixed (or the cell's own),
// ForeColorFixed, and GridColor for the lines between the cells.
class GridHeader : public QHeaderView {
  public:
    GridHeader(const Grid* grid, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), grid_(grid) {}

    // The grid sets the header's height itself: measuring every caption for a size hint on
    // each new layout is wasted.
    QSize sizeHint() const override { return {length(), height()}; }

  protected:
    // While the grid's Redraw is off the captions keep the picture they had.
    bool viewportEvent(QEvent* event) override {
        return paintHeldBack(grid_, event) || QHeaderView::viewportEvent(event);
    }

    void paintSection(QPainter* painter, const QRect& rect, int section) const override {
        if (!rect.isValid() || grid_ == nullptr || model() == nullptr) {
            return;
        }
        auto role = [&](int r) { return model()->headerData(section, Qt::Horizontal, r); };
        const QVariant back = role(Qt::BackgroundRole);
        const QVariant fore = role(Qt::ForegroundRole);
        // The grid's own font, not the header widget's: that one follows the grid's only when
        // the font change reaches it, which can come after the first paint.
        const QVariant font = role(Qt::FontRole);
        SectionLooks looks{
            .size = rect.size(),
            .pixelRatio = painter->device()->devicePixelRatio(),
            .text = role(Qt::DisplayRole).toString(),
            .alignment = role(Qt::TextAlignmentRole).toInt(),
            .back = back.isValid() ? back.value<QColor>() : toQColor(grid_->BackColorFixed()),
            .line = toQColor(grid_->GridColor()),
            .fore = fore.isValid() ? fore.value<QColor>() : toQColor(grid_->ForeColorFixed()),
            .font = font.isValid() ? font.value<QFont>()
                                   : mapFont(grid_->FontName(), grid_->FontSize(), grid_->FontBold()),
        };
        // A load repaints the header with the captions it had: each caption is laid out and
        // drawn once, and blitted from then on.
        auto drawn = drawnSections_.constFind(looks);
        if (drawn == drawnSections_.cend()) {
            if (drawnSections_.size() >= kDrawnSectionsKept) {
                drawnSections_.clear();
            }
            QPixmap pixmap(looks.size * looks.pixelRatio);
            pixmap.setDevicePixelRatio(looks.pixelRatio);
            QPainter onPixmap(&pixmap);
            drawSection(onPixmap, QRect(QPoint(0, 0), looks.size), looks);
            onPixmap.end();
            drawn = drawnSections_.insert(looks, pixmap);
        }
        painter->drawPixmap(rect.topLeft(), *drawn);
    }

  private:
    struct SectionLooks {
        QSize size;
        qreal pixelRatio = 1;
        QString text;
        int alignment = 0;
        QColor back;
        QColor line;
        QColor fore;
        QFont font;
        bool operator==(const SectionLooks&) const = default;
        friend size_t qHash(const SectionLooks& looks, size_t seed = 0) {
            return qHashMulti(seed, looks.size.width(), looks.size.height(), looks.text, looks.alignment,
                              looks.back.rgba(), looks.line.rgba(), looks.fore.rgba(), looks.font);
        }
    };
    static constexpr qsizetype kDrawnSectionsKept = 256;

    static void drawSection(QPainter& painter, const QRect& rect, const SectionLooks& looks) {
        painter.fillRect(rect, looks.back);
        painter.setPen(looks.line);
        painter.drawLine(rect.topRight(), rect.bottomRight());
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        painter.setPen(looks.fore);
        painter.setFont(looks.font);
        painter.drawText(rect.adjusted(3, 0, -3, 0), looks.alignment, looks.text);
    }

    QPointer<const Grid> grid_;
    mutable QHash<SectionLooks, QPixmap> drawnSections_;
};

}  // namespace gv::ui
