/*
 * Checks weightTaxSuffix against a table of vehicles and reference dates, one test per row. Each
 * row carries a label, a profile, a date and the expected suffix, and the single test body feeds
 * the profile and date to the function and compares the answer. The rows sit mostly on both sides
 * of a limit, so a shifted boundary or a changed order of rules shows up as a failing label. New
 * rules need only new rows.
 */
#include <gtest/gtest.h>

#include "platform/testsupport/case_name.h"
#include "vehicle_library/weight_tax_suffix.h"

namespace garavio::vehicle {
namespace {

// The profile is filled by position in the table, so reordering the members of WeightTaxProfile
// would silently give the numbers other meanings.
struct SuffixCase {
    const char* what;
    WeightTaxProfile vehicle;
    QDateTime reference;
    const char* suffix;
};

// GoogleTest finds this overload through the argument's namespace and prints the label for a
// failing row instead of the raw bytes of the struct.
void PrintTo(const SuffixCase& c, std::ostream* os) {
    *os << c.what;
}

class WeightTaxSuffixTest : public ::testing::TestWithParam<SuffixCase> {};

TEST_P(WeightTaxSuffixTest, Chooses) {
    const SuffixCase& c = GetParam();
    // The date goes through OaDate with its time of day kept, which lets the row for 23:00 on 30
    // April 2018 prove that the 1 May switch depends on the calendar day alone.
    EXPECT_EQ(weightTaxSuffix(c.vehicle, gv::OaDate::fromDateTime(c.reference)), QString::fromUtf8(c.suffix));
}

// The hour defaults to midnight; only a row that tests the time of day needs to pass it.
QDateTime on(int y, int m, int d, int h = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, 0));
}

// Field order: shodoNen, shodoTuki, shubetu, youto, grossWeight, nenryo, exGas, fuelCost, hybrid.
INSTANTIATE_TEST_SUITE_P(
    Table, WeightTaxSuffixTest,
    ::testing::Values(
        SuffixCase{"exhaust 10 beats age", {1998, 4, 2, 1, 0, 1, 10, 0, 0}, on(2018, 6, 1), "n"},
        SuffixCase{"diesel 8 with 540", {2015, 4, 2, 2, 0, 8, 540, 0, 0}, on(2018, 6, 1), "n"},
        SuffixCase{"fuel 8 below 540 ignores hybrid", {2015, 4, 2, 2, 0, 8, 530, 0, 2}, on(2018, 6, 1), ""},
        SuffixCase{"fuel 2 passenger 1220", {2015, 4, 2, 1, 0, 2, 1220, 0, 0}, on(2018, 6, 1), "n"},
        SuffixCase{"fuel 2 cargo 520 only by table", {2015, 4, 2, 2, 0, 2, 520, 0, 0}, on(2018, 6, 1), ""},
        SuffixCase{"hybrid 2", {2015, 4, 2, 2, 0, 1, 0, 0, 2}, on(2018, 6, 1), "n"},
        SuffixCase{"passenger 400 on 30 April 2018 evening",
                   {2015, 4, 2, 1, 0, 1, 330, 400, 0},
                   on(2018, 4, 30, 23),
                   "n"},
        SuffixCase{"passenger 400 on 1 May 2018", {2015, 4, 2, 1, 0, 1, 330, 400, 0}, on(2018, 5, 1), ""},
        SuffixCase{"passenger 410 on 1 May 2018", {2015, 4, 2, 1, 0, 1, 330, 410, 0}, on(2018, 5, 1), "n"},
        SuffixCase{"cargo 3000 kg exhaust 330 matches no row",
                   {2015, 4, 2, 2, 3000, 1, 330, 999, 0},
                   on(2018, 6, 1),
                   ""},
        SuffixCase{"cargo 2500 kg 320", {2015, 4, 2, 2, 2500, 1, 330, 320, 0}, on(2018, 6, 1), "n"},
        SuffixCase{"cargo 2500 kg 310", {2015, 4, 2, 2, 2500, 1, 330, 310, 0}, on(2018, 6, 1), ""},
        SuffixCase{"cargo 3000 kg 120 at 320", {2015, 4, 2, 2, 3000, 6, 120, 320, 0}, on(2018, 6, 1), "n"},
        SuffixCase{"cargo 3000 kg diesel 610", {2015, 4, 2, 2, 3000, 12, 610, 320, 0}, on(2018, 6, 1), "n"},
        SuffixCase{"cargo 4000 kg diesel 1110", {2015, 4, 2, 2, 4000, 2, 1110, 310, 0}, on(2018, 6, 1), "n"},
        SuffixCase{"cargo 0 kg", {2015, 4, 2, 2, 0, 1, 130, 999, 0}, on(2018, 6, 1), ""},
        SuffixCase{"light 18 years in November", {2000, 4, 1, 1, 0, 1, 0, 0, 0}, on(2018, 11, 15), "o13"},
        SuffixCase{"light 18 years in December", {2000, 4, 1, 1, 0, 1, 0, 0, 0}, on(2018, 12, 1), "o"},
        SuffixCase{"light 19 years", {2000, 4, 1, 1, 0, 1, 0, 0, 0}, on(2019, 1, 1), "o"},
        SuffixCase{"light 13 years in December", {2005, 4, 1, 1, 0, 1, 0, 0, 0}, on(2018, 12, 1), "o13"},
        SuffixCase{"light 13 years in November", {2005, 4, 1, 1, 0, 1, 0, 0, 0}, on(2018, 11, 1), ""},
        SuffixCase{"kind 2 month 214", {2000, 4, 2, 1, 0, 1, 0, 0, 0}, on(2018, 2, 1), "o13"},
        SuffixCase{"kind 2 month 215", {2000, 4, 2, 1, 0, 1, 0, 0, 0}, on(2018, 3, 1), "o"},
        SuffixCase{"kind 2 month 154", {2005, 4, 2, 1, 0, 1, 0, 0, 0}, on(2018, 2, 1), ""},
        SuffixCase{"kind 2 month 155", {2005, 4, 2, 1, 0, 1, 0, 0, 0}, on(2018, 3, 1), "o13"},
        SuffixCase{"kind 2 without month 18 years", {2000, 0, 2, 1, 0, 1, 0, 0, 0}, on(2018, 1, 10), "o"},
        SuffixCase{"kind 2 without month 17 years", {2001, 0, 2, 1, 0, 1, 0, 0, 0}, on(2018, 12, 10), "o13"},
        SuffixCase{"no registration year", {0, 0, 2, 1, 0, 1, 0, 0, 0}, on(2018, 1, 10), ""}),
    gv::test::CaseName());

}  // namespace
}  // namespace garavio::vehicle
