/*
 * Checks decideH24Tokurei with tables of vehicles and the category from 0 to 3 that each should
 * get. One parameterised test runs every H24Case, and the three instantiations split the cases
 * into the registration period, the rules that give category 1 outright, and the rules graded by
 * weight, gas code and fuel economy. Many cases come in neighbouring pairs, so moving a limit by
 * one step makes a named case fail.
 */
#include "vehicle_taxes/h24_tokurei.h"
#include "platform/testsupport/case_name.h"

#include <gtest/gtest.h>

#include <ostream>

namespace garavio {
namespace {

struct H24Case {
    const char* what;
    H24Vehicle vehicle;
    std::int32_t category;
};

// GoogleTest finds this overload by the argument's namespace and prints the case's description
// instead of the raw bytes of the struct.
void PrintTo(const H24Case& c, std::ostream* os) {
    *os << c.what;
}

// A vehicle first registered in January 2013; weights in kg.
H24Vehicle vehicle(std::int32_t fuel, std::int32_t weight, std::int32_t gas, std::int32_t nenpi,
                   std::int32_t hybrid) {
    // The two zeros are the second and third weights, so the weight passed in is the heaviest.
    return H24Vehicle{2013, 1, fuel, weight, 0, 0, gas, nenpi, hybrid};
}

class H24Rules : public ::testing::TestWithParam<H24Case> {};

// Comparing with h24DeductionOf ties the amount to the category, so the cases need to state only
// the category.
TEST_P(H24Rules, GiveTheCategoryAndItsDeduction) {
    const H24Case& c = GetParam();
    const H24Tokurei result = decideH24Tokurei(c.vehicle);
    EXPECT_EQ(result.category, c.category);
    EXPECT_EQ(result.amount, h24DeductionOf(c.category));
}

// Gas code 10 gives category 1 by itself, so only the registration date decides here. April 2015
// is the last month that qualifies. The largest 32-bit year would overflow when multiplied by 100
// to form yyyymm, and must give 0 like a missing or negative year.
INSTANTIATE_TEST_SUITE_P(
    FirstRegistration, H24Rules,
    ::testing::Values(H24Case{"April 2015 qualifies", {2015, 4, 1, 1500, 0, 0, 10, 0, 0}, 1},
                      H24Case{"May 2015 does not", {2015, 5, 1, 1500, 0, 0, 10, 0, 0}, 0},
                      H24Case{"no year", {0, 4, 1, 1500, 0, 0, 10, 0, 0}, 0},
                      H24Case{"negative year", {-1, 4, 1, 1500, 0, 0, 10, 0, 0}, 0},
                      H24Case{"year too large for yyyymm", {2147483647, 12, 1, 1500, 0, 0, 10, 0, 0}, 0}),
    gv::test::CaseName());

// Category 1 comes from the gas code, for some fuels within a weight limit, or from hybrid code 2.
// Diesel with gas 520 passes at 2000 kg and fails at 2600 kg. Hybrid 2 is enough for fuels 1 and
// 20 but does not help fuels 2 and 8.
INSTANTIATE_TEST_SUITE_P(FirstGroup, H24Rules,
                         ::testing::Values(H24Case{"gas 10 whatever else", vehicle(99, 0, 10, 0, 0), 1},
                                           H24Case{"diesel light, gas 520", vehicle(2, 2000, 520, 0, 0), 1},
                                           H24Case{"diesel 2600 kg, gas 520", vehicle(2, 2600, 520, 0, 0), 0},
                                           H24Case{"fuel 13, gas 510", vehicle(13, 2500, 510, 0, 0), 1},
                                           H24Case{"fuel 12, gas 531", vehicle(12, 2500, 531, 0, 0), 0},
                                           H24Case{"fuel 2 ignores hybrid 2", vehicle(2, 2600, 0, 0, 2), 0},
                                           H24Case{"fuel 8, gas 540", vehicle(8, 0, 540, 0, 0), 1},
                                           H24Case{"fuel 8, hybrid 2, gas 500", vehicle(8, 1000, 500, 0, 2),
                                                   0},
                                           H24Case{"petrol hybrid 2", vehicle(1, 0, 0, 0, 2), 1},
                                           H24Case{"unknown fuel hybrid 2", vehicle(20, 0, 0, 0, 2), 1}),
                         gv::test::CaseName());

// Fuel economy sets the grade, and its limits shift with weight and gas code. At 1500 kg with gas
// 130, 350 gives 1, 330 gives 2, 310 gives 3 and 309 gives 0. At 3000 kg the same gas code already
// gives 1 at 330. Fuel 12 needs a hybrid code of 1, and gas 510 grades it one step below gas 540:
// 330 gives 2 instead of 1.
INSTANTIATE_TEST_SUITE_P(
    SecondGroup, H24Rules,
    ::testing::Values(H24Case{"1500 kg, gas 130, N 350", vehicle(1, 1500, 130, 350, 0), 1},
                      H24Case{"1500 kg, gas 130, N 349", vehicle(1, 1500, 130, 349, 0), 2},
                      H24Case{"1500 kg, gas 130, N 330", vehicle(1, 1500, 130, 330, 0), 2},
                      H24Case{"1500 kg, gas 130, N 329", vehicle(1, 1500, 130, 329, 0), 3},
                      H24Case{"1500 kg, gas 130, N 310", vehicle(1, 1500, 130, 310, 0), 3},
                      H24Case{"1500 kg, gas 130, N 309", vehicle(1, 1500, 130, 309, 0), 0},
                      H24Case{"LPG 2500 kg, gas 330, N 320", vehicle(3, 2500, 330, 320, 0), 3},
                      H24Case{"fuel 11, gas 130, N 350", vehicle(11, 1000, 130, 350, 0), 1},
                      H24Case{"3000 kg, gas 120, N 330", vehicle(1, 3000, 120, 330, 0), 2},
                      H24Case{"3000 kg, gas 120, N 320", vehicle(1, 3000, 120, 320, 0), 3},
                      H24Case{"3000 kg, gas 120, N 319", vehicle(1, 3000, 120, 319, 0), 0},
                      H24Case{"3000 kg, gas 130, N 330", vehicle(6, 3000, 130, 330, 0), 1},
                      H24Case{"3000 kg, gas 130, N 310", vehicle(6, 3000, 130, 310, 0), 3},
                      H24Case{"3501 kg petrol", vehicle(1, 3501, 130, 350, 0), 0},
                      H24Case{"fuel 12, gas 540, N 330", vehicle(12, 4000, 540, 330, 1), 1},
                      H24Case{"fuel 12, gas 540, N 320", vehicle(12, 4000, 540, 320, 1), 2},
                      H24Case{"fuel 12, gas 540, N 310", vehicle(12, 4000, 540, 310, 1), 3},
                      H24Case{"fuel 12, gas 510, N 330", vehicle(12, 4000, 510, 330, 1), 2},
                      H24Case{"fuel 12, gas 510, N 320", vehicle(12, 4000, 510, 320, 1), 3},
                      H24Case{"fuel 12, gas 510, N 310", vehicle(12, 4000, 510, 310, 1), 0},
                      H24Case{"fuel 12 without hybrid", vehicle(12, 4000, 540, 330, 0), 0},
                      H24Case{"fuel 2, 3500 kg", vehicle(2, 3500, 540, 350, 1), 0}),
    gv::test::CaseName());

// With gas 130 and economy 320, 1500 kg gives category 3. Raising only the third weight to 3000 kg
// gives 2, so the first weight alone does not decide.
TEST(H24Rules, TheHeaviestOfTheThreeWeightsDecides) {
    const H24Vehicle light{2013, 1, 1, 1500, 0, 0, 130, 320, 0};
    H24Vehicle heavy = light;
    heavy.soujyuryo3 = 3000;  // the 2501-3500 band grades gas 130 one step better
    EXPECT_EQ(decideH24Tokurei(light).category, 3);
    EXPECT_EQ(decideH24Tokurei(heavy).category, 2);
}

}  // namespace
}  // namespace garavio
