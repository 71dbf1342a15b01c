/*
 * Turns a value into text by a format pattern. Null and Empty give an empty text, and an empty
 * pattern leaves the work to cstr. Plain number patterns on whole numbers and amounts are first
 * tried in integer arithmetic; whatever that path declines is cut into pieces and formatted as a
 * date or as a number. The number branch brings the value into decimal digits, rounds them and
 * lays them out around the pattern's literal text. Both number paths must round, group and sign
 * alike, so a change to one needs the same change in the other.
 */
#include "platform/values/number_text.h"
#include "platform/values/vb.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace gv::vb {

namespace {

// A decimal number as digits with the position of the point (digits before it).
struct Decimal {
    // The value is 0.digits times ten to the power of point: 1234.5 is "12345" with point 4. The
    // point may lie outside the digits: 0.05 from a double has point -1, and 1E+20 has point 21
    // with only 15 digits.
    bool negative = false;
    QString digits = QStringLiteral("0");
    int point = 1;
};

// Takes digits with an optional minus and point, and no exponent. Without a point in the text, the
// point goes after the last digit.
Decimal decimalFromPlain(QString text) {  // "-1234.5"
    Decimal d;
    if (text.startsWith(u'-')) {
        d.negative = true;
        text.remove(0, 1);
    }
    const qsizetype dot = text.indexOf(u'.');
    d.point = static_cast<int>(dot < 0 ? text.size() : dot);
    d.digits = dot < 0 ? text : text.left(dot) + text.mid(dot + 1);
    return d;
}

// Doubles show with the 15 significant digits the runtime kept.
Decimal decimalFromDouble(double x) {
    Decimal d;
    if (x == 0) {
        return d;
    }
    d.negative = x < 0;
    // One digit before the point and 14 after it make the 15 significant digits. 1234.5 gives
    // "1.23450000000000e+03", so the exponent 3 plus one puts the point after four digits.
    const QString e = QString::number(std::fabs(x), 'e', 14);  // d.dddddddddddddde+xx
    const qsizetype epos = e.indexOf(u'e');
    d.digits = e.left(epos).remove(u'.');
    d.point = e.mid(epos + 1).toInt() + 1;
    return d;
}

// Round to `decimals` places, halves away from zero.
void roundAway(Decimal& d, int decimals) {
    // The number of leading digits that survive. When nothing lies beyond them there is nothing to
    // round, and missing zeros are filled in by formatNumber.
    const int keep = d.point + decimals;
    if (keep >= d.digits.size()) {
        return;
    }
    // The first digit is more than one place beyond the last one shown, so the value is under half
    // a unit and becomes zero: 0.004 to one decimal has point -2 and keep -1.
    if (keep < 0) {
        d.digits = QStringLiteral("0");
        d.point = 1;
        return;
    }
    const bool up = d.digits[keep] >= u'5';
    QString kept = d.digits.left(keep);
    // The carry runs left through the nines. 9.96 to one decimal keeps "99", turns it into "00",
    // then gets a leading 1 and a point moved to 2, which reads 10.0. With keep 0 the loop does
    // not run and the new 1 is the whole result: 0.06 becomes 0.1.
    if (up) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            if (kept[i] == u'9') {
                kept[i] = u'0';
            } else {
                kept[i] = QChar(kept[i].unicode() + 1);
                break;
            }
        }
        if (i < 0) {
            kept.prepend(u'1');
            ++d.point;
        }
    }
    d.digits = kept.isEmpty() ? QStringLiteral("0") : kept;
    // All digits were cut without rounding up, so the number takes the standard form of zero.
    if (kept.isEmpty()) {
        d.point = 1;
    }
}

bool isZero(const Decimal& d) {
    for (QChar c : d.digits) {
        if (c != u'0') {
            return false;
        }
    }
    return true;
}

// Literal text of a pattern: \x and "...".
struct Piece {
    bool literal;
    QString text;
};

// Splits the pattern so that later steps can tell literal text from format characters. A piece
// that is not literal holds exactly one character, which the date code relies on when it counts
// runs. A quote left open reaches to the end of the pattern, and a backslash at the very end
// stands for itself.
QList<Piece> tokenize(QStringView pattern) {
    QList<Piece> pieces;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'\\' && i + 1 < pattern.size()) {
            pieces.append({true, pattern[++i]});
        } else if (c == u'"') {
            const qsizetype end = pattern.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            pieces.append({true, pattern.mid(i + 1, stop - i - 1).toString()});
            i = stop;
        } else {
            pieces.append({false, c});
        }
    }
    return pieces;
}

// One unquoted date letter, in either case, makes the whole pattern a date pattern; quoted or
// escaped letters do not count.
bool isDatePattern(const QList<Piece>& pieces) {
    for (const Piece& p : pieces) {
        if (!p.literal && QStringLiteral("yYmMdDhHnNsS").contains(p.text)) {
            return true;
        }
    }
    return false;
}

QString formatNumber(Decimal d, const QList<Piece>& pieces) {
    auto placeholder = [](const Piece& p) {
        return !p.literal && (p.text == u"#" || p.text == u"0" || p.text == u"," || p.text == u".");
    };
    // The span from the first to the last placeholder is where the number goes. Text before it
    // becomes the prefix and text after it the suffix; with no placeholder at all the whole
    // pattern is prefix and no digits are shown.
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (placeholder(pieces[i])) {
            first = first < 0 ? i : first;
            last = i;
        }
    }
    QString prefix;
    QString suffix;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (first < 0 || i < first) {
            prefix += pieces[i].text;
        } else if (i > last) {
            suffix += pieces[i].text;
        }
    }
    int minInt = 0;
    int decimals = 0;
    int minFraction = 0;
    bool grouping = false;
    bool point = false;
    for (qsizetype i = first; first >= 0 && i <= last; ++i) {
        const QString& t = pieces[i].text;
        if (t == u".") {
            point = true;
        } else if (t == u",") {
            // A comma asks for grouping in threes wherever it stands before the point; after the
            // point it has no effect.
            grouping = grouping || !point;
        } else if (point) {
            ++decimals;
            if (t == u"0") {
                // The position of the last 0 after the point is the least number of decimals
                // shown: "0.0#" gives 1 and "0.#0" gives 2.
                minFraction = decimals;
            }
        } else if (t == u"0") {
            ++minInt;
        }
    }
    // Rounding must come before the digits are split, since a carry can lengthen the whole part
    // and move the point.
    roundAway(d, decimals);
    QString whole;
    for (int i = 0; i < d.point; ++i) {
        whole += i < d.digits.size() ? d.digits[i] : u'0';
    }
    // Leading zeros go first and only as many as the pattern's 0s demand come back, so zero under
    // "#" shows nothing and under "0" shows "0".
    while (!whole.isEmpty() && whole.front() == u'0') {
        whole.remove(0, 1);
    }
    while (whole.size() < minInt) {
        whole.prepend(u'0');
    }
    if (grouping) {
        // Works from right to left, so an inserted comma does not shift the places still to come:
        // 1234567 gets commas at 4 and then at 1.
        for (qsizetype pos = whole.size() - 3; pos > 0; pos -= 3) {
            whole.insert(pos, u',');
        }
    }
    QString fraction;
    for (int i = 0; i < decimals; ++i) {
        // An index before the digits stands for a zero behind the point: 0.05 with point -1 reads
        // indexes -1 and 0, giving "05".
        const int idx = d.point + i;
        fraction += (idx >= 0 && idx < d.digits.size()) ? d.digits[idx] : u'0';
    }
    while (fraction.size() > minFraction && fraction.endsWith(u'0')) {
        fraction.chop(1);
    }
    QString body = whole;
    // The point stays even when all decimals were dropped: 5 under "0.##" gives "5.".
    if (point) {
        body += u'.' + fraction;
    }
    // Tested after rounding, so -0.001 under "0.00" has no minus. The sign goes in front of the
    // prefix, not between prefix and digits.
    const bool minus = d.negative && !isZero(d) && !body.isEmpty();
    return (minus ? QStringLiteral("-") : QString()) + prefix + body + suffix;
}

QString two(int v) {
    return QString::number(v).rightJustified(2, u'0');
}

QString formatDate(OaDate date, const QList<Piece>& pieces) {
    const QDate d = date.date();
    const QTime t = date.time();
    QString out;
    // Separators and literals leave this flag alone, so in "hh:mm" it still holds at the m; the
    // next letter token clears it.
    bool afterHour = false;  // "m" right after an hour token means minutes
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        if (p.literal) {
            out += p.text;
            continue;
        }
        const QChar c = p.text[0].toLower();
        // Counts equal letters regardless of case. Each token then caps run at the length it
        // understands, and the loop skips only that many, so the rest begins a new token: "yyyyyy"
        // reads as "yyyy" and "yy".
        qsizetype run = 1;
        while (i + run < pieces.size() && !pieces[i + run].literal &&
               pieces[i + run].text[0].toLower() == c) {
            ++run;
        }
        // Looks past separators and literals to the next letter, so the m in "mm:ss" means minutes
        // without an hour before it.
        auto nextIsSecond = [&] {
            for (qsizetype k = i + run; k < pieces.size(); ++k) {
                const QChar n = pieces[k].text[0].toLower();
                if (pieces[k].literal || !n.isLetter()) {
                    continue;
                }
                return n == u's';
            }
            return false;
        };
        switch (c.unicode()) {
            case u'y':
                if (run >= 4) {
                    out += QString::number(d.year()).rightJustified(4, u'0');
                    run = 4;
                } else if (run >= 2) {
                    out += two(d.year() % 100);
                    run = 2;
                } else {
                    out += QString::number(d.dayOfYear());
                }
                break;
            case u'm':
                run = std::min<qsizetype>(run, 2);
                if (afterHour || nextIsSecond()) {
                    out += run == 2 ? two(t.minute()) : QString::number(t.minute());
                } else {
                    out += run == 2 ? two(d.month()) : QString::number(d.month());
                }
                break;
            case u'd':
                run = std::min<qsizetype>(run, 2);
                out += run == 2 ? two(d.day()) : QString::number(d.day());
                break;
            case u'h':
                run = std::min<qsizetype>(run, 2);
                out += run == 2 ? two(t.hour()) : QString::number(t.hour());
                break;
            case u'n':
                run = std::min<qsizetype>(run, 2);
                out += run == 2 ? two(t.minute()) : QString::number(t.minute());
                break;
            case u's':
                run = std::min<qsizetype>(run, 2);
                out += run == 2 ? two(t.second()) : QString::number(t.second());
                break;
            default:
                out += p.text;
                // Only one character was written, so run goes back to 1; otherwise the repeats in
                // "//" would be skipped.
                run = 1;
                break;
        }
        if (c.isLetter()) {
            afterHour = c == u'h';
        }
        i += run - 1;
    }
    return out;
}

// The plain number patterns ("#,###", "##0.00", "#0", "0000") of a whole number or an amount:
// the grids format every amount they show with one of them, so these are worked out in integer
// arithmetic without building the general path's pieces. Answers nothing for any other pattern
// or value, which then take the general path; both give the same text.
std::optional<QString> formatPlainNumber(Kind kind, const Value& v, QStringView pattern) {
    int minInt = 0;
    int decimals = 0;
    int minFraction = 0;
    bool grouping = false;
    bool point = false;
    for (const QChar c : pattern) {
        switch (c.unicode()) {
            case u'.':
                // A second point is left to the general path.
                if (point) {
                    return std::nullopt;
                }
                point = true;
                break;
            case u',':
                grouping = grouping || !point;
                break;
            case u'0':
            case u'#':
                if (point) {
                    ++decimals;
                    minFraction = c == u'0' ? decimals : minFraction;
                } else {
                    minInt += c == u'0' ? 1 : 0;
                }
                break;
            default:
                return std::nullopt;
        }
    }
    // The value in ten-thousandths; whole numbers of up to 14 digits so that it cannot overflow.
    std::int64_t raw = 0;
    if (kind == Kind::Currency) {
        raw = v.value<Currency>().raw();
    } else if (kind == Kind::Integer || kind == Kind::Long) {
        // Scaling whole numbers to the unit of Currency lets one calculation serve both.
        raw = clnglng(v) * Currency::kScale;  // exact for these kinds
    } else {
        return std::nullopt;
    }
    // The value has four decimals and fractionDigits four places. The limit of 20 forced digits,
    // with their commas, point, decimals and sign, also keeps the text well inside the 64
    // characters of buffer.
    if (decimals > 4 || minInt > 20) {
        return std::nullopt;
    }
    const bool negative = raw < 0;
    // Negating as unsigned gives the right magnitude even for the lowest 64-bit value, whose
    // signed negation would overflow.
    std::uint64_t magnitude = negative ? 0 - std::uint64_t(raw) : std::uint64_t(raw);
    // Round to the decimals shown, halves away from zero.
    std::uint64_t step = 1;
    for (int i = decimals; i < 4; ++i) {
        step *= 10;
    }
    // 1234.565 to two decimals is 12345650 with step 100: quotient 123456, remainder 50, so
    // 123457. With four decimals step is 1 and remainder and half are both 0, which would add one
    // each time without the step > 1 test.
    magnitude = magnitude / step + (magnitude % step >= step / 2 && step > 1 ? 1 : 0);
    std::uint64_t fractionScale = 1;
    for (int i = 0; i < decimals; ++i) {
        fractionScale *= 10;
    }
    std::uint64_t whole = magnitude / fractionScale;
    std::uint64_t fraction = magnitude % fractionScale;

    char16_t buffer[64];
    // The text is written backwards from the end of buffer, and at marks its first character.
    // Decimals therefore come first, then the point, the whole part and last the sign.
    int at = 64;
    int digits = 0;
    if (point) {
        char16_t fractionDigits[4];
        for (int i = decimals - 1; i >= 0; --i) {
            fractionDigits[i] = char16_t(u'0' + fraction % 10);
            fraction /= 10;
        }
        int shown = decimals;
        while (shown > minFraction && fractionDigits[shown - 1] == u'0') {
            --shown;
        }
        for (int i = shown - 1; i >= 0; --i) {
            buffer[--at] = fractionDigits[i];
        }
        buffer[--at] = u'.';
    }
    // Zero with no forced digit skips the loop, which leaves the whole part empty as in
    // formatNumber.
    while (whole > 0 || digits < minInt) {
        if (grouping && digits > 0 && digits % 3 == 0) {
            buffer[--at] = u',';
        }
        buffer[--at] = char16_t(u'0' + whole % 10);
        whole /= 10;
        ++digits;
    }
    // The magnitude is the rounded one here, so a negative amount that rounds to zero loses its
    // minus.
    if (negative && magnitude != 0 && at < 64) {
        buffer[--at] = u'-';
    }
    return QString::fromUtf16(buffer + at, 64 - at);
}

}  // namespace

QString format(const Value& v, QStringView pattern) {
    const Kind kind = kindOf(v);
    if (kind == Kind::Null || kind == Kind::Empty) {
        return {};
    }
    if (pattern.isEmpty()) {
        return cstr(v);
    }
    if (auto plain = formatPlainNumber(kind, v, pattern)) {
        return *std::move(plain);
    }
    return detail::formatGeneral(kind, v, pattern);
}

namespace detail {

// Repeats the checks of format for Null, Empty and an empty pattern, so a direct call gives the
// same answers.
QString formatGeneral(Kind kind, const Value& v, QStringView pattern) {
    if (kind == Kind::Null || kind == Kind::Empty) {
        return {};
    }
    if (pattern.isEmpty()) {
        return cstr(v);
    }
    const QList<Piece> pieces = tokenize(pattern);
    if (isDatePattern(pieces)) {
        // A text is read as a date first and as a serial number second; if it is neither, it comes
        // back unchanged. Numeric text goes through cdbl so that cdate gets a number.
        if (kind == Kind::String) {
            const QString text = v.toString();
            if (const auto serial = detail::parseDateText(text)) {
                return formatDate(OaDate(*serial), pieces);
            }
            if (!isNumeric(text)) {
                return text;
            }
        }
        return formatDate(cdate(kind == Kind::String ? Value(cdbl(v)) : v), pieces);
    }
    Decimal d;
    // Currency and whole numbers arrive as decimal text without passing through a double, so their
    // digits are not cut to 15.
    switch (kind) {
        case Kind::Currency:
            d = decimalFromPlain(v.value<Currency>().toString());
            break;
        case Kind::Integer:
        case Kind::Long:
            d = decimalFromPlain(QString::number(clnglng(v)));
            break;
        case Kind::String: {
            const auto normal = detail::normaliseNumber(v.toString());
            if (!normal) {
                return v.toString();
            }
            // decimalFromPlain cannot read an exponent, so such a number goes through a double.
            if (normal->contains(u'E')) {
                d = decimalFromDouble(normal->toDouble());
            } else {
                d = decimalFromPlain(*normal);
            }
            break;
        }
        case Kind::Single:
            // Widened directly, a Single 0.1 would show as 0.100000001490116; the detour through a
            // seven-digit text gives 0.1.
            d = decimalFromDouble(QString::number(v.toFloat(), 'g', 7).toDouble());  // Single keeps 7 digits
            break;
        default:
            d = decimalFromDouble(cdbl(v));
            break;
    }
    return formatNumber(d, pieces);
}

}  // namespace detail

}  // namespace gv::vb
