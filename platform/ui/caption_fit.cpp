#include "platform/ui/caption_fit.h"
#include "platform/ui/cell_text.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace gv::ui {

namespace {

// The caption as drawn (shortcut marks taken out, "&&" drawn as "&"), with the position in the
// caption of each drawn character, so that line breaks found in the drawn text go back into
// the caption at the right places.
struct Drawn {
    QString text;
    QList<int> source;
};

Drawn drawnText(const QString& caption, bool mnemonics) {
    Drawn drawn;
    for (int i = 0; i < caption.size(); ++i) {
        if (mnemonics && caption.at(i) == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i;  // "&x" draws x underlined, "&&" draws one "&"
        }
        drawn.text.append(caption.at(i));
        drawn.source.append(i);
    }
    return drawn;
}

// The lines of a text laid out in a width: its own line breaks kept, each paragraph broken
// where the line-breaking rules allow (anywhere when a word is wider than the line). Each
// line is given as its start and length in the text.
struct Line {
    int start;
    int length;
    double width;
};

QList<Line> layOut(const QString& text, const QFont& font, double width, bool wrap) {
    QList<Line> lines;
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    int start = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(wrap ? width : 1e6);
            lines.append({start + line.textStart(), line.textLength(), line.naturalTextWidth()});
        }
        layout.endLayout();
        if (paragraph.isEmpty()) {
            lines.append({start, 0, 0});
        }
        start += int(paragraph.size()) + 1;
    }
    return lines;
}

// The height the lines take: the spacing of the lines above the last, and for the last the
// height of its characters (a font's line box holds room above and below them that a tight
// control may cut without cutting a character).
double linesHeight(int count, const QFont& font) {
    const QFontMetricsF metrics(font);
    return (count - 1) * metrics.lineSpacing() + QFontInfo(font).pixelSize();
}

bool fits(const QList<Line>& lines, const QFont& font, const QSize& room) {
    const bool wide =
        std::any_of(lines.begin(), lines.end(), [&](const Line& l) { return l.width > room.width(); });
    return !wide && linesHeight(int(lines.size()), font) <= room.height();
}

QString withBreaks(const QString& caption, const Drawn& drawn, const QList<Line>& lines) {
    QString text = caption;
    // From the end, so that earlier positions stay where they are.
    for (qsizetype i = lines.size() - 1; i > 0; --i) {
        const int at = lines[i].start;
        if (at <= 0 || at >= drawn.source.size() || drawn.text.at(at - 1) == QLatin1Char('\n')) {
            continue;  // the caption breaks the line itself
        }
        int cut = drawn.source[at];
        // A shortcut mark belongs to the character after it.
        if (cut > 0 && text.at(cut - 1) == QLatin1Char('&') && drawn.source[at - 1] != cut - 1) {
            --cut;
        }
        // Blanks at a break are not drawn.
        int from = cut;
        while (from > 0 && text.at(from - 1) == QLatin1Char(' ')) {
            --from;
        }
        text.replace(from, cut - from, QStringLiteral("\n"));
    }
    return text;
}

}  // namespace

FittedCaption fitCaption(const QString& caption, const QFont& font, const QSize& room, bool mnemonics) {
    QString text = caption;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    FittedCaption fitted{text, font};
    if (text.isEmpty() || room.width() <= 0 || room.height() <= 0) {
        return fitted;
    }
    const Drawn drawn = drawnText(text, mnemonics);
    const double designPoints = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
    QFont trial = font;
    QList<Line> lines = layOut(drawn.text, trial, room.width(), false);
    if (fits(lines, trial, room)) {
        return fitted;
    }
    // Half a point at a time from the design size down, breaking lines where the height allows.
    const int steps = std::max(0, int(std::floor((designPoints - kMinCaptionPoints) * 2)));
    for (int step = 0; step <= steps; ++step) {
        trial.setPointSizeF(designPoints - step * 0.5);
        lines = layOut(drawn.text, trial, room.width(), true);
        if (fits(lines, trial, room) || step == steps) {
            break;
        }
    }
    // When even the smallest size does not fit, it is the one that cuts the least.
    fitted.font = trial;
    fitted.text = withBreaks(text, drawn, lines);
    return fitted;
}

QSize captionRoom(const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.rect = button.rect();
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&button) != nullptr) {
        contents = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton*>(&button) != nullptr) {
        contents = QStyle::SE_RadioButtonContents;
    }
    QRect rect = button.style()->subElementRect(contents, &option, &button);
    if (contents == QStyle::SE_PushButtonContents) {
        // The frame's own margin inside the contents, as the style draws the label.
        const int margin = button.style()->pixelMetric(QStyle::PM_ButtonMargin, &option, &button) / 2;
        rect.adjust(margin, 0, -margin, 0);
        if (!button.icon().isNull()) {
            rect.setWidth(rect.width() - button.iconSize().width() - 4);
        }
    }
    return rect.size();
}

namespace {

// A caption is fitted once for its font and room: a refresh of a control comes with every
// change of any of its members, and a form opened again shows the same captions in the same
// rooms.
struct FitKey {
    QString caption;
    QFont font;
    QSize room;
    bool mnemonics;
    bool operator==(const FitKey&) const = default;
};

struct FitKeyHash {
    std::size_t operator()(const FitKey& key) const {
        return qHashMulti(0, key.caption, key.font, key.room.width(), key.room.height(), key.mnemonics);
    }
};

FittedCaption fittedCaption(const QString& whole, const QFont& font, const QSize& room, bool mnemonics) {
    // Bounded: the suite's forms have a few thousand captions in all.
    constexpr std::size_t kKept = 8192;
    static std::unordered_map<FitKey, FittedCaption, FitKeyHash> fitted;
    // A caption is fitted by what a list's cell draws at most: a record's name of a million
    // characters shown on a label would be laid out whole at every size tried.
    const QString caption = drawnCellText(whole);
    FitKey key{caption, font, room, mnemonics};
    if (const auto found = fitted.find(key); found != fitted.end()) {
        return found->second;
    }
    if (fitted.size() >= kKept) {
        fitted.clear();
    }
    return fitted.emplace(std::move(key), fitCaption(caption, font, room, mnemonics)).first->second;
}

template <typename Widget>
void showFitted(Widget& widget, const QString& caption, const QFont& font, const QSize& room,
                bool mnemonics) {
    const FittedCaption fitted = fittedCaption(caption, font, room, mnemonics);
    if (widget.font() != fitted.font) {
        widget.setFont(fitted.font);
    }
    if (widget.text() != fitted.text) {
        widget.setText(fitted.text);
    }
}

}  // namespace

void showFittedCaption(QAbstractButton& button, const QString& caption, const QFont& font) {
    showFitted(button, caption, font, captionRoom(button), true);
}

void showFittedCaption(QLabel& label, const QString& caption, const QFont& font) {
    const QRect contents = label.contentsRect();
    const int margin = label.margin() + std::max(0, label.indent());
    showFitted(label, caption, font, QSize(contents.width() - 2 * margin - 2, contents.height()), false);
}

}  // namespace gv::ui
