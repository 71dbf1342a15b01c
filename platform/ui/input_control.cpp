#include "platform/ui/input_control.h"

#include <algorithm>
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

// How far a label lies from a control it may caption: above it over its left edge, or left of it
// on its line; negative when it is neither.
int labelDistance(const Rect& label, const Rect& control) {
    constexpr int kSlack = 60;     // twips: labels and fields placed by hand do not line up exactly
    constexpr int kAbove = 300;    // a caption over a field sits on the line just above it
    constexpr int kBeside = 2400;  // a caption beside a field is on its left within its row
    const bool overLeftEdge = label.left <= control.left + kSlack && label.left + label.width > control.left;
    const int above = control.top - (label.top + label.height);
    if (overLeftEdge && above >= -kSlack && above <= kAbove && label.top < control.top) {
        return std::max(above, 0);
    }
    const int middle = control.top + control.height / 2;
    const int beside = control.left - (label.left + label.width);
    if (label.top <= middle && label.top + label.height >= middle && beside >= -kSlack && beside <= kBeside &&
        label.left < control.left) {
        return std::max(beside, 0);
    }
    return -1;
}

}  // namespace

QString InputControl::captionForMessages() const {
    if (QString own = ownCaption().trimmed(); !own.isEmpty()) {
        return own;
    }
    if (form() != nullptr) {
        QString nearest;
        int best = std::numeric_limits<int>::max();
        for (const Control* control : form()->controls()) {
            const auto* label = dynamic_cast<const Label*>(control);
            if (label == nullptr || label->container() != container() ||
                label->Caption().trimmed().isEmpty()) {
                continue;
            }
            const int distance = labelDistance(label->rect(), rect());
            if (distance >= 0 && distance < best) {
                best = distance;
                nearest = label->Caption().trimmed();
            }
        }
        if (!nearest.isEmpty()) {
            return nearest;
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
