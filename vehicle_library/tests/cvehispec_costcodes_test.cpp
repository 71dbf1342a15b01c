/*
 * Checks how CVehiSpec derives the weight tax code and the insurance code from the fields of a
 * vehicle. Each table row is stored with useVehicle, and a newly made CVehiSpec then reads that
 * shared record, so the record has to be set first. The output starts at -1, which separates a
 * written 0, meaning no code, from an output that was never touched. Two single tests at the end
 * cover loads without a value.
 */
#include <gtest/gtest.h>

#include "platform/testsupport/case_name.h"
#include "platform/values/vb_error.h"
#include "vehicle_library/cvehispec.h"
#include "vehicle_library/tests/vehicle_record.h"

namespace garavio {
namespace {

using vehicle::testing::Fields;
using vehicle::testing::useVehicle;

// Fields a case leaves out count as zero: "passenger 0" names no weight at all and gets code 0.
struct CodeCase {
    const char* what;
    Fields fields;
    std::int16_t code;  // -1: left untouched
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CodeCase. Failures then show the label instead of raw bytes.
void PrintTo(const CodeCase& c, std::ostream* os) {
    *os << c.what;
}

class WeightTaxCodeTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(WeightTaxCodeTest, Derives) {
    useVehicle(GetParam().fields);
    std::int16_t code = -1;
    CVehiSpec().SpecToJyuryozeiCD(code);
    EXPECT_EQ(code, GetParam().code);
}

// A cargo vehicle with its weight in the second slot. Codes count started tonnes from 201, but the
// third tonne is split at 2500 kg into 203 and 204. Later codes therefore run one ahead: 3001 kg
// gives 205 and 40000 kg gives 241.
Fields cargo(int w) {
    return {{"TVehi-Shubetu", 3}, {"TVehi-Youto", 2}, {"TVehi-SouJuryo2", w}};
}

// Kind is looked at before use and weight: kind 1 gives 401 even for use 4, and kind 4 gives 0
// despite 5000 kg. Passenger brackets have whole-number ends, so 509 gives 101, 510 gives 102 and
// 509.5 falls between them to 0. Shape 5 gives 601 without regard to those brackets. Special
// vehicles end at 20000 kg with 520 and buses at 29000 kg with 329; one kilogram more gives 0.
INSTANTIATE_TEST_SUITE_P(
    Table, WeightTaxCodeTest,
    ::testing::Values(
        CodeCase{"light any use", {{"TVehi-Shubetu", 1}, {"TVehi-Youto", 4}}, 401},
        CodeCase{"kind 4", {{"TVehi-Shubetu", 4}, {"TVehi-Youto", 2}, {"TVehi-SouJuryo1", 5000}}, 0},
        CodeCase{
            "kind 5 follows use", {{"TVehi-Shubetu", 5}, {"TVehi-Youto", 1}, {"TVehi-Juryo1", 1200}}, 103},
        CodeCase{"passenger shape 5",
                 {{"TVehi-Shubetu", 3}, {"TVehi-Youto", 1}, {"TVehi-BodyKeijyo", 5}, {"TVehi-Juryo1", 2800}},
                 601},
        CodeCase{"passenger 509", {{"TVehi-Shubetu", 3}, {"TVehi-Youto", 1}, {"TVehi-Juryo1", 509}}, 101},
        CodeCase{"passenger 509.5", {{"TVehi-Shubetu", 3}, {"TVehi-Youto", 1}, {"TVehi-Juryo1", 509.5}}, 0},
        CodeCase{"passenger 510", {{"TVehi-Shubetu", 3}, {"TVehi-Youto", 1}, {"TVehi-Juryo1", 510}}, 102},
        CodeCase{"passenger 3009", {{"TVehi-Shubetu", 3}, {"TVehi-Youto", 1}, {"TVehi-Juryo1", 3009}}, 106},
        CodeCase{"passenger 3010", {{"TVehi-Shubetu", 3}, {"TVehi-Youto", 1}, {"TVehi-Juryo1", 3010}}, 0},
        CodeCase{"passenger 0", {{"TVehi-Shubetu", 3}, {"TVehi-Youto", 1}}, 0},
        CodeCase{"cargo 0", cargo(0), 0}, CodeCase{"cargo 1", cargo(1), 201},
        CodeCase{"cargo 1000", cargo(1000), 201}, CodeCase{"cargo 1001", cargo(1001), 202},
        CodeCase{"cargo 2500", cargo(2500), 203}, CodeCase{"cargo 2501", cargo(2501), 204},
        CodeCase{"cargo 3000", cargo(3000), 204}, CodeCase{"cargo 3001", cargo(3001), 205},
        CodeCase{"cargo 40000", cargo(40000), 241}, CodeCase{"cargo 40001", cargo(40001), 0},
        CodeCase{
            "special 20000", {{"TVehi-Shubetu", 3}, {"TVehi-Youto", 3}, {"TVehi-SouJuryo3", 20000}}, 520},
        CodeCase{"special 20001", {{"TVehi-Shubetu", 3}, {"TVehi-Youto", 3}, {"TVehi-SouJuryo3", 20001}}, 0},
        CodeCase{"special 1", {{"TVehi-Shubetu", 3}, {"TVehi-Youto", 3}, {"TVehi-SouJuryo1", 1}}, 501},
        CodeCase{"bus 29000", {{"TVehi-Shubetu", 3}, {"TVehi-Youto", 4}, {"TVehi-SouJuryo1", 29000}}, 329},
        CodeCase{"bus 29001", {{"TVehi-Shubetu", 3}, {"TVehi-Youto", 4}, {"TVehi-SouJuryo1", 29001}}, 0},
        CodeCase{"use 0 kind 2", {{"TVehi-Shubetu", 2}, {"TVehi-Youto", 0}}, 0},
        CodeCase{"use 5", {{"TVehi-Shubetu", 2}, {"TVehi-Youto", 5}}, 0}),
    gv::test::CaseName());

// A fixture of its own keeps the tables apart. With one shared fixture, each table would run
// through both tests.
class InsuranceCodeTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(InsuranceCodeTest, Derives) {
    useVehicle(GetParam().fields);
    std::int16_t code = -1;
    CVehiSpec().SpecToJibaiCD(code);
    EXPECT_EQ(code, GetParam().code);
}

// Shape 12 is the default because it triggers none of the shape rules, leaving kind, use and class
// to decide.
Fields kind(int s, int y, int j, int b = 12) {
    return {{"TVehi-Shubetu", s}, {"TVehi-Youto", y}, {"TVehi-JikaKubun", j}, {"TVehi-BodyKeijyo", b}};
}
// Appends without looking for a key that is already there, so pass only keys that kind() does not
// set.
Fields with(Fields f, Fields more) {
    f.insert(f.end(), more.begin(), more.end());
    return f;
}

// A shared shape outranks the kind: shape 77 turns kind 4 from 34 into 26, and light vehicles get
// 27, but kind 0 stays 0. For kind 3 cargo the load limit includes 2000, so private vehicles get 4
// up to it and 3 from 2001, commercial ones 7 and 6. Special vehicles borrow other rules: shape
// 596 with 11 seats takes the bus codes, and for kind 2 a load of 501 takes the cargo code while
// 500 takes the passenger one.
INSTANTIATE_TEST_SUITE_P(
    Table, InsuranceCodeTest,
    ::testing::Values(
        CodeCase{"kind 0, shared shape", kind(0, 1, 1, 528), 0},
        CodeCase{"shared shape kind 3", kind(3, 2, 1, 528), 26},
        CodeCase{"shared shape light", kind(1, 1, 1, 528), 27},
        CodeCase{"shared shape range end", kind(2, 1, 1, 42), 26},
        CodeCase{"light passenger", kind(1, 1, 1), 8}, CodeCase{"light cargo", kind(1, 2, 2), 8},
        CodeCase{"light use 4 untouched", kind(1, 4, 1), -1},
        CodeCase{"light special, cargo shape", kind(1, 3, 1, 290), 8},
        CodeCase{"light special, work shape", kind(1, 3, 1, 500), 21}, CodeCase{"kind 4", kind(4, 2, 1), 34},
        CodeCase{"kind 4 shared shape", kind(4, 2, 1, 77), 26}, CodeCase{"kind 5", kind(5, 1, 1), 33},
        CodeCase{"use 0", kind(2, 0, 1), 0}, CodeCase{"kind 2 passenger commercial", kind(2, 1, 2), 0},
        CodeCase{"kind 2 passenger private", kind(2, 1, 1), 1},
        CodeCase{"kind 2 passenger shape 4", kind(2, 1, 2, 4), 16},
        CodeCase{"kind 3 passenger private", kind(3, 1, 1), 1},
        CodeCase{"kind 3 cargo private 2000",
                 with(kind(3, 2, 1), {{"TVehi-Sekisai1", 1800}, {"TVehi-Sekisai2", 2000}}), 4},
        CodeCase{"kind 3 cargo private 2001", with(kind(3, 2, 1), {{"TVehi-Sekisai2", 2001}}), 3},
        CodeCase{"kind 3 cargo commercial 2000", with(kind(3, 2, 2), {{"TVehi-Sekisai1", 2000}}), 7},
        CodeCase{"kind 3 cargo commercial 2001", with(kind(3, 2, 2), {{"TVehi-Sekisai3", 2001}}), 6},
        CodeCase{"kind 3 cargo no load", kind(3, 2, 1), 0},
        CodeCase{"kind 2 cargo private", kind(2, 2, 1), 2},
        CodeCase{"kind 2 cargo commercial", kind(2, 2, 2), 5}, CodeCase{"bus private", kind(3, 4, 1), 14},
        CodeCase{"bus commercial", kind(3, 4, 2), 13}, CodeCase{"bus class 0", kind(3, 4, 0), 0},
        CodeCase{"special tank", kind(3, 3, 1, 122), 19}, CodeCase{"special 421", kind(3, 3, 1, 421), 23},
        CodeCase{"special 623", kind(3, 3, 1, 623), 24},
        CodeCase{"special 506 commercial", kind(3, 3, 2, 506), 22},
        CodeCase{"special 506 private", kind(3, 3, 1, 506), 1},
        CodeCase{"special 596 11 seats private", with(kind(3, 3, 1, 596), {{"TVehi-Teiin1", 11}}), 14},
        CodeCase{"special 596 11 seats commercial", with(kind(3, 3, 2, 596), {{"TVehi-Teiin1", 11}}), 13},
        CodeCase{"special 596 10 seats private", with(kind(3, 3, 1, 596), {{"TVehi-Teiin1", 10}}), 1},
        CodeCase{"special kind 2 load 501", with(kind(2, 3, 1), {{"TVehi-Sekisai1", 501}}), 2},
        CodeCase{"special kind 2 load 500", with(kind(2, 3, 1), {{"TVehi-Sekisai1", 500}}), 1},
        CodeCase{"special kind 2 shape 4 load 500", with(kind(2, 3, 1, 4), {{"TVehi-Sekisai1", 500}}), 16},
        CodeCase{"special cargo shape range", with(kind(3, 3, 2, 905), {{"TVehi-Sekisai1", 2500}}), 6},
        CodeCase{"special kind 6 passenger rule", kind(6, 3, 1), 0}),
    gv::test::CaseName());

// Shape 122 gives 19 whatever the load, yet a null first load still throws. The load is thus
// compared before the shape is looked at, and the output keeps its old value.
TEST(InsuranceCode, ALoadWithoutValueFailsTheLoadRuleWhateverTheShape) {
    useVehicle(with(kind(3, 3, 1, 122), {{"TVehi-Sekisai1", gv::null()}}));
    std::int16_t code = -1;
    EXPECT_THROW(CVehiSpec().SpecToJibaiCD(code), gv::VbError);
    EXPECT_EQ(code, -1);
}

// Unlike a null in the first slot, one in the second does not throw. The 2500 from the first slot
// stands, and being over 2000 it gives 3.
TEST(InsuranceCode, ANullSecondLoadIsNeverTaken) {
    useVehicle(with(kind(3, 2, 1), {{"TVehi-Sekisai1", 2500}, {"TVehi-Sekisai2", gv::null()}}));
    std::int16_t code = -1;
    CVehiSpec().SpecToJibaiCD(code);
    EXPECT_EQ(code, 3);
}

}  // namespace
}  // namespace garavio
