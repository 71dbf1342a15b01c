#pragma once

#include <QString>

namespace gv::ui {

// The text of an input control with its caret and selection (SelStart, SelLength), edited
// by key strokes the same way whether a person types on screen or a test sends the keys.
class TextEditState {
  public:
    // Whether `after` is `before` with one run of characters taken out (Backspace, Delete, a
    // selection cut): such an edit is always let through, even past a limit the text broke
    // before. Typing over a selection puts characters in and is not one.
    static bool onlyTakesOut(QStringView before, QStringView after);

    const QString& text() const { return text_; }
    // Replaces the text; the caret goes to its end.
    void setText(const QString& text);
    int selStart() const { return selStart_; }
    int selLength() const { return selLength_; }
    void select(int start, int length);

    // Typing a character replaces the selection. Answers whether the text changed.
    bool type(QChar c);
    bool backspace();
    bool deleteForward();
    // Caret moves; answer false at the edge (nothing to move over).
    bool left();
    bool right();
    void home();
    void end();
    // Inserts a text in place of the selection (a line break), the caret after it.
    void insert(const QString& text);
    // Moves the caret to the line above or below (lines end in LF; a CR before it belongs to
    // the break), keeping its column where the line is long enough; false on the first or last
    // line.
    bool lineUp();
    bool lineDown();
    // A key of the person on the text: Left, Right, Home and End move the caret, Delete
    // deletes; false for every other key.
    bool key(int vk);
    // The same keys with Shift: Left, Right, Home and End move the caret end of the selection,
    // the other end staying; false for every other key.
    bool extend(int vk);
    // A character of the person: Backspace deletes, characters from the blank on replace the
    // selection; false for other control characters.
    bool character(int keyAscii);

    bool atStart() const { return selStart_ == 0 && selLength_ == 0; }
    bool atEnd() const { return selStart_ + selLength_ >= text_.size() && selLength_ == 0; }

  private:
    QString text_;
    int selStart_ = 0;
    int selLength_ = 0;
    // Whether the caret is at the start of the selection (it was extended backwards).
    bool caretAtStart_ = false;
};

}  // namespace gv::ui
