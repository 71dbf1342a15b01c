#include "platform/report/paint.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "platform/report/paper.h"
#include "platform/report/pdf_text_map.h"
#include "platform/settings/private_file.h"
#include "platform/ui/caption_fit.h"
#include "platform/ui/cell_text.h"
#include "platform/ui/font.h"
#include "platform/values/vb_error.h"

namespace gv::report {

namespace {

constexpr double kTwipsPerPoint = 20;
constexpr double kTwipsPerWeight = 15;  // a line of weight 1 is one screen pixel wide

// A font of one painting: its em is the layout's size in twips of the painter's units whatever
// the device's resolution, with its metrics on the painter's device.
struct FontEntry {
    QFont font;
    QFontMetricsF metrics;
    QHash<char32_t, double> advances;  // of single characters, measured once each

    // The width of one line as the sum of its characters' advances (kerning is off, so this is
    // what measuring the whole line gives), or a negative number for a text that must be
    // measured whole: combining marks join their neighbours.
    double lineWidth(QStringView text) {
        double width = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QStringView ch = text.mid(i, length);
            const char32_t code = length == 2 ? QChar::surrogateToUcs4(ch[0], ch[1]) : ch[0].unicode();
            if (QChar::isMark(code)) {
                return -1;
            }
            auto it = advances.constFind(code);
            if (it == advances.constEnd()) {
                it = advances.insert(code, metrics.horizontalAdvance(ch.toString()));
            }
            width += *it;
            i += length - 1;
        }
        return width;
    }
};

// The fonts of one painter, made once each; the one asked for last is answered without a
// look-up, as neighbouring texts mostly share their font.
class FontSet {
  public:
    explicit FontSet(const QPainter& painter)
        : device_(painter.device()), dpi_(painter.device()->logicalDpiY()) {}

    FontEntry& of(const Font& f) {
        if (last_ != nullptr && lastFont_ == f) {
            return *last_;
        }
        const QString key = f.name + QLatin1Char('/') + QString::number(f.size) + (f.bold ? u'b' : u'-') +
                            (f.italic ? u'i' : u'-');
        auto it = cache_.find(key);
        if (it == cache_.end()) {
            QFont font = ui::mapFont(f.name, 10, f.bold);
            font.setPointSizeF(f.size * kTwipsPerPoint * 72.0 / dpi_);
            font.setItalic(f.italic);
            font.setHintingPreference(QFont::PreferNoHinting);
            font.setKerning(false);
            auto entry = std::make_shared<FontEntry>(FontEntry{font, QFontMetricsF(font, device_), {}});
            it = cache_.insert(key, entry);
        }
        last_ = it->get();
        lastFont_ = f;
        return *last_;
    }

  private:
    QPaintDevice* device_;
    double dpi_;
    QHash<QString, std::shared_ptr<FontEntry>> cache_;
    FontEntry* last_ = nullptr;
    Font lastFont_;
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

// Draws the texts of one page, setting the painter's font only when it changes.
class TextPainter {
  public:
    TextPainter(QPainter& painter, FontSet& fonts) : painter_(painter), fonts_(fonts) {}

    void paint(const TextItem& item) {
        const QRectF& box = item.rect;
        if (!item.text.isEmpty() && !drawnPlainly(item)) {
            drawSet(item);
        }
        if (item.leftEdge != LineStyle::None) {
            line(box.topLeft(), box.bottomLeft(), 1, item.leftEdge);
        }
        if (item.rightEdge != LineStyle::None) {
            line(box.topRight(), box.bottomRight(), 1, item.rightEdge);
        }
    }

    void line(QPointF from, QPointF to, int weight, LineStyle style) {
        const QPen pen = linePen(weight, style);
        if (!penIsLine_ || pen != linePen_) {
            painter_.setPen(pen);
            linePen_ = pen;
            penIsLine_ = true;
        }
        painter_.drawLine(from, to);
    }

  private:
    void use(const FontEntry& entry) {
        if (current_ != &entry) {
            painter_.setFont(entry.font);
            current_ = &entry;
        }
        if (penIsLine_) {
            painter_.setPen(Qt::black);
            penIsLine_ = false;
        }
    }

    // One line that fits its box whole, measured from its characters' advances, is drawn
    // without setting it in lines or clipping (most texts of a list): the same place and ink as
    // setting it would give, without shaping it again to measure it.
    bool drawnPlainly(const TextItem& item) {
        const QString& text = item.text;
        if (text.contains(QLatin1Char('\\')) || text.contains(QLatin1Char('\n')) ||
            text.contains(QLatin1Char('\r'))) {
            return false;
        }
        FontEntry& entry = fonts_.of(item.font);
        const QRectF& box = item.rect;
        const double em = item.font.size * kTwipsPerPoint;
        if (kTwipsPerPoint / 2 + em > box.height()) {
            return false;
        }
        const double width = entry.lineWidth(text);
        if (width < 0 || width > box.width()) {
            return false;
        }
        double x = box.left();
        if (item.alignment == Alignment::Right) {
            x = box.right() - width;
        } else if (item.alignment == Alignment::Centre) {
            x = box.left() + (box.width() - width) / 2;
        }
        use(entry);
        painter_.drawText(QPointF(x, box.top() + kTwipsPerPoint / 2 + 0.88 * em), text);
        return true;
    }

    // Any other text: set line by line, measured, and cut at the box when it overflows.
    void drawSet(const TextItem& item) {
        const QRectF& box = item.rect;
        const FontEntry& entry = fonts_.of(item.font);
        const QStringList lines = setLines(item.text, box.width(), entry.metrics);
        const double em = item.font.size * kTwipsPerPoint;
        const double pitch = (item.font.size + 1) * kTwipsPerPoint;
        const double firstBaseline = box.top() + kTwipsPerPoint / 2 + 0.88 * em;
        const int fitting = std::max(1, int((box.height() - kTwipsPerPoint / 2) / pitch + 1e-6));
        bool clip = lines.size() > fitting;
        std::vector<double> widths;
        for (const QString& line : lines) {
            widths.push_back(entry.metrics.horizontalAdvance(line));
            clip = clip || widths.back() > box.width();
        }
        clip = clip || pitch * (lines.size() - 1) + kTwipsPerPoint / 2 + em > box.height();
        if (clip) {
            painter_.save();
            painter_.setClipRect(box, Qt::IntersectClip);
        }
        use(entry);
        // Only the lines the box holds whole are drawn (the first always): one below would lie
        // over the next item, hidden by the clip but still in the file's text.
        int drawn = 1;
        while (drawn < lines.size() &&
               box.top() + kTwipsPerPoint / 2 + drawn * pitch + em <= box.bottom() + 1e-6) {
            ++drawn;
        }
        for (int i = 0; i < drawn; ++i) {
            double x = box.left();
            if (item.alignment == Alignment::Right) {
                x = box.right() - widths[std::size_t(i)];
            } else if (item.alignment == Alignment::Centre) {
                x = box.left() + (box.width() - widths[std::size_t(i)]) / 2;
            }
            painter_.drawText(QPointF(x, firstBaseline + i * pitch), lines.at(i));
        }
        if (clip) {
            painter_.restore();
            current_ = nullptr;  // the restore took the font and pen back
            penIsLine_ = true;
        }
    }

    QPainter& painter_;
    FontSet& fonts_;
    const FontEntry* current_ = nullptr;
    bool penIsLine_ = true;  // unknown counts as a line's pen: the first text sets its own
    QPen linePen_;
};

}  // namespace

struct PagePainter::Fonts {
    explicit Fonts(const QPainter& painter) : set(painter) {}
    FontSet set;
};

PagePainter::PagePainter(QPainter& painter) : painter_(painter), fonts_(std::make_unique<Fonts>(painter)) {}

PagePainter::~PagePainter() = default;

void paint(const Page& page, const PageSetup& setup, QPainter& painter) {
    PagePainter(painter).paint(page, setup);
}

void PagePainter::paint(const Page& page, const PageSetup& setup) {
    QPainter& painter = painter_;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Nothing prints outside the margins; the clip is set only for a page that reaches there.
    const QRectF printable(setup.left, setup.top, setup.paperWidth - setup.left - setup.right,
                           setup.paperHeight - setup.top - setup.bottom);
    const bool overflows =
        std::any_of(page.items.begin(), page.items.end(), [&printable](const PageItem& item) {
            if (const auto* t = std::get_if<TextItem>(&item)) {
                return !printable.contains(t->rect);
            }
            if (const auto* l = std::get_if<LineItem>(&item)) {
                return !printable.contains(l->from) || !printable.contains(l->to);
            }
            return !printable.contains(std::get<ImageItem>(item).rect);
        });
    if (overflows) {
        painter.setClipRect(printable, Qt::IntersectClip);
    }
    TextPainter texts(painter, fonts_->set);
    for (const PageItem& item : page.items) {
        if (const auto* text = std::get_if<TextItem>(&item)) {
            texts.paint(*text);
        } else if (const auto* line = std::get_if<LineItem>(&item)) {
            texts.line(line->from, line->to, line->weight,
                       line->dotted ? LineStyle::Dotted : LineStyle::Solid);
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

QString boxedText(const QString& text, const Font& font, double width, double height, bool shrinks) {
    // No character a font draws is narrower than a fifth of its em; a line break takes up to two
    // characters.
    const double size = shrinks ? std::min(font.size, ui::kMinCaptionPoints) : font.size;
    const double em = std::max(size, 1.0) * kTwipsPerPoint;
    const double pitch = em + kTwipsPerPoint;
    const qsizetype lines = qsizetype(std::max(0.0, height) / pitch) + 1;
    const qsizetype perLine = qsizetype(std::max(0.0, width) / (em / 5)) + 3;
    return ui::textBeginning(text, lines * perLine);
}

namespace {

// The font a text is measured in at that size, as the painter sets it: on a device of 1440 dots an
// inch one dot is a twip.
QFontMetricsF measuredAt(const Font& font, double size) {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        image.setDotsPerMeterX(qRound(1440 / 0.0254));
        image.setDotsPerMeterY(qRound(1440 / 0.0254));
        return image;
    }();
    QFont measured = ui::mapFont(font.name, 10, font.bold);
    measured.setPointSizeF(size);
    measured.setItalic(font.italic);
    measured.setHintingPreference(QFont::PreferNoHinting);
    measured.setKerning(false);
    return QFontMetricsF(measured, &device);
}

// The height of a box that holds that many lines of the size whole.
double heightOfLines(qsizetype lines, double size) {
    return kTwipsPerPoint / 2 + size * kTwipsPerPoint +
           double(std::max<qsizetype>(lines, 1) - 1) * (size + 1) * kTwipsPerPoint;
}

}  // namespace

double fittingSize(const QString& text, const Font& font, double width, double height) {
    const qsizetype paragraphs =
        setLines(text, std::numeric_limits<double>::max(), QFontMetricsF(QFont())).size();
    // A text keeps its own lines while it can be read so, down to three fifths of its size; a
    // smaller type then sets it on as many lines as the box holds.
    const double ownLinesFloor = std::max(ui::kMinCaptionPoints, font.size * 0.6);
    for (const bool wrapped : {false, true}) {
        for (double size = font.size;; size -= 0.5) {
            // The lines the text is set in at this size, and the lines the box holds whole.
            const qsizetype lines = setLines(text, width, measuredAt(font, size)).size();
            const double em = size * kTwipsPerPoint;
            const double pitch = (size + 1) * kTwipsPerPoint;
            const qsizetype held =
                1 + qsizetype(std::max(0.0, (height - kTwipsPerPoint / 2 - em) / pitch + 1e-6));
            if (lines <= held && (wrapped || lines == paragraphs)) {
                return size;
            }
            if (size - 0.5 < (wrapped ? ui::kMinCaptionPoints : ownLinesFloor)) {
                break;
            }
        }
    }
    return std::min(font.size, ui::kMinCaptionPoints);
}

double heightSetIn(const QString& text, const Font& font, double width, int most) {
    const qsizetype lines = setLines(boxedText(text, font, width, heightOfLines(most, font.size), false),
                                     width, measuredAt(font, font.size))
                                .size();
    return heightOfLines(std::min<qsizetype>(lines, most), font.size);
}

void nameDrawnCharacters(const Document& document, QByteArray& pdf) {
    QList<QFont> fonts;
    QSet<QString> fontKeys;
    // Each character drawn once, in the order of its last place in the document: where two
    // drawn characters share a glyph, the map names the one drawn last, as it would reading
    // every text in turn, but each character is looked up once instead of at every place.
    std::vector<bool> seen(0x10000, false);
    QString drawn;
    for (auto page = document.pages.rbegin(); page != document.pages.rend(); ++page) {
        for (auto item = page->items.rbegin(); item != page->items.rend(); ++item) {
            const auto* text = std::get_if<TextItem>(&*item);
            if (text == nullptr || text->text.isEmpty()) {
                continue;
            }
            for (qsizetype i = text->text.size() - 1; i >= 0; --i) {
                char16_t c = text->text[i].unicode();
                if (c == u'\\') {
                    c = 0x00A5;  // the yen sign the painter draws for a backslash
                }
                if (!seen[c]) {
                    seen[c] = true;
                    drawn.append(QChar(c));
                }
            }
        }
    }
    std::reverse(drawn.begin(), drawn.end());
    for (const Page& page : document.pages) {
        for (const PageItem& item : page.items) {
            const auto* text = std::get_if<TextItem>(&item);
            if (text == nullptr || text->text.isEmpty()) {
                continue;
            }
            const QString key = text->font.name + (text->font.bold ? u'b' : u'-');
            if (!fontKeys.contains(key)) {
                fontKeys.insert(key);
                fonts.append(ui::mapFont(text->font.name, 10, text->font.bold));
            }
        }
    }
    const QHash<char16_t, char16_t> corrections = drawnCharacterMap(fonts, drawn);
    if (corrections.isEmpty()) {
        return;
    }
    QByteArray corrected = pdf;
    if (correctTextMaps(corrected, corrections)) {
        pdf = std::move(corrected);
    }
}

void writePdf(const Document& document, QIODevice& device) {
    // Painted into memory and named there, then written whole through the caller's descriptor:
    // the file is never opened again by its name.
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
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
    PagePainter pages(painter);
    for (std::size_t i = 0; i < document.pages.size(); ++i) {
        if (i > 0) {
            writer.newPage();
        }
        pages.paint(document.pages[i], document.setup);
    }
    painter.end();
    nameDrawnCharacters(document, pdf);
    if (device.write(pdf) != pdf.size()) {
        throw VbError(75, QStringLiteral("パス名またはファイル名へのアクセス エラーです。"));
    }
    if (auto* file = qobject_cast<QFileDevice*>(&device); file != nullptr && !file->flush()) {
        throw VbError(75, QStringLiteral("パス名またはファイル名へのアクセス エラーです。"));
    }
}

void writePdf(const Document& document, const QString& path) {
    QFile file;
    if (!private_file::openForOverwrite(file, path)) {
        throw VbError(75, QStringLiteral("パス名またはファイル名へのアクセス エラーです。"));
    }
    writePdf(document, file);
}

}  // namespace gv::report
