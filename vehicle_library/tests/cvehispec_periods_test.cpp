/*
 * Checks how CVehiSpec derives the first inspection period, the later period and the check
 * interval from a vehicle's kind, use, class, shape, weight, load and flags. Two tables feed the
 * same test, one with the categories of the law and one with the finer branches and limits. Each
 * case is stored with useVehicle before CVehiSpec reads it. All three outputs start at -1, so an
 * expected 0 means that 0 was really written.
 */
#include <gtest/gtest.h>

#include "platform/testsupport/case_name.h"
#include "vehicle_library/cvehispec.h"
#include "vehicle_library/tests/vehicle_record.h"

namespace garavio {
namespace {

using vehicle::testing::Fields;
using vehicle::testing::useVehicle;

// The first and later periods are in years, the check interval in months. Each can be 0 while the
// others are set.
struct PeriodCase {
    const char* what;
    Fields fields;
    std::int32_t first, later, months;
};

// Has to sit in the namespace of PeriodCase for GoogleTest to find it.
void PrintTo(const PeriodCase& c, std::ostream* os) {
    *os << c.what;
}

class PeriodTest : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(PeriodTest, Derives) {
    const PeriodCase& c = GetParam();
    useVehicle(c.fields);
    std::int32_t first = -1;
    std::int32_t later = -1;
    std::int32_t months = -1;
    CVehiSpec().SpecToKikan(&first, &later, &months);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(later, c.later);
    EXPECT_EQ(months, c.months);
}

// Builds a record from kind, use, class and shape, with further fields added at the end. Shape 12
// is the ordinary case; an added key does not replace one set here.
Fields v(int s, int y, int j, int b = 12, Fields more = {}) {
    Fields f{{"TVehi-Shubetu", s}, {"TVehi-Youto", y}, {"TVehi-JikaKubun", j}, {"TVehi-BodyKeijyo", b}};
    f.insert(f.end(), more.begin(), more.end());
    return f;
}
// Rental is a flag beside the class and can decide alone: a bus of class 0 gets nothing, but with
// this flag it gets 1, 1 and 3.
const Fields kRental{{"TVehi-RentFlg", 1}};
const Fields kChild{{"TVehi-ChildFlg", 1}};

// The categories of the road vehicle law: private passenger cars 3 years then 2 with a 12-month
// check; trucks under 8 t 2 then 1 year with a 6-month check, 8 t and over 1 year with a 3-month
// check; commercial passenger cars 1 year with a 3-month check.
INSTANTIATE_TEST_SUITE_P(RoadVehicleLaw, PeriodTest,
                         ::testing::Values(PeriodCase{"private passenger", v(3, 1, 1), 3, 2, 12},
                                           PeriodCase{"private truck under 8 t",
                                                      v(3, 2, 1, 12, {{"TVehi-SouJuryo1", 7999}}), 2, 1, 6},
                                           PeriodCase{"private truck 8 t",
                                                      v(3, 2, 1, 12, {{"TVehi-SouJuryo1", 8000}}), 1, 1, 3},
                                           PeriodCase{"commercial passenger", v(3, 1, 2), 1, 1, 3}),
                         gv::test::CaseName());

// The three results follow separate rules. Cargo at 0 kg loses its first period and interval but
// keeps a later period of 1, and kind 4 with shape 12 has periods of 2 and 2 at any weight while
// the interval moves from 0 to 6 to 3. The weight limit lies between 7999 and 8000 kg. For private
// special vehicles at 3000 kg, a load of 501 gives a later period of 1 and 500 gives 2, but shape
// 610 keeps 2 even at 900. Commercial shape 421 changes between 10 and 11 seats.
INSTANTIATE_TEST_SUITE_P(
    Table, PeriodTest,
    ::testing::Values(
        PeriodCase{"light private passenger", v(1, 1, 1), 3, 2, 12},
        PeriodCase{"light commercial passenger", v(1, 1, 2), 2, 2, 3},
        PeriodCase{"light rental", v(1, 1, 1, 12, kRental), 2, 2, 6},
        PeriodCase{"light private use 4", v(1, 4, 1), 0, 2, 12},
        PeriodCase{"light commercial cargo", v(1, 2, 2), 2, 2, 12},
        PeriodCase{"light commercial special no load", v(1, 3, 2), 2, 2, 3},
        PeriodCase{"light commercial special 350 kg", v(1, 3, 2, 12, {{"TVehi-Sekisai1", 350}}), 2, 2, 12},
        PeriodCase{"light commercial use 4", v(1, 4, 2), 2, 2, 0},
        PeriodCase{"light class 0", v(1, 1, 0), 0, 0, 0}, PeriodCase{"kind 5", v(5, 1, 1), 0, 0, 0},
        PeriodCase{"kind 4 shape 73 0 kg", v(4, 2, 1, 73), 0, 1, 0},
        PeriodCase{"kind 4 shape 73 7999 kg", v(4, 2, 1, 73, {{"TVehi-SouJuryo1", 7999}}), 2, 1, 6},
        PeriodCase{"kind 4 shape 73 8000 kg", v(4, 2, 1, 73, {{"TVehi-SouJuryo1", 8000}}), 1, 1, 3},
        PeriodCase{"kind 4 shape 12 0 kg", v(4, 2, 1, 12), 2, 2, 0},
        PeriodCase{"kind 4 shape 12 7999 kg", v(4, 2, 1, 12, {{"TVehi-SouJuryo1", 7999}}), 2, 2, 6},
        PeriodCase{"kind 4 shape 12 8000 kg", v(4, 2, 1, 12, {{"TVehi-SouJuryo1", 8000}}), 2, 2, 3},
        PeriodCase{"kind 4 rental shape 77 0 kg", v(4, 2, 1, 77, kRental), 0, 1, 3},
        PeriodCase{"kind 4 rental shape 12 0 kg", v(4, 2, 1, 12, kRental), 2, 1, 3},
        PeriodCase{"passenger private shape 6", v(3, 1, 1, 6), 2, 2, 6},
        PeriodCase{"passenger commercial shape 4", v(3, 1, 2, 4), 3, 2, 12},
        PeriodCase{"passenger child", v(3, 1, 1, 12, kChild), 1, 1, 6},
        PeriodCase{"passenger child rental", v(3, 1, 1, 12, {{"TVehi-ChildFlg", 1}, {"TVehi-RentFlg", 1}}), 1,
                   1, 3},
        PeriodCase{"passenger rental shape 7", v(3, 1, 1, 7, kRental), 2, 1, 3},
        PeriodCase{"passenger rental shape 12", v(3, 1, 1, 12, kRental), 2, 1, 6},
        PeriodCase{"passenger class 0", v(3, 1, 0), 0, 0, 0},
        PeriodCase{"cargo private 0 kg", v(3, 2, 1), 0, 1, 0},
        PeriodCase{"cargo commercial 0 kg", v(3, 2, 2), 0, 1, 3},
        PeriodCase{"cargo rental 0 kg", v(3, 2, 0, 12, kRental), 0, 1, 3},
        PeriodCase{"cargo commercial 3000 kg", v(3, 2, 2, 12, {{"TVehi-SouJuryo2", 3000}}), 2, 1, 3},
        PeriodCase{"cargo class 0", v(3, 2, 0, 12, {{"TVehi-SouJuryo2", 3000}}), 0, 1, 0},
        PeriodCase{"special commercial 421 11 seats", v(3, 3, 2, 421, {{"TVehi-Teiin1", 11}}), 1, 1, 3},
        PeriodCase{"special commercial 421 10 seats", v(3, 3, 2, 421, {{"TVehi-Teiin1", 10}}), 2, 2, 3},
        PeriodCase{"special commercial 421 no seats", v(3, 3, 2, 421), 0, 0, 3},
        PeriodCase{"special private 421 load 600", v(3, 3, 1, 421, {{"TVehi-Sekisai1", 600}}), 2, 1, 6},
        PeriodCase{"special private load 501 3000 kg",
                   v(3, 3, 1, 12, {{"TVehi-Sekisai1", 501}, {"TVehi-SouJuryo1", 3000}}), 2, 1, 6},
        PeriodCase{"special private load 500 3000 kg",
                   v(3, 3, 1, 12, {{"TVehi-Sekisai1", 500}, {"TVehi-SouJuryo1", 3000}}), 2, 2, 6},
        PeriodCase{"special private load 500 8000 kg",
                   v(3, 3, 1, 12, {{"TVehi-Sekisai1", 500}, {"TVehi-SouJuryo1", 8000}}), 2, 2, 3},
        PeriodCase{"special private cargo shape 8000 kg", v(3, 3, 1, 905, {{"TVehi-SouJuryo1", 8000}}), 1, 1,
                   3},
        PeriodCase{"special private not-cargo shape load 900", v(3, 3, 1, 610, {{"TVehi-Sekisai1", 900}}), 2,
                   2, 6},
        PeriodCase{"special commercial not-cargo", v(3, 3, 2, 610), 1, 1, 3},
        PeriodCase{"special commercial cargo 8000 kg", v(3, 3, 2, 290, {{"TVehi-SouJuryo1", 8000}}), 1, 1, 3},
        PeriodCase{"special rental not-cargo 8000 kg",
                   v(3, 3, 1, 610, {{"TVehi-RentFlg", 1}, {"TVehi-SouJuryo1", 8000}}), 2, 1, 3},
        PeriodCase{"special rental cargo 8000 kg",
                   v(3, 3, 1, 290, {{"TVehi-RentFlg", 1}, {"TVehi-SouJuryo1", 8000}}), 1, 1, 3},
        PeriodCase{"bus private", v(3, 4, 1), 1, 1, 3}, PeriodCase{"bus class 0", v(3, 4, 0), 0, 0, 0},
        PeriodCase{"bus rental class 0", v(3, 4, 0, 12, kRental), 1, 1, 3},
        PeriodCase{"use 5 kind 2", v(2, 5, 1), 0, 0, 0}, PeriodCase{"use 0 kind 3", v(3, 0, 1), 0, 0, 0}),
    gv::test::CaseName());

// A null pointer means the caller does not want that result. The one still asked for comes out as
// in the full call, 2 for a private passenger car.
TEST(Periods, OmittedOutputsAreSkipped) {
    useVehicle(v(3, 1, 1));
    std::int32_t later = -1;
    CVehiSpec().SpecToKikan(nullptr, &later, nullptr);
    EXPECT_EQ(later, 2);
}

}  // namespace
}  // namespace garavio
