#pragma once

#include <QString>

#include <optional>

#include "platform/ui/input_control.h"
#include "platform/ui/text_edit_state.h"

class QLineEdit;
class QPlainTextEdit;

namespace gv::ui {

// What the text field (xField) and the numeric field (xNum) share: an edit line with its caret
// and selection, a caption built in on its left, Locked, and the keys of an input field:
// - characters and Backspace/Delete edit the text when the kind accepts the result (its limit,
//   its character filter); a Locked field refuses every edit but lets the caret move;
// - Enter moves the focus on (ExitCode 2), as Tab (2) and Shift+Tab (1) do;
// - Escape with CancelKey 1 puts back the text the field had when it took the focus;
// - Left/Right with LostFocusAtHorzArrow 1 always leave (1 back, 2 on), with 2 only at the
//   start or end of the text; Up/Down with LostFocusAtVertArrow 1 leave (1 back, 2 on);
// - with LostFocusAtFullInput a character that fills the field moves the focus on (ExitCode 5):
//   a text field is full at its byte limit, a numeric field once its digits are all typed.
// ExitCode is 0 from the moment the field takes the focus until it is left by a key.
// A multi-line field (xText) keeps the keys of a form: Enter moves on there too, and Ctrl+Enter
// (the character 10) breaks the line, stored as CR LF; Up/Down move between its lines unless
// LostFocusAtVertArrow makes them leave.
class EditField : public InputControl {
  public:
    ~EditField() override;

    bool takesFocus() const override { return true; }

    int SelStart() const { return edit_.selStart(); }
    void setSelStart(int start);
    int SelLength() const { return edit_.selLength(); }
    void setSelLength(int length);

    bool Locked() const { return locked_; }
    void setLocked(bool locked);

    // The caption built into the field, drawn left of the input area, and its width in pixels.
    const QString& Caption() const { return caption_; }
    void setCaption(const QString& caption);
    int CaptionSize() const { return captionSize_; }
    void setCaptionSize(int px);

  protected:
    using InputControl::InputControl;

    const QString& editText() const { return edit_.text(); }
    // Replaces the text from code (no limit applies); the kind raises its Change. While the
    // selection made on entry stands, the new text is selected whole as well.
    void replaceText(const QString& text);
    // Selects the whole text as the field takes the focus, so that typing replaces what it
    // shows; text that code puts in the field before the person edits or moves the caret (a
    // date filled on entry) is selected in its place.
    void selectAllOnEntry();

    // The text a person's edit gives as the kind takes it, before accepts: a numeric field takes
    // full-width digits and signs as ASCII. One character for one.
    virtual QString typedAs(const QString& text) const { return text; }
    // Whether the kind takes the text a person's edit would give (limits, filters).
    virtual bool accepts(const TextEditState& edited) const = 0;
    // A person's edit was taken; changed: the text differs. The kind raises its Change.
    virtual void textEdited(bool changed) = 0;
    // No character could be added (LostFocusAtFullInput).
    virtual bool full() const = 0;
    // What the field shows while it does not have the focus.
    virtual QString shownText() const { return edit_.text(); }
    // The person leaves the field (before LostFocus): a kind may tidy its text.
    virtual void leftByPerson() {}
    // A character the person typed was refused (the field is not locked): the kind may say why.
    virtual void keyRefused(const TextEditState& /*typed*/) {}
    // What the field takes, for the message that refuses a text pasted or committed whole.
    virtual QString takes() const { return columnLimit().described(); }
    QString ownCaption() const override { return caption_; }
    // Which alignment the input line takes.
    virtual Qt::Alignment textAlignment() const { return Qt::AlignLeft | Qt::AlignVCenter; }
    // Whether the field holds several lines.
    virtual bool multiLine() const { return false; }
    // What a character or an editing key (Delete) of the person does to the text, before the
    // kind accepts it; false when the key does nothing here.
    virtual bool typeInto(TextEditState& edited, int keyAscii) const;
    virtual bool keyInto(TextEditState& edited, int vk) const { return edited.key(vk); }

    QWidget* createWidget(QWidget* parent) override;
    void updateWidget() override;
    bool defaultKeyDown(int vk, int shift) override;
    bool defaultKeyPress(int keyAscii) override;
    void focusEntered() override;
    void focusLeaving() override;

    TextEditState edit_;

    // Applies an edit of the person when the field is not locked and the kind accepts it.
    bool applyEdit(const TextEditState& typed);

  private:
    void leave(bool backwards, int exitCode);
    // The person's text arrived in the widget without key strokes (an input method).
    void takeWidgetText(const QString& text, int caret);
    // An input method event reaches the widget: a composition starts, goes on or ends.
    void widgetComposing(const QString& preedit, const QString& commit);

    bool locked_ = false;
    QString caption_;
    int captionSize_ = 0;
    QString entryText_;
    // The whole text is selected as it was on entry: no edit or caret move of the person yet.
    bool entrySelection_ = false;
    bool updatingWidget_ = false;
    // The input area colour last given to the input widget's palette.
    OleColor shownInputArea_ = 0;
    bool inputAreaShown_ = false;
    // What the field held when the input method's composition started, while it is composed
    // and committed.
    std::optional<TextEditState> composedFrom_;
    bool composing_ = false;
    bool committing_ = false;
    QPointer<QLineEdit> line_;
    QPointer<QPlainTextEdit> box_;
};

}  // namespace gv::ui
