#pragma once

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <utility>

namespace gv::ui {

// The outer widget of an input control with a caption of its own (xCombo, xField, xNum): the
// caption on the left, captionWidthPx wide, and the input widget filling the rest. A caption
// the design gives without a width goes above the input instead when the control is tall
// enough for both lines (a box of a totals strip), so the value keeps the whole width. A
// caption longer than its room is fitted into it (caption_fit.h).
class CaptionedWidget : public QWidget {
  public:
    explicit CaptionedWidget(QWidget* parent);

    // Makes the input widget inside this one, its parent given last to its constructor. Made
    // there rather than moved in afterwards: moving a widget with parts of its own into another
    // one works its font, palette and enabled state out again for every part.
    template <class Input, class... Args>
    Input* makeInput(Args&&... args) {
        auto* input = new Input(std::forward<Args>(args)..., this);
        input_ = input;
        setFocusProxy(input_);
        return input;
    }

    QWidget* input() const { return input_; }
    // An empty caption takes no room; a caption without a width (0) the width of its text.
    void setCaption(const QString& caption, int captionWidthPx);
    // The caption's text and back colours (its text dimmed while disabled).
    void setCaptionColours(const QColor& text, const QColor& back);
    // The width the caption takes now, in pixels.
    int captionWidth() const { return captionWidthPx_; }
    // Whether the caption stands above the input now.
    bool captionAbove() const;

    static constexpr int kCaptionPaddingPx = 4;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void layoutParts();
    // The caption's label, made when a caption first takes room: most inputs have none.
    QLabel* captionLabel();
    void applyCaptionColours();

    // What the last setCaption gave.
    bool captionGiven_ = false;
    int givenWidthPx_ = 0;
    QFont givenFont_;
    QLabel* caption_ = nullptr;
    QString captionText_;
    QWidget* input_ = nullptr;
    int captionWidthPx_ = 0;
    bool widthFromText_ = false;
    // The colours setCaptionColours gave before the label was made.
    bool coloursGiven_ = false;
    QColor textColour_;
    QColor backColour_;
};

// Shows an input control's caret and selection in its line. Away from the focus the caret
// stands at the start, so a text wider than the box shows its beginning as a person reads it,
// not scrolled to the end a new text leaves the caret at; the whole text selected (as entering
// a field does) keeps the caret at its start for the same reason.
inline void showCaret(QLineEdit* line, bool focused, int start, int length) {
    if (!focused) {
        line->setCursorPosition(0);
    } else if (length == 0) {
        line->setCursorPosition(start);
    } else if (start == 0 && length == line->text().size()) {
        line->setSelection(length, -length);
    } else {
        line->setSelection(start, length);
    }
}

}  // namespace gv::ui
