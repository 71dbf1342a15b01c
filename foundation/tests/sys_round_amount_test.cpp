/*
 * Checks the rounding of amounts by a two-digit code and the reading of a customer's rounding and
 * tax settings. The tens digit of a code picks the unit, from 1 yen for 0 to 1000 yen for 3. The
 * ones digit picks the method: 1 rounds half away from zero, 2 rounds up, 3 cuts towards zero.
 */
#include "foundation/sys_round_amount.h"

#include "platform/values/vb.h"

#include <gtest/gtest.h>

namespace garavio {
namespace {

gv::Currency yen(double amount) {
    return gv::Currency::fromDouble(amount);
}

struct RoundCase {
    double amount;
    std::int16_t code;
    double expected;
};

TEST(SysRoundAmount, RoundsByUnitAndMethodOfTheCode) {
    // Rounding up looks at the one digit below the unit: with code 32, 1001 has a 0 in the
    // hundreds and gives 1000, while 1100 gives 2000. Likewise 1000.9 with code 12 stays 1000.
    // Negative amounts move away from zero, so -125.1 with code 22 gives -200.
    const RoundCase cases[] = {
        {1234.56, 1, 1235},
        {1234.56, 2, 1235},
        {1234.56, 3, 1234},
        {1234.56, 11, 1230},
        {1235, 11, 1240},
        {1001, 12, 1010},
        {1000.9, 12, 1000},
        {100.05, 2, 100},
        {-123.4, 21, -100},
        {-125.1, 22, -200},
        {1234, 33, 1000},
        {1234.5, 1, 1235},
        {-1234.5, 1, -1235},
        {1234.4999, 1, 1234},
        {-1234.56, 3, -1234},
        {-0.05, 2, 0},
        {1500, 31, 2000},
        {1499.99, 31, 1000},
        {1001, 32, 1000},
        {1100, 32, 2000},
        {1999, 33, 1000},
        {150, 21, 200},
        {149.9, 21, 100},
        {0, 12, 0},
        {922337203685.4, 1, 922337203685},
    };
    for (const RoundCase& c : cases) {
        // The function takes the code by reference and may change it, so each case passes a copy.
        std::int16_t code = c.code;
        EXPECT_EQ(SysRoundAmount(yen(c.amount), code, 0, 0), yen(c.expected))
            << c.amount << " with code " << c.code;
        EXPECT_EQ(code, c.code);
    }
}

TEST(SysRoundAmount, InvalidCodesGiveZero) {
    // A code needs a tens digit of 0 to 3 and a ones digit of 1 to 3. Any other gives zero, not
    // the amount unrounded.
    for (const std::int16_t invalid : {0, 4, 9, 10, 14, 20, 30, 34, 40, 41, -1, -11, 99}) {
        std::int16_t code = invalid;
        EXPECT_EQ(SysRoundAmount(yen(1234.56), code, 0, 99), gv::Currency{}) << invalid;
    }
}

TEST(SysRoundAmount, LineOfTheKindNotRoundedByTheCustomerIsCutToWholeYen) {
    struct KindCase {
        std::int16_t kind;
        std::int16_t target;
        double expected;
        std::int16_t codeAfter;
    };
    // Where kind and target differ, 1299.99 is cut to 1299 and the caller's code becomes 3. Where
    // they agree, code 22 applies and gives 1300.
    const KindCase cases[] = {
        {1, 2, 1299, 3},  // labour line, company rounds parts lines by the customer's code
        {2, 1, 1299, 3},  // parts line, company rounds labour lines
        {1, 1, 1300, 22}, {2, 2, 1300, 22}, {0, 0, 1300, 22},
    };
    for (const KindCase& c : cases) {
        std::int16_t code = 22;
        EXPECT_EQ(SysRoundAmount(yen(1299.99), code, c.kind, c.target), yen(c.expected))
            << c.kind << c.target;
        EXPECT_EQ(code, c.codeAfter);
    }
}

// A customer's or branch's setting that names no rounding code rounds as whole yen cut off;
// one that names a code keeps it.
TEST(CustomerTaxRounding, ASettingThatNamesNoCodeCutsToWholeYen) {
    // 12.5 is not rounded to the valid code 12, while a text that holds a number, such as "21", is
    // accepted.
    const struct {
        gv::Value setting;
        std::int16_t code;
    } cases[] = {
        {gv::Value(), 3},         {gv::Value(0), 3},   {QString(), 3},
        {QStringLiteral("x"), 3}, {gv::Value(4), 3},   {gv::Value(10), 3},
        {gv::Value(34), 3},       {gv::Value(-1), 3},  {gv::Value(12.5), 3},
        {gv::Value(1), 1},        {gv::Value(2), 2},   {gv::Value(11), 11},
        {gv::Value(23), 23},      {gv::Value(33), 33}, {QStringLiteral("21"), 21},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CustomerTaxRounding(c.setting), c.code) << gv::vb::cstr(c.setting).toStdString();
    }
}

TEST(CustomerTaxPassOn, OnlyTwoKeepsTheTaxOffTheVoucher) {
    EXPECT_EQ(CustomerTaxPassOn(gv::Value(2)), kNoTaxOnTheVoucher);
    // The setting may be stored as text, so "2" must count as the number 2.
    EXPECT_EQ(CustomerTaxPassOn(QStringLiteral("2")), kNoTaxOnTheVoucher);
    for (const gv::Value& other :
         {gv::Value(), gv::Value(0), gv::Value(1), gv::Value(3), gv::Value(QStringLiteral("x"))}) {
        EXPECT_EQ(CustomerTaxPassOn(other), kTaxOnEachVoucher) << gv::vb::cstr(other).toStdString();
    }
}

}  // namespace
}  // namespace garavio
