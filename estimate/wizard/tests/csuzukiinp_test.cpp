// The dealer web import on scripted browser windows: which window it reads, how each mapping
// row is applied and converted, the header values derived afterwards, and that an import that
// stops leaves the working copy as it was.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QPointer>

#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/read_back.h"
#include "estimate/wizard/csuzukiinp.h"
#include "estimate/wizard/fqv2vseo11.h"
#include "estimate/wizard/tests/wizard_test_support.h"
#include "platform/browser/testing/fake_browser.h"
#include "platform/db/testing/rows_of.h"
#include "platform/db/testing/statement_faults.h"
#include "platform/db/testing/test_server.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/values/oa_date.h"
#include "platform/values/vb.h"

namespace garavio::estimate {
namespace {

using testing::numberOf;
using testing::textOf;

using gv::browser::Document;
using gv::browser::Element;
using gv::browser::test::FakeBrowser;

const QString kDealerPage = QStringLiteral("https://dealer.example.jp/est/SNCA8013Action.do?no=5");

Element field(const QString& name, const QString& value) {
    return Element{u"INPUT"_qs, name, {}, value, true, false};
}
Element option(const QString& value, bool selected) {
    return Element{u"OPTION"_qs, {}, {}, value, true, selected};
}

using testing::workingCopy;

class DealerImport : public ::testing::Test {
  protected:
    void SetUp() override {
        wizard = testing::openWizardOver(fixture);
        ASSERT_NE(wizard, nullptr);
        fixture.env.clearMessages();
        QFile::remove(logPath());
        fixture.workstation.execute(u"DELETE FROM TVSSuzukiIF"_qs);
    }
    // A mapping row in use.
    void map(int number, const QString& table, const QString& column, const QString& element,
             int vehicle = 0) {
        fixture.workstation.execute(
            u"INSERT INTO TVSSuzukiIF ([TVS-SZNo],[TVS-SZFlg],[TVS-SZTName],[TVS-SZFName],[TVS-SZTIdx],"
            u"[TVS-SZWebNM]) VALUES (%1,0,'%2','%3',%4,'%5')"_qs.arg(number)
                .arg(table, column)
                .arg(vehicle)
                .arg(element));
    }
    void openDealerPage(QList<Element> elements, const QString& address = kDealerPage) {
        browser.addWindow({QUrl(address), true, true, false, Document(std::move(elements))});
    }
    std::int32_t import() {
        inp.setCCOLEO(gclsQCCOLEO);
        inp.setCCOLEOP(gclsQCCOLEOP);
        inp.setCCOLEOA(gclsQCCOLEOA);
        inp.setCCOLEOL(gclsQCCOLEOL);
        inp.setCCOLEOI(gclsQCCOLEOI);
        inp.setCCOLEOAI(gclsQCCOLEOAI);
        inp.setCCOLSVH(gclsQCCOLSVH);
        inp.setCCOLSVHI(gclsQCCOLSVHI);
        inp.setvsTVSSuzukiIF(wizard->vsTVSSuzukiIF());
        return inp.GetSuzukiData();
    }
    // The salesperson presses F7 on the wizard, the bar's pause included.
    void pressImport() {
        fixture.env.click(wizard->xCmdBtn(6));
        fixture.env.advance(500);
    }
    static void deleteClosedForms() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    static QString logPath() { return gv::InstallRoot::programsDir() + u"/Error.log"_qs; }
    static bool logged() { return QFile::exists(logPath()); }

    testing::EstimateFixture fixture;
    gv::browser::test::FakeBrowser browser;
    QPointer<FQV2VSEO11> wizard;
    CSuzukiInp inp;
};

TEST_F(DealerImport, WithoutADealerPageNothingChangesAndNothingIsLogged) {
    map(1, u"TVSEstOrderInfo"_qs, u"TVSE-ColorNM"_qs, u"color"_qs);
    const QStringList before = workingCopy();
    EXPECT_EQ(import(), 100);
    openDealerPage({field(u"color"_qs, u"赤"_qs)}, u"https://dealer.example.jp/est/snca8013action.do"_qs);
    browser.addWindow({QUrl(u"https://dealer.example.jp/top"_qs)});
    // The desktop's browser on a dealer page: its page cannot be read from here.
    browser.addWindow({QUrl(kDealerPage)});
    EXPECT_EQ(import(), 100);
    EXPECT_EQ(workingCopy(), before);
    EXPECT_FALSE(logged());
    EXPECT_TRUE(fixture.env.messages().isEmpty());
}

TEST_F(DealerImport, TheFirstDealerWindowIsReadAndEveryRowApplied) {
    gclsQCCOLEO->SetValue(u"TVSE-Doors", 7);
    gclsQCCOLEO->SetValue(u"TVSE-ColorNM", u"前の色"_qs);
    gclsQCCOLEOL->SetValue(u"TVSE-JidoushaZei", 1000);
    gclsQCCOLEOL->SetValue(u"TVSE-RecyclVL", 500);
    gclsQCCOLEOI->SetValue(u"TVSE-SateiDT", 0);
    const struct {
        int number;
        QString table;
        QString column;
        QString element;
        int vehicle = 0;
    } rows[] = {
        {1, u"TVSEstOrderInfo"_qs, u"TVSE-ColorNM"_qs, u"c1"_qs},
        {2, u"TVSEstOrderInfo"_qs, u"TVSE-ColorNM"_qs, u"c2"_qs},
        {3, u"TVSEstOrderInfo"_qs, u"TVSE-Doors"_qs, u"d1"_qs},
        {4, u"TVSEstOrderInfo"_qs, u"TVSE-Doors"_qs, u"d2"_qs},
        {5, u"TVSEstOrderInfo"_qs, u"TVSE-mVL1"_qs, u"money"_qs},
        {6, u"TVSEstOrderLitigation"_qs, u"TVSE-JidoushaZei"_qs, u"c1"_qs},  // no such record name
        {7, u"TVSVehiInfo"_qs, u"TVehi-Grade"_qs, u"c1"_qs, 2},              // no third vehicle
        {34, u"TVSEstOrderInfo"_qs, u"TVSE-Mikomi"_qs, u"absent34"_qs},
        {36, u"TVSEstOrderInfo"_qs, u"TVSE-Raiten"_qs, u"m1"_qs},
        {38, u"TVSEstOrderInfo"_qs, u"TVSE-Norikae"_qs, u"absent38"_qs},
        {95, u"TVSEstOrderInfo"_qs, u"TVSE-Tanto"_qs, u"absent95"_qs},
        {104, u"TVSVehiInfo"_qs, u"TVehi-AishouMkCd"_qs, u"maker"_qs},
        {111, u"TVSEstOrderInfo"_qs, u"TVSE-SNextDT"_qs, u"era"_qs},
        {112, u"TVSEstOrderInfo"_qs, u"TVSE-SNextDT"_qs, u"year"_qs},
        {113, u"TVSEstOrderInfo"_qs, u"TVSE-SNextDT"_qs, u"month"_qs},
        {114, u"TVSEstOrderInfo"_qs, u"TVSE-SNextDT"_qs, u"day"_qs},
        {120, u"TVSEstOrderInfo"_qs, u"TVSE-SakuDT"_qs, u"kanji"_qs},
        {121, u"TVSEstOrderInfo"_qs, u"TVSE-ContractDT"_qs, u"digits"_qs},
    };
    for (const auto& r : rows) {
        map(r.number, r.table, r.column, r.element, r.vehicle);
    }
    openDealerPage({field(u"c1"_qs, u"X1"_qs), field(u"c2"_qs, u"X2"_qs), field(u"d1"_qs, u"1000"_qs),
                    field(u"d2"_qs, u"500"_qs), field(u"money"_qs, u"300000"_qs), field(u"m1"_qs, u"4"_qs),
                    option(u"1"_qs, false), option(u"60"_qs, true), field(u"maker"_qs, u"スズキ"_qs),
                    field(u"era"_qs, u"4"_qs), field(u"year"_qs, u"20"_qs), field(u"month"_qs, u"5"_qs),
                    field(u"day"_qs, u"1"_qs), field(u"kanji"_qs, u"２００９年５月１０日"_qs),
                    field(u"digits"_qs, u"20090510"_qs)});
    openDealerPage({field(u"c1"_qs, u"second window"_qs)}, u"https://dealer.example.jp/SNCA8012Action.do"_qs);

    ASSERT_EQ(import(), 0) << fixture.env.messages().size();
    EXPECT_TRUE(fixture.env.messages().isEmpty());
    EXPECT_EQ(textOf(gclsQCCOLEO, u"TVSE-ColorNM"), u"X1 X2");
    EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-Doors"), 1500);
    EXPECT_EQ(numberOf(gclsQCCOLEOL, u"TVSE-JidoushaZei"), 1000);  // the skipped row cleared nothing
    EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-Mikomi"), 5);           // 60 months / 12
    EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-Raiten"), 11);
    EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-Norikae"), 60);
    EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-Tanto"), 0);
    EXPECT_EQ(numberOf(gclsQCCOLSVH, u"TVehi-AishouMkCd"), 131);
    EXPECT_EQ(gv::vb::cdbl(gclsQCCOLEO->GetValue(u"TVSE-SNextDT")),
              gv::OaDate::fromDate(QDate(2008, 5, 1)).serial);
    EXPECT_EQ(gv::vb::cdbl(gclsQCCOLEO->GetValue(u"TVSE-SakuDT")),
              gv::OaDate::fromDate(QDate(2009, 5, 10)).serial);
    EXPECT_EQ(gv::vb::cdbl(gclsQCCOLEO->GetValue(u"TVSE-ContractDT")),
              gv::OaDate::fromDate(QDate(2009, 5, 10)).serial);
    // Derived: the maker, the car state, no trade-in without an appraisal date, the totals.
    EXPECT_EQ(numberOf(gclsQCCOLSVH, u"TVehi-Shamei"), 131);
    EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-CarState"), 1);
    EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-TradeIn"), 1);
    EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-InVehiVL"), 0);
    EXPECT_EQ(numberOf(gclsQCCOLEOI, u"TVSE-SateiVL"), 0);
    EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-ATotal"),
              300000 + numberOf(gclsQCCOLEO, u"TVSE-mVL2") - numberOf(gclsQCCOLEO, u"TVSE-InVehiLoanZan"));
    EXPECT_GE(numberOf(gclsQCCOLEO, u"TVSE-Litigation"), 1500);
    // The names the page lacks are logged, without a box.
    EXPECT_TRUE(logged());
}

// With an appraisal date the trade-in is taken: its price plus its recycling fee, on the header
// and the appraisal alike.
TEST_F(DealerImport, AnAppraisalDateTakesTheTradeInWithItsRecyclingFee) {
    gclsQCCOLEOI->SetValue(u"TVSE-RecyclVL", 12000);
    map(1, u"TVSEstOrderInfo"_qs, u"TVSE-InVehiVL"_qs, u"price"_qs);
    map(2, u"TVSEstOrderInVehi"_qs, u"TVSE-SateiDT"_qs, u"appraised"_qs);
    openDealerPage({field(u"price"_qs, u"500000"_qs), field(u"appraised"_qs, u"2024年6月1日"_qs)});
    ASSERT_EQ(import(), 0);
    EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-TradeIn"), 2);
    EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-InVehiVL"), 512000);
    EXPECT_EQ(numberOf(gclsQCCOLEOI, u"TVSE-SateiVL"), 512000);
}

// A page that gives the trade-in without an appraisal date: the trade-in is taken all the same;
// a trade-in row the page leaves empty brings none.
TEST_F(DealerImport, ATradeInThePageGivesIsTakenWithoutAnAppraisalDate) {
    map(5, u"TVSVehiInfo"_qs, u"TVehi-Aishou2"_qs, u"tradeCarName"_qs, 1);
    for (const QString& name : {u"アルト"_qs, QString()}) {
        SCOPED_TRACE(name.toStdString());
        gclsQCCOLEO->SetValue(u"TVSE-TradeIn", 1);
        gclsQCCOLEOI->SetValue(u"TVSE-SateiDT", 0);
        browser.clearWindows();
        openDealerPage({field(u"tradeCarName"_qs, name)});
        ASSERT_EQ(import(), 0);
        EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-TradeIn"), name.isEmpty() ? 1 : 2);
        EXPECT_EQ(textOf(gclsQCCOLSVHI, u"TVehi-Aishou2"), name);
    }
}

// The conversions by mapping number that stand alone: era years of the pages' two eras, the
// month table of 36.
TEST_F(DealerImport, EraYearsAndMonthNumbersConvert) {
    const struct {
        int number;
        QString era;
        QString value;
        double stored;
    } cases[] = {
        {109, u"4"_qs, u"20"_qs, 2008}, {109, u"3"_qs, u"60"_qs, 1985}, {109, u"5"_qs, u"3"_qs, 0},
        {36, {}, u"4"_qs, 11},          {36, {}, u"1"_qs, 2},           {36, {}, u"13"_qs, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(u"%1 %2 %3"_qs.arg(c.number).arg(c.era, c.value).toStdString());
        fixture.workstation.execute(u"DELETE FROM TVSSuzukiIF"_qs);
        if (!c.era.isEmpty()) {
            map(108, u"TVSEstOrderInfo"_qs, u"TVSE-Doors"_qs, u"era"_qs);
        }
        map(c.number, u"TVSEstOrderInfo"_qs, u"TVSE-Doors"_qs, u"value"_qs);
        browser.clearWindows();
        openDealerPage({field(u"era"_qs, c.era), field(u"value"_qs, c.value)});
        ASSERT_EQ(import(), 0);
        EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-Doors"), c.stored);
    }
}

// Each import reads its own page's selected option: an earlier page's does not stay.
TEST_F(DealerImport, ASecondImportUsesItsOwnPagesSelectedOption) {
    map(38, u"TVSEstOrderInfo"_qs, u"TVSE-Norikae"_qs, u"absent"_qs);
    openDealerPage({option(u"24"_qs, true)});
    ASSERT_EQ(import(), 0);
    EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-Norikae"), 24);
    browser.clearWindows();
    openDealerPage({option(u"24"_qs, false), option(u"36"_qs, true)});
    ASSERT_EQ(import(), 0);
    EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-Norikae"), 36);
}

// A value that cannot be stored stops the import at its row with one box naming the row and its
// table, and the working copy is as it was, the columns cleared before included; so does a
// failing read of the mapping or of a maker or office name.
TEST_F(DealerImport, AnImportThatStopsLeavesTheWorkingCopyAsItWas) {
    gclsQCCOLEO->SetValue(u"TVSE-ColorNM"_qs, u"前の色"_qs);
    map(1, u"TVSEstOrderInfo"_qs, u"TVSE-ColorNM"_qs, u"color"_qs);
    map(104, u"TVSVehiInfo"_qs, u"TVehi-AishouMkCd"_qs, u"maker"_qs);
    map(115, u"TVSVehiInfo"_qs, u"TVehi-PlateRiku"_qs, u"office"_qs);
    map(116, u"TVSEstOrderInfo"_qs, u"TVSE-Doors"_qs, u"doors"_qs);
    openDealerPage({field(u"color"_qs, u"赤"_qs), field(u"maker"_qs, u"スズキ"_qs),
                    field(u"office"_qs, u"札幌"_qs), field(u"doors"_qs, u"5ドア"_qs)});
    const QStringList before = workingCopy();

    fixture.env.answer(gv::ui::Answer::Ok);
    EXPECT_EQ(import(), 13);
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_TRUE(fixture.env.messages().first().text.contains(u"行⇒4 項目名⇒TVSEstOrderInfo"_qs))
        << fixture.env.messages().first().text.toStdString();
    EXPECT_EQ(workingCopy(), before);

    // The mapping, the maker name and the office name read in turn fail.
    gv::db::testing::StatementFaults faults(*gcnEstOrder);
    for (long statement : {1, 2, 3}) {
        SCOPED_TRACE(statement);
        fixture.env.clearMessages();
        fixture.env.answer(gv::ui::Answer::Ok);
        faults.failAt(statement);
        EXPECT_EQ(import(), -2147217900);
        EXPECT_TRUE(faults.failed()) << faults.texts().join(u"\n"_qs).toStdString();
        EXPECT_EQ(fixture.env.messages().size(), 1);
        EXPECT_EQ(workingCopy(), before);
    }
}

// A page value longer than its column is refused at the import, naming the page's field and the
// column; one that fits is taken whole.
TEST_F(DealerImport, APageValueLongerThanItsColumnIsRefusedNamingTheField) {
    gclsQCCOLEO->SetValue(u"TVSE-ColorNM"_qs, u"前の色"_qs);
    map(1, u"TVSEstOrderInfo"_qs, u"TVSE-ColorNM"_qs, u"color"_qs);
    const QStringList before = workingCopy();
    struct Case {
        qsizetype length;
        bool taken;
    };
    for (const Case c : {Case{41, false}, Case{40, true}}) {
        SCOPED_TRACE(c.length);
        gclsQCCOLEO->SetValue(u"TVSE-ColorNM"_qs, u"前の色"_qs);
        fixture.env.clearMessages();
        browser.clearWindows();
        openDealerPage({field(u"color"_qs, QString(c.length, u'赤'))});
        if (c.taken) {
            EXPECT_EQ(import(), 0);
            EXPECT_EQ(gclsQCCOLEO->GetValue(u"TVSE-ColorNM"_qs).toString(), QString(40, u'赤'));
            EXPECT_TRUE(fixture.env.messages().isEmpty());
            continue;
        }
        fixture.env.answer(gv::ui::Answer::Ok);
        EXPECT_NE(import(), 0);
        ASSERT_EQ(fixture.env.messages().size(), 1);
        const QString shown = fixture.env.messages().first().text;
        EXPECT_TRUE(shown.contains(u"「color」"_qs)) << shown.toStdString();
        EXPECT_TRUE(shown.contains(u"TVSE-ColorNM"_qs)) << shown.toStdString();
        EXPECT_EQ(workingCopy(), before);
    }
}

// The wizard closed (はい) while its import waits for the page: the read is stopped, the wizard
// goes once the import has returned, and neither the working copy nor the estimate changed: no
// import message, no box but the closing question. So for a close while the import lets events
// run between two rows.
TEST_F(DealerImport, AWizardClosedWhileItsImportWaitsEndsTheImportChangingNothing) {
    gclsQCCOLEO->SetValue(u"TVSE-ColorNM"_qs, u"前の色"_qs);
    map(1, u"TVSEstOrderInfo"_qs, u"TVSE-ColorNM"_qs, u"color"_qs);
    map(2, u"TVSEstOrderInfo"_qs, u"TVSE-Doors"_qs, u"doors"_qs);
    for (const bool betweenRows : {false, true}) {
        SCOPED_TRACE(betweenRows ? "between two rows" : "while the page is read");
        if (wizard == nullptr) {
            fixture.close();
            wizard = testing::openWizardOver(fixture);
            ASSERT_NE(wizard, nullptr);
        }
        fixture.env.clearMessages();
        browser.clearWindows();
        FakeBrowser::ScriptedWindow& page =
            browser.addWindow({QUrl(kDealerPage), true, true, false,
                               Document({field(u"color"_qs, u"赤"_qs), field(u"doors"_qs, u"5"_qs)})});
        const auto closeWizard = [this] {
            fixture.env.answer(gv::ui::Answer::Yes);
            wizard->closeByPerson();
        };
        if (betweenRows) {
            page.whileRead = [this, closeWizard] { fixture.env.whenEventsRun(closeWizard); };
        } else {
            page.whileRead = closeWizard;
        }
        const QStringList working = workingCopy();
        const QStringList estimate = testing::estimateRecords();
        pressImport();
        EXPECT_EQ(page.stopsAsked, betweenRows ? 0 : 1);
        ASSERT_EQ(fixture.env.messages().size(), 1) << fixture.env.messageTexts().join(u'|').toStdString();
        EXPECT_TRUE(fixture.env.messages().first().text.contains(u"終了してよろしいですか"_qs));
        EXPECT_EQ(workingCopy(), working);
        EXPECT_EQ(testing::estimateRecords(), estimate);
        deleteClosedForms();
        EXPECT_EQ(wizard, nullptr);
        ASSERT_NE(gfrmEstOrder, nullptr);
        EXPECT_TRUE(gfrmEstOrder->Enabled());
    }
}

// The estimate closed while the wizard's import waits for the page: the import is stopped and
// changes nothing, and the estimate's close comes again once it has returned, not under it.
TEST_F(DealerImport, AnEstimateClosedWhileTheImportWaitsClosesAfterIt) {
    map(1, u"TVSEstOrderInfo"_qs, u"TVSE-ColorNM"_qs, u"color"_qs);
    QPointer<gv::ui::Form> estimate(gfrmEstOrder.data());
    ASSERT_NE(estimate, nullptr);
    bool closedAtOnce = true;
    FakeBrowser::ScriptedWindow& page =
        browser.addWindow({QUrl(kDealerPage), true, true, false, Document({field(u"color"_qs, u"赤"_qs)})});
    page.whileRead = [&] { closedAtOnce = estimate->unload(0); };
    const QStringList working = workingCopy();
    const QStringList records = testing::estimateRecords();
    // The estimate's own question when its close comes again.
    fixture.env.answer(gv::ui::Answer::Yes);
    fixture.env.click(wizard->xCmdBtn(6));
    EXPECT_FALSE(closedAtOnce);
    EXPECT_EQ(page.stopsAsked, 1);
    EXPECT_EQ(workingCopy(), working);
    EXPECT_EQ(testing::estimateRecords(), records);
    EXPECT_TRUE(fixture.env.messages().isEmpty()) << fixture.env.messageTexts().join(u'|').toStdString();
    fixture.env.advance(500);
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_TRUE(fixture.env.messages().first().text.contains(u"終了してよろしいですか"_qs));
    deleteClosedForms();
    EXPECT_EQ(estimate, nullptr);
}

// An import pressed again and again on one page gives the estimate of one press: the trade-in's
// price is the page's (the appraisal's with its recycling fee, the header's without it, to
// which the fee is added), never the estimate's previous price with the fee added once more.
TEST_F(DealerImport, AnImportPressedAgainOnOnePageGivesTheSamePrice) {
    const struct {
        const char* page;
        QString table;
        QString column;
        double price;  // the trade-in's price, header and appraisal alike
    } cases[] = {
        {"no price", {}, {}, 200000},
        {"the header's price", u"TVSEstOrderInfo"_qs, u"TVSE-InVehiVL"_qs, 150000 + 9870},
        {"the appraisal's price", u"TVSEstOrderInVehi"_qs, u"TVSE-SateiVL"_qs, 150000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        fixture.workstation.execute(u"DELETE FROM TVSSuzukiIF"_qs);
        map(1, u"TVSVehiInfo"_qs, u"TVehi-Aishou2"_qs, u"tradeCarName"_qs, 1);
        if (!c.table.isEmpty()) {
            map(2, c.table, c.column, u"tradePrice"_qs);
        }
        gclsQCCOLEO->SetValue(u"TVSE-TradeIn", 2);
        gclsQCCOLEO->SetValue(u"TVSE-InVehiVL", 200000);
        gclsQCCOLEOI->SetValue(u"TVSE-SateiVL", 200000);
        gclsQCCOLEOI->SetValue(u"TVSE-RecyclVL", 9870);
        gclsQCCOLEOI->SetValue(u"TVSE-SateiDT", gv::value(gv::OaDate::fromDate(QDate(2026, 6, 1))));
        browser.clearWindows();
        openDealerPage({field(u"tradeCarName"_qs, u"アルト"_qs), field(u"tradePrice"_qs, u"150000"_qs)});
        for (int press = 1; press <= 3; ++press) {
            SCOPED_TRACE(press);
            ASSERT_EQ(import(), 0);
            EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-InVehiVL"), c.price);
            EXPECT_EQ(numberOf(gclsQCCOLEOI, u"TVSE-SateiVL"), c.price);
            EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-ATotal"),
                      numberOf(gclsQCCOLEO, u"TVSE-mVL1") + numberOf(gclsQCCOLEO, u"TVSE-mVL2") + c.price -
                          numberOf(gclsQCCOLEO, u"TVSE-InVehiLoanZan"));
        }
    }
}

// A page that carries none of the mapping's fields (they stand in a frame, the site renamed
// them, two inputs share each name) answers as no page does and changes nothing; a page that
// lacks some names them and how many before anything changes, and imports only when the clerk
// goes on. The fields whose row gives a value of its own where the page lacks them (34, 38, 95,
// 101) are not asked about, nor a row that names no element.
TEST_F(DealerImport, APageWithoutTheMappedFieldsChangesNothingAndSaysWhichItLacks) {
    gclsQCCOLEO->SetValue(u"TVSE-ColorNM"_qs, u"前の色"_qs);
    gclsQCCOLEO->SetValue(u"TVSE-BodyPrice"_qs, 2750000);
    gclsQCCOLEOL->SetValue(u"TVSE-JidoushaZei"_qs, 18800);
    map(1, u"TVSEstOrderInfo"_qs, u"TVSE-ColorNM"_qs, u"colorName"_qs);
    map(2, u"TVSEstOrderInfo"_qs, u"TVSE-BodyPrice"_qs, u"carPrice"_qs);
    map(3, u"TVSVehiInfo"_qs, u"TVehi-Aishou2"_qs, u"carName"_qs);
    map(95, u"TVSEstOrderlitigation"_qs, u"TVSE-JidoushaZei"_qs, u"carTax"_qs);
    map(96, u"TVSEstOrderInfo"_qs, u"TVSE-Doors"_qs, QString());  // a row that names no element
    const struct {
        const char* page;
        QList<Element> elements;
        QStringList unread;  // empty: none of the fields
    } cases[] = {
        {"fields in a frame", {Element{u"IFRAME"_qs, u"main"_qs, {}, {}, false, false}}, {}},
        {"renamed fields", {field(u"color"_qs, u"赤"_qs), field(u"price"_qs, u"1000000"_qs)}, {}},
        {"two of each name",
         {field(u"colorName"_qs, u"赤"_qs), field(u"colorName"_qs, u"青"_qs), field(u"carPrice"_qs, u"1"_qs),
          field(u"carPrice"_qs, u"2"_qs), field(u"carName"_qs, u"A"_qs), field(u"carName"_qs, u"B"_qs)},
         {}},
        {"one field", {field(u"carPrice"_qs, u"1980000"_qs)}, {u"colorName"_qs, u"carName"_qs}},
        {"a field twice",
         {field(u"colorName"_qs, u"赤"_qs), field(u"carPrice"_qs, u"1980000"_qs),
          field(u"carName"_qs, u"A"_qs), field(u"carName"_qs, u"B"_qs)},
         {u"carName"_qs}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const QStringList before = workingCopy();
        browser.clearWindows();
        openDealerPage(c.elements);
        fixture.env.clearMessages();
        if (c.unread.isEmpty()) {
            EXPECT_EQ(import(), 100);
            EXPECT_TRUE(fixture.env.messages().isEmpty());
            EXPECT_EQ(workingCopy(), before);
            continue;
        }
        fixture.env.answer(gv::ui::Answer::No);
        EXPECT_EQ(import(), CSuzukiInp::kStopped);
        ASSERT_EQ(fixture.env.messages().size(), 1);
        const QString asked = fixture.env.messages().first().text;
        EXPECT_TRUE(asked.contains(u"ページの%1項目を読み取れませんでした。"_qs.arg(c.unread.size())))
            << asked.toStdString();
        for (const QString& name : c.unread) {
            EXPECT_TRUE(asked.contains(u'「' + name + u'」')) << asked.toStdString();
        }
        EXPECT_FALSE(asked.contains(u"carTax"_qs)) << asked.toStdString();
        EXPECT_FALSE(asked.contains(u"「」"_qs)) << asked.toStdString();
        EXPECT_EQ(workingCopy(), before);

        fixture.env.answer(gv::ui::Answer::Yes);
        EXPECT_EQ(import(), 0);
        EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-BodyPrice"), 1980000);
        EXPECT_EQ(numberOf(gclsQCCOLEOL, u"TVSE-JidoushaZei"), 0);  // the page has none
    }
}

// A number no column of the estimate takes (a price below zero, one beyond the column, a text)
// is refused naming the page's field, and the working copy is as it was.
TEST_F(DealerImport, ANumberNoColumnTakesIsRefusedNamingThePagesField) {
    map(1, u"TVSEstOrderInfo"_qs, u"TVSE-BodyPrice"_qs, u"carPrice"_qs);
    const QStringList before = workingCopy();
    for (const QString& price : {u"-5000"_qs, u"99999999999999999999"_qs, u"五千円"_qs}) {
        SCOPED_TRACE(price.toStdString());
        browser.clearWindows();
        openDealerPage({field(u"carPrice"_qs, price)});
        fixture.env.clearMessages();
        fixture.env.answer(gv::ui::Answer::Ok);
        EXPECT_NE(import(), 0);
        ASSERT_EQ(fixture.env.messages().size(), 1);
        EXPECT_TRUE(fixture.env.messages().first().text.contains(u"「carPrice」"_qs))
            << fixture.env.messages().first().text.toStdString();
        EXPECT_EQ(workingCopy(), before);
    }
}

// On the sample installation's mapping, the trade-in's first registration lands with its year:
// the era and year the page gives (平成 19) and its month number (3, which the pages number the
// other way round: 12).
TEST_F(DealerImport, TheSampleMappingTakesTheTradeInsFirstRegistrationYearAndMonth) {
    fixture.workstation.execute(u"DELETE FROM TVSSuzukiIF"_qs);
    QFile rows(u":/schema/sample/97_estimate_dealer_web.sql"_qs);
    ASSERT_TRUE(rows.open(QIODevice::ReadOnly));
    fixture.workstation.execute(QString::fromUtf8(rows.readAll()));
    openDealerPage({field(u"carName"_qs, u"ワゴンＲ"_qs), field(u"firstRegEra"_qs, u"4"_qs),
                    field(u"firstRegYear"_qs, u"19"_qs), field(u"firstRegMonth"_qs, u"3"_qs)});
    fixture.env.answer(gv::ui::Answer::Yes);
    ASSERT_EQ(import(), 0);
    EXPECT_EQ(numberOf(gclsQCCOLSVHI, u"TVehi-ShodoNen"), 2007);
    EXPECT_EQ(numberOf(gclsQCCOLSVHI, u"TVehi-ShodoTuki"), 12);
}

// Order 1 shows three plans of its loan company: 36, 60 and 84 payments. An import of the sample
// dealer page gives a new price, and every plan is worked out again from the company's rates on the
// estimate: the 36 payments at 10.5 % as ever, and the 84 payments by the company's rate for them
// where it has one. Where it has none (the sample company gives rates for 36 and 60 payments only)
// the plan offers no instalments: 初回 and 月々 0, as for any number of payments the company does
// not lend over. Nothing of the plans is lost on the way through the import: 更新 stores what the
// estimate shows.
class DealerImportPlans : public ::testing::TestWithParam<gv::db::sql::Target> {
  protected:
    DealerImportPlans() : fixture(GetParam()) {}

    testing::EstimateFixture fixture;
    gv::browser::test::FakeBrowser browser;
};

INSTANTIATE_TEST_SUITE_P(BothTargets, DealerImportPlans, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

TEST_P(DealerImportPlans, EveryPlanIsWorkedOutFromTheCompanysRatesOnTheImportedPrice) {
    const struct {
        double rateFor84;
        QStringList planC;  // payments, first, monthly
    } cases[] = {
        {0, {"84", "0", "0"}},
        {20, {"84", "27888", "24900"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rateFor84);
        fixture.workstation.execute(
            u"UPDATE TVSLoan SET [TVS-RRT17] = %1 WHERE [TVS-LoanCD] = 1"_qs.arg(c.rateFor84));
        FQV2VSEO01* form = fixture.open(1, 1);
        ASSERT_NE(form, nullptr);
        form->xCmdBtn_Click(0);
        form->xCmdBtn_Click(9);
        auto* wizard = static_cast<FQV2VSEO11*>(form->dialog(QStringLiteral("FQV2VSEO11")));
        ASSERT_NE(wizard, nullptr);
        browser.clearWindows();
        browser.addWindow(
            {QUrl(kDealerPage), true, true, false,
             Document({field(u"carName"_qs, u"ワゴンＲ"_qs), field(u"colorName"_qs, u"パールホワイト"_qs),
                       field(u"carPrice"_qs, u"1580000"_qs), field(u"deliveryDate"_qs, u"2027年1月20日"_qs),
                       option(u"36"_qs, true), field(u"replaceKind"_qs, u"1"_qs),
                       field(u"carTax"_qs, u"10800"_qs), field(u"tradeMaker"_qs, u"スズキ"_qs),
                       field(u"tradeCarName"_qs, u"アルト"_qs), field(u"regEra"_qs, u"4"_qs),
                       field(u"regYear"_qs, u"20"_qs), field(u"regMonth"_qs, u"4"_qs),
                       field(u"regDay"_qs, u"15"_qs), field(u"firstRegEra"_qs, u"4"_qs),
                       field(u"firstRegYear"_qs, u"19"_qs), field(u"firstRegMonth"_qs, u"3"_qs),
                       field(u"tradeOffice"_qs, u"横浜"_qs)})});
        fixture.env.answerBoxesByDefault(true);
        fixture.env.click(wizard->xCmdBtn(6));
        fixture.env.advance(500);
        ASSERT_TRUE(fixture.env.messageTexts().contains(u"スズキメーカーサイトから取込ました。"_qs))
            << fixture.env.messageTexts().join(u'|').toStdString();
        wizard->xCmdBtn_Click(10);
        fixture.env.advance(1000);
        fixture.env.answerBoxesByDefault(false);
        auto plan = [&](int first) {
            return QStringList{textOf(form->xNVS(first)->Value()), textOf(form->xNVS(first + 1)->Value()),
                               textOf(form->xNVS(first + 2)->Value())};
        };
        EXPECT_EQ(plan(21), (QStringList{"36", "56266", "53500"}));
        EXPECT_EQ(plan(33), c.planC);
        fixture.env.clearMessages();
        form->xCmdBtn_Click(0);
        ASSERT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集"))
            << fixture.env.messageTexts().join(u'|').toStdString();
        EXPECT_EQ(gv::db::testing::rowsOf(fixture.workstation.db(),
                                          u"SELECT [TVSE-mMCnt3], [TVSE-mFirstMVL3], [TVSE-mNextMVL3] FROM "
                                          u"TVSEstOrderPayment WHERE [TVSE-OrderNo] = 1"_qs),
                  (QList<QStringList>{c.planC}));
        fixture.close();
    }
}

}  // namespace
}  // namespace garavio::estimate
