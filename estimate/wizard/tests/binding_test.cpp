// The wizard's controls showing the working records and collecting them back: numbers and
// texts by their DataField, the lists by code or fitted text, the era dates, the names shown for
// codes, the estimate number, the remembered fee amounts and the tax panels.
#include <gtest/gtest.h>

#include <QPointer>

#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/read_back.h"
#include "estimate/wizard/fqv2vseo11.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/ui/text_box.h"
#include "platform/values/oa_date.h"
#include "platform/values/sjis.h"
#include "platform/values/vb.h"

namespace garavio::estimate {
namespace {

using testing::numberOf;
using testing::textOf;

// Wraps a calendar day as the OaDate value the date columns take. Where a test wants a column
// without a date it stores a plain 0 instead.
gv::Value dateOf(int y, int m, int d) {
    return gv::value(gv::OaDate::fromDate(QDate(y, m, d)));
}

// Each test writes to the global working records (the gclsQ… ones), lets the wizard show or
// collect them, then reads the other side. The records are globals, not members, so a test has to
// set every column its result depends on.
class Binding : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests use the wizard
        // without checking it for null.
        FQV2VSEO01* form = fixture.open(1, 1);
        ASSERT_NE(form, nullptr);
        form->xCmdBtn_Click(0);
        form->xCmdBtn_Click(9);
        // The lookup is by name and the cast is unchecked, so the string and the class must stay
        // in step. It comes after the two clicks because the dialog has to be open to be found.
        wizard = static_cast<FQV2VSEO11*>(form->dialog(QStringLiteral("FQV2VSEO11")));
        ASSERT_NE(wizard, nullptr);
        fixture.env.clearMessages();
    }
    // Shows the working records, then collects them.
    void showAndCollect() {
        // Showing must come first: a collection overwrites the records from the controls, so
        // without it the values a test has just stored would be replaced by whatever the controls
        // held before.
        wizard->ShowEstimateData();
        wizard->CollectEstimateData();
    }

    testing::EstimateFixture fixture;
    // A QPointer turns null when the form is destroyed, so it does not dangle if the wizard goes
    // before the fixture.
    QPointer<FQV2VSEO11> wizard;
};

TEST_F(Binding, TheEstimateNumberNamesANewEstimateOrTheNumber) {
    // The number 0 stands for an estimate not numbered yet and gives the "new" caption; 57 is put
    // into the caption itself.
    for (const auto& [number, caption] :
         {std::pair{0.0, QStringLiteral("新規見積注文")}, std::pair{57.0, QStringLiteral("見積書　№57")}}) {
        gclsQCCOLEO->SetValue(u"TVSE-OrderNo", number);
        wizard->ShowEstimateData();
        EXPECT_EQ(wizard->xLVSInfo(0)->Caption(), caption);
    }
}

TEST_F(Binding, NumericTextsLoseTheirLeadingZerosExceptInTheFirstRowsAndTheChassisNumbers) {
    struct Case {
        Record record;
        QStringView column;
        gv::ui::Field* field;
        QString stored;
        QString shown;
    };
    // The stripped columns turn "0012" into "12", and a lone "0" into an empty text because
    // nothing is left of it. The last row shows that a text that is not a number passes unchanged.
    const Case cases[] = {
        {gclsQCCOLSVH, u"TVehi-Ruibetu1", wizard->xFVSw1(0), "0012", "12"},
        {gclsQCCOLSVH, u"TVehi-Grade", wizard->xFVSw1(4), "0012", "12"},
        {gclsQCCOLSVH, u"TVehi-Grade", wizard->xFVSw1(4), "0", ""},
        {gclsQCCOLSVHI, u"TVehi-Ruibetu1", wizard->xFVSw4(0), "0012", "12"},
        {gclsQCCOLEOAI, u"TVSE-FuzokuNM2", wizard->xFVSwF2(1), "0012", "12"},
        {gclsQCCOLEOAI, u"TVSE-FuzokuNM1", wizard->xFVSwF2(0), "0012", "0012"},
        {gclsQCCOLSVH, u"TVSE-VehiID", wizard->xFVSw0(0), "0012", "0012"},
        {gclsQCCOLSVH, u"TVehi-ShataiNo", wizard->xFVSw1(7), "0012", "0012"},
        {gclsQCCOLSVHI, u"TVehi-ShataiNo", wizard->xFVSw4(5), "0012", "0012"},
        {gclsQCCOLEOAI, u"TVSE-FuzokuNM2", wizard->xFVSwF2(1), "ナビ", "ナビ"},
    };
    for (const Case& c : cases) {
        // The cases share records and controls. The two TVehi-Grade rows follow each other on
        // purpose: the field still reads "12" when "0" is stored, so the empty text proves that
        // showing clears it.
        c.record->SetValue(c.column, c.stored);
        wizard->ShowEstimateData();
        EXPECT_EQ(c.field->Text(), c.shown)
            << c.column.toString().toStdString() << " " << c.stored.toStdString();
    }
}

TEST_F(Binding, ListTextsAreStoredNarrowedAndCutToTheirColumnsBytes) {
    // Thirty full-width kana take 60 bytes in Shift-JIS but 30 once narrowed to half width. A
    // 30-byte column therefore keeps them all, a 20-byte one keeps 20 and the 5-byte one keeps 5.
    const QString thirty(30, QChar(u'ア'));
    struct Case {
        gv::ui::Combo* list;
        Record record;
        QStringView column;
        int bytes;
    };
    const Case cases[] = {
        {wizard->xCVS(2), gclsQCCOLEO, u"TVSE-ColorNM", 20},
        {wizard->xCVS(3), gclsQCCOLEO, u"TVSE-HKeitai", 30},
        {wizard->xCVS(4), gclsQCCOLEO, u"TVSE-Hkikan", 30},
        {wizard->xCVS(5), gclsQCCOLEO, u"TVSE-HKm", 30},
        {wizard->xCVS(6), gclsQCCOLEOI, u"TVSE-SAteiHTen", 10},
        {wizard->xCVS(9), gclsQCCOLSVHI2, u"TVSE-ColorNM", 20},
        {wizard->xCVS(10), gclsQCCOLSVHI2, u"TVSE-Shift", 5},
    };
    for (const Case& c : cases) {
        // With no entry selected, the typed text is all the collection has to go by.
        c.list->setListIndex(-1);
        c.list->setText(thirty);
        wizard->CollectEstimateData();
        const QString stored = textOf(c.record->GetValue(c.column));
        EXPECT_EQ(gv::sjis::byteLength(stored), c.bytes) << c.column.toString().toStdString();
        // The byte count alone would not prove the narrowing: five full-width kana also fill a
        // 10-byte column exactly.
        EXPECT_TRUE(stored.startsWith(QStringLiteral("ｱ"))) << "narrowed to half-width kana";
    }
}

TEST_F(Binding, ACodeWithoutAListEntryShowsNoSelectionAndIsCollectedAsZero) {
    // The list has no entry for code 3, so the round trip loses it: the selection is -1 and the
    // record comes back as 0. Code 22 has an entry and survives.
    gclsQCCOLEO->SetValue(u"TVSE-Tanto", 3);
    showAndCollect();
    EXPECT_EQ(wizard->xCVS(0)->ListIndex(), -1);
    EXPECT_EQ(numberOf(gclsQCCOLEO->GetValue(u"TVSE-Tanto")), 0);
    gclsQCCOLEO->SetValue(u"TVSE-Tanto", 22);
    showAndCollect();
    // This has to be fatal, since the next line uses the index to read the entry's code.
    ASSERT_GE(wizard->xCVS(0)->ListIndex(), 0);
    EXPECT_EQ(wizard->xCVS(0)->ItemData(wizard->xCVS(0)->ListIndex()), 22);
    EXPECT_EQ(numberOf(gclsQCCOLEO->GetValue(u"TVSE-Tanto")), 22);
}

TEST_F(Binding, FeeAmountsAreRememberedAsWholeYenHalvesToEven) {
    // A tie goes to the even neighbour: 1234.5 falls to 1234 while 1235.5 rises to 1236. Each
    // amount is exact in binary, so these are true ties.
    for (const auto& [amount, remembered] :
         {std::pair{1234.5, 1234}, std::pair{1235.5, 1236}, std::pair{-2.5, -2}}) {
        gclsQCCOLEOA->SetValue(u"TVSE-AgencyVL1", amount);
        gclsQCCOLEOL->SetValue(u"TVSE-HikaVL1", amount);
        wizard->ShowEstimateData();
        // The control's WhatsThisHelpID property doubles as the store for the remembered amount,
        // so it must not be given a real help number.
        EXPECT_EQ(wizard->xNVSwZ3(0)->WhatsThisHelpID(), remembered) << amount;
        EXPECT_EQ(wizard->xNVSwA3(4)->WhatsThisHelpID(), remembered) << amount;
    }
}

TEST_F(Binding, AFirstRegistrationYearWithoutAMonthStaysSoForBothVehiclesAcrossTwoCollections) {
    for (const Record& vehicle : {gclsQCCOLSVH, gclsQCCOLSVHI}) {
        vehicle->SetValue(u"TVehi-ShodoNen", 2015);
        vehicle->SetValue(u"TVehi-ShodoTuki", 0);
    }
    wizard->ShowEstimateData();
    // Heisei years are the western year less 1988, so 2015 shows as 27. Fields 6 and 7 belong to
    // the first vehicle, 15 and 16 to the other.
    EXPECT_EQ(numberOf(wizard->xNDate(6)->Value()), 27) << "平成27年";
    EXPECT_EQ(numberOf(wizard->xNDate(7)->Value()), 0);
    EXPECT_EQ(numberOf(wizard->xNDate(15)->Value()), 27);
    EXPECT_EQ(numberOf(wizard->xNDate(16)->Value()), 0);
    // Nothing is shown again between the passes, so the second collects the controls as the first
    // left them. A month filled in by the first pass would surface here.
    for (int collection = 1; collection <= 2; ++collection) {
        wizard->CollectEstimateData();
        for (const Record& vehicle : {gclsQCCOLSVH, gclsQCCOLSVHI}) {
            EXPECT_EQ(numberOf(vehicle->GetValue(u"TVehi-ShodoNen")), 2015) << collection;
            EXPECT_EQ(numberOf(vehicle->GetValue(u"TVehi-ShodoTuki")), 0) << collection;
        }
        EXPECT_EQ(numberOf(wizard->xNDate(7)->Value()), 0);
        EXPECT_EQ(numberOf(wizard->xNDate(16)->Value()), 0);
    }
}

TEST_F(Binding, AVehicleWithoutCodesOrDatesLeavesNothingOfThePreviousOne) {
    gclsQCCOLSVH->SetValue(u"TVehi-Shamei", 1);
    gclsQCCOLSVH->SetValue(u"TVehi-AishouMkCd", 1);
    gclsQCCOLSVH->SetValue(u"TVehi-Aishou", 1);
    gclsQCCOLSVH->SetValue(u"TVehi-PlateRiku", 1);
    gclsQCCOLSVH->SetValue(u"TVehi-ShodoNen", 2018);
    gclsQCCOLSVH->SetValue(u"TVehi-ShodoTuki", 4);
    gclsQCCOLEO->SetValue(u"TVSE-ShakenDT", dateOf(2027, 4, 30));
    wizard->ShowEstimateData();
    // Makes sure the previous vehicle's codes did reach the tags; otherwise the checks after
    // clearing could pass with nothing to clear.
    ASSERT_EQ(wizard->xFVSw1(2)->Tag(), QStringLiteral("1"));
    ASSERT_EQ(wizard->xFVSw1(3)->Tag(), QStringLiteral("1,1"));

    for (QStringView column : {u"TVehi-Shamei", u"TVehi-AishouMkCd", u"TVehi-Aishou", u"TVehi-PlateRiku",
                               u"TVehi-ShodoNen", u"TVehi-ShodoTuki"}) {
        gclsQCCOLSVH->SetValue(column, 0);
    }
    gclsQCCOLSVH->SetValue(u"TVehi-Aishou2", QString());
    gclsQCCOLEO->SetValue(u"TVSE-ShakenDT", 0);
    showAndCollect();
    // The two kinds of tag empty differently: a single code becomes "0", while the pair "1,1"
    // becomes an empty text and not "0,0".
    EXPECT_EQ(wizard->xFVSw1(2)->Tag(), QStringLiteral("0"));
    EXPECT_EQ(wizard->xFVSw1(3)->Tag(), QString());
    EXPECT_EQ(wizard->xFVSw1(10)->Tag(), QStringLiteral("0"));
    EXPECT_TRUE(wizard->xFVSw1(2)->Text().isEmpty());
    for (int field : {6, 7, 9, 10, 11}) {
        EXPECT_EQ(numberOf(wizard->xNDate(field)->Value()), 0) << field;
    }
    for (QStringView column : {u"TVehi-Shamei", u"TVehi-AishouMkCd", u"TVehi-Aishou", u"TVehi-PlateRiku",
                               u"TVehi-ShodoNen", u"TVehi-ShodoTuki"}) {
        EXPECT_EQ(numberOf(gclsQCCOLSVH->GetValue(column)), 0) << column.toString().toStdString();
    }
    EXPECT_EQ(numberOf(gclsQCCOLEO->GetValue(u"TVSE-ShakenDT")), 0);
}

TEST_F(Binding, AnEmptyEstimateDateShowsTheNewestEraAndKeepsItsFields) {
    // The fields and the era are set beforehand so that the test can tell what showing touches:
    // the era list moves from 1 to 0, the fields keep their values.
    wizard->xNDate(0)->setValue(5);
    wizard->xNDate(1)->setValue(6);
    wizard->xNDate(2)->setValue(7);
    wizard->xCDgg(0)->setListIndex(1);
    gclsQCCOLEO->SetValue(u"TVSE-SakuDT", 0);
    wizard->ShowEstimateData();
    EXPECT_EQ(wizard->xCDgg(0)->ListIndex(), 0);
    EXPECT_EQ(numberOf(wizard->xNDate(0)->Value()), 5);
    EXPECT_EQ(numberOf(wizard->xNDate(2)->Value()), 7);
    // A date is shown in the era of the day itself, and stored back as the same day.
    gclsQCCOLEO->SetValue(u"TVSE-ContractDT", dateOf(2019, 4, 30));
    // 30 April 2019 is the last day of Heisei and Reiwa begins the next day, so the year alone
    // could not decide the era.
    showAndCollect();
    EXPECT_EQ(numberOf(wizard->xNDate(3)->Value()), 31) << "平成31年4月30日";
    EXPECT_EQ(gv::vb::cdate(gclsQCCOLEO->GetValue(u"TVSE-ContractDT")).date(), QDate(2019, 4, 30));
}

TEST_F(Binding, TheTaxSettingShowsItsPanelAndOpensTheItemTaxesWithoutARate) {
    ASSERT_TRUE(gblnBodyTaxRT);
    // Chosen by the person first: choosing it applies the general rate to every item, which
    // showing the same setting again does not repeat.
    wizard->xOpTax(1)->setValue(true);
    gclsQCCOLEO->SetValue(u"TVSE-TaxFLG", 1);
    gclsQCCOLEO->SetValue(u"TVSE-AccessoryRT", 0);
    gclsQCCOLEO->SetValue(u"TVSE-BodyTaxRT", 10);
    // Both fields start closed, so an open field 19 afterwards can only come from showing its rate
    // of 0.
    wizard->xNVSw5(19)->setEnabled(false);
    wizard->xNVSw5(18)->setEnabled(false);
    wizard->ShowEstimateData();
    EXPECT_TRUE(wizard->TaxEnvPanel()->Visible());
    EXPECT_TRUE(wizard->xOpTax(1)->Value());
    EXPECT_TRUE(wizard->FrameTax()->Visible());
    EXPECT_TRUE(wizard->xNVSw5(19)->Enabled());
    EXPECT_EQ(wizard->xNVSw5(19)->BackColor(), 0xFFFFFFu);
    EXPECT_FALSE(wizard->xNVSw5(18)->Enabled()) << "an item with a rate stays as it was";

    gclsQCCOLEO->SetValue(u"TVSE-TaxFLG", 2);
    wizard->ShowEstimateData();
    EXPECT_TRUE(wizard->xOpTax(1)->Value()) << "an unknown setting changes neither option";
    EXPECT_TRUE(wizard->FrameTax()->Visible());

    gclsQCCOLEO->SetValue(u"TVSE-TaxFLG", 0);
    wizard->ShowEstimateData();
    EXPECT_TRUE(wizard->xOpTax(0)->Value());
    EXPECT_FALSE(wizard->FrameTax()->Visible());

    // The flag hides the panel whatever setting the record holds. It is a global, so it is put
    // back below for the tests that follow; the checks between are non-fatal and cannot skip that.
    gblnBodyTaxRT = false;
    wizard->ShowEstimateData();
    EXPECT_FALSE(wizard->TaxEnvPanel()->Visible());
    EXPECT_FALSE(wizard->xNVSw5(24)->Visible());
    gblnBodyTaxRT = true;
}

TEST_F(Binding, TheBodyPriceOfStepOneStandsAndFreeItemCaptionsAreNamedOnce) {
    // Two controls hold a body price. With 1000000 in one and 2000000 in the other, the stored
    // amount tells which one the collection lets stand.
    wizard->xNVSw5(0)->setValue(1000000);
    wizard->xNVS(0)->setValue(2000000);
    wizard->CollectEstimateData();
    EXPECT_EQ(numberOf(gclsQCCOLEO->GetValue(u"TVSE-BodyPrice")), 2000000);

    // The name goes into gclsCCOLEO, not the working gclsQCCOLEO, and before the new wizard is
    // shown, because the caption is taken at opening. The later change to the working record
    // leaves it alone.
    gclsCCOLEO->SetValue(u"TVSE-FreeNM3", QStringLiteral("コーティング"));
    FQV2VSEO11 fresh;
    fresh.show(wizard);
    EXPECT_EQ(fresh.xNVSw5(5)->Caption(), QStringLiteral("コーティング"));
    gclsQCCOLEO->SetValue(u"TVSE-FreeNM3", QStringLiteral("延長保証"));
    fresh.ShowEstimateData();
    EXPECT_EQ(fresh.xNVSw5(5)->Caption(), QStringLiteral("コーティング"));
    // Closing asks a question, so the answer has to be queued before the unload.
    fixture.env.answer(gv::ui::Answer::Yes);
    fresh.unload();
}

TEST_F(Binding, WithoutSecondVehicleRecordsTheirSixControlsAreNeitherShownNorCollected) {
    const Record second = gclsCCOLSVH2;
    // This one pointer decides whether the second vehicle's controls take part, even though both
    // working records still exist. The old value is kept to be put back.
    gclsCCOLSVH2 = nullptr;
    gclsQCCOLSVHI2->SetValue(u"TVSE-Doors", QStringLiteral("5"));
    gclsQCCOLSVH2->SetValue(u"TVSE-Sobihin", QStringLiteral("ナビ"));
    // Controls and records get different values (3 against 5), so both sides staying as they were
    // rules out a transfer in either direction. Once the pointer is back, the same call shows 5.
    wizard->xFVSw4(13)->setText(QStringLiteral("3"));
    wizard->xTVSw1(0)->setText(QStringLiteral("ETC"));
    wizard->xCVS(10)->setText(QStringLiteral("MT"));
    showAndCollect();
    EXPECT_EQ(wizard->xFVSw4(13)->Text(), QStringLiteral("3"));
    EXPECT_EQ(wizard->xTVSw1(0)->Text(), QStringLiteral("ETC"));
    EXPECT_EQ(wizard->xCVS(10)->Text(), QStringLiteral("MT"));
    EXPECT_EQ(textOf(gclsQCCOLSVHI2->GetValue(u"TVSE-Doors")), QStringLiteral("5"));
    EXPECT_EQ(textOf(gclsQCCOLSVH2->GetValue(u"TVSE-Sobihin")), QStringLiteral("ナビ"));
    gclsCCOLSVH2 = second;
    showAndCollect();
    EXPECT_EQ(wizard->xFVSw4(13)->Text(), QStringLiteral("5"));
    EXPECT_EQ(textOf(gclsQCCOLSVH2->GetValue(u"TVSE-Sobihin")), QStringLiteral("ナビ"));
}

TEST_F(Binding, TheTradeInsWeightTaxIsAskedAtEveryCollection) {
    // 99999 is only a marker. The test asks that a collection replaces it, not which amount comes
    // in.
    gclsQCCOLEOI->SetValue(u"TVSE-JyuuryouZei", 99999);
    wizard->CollectEstimateData();
    EXPECT_NE(numberOf(gclsQCCOLEOI->GetValue(u"TVSE-JyuuryouZei")), 99999);
}

// Showing the working copy runs the rate's handling even when the rate shown does not change:
// a rate of 0 opens the contained-tax field for entry, any other closes it.
TEST_F(Binding, ShowingTheRateAppliesItEvenWhenItStaysTheSame) {
    for (const double rate : {0.0, 0.0, 10.0, 10.0}) {
        gclsQCCOLEO->SetValue(u"TVSE-ZeiPer", rate);
        // Puts the field in the opposite state first. On the second 0 and the second 10 the rate
        // does not change, so only handling that runs regardless can correct it.
        wizard->xNVSw5(10)->setEnabled(rate != 0);
        wizard->ShowEstimateData();
        EXPECT_EQ(wizard->xNVSw5(10)->Enabled(), rate == 0) << rate;
    }
}

}  // namespace
}  // namespace garavio::estimate
