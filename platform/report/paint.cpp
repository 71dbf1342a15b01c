#include "platform/report/paint.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include "platform/report/paper.h"
#include "platform/ui/font.h"
#include "platform/values/vb_error.h"

namespace gv::report {

namespace {

constexpr double kTwipsPerPoint = 20;
constexpr double kTwipsPerWeight = 15;  // a line of weight 1 is one screen pixel wide

// The fonts of one painting, made once each: a font whose em is `size` points in twips of the
// painter's units, whatever the device's resolution.
class Fonts {
  public:
    explicit Fonts(const QPainter& painter) : dpi_(painter.device()->logicalDpiY()) {}

    const QFont& of(const Font& f) {
        const QString key = f.name + QLatin1Char('/') + QString::number(f.size) + (f.bold ? u'b' : u'-') +
                            (f.italic ? u'i' : u'-');
        auto it = cache_.find(key);
        if (it == cache_.end()) {
            QFont font = ui::mapFont(f.name, 10, f.bold);
            font.setPointSizeF(f.size * kTwipsPerPoint * 72.0 / dpi_);
            font.setItalic(f.italic);
            font.setHintingPreference(QFont::PreferNoHinting);
            font.setKerning(false);
            it = cache_.insert(key, font);
        }
        return *it;
    }

  private:
    double dpi_;
    QHash<QString, QFont> cache_;
};

// The lines of a text in a box of that width: a break at every CR LF (or lone LF or CR), and
// before a character that would cross the right edge.
QStringList setLines(const QString& text, double width, const QFontMetricsF& metrics) {
    QString shown = text;
    shown.replace(QLatin1Char('\\'), QChar(0x00A5));
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines;
    for (const QString& paragraph : shown.split(QLatin1Char('\n'))) {
        if (metrics.horizontalAdvance(paragraph) <= width) {
            lines.append(paragraph);
            continue;
        }
        QString line;
        double lineWidth = 0;
        for (int i = 0; i < paragraph.size(); ++i) {
            const int length = paragraph.at(i).isHighSurrogate() && i + 1 < paragraph.size() ? 2 : 1;
            const QString ch = paragraph.mid(i, length);
            const double advance = metrics.horizontalAdvance(ch);
            if (!line.isEmpty() && lineWidth + advance > width) {
                lines.append(line);
                line.clear();
                lineWidth = 0;
            }
            line += ch;
            lineWidth += advance;
            i += length - 1;
        }
        lines.append(line);
    }
    return lines;
}

QPen linePen(int weight, LineStyle style) {
    QPen pen(Qt::black, weight * kTwipsPerWeight, style == LineStyle::Dotted ? Qt::DotLine : Qt::SolidLine,
             Qt::FlatCap);
    return pen;
}

void paintText(const TextItem& item, QPainter& painter, Fonts& fonts) {
    const QRectF& box = item.rect;
    if (!item.text.isEmpty()) {
        const QFont& font = fonts.of(item.font);
        const QFontMetricsF metrics(font, painter.device());
        const QStringList lines = setLines(item.text, box.width(), metrics);
        const double em = item.font.size * kTwipsPerPoint;
        const double pitch = (item.font.size + 1) * kTwipsPerPoint;
        const double firstBaseline = box.top() + kTwipsPerPoint / 2 + 0.88 * em;
        const int fitting = std::max(1, int((box.height() - kTwipsPerPoint / 2) / pitch + 1e-6));
        bool clip = lines.size() > fitting;
        std::vector<double> widths;
        for (const QString& line : lines) {
            widths.push_back(metrics.horizontalAdvance(line));
            clip = clip || widths.back() > box.width();
        }
        clip = clip || pitch * (lines.size() - 1) + kTwipsPerPoint / 2 + em > box.height();
        painter.save();
        if (clip) {
            painter.setClipRect(box, Qt::IntersectClip);
        }
        painter.setFont(font);
        painter.setPen(Qt::black);
        for (int i = 0; i < lines.size(); ++i) {
            double x = box.left();
            if (item.alignment == Alignment::Right) {
                x = box.right() - widths[std::size_t(i)];
            } else if (item.alignment == Alignment::Centre) {
                x = box.left() + (box.width() - widths[std::size_t(i)]) / 2;
            }
            painter.drawText(QPointF(x, firstBaseline + i * pitch), lines.at(i));
        }
        painter.restore();
    }
    if (item.leftEdge != LineStyle::None) {
        painter.setPen(linePen(1, item.leftEdge));
        painter.drawLine(box.topLeft(), box.bottomLeft());
    }
    if (item.rightEdge != LineStyle::None) {
        painter.setPen(linePen(1, item.rightEdge));
        painter.drawLine(box.topRight(), box.bottomRight());
    }
}

}  // namespace

void paint(const Page& page, const PageSetup& setup, QPainter& painter) {
    Fonts fonts(painter);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setClipRect(QRectF(setup.left, setup.top, setup.paperWidth - setup.left - setup.right,
                               setup.paperHeight - setup.top - setup.bottom),
                        Qt::IntersectClip);
    for (const PageItem& item : page.items) {
        if (const auto* text = std::get_if<TextItem>(&item)) {
            paintText(*text, painter, fonts);
        } else if (const auto* line = std::get_if<LineItem>(&item)) {
            painter.setPen(linePen(line->weight, line->dotted ? LineStyle::Dotted : LineStyle::Solid));
            painter.drawLine(line->from, line->to);
        } else if (const auto* image = std::get_if<ImageItem>(&item)) {
            if (!image->image.isNull()) {
                // Fitted into its box with its proportions kept, centred.
                QSizeF size = image->image.size();
                size.scale(image->rect.size(), Qt::KeepAspectRatio);
                const QRectF target(image->rect.center() - QPointF(size.width() / 2, size.height() / 2),
                                    size);
                painter.drawImage(target, image->image);
            }
        }
    }
    painter.restore();
}

void writePdf(const Document& document, const QString& path) {
    QPdfWriter writer(path);
    writer.setResolution(1440);
    writer.setPageSize(pageSizeOf(document.setup.paperSize));
    writer.setPageOrientation(document.setup.orientation == 2 ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(document.setup.caption);
    writer.setCreator(QStringLiteral("Garavio"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        throw VbError(75, QStringLiteral("パス名またはファイル名へのアクセス エラーです。"));
    }
    for (std::size_t i = 0; i < document.pages.size(); ++i) {
        if (i > 0) {
            writer.newPage();
        }
        paint(document.pages[i], document.setup, painter);
    }
    painter.end();
}

}  // namespace gv::report
