// The wizard's online appraisal (button 8) and dealer web import (button 6): the appraisal's
// texts taken into the vehicle records and the header, what is handed to the appraisal library
// and when, and the import's answer on screen.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>

#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/read_back.h"
#include "estimate/wizard/fqv2vseo11.h"
#include "estimate/wizard/tests/wizard_test_support.h"
#include "outside/cqv2xvsjaainet.h"
#include "outside/fqv2xvsjaainet.h"
#include "platform/browser/testing/fake_browser.h"
#include "platform/db/connection.h"
#include "platform/db/testing/rows_of.h"
#include "platform/db/testing/test_server.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/values/oa_date.h"
#include "platform/values/vb.h"

namespace garavio::estimate {
namespace {

using testing::numberOf;
using testing::textOf;

class Appraisal : public ::testing::Test {
  protected:
    void SetUp() override {
        fixture.workstation.setLocalSetting(u"JAAINetURL"_qs, u"https://jaai.example.jp/"_qs);
        FQV2VSEO01* form = fixture.open(1, 1);
        ASSERT_NE(form, nullptr);
        form->xCmdBtn_Click(0);
        form->xCmdBtn_Click(9);
        wizard = static_cast<FQV2VSEO11*>(form->dialog(QStringLiteral("FQV2VSEO11")));
        ASSERT_NE(wizard, nullptr);
        fixture.env.clearMessages();
    }
    void press(int button) {
        wizard->xCmdBtn_Click(button);
        fixture.env.advance(500);
    }
    gv::outside::FQV2XVSJAAINet* appraisalWindow() const {
        auto* library = dynamic_cast<gv::outside::CQV2XVSJAAINet*>(wizard->appraisalLibrary());
        return library == nullptr ? nullptr : static_cast<gv::outside::FQV2XVSJAAINet*>(library->window());
    }
    void fill(const Record& appraisal, std::initializer_list<std::pair<QStringView, QString>> texts) {
        for (const auto& [column, text] : texts) {
            appraisal->SetValue(column, text);
        }
    }

    testing::EstimateFixture fixture;
    QPointer<FQV2VSEO11> wizard;
};

// The appraisal's texts with their units as the vehicle's codes and numbers.
TEST_F(Appraisal, TheTextsBecomeTheVehiclesCodesAndNumbers) {
    const struct {
        QStringView column;
        QString text;
        QStringView target;
        QVariant stored;
    } cases[] = {
        {u"TVSE-Teiinn1", u"5人"_qs, u"TVehi-Teiin1", 5},
        {u"TVSE-Teiinn1", u"5(2)人"_qs, u"TVehi-Teiin2", 2},
        {u"TVSE-Nagasa", u"4395mm"_qs, u"TVehi-Nagasa1", 439},
        {u"TVSE-Nagasa", u"440cm"_qs, u"TVehi-Nagasa1", 440},
        {u"TVSE-Sekisairyo", u"350(200)kg"_qs, u"TVehi-Sekisai2", 200},
        {u"TVSE-Jyuryo", u"1 090kg"_qs, u"TVehi-Juryo1", 1090},
        {u"TVSE-Keijyou", u"ＣＷＨ"_qs, u"TVehi-BodyKeijyo", 3},
        {u"TVSE-Keijyou", u"XX"_qs, u"TVehi-BodyKeijyo", 0},
        {u"TVSE-SalesPrice", u"1980千円"_qs, u"TVehi-NewBodyPrice", 1980000},
        {u"TVSE-SalesPrice", u"-"_qs, u"TVehi-NewBodyPrice", 1234},
        {u"TVSE-SiteiNo", u"12 345"_qs, u"TVehi-Ruibetu1", 12345},
        {u"TVSE-NKatasiki", u"DBA - MH55S"_qs, u"TVehi-Katasiki", u"DBA-MH55S"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        gclsQCCOLSVH->SetValue(u"TVehi-NewBodyPrice", 1234);
        gclsQCCOLSVH2->SetValue(u"TVSE-PetNM", u"スズキ ワゴンR"_qs);
        gclsQCCOLSVH2->SetValue(c.column, c.text);
        ASSERT_TRUE(SetVehiJAAINet(*gclsQCCOLSVH, *gclsQCCOLSVH2));
        EXPECT_EQ(gclsQCCOLSVH->GetValue(c.target).toString(), c.stored.toString());
        for (QStringView column : {u"TVSE-Teiinn1", u"TVSE-Nagasa", u"TVSE-Sekisairyo", u"TVSE-Jyuryo",
                                   u"TVSE-Keijyou", u"TVSE-SalesPrice", u"TVSE-SiteiNo", u"TVSE-NKatasiki"}) {
            gclsQCCOLSVH2->SetValue(column, QString());
        }
    }
}

// Maker, model and grade from the car name: three words give all, two no grade, one is no car
// name: one box saying how the name is read, and the vehicle as it was.
TEST_F(Appraisal, TheCarNameGivesMakerModelAndGrade) {
    const double suzuki =
        gv::vb::cdbl(gobjDbAccess->ReadRow(*gcnEstOrder, u"TMaker", u"MakerCode", u"MakerName='スズキ'"));
    gclsQCCOLSVH->SetValue(u"TVehi-Grade", u"前のグレード"_qs);
    gclsQCCOLSVH2->SetValue(u"TVSE-PetNM", u"スズキ ワゴンR FX"_qs);
    ASSERT_TRUE(SetVehiJAAINet(*gclsQCCOLSVH, *gclsQCCOLSVH2));
    EXPECT_EQ(numberOf(gclsQCCOLSVH, u"TVehi-Shamei"), suzuki);
    EXPECT_EQ(textOf(gclsQCCOLSVH, u"TVehi-Aishou2"), u"ワゴンＲ");
    EXPECT_EQ(textOf(gclsQCCOLSVH, u"TVehi-Grade"), u"FX");

    gclsQCCOLSVH2->SetValue(u"TVSE-PetNM", u"スズキ アルト"_qs);
    ASSERT_TRUE(SetVehiJAAINet(*gclsQCCOLSVH, *gclsQCCOLSVH2));
    EXPECT_EQ(textOf(gclsQCCOLSVH, u"TVehi-Grade"), u"FX");

    gclsQCCOLSVH2->SetValue(u"TVSE-PetNM", u"スズキ"_qs);
    gclsQCCOLSVH2->SetValue(u"TVSE-Teiinn1", u"4人"_qs);
    fixture.env.answer(gv::ui::Answer::Ok);
    EXPECT_FALSE(SetVehiJAAINet(*gclsQCCOLSVH, *gclsQCCOLSVH2));
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_EQ(fixture.env.messages().first().text,
              u"車名が読み取れません。メーカー・車種・グレードは空白で区切ってください。"_qs);
    EXPECT_EQ(fixture.env.messages().first().icon, gv::ui::MsgIcon::Exclamation);
    EXPECT_EQ(textOf(gclsQCCOLSVH, u"TVehi-Aishou2"), u"アルト");
    EXPECT_NE(numberOf(gclsQCCOLSVH, u"TVehi-Teiin1"), 4);
}

// Button 8 on the vehicle sold: the library gets the vehicle sold and its titles in order, the
// button is off while it is open; its data become the vehicle, the first registration is
// cleared and the header takes doors, displacement and transmission.
TEST_F(Appraisal, AnAppraisalOfTheVehicleSold) {
    wizard->xOption1(3)->setValue(true);
    gclsQCCOLSVH->SetValue(u"TVehi-ShodoNen", 2015);
    press(8);
    gv::outside::FQV2XVSJAAINet* window = appraisalWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(wizard->currentStep(), 1);
    EXPECT_FALSE(wizard->xCmdBtn(8)->Enabled());
    const auto& handed = dynamic_cast<gv::outside::CQV2XVSJAAINet*>(wizard->appraisalLibrary())->handed();
    QStringList members;
    for (const auto& h : handed) {
        members << h.member;
    }
    EXPECT_EQ(members, (QStringList{u"OwnerForm"_qs, u"CCOLVH"_qs, u"CCOLVH2"_qs, u"TitleName1"_qs,
                                    u"TitleName3"_qs, u"ID"_qs, u"BCODE"_qs, u"TCODE"_qs}));
    EXPECT_TRUE(handed[3].text.endsWith(u"【販売車両】"));

    const QStringList texts{u"スズキ ワゴンR FX"_qs,
                            u"16443"_qs,
                            u"0012"_qs,
                            QString(),
                            QString(),
                            QString(),
                            QString(),
                            QString(),
                            QString(),
                            QString(),
                            QString(),
                            QString(),
                            QString(),
                            QString(),
                            u"5"_qs,
                            u"1500cc"_qs,
                            u" CVT "_qs};
    for (int i = 0; i < texts.size(); ++i) {
        window->xFText(i)->setText(texts[i]);
    }
    fixture.env.click(window->button(0));
    EXPECT_EQ(wizard->appraisalLibrary(), nullptr);
    EXPECT_TRUE(wizard->xCmdBtn(8)->Enabled());
    EXPECT_EQ(numberOf(gclsQCCOLSVH, u"TVehi-ShodoNen"), 0);
    EXPECT_EQ(numberOf(gclsQCCOLSVH, u"TVehi-Ruibetu1"), 16443);
    EXPECT_EQ(numberOf(gclsQCCOLSVH, u"TVehi-Ruibetu2"), 12);
    EXPECT_EQ(wizard->xFVSw1(0)->Text(), u"16443");
    EXPECT_EQ(wizard->xFVSw1(1)->Text(), u"12");
    EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-Doors"), 5);
    EXPECT_EQ(textOf(gclsQCCOLEO, u"TVSE-KHaikiryou"), u"1500");
    EXPECT_EQ(textOf(gclsQCCOLEO, u"TVSE-Shift"), u"CVT");
}

// On the trade-in step the trade-in vehicle is handed and changed; the header is not. Going back
// takes nothing.
TEST_F(Appraisal, TheTradeInStepAppraisesTheTradeInOnlyAndGoingBackTakesNothing) {
    wizard->xOption1(4)->setValue(true);
    wizard->xOption1_Click(4);
    if (!wizard->xOption1(4)->Value()) {
        GTEST_SKIP() << "the sample estimate has no trade-in step";
    }
    gclsQCCOLEO->SetValue(u"TVSE-Doors", 3);
    press(8);
    ASSERT_NE(appraisalWindow(), nullptr);
    appraisalWindow()->xFText(0)->setText(u"スズキ ジムニー"_qs);
    appraisalWindow()->xFText(1)->setText(u"777"_qs);
    fixture.env.click(appraisalWindow()->button(11));
    EXPECT_NE(textOf(gclsQCCOLSVHI, u"TVehi-Ruibetu1"), u"777");
    EXPECT_TRUE(wizard->xCmdBtn(8)->Enabled());

    press(8);
    ASSERT_NE(appraisalWindow(), nullptr);
    appraisalWindow()->xFText(0)->setText(u"スズキ ジムニー"_qs);
    appraisalWindow()->xFText(1)->setText(u"777"_qs);
    appraisalWindow()->xFText(14)->setText(u"2"_qs);
    fixture.env.click(appraisalWindow()->button(0));
    EXPECT_EQ(numberOf(gclsQCCOLSVHI, u"TVehi-Ruibetu1"), 777);
    EXPECT_EQ(textOf(gclsQCCOLSVHI, u"TVehi-Aishou2"), u"ジムニー");
    EXPECT_EQ(wizard->xFVSw4(0)->Text(), u"777");
    EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-Doors"), 3);
}

// The wizard closed (はい) while the appraisal's window is open: the appraisal's window answers
// to no one afterwards, and taking its texts then changes nothing of the estimate.
TEST_F(Appraisal, AnAppraisalTakenAfterTheWizardClosedChangesNothing) {
    press(8);
    QPointer<gv::outside::FQV2XVSJAAINet> window = appraisalWindow();
    ASSERT_NE(window, nullptr);
    const QStringList estimate = testing::estimateRecords();
    fixture.env.answer(gv::ui::Answer::Yes);
    wizard->closeByPerson();
    fixture.env.advance(500);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(wizard, nullptr);
    ASSERT_TRUE(window != nullptr && window->isLoaded());
    window->xFText(0)->setText(u"スズキ ジムニー"_qs);
    window->xFText(1)->setText(u"777"_qs);
    fixture.env.click(window->button(0));
    fixture.env.advance(1000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(testing::estimateRecords(), estimate);
    ASSERT_NE(gfrmEstOrder, nullptr);
    EXPECT_TRUE(gfrmEstOrder->Enabled());
}

// Without the appraisal's address, or with a stock vehicle on a step other than the trade-in's,
// button 8 does nothing.
TEST_F(Appraisal, WithoutItsAddressOrForAStockVehicleNothingOpens) {
    fixture.workstation.setLocalSetting(u"JAAINetURL"_qs, std::nullopt);
    press(8);
    EXPECT_EQ(wizard->appraisalLibrary(), nullptr);
    fixture.workstation.setLocalSetting(u"JAAINetURL"_qs, u"https://jaai.example.jp/"_qs);
    wizard->xFVSw0(0)->setText(u"A123"_qs);
    press(8);
    EXPECT_EQ(wizard->appraisalLibrary(), nullptr);
    EXPECT_TRUE(wizard->xCmdBtn(8)->Enabled());
}

// Button 6: without a dealer page it says so; with one, the imported copy is shown and said.
TEST_F(Appraisal, TheDealerImportSaysWhetherItFoundThePage) {
    gv::browser::test::FakeBrowser browser;
    fixture.workstation.execute(u"DELETE FROM TVSSuzukiIF"_qs);
    fixture.workstation.execute(
        u"INSERT INTO TVSSuzukiIF "
        u"([TVS-SZNo],[TVS-SZFlg],[TVS-SZTName],[TVS-SZFName],[TVS-SZTIdx],[TVS-SZWebNM]) "
        u"VALUES (1,0,'TVSVehiInfo','TVehi-Grade',0,'grade'), (2,0,'TVSEstOrderInfo','TVSE-BodyPrice',0,'price')"_qs);
    fixture.env.answer(gv::ui::Answer::Ok);
    press(6);
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_EQ(fixture.env.messages().first().text, u"スズキメーカーサイトが存在しません。");

    browser.addWindow({QUrl(u"https://dealer.example.jp/SNCA8012Action.do"_qs), true, true, false,
                       gv::browser::Document({{u"INPUT"_qs, u"grade"_qs, {}, u"XG"_qs, true, false},
                                              {u"INPUT"_qs, u"price"_qs, {}, u"1580000"_qs, true, false}})});
    const double discount = wizard->xNVSw5(1)->Value().toDouble();
    fixture.env.clearMessages();
    fixture.env.answer(gv::ui::Answer::Ok);
    press(6);
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_EQ(fixture.env.messages().first().text, u"スズキメーカーサイトから取込ました。");
    EXPECT_EQ(textOf(gclsQCCOLSVH, u"TVehi-Grade"), u"XG");
    EXPECT_EQ(numberOf(gclsQCCOLSVH, u"TVehi-Shamei"), 131);
    // The totals start from the imported price less the discount.
    EXPECT_EQ(wizard->xNVSw5(0)->Value().toDouble(), 1580000);
    EXPECT_EQ(wizard->xNVSw5(2)->Value().toDouble(), 1580000 - discount);
    double parts = 0;
    for (int i = 2; i <= 8; ++i) {
        parts += wizard->xNVSw5(i)->Value().toDouble();
    }
    EXPECT_GE(wizard->xNVSw5(9)->Value().toDouble(), parts);
}

// On the sample installation's mapping, an import from a page naming スズキ for the trade-in
// shows スズキ as the maker of both vehicles: the one the import fixes and the one it looks up.
TEST_F(Appraisal, TheSampleMappingShowsTheMakerOfBothVehicles) {
    gv::browser::test::FakeBrowser browser;
    const auto input = [](const QString& name, const QString& value) {
        return gv::browser::Element{u"INPUT"_qs, name, {}, value, true, false};
    };
    browser.addWindow(
        {QUrl(u"file:///DEALERWEB/sample_SNCA8013Action.do.html"_qs), true, true, false,
         gv::browser::Document({input(u"carName"_qs, u"ワゴンＲ"_qs), input(u"tradeMaker"_qs, u"スズキ"_qs),
                                input(u"tradeCarName"_qs, u"アルト"_qs)})});
    // The page carries three of the mapping's fields: the clerk goes on with those.
    fixture.env.answer(gv::ui::Answer::Yes);
    fixture.env.answer(gv::ui::Answer::Ok);
    press(6);
    ASSERT_EQ(fixture.env.messages().size(), 2);
    EXPECT_TRUE(fixture.env.messages().first().text.contains(u"項目を読み取れませんでした。"_qs));
    EXPECT_EQ(fixture.env.messages().last().text, u"スズキメーカーサイトから取込ました。");
    EXPECT_EQ(wizard->xFVSw1(2)->Text(), u"スズキ");
    EXPECT_EQ(wizard->xFVSw1(3)->Text(), u"ワゴンＲ");
    EXPECT_EQ(wizard->xFVSw4(2)->Text(), u"スズキ");
    EXPECT_EQ(wizard->xFVSw4(3)->Text(), u"アルト");
}

// The sample mapping's trade-in (maker and name, no appraisal date) imported, confirmed and
// saved with 更新 is the estimate's trade-in on both databases.
class DealerImportSaved : public ::testing::TestWithParam<gv::db::sql::Target> {
  protected:
    DealerImportSaved() : fixture(GetParam()) {}
    testing::EstimateFixture fixture;
};

INSTANTIATE_TEST_SUITE_P(BothTargets, DealerImportSaved, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

TEST_P(DealerImportSaved, TheImportedTradeInIsSavedWithTheEstimate) {
    gv::browser::test::FakeBrowser browser;
    const auto input = [](const QString& name, const QString& value) {
        return gv::browser::Element{u"INPUT"_qs, name, {}, value, true, false};
    };
    browser.addWindow(
        {QUrl(u"file:///DEALERWEB/sample_SNCA8013Action.do.html"_qs), true, true, false,
         gv::browser::Document({input(u"carName"_qs, u"ワゴンＲ"_qs), input(u"tradeMaker"_qs, u"スズキ"_qs),
                                input(u"tradeCarName"_qs, u"アルト"_qs)})});
    QPointer<FQV2VSEO11> wizard = testing::openWizardOver(fixture);
    ASSERT_NE(wizard, nullptr);
    FQV2VSEO01* form = gfrmEstOrder;
    fixture.env.clearMessages();
    fixture.env.answer(gv::ui::Answer::Yes);
    fixture.env.answer(gv::ui::Answer::Ok);
    wizard->xCmdBtn_Click(6);
    ASSERT_EQ(fixture.env.messages().size(), 2);
    EXPECT_EQ(fixture.env.messages().last().text, u"スズキメーカーサイトから取込ました。");
    wizard->xCmdBtn_Click(10);
    fixture.env.advance(500);
    ASSERT_TRUE(wizard == nullptr || !wizard->isLoaded());
    fixture.env.clearMessages();
    form->xCmdBtn_Click(0);
    ASSERT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集"))
        << fixture.env.messageTexts().join(u'|').toStdString();
    gv::db::Connection& db = fixture.workstation.db();
    EXPECT_EQ(gv::db::testing::rowsOf(
                  db, u"SELECT [TVSE-TradeIn] FROM TVSEstOrderInfo WHERE [TVSE-OrderNo] = 1"_qs),
              QList<QStringList>{{"2"}});
    EXPECT_EQ(gv::db::testing::rowsOf(db,
                                      u"SELECT [TVehi-Aishou2] FROM TVSVehiInfo WHERE [TVSE-OrderNo] = 1 AND "
                                      u"[TVSE-OrderNo2] = 1"_qs),
              QList<QStringList>{{"アルト"}});
    EXPECT_EQ(
        gv::db::testing::rowsOf(db, u"SELECT COUNT(*) FROM TVSEstOrderInVehi WHERE [TVSE-OrderNo] = 1"_qs),
        QList<QStringList>{{"1"}});
    // The page gave no appraisal date: none is stored (and so none printed), as the estimate
    // opened again reads it.
    fixture.close();
    ASSERT_NE(fixture.open(1, 1), nullptr);
    EXPECT_EQ(numberOf(gclsCCOLEOI, u"TVSE-SateiDT"), 0);
}

// F7 pressed three times on one page for an estimate whose trade-in was appraised: what 確定
// and 更新 store, the trade-in's price and the payment total, is what one press stores.
TEST_P(DealerImportSaved, ThreeImportsOnOnePageStoreWhatOneStores) {
    gv::browser::test::FakeBrowser browser;
    browser.addWindow(
        {QUrl(u"file:///DEALERWEB/sample_SNCA8013Action.do.html"_qs), true, true, false,
         gv::browser::Document({{u"INPUT"_qs, u"tradeCarName"_qs, {}, u"アルト"_qs, true, false}})});
    QList<QStringList> stored[2];
    for (const int presses : {1, 3}) {
        SCOPED_TRACE(presses);
        QPointer<FQV2VSEO11> wizard = testing::openWizardOver(fixture);
        ASSERT_NE(wizard, nullptr);
        FQV2VSEO01* form = gfrmEstOrder;
        gclsQCCOLEO->SetValue(u"TVSE-TradeIn", 2);
        gclsQCCOLEO->SetValue(u"TVSE-InVehiVL", 200000);
        gclsQCCOLEOI->SetValue(u"TVSE-SateiVL", 200000);
        gclsQCCOLEOI->SetValue(u"TVSE-RecyclVL", 9870);
        gclsQCCOLEOI->SetValue(u"TVSE-SateiDT", gv::value(gv::OaDate::fromDate(QDate(2026, 6, 1))));
        for (int press = 0; press < presses; ++press) {
            fixture.env.clearMessages();
            fixture.env.answer(gv::ui::Answer::Yes);  // the page lacks most of the sample's fields
            fixture.env.answer(gv::ui::Answer::Ok);
            wizard->xCmdBtn_Click(6);
            fixture.env.advance(500);
            ASSERT_EQ(fixture.env.messages().size(), 2)
                << fixture.env.messageTexts().join(u'|').toStdString();
        }
        wizard->xCmdBtn_Click(10);
        fixture.env.advance(500);
        fixture.env.clearMessages();
        form->xCmdBtn_Click(0);
        ASSERT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集"))
            << fixture.env.messageTexts().join(u'|').toStdString();
        stored[presses == 1 ? 0 : 1] = gv::db::testing::rowsOf(
            fixture.workstation.db(),
            u"SELECT h.[TVSE-InVehiVL], h.[TVSE-PaymentVL], h.[TVSE-ATotal], i.[TVSE-SateiVL] FROM "
            u"TVSEstOrderInfo h "
            u"JOIN TVSEstOrderInVehi i ON i.[TVSE-OrderNo] = h.[TVSE-OrderNo] WHERE h.[TVSE-OrderNo] = 1"_qs);
        fixture.close();
    }
    ASSERT_EQ(stored[0].size(), 1);
    EXPECT_EQ(stored[0].first().first(), u"200000");
    EXPECT_EQ(stored[1], stored[0]);
}

}  // namespace
}  // namespace garavio::estimate
