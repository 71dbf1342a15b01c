// The load: the defaults of new supplement rows, written into the caller's records, and every
// field shown in its control.
#include <gtest/gtest.h>

#include "platform/suite/clsccol.h"
#include "platform/ui/check.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/num.h"
#include "platform/values/oa_date.h"
#include "platform/values/vb.h"
#include "voucher_supplement/fqv2xd12k.h"
#include "voucher_supplement/tests/supplement_fixture.h"

namespace garavio::voucher_supplement {
namespace {

using testing::SupplementFixture;

using testing::day;
using testing::lng;

QDate dateIn(const Record& record, QStringView field) {
    return gv::vb::cdate(record->GetValue(field)).date();
}

class SupplementDefaults : public ::testing::Test {
  protected:
    SupplementFixture fixture;
};

// Estimate 302 of customer 1021 and vehicle 21 with rows never written: the settings' kinds 1
// and 2 take the customer's and the vehicle's kept classes.
TEST_F(SupplementDefaults, NewRowsTakeTheVouchersAndTheKeptClasses) {
    fixture.loadVoucher(302);
    ASSERT_EQ(lng(fixture.plus2, u"TDenPlus-DenNo"), 0);
    fixture.voucher->SetValue(u"TDenBase-MiDT", day(2024, 4, 10, 9, 15));
    fixture.voucher->SetValue(u"TDenBase-DeDT", day(2024, 4, 20));
    FQV2XD12K* form = fixture.open();
    EXPECT_EQ(gv::vb::cdate(fixture.plus1->GetValue(u"TDenPlus-Date01")).serial,
              gv::vb::cdate(day(2024, 4, 10, 9, 15)).serial);
    EXPECT_EQ(gv::vb::cdate(fixture.plus1->GetValue(u"TDenPlus-Date04")).serial, 0);  // an estimate
    EXPECT_EQ(lng(fixture.plus2, u"TDenPlus-Long01"), 3);
    EXPECT_EQ(lng(fixture.plus2, u"TDenPlus-Long03"), 2);  // TUser-KeyCD1
    EXPECT_EQ(lng(fixture.plus2, u"TDenPlus-Long04"), 1);  // TVehi-KeyCD2
    EXPECT_EQ(lng(fixture.plus2, u"TDenPlus-Long15"), 1);
    EXPECT_EQ(lng(fixture.plus2, u"TDenPlus-Long29"), 103);
    EXPECT_EQ(lng(fixture.plus2, u"TDenPlus-Long16"), 2);
    // Shown: the receptionist, the class in both combos, the plan, the period, the date.
    EXPECT_EQ(form->xCDen(1)->Text(), QStringLiteral("中村 由美"));
    EXPECT_EQ(form->xCDen(0)->Text(), QStringLiteral("継続"));
    EXPECT_EQ(form->xCDen(6)->Text(), QStringLiteral("継続"));
    EXPECT_EQ(form->xCDen(7)->Text(), QStringLiteral("個人"));
    EXPECT_EQ(form->xCDen(12)->Text(), QStringLiteral("乗用 1.5t以下"));
    EXPECT_EQ(gv::vb::clng(form->xNPlus(2)->Value()), 2);
    EXPECT_EQ(form->xCGg(0)->Text(), QStringLiteral("令和"));
    EXPECT_EQ(gv::vb::clng(form->xNDate(0)->Value()), 6);
    EXPECT_EQ(gv::vb::clng(form->xNTime(0)->Value()), 9);
    EXPECT_EQ(gv::vb::clng(form->xNTime(1)->Value()), 15);
    // Plan amounts stay as stored: the load's selections compute nothing.
    EXPECT_EQ(gv::vb::clng(gv::vb::nz(form->xNPlus(3)->Value(), 0)), 0);
}

struct TimeCase {
    const char* name;
    QDate reception;
    QDate expiry;
    std::int32_t plannedMonth;
    std::int32_t months;  // 99: kept
    const char* captionEnd;
};

class TimeToInspectionAtLoad : public ::testing::TestWithParam<TimeCase> {
  protected:
    SupplementFixture fixture;
};

TEST_P(TimeToInspectionAtLoad, CountsMonthsOrDays) {
    const TimeCase& c = GetParam();
    fixture.loadVoucher(302);
    fixture.voucher->SetValue(u"TDenBase-MiDT", gv::value(gv::OaDate::fromDate(c.reception)));
    fixture.voucher->SetValue(u"TDenBase-ShakenDT", gv::value(gv::OaDate::fromDate(c.expiry)));
    fixture.plus2->SetValue(u"TDenPlus-Long12", 99);
    FQV2XD12K* form = fixture.open();
    EXPECT_EQ(lng(fixture.plus2, u"TDenPlus-Long11"), c.plannedMonth);
    EXPECT_EQ(lng(fixture.plus2, u"TDenPlus-Long12"), c.months);
    EXPECT_EQ(gv::vb::clng(form->xNPlus(5)->Value()), c.months);
    EXPECT_EQ(form->xCDen(3)->ItemData(form->xCDen(3)->ListIndex()), c.plannedMonth);
    EXPECT_TRUE(form->xNPlus(5)->Caption().endsWith(QString::fromUtf8(c.captionEnd)))
        << form->xNPlus(5)->Caption().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Dates, TimeToInspectionAtLoad,
    ::testing::Values(TimeCase{"OneMonthToTheDay", {2024, 4, 10}, {2024, 5, 10}, 10, 1, "月数"},
                      TimeCase{
                          "LessThanAMonthAcrossTheBoundary", {2024, 4, 20}, {2024, 5, 10}, 8, -20, "日数"},
                      TimeCase{"TheSameDayKeepsTheField", {2024, 5, 10}, {2024, 5, 10}, 7, 99, "月数"},
                      TimeCase{"ThreeDaysAhead", {2024, 5, 7}, {2024, 5, 10}, 7, -3, "日数"},
                      TimeCase{"TwoMonths", {2024, 3, 10}, {2024, 5, 10}, 20, 2, "月数"},
                      TimeCase{"ThreeMonths", {2024, 2, 10}, {2024, 5, 10}, 30, 3, "月数"},
                      TimeCase{"TwoMonthsBefore", {2024, 7, 10}, {2024, 5, 10}, 30, -2, "日数"}),
    [](const auto& test) { return std::string(test.param.name); });

// Without the settings' kinds, an earlier live sale, transfer or reversal voucher dated before
// the estimate makes the customer and the vehicle returning ones (2).
TEST_F(SupplementDefaults, EarlierSalesDecideTheClassesWithoutKinds) {
    fixture.settings("UserKubun=0\r\nVehiKubun=0\r\n");
    struct Case {
        const char* name;
        const char* change;  // to the earlier sale 301
        std::int32_t expected;
    };
    const Case cases[] = {
        {"a sale before", "", 2},
        {"a deleted sale", "[TDenBase-DlDate] = 20241201", 1},
        {"an intake", "[TDenBase-Type] = 3", 1},
        {"a reversal", "[TDenBase-Type] = 9", 2},
        {"a sale the same day", "[TDenBase-UriDT] = '2024-04-10 00:00:00'", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixture.workstation.execute(
            QStringLiteral("UPDATE TDenBaseInfo SET [TDenBase-Type] = 4, [TDenBase-DlDate] = 0, "
                           "[TDenBase-UriDT] = '2024-01-15 00:00:00' WHERE [TDenBase-No] = 301"));
        if (*c.change != '\0') {
            fixture.workstation.execute(QStringLiteral("UPDATE TDenBaseInfo SET %1 WHERE [TDenBase-No] = 301")
                                            .arg(QString::fromUtf8(c.change)));
        }
        fixture.loadVoucher(302);
        fixture.voucher->SetValue(u"TDenBase-MiDT", day(2024, 4, 10));
        fixture.open()->unload();
        EXPECT_EQ(lng(fixture.plus2, u"TDenPlus-Long03"), c.expected);
        EXPECT_EQ(lng(fixture.plus2, u"TDenPlus-Long04"), c.expected);
    }
}

TEST_F(SupplementDefaults, AKeptCustomerClassOfZeroLeavesTheField) {
    struct Case {
        const char* settings;
        std::int32_t expected;
    };
    for (const Case c : {Case{"UserKubun=1\r\n", 2}, Case{"UserKubun=2\r\n", 5}}) {
        SCOPED_TRACE(c.settings);
        fixture.settings(c.settings);
        fixture.loadVoucher(302);
        fixture.plus2->SetValue(u"TDenPlus-Long03", 5);
        fixture.open()->unload();
        EXPECT_EQ(lng(fixture.plus2, u"TDenPlus-Long03"), c.expected);
    }
}

TEST_F(SupplementDefaults, OnlyAnInspectionJobTakesTheVehiclesPlan) {
    fixture.loadVoucher(302);
    fixture.voucher->SetValue(u"TDenBase-JGrpClass", 2);
    fixture.plus2->SetValue(u"TDenPlus-Long15", 2);
    fixture.plus2->SetValue(u"TDenPlus-Long29", 104);
    fixture.plus2->SetValue(u"TDenPlus-Long16", 3);
    fixture.open(3);  // read only: the defaults are written all the same
    EXPECT_EQ(lng(fixture.plus2, u"TDenPlus-Long15"), 2);
    EXPECT_EQ(lng(fixture.plus2, u"TDenPlus-Long29"), 0);
    EXPECT_EQ(lng(fixture.plus2, u"TDenPlus-Long16"), 0);
    EXPECT_EQ(lng(fixture.plus2, u"TDenPlus-Long01"), 3);
}

// Intake 303 was confirmed once: its rows keep every value, and only the desired completion
// follows the voucher while neither a reservation date nor a completion date is kept.
TEST_F(SupplementDefaults, ConfirmedRowsKeepTheirValues) {
    struct Case {
        const char* name;
        bool keepDates;
        QDate completion;
    };
    for (const Case& c : {Case{"dates kept", true, QDate::currentDate().addDays(2)},
                          Case{"no dates", false, QDate(2024, 6, 1)}}) {
        SCOPED_TRACE(c.name);
        fixture.loadVoucher(303);
        fixture.voucher->SetValue(u"TDenBase-DeDT", day(2024, 6, 1, 17));
        if (!c.keepDates) {
            fixture.plus1->SetValue(u"TDenPlus-Date02", gv::Value());
            fixture.plus1->SetValue(u"TDenPlus-Date04", gv::Value());
        }
        fixture.voucher->SetValue(u"TDenBase-UketukeCD", 1);
        fixture.open()->unload();
        EXPECT_EQ(dateIn(fixture.plus1, u"TDenPlus-Date04"), c.completion);
        EXPECT_EQ(lng(fixture.plus2, u"TDenPlus-Long01"), 3);
        EXPECT_EQ(lng(fixture.plus2, u"TDenPlus-Long11"), 10);
    }
}

TEST_F(SupplementDefaults, FieldsShowTheirValuesByKind) {
    fixture.loadVoucher(303);
    fixture.plus2->SetValue(u"TDenPlus-Long10", 0);
    fixture.plus2->SetValue(u"TDenPlus-Long06", 77);  // no such code
    fixture.plus1->SetValue(u"TDenPlus-Date01", day(2019, 4, 30, 8, 5));
    fixture.voucher->SetValue(u"TDenBase-YoDT", day(2019, 5, 1, 10, 30));
    fixture.vehicle->SetValue(u"TVehi-Youto", 2);
    FQV2XD12K* form = fixture.open();
    // Texts of the third row and the voucher row are limited to their column's size.
    EXPECT_EQ(form->xFText(7)->Text(), QStringLiteral("ワイパーゴムの交換も希望"));
    EXPECT_EQ(form->xFText(7)->MaxLengthB(), 100);
    EXPECT_EQ(form->xFText(5)->Text(), QString());  // a number of the second row, 0 shown empty
    EXPECT_EQ(form->xFText(5)->MaxLengthB(), 0);
    EXPECT_EQ(form->xCDen(5)->ListIndex(), -1);
    EXPECT_EQ(form->xCheck1(0)->Value(), 1);  // TDenPlus-Long21
    EXPECT_EQ(form->xCheck1(2)->Value(), 1);  // TDenPlus-Long24
    EXPECT_EQ(form->xCheck1(1)->Value(), 0);
    EXPECT_EQ(form->xCDen(10)->Text(), QStringLiteral("代車あり"));
    EXPECT_EQ(form->xCDen(11)->Text(), QStringLiteral("配車なし"));
    // The era of each date is the one of the day itself.
    EXPECT_EQ(form->xCGg(0)->Text(), QStringLiteral("平成"));
    EXPECT_EQ(gv::vb::clng(form->xNDate(0)->Value()), 31);
    EXPECT_EQ(form->xCGg(2)->Text(), QStringLiteral("令和"));
    EXPECT_EQ(gv::vb::clng(form->xNDate(6)->Value()), 1);
    EXPECT_EQ(gv::vb::clng(form->xNTime(2)->Value()), 10);
    EXPECT_EQ(gv::vb::clng(form->xNTime(3)->Value()), 30);
    // A goods vehicle shows its gross weight only.
    EXPECT_EQ(gv::vb::clng(gv::vb::nz(form->xNPlus(0)->Value(), 0)), 0);
    EXPECT_EQ(gv::vb::clng(form->xNPlus(1)->Value()), 1355);
}

}  // namespace
}  // namespace garavio::voucher_supplement
