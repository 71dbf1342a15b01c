// The two weight-tax payment forms as a caller opens them: the fill with its tax amount and
// age-surcharge choice, the category and its weights, the option rules, and the rows each print
// writes into its stored layout.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

#include "foundation/ctrace.h"
#include "foundation/form_values.h"
#include "outside/entry_registry.h"
#include "platform/report/paint.h"
#include "platform/report/report.h"
#include "platform/report/testing/fake_print_system.h"
#include "platform/report/testing/pdf_probe.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/record.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/drop.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/vb.h"
#include "prints/template/print_records.h"
#include "prints/template/weight_tax_at_due.h"
#include "prints/weight_tax/light/cqv2xd621001.h"
#include "prints/weight_tax/light/fqv2xd621001.h"
#include "prints/weight_tax/light/mqv2xd621001.h"
#include "prints/weight_tax/standard/cqv2xd601003.h"
#include "prints/weight_tax/standard/fqv2xd601003.h"
#include "prints/weight_tax/standard/mqv2xd601003.h"
#include "schema/layout_database.h"
#include "schema/testing/workstation.h"

namespace garavio::prints {
namespace {

using gv::suite::Record;
using gv::ui::Answer;

// Compared in full with the box text, so a change of wording in the form has to be made here too.
const QString kWarning = u"車検満期日が継続車検期間外です。自動車重量税額をご確認ください。"_qs;

// The records an editor hands over, adjustable before the form opens.
struct Records {
    Record vehicle, customer, own, store;
};

class WeightTaxForms : public ::testing::Test {
  protected:
    // A failed ASSERT here keeps the test body from running, so no form opens without its layout
    // database. The path is set before any form is opened because printing reads the rows from
    // that file.
    void SetUp() override {
        ctrace().setLogPath(dir.filePath(u"Error.log"_qs));
        layoutPath = dir.filePath(u"layout.db"_qs);
        ASSERT_TRUE(gv::schema::prepareLayoutDatabase(layoutPath));
        ws.setLocalSetting(u"LayoutDataBasePath"_qs, layoutPath);
        // The sample vehicles of the age bands would warn at every opening; a test that wants
        // the warning gives them a due date.
        setDue(121, std::nullopt);
        setDue(122, std::nullopt);
    }
    // Unloads the forms a test left open, also after an ASSERT ended it early. The special measure
    // is set outside the fixture, so it is reset here to keep one test's replacement from reaching
    // the next. The trace writes its log into dir, which goes away with the fixture.
    void TearDown() override {
        for (auto& entry : entries) {
            if (entry->form() != nullptr) {
                entry->form()->unload();
            }
        }
        setSpecialMeasure({});
        releaseCtrace();
    }

    Record read(const QString& sql) { return readRecord(ws.db(), sql, {}); }
    // Sets the vehicle's current inspection due date `days` from today; no value removes it.
    void setDue(int vehicle, std::optional<int> days) {
        // The old row goes first, so the vehicle has one current due date at most. The new date
        // counts from local midnight, which keeps the distance to today in whole days whatever the
        // hour: 46 is 46 days, and -1 is yesterday.
        ws.execute(u"DELETE FROM TVehi3Info WHERE [TVehi3-No]=%1 AND [TVehi3-FLG]=1"_qs.arg(vehicle));
        if (days) {
            ws.execute(
                u"INSERT INTO TVehi3Info ([TVehi3-No], [TVehi3-FLG], [TVehi3-FLGNo], [TVehi3-ActiveFLG], "
                u"[TVehi3-MankiBi]) VALUES (%1, 1, 1, 0, datetime('now', 'localtime', 'start of day', "
                u"'%2 days'))"_qs.arg(vehicle)
                    .arg(*days));
        }
    }
    // Opens the standard (or light) form for a vehicle; `warned` answers the warning box that the
    // first activation shows.
    WeightTaxForm* open(bool light, int vehicle, const std::function<void(Records&)>& adjust = {},
                        bool warned = false) {
        // Reads the four records, lets the test change them, and only then hands them to the
        // entry, so the fill already sees the changes.
        Records r;
        r.vehicle = read(u"SELECT * FROM TVehiInfo WHERE [TVehi-No]=%1"_qs.arg(vehicle));
        // The customer is the one the vehicle names in TVehi-Tokuisaki, and the same record is
        // later handed over through both setCCOLSU and setCCOLZU.
        r.customer = read(u"SELECT * FROM TUserInfo WHERE [TUser-No]=%1"_qs.arg(
            gv::vb::clng(r.vehicle->GetValue(u"TVehi-Tokuisaki"))));
        r.own = read(u"SELECT * FROM TSelfInfo WHERE [TSelfInfo-BranchCD]=1"_qs);
        r.store = read(u"SELECT * FROM TTenpoInfo WHERE BranchCD=1 AND TCODE=1 AND Youto=0"_qs);
        if (adjust) {
            adjust(r);
        }
        // The editions differ here in the entry class and the print ID; the rest goes through the
        // common PrintEntry.
        std::unique_ptr<PrintEntry> entry;
        if (light) {
            entry = std::make_unique<CQV2XD621001>();
        } else {
            entry = std::make_unique<CQV2XD601003>();
        }
        entry->setCCOLVH(r.vehicle);
        entry->setCCOLSU(r.customer);
        entry->setCCOLZU(r.customer);
        entry->setCCOLSL(r.own);
        entry->setCCOLTM(r.store);
        // Taken from the store record after the adjustment, so a test that changes TCODE there
        // changes the entry's number with it. Without a store the number is 0.
        entry->setTCODE(gv::vb::clng(r.store ? r.store->GetValue(u"TCODE") : gv::Value(0)));
        entry->setPrintID(light ? 621001 : 601003);
        // Queued before ShowForm, because the box appears while that call is still running.
        if (warned) {
            env.answer(Answer::Ok);
        }
        // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(entry->ShowForm());
        auto* form = static_cast<WeightTaxForm*>(entry->form());
        // The entry is kept until the fixture ends, as the returned form is reached through it.
        // Moving the unique_ptr does not move the entry, so the form pointer stays valid.
        entries.push_back(std::move(entry));
        return form;
    }
    FQV2XD601003* openStandard(int vehicle, const std::function<void(Records&)>& adjust = {},
                               bool warned = false) {
        // The cast holds because open is called with light false, which creates the standard
        // entry.
        return static_cast<FQV2XD601003*>(open(false, vehicle, adjust, warned));
    }
    // Field 3 is the tax in both editions, so tests of either can use this.
    static std::int32_t tax(const WeightTaxForm& form) { return gv::vb::clng(form.xNNkin(3)->Value()); }

    gv::ui::test::TestEnv env;
    gv::schema::testing::Workstation ws;
    QTemporaryDir dir;
    QString layoutPath;
    gv::report::testing::FakePrintSystem printers{{u"A"_qs, u"B"_qs}, u"B"_qs};
    // Declared last and so destroyed first: the entries go while the printers, the directory, the
    // workstation and the environment they worked with still exist.
    std::vector<std::unique_ptr<PrintEntry>> entries;
};

// --- the tax amount and the age-surcharge choice ------------------------------------------------

TEST_F(WeightTaxForms, TheTaxAndTheAgeSurchargeChoiceFollowTheBandAndTheFortyFiveDays) {
    // Vehicle 121: code 103, two years, private use, in the 13-year band: base column
    // TJyuryo2Y1 24,600, its 13-year column 34,200. Vehicle 122 is in the 18-year band (code 104:
    // 13-year column 45,600, 18-year column 50,400).
    struct Case {
        const char* what;
        int vehicle;
        std::optional<int> due;  // days from today
        std::function<void(Records&)> adjust;
        // A negative amount means that the case does not check the tax.
        std::int32_t amount;
        // Also passed to open as `warned`: the choice panel and the warning are expected to appear
        // together.
        bool choice;
    };
    // The cases from today to 45 days ahead give no choice, while 46 days ahead or one day past
    // does. The computed tax is the same on both sides of these limits. Without a due date or
    // without an age band there is no choice either, and a validity of five years, which has no
    // base column, gives a tax of 0.
    const Case cases[] = {
        {"code 0: the stored tax", 121, 200,
         [](Records& r) {
             // Code 0 makes the form take the stored tax as it is, so 9,999 must appear although
             // the vehicle is in an age band and its due date lies far ahead.
             r.vehicle->SetValue(u"TVehi-JuryoZeiCD", 0);
             r.vehicle->SetValue(u"TVehi-JuryoZei", 9999);
         },
         9999, false},
        {"no current due date: today's tax", 121, std::nullopt, {}, 34200, false},
        {"due in 45 days", 121, 45, {}, 34200, false},
        {"due in 46 days", 121, 46, {}, 34200, true},
        {"due today", 121, 0, {}, 34200, false},
        {"due yesterday", 121, -1, {}, 34200, true},
        {"18-year band", 122, 120, {}, 50400, true},
        {"no age band", 1, 200, {}, -1, false},
        {"no base column", 121, 200, [](Records& r) { r.vehicle->SetValue(u"TVehi-YukoNen", 5); }, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setDue(c.vehicle, c.due);
        WeightTaxForm& form = *open(false, c.vehicle, c.adjust, c.choice);
        if (c.amount >= 0) {
            EXPECT_EQ(tax(form), c.amount);
        }
        EXPECT_EQ(form.JyuRyoPrefix_Panel()->Visible(), c.choice);
        // The list must hold a message before back() may be called on it, hence the fatal
        // assertion first.
        if (c.choice) {
            ASSERT_FALSE(env.messages().isEmpty());
            EXPECT_EQ(env.messages().back().text, kWarning);
            EXPECT_EQ(env.messages().back().title, form.Caption());
            EXPECT_EQ(env.messages().back().icon, gv::ui::MsgIcon::Exclamation);
        }
        // Shown at the first activation only.
        const auto shown = env.messages().size();
        // Another form takes the activation and gives it back, which makes this the second
        // activation. The message count is compared with the one before, not with 0, because
        // messages of earlier cases stay in the list.
        gv::ui::Form other(u"Other"_qs);
        other.show();
        env.activate(form);
        EXPECT_EQ(env.messages().size(), shown);
        EXPECT_TRUE(form.pendingWarning().isEmpty());
        other.unload();
        form.unload();
    }
}

// Both amounts are offered with neither option selected, while the tax field already holds the
// higher, computed amount. Choosing an option copies the amount from its Tag into the tax.
TEST_F(WeightTaxForms, TheChoiceOffersTheLowerAndTheComputedAmountAndTheChosenOneIsTheTax) {
    struct Case {
        int vehicle;
        const char16_t* standardCaption;
        const char16_t* overCaption;
        const char16_t* standardTag;
        const char16_t* overTag;
    };
    // The lower amount is that of the band below the vehicle's own: for the 13-year band the base
    // column, 24,600, and for the 18-year band the 13-year column, 45,600. Captions carry
    // full-width years and a grouped amount, while tags hold bare digits that can be read back as
    // a number.
    const Case cases[] = {
        {121, u"１３年未満の時の重量税:24,600円", u"１３年経過の時の重量税:34,200円", u"24600", u"34200"},
        {122, u"１３年経過の時の重量税:45,600円", u"１８年経過の時の重量税:50,400円", u"45600", u"50400"},
    };
    for (const Case& c : cases) {
        setDue(c.vehicle, 120);
        for (bool light : {false, true}) {
            // The last digit of the trace is the edition: 1210 is vehicle 121 on the standard
            // form, 1211 the same vehicle on the light one.
            SCOPED_TRACE(c.vehicle * 10 + int(light));
            WeightTaxForm& form = *open(light, c.vehicle, {}, true);
            EXPECT_EQ(form.xOptStd()->Caption(), QString::fromUtf16(c.standardCaption));
            EXPECT_EQ(form.xOptOvr()->Caption(), QString::fromUtf16(c.overCaption));
            EXPECT_EQ(form.xOptStd()->Tag(), QString::fromUtf16(c.standardTag));
            EXPECT_EQ(form.xOptOvr()->Tag(), QString::fromUtf16(c.overTag));
            EXPECT_FALSE(form.xOptStd()->Value());
            EXPECT_FALSE(form.xOptOvr()->Value());
            const std::int32_t computed = tax(form);
            EXPECT_EQ(QString::number(computed), QString::fromUtf16(c.overTag));

            env.click(form.xOptStd());
            EXPECT_EQ(QString::number(tax(form)), QString::fromUtf16(c.standardTag));
            // A typed amount is put in between, so the next check can't pass on a value left from
            // before: the click has to write the computed amount again.
            form.xNNkin(3)->setValue(1234);
            env.click(form.xOptOvr());
            EXPECT_EQ(tax(form), computed);
            form.unload();
        }
    }
}

TEST_F(WeightTaxForms, TheFirstRegistrationLabelTakesTheEraOfItsMonth) {
    gv::suite::SysHelper helper;
    // The era year is the year less 1988 for 平成 and less 2018 for 令和, in two full-width digits:
    // 2008 gives ２０, 2019 gives ３１ in April and ０１ from May. A month of 0 leaves the month out.
    EXPECT_EQ(FirstRegistrationLabel(helper, 2008, 4), u"初度年：平成２０年０４月");
    EXPECT_EQ(FirstRegistrationLabel(helper, 2008, 0), u"初度年：平成２０年");
    EXPECT_EQ(FirstRegistrationLabel(helper, 2019, 4), u"初度年：平成３１年０４月");
    EXPECT_EQ(FirstRegistrationLabel(helper, 2019, 5), u"初度年：令和０１年０５月");

    // A due date 120 days ahead brings up the choice panel that holds the label. 2006 less 1988 is
    // 18, and no month is expected in the text.
    setDue(122, 120);
    WeightTaxForm& form = *open(
        false, 122, [](Records& r) { r.vehicle->SetValue(u"TVehi-ShodoNen", 2006); }, true);
    EXPECT_EQ(form.xLabelShodoInfo()->Caption(), u"初度年：平成１８年");
}

TEST_F(WeightTaxForms, AnExemptVehicleOrAnEcoBandShowsNoChoice) {
    setDue(123, 200);
    // Set before the form opens, because the fill asks for the measure. It answers the same pair
    // for any vehicle, so it has to be taken away again before the eco vehicle is opened, whose
    // tax is expected to be above 0.
    setSpecialMeasure([](const JyuryozeiTokureiInput&, gv::db::Connection*) {
        return std::array<std::int32_t, 2>{100, 0};
    });
    WeightTaxForm& exempt = *open(false, 123);
    EXPECT_EQ(tax(exempt), 0);
    EXPECT_FALSE(exempt.JyuRyoPrefix_Panel()->Visible());
    setSpecialMeasure({});
    // The eco band ("n") of vehicle 123 offers nothing, however far its due date.
    WeightTaxForm& eco = *open(false, 123);
    // The exact amount does not matter here; above 0 shows that the panel is hidden for the band
    // and not because there is no tax.
    EXPECT_GT(tax(eco), 0);
    EXPECT_FALSE(eco.JyuRyoPrefix_Panel()->Visible());
}

// --- the fill -----------------------------------------------------------------------------------

TEST_F(WeightTaxForms, TheCategoryShowsItsWeightAndAClickFillsItAgain) {
    // Use and body code, the three gross weights, and then the expected Sw3 index, the visible
    // xNNkin index and its value.
    struct Case {
        int use, body, gross1, gross2, gross3;
        int category;
        int weightField;  // -1: none shown
        std::int32_t weight;
    };
    // Traced in order: 2,500 exactly stays in the class up to 2.5 t; 2,600 in the second weight
    // moves the vehicle to the others; a passenger car shows its own 1,350, not the gross 1,625;
    // use 1 with body 5 ends as two-wheeled; use 3 takes the third weight, 3,100, as the largest;
    // use 7 with body 4 is two-wheeled too and shows no weight.
    const Case cases[] = {
        {2, 0, 2500, 0, 0, 1, 5, 2500}, {2, 0, 2400, 2600, 0, 3, 6, 2600}, {1, 2, 1625, 0, 0, 0, 4, 1350},
        {1, 5, 280, 0, 0, 2, -1, 0},    {3, 0, 900, 0, 3100, 3, 6, 3100},  {7, 4, 300, 0, 0, 2, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.use * 10 + c.body);
        FQV2XD601003& form = *openStandard(121, [&c](Records& r) {
            // With code 0 the tax comes from the record, so use, body and weights can vary without
            // a tax computation taking part.
            r.vehicle->SetValue(u"TVehi-JuryoZeiCD", 0);
            r.vehicle->SetValue(u"TVehi-Youto", c.use);
            r.vehicle->SetValue(u"TVehi-BodyKeijyo", c.body);
            r.vehicle->SetValue(u"TVehi-Juryo1", 1350);
            r.vehicle->SetValue(u"TVehi-SouJuryo1", c.gross1);
            r.vehicle->SetValue(u"TVehi-SouJuryo2", c.gross2);
            r.vehicle->SetValue(u"TVehi-SouJuryo3", c.gross3);
        });
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(form.Sw3(i)->Value(), i == c.category) << i;
        }
        // Field and label lie seven apart, 4 with 11 up to 6 with 13. A hidden weight must also be
        // 0, since a value left in it would still belong to a printed row.
        for (int field = 4; field <= 6; ++field) {
            EXPECT_EQ(form.xNNkin(field)->Visible(), field == c.weightField) << field;
            EXPECT_EQ(form.xLabel1(field + 7)->Visible(), field == c.weightField) << field;
            EXPECT_EQ(gv::vb::clng(form.xNNkin(field)->Value()), field == c.weightField ? c.weight : 0)
                << field;
        }
        // The option clicked is already selected, so this shows that a click fills the weight
        // again even when the choice does not change.
        if (c.weightField >= 0) {
            form.xNNkin(c.weightField)->setValue(77);
            env.click(form.Sw3(c.category));
            EXPECT_EQ(gv::vb::clng(form.xNNkin(c.weightField)->Value()), c.weight);
        }
        form.unload();
    }
}

// The validity and use options follow the vehicle, the continuing inspection follows the company
// or its store. Codes without an option, such as a validity of 4 or a use of 5, leave their group
// unselected.
TEST_F(WeightTaxForms, TheValidityUseAndContinuingInspectionMarksFollowTheRecords) {
    struct Case {
        bool light;
        int validity, use;
        int ownFlag, storeCode, storeFlag;
        int validityOption, useOption, continuingOption;  // -1: none selected
    };
    // With store code 3, store flag 1 and company flag 0, the standard form marks Sw5(1) from the
    // store, while the light form marks Sw5(0) from the company. With store code 0 the standard
    // form goes by the company as well, and company flag 7 selects neither option. A validity of
    // one year has a mark on the standard form but none on the light one.
    const Case cases[] = {
        {false, 3, 1, 0, 0, 1, 0, 0, 0},  {false, 2, 2, 0, 3, 1, 1, 1, 1},  {false, 1, 5, 1, 3, 2, 2, -1, 1},
        {false, 4, 1, 0, 3, 0, -1, 0, 0}, {false, 2, 1, 7, 0, 1, 1, 0, -1}, {true, 1, 1, 0, 3, 1, -1, 0, 0},
        {true, 3, 2, 1, 0, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        // The position of the case in the array; this works because the loop takes the cases by
        // reference.
        SCOPED_TRACE(&c - cases);
        setDue(121, std::nullopt);
        WeightTaxForm& form = *open(c.light, 121, [&c](Records& r) {
            r.vehicle->SetValue(u"TVehi-YukoNen", c.validity);
            r.vehicle->SetValue(u"TVehi-JikaKubun", c.use);
            r.own->SetValue(u"TSelfInfo-KSflg", c.ownFlag);
            r.store->SetValue(u"TCODE", c.storeCode);
            r.store->SetValue(u"TTen-KSflg", c.storeFlag);
        });
        // The loop runs over the options the form has, so that it fits both editions.
        for (int i = 0; i < form.Sw1.all().size(); ++i) {
            EXPECT_EQ(form.Sw1(i)->Value(), i == c.validityOption) << "Sw1 " << i;
        }
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(form.Sw2(i)->Value(), i == c.useOption) << "Sw2 " << i;
            EXPECT_EQ(form.Sw5(i)->Value(), i == c.continuingOption) << "Sw5 " << i;
            // The marks for new inspections and structural change stay empty in all these cases;
            // the fill selects among the continuing ones.
            EXPECT_FALSE(form.Sw4(i)->Value());
        }
        EXPECT_EQ(form.xCheck1()->Value(), 0);
        form.unload();
    }
}

// An empty region must come out as empty text without disturbing the parts after it. The two forms
// stay open side by side until TearDown unloads them.
TEST_F(WeightTaxForms, ThePlateOfficeIsLookedUpAndAnEmptyOneStaysEmpty) {
    WeightTaxForm& named = *open(false, 121);
    EXPECT_EQ(named.xVHField(0)->Text(), u"品川");
    EXPECT_EQ(named.xVHField(1)->Text(), u"330");
    EXPECT_EQ(named.xVHField(2)->Text(), u"な");
    EXPECT_EQ(named.xVHField(3)->Text(), u"1301");
    EXPECT_EQ(named.xVHField(4)->Text(), u"NZE121-1301301");
    WeightTaxForm& empty =
        *open(true, 126, [](Records& r) { r.vehicle->SetValue(u"TVehi-PlateRiku", gv::Value(QString())); });
    EXPECT_EQ(empty.xVHField(0)->Text(), u"");
    EXPECT_EQ(empty.xVHField(3)->Text(), u"6060");
}

// The tax code "abc" can't be converted to a number, so the fill breaks off at the tax. Plate and
// validity come before that point and stay filled. A complete fill of the light form would mark
// Sw5(0), so its empty mark shows that the later steps did not run.
TEST_F(WeightTaxForms, AFailedFillIsReportedOnceAndTheFormOpensWithWhatWasFilled) {
    for (bool light : {false, true}) {
        SCOPED_TRACE(light);
        env.answer(Answer::Ok);
        WeightTaxForm& form =
            *open(light, 121, [](Records& r) { r.vehicle->SetValue(u"TVehi-JuryoZeiCD", u"abc"_qs); });
        EXPECT_EQ(env.messages().size(), 1);
        // Cleared so that the count of exactly one message holds for the second edition too.
        env.clearMessages();
        EXPECT_TRUE(form.loaded());
        EXPECT_TRUE(form.isShown());
        EXPECT_EQ(form.xVHField(0)->Text(), u"品川");
        EXPECT_TRUE(form.Sw1(1)->Value());
        EXPECT_FALSE(form.Sw5(0)->Value());
        form.unload();
    }
}

// --- options ------------------------------------------------------------------------------------

TEST_F(WeightTaxForms, TheInspectionKindMarksAreOneChoice) {
    for (bool light : {false, true}) {
        SCOPED_TRACE(light);
        WeightTaxForm& form = *open(light, light ? 126 : 121);
        // One digit per mark, in the order Sw4(0), Sw4(1), xCheck1, Sw5(0), Sw5(1): 00100 means
        // structural change alone.
        auto marks = [&form] {
            return QStringLiteral("%1%2%3%4%5")
                .arg(int(form.Sw4(0)->Value()))
                .arg(int(form.Sw4(1)->Value()))
                .arg(form.xCheck1()->Value())
                .arg(int(form.Sw5(0)->Value()))
                .arg(int(form.Sw5(1)->Value()));
        };
        // Continuing inspection: the company brings it in, its store 1 is a designated garage
        // (the light edition reads the company alone).
        EXPECT_EQ(marks(), light ? u"00010"_qs : u"00001"_qs);
        env.click(form.xCheck1());
        EXPECT_EQ(marks(), u"00100");
        env.click(form.Sw4(1));
        EXPECT_EQ(marks(), u"01000");
        env.click(form.Sw5(1));
        EXPECT_EQ(marks(), u"00001");
        env.click(form.Sw5(0));
        EXPECT_EQ(marks(), u"00010");
        // The first click sets the check and clears Sw5(0), the second takes the check away.
        // Nothing comes back in its place, so no mark at all is a permitted state.
        env.click(form.xCheck1());
        env.click(form.xCheck1());
        EXPECT_EQ(marks(), u"00000");
        form.unload();
    }
}

// The button's caption names what the next click does: 非 hides the plate, 表 shows it again.
TEST_F(WeightTaxForms, HidingThePlateKeepsItsPartsAsToolTipsAndShowingItGivesThemBack) {
    WeightTaxForm& form = *open(false, 121);
    EXPECT_EQ(form.xCTNoVisible()->Caption(), u"非");
    env.click(form.xCTNoVisible());
    EXPECT_EQ(form.xCTNoVisible()->Caption(), u"表");
    const QStringList parts{u"品川"_qs, u"330"_qs, u"な"_qs, u"1301"_qs};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(form.xVHField(i)->Text(), u"");
        EXPECT_EQ(form.xVHField(i)->ToolTipText(), parts[i]);
    }
    // Text typed while the plate is hidden is dropped: showing it again takes the parts from the
    // tool tips, so 1301 returns and not 9999.
    form.xVHField(3)->setText(u"9999"_qs);
    env.click(form.xCTNoVisible());
    EXPECT_EQ(form.xCTNoVisible()->Caption(), u"非");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(form.xVHField(i)->Text(), parts[i]);
    }
}

// --- layout rows ----------------------------------------------------------------------------

class WeightTaxRows : public WeightTaxForms {
  protected:
    // Previews the form and answers its layout's rows (the printed texts by row number).
    QHash<int, QString> print(WeightTaxForm& form) {
        // 1 selects the preview; the tests that expect a print job set 0 instead. The click on
        // button 0 then runs the output and fills the layout rows.
        form.xCPR()->setValue(1);
        form.xCmdBtn_Click(0);
        QHash<int, QString> texts;
        const LayoutRows& rows = form.layout().rows();
        // Rows count from 1 up to and including rowCount. The result is keyed by the stored
        // PosDat-No, not by this position. Reading a number that isn't there through operator[]
        // gives an empty text, so a comparison with an empty string also holds for an absent row.
        for (int r = 1; r <= rows.rowCount(); ++r) {
            texts.insert(gv::vb::clng(rows.cell(r, u"PosDat-No"_qs).value),
                         rows.cell(r, u"PosDat-FixData"_qs).text);
        }
        return texts;
    }
    // Changes the stored layout itself through a connection of its own, so it is called before the
    // form that is to print with the change is opened.
    void layoutSql(const QString& sql) {
        gv::db::Connection connection;
        connection.open(layoutPath);
        connection.executeNative(sql);
    }
};

TEST_F(WeightTaxRows, MarksTaxAndIssuerRowsOfBothEditions) {
    struct Edition {
        bool light;
        int vehicle;
        // Row numbers of the edition's layout; the standard ones for validity, structural change
        // and tax are those in the form's own mark and tag tables.
        int validity2, validity3, structural, tax, nameRow, addressRow, telRow, boundRow;
    };
    for (const Edition& e : {Edition{false, 121, 9, 8, 29, 13, 32, 33, 34, 43},
                             Edition{true, 126, 12, 11, 24, 15, 27, 29, 31, 35}}) {
        SCOPED_TRACE(e.light);
        setDue(e.vehicle, std::nullopt);
        // Store code 0 makes the company the issuer and another code the store. A chome above 0
        // goes before the second address line, and a tax of 0 prints as an empty row.
        struct Case {
            int storeCode;
            int chome;
            std::int32_t amount;
        };
        for (const Case& c : {Case{0, 2, 0}, Case{0, 0, 12300}, Case{5, 4, 12300}}) {
            SCOPED_TRACE(c.storeCode * 10 + c.chome);
            WeightTaxForm& form = *open(e.light, e.vehicle, [&c](Records& r) {
                // The store's texts are the company's with a t in front, so a printed row tells at
                // once which record it came from.
                r.own->SetValue(u"TSelfInfo-jName1", u"Name1"_qs);
                r.own->SetValue(u"TSelfInfo-jName2", u"Name2"_qs);
                r.own->SetValue(u"TSelfInfo-jJusho1", u"Adr1"_qs);
                r.own->SetValue(u"TSelfInfo-jJusho2", u"Adr2"_qs);
                r.own->SetValue(u"TSelfInfo-Env1043", c.chome);
                r.own->SetValue(u"TSelfInfo-jTEL", u"TEL"_qs);
                r.store->SetValue(u"TCODE", c.storeCode);
                r.store->SetValue(u"TTen-jName1", u"tName1"_qs);
                r.store->SetValue(u"TTen-jName2", u"tName2"_qs);
                r.store->SetValue(u"TTen-jJusho1", u"tAdr1"_qs);
                r.store->SetValue(u"TTen-jJusho2", u"tAdr2"_qs);
                r.store->SetValue(u"TTen-Env1043", c.chome);
                r.store->SetValue(u"TTen-jTEL", u"tTEL"_qs);
            });
            // Set after the fill, which would otherwise put its own tax there. The two-year click
            // likewise makes the mark independent of the vehicle's validity.
            form.xNNkin(3)->setValue(c.amount);
            env.click(form.Sw1(1));
            const QHash<int, QString> rows = print(form);
            EXPECT_EQ(rows[e.validity2], u"レ");
            EXPECT_EQ(rows[e.validity3], u"");
            // Row 10 is the one-year mark on the standard form; the light layout uses that number
            // for the plate.
            if (!e.light) {
                EXPECT_EQ(rows[10], u"");
            }
            EXPECT_EQ(rows[e.structural], u"");
            EXPECT_EQ(rows[e.tax], c.amount == 0 ? u""_qs : u"12,300"_qs);

            const QString p = c.storeCode == 0 ? u""_qs : u"t"_qs;
            const QString chome = c.chome == 0 ? QString() : QString::number(c.chome) + u"丁目"_qs;
            // The standard layout prints both lines of a name or address in one row, joined by a
            // line break, while the light one has a row for each line.
            if (!e.light) {
                EXPECT_EQ(rows[e.nameRow], p + u"Name1\r\n"_qs + p + u"Name2"_qs);
                EXPECT_EQ(rows[e.addressRow], p + u"Adr1\r\n"_qs + chome + p + u"Adr2"_qs);
            } else {
                EXPECT_EQ(rows[e.nameRow], p + u"Name1"_qs);
                EXPECT_EQ(rows[e.nameRow + 1], p + u"Name2"_qs);
                EXPECT_EQ(rows[e.addressRow], p + u"Adr1"_qs);
                EXPECT_EQ(rows[e.addressRow + 1], chome + p + u"Adr2"_qs);
            }
            EXPECT_EQ(rows[e.telRow], p + u"TEL"_qs);
            // The row bound to the own company's name keeps the own company, whoever issues.
            EXPECT_EQ(rows[e.boundRow],
                      gv::vb::cstr(form.library().gclsCCOLSL->GetValue(u"TSelfInfo-Name1")));
            form.unload();
        }
    }
}

// Plate and chassis number exclude each other on paper: the chassis number is written when the
// plate is hidden or lacks its region, and the plate row is then empty.
TEST_F(WeightTaxRows, ThePlateOrElseTheChassisNumberIsPrinted) {
    struct Edition {
        bool light;
        int vehicle;
        int plateRow, chassisRow;
        const char16_t* chassis;
    };
    for (const Edition& e :
         {Edition{false, 121, 7, 37, u"NZE121-1301301"}, Edition{true, 126, 10, 34, u"JF3-6060126"}}) {
        SCOPED_TRACE(e.light);
        // A marker text is stored in the chassis row first. If the plate is printed, the marker
        // must still be there, which shows that the form leaves the row's stored text alone
        // instead of clearing it.
        layoutSql(
            u"UPDATE PrtPositDat SET [PosDat-FixData]='（車台）' WHERE [PosDat-No]=%1 AND [PosDat-Code]=%2"_qs
                .arg(e.chassisRow)
                .arg(e.light ? 621001 : 601003));
        // The three states of the plate: complete, region missing with the other parts still
        // present, and hidden by the button.
        enum Way { Filled, RegionEmpty, Hidden };
        for (Way way : {Filled, RegionEmpty, Hidden}) {
            SCOPED_TRACE(int(way));
            WeightTaxForm& form = *open(e.light, e.vehicle);
            if (way == RegionEmpty) {
                form.xVHField(0)->setText(QString());
            } else if (way == Hidden) {
                env.click(form.xCTNoVisible());
            }
            const QHash<int, QString> rows = print(form);
            if (way == Filled) {
                const QString office = u"品川"_qs;
                const QString classNumber = form.xVHField(1)->Text();
                const QString kana = form.xVHField(2)->Text();
                const QString serial = form.xVHField(3)->Text();
                // The expected text comes from the helper that joins the plate parts, so the test
                // does not fix the spacing between them.
                EXPECT_EQ(rows[e.plateRow],
                          gv::suite::SysHelper::PlateText(&office, &classNumber, &kana, &serial));
                EXPECT_EQ(rows[e.chassisRow], u"（車台）");
            } else {
                EXPECT_EQ(rows[e.plateRow], u"");
                EXPECT_EQ(rows[e.chassisRow], QString::fromUtf16(e.chassis));
            }
            form.unload();
        }
    }
}

TEST_F(WeightTaxRows, ALayoutWithoutCategoryRowsPrintsWithoutThemAndMissingIssuersPrintNothing) {
    // Rows 14 to 17 are the four category marks. The form must skip marks whose row is not in the
    // layout and still print without a message.
    layoutSql(u"DELETE FROM PrtPositDat WHERE [PosDat-Code]=601003 AND [PosDat-No] BETWEEN 14 AND 17"_qs);
    WeightTaxForm& form = *open(false, 121);
    form.xCPR()->setValue(0);
    form.xCmdBtn_Click(0);
    EXPECT_EQ(printers.jobs().size(), 1u);
    EXPECT_TRUE(env.messages().isEmpty());
    // Rows count from 1, so 0 means that the row was not found.
    EXPECT_EQ(form.layout().rows().findRow(u"14"_qs), 0);
    form.unload();

    for (bool light : {false, true}) {
        for (bool withoutStore : {false, true}) {
            SCOPED_TRACE(int(light) * 10 + int(withoutStore));
            WeightTaxForm& missing = *open(light, light ? 126 : 121);
            // Taken away after the opening, so the fill succeeds and the print is what meets the
            // missing record. The next open hands over a complete set again.
            if (withoutStore) {
                missing.library().gclsCCOLTM.reset();
            } else {
                missing.library().gclsCCOLSL.reset();
            }
            env.answer(Answer::Ok);
            missing.xCPR()->setValue(0);
            missing.xCmdBtn_Click(0);
            // Still the one job from the first part of the test: a missing company or store record
            // stops the print and is reported in one message.
            EXPECT_EQ(printers.jobs().size(), 1u);
            EXPECT_EQ(env.messages().size(), 1);
            env.clearMessages();
            missing.unload();
        }
    }
}

// Both forms written as PDF the way a person previews them: A4, the marks, the chosen tax, both
// lines of the issuer rows, and the plate (standard) or the chassis number (light, plate hidden)
// where their rows are stored.
TEST_F(WeightTaxRows, BothFormsPrintAsPdfWithTheirItemsAtTheirRows) {
    struct Edition {
        bool light;
        int vehicle;
        const char* name;
        const char16_t* taxText;
        // Texts that may stand anywhere on the page, whereas `placed` also ties a word to the box
        // of a named report field.
        std::vector<const char16_t*> expected;
        std::vector<std::pair<const char16_t*, const char16_t*>> placed;  // word, row field
    };
    // 24,600 is the lower amount of vehicle 121, printed because its option is clicked below.
    // 3丁目1-2 shows the chome put before the second address line. The light form expects the
    // chassis number, as its plate is hidden first.
    const Edition editions[] = {
        {false,
         121,
         "weight-tax-standard",
         u"24,600",
         {u"24,600", u"レ", u"品川", u"㈱ガラビオ自動車", u"本社工場", u"東京都品川区東品川", u"3丁目1-2",
          u"自動車重量税納付書"},
         {{u"24,600", u"Field13_0"}, {u"品川", u"Field7_0"}, {u"レ", u"Field9_0"}}},
        {true,
         126,
         "weight-tax-light",
         u"6,600",
         {u"6,600", u"レ", u"JF3-6060126", u"㈱ガラビオ自動車", u"本社工場", u"自動車重量税納付書"},
         {{u"6,600", u"Field15_0"}, {u"JF3-6060126", u"Field34_0"}}},
    };
    for (const Edition& e : editions) {
        SCOPED_TRACE(e.name);
        setDue(e.vehicle, 120);
        // At 120 days the standard form's vehicle brings up the warning, the light form's does
        // not, so an answer is queued for the standard one alone.
        WeightTaxForm& form = *open(e.light, e.vehicle, {}, !e.light);
        if (e.light) {
            env.click(form.xCTNoVisible());
        } else {
            env.click(form.xOptStd());
        }
        const QHash<int, QString> rows = print(form);
        ASSERT_NE(form.report(), nullptr);
        const QString pdf = dir.filePath(QString::fromLatin1(e.name) + u".pdf"_qs);
        gv::report::writePdf(form.report()->document(), pdf);
        const auto info = gv::report::testing::pdfInfo(pdf);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->pages, 1);
        // A4 is 210 by 297 mm, which is 595.3 by 841.9 points; one point of tolerance covers the
        // rounding.
        EXPECT_NEAR(info->widthPt, 595, 1);
        EXPECT_NEAR(info->heightPt, 842, 1);
        EXPECT_TRUE(gv::report::testing::pdfFonts(pdf).contains(u"Noto"_qs));
        const QString text = gv::report::testing::pdfText(pdf);
        for (const char16_t* expected : e.expected) {
            EXPECT_TRUE(text.contains(QString::fromUtf16(expected)))
                << QString::fromUtf16(expected).toStdString();
        }
        const auto words = gv::report::testing::pdfWords(pdf);
        for (const auto& [word, field] : e.placed) {
            const gv::report::TextItem* item =
                gv::report::testing::textItem(form.report()->document().pages[0], QString::fromUtf16(field));
            ASSERT_NE(item, nullptr) << QString::fromUtf16(field).toStdString();
            const QRectF box = gv::report::testing::pointsOf(item->rect, 1);
            bool found = false;
            // A word such as レ can occur more than once, so one occurrence at the right place is
            // enough. Its left edge must lie within a point of one point inside the box, and its
            // centre in the box. The start of the word is compared because following text may be
            // joined to it.
            for (const auto& w : words) {
                if (w.text.startsWith(QString::fromUtf16(word))) {
                    found = found ||
                            (std::abs(w.box.left() - (box.left() + 1)) <= 1 && box.contains(w.box.center()));
                }
            }
            EXPECT_TRUE(found) << QString::fromUtf16(word).toStdString();
        }
        gv::report::testing::savePageImages(pdf, QString::fromLatin1(e.name));
        form.unload();
    }
}

}  // namespace
}  // namespace garavio::prints

namespace garavio::prints {
namespace {

// A submission date of 令和8年1月31日 whose month is then made February: the day is cut to
// February's last as the month changes, and both forms print 2月28日, never 2月31日.
// The user's (payer's) name and address lines of their columns' full sixty characters print
// whole on both forms, each on its line inside the sheet.
TEST_F(WeightTaxRows, TheUsersNameAndAddressOfTheirFullLengthPrintWhole) {
    // Brings a seed text to sixty characters, the full width of the columns.
    const auto ofLength = [](const QString& seed) { return gv::report::testing::ofLength(seed, 60); };
    const QStringList lines{
        ofLength(u"株式会社東北自動車整備技術研究所仙台北サービスセンター"_qs),
        ofLength(u"車両管理課整備計画係"_qs), ofLength(u"宮城県仙台市泉区明通三丁目三十一番地の一"_qs),
        ofLength(u"仙台北部中核工業団地"_qs), ofLength(u"第二管理棟東北自動車整備技術研究所ビル"_qs)};
    for (const bool light : {false, true}) {
        SCOPED_TRACE(light ? "light" : "standard");
        const int vehicle = light ? 126 : 121;
        setDue(vehicle, 120);
        WeightTaxForm& form = *open(light, vehicle, {}, !light);
        // Fields 0 and 1 are the name, 2 to 4 the address. Reading the text back makes sure that
        // the field itself did not cut it, so a shorter line on paper can only come from printing.
        for (int i = 0; i < lines.size(); ++i) {
            form.xSUField(i)->setText(lines[i]);
            ASSERT_EQ(form.xSUField(i)->Text(), lines[i]);
        }
        print(form);
        ASSERT_NE(form.report(), nullptr);
        const QString pdf = dir.filePath(u"full.pdf"_qs);
        gv::report::writePdf(form.report()->document(), pdf);
        const auto words = gv::report::testing::pdfWords(pdf);
        for (const QString& line : lines) {
            SCOPED_TRACE(line.toStdString());
            // The whole line has to be found as one word; a line that was wrapped or cut would
            // match nothing.
            const auto w =
                std::find_if(words.begin(), words.end(), [&line](const auto& x) { return x.text == line; });
            ASSERT_NE(w, words.end());
            // The right edge less 10 mm, which is 28.3 points, plus one point of tolerance: the
            // line must end by about 567.7.
            EXPECT_LE(w->box.right(), 595 - 10 * 72 / 25.4 + 1);
        }
        gv::report::testing::savePageImages(
            pdf, light ? u"weight-tax-light-full"_qs : u"weight-tax-standard-full"_qs);
        form.unload();
    }
}

// A vehicle whose stored tax is the largest the vehicle form takes (another program may write it):
// the form says so, naming the vehicle, at once and on 印刷, and prints nothing, where it reported
// a run-time error and printed the form without its tax.
TEST_F(WeightTaxRows, AStoredTaxBeyondTheFormIsRefusedNamingTheVehicle) {
    for (const bool light : {false, true}) {
        SCOPED_TRACE(light ? "light" : "standard");
        const int vehicle = light ? 126 : 121;
        setDue(vehicle, 120);
        // Messages of the first edition would otherwise be searched again for the second.
        env.clearMessages();
        env.answer(Answer::Ok);
        WeightTaxForm& form = *open(
            light, vehicle,
            [](Records& r) {
                // Code 0 makes the form use the stored tax, and 999,999,999,999 is far above
                // 2,147,483,647, the largest value a 32-bit amount can hold.
                r.vehicle->SetValue(u"TVehi-JuryoZeiCD", 0);
                r.vehicle->SetValue(u"TVehi-JuryoZei", 999999999999.0);
            },
            false);
        QStringList told;
        for (const auto& m : env.messages()) {
            told << m.text;
        }
        // The opening may show other messages as well, so one that begins with the vehicle and
        // names the tax is enough. If there is none, all the texts are listed in the failure.
        ASSERT_TRUE(std::any_of(told.begin(), told.end(), [](const QString& t) {
            return t.startsWith(u"車両 "_qs) && t.contains(u"の重量税が、納付書に印刷できる金額"_qs);
        })) << told.join(u" | "_qs).toStdString();
        EXPECT_FALSE(told.join(QString()).contains(u"実行時エラー"_qs));
        env.clearMessages();
        env.answer(Answer::Ok);
        form.xCPR()->setValue(0);
        form.xCmdBtn_Click(0);
        // Printing repeats the refusal as its single message, and no job may reach the printer.
        ASSERT_EQ(env.messages().size(), 1);
        EXPECT_TRUE(env.messages().first().text.contains(u"の重量税が、納付書に印刷できる金額"_qs));
        EXPECT_TRUE(printers.jobs().empty());
        form.unload();
    }
}

// Month and day have to agree after any change of the month, because both are printed from their
// own fields.
TEST_F(WeightTaxRows, ADayBeyondTheNewMonthIsPrintedAsThatMonthsLastDay) {
    for (const bool light : {false, true}) {
        SCOPED_TRACE(light ? "light" : "standard");
        const int vehicle = light ? 126 : 121;
        setDue(vehicle, 120);
        WeightTaxForm& form = *open(light, vehicle, {}, !light);
        // Item data 3 is the era 令和, as the first word expected on paper shows.
        form.xCDgg(0)->setListIndex(FindItemDataIndex(u"3"_qs, *form.xCDgg(0)));
        form.xNNkin(0)->setValue(8);
        form.xNNkin(1)->setValue(1);
        form.xNNkin(2)->setValue(31);
        // The month changes last, while the day still holds 31. 令和8 is 2018 plus 8, 2026, which is
        // no leap year, so the day must drop to 28.
        form.xNNkin(1)->setValue(2);
        const QHash<int, QString> rows = print(form);
        // The submission date: era, year, month and day at rows 1 to 4, each the first word of
        // its field's box (the label 年, 月 or 日 follows it there).
        EXPECT_EQ(rows.value(3), u"2");
        EXPECT_EQ(rows.value(4), u"28");
        ASSERT_NE(form.report(), nullptr);
        // The same date is read back from the PDF, to show that the values in the rows also arrive
        // in their boxes on paper.
        EXPECT_EQ(gv::report::testing::firstWordsOfItems(
                      form.report()->document(), dir.filePath(u"dated.pdf"_qs),
                      {u"Field1_0"_qs, u"Field2_0"_qs, u"Field3_0"_qs, u"Field4_0"_qs}),
                  (QStringList{u"令和"_qs, u"8"_qs, u"2"_qs, u"28"_qs}));
        form.unload();
    }
}

}  // namespace
}  // namespace garavio::prints
