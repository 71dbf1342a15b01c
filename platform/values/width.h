#pragma once

#include <QString>
#include <QStringView>

// Full-width / half-width conversion as the Japanese system converted texts.
namespace gv::width {

// One character's ASCII form where it has one: a full-width letter, digit or symbol, or the
// ideographic blank; any other character as it is. Numbers and dates are read through it, and
// narrow starts from it.
constexpr char16_t asciiForm(char16_t u) {
    if (u >= 0xFF01 && u <= 0xFF5E) {
        return char16_t(u - 0xFEE0);
    }
    return u == 0x3000 ? u' ' : u;
}

// To half width: full-width letters, digits, symbols and the ideographic blank, katakana
// and its punctuation; a voiced or semi-voiced katakana splits into its base and ﾞ / ﾟ.
// Hiragana, kanji and katakana without a half-width form stay.
QString narrow(QStringView text);
// To full width: ASCII letters, digits, symbols and the blank, half-width katakana with a
// following ﾞ / ﾟ recombined into one voiced or semi-voiced character.
QString wide(QStringView text);
// Only the digits 0-9 to their full-width forms (era and date part texts).
QString wideDigits(QStringView text);
// A number typed with the input method on, in ASCII: full-width digits, plus and minus signs,
// point and comma, the minus sign U+2212, and what the input method gives in kana mode for the
// keys of the minus sign, point and comma (ー, 。, 、). Every other character stays, one for one,
// so a caret or selection keeps its place.
QString asciiNumber(QStringView text);

}  // namespace gv::width
