/*
 * Converts characters between full and half width through one ordered kana array. wide indexes
 * that array directly, while narrow looks up a reverse table built from it on first use, so both
 * directions follow the same data. Voiced kana change the length: narrow may return more
 * characters than it got and wide fewer. asciiNumber and wideDigits replace characters in place
 * and keep the length.
 */
#include "platform/values/width.h"

#include <QHash>

namespace gv::width {

namespace {

constexpr char16_t kVoicedMark = 0xFF9E;      // ﾞ
constexpr char16_t kSemiVoicedMark = 0xFF9F;  // ﾟ

// Full-width forms of U+FF61..U+FF9F in order.
constexpr char16_t kHalfKanaToFull[] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5,
    0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,
    0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC,
    0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4,
    0x30E6, 0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C};

// Expects a character from kHalfKanaToFull. In the range from カ to ト it would also accept kana
// that are already voiced, such as ガ, but the array does not hold those. From ハ on, the plain,
// voiced and semi-voiced forms follow each other in threes, so only every third one counts.
bool takesVoicedMark(char16_t full) {
    return (full >= 0x30AB && full <= 0x30C8 && full != 0x30C3) ||
           (full >= 0x30CF && full <= 0x30DB && (full - 0x30CF) % 3 == 0) || full == 0x30A6;
}

bool takesSemiVoicedMark(char16_t full) {
    return full >= 0x30CF && full <= 0x30DB && (full - 0x30CF) % 3 == 0;
}

// The voiced form is the next code point, カ 0x30AB to ガ 0x30AC, except for ウ, whose voiced form ヴ
// lies apart at 0x30F4.
char16_t voiced(char16_t full) {
    return full == 0x30A6 ? 0x30F4 : full + 1;
}

// Half-width katakana (one or two characters) for each full-width katakana that has one.
const QHash<char16_t, QString>& fullToHalfKana() {
    static const QHash<char16_t, QString> table = [] {
        QHash<char16_t, QString> t;
        for (char16_t i = 0; i < std::size(kHalfKanaToFull); ++i) {
            const char16_t half = 0xFF61 + i;
            const char16_t full = kHalfKanaToFull[i];
            t.insert(full, QString(QChar(half)));
            // ウ comes before ｶ in the half-width order, so this test passes it over and ヴ gets its
            // own entry after the loop.
            if (half >= 0xFF76 && takesVoicedMark(full)) {  // from ｶ on: the kana that voice
                t.insert(voiced(full), QString(QChar(half)) + QChar(kVoicedMark));
            }
            if (takesSemiVoicedMark(full)) {
                // The semi-voiced form is two code points on: ハ 0x30CF gives パ 0x30D1.
                t.insert(full + 2, QString(QChar(half)) + QChar(kSemiVoicedMark));
            }
        }
        t.insert(0x30F4, QStringLiteral("ｳﾞ"));
        return t;
    }();
    return table;
}

}  // namespace

QString narrow(QStringView text) {
    const auto& kana = fullToHalfKana();
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // asciiForm returns its input when there is no ASCII form, so a difference means a
        // conversion was found.
        if (const char16_t ascii = asciiForm(u); ascii != u) {
            out.append(QChar(ascii));
        } else if (u == 0x2019) {
            out.append(u'\'');
        } else if (u == 0x201D) {
            out.append(u'"');
        } else if (u == 0xFFE5) {
            out.append(QChar(0x00A5));
        } else if (const auto it = kana.constFind(u); it != kana.constEnd()) {
            out.append(*it);
        } else {
            out.append(c);
        }
    }
    return out;
}

QString wide(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // The blank and both quotes must be tested before the general ASCII range, because their
        // wide forms do not follow its fixed offset: ' would otherwise become 0xFF07 instead of
        // 0x2019.
        if (u == u' ') {
            out.append(QChar(0x3000));
        } else if (u == u'\'') {
            out.append(QChar(0x2019));
        } else if (u == u'"') {
            out.append(QChar(0x201D));
        } else if (u > 0x20 && u < 0x7F) {
            out.append(QChar(char16_t(u + 0xFEE0)));
        } else if (u == 0x00A5) {
            out.append(QChar(0xFFE5));
        } else if (u >= 0xFF61 && u <= 0xFF9F) {
            const char16_t full = kHalfKanaToFull[u - 0xFF61];
            // At the end of the text the mark is 0, which matches neither sound mark, so the last
            // kana converts alone.
            const char16_t mark = i + 1 < text.size() ? text[i + 1].unicode() : 0;
            // ｶﾞ becomes ガ and the extra step skips the mark used. After a kana that cannot take
            // it, as in ｱﾞ, the mark stays for the next turn and becomes ゛. The lower bound 0xFF73
            // is ｳ, which lets ｳﾞ become ヴ.
            if (mark == kVoicedMark && u >= 0xFF73 && takesVoicedMark(full)) {
                out.append(QChar(voiced(full)));
                ++i;
            } else if (mark == kSemiVoicedMark && takesSemiVoicedMark(full)) {
                out.append(QChar(char16_t(full + 2)));
                ++i;
            } else {
                out.append(QChar(full));
            }
        } else {
            out.append(text[i]);
        }
    }
    return out;
}

QString asciiNumber(QStringView text) {
    QString out = text.toString();
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= 0xFF10 && u <= 0xFF19) {  // ０-９
            c = QChar(char16_t(u - 0xFEE0));
        } else if (u == 0xFF0B) {
            c = u'+';
        } else if (u == 0xFF0D || u == 0x2212 || u == 0x30FC) {  // －, −, ー
            c = u'-';
        } else if (u == 0xFF0E || u == 0x3002) {  // ．, 。
            c = u'.';
        } else if (u == 0xFF0C || u == 0x3001) {  // ，, 、
            c = u',';
        }
    }
    return out;
}

// Letters, symbols and blanks stay as they are, where wide would convert them too.
QString wideDigits(QStringView text) {
    QString out = text.toString();
    for (QChar& c : out) {
        if (c >= u'0' && c <= u'9') {
            c = QChar(char16_t(c.unicode() + 0xFEE0));
        }
    }
    return out;
}

}  // namespace gv::width
