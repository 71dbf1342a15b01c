// The online appraisal's stand-in: created by name, handed the vehicle and its second record,
// it shows the appraisal's texts for entry; 取込 writes them back into the second record and
// answers 10, 戻る answers 0 and writes nothing.
#include <gtest/gtest.h>

#include "outside/cqv2xvsjaainet.h"
#include "outside/entry_registry.h"
#include "outside/fqv2xvsjaainet.h"
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/keys.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"
#include "schema/testing/workstation.h"

namespace gv::outside {
namespace {

// Holds the two records the library works on. The tests keep their own hold on them and read the
// results there after the window has answered.
class AppraisalStandIn : public ::testing::Test {
  protected:
    // Opens the library as the wizard does, answers collected.
    FQV2XVSJAAINet& open() {
        // A repeated call destroys the library of the call before, its window included, while the
        // records and the collected answers carry over.
        library = createEntryObject<AppraisalLibrary>(QStringLiteral("QV2XVSJAAINet"));
        QObject::connect(library.get(), &AppraisalLibrary::TerminateForm,
                         [this](std::int32_t next) { answers.append(next); });
        library->hand(QStringLiteral("OwnerForm"), QVariant::fromValue<QObject*>(&owner));
        library->hand(QStringLiteral("CCOLVH"), QVariant::fromValue(vehicle));
        library->hand(QStringLiteral("CCOLVH2"), QVariant::fromValue(appraisal));
        library->hand(QStringLiteral("TitleName1"), QStringLiteral("本店【下取車両】"));
        library->hand(QStringLiteral("TitleName3"), QStringLiteral("Garavio"));
        library->hand(QStringLiteral("ID"), 1);
        library->hand(QStringLiteral("BCODE"), 1);
        library->hand(QStringLiteral("TCODE"), 1);
        EXPECT_TRUE(library->show(1));
        // The cast to a reference throws if the library made is of another type, so a wrong
        // registration ends the test here.
        return *static_cast<FQV2XVSJAAINet*>(dynamic_cast<CQV2XVSJAAINet&>(*library).window());
    }

    gv::ui::test::TestEnv env;
    gv::schema::testing::Workstation workstation;
    gv::ui::Form owner{QStringLiteral("FQV2VSEO11")};
    // The condition matches no row: the records have the tables' columns but start without stored
    // values.
    Record vehicle = workstation.record(u"SELECT * FROM TVSVehiInfo WHERE 1=0");
    Record appraisal = workstation.record(u"SELECT * FROM TVSVehi2Info WHERE 1=0");
    std::unique_ptr<AppraisalLibrary> library;
    QList<std::int32_t> answers;
};

TEST_F(AppraisalStandIn, TakingWritesTheTextsIntoTheSecondRecordAndAnswersTen) {
    appraisal->SetValue(u"TVSE-PetNM", u"スズキ ワゴンＲ FX"_qs);
    appraisal->SetValue(u"TVSE-Haikiryou", u"658cc"_qs);
    vehicle->SetValue(u"TVehi-Aishou2", u"ワゴンＲ"_qs);
    FQV2XVSJAAINet& window = open();
    EXPECT_EQ(window.Caption(), u"本店【下取車両】査定協会 - Garavio");
    // The fields start with the texts of the second record: field 0 shows TVSE-PetNM and field 15
    // TVSE-Haikiryou.
    EXPECT_EQ(window.xFText(0)->Text(), u"スズキ ワゴンＲ FX");
    EXPECT_EQ(window.xFText(15)->Text(), u"658cc");
    // Blanks around an entry are dropped on storing: " 12345 " is expected back as "12345".
    window.xFText(1)->setText(u" 12345 "_qs);
    // This and the price below mix digits with other characters. They have to come back unchanged,
    // so the entries are kept as text and not read as numbers.
    window.xFText(5)->setText(u"5(2)人"_qs);
    window.xFText(13)->setText(u"1980千円"_qs);
    env.click(window.button(0));
    EXPECT_EQ(answers, QList<std::int32_t>{CQV2XVSJAAINet::kTaken});
    // Covers edited fields, two that were only shown, and TVSE-SShift, which was never filled and
    // has to read as empty.
    const struct {
        QStringView column;
        QString text;
    } stored[] = {{u"TVSE-PetNM", u"スズキ ワゴンＲ FX"_qs}, {u"TVSE-SiteiNo", u"12345"_qs},
                  {u"TVSE-Teiinn1", u"5(2)人"_qs},           {u"TVSE-SalesPrice", u"1980千円"_qs},
                  {u"TVSE-Haikiryou", u"658cc"_qs},          {u"TVSE-SShift", QString()}};
    for (const auto& s : stored) {
        // A column without a value may hold Null, which is turned into an empty text before the
        // comparison.
        EXPECT_EQ(gv::vb::cstr(gv::vb::nz(appraisal->GetValue(s.column), QString())), s.text)
            << s.column.toString().toStdString();
    }
}

TEST_F(AppraisalStandIn, GoingBackWritesNothingAndAnswersZeroOrOneWithShift) {
    // Both rounds use the same second record, so anything written by the first would still be seen
    // in the second.
    for (const int shift : {0, int(gv::ui::ShiftKey)}) {
        // Cleared so that the comparison sees this round's single answer.
        answers.clear();
        FQV2XVSJAAINet& window = open();
        window.xFText(1)->setText(u"99999"_qs);
        env.click(window.button(11), shift);
        EXPECT_EQ(answers, QList<std::int32_t>{shift == 0 ? 0 : 1});
        EXPECT_EQ(gv::vb::cstr(gv::vb::nz(appraisal->GetValue(u"TVSE-SiteiNo"), QString())), QString());
    }
}

TEST_F(AppraisalStandIn, AMemberItDoesNotHaveRaises438) {
    auto made = createEntryObject<AppraisalLibrary>(QStringLiteral("QV2XVSJAAINet"));
    try {
        // The name resembles members the library does take, such as CCOLVH, but is none of them;
        // the call has to raise and not ignore it.
        made->hand(QStringLiteral("VehiInfo"), 3);
        ADD_FAILURE() << "VehiInfo was taken";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.number(), 438);
    }
}

}  // namespace
}  // namespace gv::outside
