#include "platform/ui/combo.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

#include "platform/ui/form.h"
#include "platform/ui/keys.h"

namespace gv::ui {

Combo::Combo(Form* form, const QString& name, int index, Control* container)
    : Control(form, name, index, container) {
    setBackColor(kSysWindow);
    setForeColor(kSysWindowText);
}

Combo::~Combo() = default;

int Combo::AddItem(const QString& text, int itemData, int position) {
    const int at = position < 0 ? int(items_.size()) : std::min(position, int(items_.size()));
    items_.insert(at, Item{text, itemData, {}});
    if (listIndex_ >= at) {
        ++listIndex_;
    }
    refresh();
    return at;
}

void Combo::AddSubItem(int item, int column, const QString& text) {
    if (!validItem(item) || column < 1) {
        return;
    }
    QStringList& columns = items_[item].columns;
    while (columns.size() < column) {
        columns.append(QString());
    }
    columns[column - 1] = text;
    refresh();
}

void Combo::AddColumn(int widthPx, int column) {
    if (column < 0 || column >= columnWidths_.size()) {
        if (column > columnWidths_.size()) {
            columnWidths_.resize(column, 0);
        }
        columnWidths_.append(widthPx);
    } else {
        columnWidths_[column] = widthPx;
    }
}

void Combo::Clear() {
    items_.clear();
    listIndex_ = -1;
    changeText(QString());
    refresh();
}

QString Combo::List(int item) const {
    return validItem(item) ? items_[item].text : QString();
}

void Combo::setList(int item, const QString& text) {
    if (validItem(item)) {
        items_[item].text = text;
        refresh();
    }
}

QString Combo::SubItem(int item, int column) const {
    if (!validItem(item) || column < 1 || column > items_[item].columns.size()) {
        return QString();
    }
    return items_[item].columns[column - 1];
}

int Combo::ItemData(int item) const {
    return validItem(item) ? items_[item].itemData : 0;
}

void Combo::setItemData(int item, int data) {
    if (validItem(item)) {
        items_[item].itemData = data;
    }
}

void Combo::setListIndex(int item) {
    if (!validItem(item)) {
        item = -1;
    }
    if (item == listIndex_) {
        return;
    }
    listIndex_ = item;
    if (item >= 0) {
        edit_.setText(items_[item].text);
    }
    refresh();
    raise(Ev::Click);
}

void Combo::setText(const QString& text) {
    const auto match =
        std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return i.text == text; });
    listIndex_ = match == items_.end() ? -1 : int(match - items_.begin());
    changeText(text);
    refresh();
}

void Combo::changeText(const QString& text) {
    if (edit_.text() == text) {
        return;
    }
    edit_.setText(text);
    raise(Ev::Change);
}

void Combo::setCaption(const QString& caption) {
    caption_ = caption;
    refresh();
}

void Combo::setCaptionSize(int px) {
    captionSize_ = px;
    refresh();
}

bool Combo::defaultKeyDown(int vk, int) {
    switch (vk) {
        case VkUp:
            if (listIndex_ > 0) {
                setListIndex(listIndex_ - 1);
            }
            return true;
        case VkDown:
            if (listIndex_ + 1 < int(items_.size())) {
                setListIndex(listIndex_ + 1);
            }
            return true;
        case VkLeft:
            return edit_.left();
        case VkRight:
            return edit_.right();
        case VkHome:
            edit_.home();
            return true;
        case VkEnd:
            edit_.end();
            return true;
        case VkDelete:
            if (edit_.deleteForward()) {
                setText(edit_.text());
                raise(Ev::Change);
            }
            return true;
        default:
            return false;
    }
}

bool Combo::defaultKeyPress(int keyAscii) {
    if (keyAscii == VkReturn) {
        if (form() != nullptr) {
            form()->focusNext(false);
        }
        return true;
    }
    TextEditState edited = edit_;
    bool changed = false;
    if (keyAscii == VkBack) {
        changed = edited.backspace();
    } else if (keyAscii >= 32) {
        changed = edited.type(QChar(keyAscii));
    } else {
        return true;
    }
    if (changed) {
        editedByPerson(edited.text());
        edit_.select(edited.selStart(), edited.selLength());
        refresh();
    }
    return true;
}

void Combo::selectedByPerson(int item) {
    setListIndex(item);
}

void Combo::editedByPerson(const QString& text) {
    const int caret = edit_.selStart();
    setText(text);
    edit_.select(caret, 0);
}

QWidget* Combo::createWidget(QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(box, &QComboBox::activated, this, [this](int item) {
        if (!updatingWidget_) {
            selectedByPerson(item);
        }
    });
    QObject::connect(box->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!updatingWidget_) {
            editedByPerson(text);
        }
    });
    return box;
}

void Combo::updateWidget() {
    Control::updateWidget();
    auto* box = static_cast<QComboBox*>(widget());
    updatingWidget_ = true;
    box->clear();
    for (int i = 0; i < int(items_.size()); ++i) {
        QString shown = items_[i].text;
        for (const QString& column : items_[i].columns) {
            shown += QStringLiteral("  ") + column;
        }
        box->addItem(shown, items_[i].itemData);
    }
    box->setCurrentIndex(listIndex_);
    box->setEditText(edit_.text());
    box->lineEdit()->setCursorPosition(edit_.selStart());
    updatingWidget_ = false;
}

}  // namespace gv::ui
