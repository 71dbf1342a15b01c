/*
 * Exercises the tax calculation of CSTax against a residual-rate table, self-info settings and a
 * vehicle record built in memory. GetShutokuzei takes 90 % of the price, cuts it to thousands and
 * multiplies it by the rate found at the row of the vehicle's class and the column of its elapsed
 * years. That taxable value is held against a lower limit, reduced by a deduction where one
 * applies, and taxed at a percentage, the result being cut to hundreds. CSTax reaches its three
 * sources through pointers, so a test can reload them between calls. A call also moves the table's
 * current row to the class it chose, which the tests read back.
 */
#include "vehicle_taxes/cstax.h"
#include "platform/testsupport/case_name.h"

#include "foundation/ctrace.h"
#include "platform/values/testing/no_operator_messages.h"
#include "vehicle_taxes/tests/tax_fixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace garavio {
namespace {

using testing::Columns;

// Useful life in years of the 17 vehicle classes; a class's residual rate after y years is
// 0.1^(y / life), to three decimals, and 0 once the life is over.
constexpr int kLife[17] = {6, 5, 5, 4, 5, 4, 3, 5, 4, 3, 4, 3, 5, 3, 5, 3, 4};

// Counting in tenths keeps a decimal point out of the key, and padding to three digits turns 5
// into TVS-Aft005 and 120 into TVS-Aft120. Columns are looked up by this name, so the table and
// setRate must both build it here.
QString rateColumn(int tenths) {
    return QStringLiteral("TVS-Aft%1").arg(tenths, 3, 10, QLatin1Char('0'));
}

// Builds one row per vehicle class and one rate column per half year from 0.5 to 12.0. Class k
// lands on table row k, which lets setRate and the row checks use the class number as the row; row
// 0 is what a vehicle of no class selects.
void fillResidualTable(gv::RowTable& table) {
    QStringList keys{QStringLiteral("TVS-Code"), QStringLiteral("TVS-NM"), QStringLiteral("TVS-TYear")};
    for (int tenths = 5; tenths <= 120; tenths += 5) {
        keys << rateColumn(tenths);
    }
    std::vector<QVariantList> rows;
    for (int k = 1; k <= 17; ++k) {
        QVariantList row{k, QStringLiteral("class %1").arg(k), QStringLiteral("%1年").arg(kLife[k - 1])};
        for (int tenths = 5; tenths <= 120; tenths += 5) {
            const double years = tenths / 10.0;
            // The comparison includes the last year of life: class 1, with a life of 6 years,
            // holds 0.1 in TVS-Aft060 and 0 from TVS-Aft065 on.
            const double rate =
                years <= kLife[k - 1] ? std::round(std::pow(0.1, years / kLife[k - 1]) * 1000) / 1000 : 0;
            row << static_cast<float>(rate);
        }
        rows.push_back(row);
    }
    testing::fillTable(table, keys, rows);
}

// Plants a round rate so that the expected tax can be worked out by hand. It changes the table in
// place, so the value stays until fillResidualTable runs again or the test ends.
void setRate(gv::RowTable& table, int vehicleClass, int tenths, float rate) {
    table.setData(vehicleClass, table.ColIndex(rateColumn(tenths)), rate);
}

gv::OaDate date(int y, int m, int d) {
    return gv::OaDate::fromDate(QDate(y, m, d));
}

// A private passenger car first registered in 2014, with no special-measure attributes.
Columns passengerCar(Columns more = {}) {
    Columns columns{{QStringLiteral("TVehi-Shubetu"), 2},     {QStringLiteral("TVehi-JikaKubun"), 1},
                    {QStringLiteral("TVehi-Youto"), 1},       {QStringLiteral("TVehi-Haikiryo"), 1.5f},
                    {QStringLiteral("TVehi-ShodoNen"), 2014}, {QStringLiteral("TVehi-ShodoTuki"), 5},
                    {QStringLiteral("TVehi-Nenryo"), 1},      {QStringLiteral("TVehi-SouJuryo1"), 1500}};
    // An entry of the same name is overwritten where it stands and a new name is appended, so no
    // column is given twice; if the overrides themselves repeat a name, the last one wins.
    for (const auto& [name, value] : more) {
        const auto same = [&name](const auto& column) { return column.first == name; };
        const auto it = std::find_if(columns.begin(), columns.end(), same);
        if (it != columns.end()) {
            it->second = value;
        } else {
            columns.emplace_back(name, value);
        }
    }
    return columns;
}

// Owns the sources and the CSTax under test. Because tax_ is given the addresses of residuals_,
// self_ and vehicle_, it is declared after them and so destroyed before them. Inside garavio the
// name testing means the project's own namespace, hence the leading colons on gtest's.
class CSTaxTest : public ::testing::Test {
  protected:
    // The log path is set before anything can fail, so that failures are written to a directory
    // belonging to this test alone. vehicle_ is attached but left unloaded: a test calls
    // useVehicle before compute.
    void SetUp() override {
        ctrace().setLogPath(logDir_.filePath(QStringLiteral("Error.log")));
        fillResidualTable(residuals_);
        useSelfInfo(500000, 3);
        tax_.setTVSShutokuZanka(&residuals_);
        tax_.setCOLLSL(&self_);
        tax_.setCOLLVH(&vehicle_);
    }
    // TearDown runs before the members are destroyed, so the trace is released while logDir_ still
    // exists.
    void TearDown() override { releaseCtrace(); }

    // The arguments set the limit and percentage for vehicles that are not light. The KS pair,
    // which light vehicles use, stays at 300,000 and 2 %.
    void useSelfInfo(std::int64_t lowerLimit, double ratePercent) {
        fixture_.loadSelfInfo(self_, Columns{{QStringLiteral("TSelfInfo-JSLowKin"), qlonglong(lowerLimit)},
                                             {QStringLiteral("TSelfInfo-JSZeiPer"), ratePercent},
                                             {QStringLiteral("TSelfInfo-KSLowKin"), 300000},
                                             {QStringLiteral("TSelfInfo-KSZeiPer"), 2}});
    }
    void useVehicle(const Columns& columns) { fixture_.loadVehicle(vehicle_, columns); }

    struct Result {
        std::int64_t tax;
        std::int32_t status;
        float rate;
        std::int32_t category;
        QString usefulLife;
    };
    // Calls with outputs preset to values the calculation never produces.
    Result compute(gv::OaDate reference, std::int32_t price) {
        // An output still holding its preset afterwards shows that the call returned before
        // writing it.
        Result r{-1, 12345, -1.0f, -1, QStringLiteral("untouched")};
        r.tax = tax_.GetShutokuzei(reference, price, r.status, r.rate, r.category, r.usefulLife).truncated();
        return r;
    }
    static QString log() { return testing::traceLog(); }

    gv::test::NoOperatorMessages env_;  // any message shown fails the test
    QTemporaryDir logDir_;
    testing::TaxFixture fixture_;
    gv::RowTable residuals_;
    gv::suite::clsCCOL self_;
    gv::suite::clsCCOL vehicle_;
    CSTax tax_;
};

TEST_F(CSTaxTest, TwoMillionAtHalfAndThreePercentIs27000) {
    useVehicle(passengerCar());
    // 90 % of 2,000,000 is 1,800,000, and half of that is a taxable value of 900,000, the figure
    // several later tests start from; 3 % of it is 27,000.
    setRate(residuals_, 1, 35, 0.5f);  // 2014 to 30 June 2017: 3.5 years
    const Result r = compute(date(2017, 6, 30), 2000000);
    EXPECT_EQ(r.status, CSTax::kComputed);
    EXPECT_EQ(r.tax, 27000);
    EXPECT_FLOAT_EQ(r.rate, 0.5f);
    EXPECT_EQ(r.category, 0);
    EXPECT_EQ(r.usefulLife, QStringLiteral("6年"));
    EXPECT_EQ(residuals_.Row(), 1);
    EXPECT_TRUE(env_.messages().isEmpty());
}

TEST_F(CSTaxTest, RealisticUsedCar) {
    // 3,000,000 yen: 2,700,000 at 90 %; after 3 years x 0.316 = 853,200, 3 % = 25,596 -> 25,500.
    useVehicle(passengerCar());
    // The tax is cut down to hundreds and not rounded: 31,023 gives 31,000, and 25,596 gives
    // 25,500 where rounding would give 25,600.
    const Result r = compute(date(2016, 1, 15), 3000000);  // 2.5 years: 0.1^(2.5/6) = 0.383
    EXPECT_EQ(r.status, CSTax::kComputed);
    EXPECT_FLOAT_EQ(r.rate, 0.383f);
    EXPECT_EQ(r.tax, 31000);  // 2,700,000 x 0.383 = 1,034,100, 3 % = 31,023
    const Result later = compute(date(2016, 7, 1), 3000000);
    EXPECT_FLOAT_EQ(later.rate, 0.316f);
    EXPECT_EQ(later.tax, 25500);
    // A price that is not whole thousands is valued at its 90 % cut to thousands.
    EXPECT_EQ(compute(date(2016, 7, 1), 3001110).tax, 25500);  // 2,700,999 -> 2,700,000
}

// Elapsed years are the difference of the calendar years plus a half up to 30 June, or plus one
// from 1 July: 2014 to 30 June 2017 is 3 + 0.5, a day later 3 + 1. Within the year of registration
// the count is 1 in both halves, so 1 January 2017 gives 10 tenths and not 5.
TEST_F(CSTaxTest, ElapsedYearsChooseTheRateColumn) {
    struct Case {
        int shodoNen;
        gv::OaDate reference;
        int tenths;
    };
    for (const Case& c : {Case{2017, date(2017, 1, 1), 10}, Case{2017, date(2017, 12, 31), 10},
                          Case{2014, date(2017, 6, 30), 35}, Case{2014, date(2017, 7, 1), 40},
                          Case{2016, date(2017, 1, 31), 15}}) {
        useVehicle(passengerCar({{QStringLiteral("TVehi-ShodoNen"), c.shodoNen}}));
        // The computed rates of class 1 begin 0.825, 0.681 and fall from there, so 0.777 can only
        // come from the column marked here.
        setRate(residuals_, 1, c.tenths, 0.777f);
        EXPECT_FLOAT_EQ(compute(c.reference, 2000000).rate, 0.777f) << c.tenths;
        // Puts the computed rates back, so that the mark cannot answer for a wrong column in the
        // next case.
        fillResidualTable(residuals_);
    }
}

// Starts from a CSTax with no sources and supplies one at a time, so each status shows which check
// comes next: table, self info, vehicle, year of first registration, then its order against the
// reference date. A return at any of these points leaves rate, category, useful life and the
// table's row as they were.
TEST_F(CSTaxTest, StatusesBeforeTheOutputsAreWritten) {
    CSTax bare;
    std::int32_t status = 1;
    float rate = -1;
    std::int32_t category = -1;
    QString life = QStringLiteral("untouched");
    const auto call = [&] {
        return bare.GetShutokuzei(date(2017, 6, 30), 2000000, status, rate, category, life);
    };
    // Row 3 is a marker; the passenger car used here belongs to class 1, so a lookup would move
    // the row.
    residuals_.setRow(3);

    EXPECT_EQ(call(), gv::Currency());
    EXPECT_EQ(status, CSTax::kNoResidualTable);
    bare.setTVSShutokuZanka(&residuals_);
    call();
    EXPECT_EQ(status, CSTax::kNoSelfInfo);
    bare.setCOLLSL(&self_);
    call();
    EXPECT_EQ(status, CSTax::kNoVehicleOrPrice);
    bare.setCOLLVH(&vehicle_);
    useVehicle(passengerCar({{QStringLiteral("TVehi-ShodoNen"), 0}}));
    call();
    EXPECT_EQ(status, CSTax::kNoFirstRegistration);
    useVehicle(passengerCar({{QStringLiteral("TVehi-ShodoNen"), 2018}}));
    EXPECT_EQ(bare.GetShutokuzei(date(2017, 12, 31), 2000000, status, rate, category, life), gv::Currency());
    EXPECT_EQ(status, CSTax::kRegisteredAfterReference);
    EXPECT_EQ(rate, -1.0f);
    EXPECT_EQ(category, -1);
    EXPECT_EQ(life, QStringLiteral("untouched"));
    EXPECT_EQ(residuals_.Row(), 3);  // not moved
}

// The status is the same as for a missing vehicle, but the price is checked only after the rate
// lookup. The outputs are therefore filled, and a caller can read the rate without giving a price.
TEST_F(CSTaxTest, PriceZeroStillWritesTheOutputsAndMovesTheRow) {
    useVehicle(passengerCar({{QStringLiteral("TVehi-Shubetu"), 1}}));  // light: class 6
    const Result r = compute(date(2017, 6, 30), 0);
    EXPECT_EQ(r.status, CSTax::kNoVehicleOrPrice);
    EXPECT_EQ(r.tax, 0);
    EXPECT_FLOAT_EQ(r.rate, 0.133f);  // 0.1^(3.5/4)
    EXPECT_EQ(r.category, 0);
    EXPECT_EQ(r.usefulLife, QStringLiteral("4年"));
    EXPECT_EQ(residuals_.Row(), 6);
}

TEST_F(CSTaxTest, NoResidualRate) {
    // Past the useful life the table holds 0; past the last column there is no column.
    useVehicle(passengerCar({{QStringLiteral("TVehi-ShodoNen"), 2009}}));
    // 2009 to July 2017 counts as 8 + 1 years, past the 6-year life of class 1 but still within
    // the columns, so a stored 0 is read.
    EXPECT_EQ(compute(date(2017, 7, 1), 2000000).status, CSTax::kNoResidualRate);  // 9 years
    useVehicle(passengerCar({{QStringLiteral("TVehi-ShodoNen"), 2000}}));
    // The columns end at TVS-Aft120, so the rate falls back to 0 without an error, while the
    // useful life is still read from the row of the class.
    const Result old = compute(date(2017, 7, 1), 2000000);  // 18 years: TVS-Aft180
    EXPECT_EQ(old.status, CSTax::kNoResidualRate);
    EXPECT_EQ(old.rate, 0.0f);
    EXPECT_EQ(old.usefulLife, QStringLiteral("6年"));
}

// No class means row 0: the call moves the table off the row 5 set here, reads no useful life and
// reports the same status as a rate of 0.
TEST_F(CSTaxTest, AVehicleOfNoClassHasNoRate) {
    useVehicle(passengerCar({{QStringLiteral("TVehi-Shubetu"), 1}, {QStringLiteral("TVehi-JikaKubun"), 3}}));
    residuals_.setRow(5);
    const Result r = compute(date(2017, 7, 1), 2000000);
    EXPECT_EQ(r.status, CSTax::kNoResidualRate);
    EXPECT_EQ(r.rate, 0.0f);
    EXPECT_EQ(r.usefulLife, QString());
    EXPECT_EQ(residuals_.Row(), 0);
}

// The taxable value must exceed the limit, so 900,000 against 900,000 is untaxed. One yen above
// the limit, the whole 900,000 is taxed, not just the excess.
TEST_F(CSTaxTest, TheLowerLimitIsNotTaxed) {
    useVehicle(passengerCar());
    setRate(residuals_, 1, 35, 0.5f);  // taxable 900,000
    useSelfInfo(900000, 3);
    EXPECT_EQ(compute(date(2017, 6, 30), 2000000).status, CSTax::kNotAboveLowerLimit);
    useSelfInfo(899999, 3);
    const Result r = compute(date(2017, 6, 30), 2000000);
    EXPECT_EQ(r.status, CSTax::kComputed);
    EXPECT_EQ(r.tax, 27000);
}

TEST_F(CSTaxTest, LightVehiclesUseTheirOwnLimitAndRate) {
    useSelfInfo(900000, 3);  // would leave a light vehicle untaxed
    useVehicle(passengerCar({{QStringLiteral("TVehi-Shubetu"), 1}}));
    // A light private vehicle is class 6, so the round rate has to be planted in that row and not
    // in row 1.
    setRate(residuals_, 6, 35, 0.5f);
    const Result r = compute(date(2017, 6, 30), 2000000);
    EXPECT_EQ(r.status, CSTax::kComputed);
    EXPECT_EQ(r.tax, 18000);  // 900,000 at 2 %
}

// The attributes are laid over the standard passenger car; category and tax are the expected
// results.
struct DeductionCase {
    const char* what;
    gv::OaDate reference;
    Columns attributes;
    std::int32_t category;
    std::int64_t tax;
};

// gtest finds this overload through the argument's namespace and prints the description in place
// of the struct's raw bytes.
void PrintTo(const DeductionCase& c, std::ostream* os) {
    *os << c.what;
}

// CSTaxTest already derives from gtest's Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CSTaxDeduction : public CSTaxTest, public ::testing::WithParamInterface<DeductionCase> {};

TEST_P(CSTaxDeduction, AppliesInItsPeriodOnly) {
    const DeductionCase& c = GetParam();
    useVehicle(passengerCar(c.attributes));
    // 31 March and 1 April 2015 share this column, so between those two cases only the end of the
    // deduction period can change the tax.
    setRate(residuals_, 1, 15, 0.5f);                // from 2014: 1.5 years in the first half of 2015
    const Result r = compute(c.reference, 2000000);  // taxable 900,000
    EXPECT_EQ(r.status, CSTax::kComputed);
    EXPECT_EQ(r.category, c.category);
    EXPECT_EQ(r.tax, c.tax);
}

const Columns kGas10{{QStringLiteral("TVehi-ExGas"), 10}};
const Columns kCategory2{{QStringLiteral("TVehi-ExGas"), 130}, {QStringLiteral("TVehi-FuelCost"), 340}};
const Columns kCategory3{{QStringLiteral("TVehi-ExGas"), 330}, {QStringLiteral("TVehi-FuelCost"), 310}};

// With 900,000 taxable, the deductions leave 450,000, 600,000 and 750,000, taxed at 3 %. The first
// is below the fixture's limit of 500,000 and is taxed all the same, so the limit is compared
// before the deduction. The last case has a May 2015 registration and a March 2015 reference, yet
// it computes, because the two are ordered by year alone. It reads the 1.0-year column, not the
// planted one: 1,800,000 x 0.681 = 1,225,800, 3 % = 36,774, cut to 36,700.
INSTANTIATE_TEST_SUITE_P(
    Cases, CSTaxDeduction,
    ::testing::Values(DeductionCase{"450,000 on 31 March 2015", date(2015, 3, 31), kGas10, 1, 13500},
                      DeductionCase{"none on 1 April 2015", date(2015, 4, 1), kGas10, 0, 27000},
                      DeductionCase{"300,000", date(2015, 1, 10), kCategory2, 2, 18000},
                      DeductionCase{"150,000", date(2015, 1, 10), kCategory3, 3, 22500},
                      DeductionCase{"a vehicle that does not qualify", date(2015, 1, 10), Columns{}, 0,
                                    27000},
                      DeductionCase{"first registered after April 2015",
                                    date(2015, 3, 31),
                                    {{QStringLiteral("TVehi-ExGas"), 10},
                                     {QStringLiteral("TVehi-ShodoNen"), 2015},
                                     {QStringLiteral("TVehi-ShodoTuki"), 5}},
                                    0,
                                    36700}),
    gv::test::CaseName());  // this year's vehicle: 1 year, 0.681

TEST_F(CSTaxTest, ADeductionAboveTheTaxableValueLeavesNoTax) {
    // 225,000 is below the usual limit of 500,000, which would end the call before the deduction
    // is reached; a limit of 0 lets it through.
    useSelfInfo(0, 3);
    useVehicle(passengerCar(kGas10));
    setRate(residuals_, 1, 15, 0.5f);
    const Result r = compute(date(2015, 3, 31), 500000);  // taxable 225,000 less 450,000
    EXPECT_EQ(r.status, CSTax::kComputed);
    EXPECT_EQ(r.category, 1);
    EXPECT_EQ(r.tax, 0);
}

// A failure inside GetShutokuzei is caught there and written to the log, with no exception and no
// message for the operator. The returned tax is 0 while the status reads kComputed, so the log is
// what tells this apart from a vehicle that owes nothing.
TEST_F(CSTaxTest, ARunTimeFailureIsLoggedWithoutABox) {
    useVehicle(passengerCar());
    // Renaming the key makes the useful-life lookup fail while the rate columns stay intact.
    residuals_.setColKey(2, QStringLiteral("TYear"));  // no TVS-TYear column
    const Result r = compute(date(2017, 6, 30), 2000000);
    EXPECT_EQ(r.status, CSTax::kComputed);
    EXPECT_EQ(r.tax, 0);
    EXPECT_TRUE(env_.messages().isEmpty());
    const QString text = log();
    EXPECT_TRUE(text.contains(QStringLiteral("エラーコード    :\t9"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("TVS-TYear"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("モジュール名=CSTax"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("プロシージャ名=GetShutokuzei"))) << text.toStdString();

    // The trace stays balanced: the next failure names the same single open call.
    compute(date(2017, 6, 30), 2000000);
    // The number before the colon is the depth of the open call. Had the first failure left its
    // entry open, this second call would be listed as 2.
    EXPECT_TRUE(log().contains(QStringLiteral("\t1:CSTax->GetShutokuzei()")));
    EXPECT_FALSE(log().contains(QStringLiteral("\t2:")));
}

// --- the vehicle class --------------------------------------------------------------------

struct ClassCase {
    const char* what;
    int shubetu, jikaKubun, youto, body;
    float haikiryo;
    int sekisai1, sekisai2, sekisai3;
    int vehicleClass;
};

void PrintTo(const ClassCase& c, std::ostream* os) {
    *os << c.what;
}

class CSTaxClass : public CSTaxTest, public ::testing::WithParamInterface<ClassCase> {};

// The class is not returned by the calculation, so it is read from the row the call leaves current
// in the table.
TEST_P(CSTaxClass, IsTheResidualRow) {
    const ClassCase& c = GetParam();
    useVehicle(passengerCar({{QStringLiteral("TVehi-Shubetu"), c.shubetu},
                             {QStringLiteral("TVehi-JikaKubun"), c.jikaKubun},
                             {QStringLiteral("TVehi-Youto"), c.youto},
                             {QStringLiteral("TVehi-BodyKeijyo"), c.body},
                             {QStringLiteral("TVehi-Haikiryo"), c.haikiryo},
                             {QStringLiteral("TVehi-Sekisai1"), c.sekisai1},
                             {QStringLiteral("TVehi-Sekisai2"), c.sekisai2},
                             {QStringLiteral("TVehi-Sekisai3"), c.sekisai3}}));
    // The values suit every class: 2.5 years is within the shortest life of 3, and even there
    // 9,000,000 x 0.147 = 1,323,000 is above both limits. A rated vehicle therefore always reaches
    // kComputed.
    const Result r = compute(date(2016, 1, 15), 10000000);  // 2.5 years
    EXPECT_EQ(residuals_.Row(), c.vehicleClass);
    EXPECT_EQ(r.status, c.vehicleClass == 0 ? CSTax::kNoResidualRate : CSTax::kComputed);
}

// Upper bounds are inclusive. Commercial passenger cars are class 8 up to 660 cc, 10 up to 2000, 9
// up to 3000, then 8 again. For kinds 4 and 5, bodies 500 and 599 give class 15, but 513, which
// lies between them, is split by displacement like 622 and 643: 16 up to 2000 cc, 17 above. No
// displacement means no class for a commercial car but class 16 for body 622.
INSTANTIATE_TEST_SUITE_P(
    Table, CSTaxClass,
    ::testing::Values(ClassCase{"light private", 1, 1, 2, 0, 0.66f, 350, 0, 0, 6},
                      ClassCase{"light commercial", 1, 2, 2, 0, 0.66f, 350, 0, 0, 14},
                      ClassCase{"light class 3", 1, 3, 1, 0, 0.66f, 0, 0, 0, 0},
                      ClassCase{"private passenger", 2, 1, 1, 0, 2.5f, 0, 0, 0, 1},
                      ClassCase{"private dump", 3, 1, 2, 22, 6.0f, 4000, 0, 0, 4},
                      ClassCase{"private truck", 2, 1, 2, 10, 2.0f, 1000, 0, 0, 3},
                      ClassCase{"private bus", 3, 1, 4, 0, 4.0f, 0, 0, 0, 5},
                      ClassCase{"private special purpose", 2, 1, 3, 610, 2.0f, 0, 0, 0, 0},
                      ClassCase{"commercial, no displacement", 2, 2, 1, 0, 0, 0, 0, 0, 0},
                      ClassCase{"commercial 660 cc", 2, 2, 1, 0, 0.66f, 0, 0, 0, 8},
                      ClassCase{"commercial 661 cc", 2, 2, 1, 0, 0.661f, 0, 0, 0, 10},
                      ClassCase{"commercial 2000 cc", 2, 2, 1, 0, 2.0f, 0, 0, 0, 10},
                      ClassCase{"commercial 2.001 litres", 2, 2, 1, 0, 2.001f, 0, 0, 0, 9},
                      ClassCase{"commercial 3000 cc", 3, 2, 1, 0, 3.0f, 0, 0, 0, 9},
                      ClassCase{"commercial 3001 cc", 3, 2, 1, 0, 3.001f, 0, 0, 0, 8},
                      ClassCase{"commercial truck without load", 2, 2, 2, 0, 2.0f, 0, 0, 0, 0},
                      ClassCase{"commercial truck 2000 kg", 2, 2, 2, 0, 2.0f, 0, 2000, 0, 12},
                      ClassCase{"commercial truck 2001 kg", 3, 2, 2, 0, 4.0f, 1000, 0, 2001, 11},
                      ClassCase{"commercial bus", 3, 2, 4, 0, 4.0f, 0, 0, 0, 13},
                      ClassCase{"class 3 registered", 2, 3, 1, 0, 2.0f, 0, 0, 0, 0},
                      ClassCase{"special kind 4, body 500", 4, 1, 3, 500, 3.0f, 0, 0, 0, 15},
                      ClassCase{"special kind 5, body 599", 5, 2, 2, 599, 3.0f, 0, 0, 0, 15},
                      ClassCase{"special body 513, 2000 cc", 4, 1, 3, 513, 2.0f, 0, 0, 0, 16},
                      ClassCase{"special body 622, no displacement", 4, 1, 3, 622, 0, 0, 0, 0, 16},
                      ClassCase{"special body 643, 2.001 litres", 5, 1, 3, 643, 2.001f, 0, 0, 0, 17},
                      ClassCase{"special other body", 4, 1, 3, 100, 2.0f, 0, 0, 0, 0},
                      ClassCase{"kind 6", 6, 1, 1, 500, 2.0f, 0, 0, 0, 0}),
    gv::test::CaseName());

// The 130 and 340 match kCategory2, and each pair of kind and use must give the same category and
// amount. The method works from its arguments alone, so no vehicle is loaded.
TEST_F(CSTaxTest, GetH24TokureiIgnoresKindAndUse) {
    for (const auto& [kind, use] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{5, 4}}) {
        const H24Tokurei r = tax_.GetH24Tokurei(2013, 1, 1, kind, use, 1500, 0, 0, 130, 340, 0);
        EXPECT_EQ(r.category, 2);
        EXPECT_EQ(r.amount, gv::Currency::fromLong(300000));
    }
}

}  // namespace
}  // namespace garavio
