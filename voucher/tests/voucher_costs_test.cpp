// The cost strip of the voucher form: the cost positions of the cost set, the strip's boxes and
// totals, the weight-tax mark and the work group's default rates and inspection costs.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/values/clock.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/tests/voucher_fixture.h"
#include "voucher/tests/voucher_test_helpers.h"

namespace garavio::voucher {
namespace {

using testing::amount;
using testing::closeUnasked;
using testing::VoucherFixture;
using testing::yen;

constexpr gv::ui::OleColor kFormColour = 0xFAE4D2;
constexpr gv::ui::OleColor kExemptColour = 0xD2D2FF;
constexpr gv::ui::OleColor kUntouched = 0x123456;

// Chooses a work group by its code, as the person does in the combo.
void chooseWorkGroup(FQV2XD122& form, int code) {
    gv::ui::Combo& group = *form.xCDen(1);
    const int item = FindItemDataIndex(QString::number(code), group);
    ASSERT_GE(item, 0) << code;
    if (group.ListIndex() == item) {
        form.xCDen_Change(1);
    } else {
        group.setListIndex(item);
    }
}

class VoucherCosts : public ::testing::Test {
  protected:
    VoucherFixture fixture;
};

// Vehicle 1 (registered 2016-03, first inspection after three years) seen from mid 2018, with its
// inspection due on 2019-03-20: a hybrid code of 2 makes it exempt from the weight tax.
class WeightTaxMeasure : public VoucherCosts {
  protected:
    gv::PinnedClock clock{QDateTime(QDate(2018, 6, 1), QTime(9, 0))};

    FQV2XD122* openInspection(int hybrid) {
        fixture.execute(
            QStringLiteral("UPDATE TVehiInfo SET [TVehi-Hybrid] = %1 WHERE [TVehi-No] = 1;"
                           "UPDATE TVehi3Info SET [TVehi3-MankiBi] = '2019-03-20 00:00:00' "
                           "WHERE [TVehi3-No] = 1 AND [TVehi3-FLG] = 1 AND [TVehi3-ActiveFLG] = 0")
                .arg(hybrid));
        return fixture.open(2, 0, 1, 1001);
    }

    // Vehicle 1 is a private passenger car of 1,350 kg first registered in March 2016: at its
    // due date it is three years old, so two years at 4,100 yen per half tonne of up to 1.5 t.
    static constexpr int kStandardTax = 24600;
};

TEST_F(WeightTaxMeasure, InspectionCostsTakeTheReducedTaxAndMarkTheBox) {
    struct Case {
        int hybrid;
        bool exempt;
    };
    for (const Case c : {Case{2, true}, Case{1, false}}) {
        SCOPED_TRACE(c.hybrid);
        FQV2XD122* form = openInspection(c.hybrid);
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(form->vsDenpyo()->data(1, 6).toString(), QStringLiteral("1"));  // inspection group
        ASSERT_EQ(form->xNSum(0)->Tag(), QStringLiteral("1"));
        const gv::Currency expected = c.exempt ? gv::Currency() : yen(kStandardTax);
        EXPECT_EQ(amount(form->xNSum(0)), expected);
        EXPECT_EQ(curOf(gcolDenHiyo, u"TDenHiyo-Gaku1"), expected);
        EXPECT_EQ(form->xNSum(0)->BackColor(), c.exempt ? kExemptColour : kFormColour);
        closeUnasked(form);
    }
}

TEST_F(WeightTaxMeasure, AWeightTaxBeyondTheFourNamedBoxesColoursNoBox) {
    // The weight tax as the fifth cost position, the inspection fee first.
    fixture.execute(QStringLiteral(
        "UPDATE THiyoCtlInfo SET [THiyoCtl-JuryoZei] = 6, [THiyoCtl-Insi] = 9, [THiyoCtl-Etc1] = 1 "
        "WHERE [THiyoCtl-No] = 2"));
    FQV2XD122* form = openInspection(2);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(lngOf(gcolDenHiyo, u"TDenHiyo-CD5"), 1);
    EXPECT_EQ(curOf(gcolDenHiyo, u"TDenHiyo-Gaku5"), gv::Currency());
    for (int box = 0; box <= 13; ++box) {
        EXPECT_NE(form->xNSum(box)->BackColor(), kExemptColour) << box;
    }
}

TEST_F(WeightTaxMeasure, TheMarkFollowsTheFirstOfTheFourBoxesThatHoldsTheWeightTax) {
    struct Case {
        const char* tags[5];
        long value;  // of the weight-tax box
        int index;
        gv::ui::OleColor colour;
    };
    const Case cases[] = {
        {{"1", "1", "6", "7", "8"}, 0, 0, kExemptColour},    // the first of two
        {{"2", "1", "6", "7", "8"}, 0, 1, kExemptColour},    // found in box 1
        {{"1", "2", "6", "7", "8"}, 24600, 0, kFormColour},  // the full tax shown: no mark
        {{"2", "6", "7", "8", "1"}, 0, -1, kUntouched},      // box 4 is never looked at
    };
    FQV2XD122* form = openInspection(2);
    ASSERT_NE(form, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tags[0] + std::string(c.tags[1]) + c.tags[4]);
        for (int box = 0; box <= 4; ++box) {
            form->xNSum(box)->setTag(QString::fromLatin1(c.tags[box]));
            form->xNSum(box)->setBackColor(kUntouched);
            form->xNSum(box)->setValue(gv::value(yen(24600)));
        }
        if (c.index >= 0) {
            form->xNSum(c.index)->setValue(gv::value(yen(c.value)));
        }
        form->JyuryoZei_Get();
        EXPECT_EQ(gintJyuryoZeiIdx, c.index);
        for (int box = 0; box <= 4; ++box) {
            EXPECT_EQ(form->xNSum(box)->BackColor(), box == c.index ? c.colour : kUntouched) << box;
        }
    }
    // Called again once the amount matches the measure, the mark follows.
    form->xNSum(0)->setTag(QStringLiteral("1"));
    form->xNSum(0)->setValue(gv::value(yen(24600)));
    form->JyuryoZei_Get();
    EXPECT_EQ(form->xNSum(0)->BackColor(), kFormColour);
    form->xNSum(0)->setValue(gv::value(gv::Currency()));
    form->JyuryoZei_Get();
    EXPECT_EQ(form->xNSum(0)->BackColor(), kExemptColour);
}

TEST_F(WeightTaxMeasure, NoMeasureLeavesTheFormColourWhateverTheBoxShows) {
    FQV2XD122* form = openInspection(1);
    ASSERT_NE(form, nullptr);
    for (long shown : {0L, 24600L}) {
        form->xNSum(0)->setValue(gv::value(yen(shown)));
        form->xNSum(0)->setBackColor(kUntouched);
        form->JyuryoZei_Get();
        EXPECT_EQ(form->xNSum(0)->BackColor(), kFormColour) << shown;
    }
}

TEST_F(VoucherCosts, DefaultRatesFollowTheClassTheCustomerAndTheStore) {
    fixture.execute(QStringLiteral(
        "UPDATE TTenpoInfo SET [TTen-NormRate] = 8900, [TTen-ShakenRate] = 9500 WHERE BranchCD = 1 AND TCODE "
        "= 1 "
        "AND Youto = 0;"
        "UPDATE TUserInfo SET [TUser-NormRate] = 6000, [TUser-ShakenRate] = 7000, [TUser-NormSagyoLess] = 2, "
        "[TUser-NormBuhinLess] = 1, [TUser-ShakenSagyoLess] = 5, [TUser-ShakenBuhinLess] = 3 "
        "WHERE [TUser-No] = 1001"));
    FQV2XD122* form = fixture.open(2, 0, 0, 1001);
    ASSERT_NE(form, nullptr);
    struct Case {
        int rateType;  // TUser-ShakenRateType
        int store;     // the store handed in by the host
        int group;     // 1 inspection class, 2 general class
        long rate;
        double labourLess;
        double partsLess;
    };
    const Case cases[] = {
        {0, 1, 1, 9500, 5, 3}, {0, 1, 2, 8900, 2, 1},  // the store's rates
        {0, 0, 1, 9240, 5, 3}, {0, 0, 2, 8800, 2, 1},  // no store: the company's
        {2, 1, 1, 7000, 5, 3}, {2, 0, 2, 6000, 2, 1},  // the customer's own, whatever the store
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 store %2 group %3")
                         .arg(c.rateType)
                         .arg(c.store)
                         .arg(c.group)
                         .toStdString());
        gcolUser->SetValue(u"TUser-ShakenRateType", c.rateType);
        glngTCODE = c.store;
        chooseWorkGroup(*form, c.group);
        EXPECT_EQ(gv::vb::ccur(form->xNDen(2)->Value()), yen(c.rate));
        EXPECT_EQ(gv::vb::cdbl(form->xNDen(3)->Value()), c.labourLess);
        EXPECT_EQ(gv::vb::cdbl(form->xNDen(4)->Value()), c.partsLess);
    }
}

TEST_F(VoucherCosts, EachCostOfAnInspectionComesFromTheVehicleOrTheFeeTables) {
    FQV2XD122* form = fixture.open(2, 0, 1, 1001);
    ASSERT_NE(form, nullptr);
    // Positions of cost set 2: 1 weight tax, 2 insurance, 6 stamp duty, 7 agency fee, 8 recycling,
    // 9 delivery (an other fee).
    struct Case {
        QString column;
        gv::Value value;
        int position;
        long expected;
    };
    const Case cases[] = {
        {QStringLiteral("TVehi-JuryoZeiCD"), 0, 1, 24600},  // the vehicle's own weight tax
        {QStringLiteral("TVehi-JibaisekiCD"), 0, 2, 17650},
        {QStringLiteral("TVehi-InsiDaiMode"), 0, 3, 1700},  // the fee table
        {QStringLiteral("TVehi-InsiDaiMode"), 2, 3, 1800},  // the vehicle's own stamp duty
        {QStringLiteral("TVehi-DaikoRyoMode"), 0, 4, 11000},
        {QStringLiteral("TVehi-DaikoRyoMode"), 2, 4, 12000},
        {QStringLiteral("TVehiRecycle-Total"), gv::value(yen(9350)), 5, 9350},
        {QStringLiteral("TVehi-RyokinCL"), 0, 6, 5500},
    };
    gcolVehi->SetValue(u"TVehi-InsiDai", gv::value(yen(1800)));
    gcolVehi->SetValue(u"TVehi-DaikoRyo", gv::value(yen(12000)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column.toStdString() + " " + gv::vb::cstr(c.value).toStdString());
        ASSERT_TRUE(gcolVehi->SetValue(c.column, c.value));
        chooseWorkGroup(*form, 1);
        EXPECT_EQ(curOf(gcolDenHiyo, numbered(u"TDenHiyo-Gaku", c.position)), yen(c.expected));
        if (c.position <= 4) {
            EXPECT_EQ(amount(form->xNSum(c.position - 1)), yen(c.expected));
        }
    }
    // Rows 5 to 10 add up in one box; the empty rows add nothing.
    EXPECT_EQ(amount(form->xNSum(4)), yen(9350 + 5500));
}

TEST_F(VoucherCosts, TheCostTaxAndTotalsFollowTheCustomersTaxSetting) {
    // Taxable positions: the agency fee (11000) and the delivery fee (5500).
    struct Case {
        int taxed;     // TUser-SyoTen: 2 no tax on the voucher, any other taxed on each voucher
        int rounding;  // TUser-SyoHasu: no rounding code is whole yen cut off
        long tax;
    };
    for (const Case c : {Case{1, 1, 1650}, Case{1, 13, 1650}, Case{2, 1, 0}, Case{0, 1, 1650},
                         Case{0, 0, 1650}, Case{3, 4, 1650}}) {
        SCOPED_TRACE(QStringLiteral("taxed %1 rounding %2").arg(c.taxed).arg(c.rounding).toStdString());
        fixture.execute(
            QStringLiteral(
                "UPDATE TUserInfo SET [TUser-SyoTen] = %1, [TUser-SyoHasu] = %2 WHERE [TUser-No] = 1001")
                .arg(c.taxed)
                .arg(c.rounding));
        FQV2XD122* form = fixture.open(2, 0, 1, 1001);
        ASSERT_NE(form, nullptr);
        gv::Currency boxes;
        for (int i = 0; i <= 4; ++i) {
            boxes += amount(form->xNSum(i));
        }
        EXPECT_EQ(amount(form->xNSum(5)), yen(c.tax));
        EXPECT_EQ(amount(form->xNSum(6)), boxes + yen(c.tax));
        EXPECT_EQ(curOf(gcolDenBase, u"TDenBase-KaZeiKei"), yen(16500));
        EXPECT_EQ(curOf(gcolDenBase, u"TDenBase-HiyoZeiGaku"), yen(c.tax));
        EXPECT_EQ(curOf(gcolDenBase, u"TDenBase-HikaZeiKei"), boxes - yen(16500));
        closeUnasked(form);
    }
}

TEST_F(VoucherCosts, ANewVoucherWithoutAVehicleGetsRatesButNoInspectionCosts) {
    FQV2XD122* form = fixture.open(2, 0, 0, 1001);
    ASSERT_NE(form, nullptr);
    chooseWorkGroup(*form, 1);
    EXPECT_EQ(gv::vb::ccur(form->xNDen(2)->Value()), yen(9240));
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(curOf(gcolDenHiyo, numbered(u"TDenHiyo-Gaku", n)), gv::Currency()) << n;
    }
    EXPECT_EQ(lngOf(gcolDenHiyo, u"TDenHiyo-CD3"), 6);  // the codes stay
    EXPECT_EQ(amount(form->xNSum(6)), gv::Currency());
}

TEST_F(VoucherCosts, TheStripShowsTheCostsAndTheTotalsTheBilling) {
    FQV2XD122* form = fixture.open(2, 0, 0, 1001);
    ASSERT_NE(form, nullptr);
    for (int n = 1; n <= 10; ++n) {
        gcolDenHiyo->SetValue(numbered(u"TDenHiyo-Gaku", n), gv::value(yen(n <= 4 ? n * 1000 : 100)));
    }
    gcolDenHiyo->SetValue(u"TDenHiyo-Name2", QStringLiteral("保険料"));
    gcolDenBase->SetValue(u"TDenBase-KaZeiKei", gv::value(yen(100)));
    gcolDenBase->SetValue(u"TDenBase-HikaZeiKei", gv::value(yen(30)));
    gcolDenBase->SetValue(u"TDenBase-HiyoZeiGaku", gv::value(yen(10)));
    form->DenHiyo_Disp();
    for (int box = 0; box <= 3; ++box) {
        EXPECT_EQ(amount(form->xNSum(box)), yen((box + 1) * 1000)) << box;
    }
    EXPECT_EQ(form->xNSum(1)->Tag(), QStringLiteral("2"));
    EXPECT_EQ(amount(form->xNSum(4)), yen(600));
    EXPECT_EQ(amount(form->xNSum(5)), yen(10));
    EXPECT_EQ(amount(form->xNSum(6)), yen(140));

    gcolDenBase->SetValue(u"TDenBase-UriKei", gv::value(yen(450)));
    gcolDenBase->SetValue(u"TDenBase-UriZeiGaku", gv::value(yen(50)));
    gcolDenBase->SetValue(u"TDenBase-Azukari", gv::value(yen(40)));
    gcolDenSum->SetValue(u"TDenSum-Mae1", gv::value(yen(300)));
    gcolDenSum->SetValue(u"TDenSum-Mae10", gv::value(yen(100)));
    gcolDenSum->SetValue(u"TDenSum-Mae11", gv::value(yen(80)));
    gcolDenSum->SetValue(u"TDenSum-Nebiki20", gv::value(yen(30)));
    form->DenTotal_Disp();
    EXPECT_EQ(amount(form->xNSum(7)), yen(400));
    EXPECT_EQ(amount(form->xNSum(8)), yen(80));
    EXPECT_EQ(amount(form->xNSum(9)), yen(30));
    EXPECT_EQ(amount(form->xNSum(11)), yen(500));
    EXPECT_EQ(amount(form->xNSum(12)), yen(40));
    EXPECT_EQ(amount(form->xNSum(13)), yen(600));
}

TEST_F(VoucherCosts, CostPositionsComeFromTheCostSetOrTheLeaseCustomer) {
    fixture.execute(QStringLiteral(
        "UPDATE TUserInfo SET [TUser-DenHiyo1] = 9, [TUser-DenHiyo2] = 7, [TUser-DenHiyo3] = 5 "
        "WHERE [TUser-No] = 9001"));
    struct Case {
        int leaseOption;
        double customer;
        int codes[3];
    };
    const Case cases[] = {
        {1, 9001, {9, 7, 0}},  // a lease company's own codes; 5 is no cost code: cleared
        {0, 9001, {1, 2, 6}},  // lease operation off: the cost set
        {1, 1001, {1, 2, 6}},  // not a lease company: the cost set
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("option %1 customer %2").arg(c.leaseOption).arg(c.customer).toStdString());
        fixture.execute(QStringLiteral("UPDATE QVSysOption SET Value = %1 WHERE OptNo = 8 AND Category = ''")
                            .arg(c.leaseOption));
        FQV2XD122* form = fixture.open(2, 0, 0, c.customer);
        ASSERT_NE(form, nullptr);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(lngOf(gcolDenHiyo, numbered(u"TDenHiyo-CD", i + 1)), c.codes[i]) << i;
        }
        if (c.codes[2] == 0) {
            EXPECT_EQ(gv::vb::cstr(gcolDenHiyo->GetValue(u"TDenHiyo-Name3")), QString());
            EXPECT_EQ(lngOf(gcolDenHiyo, u"TDenHiyo-Flg3"), 0);
        }
        EXPECT_EQ(gv::vb::cstr(gcolDenHiyo->GetValue(u"TDenHiyo-Name2")),
                  c.codes[1] == 7 ? QStringLiteral("車検代行料") : QStringLiteral("自賠責保険料"));
        closeUnasked(form);
    }
}

TEST_F(VoucherCosts, WithoutItsCostSetAVoucherKeepsItsPositions) {
    fixture.execute(QStringLiteral("DELETE FROM THiyoCtlInfo WHERE [THiyoCtl-No] = 2"));
    FQV2XD122* form = fixture.open(2, 0, 0, 1001);
    ASSERT_NE(form, nullptr);
    gcolDenHiyo->SetValue(u"TDenHiyo-CD1", 4);
    form->THiyoInfo_Get();
    EXPECT_EQ(lngOf(gcolDenHiyo, u"TDenHiyo-CD1"), 4);
}

TEST_F(VoucherCosts, OnlyTheServiceSideStoreAndTheBranchsOwnSettingsAreRead) {
    FQV2XD122* form = fixture.open(3, 101);
    ASSERT_NE(form, nullptr);
    form->TTenpoInfo_Get(1, 1);
    EXPECT_EQ(gv::vb::cstr(gcolTenpo->GetValue(u"TNAME")), QStringLiteral("本社工場"));  // not the sales side
    form->TSelfInfo_Get(7);  // no such branch: every switch reads 0
    EXPECT_EQ(lngOf(gcolSelf, u"TSelfInfo-Env1014"), 0);
    EXPECT_EQ(lngOf(gcolSelf, u"TSelfInfo-BranchCD"), 0);
}

}  // namespace
}  // namespace garavio::voucher
