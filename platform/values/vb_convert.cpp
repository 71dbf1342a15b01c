/*
 * Converts loosely typed values to text, numbers, amounts, dates and booleans, and tests and
 * compares them. kindOf sorts a value by its type id, and most functions switch on its answer.
 * Stored whole numbers are read directly by exactWhole, other numeric kinds through numberOf, and
 * texts through a parse. A value with no reading raises type mismatch and a result out of range
 * raises overflow, while the functions ending in OrZero ask isNumeric first and give 0 where it
 * says no.
 */
#include "platform/values/number_text.h"
#include "platform/values/vb.h"

#include <QLocale>

#include <cmath>
#include <iterator>
#include <limits>

namespace gv::vb {

// Asked of nearly every value the layers touch: the built-in types are told apart by one switch,
// the system's own types by ids looked up once.
Kind kindOf(const Value& v) {
    const int id = typeIdOf(v);
    switch (id) {
        case QMetaType::UnknownType:
            return Kind::Empty;
        case QMetaType::Bool:
            return Kind::Boolean;
        case QMetaType::Short:
        case QMetaType::UChar:
        case QMetaType::SChar:
            return Kind::Integer;
        case QMetaType::Int:
        // An unsigned 16-bit number can reach 65535, beyond an Integer's 32767, so it counts as
        // Long.
        case QMetaType::UShort:
            return Kind::Long;
        case QMetaType::Float:
            return Kind::Single;
        case QMetaType::Double:
        // The 64-bit types and the unsigned 32-bit one can go beyond a Long's range, so they count
        // as Double. cstr therefore shows them to 15 significant digits.
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Long:
            return Kind::Double;
        case QMetaType::QString:
            return Kind::String;
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            return Kind::Date;
        case QMetaType::Nullptr:
            return Kind::Null;
        default:
            break;
    }
    // These ids are given out when the types are registered at run time, so they cannot be case
    // labels in the switch above.
    static const int nullId = qMetaTypeId<DbNull>();
    static const int currencyId = qMetaTypeId<Currency>();
    static const int dateId = qMetaTypeId<OaDate>();
    if (id == nullId) {
        return Kind::Null;
    }
    if (id == currencyId) {
        return Kind::Currency;
    }
    if (id == dateId) {
        return Kind::Date;
    }
    return Kind::Other;
}

bool isNull(const Value& v) {
    return kindOf(v) == Kind::Null;
}

bool isEmpty(const Value& v) {
    return kindOf(v) == Kind::Empty;
}

namespace {

// Call this only for a value of Kind::Date: whatever is not a QDate or QDateTime is taken to hold
// an OaDate.
OaDate dateOf(const Value& v) {
    if (typeIdOf(v) == QMetaType::QDate) {
        return OaDate::fromDate(v.toDate());
    }
    if (typeIdOf(v) == QMetaType::QDateTime) {
        return OaDate::fromDateTime(v.toDateTime());
    }
    return v.value<OaDate>();
}

// Exact value of the numeric kinds; nullopt for texts and others.
// An Integer or Long read as it is stored, without the variant's general conversion.
std::optional<std::int64_t> exactWhole(const Value& v) {
    // cstr and ccur dereference this result untested for Kind::Integer and Kind::Long, so each
    // type that kindOf maps to those kinds needs a case here. constData gives an untyped pointer,
    // so each cast must name exactly the type of its case.
    switch (typeIdOf(v)) {
        case QMetaType::Int:
            return *static_cast<const int*>(v.constData());
        case QMetaType::LongLong:
            return *static_cast<const qlonglong*>(v.constData());
        case QMetaType::Short:
            return *static_cast<const short*>(v.constData());
        case QMetaType::UShort:
            return *static_cast<const ushort*>(v.constData());
        case QMetaType::UChar:
            return *static_cast<const uchar*>(v.constData());
        case QMetaType::SChar:
            return *static_cast<const signed char*>(v.constData());
        default:
            return std::nullopt;
    }
}

// A Double read as it is stored; the other number kinds go through the variant's conversion.
double storedDouble(const Value& v) {
    return typeIdOf(v) == QMetaType::Double ? *static_cast<const double*>(v.constData()) : v.toDouble();
}

// Gives nullopt for String and Other, which sends cdbl on to its text parse or to type mismatch.
// Null and Empty are 0 here, so a caller that must tell them from a real 0 has to ask for the kind
// first.
std::optional<double> numberOf(const Value& v) {
    if (const auto whole = exactWhole(v)) {
        return double(*whole);
    }
    switch (kindOf(v)) {
        case Kind::Empty:
        case Kind::Null:
            return 0.0;
        case Kind::Boolean:
            return v.toBool() ? -1.0 : 0.0;
        case Kind::Integer:
        case Kind::Long:
        case Kind::Single:
        case Kind::Double:
            return storedDouble(v);
        case Kind::Currency:
            return v.value<Currency>().toDouble();
        case Kind::Date:
            return dateOf(v).serial;
        default:
            return std::nullopt;
    }
}

double textToDouble(QStringView text) {
    // Codes and amounts held as texts are mostly plain digits: read without the general
    // conversion, which makes a text of its own and parses it again.
    if (const auto whole = plainWholeNumber(text)) {
        // "-0" is negative zero, as the general conversion reads it.
        return *whole == 0 && text.startsWith(u'-') ? -0.0 : double(*whole);
    }
    const auto normal = detail::normaliseNumber(text);
    if (!normal) {
        throw VbError::typeMismatch();
    }
    bool ok = false;
    const double d = normal->toDouble(&ok);
    // The text already has the form of a number, so a failure here is reported as overflow, not as
    // type mismatch.
    if (!ok || !std::isfinite(d)) {
        throw VbError::overflow();
    }
    return d;
}

QString doubleText(double d, int precision) {
    // Negative zero equals 0 too, so it shows without a sign.
    if (d == 0) {
        return QStringLiteral("0");
    }
    // A whole number of fewer digits than the precision shows as its digits alone; written as
    // an integer it skips the general conversion, which the amounts of every load go through.
    constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // The precision is checked first because it indexes the table. At precision 7, 1234567 shows
    // as its digits, while 10000000 is not below 1e7 and goes on to the general form, "1E+07".
    // Values under 1e15 fit the 64-bit cast.
    if (precision >= 0 && precision < int(std::size(kPowersOfTen)) && std::abs(d) < kPowersOfTen[precision] &&
        d == std::trunc(d)) {
        return QString::number(static_cast<qint64>(d));
    }
    // Cutting to the precision hides binary noise: 0.1 + 0.2 shows as 0.3 at 15 digits.
    QString s = QString::number(d, 'g', precision);
    return s.replace(u'e', u'E');
}

// Digits of a number of 0 to 9999, zero-padded to the width.
void appendPadded(QString& text, int number, int width) {
    // Digits are gathered units first and then written backwards: 5 at width 2 stores one digit,
    // adds one zero and gives "05". The loop runs once even for 0, and stops at four digits to
    // stay inside the buffer, so a larger number would lose its leading digits. That is why
    // dateText checks the year first.
    char16_t digits[4];
    int count = 0;
    do {
        digits[count++] = char16_t(u'0' + number % 10);
        number /= 10;
    } while (number > 0 && count < 4);
    for (int i = count; i < width; ++i) {
        text += u'0';
    }
    while (count > 0) {
        text += QChar(digits[--count]);
    }
}

void appendTime(QString& text, QTime t) {
    // The hour has no leading zero: five past nine shows as 9:05:00.
    appendPadded(text, t.hour(), 1);
    text += u':';
    appendPadded(text, t.minute(), 2);
    text += u':';
    appendPadded(text, t.second(), 2);
}

// Written digit by digit: every date a form shows or a statement carries passes through here.
QString dateText(OaDate d) {
    const QTime t = d.time();
    const QDate day = d.date();
    QString text;
    // Room for the longest usual form, ten characters of date, a space and eight of time.
    text.reserve(19);
    // Day zero shows its time alone, even at midnight: serial 0 gives "0:00:00". On other days
    // midnight is left out and only the date shows.
    if (day != QDate(1899, 12, 30)) {
        if (day.year() >= 0 && day.year() <= 9999) {
            appendPadded(text, day.year(), 4);
            text += u'/';
            appendPadded(text, day.month(), 2);
            text += u'/';
            appendPadded(text, day.day(), 2);
        } else {
            // A serial beyond the date type's years, as the general conversion writes it.
            text = QStringLiteral("%1/%2/%3")
                       .arg(day.year(), 4, 10, QChar(u'0'))
                       .arg(day.month(), 2, 10, QChar(u'0'))
                       .arg(day.day(), 2, 10, QChar(u'0'));
        }
        if (t == QTime(0, 0)) {
            return text;
        }
        text += u' ';
    }
    appendTime(text, t);
    return text;
}

template <typename Int>
Int roundToInt(double d) {
    // nearbyint follows the current rounding mode, and the default one sends 2.5 to 2 and 3.5 to
    // 4.
    const double r = std::nearbyint(d);  // ties to even
    // The range as -2^(n-1) <= r < 2^(n-1): both bounds are exact doubles for every width,
    // where the maximum of a 64-bit integer is not.
    const double lowest = static_cast<double>(std::numeric_limits<Int>::min());
    // Written as a negated range so that NaN, which fails both comparisons, raises overflow and
    // does not reach the cast. For 16 bits, 32767.5 rounds to 32768 and is refused, while -32768.5
    // rounds to -32768 and passes.
    if (!(r >= lowest && r < -lowest)) {
        throw VbError::overflow();
    }
    return static_cast<Int>(r);
}

template <typename Int>
Int wholeNumber(const Value& v) {
    // Whole numbers are checked and narrowed as integers, since a double cannot hold each 64-bit
    // value above 2^53.
    if (const auto whole = exactWhole(v)) {
        if (*whole < std::numeric_limits<Int>::min() || *whole > std::numeric_limits<Int>::max()) {
            throw VbError::overflow();
        }
        return static_cast<Int>(*whole);
    }
    // Amounts also stay clear of doubles, which step by 0.125 near the top of the range:
    // 922337203685477.4999 would turn into a half and round up to 922337203685478, not down to
    // 922337203685477.
    if (kindOf(v) == Kind::Currency) {
        const std::int64_t i = v.value<Currency>().rounded();  // exact, half to even
        if (i < std::numeric_limits<Int>::min() || i > std::numeric_limits<Int>::max()) {
            throw VbError::overflow();
        }
        return static_cast<Int>(i);
    }
    return roundToInt<Int>(cdbl(v));
}

}  // namespace

bool isNoDate(const Value& v) {
    switch (kindOf(v)) {
        case Kind::Empty:
        case Kind::Null:
            return true;
        case Kind::String: {
            // A text is read as a number only if it does not parse as a date, and a text that is
            // neither counts as no date.
            const auto serial = detail::parseDateText(v.toString());
            if (serial) {
                return *serial <= 0;
            }
            const auto number = detail::normaliseNumber(v.toString());
            return !number || !(number->toDouble() > 0);
        }
        default: {
            const auto n = numberOf(v);
            // Put as "not above 0" so that a NaN counts as no date too.
            return !n || !(*n > 0);
        }
    }
}

bool isNumeric(QStringView text) {
    return plainWholeNumber(text).has_value() || detail::normaliseNumber(text).has_value();
}

bool isNumeric(const Value& v) {
    switch (kindOf(v)) {
        case Kind::Null:
        case Kind::Date:
        case Kind::Other:
            return false;
        case Kind::String:
            return isNumeric(v.toString());
        default:
            return true;
    }
}

bool isDate(const Value& v) {
    switch (kindOf(v)) {
        case Kind::Date:
            return true;
        case Kind::String:
            return detail::parseDateText(v.toString()).has_value();
        default:
            return false;
    }
}

QString cstr(const Value& v) {
    switch (kindOf(v)) {
        case Kind::Empty:
        case Kind::Null:
            return {};
        case Kind::Boolean:
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case Kind::Integer:
        case Kind::Long:
            return QString::number(*exactWhole(v));
        case Kind::Single:
            return doubleText(v.toFloat(), 7);
        case Kind::Double:
            return doubleText(storedDouble(v), 15);
        case Kind::Currency:
            return v.value<Currency>().toString();
        case Kind::Date:
            return dateText(dateOf(v));
        case Kind::String:
            return v.toString();
        case Kind::Other:
            break;
    }
    return v.toString();
}

double cdbl(const Value& v) {
    if (const auto n = numberOf(v)) {
        return *n;
    }
    if (kindOf(v) == Kind::String) {
        // Only texts get this far with a reading; Kind::Other ends in type mismatch.
        return textToDouble(v.toString());
    }
    throw VbError::typeMismatch();
}

std::optional<std::int64_t> plainWholeNumber(QStringView text) {
    const bool negative = text.startsWith(u'-');
    const QStringView digits = negative ? text.sliced(1) : text;
    // Fifteen digits stay below 2^53, so textToDouble can turn the result into a double without
    // loss, and the sum below cannot overflow. A lone minus has no digits and is refused. Leading
    // zeros count towards the fifteen: "007" gives 7.
    if (digits.isEmpty() || digits.size() > 15) {
        return std::nullopt;
    }
    std::int64_t number = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        number = number * 10 + (c.unicode() - u'0');
    }
    return negative ? -number : number;
}

double numberOrZero(const Value& v) {
    // A date gives 0 because isNumeric refuses it, though cdbl alone would give its serial. True
    // passes the test and gives -1.
    return isNumeric(v) ? cdbl(v) : 0;
}

Currency amountOrZero(const Value& v) {
    return isNumeric(v) ? ccur(v) : Currency();
}

std::int64_t wholeOrZero(const Value& v) {
    return isNumeric(v) ? clnglng(v) : 0;
}

std::int32_t longOrZero(const Value& v) {
    return isNumeric(v) ? clng(v) : 0;
}

Currency ccur(const Value& v) {
    switch (kindOf(v)) {
        case Kind::Currency:
            return v.value<Currency>();
        case Kind::Integer:
        case Kind::Long:
            return Currency::fromLong(*exactWhole(v));
        case Kind::String: {
            // Read from the decimal text, not through cdbl, so no binary rounding comes before the
            // amount's own.
            const auto normal = detail::normaliseNumber(v.toString());
            if (!normal) {
                throw VbError::typeMismatch();
            }
            return *Currency::parse(*normal);
        }
        default:
            // Null and Empty arrive here as 0, and a date as its serial.
            return Currency::fromDouble(cdbl(v));
    }
}

std::int32_t clng(const Value& v) {
    return wholeNumber<std::int32_t>(v);
}

std::int64_t clnglng(const Value& v) {
    return wholeNumber<std::int64_t>(v);
}

std::int16_t cint(const Value& v) {
    return wholeNumber<std::int16_t>(v);
}

bool cbool(const Value& v) {
    if (kindOf(v) == Kind::String) {
        // The two words are matched in any case and with blanks around them. Other texts must read
        // as numbers: "0" is false, "-1" is true and "abc" raises type mismatch.
        const QString t = v.toString().trimmed();
        if (t.compare(u"True", Qt::CaseInsensitive) == 0) {
            return true;
        }
        if (t.compare(u"False", Qt::CaseInsensitive) == 0) {
            return false;
        }
    }
    return cdbl(v) != 0;
}

OaDate cdate(const Value& v) {
    switch (kindOf(v)) {
        case Kind::Date:
            return dateOf(v);
        case Kind::String: {
            // There is no second try as a number here, unlike in isNoDate.
            if (const auto serial = detail::parseDateText(v.toString())) {
                return OaDate(*serial);
            }
            throw VbError::typeMismatch();
        }
        default: {
            const double serial = cdbl(v);
            // The upper bound itself is refused, and the negated form catches NaN as well.
            if (!(serial >= OaDate::kMinSerial && serial < OaDate::kMaxSerial)) {
                throw VbError::overflow();
            }
            return OaDate(serial);
        }
    }
}

double fix(double x) {
    return std::trunc(x);
}

// Differs from fix below zero: -2.5 gives -3 here and -2 there.
double intFloor(double x) {
    return std::floor(x);
}

double round(double x, int digits) {
    // Scales, rounds to a whole number and scales back: 0.125 to 2 digits becomes 12.5, then 12,
    // then 0.12. Patterns in format send halves away from zero instead.
    const double scale = std::pow(10.0, digits);
    return std::nearbyint(x * scale) / scale;
}

Value textToValue(QStringView text) {
    if (text.isEmpty()) {
        // This is Kind::Integer while a numeric text gives Kind::Currency, so code that switches
        // on the kind meets both.
        return integer(0);
    }
    const auto normal = detail::normaliseNumber(text);
    if (!normal) {
        return text.toString();
    }
    return value(*Currency::parse(*normal));
}

std::optional<int> compare(const Value& a, const Value& b) {
    const Kind ka = kindOf(a);
    const Kind kb = kindOf(b);
    // Has to come first, since cdbl reads Null as 0 and would make it equal to 0.
    if (ka == Kind::Null || kb == Kind::Null) {
        return std::nullopt;
    }
    // Gives 0 when neither side is less, which also holds for a NaN against any number.
    auto three = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    const bool sa = ka == Kind::String;
    const bool sb = kb == Kind::String;
    if (sa && sb) {
        // QString::compare promises only the sign of its result; three against 0 brings it to -1,
        // 0 or 1.
        return three(QString::compare(a.toString(), b.toString(), Qt::CaseSensitive), 0);
    }
    // Empty counts as "" beside a text, and must be settled before the numeric rule. Against "-5"
    // it sorts lower as a text, where read as 0 it would sort higher.
    if (ka == Kind::Empty && sb) {
        return three(QString::compare(QString(), b.toString()), 0);
    }
    if (kb == Kind::Empty && sa) {
        return three(QString::compare(a.toString(), QString()), 0);
    }
    // Compared as amounts because large ones that differ only in the last decimals can become the
    // same double.
    if (ka == Kind::Currency && kb == Kind::Currency) {
        return three(a.value<Currency>(), b.value<Currency>());
    }
    // Just one side is a text here. "10" against 9 goes on to compare as numbers, while "abc"
    // against 9 sorts after it.
    if (sa || sb) {
        const QString text = sa ? a.toString() : b.toString();
        if (!isNumeric(text)) {
            return sa ? 1 : -1;  // a number sorts before a text
        }
    }
    return three(cdbl(a), cdbl(b));
}

Value nz(const Value& v, const Value& ifNull) {
    // Only Null is replaced; Empty is returned as it is.
    return isNull(v) ? ifNull : v;
}

}  // namespace gv::vb
