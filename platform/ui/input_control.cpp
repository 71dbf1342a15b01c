#include "platform/ui/input_control.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "platform/ui/env.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"

namespace gv::ui {

void InputControl::setBorderColor(OleColor colour) {
    borderColor_ = colour;
    refresh();
}

void InputControl::setCaptionColor(OleColor colour) {
    captionColor_ = colour;
    refresh();
}

void InputControl::setCaptionBackColor(OleColor colour) {
    captionBackColor_ = colour;
    refresh();
}

void InputControl::setCaptionDisabledColor(OleColor colour) {
    captionDisabledColor_ = colour;
    refresh();
}

void InputControl::setInputAreaColor(OleColor colour) {
    inputAreaColor_ = colour;
    refresh();
}

namespace {

// How far a label lies from a control it may caption: above it over its left edge, left of it on
// its line, or (farther) heading from the left, above or on it, a row of fields, as 「所有者の住所」
// heads the address and its codes; negative when it is none of these.
int labelDistance(const Rect& label, const Rect& control) {
    constexpr int kSlack = 60;      // twips: labels and fields placed by hand do not line up exactly
    constexpr int kAbove = 300;     // a caption over a field sits on the line just above it
    constexpr int kBeside = 2400;   // a caption beside a field is on its left within its row
    constexpr int kHeads = 100000;  // a caption heading a row names a field only when nothing nearer does
    const int above = control.top - (label.top + label.height);
    const bool onLineAbove = above >= -kSlack && above <= kAbove && label.top < control.top;
    const int labelRight = label.left + label.width;
    if (onLineAbove && label.left <= control.left + kSlack && labelRight > control.left) {
        return std::max(above, 0);
    }
    const int middle = control.top + control.height / 2;
    const int beside = control.left - labelRight;
    const bool onLine = label.top <= middle && label.top + label.height >= middle;
    if (onLine && beside >= -kSlack && beside <= kBeside && label.left < control.left) {
        return std::max(beside, 0);
    }
    if ((onLineAbove || onLine) && label.left < control.left) {
        return kHeads + std::max(beside, 0);
    }
    return -1;
}

// A label's caption as a name: the blanks that spread it over its box ("定　　員") taken out; a
// caption of brackets or signs alone ("(", "～") names nothing.
QString captionAsName(const QString& caption) {
    QString name = caption;
    name.remove(QChar(0x3000)).remove(QLatin1Char(' '));
    const bool hasWord =
        std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetterOrNumber(); });
    return hasWord ? name : QString();
}

}  // namespace

QString InputControl::captionForMessages() const {
    if (QString own = ownCaption().trimmed(); !own.isEmpty()) {
        return own;
    }
    if (form() != nullptr) {
        // The nearest label in the control's own container; a control in a frame without one is
        // captioned by a label over or beside the frame, so the search goes out a container at a
        // time with the control's place taken along.
        Rect place = rect();
        const Control* container = this->container();
        while (true) {
            QString nearest;
            const InputControl* neighbour = nullptr;
            int best = std::numeric_limits<int>::max();
            for (const Control* control : form()->controls()) {
                if (control->container() != container || control == this) {
                    continue;
                }
                if (const auto* label = dynamic_cast<const Label*>(control)) {
                    const QString name = captionAsName(label->Caption());
                    const int distance = name.isEmpty() ? -1 : labelDistance(label->rect(), place);
                    if (distance >= 0 && distance < best) {
                        best = distance;
                        nearest = name;
                        neighbour = nullptr;
                    }
                } else if (const auto* input = dynamic_cast<const InputControl*>(control)) {
                    // A field that completes the one just left of it on its row (タイヤ前, its
                    // count and its note; 自賠責 and its months) goes by that one's name.
                    const Rect& r = control->rect();
                    const int beside = place.left - (r.left + r.width);
                    if (std::abs(r.top - place.top) <= 60 && r.left < place.left && beside >= 0 &&
                        beside <= 300 && beside < best) {
                        best = beside;
                        neighbour = input;
                    }
                }
            }
            if (neighbour != nullptr) {
                nearest = neighbour->captionForMessages();
            }
            if (!nearest.isEmpty()) {
                return nearest;
            }
            if (container == nullptr) {
                break;
            }
            place.left += container->rect().left;
            place.top += container->rect().top;
            container = container->container();
        }
    }
    return ToolTipText();
}

void InputControl::refuseWholeText(const QString& takes) const {
    const QString caption = captionForMessages();
    MsgBox box;
    box.text = (caption.isEmpty() ? QStringLiteral("この欄") : QStringLiteral("「%1」").arg(caption)) +
               QStringLiteral("に入力できるのは%1です。入力した値は取り込みませんでした。").arg(takes);
    box.title = form() != nullptr ? form()->Caption() : QString();
    box.icon = MsgIcon::Exclamation;
    messageBox(box);
}

}  // namespace gv::ui
