#include "platform/ui/edit_field.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>

#include <functional>

#include "platform/ui/captioned_widget.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"

namespace gv::ui {

EditField::~EditField() = default;

void EditField::setSelStart(int start) {
    edit_.select(start, 0);
    refresh();
}

void EditField::setSelLength(int length) {
    edit_.select(edit_.selStart(), length);
    refresh();
}

void EditField::setLocked(bool locked) {
    locked_ = locked;
    refresh();
}

void EditField::setCaption(const QString& caption) {
    if (caption_ == caption) {
        return;
    }
    caption_ = caption;
    refresh();
}

void EditField::setCaptionSize(int px) {
    captionSize_ = px;
    refresh();
}

void EditField::replaceText(const QString& text) {
    edit_.setText(text);
    if (entrySelection_ && hasFocus()) {
        edit_.select(0, int(edit_.text().size()));
    }
    refresh();
}

void EditField::selectAllOnEntry() {
    edit_.select(0, int(edit_.text().size()));
    entrySelection_ = true;
    refresh();
}

bool EditField::applyEdit(const TextEditState& typed) {
    TextEditState edited = typed;
    if (const QString text = typedAs(typed.text()); text != typed.text()) {
        edited.setText(text);
        edited.select(typed.selStart(), typed.selLength());
    }
    if (locked_ || !accepts(edited)) {
        return false;
    }
    const bool changed = edited.text() != edit_.text();
    edit_ = edited;
    entrySelection_ = false;
    refresh();
    textEdited(changed);
    return true;
}

void EditField::leave(bool backwards, int exitCode) {
    setExitCode(exitCode);
    if (form() != nullptr) {
        form()->focusNext(backwards);
    }
}

void EditField::focusEntered() {
    entrySelection_ = false;
    entryText_ = edit_.text();
    setExitCode(0);
    refresh();
}

void EditField::focusLeaving() {
    entrySelection_ = false;
    leftByPerson();
    refresh();
}

bool EditField::defaultKeyDown(int vk, int shift) {
    switch (vk) {
        case VkEscape:
            if (CancelKey() == 1 && !locked_) {
                TextEditState restored;
                restored.setText(entryText_);
                applyEdit(restored);
                return true;
            }
            return false;
        case VkLeft:
        case VkRight: {
            const bool back = vk == VkLeft;
            if (LostFocusAtHorzArrow() == 1 ||
                (LostFocusAtHorzArrow() == 2 && (back ? edit_.atStart() : edit_.atEnd()))) {
                leave(back, back ? 1 : 2);
                return true;
            }
            break;
        }
        case VkUp:
        case VkDown:
            if (LostFocusAtVertArrow() == 1) {
                leave(vk == VkUp, vk == VkUp ? 1 : 2);
                return true;
            }
            if (multiLine()) {
                vk == VkUp ? edit_.lineUp() : edit_.lineDown();
                refresh();
                return true;
            }
            return false;
        default:
            break;
    }
    // Shift with a caret key selects, as in any text box.
    if ((shift & ShiftKey) != 0 && edit_.extend(vk)) {
        entrySelection_ = false;
        refresh();
        return true;
    }
    TextEditState edited = edit_;
    if (!keyInto(edited, vk)) {
        return false;
    }
    if (vk == VkDelete) {
        applyEdit(edited);
    } else {
        edit_ = edited;  // caret moves are allowed in a locked field
        entrySelection_ = false;
        refresh();
    }
    return true;
}

bool EditField::defaultKeyPress(int keyAscii) {
    if (keyAscii == VkReturn) {
        leave(false, 2);
        return true;
    }
    TextEditState edited = edit_;
    if (!typeInto(edited, keyAscii)) {
        return true;
    }
    if (!applyEdit(edited)) {
        if (!locked_) {
            keyRefused(edited);
        }
        return true;
    }
    if (keyAscii != VkBack && LostFocusAtFullInput() && full()) {
        leave(false, 5);
    }
    return true;
}

bool EditField::typeInto(TextEditState& edited, int keyAscii) const {
    if (keyAscii == '\n' && multiLine()) {
        edited.insert(QStringLiteral("\r\n"));
        return true;
    }
    return edited.character(keyAscii);
}

namespace {

// A multi-line field keeps its line breaks as CR LF; the widget shows LF.
QString shownLines(const QString& text) {
    QString shown = text;
    return shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// The position in the field's text of a position in the text shown (each LF stands for CR LF).
int textPosition(const QString& text, int shownPos) {
    int pos = 0;
    for (int shown = 0; shown < shownPos && pos < text.size(); ++shown) {
        pos += text.at(pos) == QLatin1Char('\r') && pos + 1 < text.size() &&
                       text.at(pos + 1) == QLatin1Char('\n')
                   ? 2
                   : 1;
    }
    return pos;
}

int shownPosition(const QString& text, int pos) {
    return int(shownLines(text.left(pos)).size());
}

}  // namespace

void EditField::takeWidgetText(const QString& text, int caret) {
    if (updatingWidget_) {
        return;
    }
    TextEditState edited;
    edited.setText(text);
    edited.select(caret, 0);
    const QString before = edit_.text();
    // Text that arrives whole (a paste, an input method's commit) and does not fit is refused
    // with a word: unlike a keystroke, the person may not see that nothing arrived.
    byPerson([&] {
        if (!applyEdit(edited) && !locked_ && text != before) {
            // The composition's first reading took the selection away: a refused commit puts
            // back what the field held, so the refused entry changes nothing.
            if (committing_ && composedFrom_ && composedFrom_->text() != edit_.text()) {
                edit_ = *composedFrom_;
                textEdited(true);
            }
            refresh();
            refuseWholeText(takes());
        }
    });
    if (!composing_) {
        committing_ = false;
        composedFrom_.reset();
    }
    refresh();
}

void EditField::widgetComposing(const QString& preedit, const QString& commit) {
    if (!composing_ && (!preedit.isEmpty() || !commit.isEmpty())) {
        composedFrom_ = edit_;
    }
    composing_ = !preedit.isEmpty() && commit.isEmpty();
    committing_ = !commit.isEmpty();
    if (!composing_ && !committing_) {
        composedFrom_.reset();
    }
}

namespace {

// Tells the field of each input method event before its widget applies it: the widget replaces
// the selection with the first reading of a composition.
class WatchComposing : public QObject {
  public:
    WatchComposing(QObject* widget, std::function<void(const QString&, const QString&)> composing)
        : QObject(widget), composing_(std::move(composing)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::InputMethod) {
            const auto* im = static_cast<QInputMethodEvent*>(event);
            composing_(im->preeditString(), im->commitString());
        }
        return false;
    }

  private:
    std::function<void(const QString&, const QString&)> composing_;
};

// A click that brings the focus into a field whose entry selected all of its text (a number
// field) leaves that selection, so that typing replaces what the field showed; a click into
// the field that has the focus places the caret as usual.
class ClickKeepsEntrySelection : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            focusByClick_ = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
        } else if (event->type() == QEvent::MouseButtonPress && focusByClick_) {
            focusByClick_ = false;
            const auto* line = static_cast<QLineEdit*>(watched);
            return !line->text().isEmpty() && line->selectedText() == line->text();
        }
        return false;
    }

  private:
    bool focusByClick_ = false;
};

}  // namespace

QWidget* EditField::createWidget(QWidget* parent) {
    auto* outer = new CaptionedWidget(parent);
    inputAreaShown_ = false;
    if (multiLine()) {
        auto* box = outer->makeInput<QPlainTextEdit>();
        box_ = box;
        box->setTabChangesFocus(true);
        QObject::connect(box, &QPlainTextEdit::textChanged, this, [this, box] {
            const QString shown = box->toPlainText();
            if (!updatingWidget_ && shown != shownLines(edit_.text())) {
                QString text = shown;
                text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
                takeWidgetText(text, textPosition(text, box->textCursor().position()));
            }
        });
        // The field follows the widget's selection however it was made: a caret move, or a
        // selection that moves no caret (Ctrl+A, a triple click or the context menu's select all
        // with the caret already at the end).
        const auto followSelection = [this, box] {
            if (!updatingWidget_ && hasFocus()) {
                entrySelection_ = false;
                const QTextCursor cursor = box->textCursor();
                const int start = textPosition(edit_.text(), cursor.selectionStart());
                edit_.select(start, textPosition(edit_.text(), cursor.selectionEnd()) - start);
            }
        };
        QObject::connect(box, &QPlainTextEdit::cursorPositionChanged, this, followSelection);
        QObject::connect(box, &QPlainTextEdit::selectionChanged, this, followSelection);
        return outer;
    }
    auto* line = outer->makeInput<QLineEdit>();
    line_ = line;
    line->installEventFilter(new ClickKeepsEntrySelection(line));
    line->installEventFilter(new WatchComposing(
        line, [this](const QString& preedit, const QString& commit) { widgetComposing(preedit, commit); }));
    // Text that arrives without key strokes (an input method's conversion) is taken as typed.
    QObject::connect(line, &QLineEdit::textEdited, this,
                     [this, line](const QString& text) { takeWidgetText(text, line->cursorPosition()); });
    line->setFocusPolicy(Qt::StrongFocus);
    // As the multi-line box: the selection is followed whether or not the caret moved.
    const auto followSelection = [this, line] {
        if (!updatingWidget_ && hasFocus()) {
            edit_.select(line->hasSelectedText() ? line->selectionStart() : line->cursorPosition(),
                         int(line->selectedText().size()));
            entrySelection_ = false;
        }
    };
    QObject::connect(line, &QLineEdit::cursorPositionChanged, this, followSelection);
    QObject::connect(line, &QLineEdit::selectionChanged, this, followSelection);
    return outer;
}

void EditField::updateWidget() {
    Control::updateWidget();
    auto* captioned = static_cast<CaptionedWidget*>(widget());
    captioned->setCaption(caption_, captionSize_);
    // Dimmed while the field itself is disabled. One in a disabled panel (a form opened for
    // reference) keeps its caption's colour, as it keeps its text's.
    captioned->setCaptionColours(toQColor(Enabled() ? CaptionColor() : CaptionDisabledColor()),
                                 toQColor(CaptionBackColor()));
    // The input area shows the colour a form gives it (a mark, a field to type in); left at the
    // window colour it takes the control's back colour.
    QWidget* input = line_ != nullptr ? static_cast<QWidget*>(line_) : box_.data();
    if (input != nullptr && (!inputAreaShown_ || shownInputArea_ != InputAreaColor())) {
        QPalette area;
        if (InputAreaColor() != kSysWindow) {
            area.setColor(QPalette::Base, toQColor(InputAreaColor()));
        }
        input->setPalette(area);
        shownInputArea_ = InputAreaColor();
        inputAreaShown_ = true;
    }
    updatingWidget_ = true;
    if (QPlainTextEdit* box = box_) {
        box->setReadOnly(locked_);
        const QString shown = shownLines(hasFocus() ? edit_.text() : shownText());
        if (box->toPlainText() != shown) {
            box->setPlainText(shown);
        }
        if (hasFocus()) {
            QTextCursor cursor = box->textCursor();
            cursor.setPosition(shownPosition(edit_.text(), edit_.selStart()));
            cursor.setPosition(shownPosition(edit_.text(), edit_.selStart() + edit_.selLength()),
                               QTextCursor::KeepAnchor);
            box->setTextCursor(cursor);
        }
        updatingWidget_ = false;
        return;
    }
    QLineEdit* line = line_;
    line->setReadOnly(locked_);
    line->setAlignment(textAlignment());
    const bool editing = hasFocus();
    const QString shown = editing ? edit_.text() : shownText();
    if (line->text() != shown) {
        line->setText(shown);
    }
    showCaret(line, editing, edit_.selStart(), edit_.selLength());
    updatingWidget_ = false;
}

}  // namespace gv::ui
