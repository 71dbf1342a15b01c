// The wizard's dealer web import (button 6) from pages open in the suite's own browser, in the
// real engine: what the page holds, a value a person typed into it included, arrives in the
// working copy and on screen; the copy is shown without its fields' change handlers and
// totalled once. With only another page open the wizard says there is no dealer page and
// nothing changes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/read_back.h"
#include "estimate/wizard/csuzukiinp.h"
#include "estimate/wizard/fqv2vseo11.h"
#include "estimate/wizard/tests/wizard_test_support.h"
#include "platform/browser/embedded/suite_browser.h"
#include "platform/browser/embedded/tests/fixture_pages.h"
#include "platform/browser/testing/fake_browser.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/num.h"
#include "platform/ui/text_box.h"
#include "platform/values/vb.h"

namespace garavio::estimate {
namespace {

using testing::numberOf;
using testing::textOf;

namespace pages = gv::browser::test;

// The mapping of the fixture pages' elements: texts, the amount a person types over, a name the
// page lacks whose value comes from the selected option (34: months ÷ 12), an era and year
// group (108, 109: 平成 5), a text area, and the confirmation page's one field.
const struct {
    int number;
    const char16_t* table;
    const char16_t* column;
    int vehicle;
    const char16_t* element;
} kMapping[] = {
    {1, u"TVSVehiInfo", u"TVehi-Grade", 0, u"carName"},
    {2, u"TVSEstOrderInfo", u"TVSE-BodyPrice", 0, u"price"},
    {3, u"TVSVehiInfo", u"TVehi-Grade", 1, u"grade"},
    {4, u"TVSEstOrderInVehi", u"TVSE-SateiMemo", 0, u"memo"},
    {34, u"TVSVehiInfo", u"TVehi-YukoNen", 0, u"inspectionTerm"},
    {108, u"TVSVehiInfo", u"TVehi-ShodoNen", 0, u"regEra"},
    {109, u"TVSVehiInfo", u"TVehi-ShodoNen", 0, u"regYear"},
};

class DealerWebInEngine : public ::testing::Test {
  protected:
    void SetUp() override {
        wizard = testing::openWizardOver(fixture);
        ASSERT_NE(wizard, nullptr);
        fixture.env.clearMessages();
        fixture.workstation.execute(u"DELETE FROM TVSSuzukiIF"_qs);
        for (const auto& row : kMapping) {
            fixture.workstation.execute(
                u"INSERT INTO TVSSuzukiIF ([TVS-SZNo],[TVS-SZFlg],[TVS-SZTName],[TVS-SZFName],[TVS-SZTIdx],"
                u"[TVS-SZWebNM]) VALUES (%1,0,'%2','%3',%4,'%5')"_qs.arg(row.number)
                    .arg(QString::fromUtf16(row.table), QString::fromUtf16(row.column))
                    .arg(row.vehicle)
                    .arg(QString::fromUtf16(row.element)));
        }
    }
    void TearDown() override { pages::closeSuiteBrowserWindows(); }

    // Opens the page in a window of the suite's browser, as ブラウザ does, and waits until it
    // reads as its scripted snapshot with the price typed over (when one is).
    std::shared_ptr<gv::browser::Window> openPage(const QString& path, const QString& typedPrice = {}) {
        std::shared_ptr<gv::browser::Window> window = gv::browser::openSuiteBrowserWindow(server.url(path));
        QList<gv::browser::Element> expected = pages::scriptedSnapshot(path);
        const QList<gv::browser::Element> sent = pages::readUntil(*window, expected);
        EXPECT_EQ(sent, expected) << pages::describe(sent).toStdString();
        if (!typedPrice.isEmpty()) {
            EXPECT_TRUE(pages::typeInto(server.url(path), u"price"_qs, typedPrice));
            for (gv::browser::Element& element : expected) {
                if (element.id == u"price") {
                    element.value = typedPrice;
                }
            }
            const QList<gv::browser::Element> read = pages::readUntil(*window, expected);
            EXPECT_EQ(read, expected) << pages::describe(read).toStdString();
        }
        return window;
    }
    // The salesperson presses button 6 and confirms the box it shows; where the page lacks some
    // of the mapping's fields, goes on with those it has.
    void pressImport(bool pageLacksSome = false) {
        if (pageLacksSome) {
            fixture.env.answer(gv::ui::Answer::Yes);
        }
        fixture.env.answer(gv::ui::Answer::Ok);
        fixture.env.click(wizard->xCmdBtn(6));
        fixture.env.advance(500);
    }

    testing::EstimateFixture fixture;
    gv::browser::test::FakeBrowser browser;
    pages::FixturePageServer server;
    QPointer<FQV2VSEO11> wizard;
};

TEST_F(DealerWebInEngine, TheOpenDealerPageIsImportedShownAndTotalledOnce) {
    const struct {
        QString page;
        QString typedPrice;
        QString soldGrade;
        double bodyPrice;
        QString tradeInGrade;
        QString memo;
        double inspectionYears;
        double firstRegistration;
    } cases[] = {
        {pages::kDealerEstimatePage,
         u"2150000"_qs,
         u"スズキ ワゴンR FX"_qs,
         2150000,
         {},
         u"メモ"_qs,
         2,
         1993},
        {pages::kDealerConfirmPage, {}, {}, 0, u"FX"_qs, {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page.toStdString());
        openPage(c.page, c.typedPrice);
        const double discount = wizard->xNVSw5(1)->Value().toDouble();
        fixture.env.clearMessages();
        const testing::AmountChanges changes(*wizard);
        pressImport(true);
        ASSERT_EQ(fixture.env.messages().size(), 2);
        EXPECT_EQ(fixture.env.messages().last().text, u"スズキメーカーサイトから取込ました。");

        // The working copy carries the page, the typed price included.
        EXPECT_EQ(textOf(gclsQCCOLSVH, u"TVehi-Grade"), c.soldGrade);
        EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-BodyPrice"), c.bodyPrice);
        EXPECT_EQ(textOf(gclsQCCOLSVHI, u"TVehi-Grade"), c.tradeInGrade);
        EXPECT_EQ(textOf(gclsQCCOLEOI, u"TVSE-SateiMemo"), c.memo);
        EXPECT_EQ(numberOf(gclsQCCOLSVH, u"TVehi-YukoNen"), c.inspectionYears);
        EXPECT_EQ(numberOf(gclsQCCOLSVH, u"TVehi-ShodoNen"), c.firstRegistration);
        EXPECT_EQ(numberOf(gclsQCCOLSVH, u"TVehi-Shamei"), 131);
        EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-CarState"), 1);

        // So does the screen.
        EXPECT_EQ(wizard->xFVSw1(4)->Text(), c.soldGrade);
        EXPECT_EQ(wizard->xNVS(0)->Value().toDouble(), c.bodyPrice);
        EXPECT_EQ(wizard->xFVSw4(11)->Text(), c.tradeInGrade);
        EXPECT_EQ(wizard->xTVSw4(0)->Text(), c.memo);

        // Shown with the handlers standing aside, then totalled once from the body price and
        // once from the free amounts.
        EXPECT_GT(changes.whileShowing(), 0);
        EXPECT_EQ(changes.handled(u"xNVS0"_qs), 0) << "the body price's own handler ran";
        EXPECT_EQ(changes.handled(u"xNVSw50"_qs), 1);
        EXPECT_EQ(changes.handled(u"xNVSw55"_qs), 1);
        EXPECT_EQ(wizard->xNVSw5(0)->Value().toDouble(), c.bodyPrice);
        EXPECT_EQ(wizard->xNVSw5(2)->Value().toDouble(), c.bodyPrice - discount);
        double parts = 0;
        for (int i = 2; i <= 8; ++i) {
            parts += wizard->xNVSw5(i)->Value().toDouble();
        }
        EXPECT_GE(wizard->xNVSw5(9)->Value().toDouble(), parts);
        pages::closeSuiteBrowserWindows();
    }
}

// A dealer page saved as a file imports as the page served does: a local page's elements are
// read whatever it may not read itself.
TEST_F(DealerWebInEngine, ASavedDealerPageIsImported) {
    const QUrl saved = pages::savedPage(pages::kDealerConfirmPage);
    std::shared_ptr<gv::browser::Window> window = gv::browser::openSuiteBrowserWindow(saved);
    const QList<gv::browser::Element> expected = pages::scriptedSnapshot(pages::kDealerConfirmPage);
    const QList<gv::browser::Element> read = pages::readUntil(*window, expected);
    ASSERT_EQ(read, expected) << pages::describe(read).toStdString();
    pressImport(true);
    ASSERT_EQ(fixture.env.messages().size(), 2);
    EXPECT_EQ(fixture.env.messages().last().text, u"スズキメーカーサイトから取込ました。");
    EXPECT_EQ(textOf(gclsQCCOLSVHI, u"TVehi-Grade"), u"FX");
    EXPECT_EQ(wizard->xFVSw4(11)->Text(), u"FX");
}

// Only another page open: the wizard says there is no dealer page; copy and screen unchanged.
TEST_F(DealerWebInEngine, WithOnlyAnotherPageOpenNothingChanges) {
    openPage(pages::kOtherPage);
    const QStringList before = testing::workingCopy();
    const QString soldGrade = wizard->xFVSw1(4)->Text();
    const double bodyPrice = wizard->xNVS(0)->Value().toDouble();
    const testing::AmountChanges changes(*wizard);
    pressImport();
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_EQ(fixture.env.messages().first().text, u"スズキメーカーサイトが存在しません。");
    EXPECT_EQ(testing::workingCopy(), before);
    EXPECT_EQ(wizard->xFVSw1(4)->Text(), soldGrade);
    EXPECT_EQ(wizard->xNVS(0)->Value().toDouble(), bodyPrice);
    EXPECT_EQ(changes.whileShowing(), 0);
    EXPECT_TRUE(changes.handled().isEmpty());
}

// The wizard closed (はい) while its import waits on a page kept busy (a slow dealer site): the
// read stops, the program goes on, the wizard goes once the import has returned, and the
// estimate is as it was.
TEST_F(DealerWebInEngine, AWizardClosedWhileItsImportWaitsOnABusyPageEndsOnlyTheImport) {
    openPage(pages::kDealerEstimatePage);
    const QStringList estimate = testing::estimateRecords();
    QPointer<gv::ui::Form> estimateForm(gfrmEstOrder.data());
    const int requestsBefore = server.requests();
    ASSERT_TRUE(server.keepPageBusy(server.url(pages::kDealerEstimatePage)));
    // Once the import waits for the busy page, the salesperson closes the wizard and answers はい.
    bool closed = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (!closed && CSuzukiInp::running() && server.requests() > requestsBefore && wizard != nullptr) {
            closed = true;
            fixture.env.answer(gv::ui::Answer::Yes);
            wizard->closeByPerson();
        }
    });
    closer.start(20);
    fixture.env.click(wizard->xCmdBtn(6));
    closer.stop();
    server.release();
    EXPECT_TRUE(closed);
    ASSERT_EQ(fixture.env.messages().size(), 1) << fixture.env.messageTexts().join(u'|').toStdString();
    EXPECT_TRUE(fixture.env.messages().first().text.contains(u"終了してよろしいですか"_qs));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(wizard, nullptr);
    ASSERT_NE(estimateForm, nullptr);
    EXPECT_TRUE(estimateForm->isLoaded());
    EXPECT_TRUE(estimateForm->Enabled());
    EXPECT_EQ(testing::estimateRecords(), estimate);
}

// A page whose fields stand in a frame carries none of the mapping's: the wizard says there is
// no dealer page and nothing changes.
TEST_F(DealerWebInEngine, APageWithItsFieldsInAFrameChangesNothing) {
    openPage(pages::kFramedDealerPage);
    const QStringList before = testing::workingCopy();
    pressImport();
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_EQ(fixture.env.messages().first().text, u"スズキメーカーサイトが存在しません。");
    EXPECT_EQ(testing::workingCopy(), before);
}

}  // namespace
}  // namespace garavio::estimate
