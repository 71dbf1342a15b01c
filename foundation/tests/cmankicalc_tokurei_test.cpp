/*
 * Checks how CMankiCalc::SetJyuryozeiTokurei turns a vehicle record and the TTax table into a
 * pair: {100, 0} when the vehicle qualifies, otherwise 0 followed by the tax it was given. Most
 * fixture tests start from vehicle(), change the fields under test and move the pinned clock,
 * because the answer depends on the current date as well as on the record. SetUp puts TTax rows on
 * both sides of the ID block edges, so reading the wrong block changes an answer. The final test
 * compares the SQL text built by TokureiQuery and needs no database.
 */
#include "foundation/cmankicalc.h"
#include "foundation/tokurei_query.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/values/clock.h"
#include "schema/suite_schema.h"

#include <gtest/gtest.h>

namespace garavio {
namespace {

using gv::OaDate;
using Answer = std::array<std::int32_t, 2>;

// The tax vehicle() puts in each record. A vehicle that does not qualify gets it back unchanged,
// so kNone contains it; a test that sets jyuryozei to 0 has to expect {0, 0} instead.
constexpr std::int32_t kTax = 24600;
const Answer kExempt{100, 0};
const Answer kNone{0, kTax};

// Type designations of the fixture's TTax rows, one block of IDs per edition of the measure.
constexpr std::int32_t kTypeUpTo201504 = 3001;  // ID 80010
constexpr std::int32_t kType2015To2017 = 1001;  // ID 5
constexpr std::int32_t kTypeFrom201705 = 2001;  // ID 25000
// Row 25001 lies in the block read from 2017-05 and its classes 1 to 9 include 5, so its
// TokureiResult of 0 is the one thing that disqualifies it.
constexpr std::int32_t kTypeNotQualifying = 2002;

OaDate day(int y, int m, int d) {
    return OaDate::fromDate(QDate(y, m, d));
}

// Year * 100 + month makes months comparable as plain integers: 2015-04 becomes 201504 and takes
// the first type, 2015-05 becomes 201505 and takes the second, 2017-05 becomes 201705 and takes
// the third. The limits must agree with those in TokureiQuery, or vehicle() would carry a type its
// own edition does not list.
std::int32_t typeFor(int year, int month) {
    const int period = year * 100 + month;
    return period <= 201504 ? kTypeUpTo201504 : (period <= 201704 ? kType2015To2017 : kTypeFrom201705);
}

// A vehicle first registered in year-month, at its first inspection (three years on),
// whose type designation TTax lists for that period; no attribute makes it qualify alone.
JyuryozeiTokureiInput vehicle(int year, int month) {
    JyuryozeiTokureiInput v;
    v.shodoNen = year;
    v.shodoTuki = month;
    // vehicle(2017, 8) expires on 2020-08-20. A test has to keep the clock before this date unless
    // it means the expiry to roll forward by yukoNen years.
    v.mankibi = day(year + 3, month, 20);
    v.nenryo = 1;
    v.youto = 1;
    v.souJuryo1 = 1500;
    // Must equal the years between registration and expiry for the expiry to count as the first
    // inspection.
    v.firstYukoNen = 3;
    v.yukoNen = 2;
    v.haiGas = 130;
    // High enough for the passenger petrol limits of the later two editions, where the decision
    // table shows 450, 485 and 490 passing.
    v.nenpi = 500;
    v.jyuryozeiCD = 100;
    v.jyuryozei = kTax;
    v.ruibetu1 = typeFor(year, month);
    // Class 5 falls inside the ranges of all three rows used by typeFor: 1 to 10, 5 to 5 and 1 to
    // 99.
    v.ruibetu2 = 5;
    return v;
}

class SetJyuryozeiTokurei : public ::testing::Test {
  protected:
    void SetUp() override {
        gv::schema::openFixture(db, {QStringLiteral("TTax")});
        // The first three rows serve vehicle() and the fourth is listed but not qualifying. The
        // other eight give a type of its own to each of the IDs 0, 1, 19999, 20000, 79999, 80000,
        // 89999 and 90000, so the types that are found reveal where a block starts and ends.
        db.execute(
            u"INSERT INTO TTax ([ID], [型式指定番号], [類別区分番号FROM], [類別区分番号TO], TokureiResult, "
            u"QVNenpi)"
            u" VALUES (5, 1001, 1, 10, 1, 0), (25000, 2001, 5, 5, 1, 0), (80010, 3001, 1, 99, 1, 0),"
            u" (25001, 2002, 1, 9, 0, 0),"
            u" (0, 4008, 1, 9, 1, 0), (1, 4007, 1, 9, 1, 0), (19999, 4001, 1, 9, 1, 0), (20000, 4002, 1, 9, "
            u"1, 0),"
            u" (79999, 4003, 1, 9, 1, 0), (80000, 4004, 1, 9, 1, 0), (89999, 4005, 1, 9, 1, 0),"
            u" (90000, 4006, 1, 9, 1, 0)");
    }

    Answer decide(const JyuryozeiTokureiInput& v) { return calc.SetJyuryozeiTokurei(v, &db); }

    gv::db::Connection db;
    CMankiCalc calc;
    // 2019-02-01 is before the 2019-03-20 expiry of vehicle(2016, 3), so that record needs no
    // clock change.
    gv::PinnedClock clock{QDateTime({2019, 2, 1}, {10, 0})};
};

TEST_F(SetJyuryozeiTokurei, CodeOf600OrNoTaxDecidesNothingAndNeverTouchesTheConnection) {
    JyuryozeiTokureiInput v = vehicle(2016, 3);
    v.hybrid = 2;  // would qualify by its attributes
    v.jyuryozeiCD = 600;
    EXPECT_EQ(decide(v), kNone);
    // 599 rules out the code as the reason, leaving the zero tax alone to end the decision.
    v.jyuryozeiCD = 599;
    v.jyuryozei = 0;
    EXPECT_EQ(decide(v), (Answer{0, 0}));

    // A closed connection fails on any use: the early answers never reach it.
    gv::db::Connection closed;
    JyuryozeiTokureiInput listed = vehicle(2017, 8);
    // With this date and an open table the same vehicle qualifies, as
    // TheTableMustListTheTypeAndClassAsQualifying shows, so only the early answers can stop it
    // here.
    clock.set(QDateTime({2020, 7, 1}, {10, 0}));
    listed.jyuryozeiCD = 600;
    EXPECT_EQ(calc.SetJyuryozeiTokurei(listed, &closed), kNone);
    listed.jyuryozeiCD = 100;
    listed.jyuryozei = 0;
    EXPECT_EQ(calc.SetJyuryozeiTokurei(listed, &closed), (Answer{0, 0}));
    listed.jyuryozei = kTax;
    // With both early answers out of the way the lookup reaches the closed connection. The throw
    // proves the two calls above ended before it, and that a DbError passes through to the caller.
    EXPECT_THROW(calc.SetJyuryozeiTokurei(listed, &closed), gv::db::DbError);
}

TEST_F(SetJyuryozeiTokurei, AttributesQualifyAtTheFirstInspectionOfANewRegistration) {
    JyuryozeiTokureiInput v = vehicle(2016, 3);
    v.mankibi = day(2019, 3, 20);
    v.hybrid = 2;
    v.ruibetu1 = 0;  // no table test
    EXPECT_EQ(decide(v), kExempt);
    // Decided after the expiry: it rolls to 2021-03-20, which is not the first inspection.
    clock.set(QDateTime({2019, 4, 1}, {10, 0}));
    EXPECT_EQ(decide(v), kNone);
    // A passed expiry that cannot roll (validity below 1) ends the decision.
    v.firstYukoNen = 2;
    // Two years from 2016-03 make this date a first inspection too, so the attributes are not what
    // fails; the date has passed and yukoNen 0 cannot move it.
    v.mankibi = day(2018, 3, 20);
    v.yukoNen = 0;
    EXPECT_EQ(decide(v), kNone);
}

TEST_F(SetJyuryozeiTokurei, AttributeTestByFuel) {
    struct Case {
        const char* name;
        int nenryo, haiGas, youto, hybrid;
        int year, month;
        Answer expected;
    };
    // Neighbouring rows differ in little, to isolate one condition. Hybrid 2 does not rescue a
    // diesel that is not a passenger car, nor fuel 8 with gas 539, while it is enough for petrol
    // registered in 2016-03 but not in 2014-03.
    const Case cases[] = {
        {"diesel, gas 510, passenger", 2, 510, 1, 0, 2016, 3, kExempt},
        {"diesel, gas 1240, passenger", 2, 1240, 1, 0, 2016, 3, kExempt},
        {"diesel, gas 531", 2, 531, 1, 0, 2016, 3, kNone},
        {"diesel, not passenger", 2, 520, 2, 2, 2016, 3, kNone},
        {"fuel 8, gas 540", 8, 540, 2, 0, 2016, 3, kExempt},
        {"fuel 8, gas 539", 8, 539, 2, 2, 2016, 3, kNone},
        {"petrol hybrid", 1, 0, 2, 2, 2016, 3, kExempt},
        {"petrol hybrid before new registrations", 1, 0, 2, 2, 2014, 3, kNone},
        {"gas 10 with the flag", 1, 10, 1, 0, 2015, 1, kExempt},
        {"gas 10 without the flag", 1, 10, 1, 2, 2013, 6, kNone},
        {"registration after 2019-04 ends early", 1, 10, 1, 2, 2019, 5, kNone},
        {"no registration year", 1, 0, 1, 2, 0, 3, kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is built for 2016 or later and the case's own year is put in afterwards,
        // because year 0 would give no usable expiry. A 2013-06 case therefore expires on
        // 2019-06-20.
        JyuryozeiTokureiInput v = vehicle(std::max(c.year, 2016), c.month);
        v.shodoNen = c.year;
        v.mankibi = day(std::max(c.year, 2016) + 3, c.month, 20);
        clock.set(QDateTime(v.mankibi.date().addDays(-30), {10, 0}));
        // Keeps each case at its first inspection despite the shifted expiry: for 2013 this is
        // 2019 - 2013 = 6 years.
        v.firstYukoNen = v.mankibi.year() - c.year;
        v.nenryo = c.nenryo;
        v.haiGas = c.haiGas;
        v.youto = c.youto;
        v.hybrid = c.hybrid;
        v.ruibetu1 = 0;
        EXPECT_EQ(decide(v), c.expected);
    }
}

TEST_F(SetJyuryozeiTokurei, ExhaustGas10NeverConsultsTheTable) {
    JyuryozeiTokureiInput v = vehicle(2013, 6);
    // Before the 2016-06-20 expiry, so the expiry does not roll.
    clock.set(QDateTime({2016, 6, 1}, {10, 0}));
    v.haiGas = 10;
    EXPECT_EQ(decide(v), kNone);
}

// The type and class of each case are listed as qualifying, so the outcome depends only on the
// period and the figures given here.
struct TableCase {
    const char* name;
    int year, month;
    int youto, weight, nenryo, haiGas, nenpi;
    bool qualifies;
};

TEST_F(SetJyuryozeiTokurei, DecisionTableForListedTypes) {
    // Rows come in near pairs around a limit. Fuel figure 485 passes for 2017-08 and fails for
    // 2018-06; cargo at 2500 kg passes with 360 and fails with 359; diesel gas 1210 passes at 3000
    // kg and fails at 3501 kg. A weight of 0 disqualifies cargo but not a passenger car.
    const TableCase cases[] = {
        // From 2017-05.
        {"passenger petrol 480 before 2018-05", 2017, 8, 1, 0, 1, 1230, 485, true},
        {"passenger petrol 485 from 2018-05", 2018, 6, 1, 1500, 1, 1230, 485, false},
        {"passenger petrol 490 from 2018-05", 2018, 6, 1, 1500, 6, 1240, 490, true},
        {"passenger diesel", 2017, 8, 1, 1500, 2, 540, 600, false},
        {"passenger other gas", 2017, 8, 1, 1500, 1, 140, 600, false},
        {"cargo 2500 kg petrol 360", 2017, 8, 2, 2500, 3, 330, 360, true},
        {"cargo 2500 kg petrol 359", 2017, 8, 2, 2500, 3, 330, 359, false},
        {"cargo 0 kg", 2017, 8, 2, 0, 1, 130, 600, false},
        {"cargo 2501 kg petrol 330 not listed", 2017, 8, 2, 2501, 1, 330, 400, false},
        {"cargo 3500 kg petrol 1240", 2017, 8, 2, 3500, 11, 1240, 340, true},
        {"cargo 3000 kg diesel 1210", 2017, 8, 2, 3000, 12, 1210, 340, true},
        {"cargo 3501 kg diesel 1110", 2017, 8, 2, 3501, 2, 1110, 340, true},
        {"cargo 3501 kg diesel 1210", 2017, 8, 2, 3501, 2, 1210, 340, false},
        {"cargo 3501 kg petrol", 2017, 8, 2, 3501, 1, 130, 340, false},
        // 2015-05 to 2017-04.
        {"passenger petrol 450", 2016, 6, 1, 0, 1, 530, 450, true},
        {"passenger petrol 449", 2016, 6, 1, 0, 1, 530, 449, false},
        {"cargo 2500 kg petrol 360", 2016, 6, 2, 2500, 1, 330, 360, true},
        {"cargo 3000 kg petrol 330", 2016, 6, 2, 3000, 1, 330, 400, false},
        {"cargo 3000 kg petrol 530", 2016, 6, 2, 3000, 1, 530, 340, true},
        {"cargo 5000 kg diesel 640", 2016, 6, 2, 5000, 2, 640, 340, true},
        {"cargo 2000 kg diesel", 2016, 6, 2, 2000, 2, 540, 340, false},
        // Up to 2015-04: only with the new-registration flag.
        {"petrol 2500 kg 350 with flag", 2015, 1, 1, 2500, 1, 330, 350, true},
        {"petrol 2500 kg 349 with flag", 2015, 1, 1, 2500, 1, 330, 349, false},
        {"petrol 3500 kg 130", 2014, 6, 2, 3500, 1, 130, 350, true},
        {"petrol 3500 kg 330", 2014, 6, 2, 3500, 1, 330, 350, false},
        {"diesel 2501 kg 700", 2015, 4, 1, 2501, 2, 700, 350, true},
        {"diesel 2501 kg 610 excluded", 2015, 4, 1, 2501, 2, 610, 350, false},
        {"without the flag never", 2013, 6, 2, 2000, 1, 130, 900, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JyuryozeiTokureiInput v = vehicle(c.year, c.month);
        clock.set(QDateTime(v.mankibi.date().addDays(-30), {10, 0}));
        v.youto = c.youto;
        // Cleared because the 1500 from vehicle() would otherwise be the largest weight, and the 0
        // kg case would be judged at 1500 kg.
        v.souJuryo1 = 0;
        v.souJuryo3 = c.weight;  // the largest of the three gross weights counts
        v.nenryo = c.nenryo;
        v.haiGas = c.haiGas;
        v.nenpi = c.nenpi;
        EXPECT_EQ(decide(v), c.qualifies ? kExempt : kNone);
    }
}

TEST_F(SetJyuryozeiTokurei, TheTableMustListTheTypeAndClassAsQualifying) {
    JyuryozeiTokureiInput v = vehicle(2017, 8);
    clock.set(QDateTime({2020, 7, 1}, {10, 0}));
    EXPECT_EQ(decide(v), kExempt);
    struct Case {
        const char* name;
        std::int32_t type, cls;
    };
    // Row 25000 covers class 5 alone, so 4 and 6 miss it by one on either side.
    const Case cases[] = {
        {"class below the range", kTypeFrom201705, 4},
        {"class above the range", kTypeFrom201705, 6},
        {"row with TokureiResult 0", kTypeNotQualifying, 5},
        {"no row", 9999, 5},
        {"row of another edition", kType2015To2017, 5},
        {"no type designation", 0, 5},
        {"no class number", kTypeFrom201705, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        v.ruibetu1 = c.type;
        v.ruibetu2 = c.cls;
        EXPECT_EQ(decide(v), kNone);
    }
    // Restores the pair that qualified above, leaving the null connection as the only reason for
    // the answer. It yields kNone rather than a failure.
    v.ruibetu1 = kTypeFrom201705;
    v.ruibetu2 = 5;
    EXPECT_EQ(calc.SetJyuryozeiTokurei(v, nullptr), kNone);
}

TEST_F(SetJyuryozeiTokurei, EachEditionReadsOnlyItsBlockOfIds) {
    struct Case {
        int year, month;
        std::int32_t type;
        bool listed;
    };
    // 2016-06 finds IDs 1 and 19999 but not 0 or 20000; 2018-06 finds 79999 but not 20000 or
    // 80000; 2015-01 finds 89999 but not 80000 or 90000. IDs 20000 and 80000 thus belong to no
    // edition. The last rows check that the block changes between 2015-04 and 2015-05 and between
    // 2017-04 and 2017-05.
    const Case cases[] = {
        {2016, 6, 4008, false}, {2016, 6, 4007, true},  {2016, 6, 4001, true},  {2016, 6, 4002, false},
        {2018, 6, 4002, false}, {2018, 6, 4003, true},  {2018, 6, 4004, false}, {2015, 1, 4004, false},
        {2015, 1, 4005, true},  {2015, 1, 4006, false}, {2017, 4, 4001, true},  {2017, 5, 4001, false},
        {2015, 4, 4005, true},  {2015, 5, 4005, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.year << "-" << c.month << " type " << c.type);
        JyuryozeiTokureiInput v = vehicle(c.year, c.month);
        clock.set(QDateTime(v.mankibi.date().addDays(-30), {10, 0}));
        // These figures pass the limits of all three editions, so only the row's ID decides.
        v.youto = 2;
        v.souJuryo1 = 2000;
        v.nenryo = 1;
        v.haiGas = 130;
        v.nenpi = 400;
        v.ruibetu1 = c.type;
        // The upper end of the edge rows' range, which must count as inside it.
        v.ruibetu2 = 9;
        EXPECT_EQ(decide(v), c.listed ? kExempt : kNone);
    }
}

TEST_F(SetJyuryozeiTokurei, WithoutTheTableNoVehicleQualifiesThroughIt) {
    gv::db::Connection empty;
    // The database is open but has no TTax. Unlike the closed connection, this gives an ordinary
    // kNone instead of a DbError.
    empty.open(QStringLiteral(":memory:"));
    JyuryozeiTokureiInput v = vehicle(2017, 8);
    clock.set(QDateTime({2020, 7, 1}, {10, 0}));
    EXPECT_EQ(calc.SetJyuryozeiTokurei(v, &empty), kNone);
}

TEST(TokureiQuery, IsTheStatementWithTypeAndClassAppended) {
    // The periods stand on each side of both changes of edition. Class 6 must appear twice, once
    // against each end of the range.
    const std::pair<std::int32_t, const char16_t*> cases[] = {
        {201504,
         u"SELECT Top 1 * FROM TTax WHERE [ID]>=80001 AND [ID]<=89999 AND [型式指定番号]=12345 AND "
         u"[類別区分番号FROM]<=6 AND [類別区分番号TO]>=6"},
        {201505,
         u"SELECT Top 1 * FROM TTax WHERE [ID]>=1 AND [ID]<=19999 AND [型式指定番号]=12345 AND "
         u"[類別区分番号FROM]<=6 AND [類別区分番号TO]>=6"},
        {201704,
         u"SELECT Top 1 * FROM TTax WHERE [ID]>=1 AND [ID]<=19999 AND [型式指定番号]=12345 AND "
         u"[類別区分番号FROM]<=6 AND [類別区分番号TO]>=6"},
        {201705,
         u"SELECT Top 1 * FROM TTax WHERE [ID]>=20001 AND [ID]<=79999 AND [型式指定番号]=12345 AND "
         u"[類別区分番号FROM]<=6 AND [類別区分番号TO]>=6"},
    };
    for (const auto& [period, expected] : cases) {
        EXPECT_EQ(mankicalc::TokureiQuery(period, 12345, 6), QString::fromUtf16(expected));
    }
}

}  // namespace
}  // namespace garavio
