/*
 * Describes what a column accepts, tests a text against it and words the limit for the person. The
 * two factories set the kind and the fields that kind reads; fits and described then branch on the
 * kind. A number is checked as written, digit by digit, before its value is compared with the
 * largest.
 */
#include "platform/ui/column_limit.h"

#include <cmath>

namespace gv::ui {

ColumnLimit ColumnLimit::text(int characters) {
    ColumnLimit limit;
    limit.kind = Kind::Text;
    limit.characters = characters;
    return limit;
}

ColumnLimit ColumnLimit::number(int wholeDigits, int decimals, bool negative, double largest) {
    ColumnLimit limit;
    limit.kind = Kind::Number;
    limit.wholeDigits = wholeDigits;
    limit.decimals = decimals;
    limit.negative = negative;
    limit.largest = largest;
    return limit;
}

bool ColumnLimit::fits(QStringView text) const {
    switch (kind) {
        case Kind::None:
            return true;
        case Kind::Text:
            // Size counts UTF-16 units, so a character outside the basic plane counts as two.
            return text.size() <= characters;
        case Kind::Number:
            break;
    }
    int whole = 0;
    int fraction = 0;
    bool point = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'-' && i == 0 && negative) {
            continue;
        }
        // A second point, or one where no decimals are allowed, falls through to the digit test
        // and is refused.
        if (c == u'.' && !point && decimals > 0) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9') {
            return false;
        }
        // Leading zeros take no place of the value.
        if (!point && (whole > 0 || c != u'0')) {
            ++whole;
        }
        fraction += point ? 1 : 0;
    }
    // "007.50" counts one whole digit and two decimals; "100" counts three, since zeros after the
    // first other digit do count.
    if (whole > wholeDigits || fraction > decimals) {
        return false;
    }
    bool ok = false;
    const double value = text.toString().toDouble(&ok);
    // Text that is no number yet, such as an empty one or a lone "-", passes. The sign is ignored:
    // with a largest of 500, "-501" is refused.
    return !ok || std::abs(value) <= largest;
}

QString ColumnLimit::described() const {
    switch (kind) {
        case Kind::None:
            return {};
        case Kind::Text:
            return QStringLiteral("%1 文字まで").arg(characters);
        case Kind::Number:
            break;
    }
    // The 'f' format writes a large limit out in full instead of with an exponent.
    const QString largestText = QString::number(largest, 'f', decimals);
    if (decimals > 0) {
        return QStringLiteral("数字 %1 桁・小数 %2 桁まで（%3 まで）")
            .arg(wholeDigits)
            .arg(decimals)
            .arg(largestText);
    }
    return QStringLiteral("数字 %1 桁まで（%2 まで）").arg(wholeDigits).arg(largestText);
}

}  // namespace gv::ui
