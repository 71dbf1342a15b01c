/*
 * Checks how loosely typed Values become numbers, amounts, texts and dates, and how they compare.
 * Number texts have two routes: plainWholeNumber reads short runs of plain digits directly, and
 * detail::normaliseNumber brings other spellings to a normal form, so the results must agree where
 * both apply. Conversions to whole numbers round halves to even before checking the range.
 * Failures arrive as VbError, 13 for a type mismatch and 6 for overflow, while the OrZero
 * functions give 0 for what is not a number. Tables of cases drive much of this, with cstr often
 * labelling the failing row.
 */
#include "platform/values/vb.h"

#include "platform/values/number_text.h"
#include "platform/values/testing/currency_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <tuple>

namespace gv::vb {
namespace {

// Wraps the literal as a string value, so that a conversion under test takes its route for texts.
Value text(const char16_t* t) {
    return QString::fromUtf16(t);
}
using gv::test::currencyValue;
// Goes through fromDateTime, so the value holds an OaDate serial and not a QDateTime.
Value date(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
    return value(OaDate::fromDateTime(QDateTime(QDate(y, m, d), QTime(h, mi, s))));
}

TEST(VbIsNumeric, ReadsNumbersAsTheJapaneseLocaleRuntimeDid) {
    // Commas after the first digit are skipped without checking groups of three, so "1,2,3" passes
    // while ",1" fails. One sign is allowed, before or after the digits; parentheses count as a
    // minus, which is why "(-1)" is refused.
    const std::pair<const char16_t*, bool> cases[] = {
        {u"123", true},          {u"  12  ", true}, {u"1,234", true}, {u"1,2,3", true}, {u"-1.5", true},
        {u"+.5", true},          {u"1.5-", true},   {u"(100)", true}, {u"\\100", true}, {u"¥1,000", true},
        {u"￥１，０００", true}, {u"１２３", true}, {u"1E5", true},   {u"1d-2", true},  {u"&H1F", true},
        {u"&o17", true},         {u"- 5", true},    {u"", false},     {u"   ", false},  {u".", false},
        {u"1e", false},          {u"abc", false},   {u"12a", false},  {u"--1", false},  {u"1 2", false},
        {u",1", false},          {u"(-1)", false},  {u"&H", false},   {u"&HFG", false}, {u"1.2.3", false},
    };
    for (const auto& [t, expected] : cases) {
        EXPECT_EQ(isNumeric(QStringView(t)), expected) << QString::fromUtf16(t).toStdString();
    }
    // An empty value counts as numeric, although the empty text in the table does not.
    EXPECT_TRUE(isNumeric(Value()));
    EXPECT_TRUE(isNumeric(Value(true)));
    EXPECT_FALSE(isNumeric(null()));
    // A date is refused even though it is stored as a number.
    EXPECT_FALSE(isNumeric(date(2024, 5, 10)));
}

// The normal form a number text is read through: plain digits, with or without a minus, stand
// as they are; anything else is decoded.
TEST(VbIsNumeric, PlainDigitsAreTheirOwnNormalForm) {
    // An empty result means the text is no number. Otherwise the sign moves to the front, "42-"
    // giving "-42", and leading zeros stay.
    const std::pair<const char16_t*, std::optional<QString>> cases[] = {
        {u"0", QStringLiteral("0")},
        {u"007", QStringLiteral("007")},
        {u"-42", QStringLiteral("-42")},
        {u"-0", QStringLiteral("-0")},
        {u"1234567890123456789", QStringLiteral("1234567890123456789")},
        {u"42-", QStringLiteral("-42")},
        {u"１２", QStringLiteral("12")},
        {u"1,234", QStringLiteral("1234")},
        {u" 5", QStringLiteral("5")},
        {u"+5", QStringLiteral("5")},
        {u"-", std::nullopt},
        {u"", std::nullopt},
        {u"--1", std::nullopt},
        {u"-1-", std::nullopt},
        {u"1-2", std::nullopt},
    };
    for (const auto& [t, expected] : cases) {
        EXPECT_EQ(gv::vb::detail::normaliseNumber(QStringView(t)), expected)
            << QString::fromUtf16(t).toStdString();
    }
}

TEST(VbWholeNumbers, RoundHalfToEven) {
    // Hexadecimal texts of up to 16 bits are signed, so &HFFFF is -1 while &H10000 is 65536. Noon
    // on 1 January 1900 is serial 2.5 and rounds to 2.
    const std::pair<Value, std::int32_t> cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {2.5000001, 3},
        {text(u"2.5"), 2},
        {text(u"1,234.5"), 1234},
        {text(u"１２"), 12},
        {currencyValue(u"2.5"), 2},
        {currencyValue(u"0.5"), 0},
        {currencyValue(u"1.5"), 2},
        {currencyValue(u"-1.5"), -2},
        {true, -1},
        {Value(), 0},
        {null(), 0},
        {text(u"&HFFFF"), -1},
        {text(u"&H10000"), 65536},
        {date(1900, 1, 1, 12), 2},
    };
    for (const auto& [v, expected] : cases) {
        EXPECT_EQ(clng(v), expected) << cstr(v).toStdString();
    }
    // Rounding comes before the range check: -32768.5 is below the 16-bit minimum but rounds to
    // -32768, which fits.
    EXPECT_EQ(cint(32766.5), 32766);
    EXPECT_EQ(cint(-32768.5), -32768);
}

// Amounts past the 32-bit range keep their whole yen, rounded as clng rounds.
TEST(VbWholeNumbers, SixtyFourBitsForAmounts) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so a 64-bit integer must not pass
    // through one on its way.
    const std::pair<Value, std::int64_t> cases[] = {
        {currencyValue(u"2147483648"), 2147483648LL},
        {currencyValue(u"-3000000000.5"), -3000000000LL},
        {currencyValue(u"3000000001.5"), 3000000002LL},
        {currencyValue(u"922337203685477.5807"), 922337203685478LL},
        {2.5, 2},
        {4294967296.5, 4294967296LL},
        {text(u"12,345,678,901"), 12345678901LL},
        {Value(qlonglong(9007199254740993LL)), 9007199254740993LL},
        {null(), 0},
    };
    for (const auto& [v, expected] : cases) {
        EXPECT_EQ(clnglng(v), expected) << cstr(v).toStdString();
    }
    const auto overflows = [](double d) {
        try {
            clnglng(d);
        } catch (const VbError& e) {
            // Another error number counts as no overflow, so a type mismatch cannot pass for one.
            return e.number() == 6;
        }
        return false;
    };
    // This is 2^63. The largest 64-bit integer has no exact double and rounds up to this value, so
    // a check of "greater than the maximum" done in doubles would let it through.
    EXPECT_TRUE(overflows(9223372036854775808.0));
    // The next double below -2^63; neighbours there lie 2048 apart.
    EXPECT_TRUE(overflows(-9223372036854777856.0));
    // -2^63 itself is the smallest 64-bit integer and still fits.
    EXPECT_FALSE(overflows(-9223372036854775808.0));
}

TEST(VbWholeNumbers, BadTextIsTypeMismatchAndRangeIsOverflow) {
    const auto number = [](auto f) {
        try {
            f();
        } catch (const VbError& e) {
            return e.number();
        }
        // Stands for "no error raised", so a conversion that wrongly succeeds shows up as 0
        // against the expected number.
        return 0;
    };
    EXPECT_EQ(number([] { clng(text(u"abc")); }), 13);
    // An empty text is a mismatch here, unlike an empty value, which clng reads as 0.
    EXPECT_EQ(number([] { cdbl(text(u"")); }), 13);
    // The tie goes to the even 2147483648, one past the 32-bit maximum; 32767.5 below leaves the
    // 16-bit range the same way.
    EXPECT_EQ(number([] { clng(2147483647.5); }), 6);
    EXPECT_EQ(number([] { cint(32767.5); }), 6);
    EXPECT_EQ(number([] { cint(currencyValue(u"40000")); }), 6);
    EXPECT_EQ(VbError::typeMismatch().description(), QStringLiteral("型が一致しません。"));
}

// Plain digits are read directly, to the number the general conversion gives (the same
// value, sign of zero included); anything else is left to it.
TEST(VbWholeNumbers, PlainDigitsAreReadAsTheGeneralConversionReadsThem) {
    // The longest texts here have 15 digits, which a double holds exactly; the 16-digit text
    // further down is left to the general conversion.
    for (const char16_t* t : {u"0", u"-0", u"007", u"-123", u"123456789012345", u"-123456789012345"}) {
        SCOPED_TRACE(QString::fromUtf16(t).toStdString());
        const auto read = plainWholeNumber(QStringView(t));
        ASSERT_TRUE(read.has_value());
        const double general = detail::normaliseNumber(QStringView(t))->toDouble();
        EXPECT_EQ(double(*read), general);
        EXPECT_EQ(cdbl(text(t)), general);
        // -0.0 equals 0.0 in the comparison above, so a lost minus on "-0" shows up in the sign
        // bit alone.
        EXPECT_EQ(std::signbit(cdbl(text(t))), std::signbit(general));
        EXPECT_TRUE(isNumeric(text(t)));
    }
    // Texts the general conversion reads that are not plain digits.
    for (const auto& [t, number] : {std::pair{u"1234567890123456", 1234567890123456.0},
                                    {u"1.5", 1.5},
                                    {u" 12", 12.0},
                                    {u"+1", 1.0},
                                    {u"1,000", 1000.0},
                                    {u"1e3", 1000.0}}) {
        SCOPED_TRACE(QString::fromUtf16(t).toStdString());
        // These have to come out right even though the direct reading declines them.
        EXPECT_EQ(cdbl(text(t)), number);
        EXPECT_TRUE(isNumeric(text(t)));
    }
    for (const char16_t* t : {u"", u"-", u"--1", u"1-2", u"abc"}) {
        EXPECT_FALSE(isNumeric(text(t))) << QString::fromUtf16(t).toStdString();
    }
    for (const char16_t* t :
         {u"", u"-", u"1234567890123456", u"1.0", u" 1", u"1 ", u"+1", u"1,000", u"１２", u"1e3", u"--1"}) {
        // Declining is not an error: "１２" or "1e3" is still a number, read by the general route.
        EXPECT_FALSE(plainWholeNumber(QStringView(t)).has_value()) << QString::fromUtf16(t).toStdString();
    }
}

TEST(VbText, NumbersDatesAndFlagsAsPlainTexts) {
    // Doubles are written with at most 15 significant digits, which turns 0.1 + 0.2 into 0.3, and
    // floats with 7. From 1E+15 upward a double switches to exponent form. A date at midnight
    // drops its time, a time on the zero day drops its date, and the zero date itself is written
    // as 0:00:00. Hours have no leading zero, months and days do.
    const std::pair<Value, const char16_t*> cases[] = {
        {0.1 + 0.2, u"0.3"},
        {1234.5, u"1234.5"},
        {-0.5, u"-0.5"},
        {1e16, u"1E+16"},
        {1848.0, u"1848"},
        {-250000.0, u"-250000"},
        {999999999999999.0, u"999999999999999"},
        {1e15, u"1E+15"},
        {-1e15, u"-1E+15"},
        {Value(1234567.0f), u"1234567"},
        {Value(12345678.0f), u"1.234568E+07"},
        {Value(0.1f), u"0.1"},
        {Value(qint16(-7)), u"-7"},
        {currencyValue(u"1234.5600"), u"1234.56"},
        {true, u"True"},
        {false, u"False"},
        {date(2024, 5, 10), u"2024/05/10"},
        {date(2024, 5, 10, 9, 5, 7), u"2024/05/10 9:05:07"},
        {value(OaDate()), u"0:00:00"},
        {value(OaDate(0.5)), u"12:00:00"},
        {value(OaDate(-1.25)), u"1899/12/29 6:00:00"},
        {value(OaDate(OaDate::kMinSerial)), u"0100/01/01"},
        {date(9999, 12, 31, 23, 59, 59), u"9999/12/31 23:59:59"},
        {date(2024, 12, 1, 10, 0, 0), u"2024/12/01 10:00:00"},
        {value(OaDate(3000000.5)), u"10113/09/19 12:00:00"},
        {Value(), u""},
        {null(), u""},
        {text(u"そのまま"), u"そのまま"},
    };
    for (const auto& [v, expected] : cases) {
        EXPECT_EQ(cstr(v), QString::fromUtf16(expected));
    }
}

TEST(VbCurrency, TextsConvertExactlyToFourDecimals) {
    // 123456.7 ten-thousandths round to 123457.
    EXPECT_EQ(ccur(text(u"12.34567")).raw(), 123457);
    EXPECT_EQ(ccur(text(u"1,234")), Currency::fromLong(1234));
    // The minus may stand before the yen sign, and the separator is skipped as in isNumeric.
    EXPECT_EQ(ccur(text(u"-¥1,234.5")).raw(), -12345000);
    // The double nearest to 0.1 is not exact, but scaling and rounding bring it to 1000.
    EXPECT_EQ(ccur(0.1).raw(), 1000);
    EXPECT_EQ(ccur(Value(qint32(7))), Currency::fromLong(7));
    EXPECT_THROW(ccur(text(u"x")), VbError);
}

TEST(VbTextToValue, EmptyIsIntegerZeroNumbersAreCurrencyOthersStayText) {
    // An empty text becomes a 16-bit style Integer zero, neither an amount nor a text, so callers
    // that look at the kind must expect three outcomes.
    const Value empty = textToValue(u"");
    EXPECT_EQ(kindOf(empty), Kind::Integer);
    EXPECT_EQ(clng(empty), 0);
    EXPECT_EQ(textToValue(u"1,234").value<Currency>(), Currency::fromLong(1234));
    EXPECT_EQ(textToValue(u"12.34567").value<Currency>().raw(), 123457);
    // Full-width digits count as a number, so the value is an amount and the original spelling is
    // lost.
    EXPECT_EQ(kindOf(textToValue(u"１２")), Kind::Currency);
    EXPECT_EQ(textToValue(u"abc"), Value(QStringLiteral("abc")));
}

TEST(VbNumberOrZero, EveryFormReadsTheSameNumbersAndZeroForTheRest) {
    // The value; what numberOrZero, amountOrZero and wholeOrZero read from it.
    const std::tuple<Value, double, const char16_t*, std::int64_t> cases[] = {
        {text(u""), 0, u"0", 0},
        {text(u"   "), 0, u"0", 0},
        {text(u"abc"), 0, u"0", 0},
        {text(u"12a"), 0, u"0", 0},
        {Value(), 0, u"0", 0},
        {null(), 0, u"0", 0},
        {date(2024, 5, 10), 0, u"0", 0},
        {text(u"1,234"), 1234, u"1234", 1234},
        {text(u" 12 "), 12, u"12", 12},
        {text(u"１２３"), 123, u"123", 123},
        {text(u"￥１，０００"), 1000, u"1000", 1000},
        {text(u"-2.5"), -2.5, u"-2.5", -2},
        {text(u"3.5"), 3.5, u"3.5", 4},
        {text(u"12.34567"), 12.34567, u"12.3457", 12},
        {text(u"(100)"), -100, u"-100", -100},
        {text(u"3000000000"), 3e9, u"3000000000", 3000000000},
        {currencyValue(u"2.5"), 2.5, u"2.5", 2},
        {Value(qint32(7)), 7, u"7", 7},
        {Value(true), -1, u"-1", -1},
    };
    // The date row expects 0 in each form: a date is not numeric, and its serial must not leak out
    // as a number.
    for (const auto& [v, number, amount, whole] : cases) {
        const std::string shown = v.toString().toStdString();
        EXPECT_EQ(numberOrZero(v), number) << shown;
        // The amount keeps four decimals, so 12.34567 reads as 12.3457 here while numberOrZero
        // keeps the whole double.
        EXPECT_EQ(amountOrZero(v), *Currency::parse(amount)) << shown;
        // Halves go to even: -2.5 gives -2 and 3.5 gives 4.
        EXPECT_EQ(wholeOrZero(v), whole) << shown;
        if (whole >= std::numeric_limits<std::int32_t>::min() &&
            whole <= std::numeric_limits<std::int32_t>::max()) {
            EXPECT_EQ(longOrZero(v), whole) << shown;
        } else {
            // 3000000000 takes this branch. It is a number too large for 32 bits, so it raises
            // instead of passing for 0.
            EXPECT_THROW(longOrZero(v), VbError) << shown;
        }
    }
    // A number past an amount's range is no 0: it raises as the conversion itself does.
    EXPECT_THROW(amountOrZero(text(u"9999999999999999999")), VbError);
}

TEST(VbCompare, NullSatisfiesNoComparison) {
    struct Case {
        Value a, b;
        // Negative, zero or positive order as -1, 0 or 1; empty when a side is Null, even when
        // both are.
        std::optional<int> expected;
    };
    // An empty value equals both 0 and the empty text, and True equals -1. "10" sorts after 9
    // because it is read as a number; by characters it would come first.
    const Case cases[] = {
        {1, 2, -1},
        {currencyValue(u"1"), Value(qint16(1)), 0},
        {currencyValue(u"0.0001"), currencyValue(u"0.0002"), -1},
        {text(u"a"), text(u"b"), -1},
        {text(u"B"), text(u"a"), -1},  // by character code
        {text(u"10"), 9, 1},           // a numeric text compares as a number
        {9, text(u"abc"), -1},         // a number sorts before a text
        {Value(), 0, 0},
        {Value(), text(u""), 0},
        {true, -1, 0},
        {date(2024, 5, 10), date(2024, 5, 9), 1},
        {null(), 1, std::nullopt},
        {1, null(), std::nullopt},
        {null(), null(), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compare(c.a, c.b), c.expected)
            << cstr(c.a).toStdString() << " vs " << cstr(c.b).toStdString();
    }
    // nz replaces Null by the fallback and passes another value through.
    EXPECT_EQ(nz(null(), 5), Value(5));
    EXPECT_EQ(nz(3, 5), Value(3));
}

TEST(VbDates, NoDateAndDateTexts) {
    // Whatever gives the zero date counts as no date, and so does a text that cannot be read as
    // one, such as "abc"; isNoDate answers true there where cdate throws.
    const std::pair<Value, bool> noDate[] = {
        {null(), true},    {Value(), true},      {value(OaDate()), true},      {date(2024, 5, 10), false},
        {text(u""), true}, {text(u"0"), true},   {text(u"2024/05/10"), false}, {0, true},
        {45422, false},    {text(u"abc"), true}, {text(u"0:00:00"), true},
    };
    for (const auto& [v, expected] : noDate) {
        EXPECT_EQ(isNoDate(v), expected) << cstr(v).toStdString();
    }
    // A four-digit year at the end makes the month come first, so "05/10/2024" is 10 May. A
    // two-digit year 24 is 2024, and a bare time falls on the zero day, 30 December 1899.
    const std::pair<const char16_t*, QDateTime> texts[] = {
        {u"2024/05/10", QDateTime({2024, 5, 10}, {0, 0})},
        {u"2024/5/9", QDateTime({2024, 5, 9}, {0, 0})},
        {u"2024-05-10 09:05:07", QDateTime({2024, 5, 10}, {9, 5, 7})},
        {u"2024/05/10 9:05", QDateTime({2024, 5, 10}, {9, 5})},
        {u"05/10/2024 09:05:07", QDateTime({2024, 5, 10}, {9, 5, 7})},
        {u"24/05/10", QDateTime({2024, 5, 10}, {0, 0})},
        {u"2024年5月10日", QDateTime({2024, 5, 10}, {0, 0})},
        {u"9:05", QDateTime({1899, 12, 30}, {9, 5})},
    };
    for (const auto& [t, expected] : texts) {
        EXPECT_EQ(cdate(text(t)).toDateTime(), expected) << QString::fromUtf16(t).toStdString();
        EXPECT_TRUE(isDate(text(t)));
    }
    // A day that does not exist is refused in a text, whereas dateSerial rolls it over into the
    // next month.
    EXPECT_THROW(cdate(text(u"2024/02/30")), VbError);
    EXPECT_THROW(cdate(text(u"abc")), VbError);
    EXPECT_EQ(cdate(45422.5).toDateTime(), QDateTime({2024, 5, 10}, {12, 0}));
    EXPECT_EQ(cdate(Value()).serial, 0);
    // A number beyond the serials of valid dates is refused and not clamped.
    EXPECT_THROW(cdate(1e10), VbError);
}

TEST(VbRounding, FixIntAndRound) {
    // fix cuts toward zero, giving -2 for -2.7, while intFloor goes down to -3; they differ for
    // negative fractions.
    EXPECT_EQ(fix(-2.7), -2);
    EXPECT_EQ(fix(2.7), 2);
    EXPECT_EQ(intFloor(-2.7), -3);
    EXPECT_EQ(round(2.5), 2);
    EXPECT_EQ(round(3.5), 4);
    // 1.25 is exact in binary, so this is a true tie at one decimal: 12.5 tenths go to the even
    // 12.
    EXPECT_EQ(round(1.25, 1), 1.2);
}

}  // namespace
}  // namespace gv::vb
