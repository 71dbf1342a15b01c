/*
 * Computes in 128-bit integers, wide enough for a product of two raw values, then returns to 64
 * bits through checked(), which throws where a plain cast would wrap. Products and quotients pass
 * through divideHalfEven() first, so they round alike. Text is read digit by digit with no double
 * in between, and toString() writes text that parse() reads back to the same raw value.
 */
#include "platform/values/currency.h"

#include "platform/values/vb_error.h"

#include <cmath>
#include <limits>

namespace gv {

namespace {

__extension__ typedef __int128 Wide;  // products of two 64-bit values

std::int64_t checked(Wide v) {
    if (v > std::numeric_limits<std::int64_t>::max() || v < std::numeric_limits<std::int64_t>::min()) {
        throw VbError::overflow();
    }
    return static_cast<std::int64_t>(v);
}

// n / d rounded to the nearest integer, halves to the even one.
Wide divideHalfEven(Wide n, Wide d) {
    if (d == 0) {
        throw VbError::divisionByZero();
    }
    if (d < 0) {
        n = -n;
        d = -d;
    }
    Wide q = n / d;
    Wide r = n % d;
    if (r < 0) {
        r = -r;
    }
    const Wide twice = 2 * r;
    // Division truncates toward zero, so rounding moves q away from zero. The direction comes from
    // n because q may be 0 and carry no sign. With d = 10000, n = -25000 is a tie on the even -2
    // and stays, while -35000 goes from -3 to -4.
    if (twice > d || (twice == d && (q % 2 != 0))) {
        q += (n < 0) ? -1 : 1;
    }
    return q;
}

}  // namespace

Currency Currency::fromLong(std::int64_t whole) {
    return fromRaw(checked(Wide(whole) * kScale));
}

Currency Currency::fromDouble(double value) {
    const double scaled = std::nearbyint(value * kScale);  // to nearest, ties to even
    // 2^63 is exact as a double but the largest 64-bit integer is not, so the upper test has to be
    // >=. NaN and infinities stop here too, before a cast that would be undefined for them.
    if (!std::isfinite(scaled) || scaled >= 9223372036854775808.0 || scaled < -9223372036854775808.0) {
        throw VbError::overflow();
    }
    return fromRaw(static_cast<std::int64_t>(scaled));
}

std::optional<Currency> Currency::parse(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    QString digits;  // mantissa digits without the point
    int fractionDigits = 0;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            digits.append(c);
            if (point) {
                ++fractionDigits;
            }
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    long long exponent = 0;
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        bool ok = false;
        exponent = text.mid(i + 1).toLongLong(&ok);
        if (!ok) {
            return std::nullopt;
        }
        i = n;
    }
    if (i != n) {
        return std::nullopt;
    }
    // value = digits x 10^(exponent - fractionDigits); raw = value x 10^4
    const long long shift = exponent - fractionDigits + 4;
    while (digits.size() > 1 && digits.front() == u'0') {
        digits.remove(0, 1);
    }
    const Wide limit = Wide(1) << 100;
    auto accumulate = [&](QStringView ds) {
        Wide v = 0;
        for (QChar d : ds) {
            v = v * 10 + (d.unicode() - u'0');
            // Tested at each digit, so v * 10 cannot outgrow 128 bits however long the text is.
            if (v > limit) {
                throw VbError::overflow();
            }
        }
        return v;
    };
    Wide raw = 0;
    if (shift >= 0) {
        // Zero passes with a large exponent, since the loop below ends at once when raw is 0:
        // "0E999" gives 0.
        if (digits != u"0" && digits.size() + shift > 30) {
            throw VbError::overflow();
        }
        raw = accumulate(digits);
        for (long long k = 0; k < shift && raw != 0; ++k) {
            raw *= 10;
        }
    } else {
        const long long drop = -shift;
        const qsizetype keepCount = drop >= digits.size() ? 0 : digits.size() - drop;
        raw = accumulate(QStringView(digits).left(keepCount));
        // Look at the dropped digits: above, at or below the half.
        const QStringView dropped = QStringView(digits).mid(keepCount);
        // When the dropped part reaches past the digits present, it starts with zeros and lies
        // below a half, so cmp stays -1. "0.00005" drops just "5", a tie on raw 0, and gives 0;
        // "0.00015" ties on raw 1 and gives 2, that is 0.0002.
        const qsizetype leadingZeros = drop - dropped.size();  // dropped digits we never had
        int cmp = -1;
        if (leadingZeros == 0 && !dropped.isEmpty()) {
            const int first = dropped[0].unicode() - u'0';
            bool restNonZero = false;
            for (qsizetype k = 1; k < dropped.size(); ++k) {
                restNonZero = restNonZero || dropped[k] != u'0';
            }
            cmp = first > 5 || (first == 5 && restNonZero) ? 1 : (first == 5 ? 0 : -1);
        }
        if (cmp > 0 || (cmp == 0 && raw % 2 != 0)) {
            ++raw;
        }
    }
    return fromRaw(checked(negative ? -raw : raw));
}

QString Currency::toString() const {
    // Written backwards into one buffer: amounts are turned into text for every row a list or a
    // save handles.
    const Wide v = raw_;
    const Wide a = v < 0 ? -v : v;
    char buffer[32];
    char* const end = buffer + sizeof buffer;
    char* p = end;
    int fraction = static_cast<int>(a % kScale);
    if (fraction != 0) {
        int places = 4;
        // Each trailing zero removed takes a place with it, while zeros right after the point
        // survive: for 1.05, 500 becomes 5 with two places and is written "05".
        while (fraction % 10 == 0) {
            fraction /= 10;
            --places;
        }
        for (; places > 0; --places) {
            *--p = char('0' + fraction % 10);
            fraction /= 10;
        }
        *--p = '.';
    }
    qulonglong whole = static_cast<qulonglong>(a / kScale);
    do {
        *--p = char('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (v < 0) {
        *--p = '-';
    }
    return QString::fromLatin1(p, end - p);
}

std::int64_t Currency::rounded() const {
    return static_cast<std::int64_t>(divideHalfEven(raw_, kScale));
}

Currency Currency::operator-() const {
    return fromRaw(checked(-Wide(raw_)));
}

Currency operator+(Currency a, Currency b) {
    return Currency::fromRaw(checked(Wide(a.raw_) + b.raw_));
}

Currency operator-(Currency a, Currency b) {
    return Currency::fromRaw(checked(Wide(a.raw_) - b.raw_));
}

Currency operator*(Currency a, Currency b) {
    // The raw product carries the scale twice, so one is divided out: 0.0003 * 0.5 is 3 * 5000 =
    // 15000, or 1.5 units, rounded to 0.0002.
    return Currency::fromRaw(checked(divideHalfEven(Wide(a.raw_) * b.raw_, Currency::kScale)));
}

Currency operator*(Currency a, std::int64_t b) {
    return Currency::fromRaw(checked(Wide(a.raw_) * b));
}

Currency operator/(Currency a, Currency b) {
    // The two scales would cancel, so the dividend is scaled up first: 1 / 3 is 10000 * 10000 /
    // 30000 = 3333, or 0.3333.
    return Currency::fromRaw(checked(divideHalfEven(Wide(a.raw_) * Currency::kScale, b.raw_)));
}

Currency operator/(Currency a, std::int64_t b) {
    return Currency::fromRaw(checked(divideHalfEven(a.raw_, b)));
}

}  // namespace gv
