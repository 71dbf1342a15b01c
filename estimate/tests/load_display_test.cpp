// The estimate's record set: what the load reads for each kind of call, the customer, and how
// the display shows the records on the form; a load that fails leaves nothing to save.
#include <gtest/gtest.h>

#include <QFile>

#include <cmath>

#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/read_back.h"
#include "platform/db/testing/statement_faults.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/kana.h"
#include "platform/ui/label.h"
#include "platform/ui/mask_field.h"
#include "platform/ui/num.h"
#include "platform/values/sjis.h"
#include "platform/values/vb.h"

namespace garavio::estimate {
namespace {

using testing::errorLog;
using testing::fieldsOf;
using testing::textOf;

using testing::EstimateFixture;

// Tests that open an estimate themselves, so that each can choose the branch and the kind of call
// first. The tests that need estimate 1 already on the form use EstimateDisplay instead.
class EstimateLoad : public ::testing::Test {
  protected:
    // The log is a file that outlives a test, so it is deleted to keep errorLog() from returning
    // an earlier test's lines. The fixture member is built before this body runs, so anything
    // logged during its construction goes too.
    EstimateLoad() { QFile::remove(gv::InstallRoot::programsDir() + QStringLiteral("/Error.log")); }
    EstimateFixture fixture;
};

TEST_F(EstimateLoad, AnOrderFillsEveryHolderAndItsCopy) {
    // The branch has to be set before open, because the load it starts already depends on it: the
    // cost item counted at the end belongs to branch 2.
    fixture.branch = 2;
    FQV2VSEO01* form = fixture.open(1, 2);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(textOf(gclsCCOLEO, u"TVSE-UserNM"), QStringLiteral("鈴木 花子"));
    EXPECT_EQ(fieldsOf(gclsCCOLEOOrg), fieldsOf(gclsCCOLEO));
    // All fields are compared, not a sample, because the copies stand for the record as it was
    // loaded and a single differing field would look like a change.
    EXPECT_EQ(fieldsOf(gclsQCCOLEO), fieldsOf(gclsCCOLEO));
    // One row of the table below: a holder, the copy that must equal it (null where none is
    // compared), and one column with the value estimate 2 has there.
    struct Holder {
        const Record& main;
        const Record* copy;
        QStringView column;
        QString value;
    };
    // The values are chosen to tell the holders apart. TVehi-ShataiNo is read from two of them,
    // E12-345678 from one and DJ3FS-112233 from the other, so a load that swapped the two vehicles
    // would fail here.
    for (const Holder& h :
         {Holder{gclsCCOLEOA, &gclsQCCOLEOA, u"TVSE-AgencyVL1", QStringLiteral("27500")},
          Holder{gclsCCOLEOL, &gclsQCCOLEOL, u"TVSE-JyuryouZei", QStringLiteral("24600")},
          Holder{gclsCCOLEOK, &gclsQCCOLEOK, u"TVSE-ADocNM4", QStringLiteral("譲渡証明書")},
          Holder{gclsCCOLEOAI, &gclsQCCOLEOAI, u"TVSE-FuzokuVL2", QStringLiteral("34000")},
          Holder{gclsCCOLSVH, &gclsQCCOLSVH, u"TVehi-ShataiNo", QStringLiteral("E12-345678")},
          Holder{gclsCCOLEOG, nullptr, u"TVSE-GBodyPrice", QStringLiteral("980000")},
          Holder{gclsCCOLEOP, &gclsQCCOLEOP, u"TVSE-NextCnt", QStringLiteral("60")},
          Holder{gclsCCOLEOI, &gclsQCCOLEOI, u"TVSE-SateiVL", QStringLiteral("200000")},
          Holder{gclsCCOLSVHI, &gclsQCCOLSVHI, u"TVehi-ShataiNo", QStringLiteral("DJ3FS-112233")},
          Holder{gclsCCOLSVH2, &gclsQCCOLSVH2, u"TVSE-Sobihin", QStringLiteral("ナビ")},
          Holder{gclsCCOLSVHI2, &gclsQCCOLSVHI2, u"TVSE-ColorNM", QStringLiteral("レッド")}}) {
        SCOPED_TRACE(h.column.toString().toStdString());
        EXPECT_EQ(textOf(h.main, h.column), h.value);
        if (h.copy != nullptr) {
            EXPECT_EQ(fieldsOf(*h.copy), fieldsOf(h.main));
        }
    }
    EXPECT_EQ(textOf(gclsCCOLSU, u"TUser-Name1"), QStringLiteral("鈴木 花子"));
    EXPECT_EQ(form->vsTVSEstOrderItem()->Rows(), 2);  // the heading and branch 2's one cost item
}

TEST_F(EstimateLoad, ANewRecordReadsNoVehicleAndEmptyRows) {
    FQV2VSEO01* form = fixture.open(2, 0);
    ASSERT_NE(form, nullptr);
    // Without failAt this only records. It is created after the form has opened, so the texts are
    // those of the one GetEstOrder call that follows.
    gv::db::testing::StatementFaults statements(form->connection());
    form->GetEstOrder(0, 2, 0);
    // Rows stored under number 0 belong to no estimate: a new one reads none of them.
    EXPECT_TRUE(
        statements.texts().contains(QStringLiteral("SELECT * FROM TVSVehiInfo WHERE [TVSE-OrderNo2]=0 AND "
                                                   "[TVSE-OrderNo]=-99999999 AND [TVSE-StockNo]=0")));
    EXPECT_TRUE(
        statements.texts().contains(QStringLiteral("SELECT * FROM TVSVehi2Info WHERE [TVSE-OrderNo2]=0 AND "
                                                   "[TVSE-OrderNo]=-99999999 AND [TVSE-StockNo]=0")));
    // The two statements above are checked by their full text; this loop covers the rest, so that
    // a table added to the load later cannot read the rows stored under order number 0. The key
    // -99999999 matches no row and still yields an empty record.
    for (const QString& statement : statements.texts()) {
        EXPECT_FALSE(statement.contains(QStringLiteral("[TVSE-OrderNo]=0"))) << statement.toStdString();
    }
    // Reading no row must give an empty holder, not one that still has the values of an earlier
    // vehicle.
    EXPECT_EQ(textOf(gclsCCOLSVH, u"TVehi-ShataiNo"), QString());
    EXPECT_EQ(form->xLVSInfo(0)->Caption(), QStringLiteral("見積書　№"));
    EXPECT_TRUE(form->lastLoadComplete());
}

TEST_F(EstimateLoad, TheVehicleSoldCarriesTheHeadersVehicleId) {
    // The ids are made to differ so that their source shows: estimate 2's vehicle row now says
    // X999 while its header still says B456, and estimate 1's header says Z1 while its vehicle has
    // no id.
    fixture.workstation.execute(
        QStringLiteral("UPDATE TVSVehiInfo SET [TVSE-VehiID]='X999' WHERE [TVSE-StockNo]=2;"
                       "UPDATE TVSEstOrderInfo SET [TVSE-VehiID]='Z1' WHERE [TVSE-OrderNo]=1"));
    fixture.branch = 2;
    ASSERT_NE(fixture.open(1, 2), nullptr);
    // The header's B456 replaces X999 in the holder and in its copy alike. If only the holder had
    // it, the two would differ although nobody had edited anything.
    EXPECT_EQ(textOf(gclsCCOLSVH, u"TVSE-VehiID"), QStringLiteral("B456"));
    EXPECT_EQ(textOf(gclsQCCOLSVH, u"TVSE-VehiID"), QStringLiteral("B456"));
    fixture.branch = 1;
    ASSERT_NE(fixture.open(1, 1), nullptr);
    EXPECT_EQ(textOf(gclsCCOLSVH, u"TVSE-VehiID"), QString());  // an empty one stays empty
}

TEST_F(EstimateLoad, WithoutTheFurtherVehicleTableTheLoadCompletes) {
    // The form is opened while the table still exists, so the holder has fields that can be
    // compared after the second load.
    FQV2VSEO01* form = fixture.open(1, 1);
    ASSERT_NE(form, nullptr);
    const QStringList before = fieldsOf(gclsCCOLSVH2);
    fixture.workstation.execute(QStringLiteral("DROP TABLE TVSVehi2Info"));
    // The first argument is the estimate to read: the form was opened on 1, and the header checked
    // below is that of 2.
    form->GetEstOrder(2, 1, 0);
    EXPECT_TRUE(form->lastLoadComplete());
    EXPECT_EQ(textOf(gclsCCOLEO, u"TVSE-VehiID"), QStringLiteral("B456"));
    // The holder is left as it was, neither cleared nor filled, when its table is missing. Unlike
    // other failing statements, this one does not make the load incomplete.
    EXPECT_EQ(fieldsOf(gclsCCOLSVH2), before);
}

TEST_F(EstimateLoad, AClosedStoreStaysListedForItsEstimate) {
    fixture.branch = 2;
    FQV2VSEO01* form = fixture.open(1, 5);
    ASSERT_NE(form, nullptr);
    gv::ui::Combo& branches = *form->xCVSK(0);
    ASSERT_GE(branches.ListIndex(), 0);
    // Estimate 5 names a store that has closed. It still has to be in the list and chosen, or the
    // form would show no store for its own record.
    EXPECT_EQ(branches.List(branches.ListIndex()), QStringLiteral("北支店/光が丘販売"));
    // The salesperson who has left is added to the list and chosen.
    gv::ui::Combo& staff = *form->xCVS(6);
    ASSERT_GE(staff.ListIndex(), 0);
    EXPECT_EQ(staff.ItemData(staff.ListIndex()), 23);
    // The extra person comes in through the combo's query, widened by an OR on code 23, so a
    // refill from the same DataMember finds that person again.
    EXPECT_TRUE(staff.DataMember().contains(QStringLiteral("OR ([TEmplo-Code]=23)")));
    // A new estimate from it takes the first salesperson.
    form = fixture.open(2, 5, 1);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->xCVS(6)->ListIndex(), 0);
    // A new estimate has no number yet, which the header expresses as 0, even when its contents
    // were taken from estimate 5.
    EXPECT_EQ(textOf(gclsCCOLEO, u"TVSE-OrderNo"), QStringLiteral("0"));
    EXPECT_EQ(textOf(gclsCCOLEO, u"TVSE-UserNM"),
              QStringLiteral("株式会社 東品川運送"));  // kept by a new one
}

TEST_F(EstimateLoad, ACustomerFromTheMasterFillsAndLocksTheCustomerBlock) {
    FQV2VSEO01* form = fixture.open(2, 0);
    ASSERT_NE(form, nullptr);
    // Number 0 means no customer from the master: the name stays open for typing and the button
    // stays enabled.
    form->GetTUserInfo(0, 1);
    EXPECT_FALSE(form->xFVS(14)->Locked());
    EXPECT_TRUE(form->xVSCmd(9)->Enabled());
    // The stored value is changed first, so that finding 2 in the header proves it was taken from
    // the master and was not there already.
    fixture.workstation.execute(
        QStringLiteral("UPDATE TUserInfo SET [TUser-SyoHasu]=2 WHERE [TUser-No]=1001"));
    form->GetTUserInfo(1001, 1);
    // The name field keeps the customer's number in its Tag, next to the text the user sees.
    EXPECT_EQ(form->xFVS(14)->Tag(), QStringLiteral("1001"));
    EXPECT_EQ(form->xFVS(14)->Text(), QStringLiteral("山田 太郎"));
    EXPECT_EQ(form->xKana1()->Text(), QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ"));
    EXPECT_EQ(form->xTel1()->Text(), QStringLiteral("03-3450-1111"));
    EXPECT_EQ(form->xZip1()->Text(), QStringLiteral("140-0002"));
    EXPECT_EQ(form->xFVS(15)->Text(), QStringLiteral("東京都品川区東品川"));
    EXPECT_EQ(form->xFVS(16)->Text(), QStringLiteral("4"));
    EXPECT_EQ(form->xFVS(17)->Text(), QStringLiteral("5-6"));
    EXPECT_EQ(form->xFVS(18)->Text(), QStringLiteral("シーサイドハイツ101"));
    EXPECT_EQ(textOf(gclsCCOLEO, u"TVSE-SyoHasu"), QStringLiteral("2"));
    // The fields are of different classes, and a braced list needs one element type, hence the
    // casts to their common base.
    for (gv::ui::EditField* locked :
         {static_cast<gv::ui::EditField*>(form->xFVS(14)), static_cast<gv::ui::EditField*>(form->xKana1()),
          static_cast<gv::ui::EditField*>(form->xZip1()), static_cast<gv::ui::EditField*>(form->xFVS(18))}) {
        EXPECT_TRUE(locked->Locked());
    }
    // This button opens the postal code picker, which would write into the address fields that
    // have just been locked.
    EXPECT_FALSE(form->xVSCmd(9)->Enabled());
    EXPECT_EQ(form->SubFrame(1)->BackColor(), 0x00FFFFu);
}

// Tests of the display alone: estimate 1 is loaded once, then a test changes values in the holders
// and calls ShowEstOrder, which shows them without reading the database again.
class EstimateDisplay : public ::testing::Test {
  protected:
    void SetUp() override {
        form = fixture.open(1, 1);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the form
        // without checking it.
        ASSERT_NE(form, nullptr);
    }
    EstimateFixture fixture;
    FQV2VSEO01* form = nullptr;
};

TEST_F(EstimateDisplay, TheDisplacementComesFromTheVehiclesLitres) {
    struct Case {
        double litres;
        int twice;
        QString shown;
    };
    // Below 0.6 litres the result is 550, and from 0.6 it is 660. A larger value goes to the
    // nearest hundred, so 1.496 gives 1500. With the second column at 1 the litres are doubled
    // unrounded: 0.654 x 2 = 1.308, shown as 1308.
    for (const Case& c : {Case{0.599, 0, QStringLiteral("550")}, Case{0.6, 0, QStringLiteral("660")},
                          Case{1.496, 0, QStringLiteral("1500")}, Case{0.654, 1, QStringLiteral("1308")}}) {
        SCOPED_TRACE(c.litres);
        gclsCCOLSVH->SetValue(u"TVehi-Haikiryo", c.litres);
        gclsCCOLSVH->SetValue(u"TVehi-Haikiryo2", c.twice);
        // The argument 1 has the displacement worked out from the vehicle, and the result goes to
        // the field and into the estimate's header.
        form->ShowEstOrder(1);
        EXPECT_EQ(form->xFVS(5)->Text(), c.shown);
        EXPECT_EQ(textOf(gclsCCOLEO, u"TVSE-KHaikiryou"), c.shown);
    }
    // The vehicle still has 0.654 litres from the last case, so 1300 can survive only if the call
    // with 0 leaves the displacement alone.
    gclsCCOLEO->SetValue(u"TVSE-KHaikiryou", 1300);
    form->xFVS(5)->setText(QStringLiteral("1300"));
    form->ShowEstOrder(0);  // the estimate keeps its own
    EXPECT_EQ(form->xFVS(5)->Text(), QStringLiteral("1300"));
}

TEST_F(EstimateDisplay, NamesPlateAndCodesAreShownAsThePartsSay) {
    // The second name column holds a name typed by hand. It wins over the name found by code,
    // while the Tag keeps the codes "1,102".
    gclsCCOLSVH->SetValue(u"TVehi-Aishou2", QStringLiteral("カローラ特別仕様"));
    gclsCCOLSVH->SetValue(u"TVehi-PlateRiku", 301);
    // The plate number is shown as a number, so "0012" loses its leading zeros and reads 12.
    gclsCCOLSVH->SetValue(u"TVehi-PlateNo", QStringLiteral("0012"));
    gclsCCOLSVH->SetValue(u"TVehi-Katasiki2", 99);
    // Code 99 matches no item. The text is put there beforehand because a combo that merely
    // dropped its selection would go on showing it.
    form->xCVS(13)->setText(QStringLiteral("改"));
    form->ShowEstOrder(0);
    EXPECT_EQ(form->xFVS(1)->Text(), QStringLiteral("カローラ特別仕様"));
    EXPECT_EQ(form->xFVS(1)->Tag(), QStringLiteral("1,102"));
    EXPECT_EQ(form->xFVS(8)->Text(), QStringLiteral("品川"));
    EXPECT_EQ(form->xFVS(11)->Text(), QStringLiteral("12"));
    EXPECT_EQ(form->xCVS(13)->ListIndex(), -1);
    EXPECT_EQ(form->xCVS(13)->Text(), QString());
    EXPECT_EQ(form->xFVS(6)->Text(), QStringLiteral("ステーションワゴン"));
}

TEST_F(EstimateDisplay, TheFirstRegistrationTakesTheEraOfItsOwnDay) {
    struct Case {
        int year;
        int month;
        QString era;
        int eraYear;
        int shownMonth;
    };
    // The era changed on 1 May 2019, so April is H 31 (2019 - 1988) and May is R 1 (2019 - 2018).
    // Month 0 means the month is unknown; it counts as the start of the year, hence H 31, and is
    // still shown as 0.
    for (const Case& c : {Case{2019, 4, QStringLiteral("H"), 31, 4}, Case{2019, 5, QStringLiteral("R"), 1, 5},
                          Case{2019, 0, QStringLiteral("H"), 31, 0}}) {
        SCOPED_TRACE(c.month);
        gclsCCOLSVH->SetValue(u"TVehi-ShodoNen", c.year);
        gclsCCOLSVH->SetValue(u"TVehi-ShodoTuki", c.month);
        form->ShowEstOrder(0);
        // The list items may be padded with blanks, so the era is trimmed before comparing.
        EXPECT_EQ(form->xCDgg(3)->List(form->xCDgg(3)->ListIndex()).trimmed(), c.era);
        EXPECT_EQ(form->xNDate(9)->Value().toInt(), c.eraYear);
        EXPECT_EQ(form->xNDate(10)->Value().toInt(), c.shownMonth);
        EXPECT_EQ(form->xNDate(35)->Value().toInt(), 1);
    }
    // A vehicle without one, shown after one with it, shows none; one with it shows its own again.
    gclsCCOLSVH->SetValue(u"TVehi-ShodoNen", 0);
    gclsCCOLSVH->SetValue(u"TVehi-ShodoTuki", 0);
    form->ShowEstOrder(0);
    EXPECT_EQ(form->xNDate(9)->Value().toInt(), 0);
    EXPECT_EQ(form->xNDate(10)->Value().toInt(), 0);
    EXPECT_EQ(form->xNDate(35)->Value().toInt(), 1);
    // The year returns after a display that showed zeros: 2020 - 2018 = 2. A display that skipped
    // the fields once they were empty would fail here.
    gclsCCOLSVH->SetValue(u"TVehi-ShodoNen", 2020);
    gclsCCOLSVH->SetValue(u"TVehi-ShodoTuki", 7);
    form->ShowEstOrder(0);
    EXPECT_EQ(form->xNDate(9)->Value().toInt(), 2);
    EXPECT_EQ(form->xNDate(10)->Value().toInt(), 7);
}

TEST_F(EstimateDisplay, ADateTakesTheEraOfItsDay) {
    struct Case {
        QDate date;
        QString era;
        int eraYear;
    };
    // Two neighbouring days on either side of the change: the era follows the full date, since the
    // year alone would give both the same one.
    for (const Case& c : {Case{QDate(2019, 4, 30), QStringLiteral("H"), 31},
                          Case{QDate(2019, 5, 1), QStringLiteral("R"), 1}}) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        gclsCCOLEO->SetValue(u"TVSE-SakuDT", gv::value(gv::OaDate::fromDate(c.date)));
        form->ShowEstOrder(0);
        EXPECT_EQ(form->xCDgg(0)->List(form->xCDgg(0)->ListIndex()).trimmed(), c.era);
        EXPECT_EQ(form->xNDate(0)->Value().toInt(), c.eraYear);
        EXPECT_EQ(form->xNDate(2)->Value().toInt(), c.date.day());
    }
}

TEST_F(EstimateDisplay, ATaxRateLocksTheTaxAndOffersTheBodyPriceSwitch) {
    EXPECT_TRUE(form->xNVS(10)->Locked());
    EXPECT_TRUE(form->xVSCmd(16)->Enabled());
    // Estimate 1 has a tax rate, so its tax is calculated and locked. At rate 0 there is nothing
    // to calculate: the tax opens for typing, and the switch of the body price is no longer
    // offered.
    gclsCCOLEO->SetValue(u"TVSE-ZeiPer", 0);
    form->ShowEstOrder(0);
    EXPECT_FALSE(form->xNVS(10)->Locked());
    EXPECT_FALSE(form->xVSCmd(16)->Enabled());
}

TEST_F(EstimateDisplay, TheSampleEstimateAddsUp) {
    auto value = [this](int field) { return gv::vb::cdbl(form->xNVS(field)->Value()); };
    EXPECT_EQ(value(0) - value(1), value(2));
    // This is the taxed part. Field 8, the statutory costs, carries no tax and therefore enters
    // the total only in the next step.
    const double lessStatutory = value(2) + value(3) + value(4) + value(5) + value(6) + value(7);
    EXPECT_EQ(lessStatutory, 2980500);
    EXPECT_EQ(lessStatutory + value(8), value(9));
    // The tax contained in the amount is 2980500 x 10 / 110 = 270954.5, and the fraction is
    // dropped.
    EXPECT_EQ(value(10), 270954);  // 10 % included, fractions cut
    EXPECT_EQ(form->xNVS(5)->Caption(), QStringLiteral("ボディコーティング"));
    EXPECT_EQ(form->xNVS(39)->Caption(), QStringLiteral("印鑑証明書"));
}

// Every sample estimate adds up: the body after discount, the statutory costs as the sum of their
// row, the total with the tax added where amounts exclude it, and the tax of the taxed part.
TEST_F(EstimateLoad, EverySampleEstimateAddsUp) {
    // Columns 1 and 2 are differences that must come out as 0; the others are the parts recomputed
    // below. The left join keeps an estimate without a row of statutory costs, and coalesce then
    // counts its sum as 0 instead of letting Null swallow the difference.
    const QList<QStringList> rows = fixture.workstation.rows(QStringLiteral(
        "SELECT E.[TVSE-OrderNo], E.[TVSE-BodyPrice] - E.[TVSE-Discount] - E.[TVSE-BodyTaxable], "
        "E.[TVSE-Litigation] - coalesce(L.[TVSE-JidoushaZei] + L.[TVSE-JyuryouZei] + L.[TVSE-Jibaiseki] + "
        "L.[TVSE-ShutokuZei] + L.[TVSE-RecyclVL] + L.[TVSE-HikaVL1] + L.[TVSE-HikaVL2] + L.[TVSE-HikaVL3] + "
        "L.[TVSE-HikaVL4] + L.[TVSE-HikaVL5] + L.[TVSE-HikaVL6], 0), "
        "E.[TVSE-BodyTaxable] + E.[TVSE-Accessory] + E.[TVSE-SPAccessory] + E.[TVSE-FreeVL3] + "
        "E.[TVSE-FreeVL4] + "
        "E.[TVSE-Agency], E.[TVSE-Litigation], E.[TVSE-SalesTotal], E.[TVSE-TaxValue], E.[TVSE-TaxFLG], "
        "E.[TVSE-ZeiPer] FROM TVSEstOrderInfo AS E LEFT JOIN TVSEstOrderLitigation AS L ON L.[TVSE-OrderNo] "
        "= "
        "E.[TVSE-OrderNo] ORDER BY 1"));
    // The exact count guards the loop: with no rows it would pass without checking anything, and a
    // doubled join row would show as a sixth.
    ASSERT_EQ(rows.size(), 5);
    for (const QStringList& row : rows) {
        SCOPED_TRACE(row[0].toStdString());
        EXPECT_EQ(row[1].toDouble(), 0);
        EXPECT_EQ(row[2].toDouble(), 0);
        const double taxed = row[3].toDouble();
        const double rate = row[8].toDouble();
        const bool excluded = row[7].toInt() == 1;
        // With a rate of 10 and a taxed part of 1100, amounts that exclude tax give 1100 x 10 /
        // 100 = 110, and amounts that include it give 1100 x 10 / 110 = 100.
        const double tax = std::floor(excluded ? taxed * rate / 100 : taxed * rate / (100 + rate));
        EXPECT_EQ(row[6].toDouble(), tax);
        // Tax that is already inside the amounts must not be added again, so it joins the total
        // only when they exclude it.
        EXPECT_EQ(row[5].toDouble(), taxed + (excluded ? tax : 0) + row[4].toDouble());
    }
}

// Each statement of the load failed in turn: the error is traced and boxed once, the display
// does not run, and what the load stopped on is left unsavable.
TEST_F(EstimateLoad, AFailedStatementIsReportedAndShowsNothing) {
    fixture.branch = 2;
    FQV2VSEO01* form = fixture.open(1, 2);
    ASSERT_NE(form, nullptr);
    long statements = 0;
    {
        // A first run without a failure counts the statements up to the first one that reads the
        // cost items. It has its own block, so this recorder is gone before the loop installs
        // others on the same connection.
        gv::db::testing::StatementFaults dryRun(form->connection());
        form->GetEstOrder(2, 1, 0);
        const QStringList& texts = dryRun.texts();
        for (long i = 0; i < long(texts.size()) && statements == 0; ++i) {
            if (texts[i].startsWith(QStringLiteral("SELECT * FROM TVSEstOrderItem"))) {
                statements = i + 1;
            }
        }
    }
    // If the item statement were not found the count would stay 0, and the loop below would pass
    // without failing anything.
    ASSERT_GT(statements, 10);
    for (long n = 1; n <= statements; ++n) {
        SCOPED_TRACE(n);
        fixture.env.clearMessages();
        QFile::remove(gv::InstallRoot::programsDir() + QStringLiteral("/Error.log"));
        // The marker goes into the customer's name, which a display would overwrite. Finding it
        // again afterwards shows that the display did not run.
        form->xFVS(14)->setText(QStringLiteral("未表示"));
        gv::db::testing::StatementFaults faults(form->connection());
        // Statements count from 1. The call below has the arguments of the counting run, so number
        // n is the same statement in both.
        faults.failAt(n);
        // The error box needs its answer ready before the load that raises it.
        fixture.env.answer(gv::ui::Answer::Ok);
        form->GetEstOrder(2, 1, 0);
        // When fewer than n statements ran, nothing was failed and this pass has nothing to check.
        if (!faults.failed()) {
            continue;
        }
        EXPECT_FALSE(form->lastLoadComplete());
        EXPECT_EQ(fixture.env.messages().size(), 1);
        EXPECT_TRUE(errorLog().contains(QStringLiteral("GetEstOrder")));
        EXPECT_EQ(form->xFVS(14)->Text(), QStringLiteral("未表示"));
    }
}

TEST_F(EstimateLoad, ACopyThatStopsLeavesNothingToSave) {
    // The missing table stops the load partway, after the header has been read but before the copy
    // gets its own keys.
    fixture.workstation.execute(QStringLiteral("DROP TABLE TVSEstOrderGenka"));
    fixture.branch = 2;
    fixture.env.answer(gv::ui::Answer::Ok);
    FQV2VSEO01* form = fixture.open(2, 2, 2);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(fixture.env.messages().size(), 1);
    EXPECT_EQ(textOf(gclsCCOLEO, u"TVSE-OrderNo"), QStringLiteral("2"));  // stopped before the new keys
    // The header still carries number 2, so saving now would write to the estimate being copied.
    // The button and the main frame are therefore both disabled.
    EXPECT_FALSE(form->xCmdBtn(0)->Enabled());
    EXPECT_FALSE(form->MainFrame()->Enabled());
    fixture.env.clearMessages();
    fixture.env.answer(gv::ui::Answer::Ok);
    // The table is still missing, but this opens the existing estimate for viewing. The button
    // then means edit, and pressing it is harmless because the frame stays closed until a new
    // read.
    form = fixture.open(1, 2);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->xCmdBtn(0)->CaptionStd(), QStringLiteral("編集"));
    EXPECT_TRUE(form->xCmdBtn(0)->Enabled());  // edit reads the record again first
    EXPECT_FALSE(form->MainFrame()->Enabled());
}

}  // namespace
}  // namespace garavio::estimate
