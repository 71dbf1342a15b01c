#pragma once

#include <QString>

namespace gv::ui {

// What the column an input control stands for can store, as far as the person's typing goes:
// a sized text so many characters, a number column so many digits before and after the point
// up to its largest value, with a minus sign or without. An input control takes no keystroke,
// paste or input-method commit that would leave its text beyond it, so a value that cannot be
// stored never gets as far as a conversion or a save.
struct ColumnLimit {
    enum class Kind { None, Text, Number };

    Kind kind = Kind::None;
    int characters = 0;     // Text: at most this many characters
    int wholeDigits = 0;    // Number: digits before the point
    int decimals = 0;       // Number: digits after the point
    bool negative = false;  // Number: a minus sign in front
    double largest = 0;     // Number: the largest value (its magnitude for a negative one)

    static ColumnLimit text(int characters);
    static ColumnLimit number(int wholeDigits, int decimals, bool negative, double largest);

    bool isNumber() const { return kind == Kind::Number; }
    bool isText() const { return kind == Kind::Text; }

    // Whether a text typed by the person fits: a text column its characters; a number column a
    // plain number (ASCII digits, a point and a leading minus where it has them) within its
    // digits and largest value. An empty text, a lone minus or point fit (typing goes on).
    bool fits(QStringView text) const;
    // What the column takes, for a message ("数字 10 桁（2147483647 まで）", "20 文字").
    QString described() const;
};

}  // namespace gv::ui
