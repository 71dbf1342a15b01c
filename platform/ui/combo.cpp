#include "platform/ui/combo.h"

#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <algorithm>
#include <functional>

#include "platform/ui/captioned_widget.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/values/width.h"

namespace gv::ui {

namespace {

// Draws the drop-down's items with the combo's item height and border lines.
class ComboListDelegate : public QStyledItemDelegate {
  public:
    ComboListDelegate(const Combo* combo, QObject* parent) : QStyledItemDelegate(parent), combo_(combo) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (combo_ != nullptr && combo_->DefHeight() > 0) {
            size.setHeight(combo_->DefHeight());
        }
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        if (combo_ == nullptr) {
            return;
        }
        const QRect r = option.rect;
        painter->save();
        if (combo_->ItemBorder() != 0) {
            painter->setPen(toQColor(combo_->ItemBorderColor()));
            painter->drawLine(r.bottomLeft(), r.bottomRight());
        }
        if (combo_->ItemVertBorder() != 0) {
            painter->setPen(toQColor(combo_->ItemVertBorderColor()));
            painter->drawLine(r.topRight(), r.bottomRight());
        }
        painter->restore();
    }

  private:
    QPointer<const Combo> combo_;
};

}  // namespace

Combo::Combo(Form* form, const QString& name, int index, Control* container)
    : InputControl(form, name, index, container) {
    setBackColor(kSysWindow);
    setForeColor(kSysWindowText);
    // Like the window system's drop-down combo, gaining the focus selects the whole text, so a
    // code typed after Tab replaces the name shown instead of being appended to it.
    on(Ev::GotFocus, [this](Event&) { selectAll(); });
}

Combo::~Combo() = default;

Combo::Batch::Batch(Combo& combo) : combo_(&combo) {
    ++combo.batchDepth_;
}

Combo::Batch::~Batch() {
    if (combo_ != nullptr && --combo_->batchDepth_ == 0) {
        combo_->refresh();
    }
}

void Combo::refreshItems() {
    itemsChanged_ = true;
    if (batchDepth_ == 0) {
        refresh();
    }
}

int Combo::AddItem(const QString& text, int itemData, int position) {
    const int at = position < 0 ? int(items_.size()) : std::min(position, int(items_.size()));
    items_.insert(at, Item{text, itemData, {}});
    if (listIndex_ >= at) {
        ++listIndex_;
    }
    refreshItems();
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
    refreshItems();
}

void Combo::AddColumn(int widthPx, int column) {
    itemsChanged_ = true;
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
    itemsChanged_ = true;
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
        refreshItems();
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
    } else if (!editable()) {
        edit_.setText(QString());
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

void Combo::setDefHeight(int px) {
    defHeight_ = px;
    refresh();
}
void Combo::setItemBorder(int on) {
    itemBorder_ = on;
    refresh();
}
void Combo::setItemBorderColor(OleColor colour) {
    itemBorderColor_ = colour;
    refresh();
}
void Combo::setItemVertBorder(int on) {
    itemVertBorder_ = on;
    refresh();
}
void Combo::setItemVertBorderColor(OleColor colour) {
    itemVertBorderColor_ = colour;
    refresh();
}
void Combo::setSelectedColor(OleColor colour) {
    selectedColor_ = colour;
    refresh();
}

void Combo::setCaption(const QString& caption) {
    caption_ = caption;
    refresh();
}

void Combo::setCaptionSize(int px) {
    captionSize_ = px;
    refresh();
}

void Combo::selectAll() {
    edit_.select(0, int(edit_.text().size()));
    refresh();
}

bool Combo::defaultKeyDown(int vk, int shift) {
    if (vk == 'A' && (shift & (CtrlKey | AltKey)) == CtrlKey) {
        selectAll();
        return true;
    }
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
        case VkDelete: {
            TextEditState edited = edit_;
            if (edited.deleteForward()) {
                setText(edited.text());
                edit_.select(edited.selStart(), 0);
                refresh();
            }
            return true;
        }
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
    const std::optional<QString> typed = typedText(edited.text());
    if (changed && typed) {
        setText(*typed);
        edit_.select(edited.selStart(), edited.selLength());
        refresh();
    }
    return true;
}

std::optional<QString> Combo::typedText(const QString& text) const {
    const ColumnLimit& limit = columnLimit();
    if (limit.kind == ColumnLimit::Kind::None || TextEditState::onlyTakesOut(edit_.text(), text)) {
        return text;
    }
    const QString typed = limit.isNumber() ? gv::width::asciiNumber(text) : text;
    if (!limit.fits(typed)) {
        return std::nullopt;
    }
    return typed;
}

void Combo::selectedByPerson(int item) {
    setListIndex(item);
}

namespace {

// The box of a combo. Its drop-down list is made when it first drops down (a form shows many
// lists, and a person opens few of them).
class ComboBox : public QComboBox {
  public:
    ComboBox(std::function<void()> beforePopup, QWidget* parent)
        : QComboBox(parent), beforePopup_(std::move(beforePopup)) {}

    void showPopup() override {
        beforePopup_();
        QComboBox::showPopup();
    }

  private:
    std::function<void()> beforePopup_;
};

// The edit line of a combo. A box makes an inline completer over its items for its edit line;
// it only acts on the keys and the input method's text the line takes itself, and making one
// for every list of a form cost more than the rest of the box. It is made when the line first
// takes a key or an input method's text, as the box would have made it.
class ComboLineEdit : public QLineEdit {
  public:
    explicit ComboLineEdit(QComboBox* box) : QLineEdit(box), box_(box) {
        // Holds the box back from making its own completer when it takes the line.
        setCompleter(placeholderCompleter());
    }

    // After the box took the line: no completer until one is needed.
    void takenByBox() { setCompleter(nullptr); }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        makeCompleter();
        QLineEdit::keyPressEvent(event);
    }
    void inputMethodEvent(QInputMethodEvent* event) override {
        makeCompleter();
        QLineEdit::inputMethodEvent(event);
    }

  private:
    static QCompleter* placeholderCompleter() {
        static QPointer<QCompleter> placeholder;
        if (placeholder == nullptr) {
            placeholder = new QCompleter(QCoreApplication::instance());
            // Inline, so that taking it away again makes no pop-up list for it.
            placeholder->setCompletionMode(QCompleter::InlineCompletion);
        }
        return placeholder;
    }

    void makeCompleter() {
        if (completerMade_) {
            return;
        }
        completerMade_ = true;
        auto* completer = new QCompleter(box_->model(), this);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setCompletionMode(QCompleter::InlineCompletion);
        completer->setCompletionColumn(box_->modelColumn());
        box_->setCompleter(completer);
        if (hasFocus()) {
            completer->setWidget(this);  // as the line's focus-in does with the box's completer
        }
    }

    QComboBox* box_;
    bool completerMade_ = false;
};

}  // namespace

QWidget* Combo::createWidget(QWidget* parent) {
    auto* outer = new CaptionedWidget(parent);
    auto* box = outer->makeInput<ComboBox>([combo = QPointer<Combo>(this)] {
        if (combo != nullptr) {
            combo->makeList();
            combo->showList();
        }
    });
    box->setInsertPolicy(QComboBox::NoInsert);
    // A box comes with an item model of its own; replacing it would rebuild the view's header
    // and the completer's model again for every list of a form.
    if (qobject_cast<QStandardItemModel*>(box->model()) == nullptr) {
        box->setModel(new QStandardItemModel(box));
    }
    QObject::connect(box, &QComboBox::activated, this, [this](int item) {
        if (!updatingWidget_) {
            byPerson([&] { selectedByPerson(item); });
        }
    });
    box_ = box;
    listMade_ = false;
    itemsChanged_ = true;
    if (!editable()) {
        return outer;
    }
    // The edit line given directly: making the box editable would also make its drop-down list.
    auto* line = new ComboLineEdit(box);
    line->setPalette(box->palette());
    box->setLineEdit(line);
    line->takenByBox();
    QObject::connect(line, &QLineEdit::textEdited, this, [this, line](const QString& text) {
        if (!updatingWidget_) {
            byPerson([&] {
                if (const std::optional<QString> typed = typedText(text)) {
                    setText(*typed);
                    edit_.select(line->cursorPosition(), 0);
                } else {
                    refresh();
                    refuseWholeText(columnLimit().described());
                }
            });
        }
    });
    QObject::connect(line, &QLineEdit::cursorPositionChanged, this, [this, line](int, int position) {
        if (!updatingWidget_) {
            edit_.select(line->hasSelectedText() ? line->selectionStart() : position,
                         line->selectedText().size());
        }
    });
    QObject::connect(line, &QLineEdit::selectionChanged, this, [this, line] {
        if (!updatingWidget_) {
            edit_.select(line->hasSelectedText() ? line->selectionStart() : line->cursorPosition(),
                         line->selectedText().size());
        }
    });
    return outer;
}

void Combo::makeList() {
    QComboBox* box = box_;
    if (listMade_ || box == nullptr) {
        return;
    }
    listMade_ = true;
    // The drop-down shows every column of the items side by side.
    auto* list = new QTreeView;
    list->setRootIsDecorated(false);
    list->setHeaderHidden(true);
    list->setItemsExpandable(false);
    list->setAllColumnsShowFocus(true);
    list->setUniformRowHeights(true);
    box->setView(list);
    // After the view is set, so that the box keeps it instead of its own.
    box->setItemDelegate(new ComboListDelegate(this, list));
}

int Combo::shownColumns() const {
    int columns = std::max<int>(1, int(columnWidths_.size()));
    for (const Item& item : std::as_const(items_)) {
        columns = std::max(columns, int(item.columns.size()) + 1);
    }
    return columns;
}

void Combo::showList() {
    QComboBox* box = box_;
    if (!listMade_ || box == nullptr) {
        return;
    }
    auto* list = static_cast<QTreeView*>(box->view());
    const int columns = shownColumns();
    int listWidth = 0;
    for (int c = 0; c < columns; ++c) {
        const int width = c < columnWidths_.size() ? columnWidths_[c] : 60;
        list->setColumnWidth(c, width);
        listWidth += width;
    }
    list->setMinimumWidth(droppedWidth_ > 0 ? droppedWidth_ : listWidth);
    QPalette listColours = list->palette();
    listColours.setColor(QPalette::Highlight, toQColor(selectedColor_));
    list->setPalette(listColours);
    list->doItemsLayout();
}

void Combo::updateWidget() {
    Control::updateWidget();
    static_cast<CaptionedWidget*>(widget())->setCaption(caption_, captionSize_);
    QComboBox* box = box_;
    updatingWidget_ = true;
    // Rebuilding the list at every change of colour, text or selection made a form's opening
    // rebuild each of its lists several times.
    if (itemsChanged_) {
        auto* model = static_cast<QStandardItemModel*>(box->model());
        model->clear();
        model->setColumnCount(shownColumns());
        for (const Item& item : std::as_const(items_)) {
            QList<QStandardItem*> row{new QStandardItem(item.text)};
            for (const QString& column : item.columns) {
                row.append(new QStandardItem(column));
            }
            model->appendRow(row);
        }
        itemsChanged_ = false;
    }
    showList();
    box->setCurrentIndex(listIndex_);
    if (box->lineEdit() == nullptr) {
        updatingWidget_ = false;
        return;
    }
    box->setEditText(edit_.text());
    showCaret(box->lineEdit(), hasFocus(), edit_.selStart(), edit_.selLength());
    updatingWidget_ = false;
}

}  // namespace gv::ui
