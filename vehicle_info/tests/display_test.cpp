// Showing a vehicle: the bound fields through the display pass, what needs a look-up or a
// conversion (office, era dates, customer and billing customer, due dates, monthly average,
// model and body names), a new vehicle's defaults, the stored amounts and the lists and
// layout the form fills from the database.
#include <gtest/gtest.h>

#include "platform/suite/clsccol.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/values/sjis.h"
#include "platform/values/vb.h"
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_info/tests/vehicle_fixture.h"

namespace garavio::vehicle_info {
namespace {

using testing::VehicleFixture;

class VehicleDisplay : public ::testing::Test {
  protected:
    QString selected(FQV2XD112& form, int combo) {
        gv::ui::Combo& c = *form.xCVehi(combo);
        return c.ListIndex() < 0 ? QStringLiteral("-") : QString::number(c.ItemData(c.ListIndex()));
    }
    double number(gv::ui::Num& field) { return gv::vb::cdbl(gv::Value(field.Value())); }

    VehicleFixture fixture;
};

TEST_F(VehicleDisplay, ANewVehicleTakesTheDefaultsOfTheCompanyOrTheStore) {
    fixture.execute(
        QStringLiteral("UPDATE TTenpoInfo SET [TTen-IniRCode] = 302, [TTen-Env1005] = 2 WHERE BranchCD = 1 "
                       "AND TCODE = 2 AND Youto = 0"));
    struct Case {
        std::int32_t store;
        QString office;
        QString officeCode;
        QString insuranceArea;
    };
    for (const Case& c : {Case{0, QStringLiteral("品川"), QStringLiteral("301"), QStringLiteral("1")},
                          Case{2, QStringLiteral("練馬"), QStringLiteral("302"), QStringLiteral("2")}}) {
        SCOPED_TRACE(c.store);
        FQV2XD112* form = fixture.open(2, 0, 1001, c.store);
        EXPECT_EQ(form->xFVehi(0)->Text(), c.office);
        EXPECT_EQ(form->xFVehi(0)->Tag(), c.officeCode);
        EXPECT_EQ(selected(*form, 13), c.insuranceArea);
        EXPECT_EQ(selected(*form, 15), QStringLiteral("1"));  // mailing from the company, store or not
        EXPECT_EQ(gv::vb::clng(form->vehicle()->GetValue(u"TVehi-InsiDaiMode")), 1);
        EXPECT_EQ(gv::vb::clng(form->vehicle()->GetValue(u"TVehi-DaikoRyoMode")), 1);
        EXPECT_EQ(form->xFVehi(63)->Text(), QStringLiteral("0"));
        // The customer handed in fills the customer and the three blocks.
        EXPECT_EQ(form->xFVehi(60)->Text(), QStringLiteral("1001※山田 太郎"));
        EXPECT_EQ(form->xFVehi(35)->Text(), QStringLiteral("山田 太郎"));
        fixture.close();
    }
}

TEST_F(VehicleDisplay, TheCustomerAndTheBillingCustomerShowAsNumberAndNames) {
    fixture.execute(QStringLiteral(
        "INSERT INTO TUserInfo ([TUser-No], [TUser-Name1], [TUser-Name2], [TUser-SeikyuNo], [TUser-DlDate]) "
        "VALUES "
        "(1234, 'A商会', '本店', 34, 0), (34, 'B物産', NULL, 34, 0);"
        "UPDATE TVehiInfo SET [TVehi-Tokuisaki] = 1234, [TVehi-SeikyuNo] = 0 WHERE [TVehi-No] = 3;"
        "UPDATE TVehiInfo SET [TVehi-Tokuisaki] = 1001, [TVehi-SeikyuNo] = 1001 WHERE [TVehi-No] = 1;"
        "UPDATE TVehiInfo SET [TVehi-Tokuisaki] = 0, [TVehi-SeikyuNo] = 0 WHERE [TVehi-No] = 2"));
    struct Case {
        double vehicle;
        QString customer;
        QString billing;
        QString billingTag;
        double billingNo;
    };
    const Case cases[] = {
        // billed by default to another customer
        {3, QStringLiteral("1234※A商会本店"), QStringLiteral("34※B物産"), QStringLiteral("0"), 34},
        // billed to himself
        {1, QStringLiteral("1001※山田 太郎"), QStringLiteral("1001※山田 太郎"), QStringLiteral("1001"), 0},
        // billed to the customer of the vehicle's own choice
        {9, QStringLiteral("1014※高橋運送店"), QStringLiteral("1011※品川オートリース法人営業部"),
         QStringLiteral("0"), 1011},
    };
    FQV2XD112* form = fixture.open(1, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vehicle);
        form->VehiInfo_Display(c.vehicle, 0);
        EXPECT_EQ(form->xFVehi(60)->Text(), c.customer);
        EXPECT_EQ(form->xFVehi(61)->Text(), c.billing);
        EXPECT_EQ(form->xFVehi(61)->Tag(), c.billingTag);
        EXPECT_EQ(form->seikyuUserNo(), c.billingNo);
    }
    // No customer: both tags read "0" and the names stay; nobody is billed.
    form->VehiInfo_Display(2, 0);
    EXPECT_EQ(form->xFVehi(60)->Tag(), QStringLiteral("0"));
    EXPECT_EQ(form->xFVehi(61)->Tag(), QStringLiteral("0"));
    EXPECT_EQ(form->xFVehi(61)->Text(), QStringLiteral("1011※品川オートリース法人営業部"));
    EXPECT_EQ(form->seikyuUserNo(), 0);
    EXPECT_EQ(form->userNo(), 0);
}

// Each display reads the database as it stands: what another workstation changed since the last
// display (the vehicle's row, its customer's name, a fee's price) shows at the next one.
TEST_F(VehicleDisplay, EachDisplayShowsWhatWasWrittenSinceTheLast) {
    FQV2XD112* form = fixture.open(1, 1);
    form->VehiInfo_Display(1, 0);
    const double stamp = number(*form->xNVehi(15));
    EXPECT_EQ(form->xFVehi(60)->Text(), QStringLiteral("1001※山田 太郎"));
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        fixture.execute(
            QStringLiteral("UPDATE TUserInfo SET [TUser-Name1] = '山田 次郎%1' WHERE [TUser-No] = 1001;"
                           "UPDATE TVehiInfo SET [TVehi-PlateNo] = '%1%1-%1%1' WHERE [TVehi-No] = 1;"
                           "UPDATE THiyoPriceInfo SET [THiyoPrice-Value] = [THiyoPrice-Value] + 1000 "
                           "WHERE [THiyoPrice-Code] = 6")
                .arg(round));
        form->VehiInfo_Display(1, 0);
        EXPECT_EQ(form->xFVehi(60)->Text(), QStringLiteral("1001※山田 次郎%1").arg(round));
        EXPECT_EQ(form->vehicle()->GetValue(u"TVehi-PlateNo").toString(),
                  QStringLiteral("%1%1-%1%1").arg(round));
        EXPECT_EQ(number(*form->xNVehi(15)), stamp + 1000 * round);
    }
}

TEST_F(VehicleDisplay, DatesShowInTheEraOfTheWholeDate) {
    FQV2XD112* form = fixture.open(1, 9);
    // Registered 2019-03-05: 平成31 (the year alone would be 令和).
    EXPECT_EQ(selected(*form, 0), QStringLiteral("2"));
    EXPECT_EQ(form->xCVehi(0)->Tag(), QStringLiteral("2"));
    EXPECT_EQ(number(*form->xNVehi(0)), 31);
    EXPECT_EQ(number(*form->xNVehi(1)), 3);
    EXPECT_EQ(number(*form->xNVehi(2)), 5);
    // First registered March 2019: 平成31, month 3.
    EXPECT_EQ(selected(*form, 1), QStringLiteral("2"));
    EXPECT_EQ(number(*form->xNVehi(3)), 31);
    EXPECT_EQ(number(*form->xNVehi(4)), 3);

    // The due dates as loaded, written as the save writes them; the skip flag clears the tags.
    fixture.execute(QStringLiteral(
        "INSERT INTO TVehi3Info ([TVehi3-No], [TVehi3-FLG], [TVehi3-ActiveFLG], [TVehi3-MankiBi]) VALUES "
        "(9, 1, 0, '2024-03-05 00:00:00'), (9, 2, 0, '2019-04-30 00:00:00'), (9, 1, 1, '2022-03-05 "
        "00:00:00')"));
    form->VehiInfo_Display(9, 0);
    EXPECT_EQ(form->xLabel(32)->Tag(), QStringLiteral("'2024/03/05'"));
    EXPECT_EQ(form->xLabel(34)->Tag(), QStringLiteral("'2019/04/30'"));
    EXPECT_EQ(selected(*form, 8), QStringLiteral("3"));
    EXPECT_EQ(number(*form->xNVehi(6)), 6);
    EXPECT_EQ(selected(*form, 9), QStringLiteral("2"));
    EXPECT_EQ(number(*form->xNVehi(10)), 31);
    form->VehiInfo_Display(9, 1);
    EXPECT_EQ(form->xLabel(32)->Tag(), QStringLiteral("Null"));
    EXPECT_EQ(form->xLabel(34)->Tag(), QStringLiteral("Null"));
    EXPECT_EQ(form->xCVehi(8)->ListIndex(), 0);
    EXPECT_EQ(number(*form->xNVehi(6)), 6);  // the fields stay
}

// A vehicle without dates shown after one with them: each era combo shows the list's first era
// (registration, first registration, NOx date, both due dates), and shows the vehicle's eras again
// when it is shown after.
TEST_F(VehicleDisplay, AVehicleWithoutDatesShowsTheFirstErasAfterOneWithThem) {
    fixture.execute(QStringLiteral(
        "INSERT INTO TVehi3Info ([TVehi3-No], [TVehi3-FLG], [TVehi3-ActiveFLG], [TVehi3-MankiBi]) VALUES "
        "(9, 1, 0, '2019-03-05 00:00:00'), (9, 2, 0, '2019-04-30 00:00:00');"
        "UPDATE TVehiInfo SET [TVehi-NOxDT] = '2018-05-01 00:00:00' WHERE [TVehi-No] = 9;"
        "UPDATE TVehiInfo SET [TVehi-TourokuBi] = NULL, [TVehi-ShodoNen] = 0, [TVehi-NOxDT] = NULL "
        "WHERE [TVehi-No] = 2;"
        "DELETE FROM TVehi3Info WHERE [TVehi3-No] = 2"));
    FQV2XD112* form = fixture.open(1, 9);
    const int eras[] = {0, 1, 18, 8, 9};
    QList<int> shown;
    for (int era : eras) {
        shown << form->xCVehi(era)->ListIndex();
        EXPECT_GT(shown.back(), 0) << era;
    }
    form->VehiInfo_Display(2, 0);
    for (int era : eras) {
        EXPECT_EQ(form->xCVehi(era)->ListIndex(), 0) << era;
    }
    form->VehiInfo_Display(9, 0);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(form->xCVehi(eras[i])->ListIndex(), shown[i]) << eras[i];
    }
}

TEST_F(VehicleDisplay, TheMonthlyAverageComesFromTheLastTwoSales) {
    FQV2XD112* form = fixture.open(1, 9);
    EXPECT_EQ(number(*form->xNVehi(19)), 1500);  // 3,000 km in 62 days, per 31 days
    EXPECT_EQ(form->xNVehi(19)->Tag(), QStringLiteral("62"));
    form->VehiInfo_Display(6, 0);  // a single sale leaves the field as it was
    EXPECT_EQ(number(*form->xNVehi(19)), 1500);
    // Two sales on one day give no average.
    fixture.execute(QStringLiteral(
        "UPDATE TDenBaseInfo SET [TDenBase-DeDT] = '2024-10-02 09:00:00' WHERE [TDenBase-No] = 190;"
        "UPDATE TDenBaseInfo SET [TDenBase-DeDT] = '2024-10-02 15:00:00' WHERE [TDenBase-No] = 191"));
    form->xNVehi(19)->setValue(0);
    form->VehiInfo_Display(9, 0);
    EXPECT_EQ(number(*form->xNVehi(19)), 0);
}

TEST_F(VehicleDisplay, NoSampleVehicleRunsBackwards) {
    // The sample's sales of a vehicle carry mileages that grow with their dates.
    FQV2XD112* form = fixture.open(1, 1);
    for (const double vehicle : {1, 2, 3, 4, 5, 6, 7, 9, 10}) {
        SCOPED_TRACE(vehicle);
        form->xNVehi(19)->setValue(0);
        form->VehiInfo_Display(vehicle, 0);
        EXPECT_GE(number(*form->xNVehi(19)), 0);
    }
}

TEST_F(VehicleDisplay, StoredAmountsNamesAndButtonsFollowTheRecord) {
    fixture.execute(
        QStringLiteral("UPDATE QVSysOption SET Value = 1 WHERE Category = '' AND OptNo = 8;"
                       "UPDATE TVehiInfo SET [TVehi-RentFlg] = 1, [TVehi-ETC] = '12' WHERE [TVehi-No] = 9"));
    FQV2XD112* form = fixture.open(1, 9);
    // The typed weight tax and stamp duty, on their colour; the computed ones on the form's.
    EXPECT_EQ(number(*form->xNVehi(13)), 24600);
    EXPECT_EQ(form->xNVehi(13)->BackColor(), 0xFFF5F5u);
    EXPECT_EQ(number(*form->xNVehi(15)), 1800);
    EXPECT_EQ(form->xNVehi(15)->BackColor(), 0xFFF5F5u);
    EXPECT_NE(form->xNVehi(16)->BackColor(), 0xFFF5F5u);
    EXPECT_TRUE(form->xCmdBtn1(4)->Visible());  // leased, with leases switched on
    EXPECT_EQ(form->xFVehi(19)->Text(), QStringLiteral("ランクル76"));
    EXPECT_TRUE(form->xFVehi(19)->Tag().isEmpty());
    EXPECT_EQ(form->xLabel(4)->Caption(), QStringLiteral("用途(貸渡)"));
    EXPECT_NE(form->xCmdBtn1(0)->BackColor(), 0xC0C0FFu);

    form->VehiInfo_Display(1, 0);
    EXPECT_FALSE(form->xCmdBtn1(4)->Visible());
    EXPECT_EQ(form->xLabel(4)->Caption(), QStringLiteral("用途"));
    EXPECT_EQ(form->xFVehi(19)->Text(), QStringLiteral("ﾌﾟﾘｳｽ"));  // the model's name in half width
    EXPECT_EQ(form->xFVehi(19)->Tag(), QStringLiteral("1,101"));
    EXPECT_EQ(form->xFVehi(5)->Text(), QStringLiteral("トヨタ"));
    EXPECT_NE(form->xCmdBtn1(0)->BackColor(), 0xC0C0FFu);
    form->VehiInfo_Display(3, 0);
    EXPECT_EQ(form->xCmdBtn1(0)->BackColor(), 0xC0C0FFu);  // no labour-point table
}

// The codes whose names the form looks up are written into the look-ups as the numbers they must
// be: a text stored in one of their number columns (the file database keeps any text there) is
// refused naming the column, never run as part of the statement, and the vehicle still shows.
TEST_F(VehicleDisplay, ACodeColumnHoldingTextIsRefusedNamingItAndTheVehicleStillShows) {
    const QString stored = QStringLiteral("1 UNION SELECT sqlite_version()");
    for (const char* column : {"TVehi-PlateRiku", "TVehi-Shamei", "TVehi-AishouMkCd", "TVehi-Aishou",
                               "TVehi-BodyKeijyo", "TVehi-Tokuisaki", "TVehi-SeikyuNo"}) {
        SCOPED_TRACE(column);
        const QString name = QString::fromLatin1(column);
        const QString kept = fixture.workstation.rows(
            QStringLiteral("SELECT [%1] FROM TVehiInfo WHERE [TVehi-No] = 1").arg(name))[0][0];
        fixture.execute(
            QStringLiteral("UPDATE TVehiInfo SET [%1] = '%2' WHERE [TVehi-No] = 1").arg(name, stored));
        fixture.env.answer(gv::ui::Answer::Ok);
        FQV2XD112* form = fixture.open(1, 1);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->isLoaded() && form->isShown());
        EXPECT_EQ(form->xFVehi(63)->Text(), QStringLiteral("1"));  // the vehicle still shows
        const QString said = fixture.env.messageTexts().join(u'|');
        EXPECT_TRUE(said.contains(QStringLiteral("%1 の値「%2」は数値ではない").arg(name, stored)))
            << said.toStdString();
        fixture.close();
        fixture.env.clearMessages();
        fixture.execute(QStringLiteral("UPDATE TVehiInfo SET [%1] = %2 WHERE [TVehi-No] = 1")
                            .arg(name, kept.isEmpty() ? QStringLiteral("NULL") : kept));
    }
}

TEST_F(VehicleDisplay, ThePassShowsEachKindOfColumnItsWay) {
    fixture.execute(
        QStringLiteral("UPDATE TVehiInfo SET [TVehi-Ruibetu1] = 123, [TVehi-Ruibetu2] = 45, "
                       "[TVehi-RyokinCL] = 7 WHERE [TVehi-No] = 1"));
    FQV2XD112* form = fixture.open(1, 1);
    EXPECT_EQ(form->xFVehi(33)->Text(), QStringLiteral("00123"));
    EXPECT_EQ(form->xFVehi(34)->Text(), QStringLiteral("0045"));
    EXPECT_EQ(form->xFVehi(11)->Text(), QString());  // a number 0 shows empty
    EXPECT_EQ(form->xFVehi(31)->MaxLengthB(), 30);   // a text column's width
    EXPECT_EQ(form->xFVehi(37)->MaxLengthB(), 40);   // address lines are held to 40 bytes
    EXPECT_EQ(form->xCVehi(10)->ListIndex(), -1);    // a code missing from the list
    // A new vehicle: its number shows "0", never typed into.
    fixture.close();
    form = fixture.open(2, 0);
    EXPECT_EQ(form->xFVehi(63)->Text(), QStringLiteral("0"));
    EXPECT_EQ(selected(*form, 10), QStringLiteral("0"));  // an empty code selects code 0
    form->xFVehi(63)->SetFocus();
    fixture.env.type(QStringLiteral("5"));
    EXPECT_EQ(form->xFVehi(63)->Text(), QStringLiteral("0"));
    fixture.close();

    // A combo bound to a column the vehicle table lacks is not offered.
    fixture.execute(QStringLiteral("ALTER TABLE TVehiInfo DROP COLUMN [TVehi-FuelCost]"));
    form = fixture.open(1, 1);
    EXPECT_FALSE(form->xCVehi(21)->Visible());
    EXPECT_TRUE(form->xCVehi(20)->Visible());
}

// Amounts reach their number fields as stored: whole yen, a fraction of a yen, a refund below
// zero and none; an engine size keeps its decimals.
TEST_F(VehicleDisplay, AmountsShowAsStoredInTheirNumberFields) {
    fixture.execute(QStringLiteral(
        "UPDATE TVehiInfo SET [TVehiRecycle-Total] = 12345, [TVehiRecycle-Info] = 0, "
        "[TVehiRecycle-Dust] = -2000, [TVehiRecycle-Bag] = 1234.5, [TVehiRecycle-Freon] = 0.0001, "
        "[TVehiRecycle-Trans] = 900000000000, [TVehi-Haikiryo] = 1.79 WHERE [TVehi-No] = 1"));
    FQV2XD112* form = fixture.open(1, 1);
    const double shown[] = {12345, 0, -2000, 1234.5, 0.0001, 900000000000};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(form->xNRVehi(i)->Value().metaType().id(), QMetaType::Double);
        EXPECT_EQ(number(*form->xNRVehi(i)), shown[i]);
    }
    EXPECT_EQ(number(*form->xNVehi(5)), 1.79);
}

// The pass finds each control's column once for the vehicle table's columns: when another
// workstation changes them (a column dropped, the ones after it moving up), the next display
// finds them again and every bound control still shows its own column.
TEST_F(VehicleDisplay, EachBoundControlShowsItsOwnColumnAfterTheColumnsChange) {
    FQV2XD112* form = fixture.open(1, 1);
    auto shown = [form] {
        QStringList texts;
        for (gv::ui::Control* c : form->controls()) {
            if (c->DataField().isEmpty() || c->DataField() == QStringLiteral("BranchCD")) {
                continue;
            }
            QString text;
            if (auto* field = dynamic_cast<gv::ui::Field*>(c)) {
                text = field->Text();
            } else if (auto* num = dynamic_cast<gv::ui::Num*>(c)) {
                text = gv::vb::cstr(num->Value());
            } else if (auto* combo = dynamic_cast<gv::ui::Combo*>(c)) {
                text = QString::number(combo->ListIndex());
            } else {
                continue;
            }
            texts << c->DataField() + u'=' + text;
        }
        return texts.join(u'\n').toStdString();
    };
    form->VehiInfo_Display(1, 0);
    const std::string before = shown();
    ASSERT_NE(before.find("TVehi-ShataiNo=ZVW30-1234567\n"), std::string::npos);
    fixture.execute(QStringLiteral("ALTER TABLE TVehiInfo DROP COLUMN BranchCD"));
    form->VehiInfo_Display(1, 0);
    EXPECT_EQ(shown(), before);
}

TEST_F(VehicleDisplay, ListsAreFilledAndTitledFromTheDatabase) {
    FQV2XD112* form = fixture.open(1, 1);
    gv::ui::Combo& fuelEconomy = *form->xCVehi(21);
    ASSERT_EQ(fuelEconomy.ListCount(), 5);
    EXPECT_EQ(fuelEconomy.SubItem(0, 1), QStringLiteral("    0"));
    EXPECT_EQ(fuelEconomy.SubItem(1, 1), QStringLiteral("  310"));
    const int widest = gv::sjis::byteLength(QStringLiteral("平成27年度基準+10%"));
    for (int i = 0; i < fuelEconomy.ListCount(); ++i) {
        EXPECT_EQ(gv::sjis::byteLength(fuelEconomy.List(i)), widest) << i;
    }
    EXPECT_EQ(form->xCVehi(16)->Caption(), QStringLiteral("販売区分"));
    EXPECT_EQ(form->xFVehi(65)->Caption(), QStringLiteral("整備メモ"));
    EXPECT_EQ(form->xFVehi(82)->Caption(), QStringLiteral("保管場所"));
    EXPECT_EQ(form->xFVehi(97)->Caption(), QStringLiteral("335"));  // no title: keeps its number
}

TEST_F(VehicleDisplay, TheKindAndUseSetColoursLayoutAndTabOrder) {
    struct Case {
        double vehicle;
        gv::ui::OleColor colour;
        int userTop;
        int ownerTop;
        bool secondValues;
        int firstTabField;
    };
    // 2: light (kind 1, use 1); 3: normal cargo (kind 3, use 2); 1: normal passenger (kind 3, use 1).
    const Case cases[] = {{2, 0x00ECFFEC, 3480, 4605, false, 50}, {3, 0x00FDFDFD, 4605, 3480, true, 40}};
    FQV2XD112* form = fixture.open(1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vehicle);
        form->VehiInfo_Display(c.vehicle, 0);
        EXPECT_EQ(form->Picture1()->BackColor(), c.colour);
        EXPECT_EQ(form->xLabel(10)->BackColor(), c.colour);
        EXPECT_EQ(form->Frame3(1)->Top(), c.userTop);
        EXPECT_EQ(form->Frame3(0)->Top(), c.ownerTop);
        EXPECT_EQ(form->xFVehi(17)->Visible(), c.secondValues);
        EXPECT_EQ(form->xFVehi(22)->Visible(), c.secondValues);
        EXPECT_EQ(form->Label1(39)->Visible(), c.secondValues);
        EXPECT_TRUE(form->xFVehi(16)->Visible());
        EXPECT_EQ(form->xFVehi(c.firstTabField)->TabIndex(), 49);
        EXPECT_EQ(form->xFVehi(28)->Visible(), c.colour == 0x00FDFDFDu);
    }
    // Light cargo: the second values of the weights, their brackets, no second vehicle weight.
    form->xCVehi(2)->setListIndex(0);
    form->xCVehi(3)->setListIndex(1);
    EXPECT_TRUE(form->xFVehi(17)->Visible());
    EXPECT_FALSE(form->xFVehi(18)->Visible());
    EXPECT_FALSE(form->xFVehi(15)->Visible());
    EXPECT_TRUE(form->Label1(39)->Visible());
    EXPECT_FALSE(form->Label1(41)->Visible());
    EXPECT_FALSE(form->xFVehi(22)->Visible());
}

}  // namespace
}  // namespace garavio::vehicle_info
