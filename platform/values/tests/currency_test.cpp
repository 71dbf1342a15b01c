/*
 * Pins down the arithmetic of Currency, an amount kept as a 64-bit count of ten-thousandths that
 * raw() exposes, so 1234.5 is 12345000. Amounts enter through parse, fromDouble, fromLong or
 * fromRaw, go through the operators, and leave through toString, rounded or truncated. Digits past
 * the fourth decimal are rounded half to even on the way in and after multiplying or dividing. A
 * result outside the 64-bit range throws VbError.
 */
#include "platform/values/currency.h"
#include "platform/values/vb_error.h"

#include <gtest/gtest.h>

#include <limits>

namespace gv {
namespace {

// An empty raw means the text is no number at all; a well-formed number that is too large throws
// instead and is tested apart.
struct ParseCase {
    const char16_t* text;
    std::optional<std::int64_t> raw;
};

TEST(Currency, ParsesPlainDecimalsExactlyWithHalfToEven) {
    const ParseCase cases[] = {
        {u"0", 0},
        {u"1234.5", 12345000},
        {u"-0.0001", -1},
        {u"12.34567", 123457},
        {u"12.34565", 123456},  // exact half: to even
        {u"12.34575", 123458},
        {u"12.345650001", 123457},
        {u"0.00005", 0},
        {u"0.00015", 2},
        {u"1.5E3", 15000000},
        {u"15E-5", 2},
        {u"922337203685477.5807", std::numeric_limits<std::int64_t>::max()},
        {u"", std::nullopt},
        {u"1,234", std::nullopt},
        {u"abc", std::nullopt},
        {u"1.2.3", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = Currency::parse(c.text);
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        // Stops at a mismatch, before a missing value could be dereferenced below.
        ASSERT_EQ(parsed.has_value(), c.raw.has_value());
        if (parsed) {
            EXPECT_EQ(parsed->raw(), *c.raw);
        }
    }
}

TEST(Currency, OutOfRangeIsOverflow) {
    // One ten-thousandth past the largest amount: the text is well formed, so the answer is an
    // exception and not an empty result.
    EXPECT_THROW(Currency::parse(u"922337203685477.5808"), VbError);
    EXPECT_THROW(Currency::fromDouble(1e20), VbError);
    // Addition has to check its range as well; a wrapped sum would turn the largest amount into
    // the smallest.
    EXPECT_THROW(Currency::fromRaw(std::numeric_limits<std::int64_t>::max()) + Currency::fromRaw(1), VbError);
}

TEST(Currency, FromDoubleRoundsHalfToEvenAtFourDecimals) {
    // The runtime scaled the double by 10000 first and rounded that product.
    EXPECT_EQ(Currency::fromDouble(1.03125).raw(), 10312);
    // 10937.5 after scaling is an exact tie and goes up to the even 10938, while 10312.5 above
    // goes down to 10312.
    EXPECT_EQ(Currency::fromDouble(1.09375).raw(), 10938);
    EXPECT_EQ(Currency::fromDouble(-1.03125).raw(), -10312);
    // The same digits given to parse as text are an exact tie and yield 2.
    EXPECT_EQ(Currency::fromDouble(0.00015).raw(), 1);  // 1.4999999999999998 after scaling
    EXPECT_EQ(Currency::fromDouble(1234.56).raw(), 12345600);
}

TEST(Currency, SumsAreExactAndProductsRoundHalfToEven) {
    Currency sum;
    for (int i = 0; i < 10; ++i) {
        // 0.1 is exactly 1000 ten-thousandths, so ten of them make 10000 with no binary remainder.
        sum += *Currency::parse(u"0.1");
    }
    EXPECT_EQ(sum, Currency::fromLong(1));
    // 0.0005 x 0.5 = 0.00025 -> 0.0002 (even); 0.0015 x 0.5 = 0.00075 -> 0.0008
    EXPECT_EQ((*Currency::parse(u"0.0005") * *Currency::parse(u"0.5")).raw(), 2);
    EXPECT_EQ((*Currency::parse(u"0.0015") * *Currency::parse(u"0.5")).raw(), 8);
    EXPECT_EQ((Currency::fromLong(10) / Currency::fromLong(3)).toString(), "3.3333");
    EXPECT_EQ((Currency::fromLong(2) / Currency::fromLong(3)).toString(), "0.6667");
    // Dividing by a plain integer follows the same tie rule: 5 / 2 = 2.5 becomes 2.
    EXPECT_EQ((Currency::fromRaw(5) / std::int64_t{2}).raw(), 2);
    EXPECT_THROW(Currency::fromLong(1) / Currency(), VbError);
}

TEST(Currency, TextIsPlainDecimalWithoutTrailingZeros) {
    EXPECT_EQ(Currency::fromLong(1234).toString(), "1234");
    EXPECT_EQ(Currency::fromRaw(12345000).toString(), "1234.5");
    EXPECT_EQ(Currency::fromRaw(-1).toString(), "-0.0001");
    // The smallest raw value has no positive counterpart in 64 bits, so formatting cannot simply
    // negate it first.
    EXPECT_EQ(Currency::fromRaw(std::numeric_limits<std::int64_t>::min()).toString(),
              "-922337203685477.5808");
    EXPECT_EQ(Currency().toString(), "0");
    EXPECT_EQ(Currency::fromRaw(5000).toString(), "0.5");
    EXPECT_EQ(Currency::fromRaw(-10203).toString(), "-1.0203");
    EXPECT_EQ(Currency::fromRaw(1000500).toString(), "100.05");
    // Trailing zeros are dropped from the decimals alone; the zero of the whole part has to stay.
    EXPECT_EQ(Currency::fromRaw(100000).toString(), "10");
    EXPECT_EQ(Currency::fromRaw(std::numeric_limits<std::int64_t>::max()).toString(), "922337203685477.5807");
}

TEST(Currency, RoundedAndTruncatedWholeNumbers) {
    EXPECT_EQ(Currency::fromRaw(25000).rounded(), 2);
    EXPECT_EQ(Currency::fromRaw(35000).rounded(), 4);
    EXPECT_EQ(Currency::fromRaw(-25000).rounded(), -2);
    // 2.5001 is past the tie and goes up, while 2.5 exactly goes to the even 2.
    EXPECT_EQ(Currency::fromRaw(25001).rounded(), 3);
    // Truncation cuts toward zero: -1.9999 becomes -1, not -2.
    EXPECT_EQ(Currency::fromRaw(-19999).truncated(), -1);
}

}  // namespace
}  // namespace gv
