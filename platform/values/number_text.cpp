/*
 * Turns number and date texts as people type them into one strict form, or nullopt. Apart from
 * plain digits, which are returned at once, a text is first folded to ASCII forms.
 * normaliseNumber() then walks it once from left to right with the index i, and anything still
 * unread at the end makes it no number. parseDateText() matches one of two patterns and leaves it
 * to QDate and QTime to refuse impossible values.
 */
#include "platform/values/number_text.h"

#include "platform/values/oa_date.h"
#include "platform/values/width.h"

#include <QRegularExpression>

#include <algorithm>

namespace gv::vb::detail {

namespace {

// Full-width forms and the ideographic blank read as their ASCII forms; every yen sign
// (half-width, full-width and the code page's backslash) reads as one marker.
QString asciiForms(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        out.append(QChar(u == 0xFFE5 || u == 0x00A5 ? u'\\' : gv::width::asciiForm(u)));
    }
    return out;
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

std::optional<QString> radixNumber(QStringView digits, int radix) {
    // Eight hex or eleven octal digits are the most that 32 bits need. Eleven octal digits can
    // hold 33 bits, hence the second test on the value.
    if (digits.isEmpty() || digits.size() > (radix == 16 ? 8 : 11)) {
        return std::nullopt;
    }
    bool ok = false;
    const qulonglong v = digits.toULongLong(&ok, radix);
    if (!ok || v > 0xFFFFFFFFull) {
        return std::nullopt;
    }
    // Up to four hex digits make an Integer, more a Long; both wrap to negative.
    const bool shortForm = radix == 16 ? digits.size() <= 4 : v <= 0xFFFF;
    // &HFFFF has four digits and gives -1, while &H0FFFF has five and gives 65535. Octal goes by
    // value instead, so &O177777, which is 65535, also gives -1.
    const long long signedValue = shortForm ? static_cast<qint16>(v) : static_cast<qint32>(v);
    return QString::number(signedValue);
}

}  // namespace

std::optional<QString> normaliseNumber(QStringView input) {
    // Most texts read as numbers are plain digits, with a minus at most (codes, amounts, a column's
    // value made text): they are their own normal form.
    const qsizetype first = input.startsWith(u'-') ? 1 : 0;
    // An empty text or a lone "-" fails the size test and is refused further down. Leading zeros
    // are kept as typed.
    if (input.size() > first && std::all_of(input.begin() + first, input.end(), isAsciiDigit)) {
        return input.toString();
    }
    const QString text = asciiForms(input);
    qsizetype i = 0;
    qsizetype n = text.size();
    while (i < n && isBlank(text[i])) {
        ++i;
    }
    while (n > i && isBlank(text[n - 1])) {
        --n;
    }
    if (i == n) {
        return std::nullopt;
    }
    if (text[i] == u'&' && i + 1 < n) {
        const QChar r = text[i + 1].toUpper();
        if (r == u'H') {
            return radixNumber(QStringView(text).mid(i + 2, n - i - 2), 16);
        }
        if (r == u'O') {
            return radixNumber(QStringView(text).mid(i + 2, n - i - 2), 8);
        }
        return std::nullopt;
    }

    bool negative = false;
    // The sign and currency flags are shared by the leading and trailing loops, so each decoration
    // counts once in the whole text: "100-" gives "-100", but "-100-" leaves its last sign unread
    // and is refused.
    bool sign = false;
    bool currency = false;
    bool paren = false;
    auto skipBlanks = [&] {
        while (i < n && isBlank(text[i])) {
            ++i;
        }
    };
    // Leading decorations: "(", a yen sign and a sign in either order.
    if (text[i] == u'(') {
        paren = true;
        ++i;
        skipBlanks();
    }
    for (int pass = 0; pass < 2 && i < n; ++pass) {
        if (text[i] == u'\\' && !currency) {
            currency = true;
            ++i;
            skipBlanks();
        } else if ((text[i] == u'-' || text[i] == u'+') && !sign) {
            sign = true;
            negative = text[i] == u'-';
            ++i;
            skipBlanks();
        }
    }

    QString digits;
    QString fraction;
    bool anyDigit = false;
    // A comma is skipped anywhere after the first digit, whatever the group sizes: "1,234" and
    // "12,34" both give "1234", while ",123" is refused.
    while (i < n && (isAsciiDigit(text[i]) || (text[i] == u',' && anyDigit))) {
        if (text[i] != u',') {
            digits.append(text[i]);
            anyDigit = true;
        }
        ++i;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && isAsciiDigit(text[i])) {
            fraction.append(text[i]);
            anyDigit = true;
            ++i;
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    QString exponent;
    // D marks an exponent as E does but is written out as E, and a plus is dropped: "1.5D+3"
    // becomes "1.5E3".
    if (i < n && (text[i] == u'E' || text[i] == u'e' || text[i] == u'D' || text[i] == u'd')) {
        ++i;
        if (i < n && (text[i] == u'-' || text[i] == u'+')) {
            if (text[i] == u'-') {
                exponent.append(u'-');
            }
            ++i;
        }
        const qsizetype start = i;
        while (i < n && isAsciiDigit(text[i])) {
            exponent.append(text[i]);
            ++i;
        }
        if (i == start || i - start > 5) {
            return std::nullopt;
        }
    }
    // Trailing decorations: blanks, a yen sign, a sign, ")".
    skipBlanks();
    for (int pass = 0; pass < 2 && i < n; ++pass) {
        if (text[i] == u'\\' && !currency) {
            currency = true;
            ++i;
            skipBlanks();
        } else if ((text[i] == u'-' || text[i] == u'+') && !sign) {
            sign = true;
            negative = text[i] == u'-';
            ++i;
            skipBlanks();
        }
    }
    if (paren) {
        // Parentheses already mean negative, so a sign together with them is refused: "(100)"
        // gives "-100", "(-100)" gives nullopt.
        if (i >= n || text[i] != u')' || sign) {
            return std::nullopt;
        }
        negative = true;
        ++i;
        skipBlanks();
    }
    if (i != n) {
        return std::nullopt;
    }
    QString out = negative ? QStringLiteral("-") : QString();
    // ".5" has no whole digits and becomes "0.5"; "5." has an empty fraction and becomes "5".
    out += digits.isEmpty() ? QStringLiteral("0") : digits;
    if (!fraction.isEmpty()) {
        out += u'.' + fraction;
    }
    if (!exponent.isEmpty()) {
        out += u'E' + exponent;
    }
    return out;
}

namespace {

int windowedYear(int y, qsizetype digits) {
    if (digits > 2) {
        return y;
    }
    // 29 becomes 2029 and 30 becomes 1930; a year typed with three or more digits never gets here.
    return y < 30 ? 2000 + y : 1900 + y;
}

}  // namespace

std::optional<double> parseDateText(QStringView input) {
    const QString text = asciiForms(input).trimmed();
    static const QRegularExpression timeRe(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));
    static const QRegularExpression dateRe(
        QStringLiteral("^(\\d{1,4})([/\\-年])(\\d{1,2})[/"
                       "\\-月](\\d{1,4})日?(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?$"));
    int hour = 0;
    int minute = 0;
    int second = 0;
    // A time alone stays on this day, whose serial is 0, so "6:00" gives 0.25.
    QDate date(1899, 12, 30);
    if (const auto t = timeRe.match(text); t.hasMatch()) {
        hour = t.captured(1).toInt();
        minute = t.captured(2).toInt();
        second = t.captured(3).toInt();
    } else if (const auto d = dateRe.match(text); d.hasMatch()) {
        const QString a = d.captured(1);
        const QString b = d.captured(3);
        const QString c = d.captured(4);
        // With 年 the year has come first, so the last number can only be a day.
        if (d.captured(2) == u"年" && c.size() > 2) {
            return std::nullopt;
        }
        // Three or more digits mark a year. "5/3/2024" has it last and is read month first,
        // "24/5/3" has none and is read year first, and "2024/5/2024" is refused for having two.
        if (a.size() >= 3 || (c.size() <= 2)) {
            if (c.size() > 2) {
                return std::nullopt;
            }
            date = QDate(windowedYear(a.toInt(), a.size()), b.toInt(), c.toInt());  // y/m/d
        } else {
            date = QDate(windowedYear(c.toInt(), c.size()), a.toInt(), b.toInt());  // m/d/yyyy
        }
        if (!d.captured(5).isEmpty()) {
            hour = d.captured(5).toInt();
            minute = d.captured(6).toInt();
            second = d.captured(7).toInt();
        }
    } else {
        return std::nullopt;
    }
    const QTime time(hour, minute, second);
    // The patterns only count digits, so 2024/2/30 or 25:00 matches them and is stopped here.
    if (!date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    return OaDate::fromParts(date, time).serial;
}

}  // namespace gv::vb::detail
