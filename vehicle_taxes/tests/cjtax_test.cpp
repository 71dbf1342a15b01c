/*
 * Tests the automobile-tax calculator in two halves: the amount for a tax code and the choice of
 * that code from a vehicle record. The amount tests read a small in-memory table through the
 * module reference, whose made-up month amounts show which column was used. The code tests load a
 * fresh vehicle record for each case and compare the code, where 0 means that no code fits. Both
 * halves also check that missing data raises an error instead of passing as 0.
 */
#include "vehicle_taxes/cjtax.h"
#include "platform/testsupport/case_name.h"

#include "platform/db/recordset.h"
#include "platform/values/clock.h"
#include "platform/values/vb_error.h"
#include "vehicle_taxes/cjtax.h"
#include "vehicle_taxes/tests/tax_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace garavio {
namespace {

using testing::Columns;

gv::Value yen(std::int64_t amount) {
    return gv::value(gv::Currency::fromLong(amount));
}

// The automobile-tax table with month columns whose amounts tell them apart: TVS-MonthM of a
// code holds M x the code's month unit.
class JidoushaZeiTable : public ::testing::Test {
  protected:
    // Column order matters to the tests: 0 is the code, 1 the annual tax and 2 to 13 the months.
    // FailuresReachTheCaller renames column 1 by its index.
    void SetUp() override {
        QStringList keys{QStringLiteral("TVS-Code"), QStringLiteral("TVS-YearZei")};
        for (int m = 1; m <= 12; ++m) {
            keys << QStringLiteral("TVS-Month%1").arg(m);
        }
        std::vector<QVariantList> rows;
        for (const auto& [code, annual, unit] :
             {std::tuple{101, 10800, 1}, std::tuple{4011, 8000, 10}, std::tuple{7151, 39500, 100},
              std::tuple{8074, 6500, 1000}}) {
            QVariantList row{code, yen(annual)};
            for (int m = 1; m <= 12; ++m) {
                // Month 3 of code 7151 holds 3 x 100 = 300, and that of code 101 holds 3 x 1 = 3.
                // No month amount of 7151 comes near its annual 39,500, so a result tells whether
                // the month column or the surcharged annual tax was used.
                row << yen(std::int64_t{m} * unit);
            }
            rows.push_back(row);
        }
        testing::fillTable(table_, keys, rows);
        estimate::gvsTVSJidoushaZei = &table_;
    }
    // The table is a member and dies with the test, so the global reference must not keep pointing
    // at it for the next one.
    void TearDown() override { estimate::gvsTVSJidoushaZei = nullptr; }

    gv::RowTable table_;
    CJTax tax_;
};

// The inputs follow the argument order of GetJidoushaZei: tax code, months to pay, first
// registration as year x 100 + month (0 for none), kind and fuel, then the reference date. The
// expected value is in yen.
struct ZeiCase {
    const char* what;
    std::int32_t code, tuki, shodo, shubetu, nenryo;
    const char* date;
    std::int64_t expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ZeiCase. Failure messages then show the case's name instead of its raw bytes.
void PrintTo(const ZeiCase& c, std::ostream* os) {
    *os << c.what;
}

// The table fixture already derives from ::testing::Test, so only the parameter interface is
// added; TestWithParam would bring in a second Test base.
class GetJidoushaZei : public JidoushaZeiTable, public ::testing::WithParamInterface<ZeiCase> {};

// For code 7151 and 12 months, 300 is the plain amount from TVS-Month3, while 45400 or 43400 means
// the surcharge applied. The surcharge is cut to whole yen per month before the months are
// multiplied, then to hundreds: 5 months give 3,785 x 5 = 18,925, so 18,900. Code 4011 at 10 %
// gives 8,800 / 12 = 733, x 12 = 8,796, so 8,700. The age limit moves on 1 April: on 31 March 2017
// petrol cars are surcharged up to March 2003, in June up to March 2004, and diesel cars in June
// up to March 2006.
TEST_P(GetJidoushaZei, GivesTheMonthAmountOrTheSurchargedTax) {
    const ZeiCase& c = GetParam();
    EXPECT_EQ(tax_.GetJidoushaZei(c.code, c.tuki, c.shodo, c.shubetu, c.nenryo, QString::fromUtf8(c.date)),
              gv::Currency::fromLong(c.expected));
}

// 39,500 x 1.15 = 45,425; 3,785 a month; 12 months 45,420, in hundreds 45,400.
// 39,500 x 1.1 = 43,450; 3,620 a month; 12 months 43,440 -> 43,400.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetJidoushaZei,
    ::testing::Values(
        ZeiCase{"March 2004 is the threshold in June 2017", 7151, 12, 200403, 3, 1, "2017/06/01", 45400},
        ZeiCase{"April 2004 is newer", 7151, 12, 200404, 3, 1, "2017/06/01", 300},
        ZeiCase{"31 March 2014 counts the year before", 7151, 12, 200403, 3, 1, "2014/03/31", 300},
        ZeiCase{"31 March 2017 reaches back to March 2003", 7151, 12, 200303, 3, 1, "2017/03/31", 45400},
        ZeiCase{"31 March keeps the older limit", 7151, 12, 200403, 3, 1, "2017/03/31", 300},
        ZeiCase{"10 % before April 2014", 7151, 12, 199001, 2, 1, "2013/05/01", 43400},
        ZeiCase{"10 % on 31 March 2014", 7151, 12, 199001, 2, 1, "2014/03/31", 43400},
        ZeiCase{"15 % from 1 April 2014", 7151, 12, 199001, 2, 1, "2014/04/01", 45400},
        ZeiCase{"5 months surcharged", 7151, 5, 199001, 2, 1, "2017/06/01", 18900},
        ZeiCase{"1 month surcharged", 7151, 1, 199001, 2, 1, "2017/06/01", 3700},
        ZeiCase{"low-surcharge truck code stays at 10 %", 4011, 12, 199001, 2, 1, "2017/06/01", 8700},
        ZeiCase{"low-surcharge range 8074-8086", 8074, 12, 199001, 2, 1, "2017/06/01", 7100},
        ZeiCase{"diesel after 11 years", 7151, 12, 200603, 2, 2, "2017/06/01", 45400},
        ZeiCase{"diesel one month later", 7151, 12, 200604, 2, 2, "2017/06/01", 300},
        ZeiCase{"petrol is not yet 13 years old", 7151, 12, 200603, 2, 1, "2017/06/01", 300},
        ZeiCase{"LPG after 13 years", 7151, 12, 200403, 2, 3, "2017/06/01", 45400},
        ZeiCase{"light vehicles never", 101, 12, 199001, 1, 1, "2017/06/01", 3},
        ZeiCase{"fuel 4 never", 7151, 12, 199001, 2, 4, "2017/06/01", 300},
        ZeiCase{"fuel 5 never", 7151, 12, 199001, 2, 5, "2017/06/01", 300},
        ZeiCase{"no first registration", 7151, 12, 0, 2, 1, "2017/06/01", 300},
        ZeiCase{"0 months", 7151, 0, 200404, 2, 1, "2017/06/01", 0},
        ZeiCase{"13 months", 7151, 13, 200404, 2, 1, "2017/06/01", 0},
        ZeiCase{"0 months surcharged", 7151, 0, 199001, 2, 1, "2017/06/01", 0},
        ZeiCase{"13 months surcharged", 7151, 13, 199001, 2, 1, "2017/06/01", 0},
        ZeiCase{"-1 months surcharged", 7151, -1, 199001, 2, 1, "2017/06/01", 0},
        ZeiCase{"code not in the table", 9999, 12, 200404, 2, 1, "2017/06/01", 0},
        ZeiCase{"code not in the table surcharged", 9999, 12, 199001, 2, 1, "2017/06/01", 0}),
    gv::test::CaseName());

// The first registration is 0, so no surcharge hides the month amount. Each result divided by 100
// names the column read: 3 months give 1200, hence TVS-Month12. The column is 3 - months for 1 and
// 2 months, and 15 - months from 3 on. Index 0 of the array only fills the place before the first
// count.
TEST_F(JidoushaZeiTable, MonthCountReadsTheColumnOfTheRegistrationMonth) {
    // 1 month left is a February registration ... 12 months a March one.
    const int columnOfMonths[13] = {0, 2, 1, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3};
    for (int tuki = 1; tuki <= 12; ++tuki) {
        EXPECT_EQ(tax_.GetJidoushaZei(7151, tuki, 0, 2, 1, QStringLiteral("2017/06/01")),
                  gv::Currency::fromLong(columnOfMonths[tuki] * 100))
            << tuki;
    }
}

// The clock is pinned because the result depends on the day the test runs. With the same
// registration of March 2004, moving the clock from June to 31 March 2017 turns the surcharged
// 45,400 into the plain 300, which also shows that the date is read anew at each call.
TEST_F(JidoushaZeiTable, AnEmptyOrZeroDateMeansToday) {
    gv::PinnedClock clock(QDateTime(QDate(2017, 6, 1), QTime(9, 0)));
    EXPECT_EQ(tax_.GetJidoushaZei(7151, 12, 200403, 2, 1, QString()), gv::Currency::fromLong(45400));
    EXPECT_EQ(tax_.GetJidoushaZei(7151, 12, 200403, 2, 1, QStringLiteral("0")),
              gv::Currency::fromLong(45400));
    clock.set(QDateTime(QDate(2017, 3, 31), QTime(9, 0)));
    EXPECT_EQ(tax_.GetJidoushaZei(7151, 12, 200403, 2, 1, QString()), gv::Currency::fromLong(300));
}

TEST_F(JidoushaZeiTable, FailuresReachTheCaller) {
    // The date is rejected although the first registration is 0 and no surcharge could follow from
    // it.
    EXPECT_THROW(tax_.GetJidoushaZei(7151, 12, 0, 2, 1, QStringLiteral("not a date")), gv::VbError);

    table_.setColKey(1, QStringLiteral("YearZei"));  // the surcharge cannot read the annual tax
    // Without a surcharge only the month column is needed, so the renamed annual column goes
    // unnoticed until the next call asks for it.
    EXPECT_EQ(tax_.GetJidoushaZei(7151, 12, 0, 2, 1, QStringLiteral("2017/06/01")),
              gv::Currency::fromLong(300));
    EXPECT_THROW(tax_.GetJidoushaZei(7151, 12, 199001, 2, 1, QStringLiteral("2017/06/01")), gv::VbError);

    // With no table set, the call must raise 91 and not answer 0, which would look like an unknown
    // code. The number is checked as well as the type, because other failures throw VbError too.
    estimate::gvsTVSJidoushaZei = nullptr;
    try {
        tax_.GetJidoushaZei(7151, 12, 0, 2, 1, QStringLiteral("2017/06/01"));
        FAIL() << "no table";
    } catch (const gv::VbError& e) {
        EXPECT_EQ(e.number(), 91);
    }
}

// --- GetJidousyaCD --------------------------------------------------------------------------

struct Vehicle {
    // The cases fill these fields by position, so their order must not change. The three seat
    // counts and three loads belong together by index: sekisai2 is the load of the layout with
    // teiin2 seats.
    int shubetu, jikaKubun, youto, nenryo;
    int teiin1, teiin2, teiin3;
    int sekisai1, sekisai2, sekisai3;
    float haikiryo;
    // These three may be left out of a case. One that sets a later field has to spell out those
    // before it, as the child bus does with 0, 0, 1.
    int haikiryo2 = 0, body = 0, child = 0;
};

struct CodeCase {
    const char* what;
    Vehicle v;
    std::int32_t code;
};

// Has the same purpose as the overload for ZeiCase and is needed because this is a separate type.
void PrintTo(const CodeCase& c, std::ostream* os) {
    *os << c.what;
}

// Five suites below share this test, split by the branch of the decision they exercise. In the
// Light suite (kind 1) the code can be read digit by digit: the hundreds are 1 for private and 2
// for commercial, the tens are 1 for fuel 5, and the last digit is 1 for passenger and 0 for
// cargo. A private electric cargo vehicle is therefore 110. Displacement plays no part there.
class GetJidousyaCD : public ::testing::TestWithParam<CodeCase> {};

TEST_P(GetJidousyaCD, ChoosesTheTaxCode) {
    const Vehicle& v = GetParam().v;
    testing::TaxFixture fixture;
    gv::suite::clsCCOL record;
    // The column names are those GetJidousyaCD looks up, so a field it newly needs has to be added
    // here and to Vehicle.
    fixture.loadVehicle(record, Columns{{QStringLiteral("TVehi-Shubetu"), v.shubetu},
                                        {QStringLiteral("TVehi-JikaKubun"), v.jikaKubun},
                                        {QStringLiteral("TVehi-Youto"), v.youto},
                                        {QStringLiteral("TVehi-Nenryo"), v.nenryo},
                                        {QStringLiteral("TVehi-Teiin1"), v.teiin1},
                                        {QStringLiteral("TVehi-Teiin2"), v.teiin2},
                                        {QStringLiteral("TVehi-Teiin3"), v.teiin3},
                                        {QStringLiteral("TVehi-Sekisai1"), v.sekisai1},
                                        {QStringLiteral("TVehi-Sekisai2"), v.sekisai2},
                                        {QStringLiteral("TVehi-Sekisai3"), v.sekisai3},
                                        {QStringLiteral("TVehi-Haikiryo"), v.haikiryo},
                                        {QStringLiteral("TVehi-Haikiryo2"), v.haikiryo2},
                                        {QStringLiteral("TVehi-BodyKeijyo"), v.body},
                                        {QStringLiteral("TVehi-ChildFlg"), v.child}});
    EXPECT_EQ(CJTax().GetJidousyaCD(record), GetParam().code);
}

// kind, private/commercial, use, fuel; seats of three layouts; loads; litres; x3 flag, body, child
INSTANTIATE_TEST_SUITE_P(
    Light, GetJidousyaCD,
    ::testing::Values(CodeCase{"private passenger", {1, 1, 1, 1, 4, 0, 0, 0, 0, 0, 0.66f}, 101},
                      CodeCase{"private cargo", {1, 1, 2, 1, 2, 0, 0, 350, 0, 0, 0.66f}, 100},
                      CodeCase{"private electric passenger", {1, 1, 1, 5, 4, 0, 0, 0, 0, 0, 0}, 111},
                      CodeCase{"private electric cargo", {1, 1, 2, 5, 2, 0, 0, 350, 0, 0, 0}, 110},
                      CodeCase{"commercial passenger", {1, 2, 1, 1, 4, 0, 0, 0, 0, 0, 0.66f}, 201},
                      CodeCase{"commercial cargo", {1, 2, 2, 1, 2, 0, 0, 350, 0, 0, 0.66f}, 200},
                      CodeCase{"commercial electric cargo", {1, 2, 2, 5, 2, 0, 0, 350, 0, 0, 0}, 210},
                      CodeCase{"commercial electric passenger", {1, 2, 1, 5, 4, 0, 0, 0, 0, 0, 0}, 211},
                      CodeCase{"class not settled", {1, 0, 1, 1, 4, 0, 0, 0, 0, 0, 0.66f}, 0}),
    gv::test::CaseName());

INSTANTIATE_TEST_SUITE_P(
    Passenger, GetJidousyaCD,
    ::testing::Values(CodeCase{"660 cc", {2, 1, 1, 1, 4, 0, 0, 0, 0, 0, 0.66f}, 7101},
                      CodeCase{"1000 cc", {2, 1, 1, 1, 5, 0, 0, 0, 0, 0, 1.0f}, 7101},
                      CodeCase{"1.001 litres is 1001 cc", {2, 1, 1, 1, 5, 0, 0, 0, 0, 0, 1.001f}, 7151},
                      CodeCase{"1500 cc", {2, 1, 1, 1, 5, 0, 0, 0, 0, 0, 1.5f}, 7151},
                      CodeCase{"1998 cc", {3, 1, 1, 1, 5, 0, 0, 0, 0, 0, 1.998f}, 7201},
                      CodeCase{"2494 cc", {3, 1, 1, 1, 5, 0, 0, 0, 0, 0, 2.494f}, 7251},
                      CodeCase{"2999 cc", {3, 1, 1, 1, 5, 0, 0, 0, 0, 0, 2.999f}, 7301},
                      CodeCase{"3456 cc", {3, 1, 1, 1, 5, 0, 0, 0, 0, 0, 3.456f}, 7351},
                      CodeCase{"4000 cc", {3, 1, 1, 1, 5, 0, 0, 0, 0, 0, 4.0f}, 7401},
                      CodeCase{"4300 cc", {3, 1, 1, 1, 5, 0, 0, 0, 0, 0, 4.3f}, 7451},
                      CodeCase{"6000 cc", {3, 1, 1, 1, 5, 0, 0, 0, 0, 0, 6.0f}, 7501},
                      CodeCase{"6001 cc", {3, 1, 1, 1, 5, 0, 0, 0, 0, 0, 6.001f}, 7551},
                      CodeCase{"10000 cc", {3, 1, 1, 1, 5, 0, 0, 0, 0, 0, 10.0f}, 7551},
                      CodeCase{"10001 cc", {3, 1, 1, 1, 5, 0, 0, 0, 0, 0, 10.001f}, 0},
                      CodeCase{"no displacement", {3, 1, 1, 1, 5, 0, 0, 0, 0, 0, 0}, 0},
                      CodeCase{"0.66 litres counted x 3", {2, 1, 1, 1, 4, 0, 0, 0, 0, 0, 0.66f, 1}, 7201},
                      CodeCase{"electric private", {2, 1, 1, 5, 5, 0, 0, 0, 0, 0, 0}, 7800},
                      CodeCase{"commercial 1200 cc", {2, 2, 1, 1, 5, 0, 0, 0, 0, 0, 1.2f}, 8063},
                      CodeCase{"commercial 2000 cc", {2, 2, 1, 1, 5, 0, 0, 0, 0, 0, 2.0f}, 8065},
                      CodeCase{"commercial 7000 cc", {2, 2, 1, 1, 5, 0, 0, 0, 0, 0, 7.0f}, 8072},
                      CodeCase{"electric commercial", {2, 2, 1, 5, 5, 0, 0, 0, 0, 0, 0}, 8073},
                      CodeCase{"class 3", {2, 3, 1, 1, 5, 0, 0, 0, 0, 0, 1.5f}, 0},
                      CodeCase{"kind 4", {4, 1, 1, 1, 5, 0, 0, 0, 0, 0, 1.5f}, 0}),
    gv::test::CaseName());

// Use 2 with two or three seats goes by load alone, in steps of one tonne from 651 to 13,000 kg.
// The private code rises by 10 a step and the commercial one by 1: 4,500 kg falls in the fifth
// step, so 8074 + 4 = 8078, and 13,000 kg in the thirteenth, so 4011 + 120 = 4131. The load is the
// first layout's even when the second has more seats: 1,500 kg gives 4021, while 700 kg would give
// 4011.
INSTANTIATE_TEST_SUITE_P(
    Truck, GetJidousyaCD,
    ::testing::Values(CodeCase{"650 kg", {2, 1, 2, 1, 2, 0, 0, 650, 0, 0, 2.0f}, 0},
                      CodeCase{"651 kg private", {2, 1, 2, 1, 2, 0, 0, 651, 0, 0, 2.0f}, 4011},
                      CodeCase{"651 kg commercial", {2, 2, 2, 1, 2, 0, 0, 651, 0, 0, 2.0f}, 8074},
                      CodeCase{"1000 kg", {2, 1, 2, 1, 2, 0, 0, 1000, 0, 0, 2.0f}, 4011},
                      CodeCase{"1001 kg", {2, 1, 2, 1, 2, 0, 0, 1001, 0, 0, 2.0f}, 4021},
                      CodeCase{"4500 kg commercial", {3, 2, 2, 2, 3, 0, 0, 4500, 0, 0, 4.0f}, 8078},
                      CodeCase{"13000 kg private", {3, 1, 2, 2, 3, 0, 0, 13000, 0, 0, 9.0f}, 4131},
                      CodeCase{"13000 kg commercial", {3, 2, 2, 2, 3, 0, 0, 13000, 0, 0, 9.0f}, 8086},
                      CodeCase{"13001 kg", {3, 1, 2, 2, 3, 0, 0, 13001, 0, 0, 9.0f}, 0},
                      CodeCase{"fuel is not looked at", {2, 1, 2, 5, 2, 0, 0, 1500, 0, 0, 0}, 4021},
                      CodeCase{
                          "the first layout's load counts", {2, 1, 2, 1, 2, 3, 0, 1500, 700, 0, 2.0f}, 4021},
                      CodeCase{"class 3", {2, 3, 2, 1, 2, 0, 0, 1500, 0, 0, 2.0f}, 0}),
    gv::test::CaseName());

// With five or more seats, use 2 goes by load and displacement together. Loads split at 1,000 kg
// and end at 2,000 kg; displacement splits at 1,000 and 1,500 cc. Here the load comes from the
// layout with most seats, unlike the truck cases: seats 2, 6, 5 with loads 0, 1500, 800 use 1,500
// kg, and with 1,200 cc that gives 4251. Fuel 5 takes a code per load band and needs no
// displacement.
INSTANTIATE_TEST_SUITE_P(
    DualUse, GetJidousyaCD,
    ::testing::Values(
        CodeCase{"800 kg, 900 cc", {2, 1, 2, 1, 5, 0, 0, 800, 0, 0, 0.9f}, 4094},
        CodeCase{"800 kg, 1200 cc", {2, 1, 2, 1, 5, 0, 0, 800, 0, 0, 1.2f}, 4151},
        CodeCase{"800 kg, 1600 cc", {2, 1, 2, 1, 5, 0, 0, 800, 0, 0, 1.6f}, 4161},
        CodeCase{"800 kg electric", {2, 1, 2, 5, 5, 0, 0, 800, 0, 0, 0}, 4801},
        CodeCase{"1500 kg, 900 cc", {2, 1, 2, 1, 5, 0, 0, 1500, 0, 0, 0.9f}, 4100},
        CodeCase{"1500 kg, 1500 cc", {2, 1, 2, 1, 5, 0, 0, 1500, 0, 0, 1.5f}, 4251},
        CodeCase{"2000 kg, 2000 cc", {2, 1, 2, 1, 5, 0, 0, 2000, 0, 0, 2.0f}, 4261},
        CodeCase{"1500 kg electric", {2, 1, 2, 5, 5, 0, 0, 1500, 0, 0, 0}, 4802},
        CodeCase{"commercial 800 kg, 1000 cc", {2, 2, 2, 1, 5, 0, 0, 800, 0, 0, 1.0f}, 8094},
        CodeCase{"commercial 800 kg, 1400 cc", {2, 2, 2, 1, 5, 0, 0, 800, 0, 0, 1.4f}, 8095},
        CodeCase{"commercial 800 kg, 1800 cc", {2, 2, 2, 1, 5, 0, 0, 800, 0, 0, 1.8f}, 8096},
        CodeCase{"commercial 800 kg electric", {2, 2, 2, 5, 5, 0, 0, 800, 0, 0, 0}, 8099},
        CodeCase{"commercial 1200 kg, 800 cc", {2, 2, 2, 1, 5, 0, 0, 1200, 0, 0, 0.8f}, 8100},
        CodeCase{"commercial 1200 kg, 1300 cc", {2, 2, 2, 1, 5, 0, 0, 1200, 0, 0, 1.3f}, 8101},
        CodeCase{"commercial 1200 kg, 2400 cc", {2, 2, 2, 1, 5, 0, 0, 1200, 0, 0, 2.4f}, 8102},
        CodeCase{"commercial 1200 kg electric", {2, 2, 2, 5, 5, 0, 0, 1200, 0, 0, 0}, 8105},
        CodeCase{"650 kg", {2, 1, 2, 1, 5, 0, 0, 650, 0, 0, 1.2f}, 0},
        CodeCase{"2001 kg", {2, 1, 2, 1, 5, 0, 0, 2001, 0, 0, 1.2f}, 0},
        CodeCase{"no displacement", {2, 1, 2, 1, 5, 0, 0, 800, 0, 0, 0}, 0},
        // seats 2, 5, 5: the later of the equal layouts, with its load of 800 kg
        CodeCase{"equal seats take the later layout", {2, 1, 2, 1, 2, 5, 5, 0, 1500, 800, 1.2f}, 4151},
        CodeCase{"the layout with most seats", {2, 1, 2, 1, 2, 6, 5, 0, 1500, 800, 1.2f}, 4251}),
    gv::test::CaseName());

// Use 3 has a code only for a private vehicle with body 610, chosen by displacement or by fuel 5.
// Use 4 has one only for a private kind 3 vehicle without the child flag, chosen by the largest
// seat count of the layouts. Up to 30 seats give 2031, and each further ten or part of ten adds
// 10: 31 seats give 2041 and 80 give 2081. Seats 70 and 80 count as 80. No seats at all give 0.
INSTANTIATE_TEST_SUITE_P(
    SpecialAndBus, GetJidousyaCD,
    ::testing::Values(CodeCase{"camper 1500 cc", {2, 1, 3, 1, 6, 0, 0, 0, 0, 0, 1.5f, 0, 610}, 4502},
                      CodeCase{"camper 8000 cc", {3, 1, 3, 2, 6, 0, 0, 0, 0, 0, 8.0f, 0, 610}, 4510},
                      CodeCase{"camper electric", {2, 1, 3, 5, 6, 0, 0, 0, 0, 0, 0, 0, 610}, 4803},
                      CodeCase{"camper 10001 cc", {2, 1, 3, 1, 6, 0, 0, 0, 0, 0, 10.001f, 0, 610}, 0},
                      CodeCase{"other special body", {2, 1, 3, 1, 6, 0, 0, 0, 0, 0, 1.5f, 0, 600}, 0},
                      CodeCase{"commercial camper", {2, 2, 3, 1, 6, 0, 0, 0, 0, 0, 1.5f, 0, 610}, 0},
                      CodeCase{"bus 29 seats", {3, 1, 4, 2, 29, 0, 0, 0, 0, 0, 4.0f}, 2031},
                      CodeCase{"bus 30 seats", {3, 1, 4, 2, 30, 0, 0, 0, 0, 0, 4.0f}, 2031},
                      CodeCase{"bus 31 seats", {3, 1, 4, 2, 31, 0, 0, 0, 0, 0, 4.0f}, 2041},
                      CodeCase{"bus 50 seats", {3, 1, 4, 2, 50, 0, 0, 0, 0, 0, 4.0f}, 2051},
                      CodeCase{"bus 80 seats", {3, 1, 4, 2, 70, 80, 0, 0, 0, 0, 4.0f}, 2081},
                      CodeCase{"bus 81 seats", {3, 1, 4, 2, 81, 0, 0, 0, 0, 0, 4.0f}, 2091},
                      CodeCase{"bus without seats", {3, 1, 4, 2, 0, 0, 0, 0, 0, 0, 4.0f}, 0},
                      CodeCase{"kind 2 bus", {2, 1, 4, 2, 29, 0, 0, 0, 0, 0, 4.0f}, 0},
                      CodeCase{"child bus", {3, 1, 4, 2, 29, 0, 0, 0, 0, 0, 4.0f, 0, 0, 1}, 0},
                      CodeCase{"commercial bus", {3, 2, 4, 2, 29, 0, 0, 0, 0, 0, 4.0f}, 0},
                      CodeCase{"use 5", {3, 1, 5, 2, 29, 0, 0, 0, 0, 0, 4.0f}, 0}),
    gv::test::CaseName());

TEST(GetJidousyaCDRecord, AMissingFieldReachesTheCaller) {
    testing::TaxFixture fixture;
    gv::suite::clsCCOL record;
    fixture.insert(QStringLiteral("TVehiInfo"), Columns{{QStringLiteral("TVehi-No"), 1}});
    gv::db::Recordset rs;
    // Only two columns are selected, so the record lacks fields such as TVehi-Shubetu altogether,
    // which differs from having them empty.
    rs.open(QStringLiteral("SELECT [TVehi-No], [TVehi-Teiin1] FROM TVehiInfo"), fixture.db);
    record.LoadRecord(rs);
    // An exception is expected because 0 is already the answer for a vehicle without a code, and
    // the caller could not tell the two apart.
    EXPECT_THROW(CJTax().GetJidousyaCD(record), gv::VbError);
}

}  // namespace
}  // namespace garavio
