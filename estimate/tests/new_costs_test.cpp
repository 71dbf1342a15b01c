// A new estimate's starting values and the money of its cost item: the company's or the store's
// settings, the customer, the line names, an amount under the tax setting, the statutory costs
// by months, validity and assessed value, and the layout of the tax lines.
#include <gtest/gtest.h>

#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/read_back.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/num.h"
#include "platform/values/clock.h"
#include "platform/values/vb.h"

namespace garavio::estimate {
namespace {

using testing::numberOf;
using testing::textOf;

class EstimateNew : public ::testing::Test {
  protected:
    FQV2VSEO01& openNew() {
        FQV2VSEO01* form = fixture.open(2, 0);
        EXPECT_NE(form, nullptr);
        return *form;
    }
    testing::EstimateFixture fixture;
};

TEST_F(EstimateNew, AnAmountTakesTheTaxOfTheEstimatesSetting) {
    FQV2VSEO01& form = openNew();
    struct Case {
        double amount, rate;
        int rounding, taxFlag, mode;
        double result;
    };
    const Case cases[] = {
        {1234, 8, 3, 0, 0, 1332},  {1234, 8, 1, 0, 0, 1333}, {1234, 8, 2, 0, 0, 1333},
        {5000, 10, 3, 0, 0, 5500}, {1234, 8, 0, 0, 0, 1332},  // no rounding set: whole yen cut off
        {1234, 8, 4, 0, 0, 1332},                             // no rounding code: the same
        {1234, 8, 3, 1, 0, 1234},                             // amounts before tax
        {1234, 8, 3, 0, 1, 1234},  {1234, 8, 3, 0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.amount << " " << c.rounding << " " << c.taxFlag << " " << c.mode);
        gclsCCOLEO->SetValue(u"TVSE-ZeiPer", c.rate);
        gclsCCOLEO->SetValue(u"TVSE-SyoHasu", c.rounding);
        gclsCCOLEO->SetValue(u"TVSE-TaxFLG", c.taxFlag);
        gv::Currency amount = gv::Currency::fromDouble(c.amount);
        std::int16_t mode = std::int16_t(c.mode);
        gv::Currency result;
        form.CalcItemTax(amount, mode, result);
        EXPECT_EQ(result.toDouble(), c.result);
    }
}

TEST_F(EstimateNew, ANewEstimateStartsFromTheCompanyOrTheStoreAndItsFirstCostItem) {
    struct Case {
        std::int32_t store;
        QString carState;
    };
    fixture.workstation.execute(QStringLiteral(
        "UPDATE TVSSelfInfo SET [TSelfInfo-ZeiPer] = 8, [TSelfInfo-Env1006] = 0, [TSelfInfo-Env1007] = 2, "
        "[TSelfInfo-Env1008] = 9, [TSelfInfo-Koza0] = '会社口座', [TSelfInfo-Biko1] = '備考1', "
        "[TSelfInfo-SaleBiko4] = 'メッセージ4', [TSelfInfo-Env1032] = 1 WHERE [TSelfInfo-BranchCD] = 1;"
        "UPDATE TTenpoInfo SET [TTen-Env1001] = 3, [TTen-Env1002] = 3, [TTen-Env1003] = 2, "
        "[TTen-Koza0] = '店舗口座' WHERE BranchCD = 1 AND TCODE = 1 AND Youto = 1;"
        "UPDATE TUserInfo SET [TUser-SyoHasu] = 21 WHERE [TUser-No] = 1001"));
    for (const std::int32_t store : {0, 1}) {
        SCOPED_TRACE(store);
        fixture.store = store;
        FQV2VSEO01* form = fixture.open(2, 0, 0, 1001);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(fixture.env.messages().isEmpty());
        const Record& h = gclsCCOLEO;
        EXPECT_EQ(numberOf(h, u"TVSE-ZeiPer"), 8);
        EXPECT_EQ(numberOf(gclsCCOLEOOrg, u"TVSE-ZeiPer"), 8);
        for (const QStringView rate :
             {u"TVSE-BodyTaxRT", u"TVSE-AccessoryRT", u"TVSE-SPAccessoryRT", u"TVSE-AgencyRT",
              u"TVSE-Free3RT", u"TVSE-Free4RT", u"TVSE-InVehiTaxRT"}) {
            EXPECT_EQ(numberOf(h, rate), 8) << rate.toString().toStdString();
        }
        EXPECT_EQ(numberOf(h, u"TVSE-SyoHasu"), 3);  // the company's, not the customer's 21
        EXPECT_EQ(numberOf(h, u"TVSE-TokuNo"), 1001);
        EXPECT_EQ(numberOf(h, u"TVSE-TCODE"), store);
        if (store == 0) {
            EXPECT_EQ(numberOf(h, u"TVSE-CarState"), 2);  // category 0 becomes used
            EXPECT_EQ(textOf(h, u"TVSE-HKeitai"), QStringLiteral("業者販売"));
            // A warranty code off the list: no selection, the combo's text stored.
            EXPECT_EQ(form->xCVS(4)->ListIndex(), -1);
            EXPECT_EQ(textOf(h, u"TVSE-Hkikan"), form->xCVS(4)->Text());
            EXPECT_EQ(textOf(h, u"TVSE-SpMemo13"), QStringLiteral("会社口座"));
        } else {
            EXPECT_EQ(numberOf(h, u"TVSE-CarState"), 3);
            EXPECT_EQ(textOf(h, u"TVSE-HKeitai"), QStringLiteral("法人販売"));
            EXPECT_EQ(textOf(h, u"TVSE-Hkikan"), QStringLiteral("3年"));
            EXPECT_EQ(textOf(h, u"TVSE-SpMemo13"), QStringLiteral("店舗口座"));
        }
        EXPECT_EQ(textOf(h, u"TVSE-SpMemo1"), QStringLiteral("備考1"));
        EXPECT_EQ(textOf(h, u"TVSE-SalesMSG4"), QStringLiteral("メッセージ4"));
        EXPECT_EQ(textOf(h, u"TVSE-FreeNM3"), QStringLiteral("ボディコーティング"));
        EXPECT_EQ(textOf(gclsCCOLEOA, u"TVSE-AgencyNM2"), QStringLiteral("車庫証明手続代行費用"));
        EXPECT_EQ(textOf(gclsCCOLEOL, u"TVSE-HikaNM1"), QStringLiteral("検査登録印紙代"));
        EXPECT_EQ(textOf(gclsCCOLEOK, u"TVSE-ADocNM1"), QStringLiteral("印鑑証明書"));
        EXPECT_EQ(numberOf(gclsCCOLEOI, u"TVSE-SateiVLFLG"), 1);
        // Agency fees gain the 8 % of an estimate with tax included (rounded down).
        EXPECT_EQ(numberOf(gclsCCOLEOA, u"TVSE-AgencyVL1"), 35640);
        // The two fees that apply only with a trade-in count too until the wizard answers 無し.
        EXPECT_EQ(numberOf(h, u"TVSE-Agency"), 35640 + 17820 + 11880 + 11880 + 5940);
        fixture.close();
    }
}

TEST_F(EstimateNew, WithoutADocumentsRowTheNamesStayAsLoaded) {
    fixture.workstation.execute(QStringLiteral("DELETE FROM TVSKeepDoc"));
    openNew();
    EXPECT_EQ(textOf(gclsCCOLEOK, u"TVSE-ADocNM1"), QString());
    EXPECT_TRUE(fixture.env.messages().isEmpty());
}

TEST_F(EstimateNew, TheStatutoryCostsFollowTheMonthsTheValidityAndTheAssessedValue) {
    struct Months {
        QDate today;
        int months;
    };
    for (const Months& m :
         {Months{QDate(2026, 1, 15), 2}, Months{QDate(2026, 3, 1), 12}, Months{QDate(2026, 12, 31), 3}}) {
        const gv::PinnedClock clock(QDateTime(m.today, QTime(10, 0)));
        FQV2VSEO01& form = openNew();
        EXPECT_EQ(numberOf(gclsCCOLEOL, u"TVSE-JidoTaxTuki"), m.months) << m.today.toString().toStdString();
        fixture.close();
        (void)form;
    }

    FQV2VSEO01& form = openNew();
    std::int16_t refresh = 1;
    // An unknown cost item takes the first row.
    form.SetCostItems(99, refresh);
    EXPECT_EQ(numberOf(gclsCCOLEOA, u"TVSE-AgencyVL1"), 36300);
    // Insurance months: 12 a year and one more with the switch on; the premium of a private
    // passenger car for them.
    gclsCCOLSVH->SetValue(u"TVehi-YukoNen", 3);
    gclsCCOLSVH->SetValue(u"TVehi-JibaisekiCD", 1);
    gclsCCOLSL->SetValue(u"TSelfInfo-Env1010", 1);
    form.SetCostItems(1, refresh);
    EXPECT_EQ(numberOf(gclsCCOLEOL, u"TVSE-JibaiTuki"), 37);
    EXPECT_EQ(numberOf(gclsCCOLEOL, u"TVSE-Jibaiseki"), 24190);
    gclsCCOLSL->SetValue(u"TSelfInfo-Env1057", 0);
    form.SetCostItems(1, refresh);
    EXPECT_EQ(numberOf(gclsCCOLEOL, u"TVSE-JibaiTuki"), 36);
    // The weight-tax period only while the inspection has run out by the estimate's date.
    gclsCCOLEO->SetValue(u"TVSE-SakuDT", gv::value(gv::OaDate::fromDate(QDate(2026, 5, 1))));
    gclsCCOLEO->SetValue(u"TVSE-ShakenDT", gv::value(gv::OaDate::fromDate(QDate(2026, 6, 1))));
    gclsCCOLEOL->SetValue(u"TVSE-JyuryouKikan", 0);
    gclsCCOLEOL->SetValue(u"TVSE-JyuryouZei", 999);
    gclsCCOLSVH->SetValue(u"TVehi-JuryoZeiCD", 103);
    gclsCCOLSVH->SetValue(u"TVehi-JikaKubun", 1);
    form.SetCostItems(1, refresh);
    EXPECT_EQ(numberOf(gclsCCOLEOL, u"TVSE-JyuryouKikan"), 0);
    EXPECT_EQ(numberOf(gclsCCOLEOL, u"TVSE-JyuryouZei"), 999);
    gclsCCOLEO->SetValue(u"TVSE-ShakenDT", gv::value(gv::OaDate::fromDate(QDate(2026, 5, 1))));
    form.SetCostItems(1, refresh);
    EXPECT_EQ(numberOf(gclsCCOLEOL, u"TVSE-JyuryouKikan"), 3);
    // 乗用 1.5t以下, private, three years.
    EXPECT_EQ(numberOf(gclsCCOLEOL, u"TVSE-JyuryouZei"), 36900);
    // Acquisition tax to whole thousands.
    gclsCCOLEO->SetValue(u"TVSE-SHyoukaKin", 1500000);
    gclsCCOLEO->SetValue(u"TVSE-SZeiZanPer", 0.681);
    gclsCCOLEO->SetValue(u"TVSE-JSZeiPer", 3);
    gclsCCOLSL->SetValue(u"TSelfInfo-JSLowKin", 500000);
    gclsCCOLSVH->SetValue(u"TVehi-Shubetu", 2);
    form.SetCostItems(1, refresh);
    EXPECT_EQ(numberOf(gclsCCOLEOL, u"TVSE-ShutokuZei"), 27000);
    EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-BodyPrice"), 1500000);
    double statutory = 0;
    for (const QStringView column :
         {u"TVSE-HikaVL1", u"TVSE-HikaVL2", u"TVSE-HikaVL3", u"TVSE-HikaVL4", u"TVSE-HikaVL5",
          u"TVSE-HikaVL6", u"TVSE-JidoushaZei", u"TVSE-JyuryouZei", u"TVSE-Jibaiseki", u"TVSE-ShutokuZei",
          u"TVSE-RecyclVL"}) {
        statutory += numberOf(gclsCCOLEOL, column);
    }
    EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-Litigation"), statutory);
    EXPECT_EQ(gv::vb::cdbl(form.xNVS(8)->Value()), statutory);
}

// A record derived from another keeps or resets its header by column: a new estimate for the
// same customer keeps only the customer's columns. A copy for another customer gives up what
// names or concerns the first customer or their registered owner (the customer, the buyer's
// office and contacts, the registered owner and their telephone, the appointment made, their
// wishes, why they came and why they change cars, how likely they were to buy, the plate number
// they wished for, their deposit and their loan's margin), the linked service voucher, the trade-in's amounts
// (the trade-in is not copied), the order's contract, delivery and delivered dates and a deletion; it keeps
// the vehicle, its prices and taxes, the staff, the sales notes and the special notes. Both then start as a
// new estimate of this branch and store dated today.
TEST_F(EstimateNew, ADerivedRecordKeepsOrResetsItsHeaderByColumn) {
    const gv::PinnedClock clock(QDateTime(QDate(2026, 4, 1), QTime(8, 0)));
    FQV2VSEO01& form = openNew();
    const QStringList started = {"TVSE-BranchCD",    "TVSE-OrderNo", "TVSE-StockNo", "TVSE-OrderFLG",
                                 "TVSE-Contract",    "TVSE-Making",  "TVSE-TradeIn", "TVSE-SakuDT",
                                 "TVSE-OCommission", "TVSE-TCODE"};
    const QStringList customer = {"TVSE-TokuNo", "TVSE-Kana",     "TVSE-UserNM", "TVSE-TEL",
                                  "TVSE-Post",   "TVSE-Adr1",     "TVSE-Tyome",  "TVSE-Adr2",
                                  "TVSE-Adr3",   "TVSE-Birthday", "TVSE-Sex"};
    QStringList copied = {
        "TVSE-ContractDT",    "TVSE-DeliveryDT",  "TVSE-OrderDT", "TVSE-DenNo",   "TVSE-Office",
        "TVSE-OfficeTEL",     "TVSE-mTEL",        "TVSE-mMail",   "TVSE-Mail",    "TVSE-TUserNM",
        "TVSE-TKana",         "TVSE-TPost",       "TVSE-TAdr1",   "TVSE-TAdr2",   "TVSE-TTEL",
        "TVSE-SNextDT",       "TVSE-TokuMemo",    "TVSE-Raiten",  "TVSE-Norikae", "TVSE-Mikomi",
        "TVSE-NeedsNoPlate",  "TVSE-mVL1",        "TVSE-mVL2",    "TVSE-LoanMJN", "TVSE-InVehiVL",
        "TVSE-InVehiLoanZan", "TVSE-InVehiTaxGK", "TVSE-DlDate",  "TVSE-DlUser"};
    copied << customer;
    // What a copy keeps: the vehicle and its details, the prices, taxes and statutory total, the
    // staff and the sales form, the sales and special notes, the stamps (the save sets them).
    const QStringList copyKeeps = {
        "TVSE-Tanto",         "TVSE-VehiID",        "TVSE-OrderNo2",    "TVSE-CarState",
        "TVSE-CarTenVL1",     "TVSE-TaxFLG",        "TVSE-ZeiPer",      "TVSE-SyoHasu",
        "TVSE-Accessory",     "TVSE-AccessoryGK",   "TVSE-AccessoryRT", "TVSE-Agency",
        "TVSE-AgencyGK",      "TVSE-AgencyRT",      "TVSE-ATotal",      "TVSE-BodyPrice",
        "TVSE-BodyTaxable",   "TVSE-BodyTaxGK",     "TVSE-BodyTaxRT",   "TVSE-ColorNM",
        "TVSE-ColorNo",       "TVSE-Discount",      "TVSE-Doors",       "TVSE-Free3GK",
        "TVSE-Free3RT",       "TVSE-Free4GK",       "TVSE-Free4RT",     "TVSE-FreeNM3",
        "TVSE-FreeNM4",       "TVSE-FreeVL3",       "TVSE-FreeVL4",     "TVSE-FuelNM",
        "TVSE-Haba",          "TVSE-HaiDT",         "TVSE-Haikiryou",   "TVSE-HaiTotal",
        "TVSE-HFLG",          "TVSE-HideMemo",      "TVSE-HKeitai",     "TVSE-Hkikan",
        "TVSE-HKm",           "TVSE-InAddVL",       "TVSE-InVehiTaxRT", "TVSE-InVL",
        "TVSE-Jyuryo",        "TVSE-Keijyou",       "TVSE-KHaikiryou",  "TVSE-Litigation",
        "TVSE-LoanVL",        "TVSE-mNM2",          "TVSE-Nagasa",      "TVSE-NeedCT",
        "TVSE-NKatasiki",     "TVSE-OriginVL",      "TVSE-OTCODE",      "TVSE-PaymentHH",
        "TVSE-PaymentVL",     "TVSE-PetNM",         "TVSE-PhotoPath",   "TVSE-RuibetuNo",
        "TVSE-SalesMSG1",     "TVSE-SalesMSG2",     "TVSE-SalesMSG3",   "TVSE-SalesMSG4",
        "TVSE-SalesMSG5",     "TVSE-SalesPrice",    "TVSE-SalesTotal",  "TVSE-SDBodyPrice",
        "TVSE-SDoors",        "TVSE-Sekisairyo",    "TVSE-ShakenDT",    "TVSE-Shift",
        "TVSE-SiteiNo",       "TVSE-SKNo",          "TVSE-Sobihin",     "TVSE-SPAccessory",
        "TVSE-SPAccessoryGK", "TVSE-SPAccessoryRT", "TVSE-SpMemo1",     "TVSE-SpMemo10",
        "TVSE-SpMemo11",      "TVSE-SpMemo12",      "TVSE-SpMemo13",    "TVSE-SpMemo14",
        "TVSE-SpMemo15",      "TVSE-SpMemo16",      "TVSE-SpMemo17",    "TVSE-SpMemo2",
        "TVSE-SpMemo3",       "TVSE-SpMemo4",       "TVSE-SpMemo5",     "TVSE-SpMemo6",
        "TVSE-SpMemo7",       "TVSE-SpMemo8",       "TVSE-SpMemo9",     "TVSE-SShift",
        "TVSE-STCODE",        "TVSE-Takasa",        "TVSE-TaxValue",    "TVSE-Teiinn1",
        "TVSE-TKatasiki",     "TVSE-TName",         "TVSE-TotalGkin",   "TVSE-JidoushaZei",
        "TVSE-SZeiZanPer",    "TVSE-SHyoukaKin",    "TVSE-KSZeiPer",    "TVSE-JSZeiPer",
        "TVSE-AdDate",        "TVSE-AdUser",        "TVSE-UpDate",      "TVSE-UpUser"};
    for (const std::int16_t mode : {1, 2}) {
        SCOPED_TRACE(mode);
        QString name;
        QString text;
        QString type;
        // Every field holds what no reset gives.
        for (long i = 1; gclsCCOLEO->FieldAt(i, name, text, &type); ++i) {
            gclsCCOLEO->SetValue(name, type == u"202" ? gv::Value(QStringLiteral("x")) : gv::Value(7));
        }
        gclsCCOLEOG->SetValue(u"TVSE-BranchCD", 7);
        gclsCCOLEOG->SetValue(u"TVSE-OrderNo", 7);
        form.InitNewKeys(mode);
        QStringList kept;
        QStringList reset;
        for (long i = 1; gclsCCOLEO->FieldAt(i, name, text, &type); ++i) {
            if (started.contains(name)) {
                continue;
            }
            const gv::Value v = gclsCCOLEO->GetValue(name);
            if (type == u"202" ? gv::vb::cstr(v) == QStringLiteral("x") : gv::vb::cdbl(v) == 7) {
                kept << name;
            } else if (type == u"202" ? gv::vb::cstr(v).isEmpty() : gv::vb::cdbl(v) == 0) {
                reset << name;
            } else {
                ADD_FAILURE() << name.toStdString() << " = " << gv::vb::cstr(v).toStdString();
            }
        }
        kept.sort();
        reset.sort();
        if (mode == 1) {
            QStringList expected = customer;
            expected.sort();
            EXPECT_EQ(kept, expected);
            EXPECT_EQ(numberOf(gclsCCOLEOG, u"TVSE-OrderNo"), 7);
        } else {
            QStringList expected = copied;
            expected.sort();
            EXPECT_EQ(reset, expected);
            expected = copyKeeps;
            expected.sort();
            EXPECT_EQ(kept, expected);
            EXPECT_EQ(numberOf(gclsCCOLEOG, u"TVSE-BranchCD"), 0);
            EXPECT_EQ(numberOf(gclsCCOLEOG, u"TVSE-OrderNo"), 0);
        }
        QStringList start;
        for (const QString& column : started) {
            start << textOf(gclsCCOLEO, column);
        }
        EXPECT_EQ(start, (QStringList{"1", "0", "0", "0", "0", "1", "1", "2026/04/01", "0", "1"}));
    }
}

TEST_F(EstimateNew, TheTaxLinesFollowTheTaxFlag) {
    FQV2VSEO01& form = openNew();
    gclsCCOLEO->SetValue(u"TVSE-AgencyGK", 500);
    form.SetTaxTotalCaption(1, 0);
    EXPECT_EQ(form.xNVS(10)->Caption(), QStringLiteral("消費税額合計"));
    EXPECT_EQ(form.xNVS(9)->Top(), 3195);
    EXPECT_EQ(form.xNVS(10)->Top(), 2865);
    EXPECT_TRUE(form.xVSCmd(13)->Visible());
    EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-AgencyGK"), 500);
    form.SetTaxTotalCaption(2, 0);
    EXPECT_EQ(form.xNVS(10)->Caption(), QStringLiteral("消費税額合計"));
    form.SetTaxTotalCaption(0, 0);
    EXPECT_EQ(form.xNVS(10)->Caption(), QStringLiteral("内消費税額"));
    EXPECT_EQ(form.xNVS(9)->Top(), 2865);
    EXPECT_EQ(form.xNVS(10)->Top(), 3285);
    EXPECT_FALSE(form.xVSCmd(13)->Visible());
    EXPECT_TRUE(form.xVSCmd(16)->Visible());
    EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-AgencyGK"), 0);
}

}  // namespace
}  // namespace garavio::estimate
