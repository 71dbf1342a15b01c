/*
 * Checks the text that format gives for loosely typed values under number and date patterns. Two
 * of the tests walk tables of value, pattern and expected text. The other has no expected texts:
 * it crosses a list of patterns with a list of values and asks that format and
 * detail::formatGeneral agree on each pair, so a change to either one alone shows up there.
 */
#include "platform/values/vb.h"

#include "platform/values/testing/currency_value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/values/number_text.h"

namespace gv::vb {
namespace {

// Pattern and expected text are plain UTF-16 literals, so a row can carry Japanese text. The
// pattern goes to format as it stands, and the expected text becomes a QString only for the
// comparison.
struct FormatCase {
    Value v;
    const char16_t* pattern;
    const char16_t* expected;
};

using gv::test::currencyValue;

TEST(VbFormat, NumberPatternsRoundHalfAwayFromZero) {
    // The halves tell this rounding from half to even: 2.5 gives 3, not 2. 2.675 is stored as a
    // double slightly below that number and must still give 2.68, so rounding the raw binary value
    // is not enough. A negative that rounds to zero loses its sign, a text that is no number comes
    // back unchanged, and Null and Empty give "" even under "0".
    const FormatCase cases[] = {
        {1234567, u"#,###", u"1,234,567"},
        {0, u"#,###", u""},
        {0.4, u"#,###", u""},
        {0.5, u"#,###", u"1"},
        {-1234, u"#,###", u"-1,234"},
        {1234.5, u"#,###", u"1,235"},
        {currencyValue(u"2.5"), u"#,###", u"3"},
        {-2.5, u"#,###", u"-3"},
        {0, u"#,##0", u"0"},
        {999.5, u"#,##0", u"1,000"},
        {1234.5678, u"##0.00", u"1234.57"},
        {0.005, u"##0.00", u"0.01"},
        {2.675, u"0.00", u"2.68"},
        {0, u"##0.00", u"0.00"},
        {-0.001, u"0.00", u"0.00"},
        {3.14159, u"0.0", u"3.1"},
        {5, u"0000", u"0005"},
        {123456, u"000000", u"123456"},
        {12, u"00", u"12"},
        {0, u"#0", u"0"},
        {7.5, u"#0", u"8"},
        {0, u"#", u""},
        {0, u"####", u""},
        {Value(qint16(7)), u"#", u"7"},
        {QStringLiteral("1234"), u"#,###", u"1,234"},
        {QStringLiteral("abc"), u"#,###", u"abc"},
        {1234, u"#,##0円", u"1,234円"},
        {currencyValue(u"922337203685477.5807"), u"#,##0", u"922,337,203,685,478"},
        {null(), u"#,###", u""},
        {Value(), u"0", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format(c.v, c.pattern), QString::fromUtf16(c.expected))
            << cstr(c.v).toStdString() << " with " << QString::fromUtf16(c.pattern).toStdString();
    }
}

// Whole numbers and amounts in the plain number patterns take a shorter way than other values;
// every such pattern and value must give exactly the general path's text.
TEST(VbFormat, ThePlainNumberPatternsGiveTheGeneralPathsText) {
    // Beside common patterns the list has a lone comma, a lone point, a fraction with no integer
    // placeholder, and fractions that mix 0 with #.
    const char16_t* patterns[] = {u"#,###", u"##0.00", u"#0",      u"#",       u"####",   u"0000",
                                  u"#,##0", u"0.0",    u"0.00",    u"#.##",    u"0.0000", u"#,##0.00",
                                  u",",     u".",      u"000,000", u"#,###.#", u"##0.0#", u".00"};
    QList<Value> values;
    // The least 32-bit number is here because its magnitude does not fit in 32 bits.
    for (std::int32_t n : {0, 1, -1, 7, 999, 1000, -1234, 123456789, std::numeric_limits<std::int32_t>::max(),
                           std::numeric_limits<std::int32_t>::min()}) {
        values << Value(n);
    }
    // These are Kind::Integer, where the numbers above are Kind::Long.
    values << Value(qint16(-7)) << Value(qint16(32767));
    // Raw amounts count ten-thousandths, so many sit at a rounding edge: 49 is 0.0049 and 50 is
    // 0.0050, which part under "0.00", and 99999999 is 9999.9999, which carries into a fifth
    // integer digit. The last is the negative of the largest.
    for (std::int64_t raw :
         {std::int64_t(0), std::int64_t(1), std::int64_t(-1), std::int64_t(49), std::int64_t(50),
          std::int64_t(-50), std::int64_t(4999), std::int64_t(5000), std::int64_t(-5000), std::int64_t(15000),
          std::int64_t(-25000), std::int64_t(12345678), std::int64_t(99999999), std::int64_t(-49),
          std::int64_t(12345000), std::numeric_limits<std::int64_t>::max(),
          std::numeric_limits<std::int64_t>::min() + 1}) {
        values << value(Currency::fromRaw(raw));
    }
    for (const char16_t* pattern : patterns) {
        for (const Value& v : values) {
            EXPECT_EQ(format(v, pattern), detail::formatGeneral(kindOf(v), v, pattern))
                << cstr(v).toStdString() << " with " << QString::fromUtf16(pattern).toStdString();
        }
    }
}

TEST(VbFormat, DatePatterns) {
    // Month, hour, minute and second are below ten, so padded and bare fields differ: hh gives 09
    // and h gives 9.
    const Value at = value(OaDate::fromDateTime(QDateTime({2024, 5, 10}, {9, 5, 7})));
    // A text that reads as a date is formatted as one and any other text comes back unchanged. A
    // plain number counts as a date serial: 45422 days after 1899/12/30 is 2024/05/10.
    const FormatCase cases[] = {
        {at, u"yy/mm/dd hh:mm", u"24/05/10 09:05"},
        {at, u"yyyy/mm/dd", u"2024/05/10"},
        {at, u"mm/dd/yyyy hh:mm:ss", u"05/10/2024 09:05:07"},
        {at, u"yyyymmdd", u"20240510"},
        {at, u"yymm", u"2405"},
        {at, u"yyyy/mm", u"2024/05"},
        {at, u"hh:mm", u"09:05"},
        {at, u"mm", u"05"},
        {at, u"m/d h:nn", u"5/10 9:05"},
        {at, u"yyyy年mm月dd日", u"2024年05月10日"},
        {at, u"\\y\"mm\"yy", u"ymm24"},
        {QStringLiteral("2024/05/10"), u"yyyymmdd", u"20240510"},
        {QStringLiteral("なし"), u"yyyy/mm/dd", u"なし"},
        {45422, u"yyyy/mm/dd", u"2024/05/10"},
        {null(), u"yyyy/mm/dd", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format(c.v, c.pattern), QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.pattern).toStdString();
    }
}

}  // namespace
}  // namespace gv::vb
