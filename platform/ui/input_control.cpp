#include "platform/ui/input_control.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "platform/ui/env.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/tab_control.h"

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

constexpr int kSlack = 60;   // twips: labels and fields placed by hand do not line up exactly
constexpr int kAbove = 300;  // a caption over a field sits on the line just above it

// Whether two controls of one container show together: a tab control shows one page at a time.
bool onSamePage(const Control& a, const Control& b) {
    const auto* tabs = dynamic_cast<const TabControl*>(a.container());
    return tabs == nullptr || a.container() != b.container() || tabs->tabOf(&a) == tabs->tabOf(&b);
}

// The controls a search in a container looks at: those it holds on the page of `from`.
template <typename Visit>
void forEachBeside(const Form& form, const Control* container, const Control& from, Visit visit) {
    for (const Control* control : form.controls()) {
        if (control->container() == container && control != &from && onSamePage(*control, from)) {
            visit(*control);
        }
    }
}

// How far a label lies from a control it may caption: above it over its left edge, left of it on
// its line, or (farther) heading from the left, above or on it, a row of fields, as 「所有者の住所」
// heads the address and its codes; negative when it is none of these.
int labelDistance(const Rect& label, const Rect& control) {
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
// caption of brackets or signs alone ("(", "～"), or a note written as a sentence, names nothing.
QString captionAsName(const QString& caption) {
    QString name = caption;
    name.remove(QChar(0x3000)).remove(QLatin1Char(' '));
    if (name.endsWith(u'。')) {
        return {};
    }
    const bool hasWord =
        std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetterOrNumber(); });
    return hasWord ? name : QString();
}

// Whether the label names the field just right of it on its own line (自動車税 and its amount):
// such a row's label is no heading of the field below it.
bool labelsItsRow(const Form& form, const Control& label) {
    const Rect& l = label.rect();
    bool found = false;
    forEachBeside(form, label.container(), label, [&](const Control& control) {
        const Rect& r = control.rect();
        const int beside = r.left - (l.left + l.width);
        if (dynamic_cast<const InputControl*>(&control) != nullptr && beside >= -kSlack && beside <= kAbove &&
            std::abs(r.top - l.top) <= kSlack) {
            found = true;
        }
    });
    return found;
}

// Whether `upper` lies on the line just above `lower` over its middle: the cell above in a column.
bool standsOver(const Rect& upper, const Rect& lower) {
    const int gap = lower.top - (upper.top + upper.height);
    const int middle = lower.left + lower.width / 2;
    return upper.top < lower.top && gap >= -kSlack && gap <= kAbove && upper.left <= middle &&
           upper.left + upper.width >= middle;
}

// The heading of a column of fields (原価 over the cost of every line): the label standing over
// the column, reached up through the fields above this one (and blank labels between them).
// `top` comes back as the column's top cell, from which a container's own heading is sought.
QString columnHeading(const Form& form, const Control* container, const Control& from, Rect& top) {
    for (int cells = 0; cells < 64; ++cells) {
        const Control* above = nullptr;
        forEachBeside(form, container, from, [&](const Control& control) {
            const auto* label = dynamic_cast<const Label*>(&control);
            const bool cell = dynamic_cast<const InputControl*>(&control) != nullptr ||
                              (label != nullptr && captionAsName(label->Caption()).isEmpty());
            const bool heading = label != nullptr && !cell;
            const Rect& r = control.rect();
            const bool sameColumn =
                std::abs(r.left - top.left) <= kSlack && std::abs(r.width - top.width) <= kSlack;
            if ((heading || (cell && sameColumn)) && standsOver(r, top) &&
                (above == nullptr || control.rect().top > above->rect().top)) {
                above = &control;
            }
        });
        if (above == nullptr) {
            return {};
        }
        if (const auto* label = dynamic_cast<const Label*>(above)) {
            const QString name = captionAsName(label->Caption());
            if (!name.isEmpty()) {
                return labelsItsRow(form, *label) ? QString() : name;
            }
        }
        top = above->rect();
    }
    return {};
}

// What the person wrote on the field's row as its name (a line's item in a list of costs), taken
// as a name only where it holds a word and not a bare number or code.
QString textAsName(const InputControl& field) {
    const QString text = field.hasProp(u"Text") ? field.prop(u"Text").toString().trimmed() : QString();
    const bool hasWord = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
    return hasWord ? text : QString();
}

// The name of a group of fields: a frame's caption, a tab page's caption, or the caption of the
// field heading the group (an era date's combo over its year, month and day).
QString groupName(const Form& form, const Control* container, const Control& from) {
    if (const auto* frame = dynamic_cast<const Frame*>(container)) {
        if (QString name = captionAsName(frame->Caption()); !name.isEmpty()) {
            return name;
        }
    } else if (const auto* tabs = dynamic_cast<const TabControl*>(container)) {
        if (QString name = captionAsName(tabs->TabCaption(tabs->tabOf(&from))); !name.isEmpty()) {
            return name;
        }
    }
    if (container == nullptr) {
        return {};
    }
    const InputControl* head = nullptr;
    forEachBeside(form, container, from, [&](const Control& control) {
        const auto* input = dynamic_cast<const InputControl*>(&control);
        if (input != nullptr && control.rect().top + control.rect().height <= from.rect().top + kSlack &&
            !input->ownCaption().trimmed().isEmpty() &&
            (head == nullptr || control.rect().top < head->rect().top)) {
            head = input;
        }
    });
    return head != nullptr ? head->ownCaption().trimmed() : QString();
}

// Whether the label is the unit of the field it trails on its line (年, 月, ヶ月, %): a unit names
// the field before it, not the one after.
bool isUnitOfAField(const Form& form, const Label& label) {
    const Rect& l = label.rect();
    if (captionAsName(label.Caption()).size() > 2) {
        return false;
    }
    bool trails = false;
    forEachBeside(form, label.container(), label, [&](const Control& control) {
        const Rect& r = control.rect();
        const int gap = l.left - (r.left + r.width);
        if (dynamic_cast<const InputControl*>(&control) != nullptr && gap >= -kSlack && gap <= kSlack &&
            std::abs(r.top - l.top) <= kSlack) {
            trails = true;
        }
    });
    return trails;
}

// Whether the control's own caption names it: a dash between two parts of a code names nothing.
QString ownName(const InputControl& field) {
    const QString own = field.ownCaption().trimmed();
    return captionAsName(own).isEmpty() ? QString() : own;
}

// The name a field has on its form as a person reads it, its own caption aside and without its
// tool tip. The search goes out a container at a time with the field's place taken along: a field
// in a frame without a name is named by a label over or beside the frame. In each container,
// nearest first: a label over or beside it (or the field it completes), the heading of its column,
// a label heading its row, the name of its group (byGroup says so).
QString nameOnForm(const InputControl& field, bool* byGroup = nullptr) {
    const Form* form = field.form();
    if (form == nullptr) {
        return {};
    }
    Rect place = field.rect();
    Rect columnTop = field.rect();
    const Control* from = &field;
    const Control* container = field.container();
    while (true) {
        QString nearest;
        const InputControl* neighbour = nullptr;
        int best = std::numeric_limits<int>::max();
        int nearestNeighbour = std::numeric_limits<int>::max();
        forEachBeside(*form, container, *from, [&](const Control& control) {
            if (const auto* label = dynamic_cast<const Label*>(&control)) {
                const QString name = captionAsName(label->Caption());
                int distance = name.isEmpty() ? -1 : labelDistance(label->rect(), place);
                // A row's label above names the field on its own line; a unit names the field it
                // trails.
                const bool aboveField = label->rect().top + label->rect().height <= place.top + kSlack;
                if (distance >= 0 && ((aboveField && labelsItsRow(*form, *label)) ||
                                      (!aboveField && isUnitOfAField(*form, *label)))) {
                    distance = -1;
                }
                if (distance >= 0 && distance < best) {
                    best = distance;
                    nearest = name;
                }
            } else if (const auto* input = dynamic_cast<const InputControl*>(&control)) {
                // A field that completes the one just left of it on its row (タイヤ前, its
                // count and its note; 自賠責 and its months; an era year, its month and its day)
                // goes by that one's name.
                const Rect& r = control.rect();
                const int beside = place.left - (r.left + r.width);
                if (std::abs(r.top - place.top) <= kSlack && r.left < place.left && beside >= 0 &&
                    beside <= kAbove && beside < nearestNeighbour) {
                    nearestNeighbour = beside;
                    neighbour = input;
                }
            }
        });
        constexpr int kHeads = 100000;
        if (!nearest.isEmpty() && best < kHeads && best <= nearestNeighbour) {
            return nearest;
        }
        if (QString column = columnHeading(*form, container, *from, columnTop); !column.isEmpty()) {
            return column;
        }
        if (neighbour != nullptr) {
            if (QString name = ownName(*neighbour); !name.isEmpty()) {
                return name;
            }
            // A name written on the line beats the group both belong to.
            bool neighbourByGroup = false;
            const QString name = nameOnForm(*neighbour, &neighbourByGroup);
            if (!name.isEmpty() && !neighbourByGroup) {
                return name;
            }
            if (QString written = textAsName(*neighbour); !written.isEmpty()) {
                return written;
            }
            if (!name.isEmpty()) {
                if (byGroup != nullptr) {
                    *byGroup = true;
                }
                return name;
            }
        }
        if (!nearest.isEmpty()) {
            return nearest;
        }
        if (QString group = groupName(*form, container, *from); !group.isEmpty()) {
            if (byGroup != nullptr) {
                *byGroup = true;
            }
            return group;
        }
        if (container == nullptr) {
            return {};
        }
        place.left += container->rect().left;
        place.top += container->rect().top;
        columnTop.left += container->rect().left;
        columnTop.top += container->rect().top;
        from = container;
        container = container->container();
    }
}

}  // namespace

QString InputControl::captionForMessages() const {
    if (QString own = ownName(*this); !own.isEmpty()) {
        return own;
    }
    if (QString named = nameOnForm(*this); !named.isEmpty()) {
        return named;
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
