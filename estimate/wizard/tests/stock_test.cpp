// Stock vehicles in the wizard on the sample database: the load of a stock vehicle into the
// working copy (what it fills, what it leaves, the price text, the photo, a failing statement),
// the stock ID field, the stock list's answer and the stock ID preset by the entry class.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/read_back.h"
#include "estimate/wizard/fqv2vseo11.h"
#include "outside/outside_entry.h"
#include "outside/outside_libraries.h"
#include "platform/db/testing/statement_faults.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/values/vb.h"

namespace garavio::estimate {
namespace {

using testing::numberOf;
using testing::textOf;

using gv::ui::Answer;

// Every field of the four records the load writes, as text, to compare byte for byte.
QStringList writtenByStockLoad() {
    // Entries come out as name=text in a fixed record order, so two snapshots can be compared with
    // == and a failed comparison names the field that changed.
    QStringList all;
    for (const Record* record : {&gclsQCCOLSVH, &gclsQCCOLSVH2, &gclsQCCOLEO, &gclsQCCOLEOL}) {
        QString name;
        QString text;
        // Field positions start at 1, and a FieldAt that returns false ends that record early, so
        // name and text are appended after a successful read and not left over from the field
        // before.
        for (long i = 1; i <= (*record)->FieldCount() && (*record)->FieldAt(i, name, text); ++i) {
            all << name + u'=' + text;
        }
    }
    return all;
}

// Googletest builds a new Stock object per test, so the fixture is constructed again each time.
// The tests share one pattern: open the wizard, change rows or records behind it, run a load, then
// compare the working copy with what was there before.
class Stock : public ::testing::Test {
  protected:
    // Button 0 puts the estimate into editing and button 9 opens the wizard, in that order. Boxes
    // raised on the way are cleared so that a test counts its own. The dialog is looked up by name
    // and can come back null, which is why callers assert on it before use.
    FQV2VSEO11* openWizard(double order = 1) {
        FQV2VSEO01* form = fixture.open(1, order);
        EXPECT_NE(form, nullptr);
        form->xCmdBtn_Click(0);
        form->xCmdBtn_Click(9);
        fixture.env.clearMessages();
        return static_cast<FQV2VSEO11*>(form->dialog(QStringLiteral("FQV2VSEO11")));
    }
    void sql(const QString& statement) { fixture.workstation.execute(statement); }

    testing::EstimateFixture fixture;
};

// A result of -100 means that no loadable stock vehicle was found: nothing is written and no error
// is reported. The same result has to cover an unknown ID, an empty one, a row with a delete date
// and a vehicle whose detail row does not carry flag 0.
TEST_F(Stock, ALiveStockVehicleFillsTheWorkingCopyAndAnyOtherLeavesItUntouched) {
    FQV2VSEO11* wizard = openWizard();
    ASSERT_NE(wizard, nullptr);
    const QStringList untouched = writtenByStockLoad();
    // With a value in TVehi-DlDate the C789 rows are still in the table but no longer count as
    // live, which is a different case from Z999.
    sql(QStringLiteral("UPDATE TVSVehiInfo SET [TVehi-DlDate] = 20250101 WHERE [TVSE-VehiID] = 'C789'"));
    // The apostrophe in O'Neil would end an SQL text literal if the ID were pasted in as it is.
    // Getting -100 instead of an error number shows that the lookup copes with it.
    for (const char* id : {"B456", "C789", "Z999", "O'Neil", ""}) {
        EXPECT_EQ(wizard->GetTVSVehiInfo(QString::fromUtf8(id)), -100) << id;
        EXPECT_EQ(writtenByStockLoad(), untouched) << id;
    }
    sql(QStringLiteral("UPDATE TVSVehi2Info SET [TVSE-HFLG] = 1 WHERE [TVSE-StockNo] = 1"));
    EXPECT_EQ(wizard->GetTVSVehiInfo(QStringLiteral("A123")), -100) << "no detail row with flag 0";
    EXPECT_EQ(writtenByStockLoad(), untouched);
    // The flag is put back because the rest of the test needs A123 to load.
    sql(QStringLiteral("UPDATE TVSVehi2Info SET [TVSE-HFLG] = 0 WHERE [TVSE-StockNo] = 1"));

    gclsQCCOLSVH->SetValue(u"TVehi-NewBodyPrice", 0);
    // A recognisable path is planted beforehand, so that a load which cleared or replaced the
    // photo would show in the last check.
    gclsQCCOLEO->SetValue(u"TVSE-PhotoPath", QStringLiteral("before.jpg"));
    ASSERT_EQ(wizard->GetTVSVehiInfo(QStringLiteral("A123")), 0);
    EXPECT_EQ(textOf(gclsQCCOLSVH, u"TVSE-VehiID"), QStringLiteral("A123"));
    EXPECT_EQ(textOf(gclsQCCOLSVH, u"TVehi-Katasiki"), QStringLiteral("6AA-RV5"));
    // The price text counts in thousands of yen: 1980 times 1000 gives 1,980,000.
    EXPECT_EQ(numberOf(gclsQCCOLSVH, u"TVehi-NewBodyPrice"), 1980000) << "1980千円";
    EXPECT_EQ(textOf(gclsQCCOLEO, u"TVSE-VehiID"), QStringLiteral("A123"));
    EXPECT_EQ(textOf(gclsQCCOLEO, u"TVSE-SalesMSG1"), QStringLiteral("ワンオーナー・禁煙車"));
    EXPECT_EQ(textOf(gclsQCCOLEO, u"TVSE-HKeitai"), QStringLiteral("店頭販売"));
    EXPECT_EQ(textOf(gclsQCCOLEO, u"TVSE-ColorNM"), QStringLiteral("ホワイトパール"));
    EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-InAddVL"), 55000) << "the expenses";
    EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-InVL"), 1450000) << "the cost";
    EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-JidoushaZei"), 7151);
    EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-CarState"), 2);
    EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-SKNo"), 1);
    EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-CarTenVL1"), 88000) << "the equipment";
    EXPECT_EQ(numberOf(gclsQCCOLEOL, u"TVSE-RecyclVL"), 10810);
    EXPECT_EQ(numberOf(gclsQCCOLEOL, u"TVSE-ReSHDstVL"), 7000);
    EXPECT_EQ(wizard->xFVSw1(10)->Tag(), QStringLiteral("301")) << "the office code for its picker";
    EXPECT_EQ(textOf(gclsQCCOLEO, u"TVSE-PhotoPath"), QStringLiteral("before.jpg")) << "no photo: kept";
}

// The price text is used when the vehicle has no new-car price. For "120千円" a price of 0 becomes
// 120 x 1000 = 120,000, while a price of 990,000 stays. Text that is no number ends the load with
// a nonzero result and one box.
TEST_F(Stock, ThePriceTextBecomesTheNewCarPriceOnlyWhenThereIsNoneAndAWrongOneStopsTheLoad) {
    FQV2VSEO11* wizard = openWizard();
    ASSERT_NE(wizard, nullptr);
    struct Case {
        const char* text;
        double priceBefore;
        std::int32_t result;
        // A negative value means that the price is not compared; the failing case relies on the
        // snapshot comparison instead.
        double priceAfter;
    };
    // "-" and an empty text both count as no price given: the load succeeds, shows no box and
    // leaves the price at 0. "12x千円" has the unit but no valid number before it, so it is an error
    // and not a zero.
    const Case cases[] = {
        {"120千円", 0, 0, 120000},      {"-", 0, 0, 0},         {"", 0, 0, 0},
        {"120千円", 990000, 0, 990000}, {"12x千円", 0, 13, -1},
    };
    for (const Case& c : cases) {
        sql(QStringLiteral("UPDATE TVSVehi2Info SET [TVSE-SalesPrice] = '%1' WHERE [TVSE-StockNo] = 1")
                .arg(QString::fromUtf8(c.text)));
        // The vehicle row's own price comes with the copy.
        sql(QStringLiteral("UPDATE TVSVehiInfo SET [TVehi-NewBodyPrice] = %1 WHERE [TVSE-VehiID] = 'A123'")
                .arg(c.priceBefore));
        // The earlier rounds have already loaded A123, so a stray write of the same values would
        // go unnoticed. The different ID and the tag "9" make even a partial load visible.
        gclsQCCOLEO->SetValue(u"TVSE-VehiID", QStringLiteral("earlier"));
        wizard->xFVSw1(10)->setTag(QStringLiteral("9"));
        const QStringList before = writtenByStockLoad();
        fixture.env.clearMessages();
        // The box opens inside the call, so its answer has to be waiting beforehand. It is queued
        // just for the case that expects a box.
        if (c.result != 0) {
            fixture.env.answer(Answer::Ok);
        }
        EXPECT_EQ(wizard->GetTVSVehiInfo(QStringLiteral("A123")), c.result) << c.text;
        if (c.priceAfter >= 0) {
            EXPECT_EQ(numberOf(gclsQCCOLSVH, u"TVehi-NewBodyPrice"), c.priceAfter) << c.text;
        }
        const auto& boxes = fixture.env.messages();
        if (c.result != 0) {
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_TRUE(boxes.at(0).text.contains(QStringLiteral("GetTVSVehiInfo")))
                << boxes.at(0).text.toStdString();
            // This holds as long as the price text is converted before the first record is
            // written, or the writes are taken back. A change to the order of steps in the load
            // has to keep one of the two.
            EXPECT_EQ(writtenByStockLoad(), before) << "the working copy as it was";
            EXPECT_EQ(wizard->xFVSw1(10)->Tag(), QStringLiteral("9"));
        } else {
            EXPECT_TRUE(boxes.isEmpty());
        }
    }
}

// Round n makes the nth statement of the load fail. The rounds go on until n is larger than the
// number of statements the load runs; then no fault fires, the load succeeds and the loop ends.
// The limit of 10 merely keeps the loop finite.
TEST_F(Stock, EachFailingStatementOfTheLoadReportsOnceAndLeavesTheWorkingCopyByteForByte) {
    FQV2VSEO11* wizard = openWizard();
    ASSERT_NE(wizard, nullptr);
    wizard->xFVSw1(10)->setTag(QStringLiteral("9"));
    // Taken once before the loop, so damage left by an early round would also show in the later
    // ones.
    const QStringList before = writtenByStockLoad();
    int failures = 0;
    for (long failing = 1; failing <= 10; ++failing) {
        std::int32_t result = 0;
        bool failed = false;
        fixture.env.clearMessages();
        fixture.env.answer(Answer::Ok);
        {
            gv::db::testing::StatementFaults faults(*gcnEstOrder);
            faults.failAt(failing);
            result = wizard->GetTVSVehiInfo(QStringLiteral("A123"));
            // The flag is copied out while the fault object still exists; the block ends its life
            // before the results are checked.
            failed = faults.failed();
        }
        if (!failed) {
            // No box appeared in this round, so the queued Ok is still waiting and is dropped.
            fixture.env.clearAnswers();
            EXPECT_EQ(result, 0);
            break;
        }
        ++failures;
        const auto& boxes = fixture.env.messages();
        ASSERT_EQ(boxes.size(), 1) << "statement " << failing;
        EXPECT_TRUE(boxes.at(0).text.contains(QStringLiteral("GetTVSVehiInfo"))) << failing;
        EXPECT_NE(result, 0) << failing;
        // A database failure must not look like "no such stock vehicle", since a caller would then
        // tell the user the wrong thing.
        EXPECT_NE(result, -100) << failing;
        EXPECT_EQ(writtenByStockLoad(), before) << "statement " << failing;
        EXPECT_EQ(wizard->xFVSw1(10)->Tag(), QStringLiteral("9"));
    }
    // With four statements, rounds 1 to 4 fail and round 5 succeeds. Adding a statement to the
    // load or removing one changes this number.
    EXPECT_EQ(failures, 4) << "the vehicle, its details, the stock record and the equipment";
}

// The folder name is the arrival's two-digit year and month, so 5 March 2014 gives 1403, and the
// file name is the ID followed by _1.jpg. An empty setting falls back to VSIMAGE under the
// installation's home.
TEST_F(Stock, ThePhotoIsFiledByArrivalMonthUnderTheSettingOrTheInstallation) {
    const QDate arrival(2014, 3, 5);
    EXPECT_EQ(FQV2VSEO11::StockPhotoPath(QStringLiteral("F"), arrival, QStringLiteral("A123")),
              QStringLiteral("F/1403/A123_1.jpg"));
    EXPECT_EQ(FQV2VSEO11::StockPhotoPath(QString(), arrival, QStringLiteral("A123")),
              QDir(gv::InstallRoot::home()).filePath(QStringLiteral("VSIMAGE")) +
                  QStringLiteral("/1403/A123_1.jpg"));

    FQV2VSEO11* wizard = openWizard();
    ASSERT_NE(wizard, nullptr);
    QTemporaryDir folder;
    gclsCCOLSL->SetValue(u"TSelfInfo-Env1050", folder.path());
    const QString photo = folder.path() + QStringLiteral("/2409/A123_1.jpg");
    ASSERT_TRUE(QDir().mkpath(folder.path() + QStringLiteral("/2409")));
    // An empty file is enough, because the load stores the path and this test does not need a
    // readable picture. The folder 2409 has to match A123's arrival month in the sample data.
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_EQ(wizard->GetTVSVehiInfo(QStringLiteral("A123")), 0);
    EXPECT_EQ(textOf(gclsQCCOLEO, u"TVSE-PhotoPath"), photo);

    // Without the stock table the stock record's columns are not read; the rest still is.
    gblnHaiVehiInfo = false;
    // The marker 3 differs from what the stock record would bring (1,450,000, 7,151, 2 and 1), so
    // a column that was read after all shows up.
    for (QStringView column : {u"TVSE-InVL", u"TVSE-JidoushaZei", u"TVSE-CarState", u"TVSE-SKNo"}) {
        gclsQCCOLEO->SetValue(column, 3);
    }
    gclsQCCOLEO->SetValue(u"TVSE-PhotoPath", QStringLiteral("kept.jpg"));
    // The first load already left 88,000 here. Without the reset the check below would pass even
    // if the equipment were not read again.
    gclsQCCOLEO->SetValue(u"TVSE-CarTenVL1", 0);
    ASSERT_EQ(wizard->GetTVSVehiInfo(QStringLiteral("A123")), 0);
    gblnHaiVehiInfo = true;
    for (QStringView column : {u"TVSE-InVL", u"TVSE-JidoushaZei", u"TVSE-CarState", u"TVSE-SKNo"}) {
        EXPECT_EQ(numberOf(gclsQCCOLEO, column), 3) << column.toString().toStdString();
    }
    // The photo file is still on disk, so the kept path shows that the photo depends on the stock
    // record being read.
    EXPECT_EQ(textOf(gclsQCCOLEO, u"TVSE-PhotoPath"), QStringLiteral("kept.jpg"));
    EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-CarTenVL1"), 88000);
    EXPECT_EQ(numberOf(gclsQCCOLEOL, u"TVSE-RecyclVL"), 10810);
}

// Typing changes which controls are offered, but the load itself waits until the focus leaves the
// field. The tests therefore move the focus to the date field to set it off.
TEST_F(Stock, TheStockIdFieldLoadsOnlyANewIdOfOneLiveStockVehicleAndPutsTheOldOneBack) {
    FQV2VSEO11* wizard = openWizard();
    ASSERT_NE(wizard, nullptr);
    gv::ui::Field& id = *wizard->xFVSw0(0);
    ASSERT_TRUE(id.Visible());
    id.SetFocus();
    ASSERT_EQ(wizard->ActiveControl(), &id);
    id.setText(QStringLiteral("A123"));
    EXPECT_FALSE(wizard->xVSCmd1(3)->Visible()) << "an ID hides the customer-vehicle search";
    EXPECT_FALSE(wizard->xVSCmd1(0)->Visible());
    EXPECT_TRUE(wizard->xFVSw1(0)->Locked());
    wizard->xNDate(0)->SetFocus();
    ASSERT_EQ(wizard->ActiveControl(), wizard->xNDate(0));
    EXPECT_TRUE(fixture.env.messages().isEmpty());
    EXPECT_EQ(textOf(gclsQCCOLEO, u"TVSE-VehiID"), QStringLiteral("A123"));
    EXPECT_EQ(gv::vb::cdbl(gv::Value(wizard->xNVS(0)->Value())), 1980000) << "the body price of the stock";
    EXPECT_TRUE(wizard->xOpw0(1)->Value()) << "a stock vehicle comes without a trade-in";
    EXPECT_EQ(wizard->Tag(), QString());

    // The same ID again does nothing; an emptied field or two live records bring the old one back.
    gclsQCCOLEO->SetValue(u"TVSE-InVL", 1);
    // The marker 1 stands where a reload would write 1,450,000, so it shows that leaving the field
    // with an unchanged ID does not load again.
    id.SetFocus();
    wizard->xNDate(0)->SetFocus();
    EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-InVL"), 1);
    for (const char* typed : {"", "C789"}) {
        fixture.env.answer(Answer::Ok);
        id.SetFocus();
        id.setText(QString::fromUtf8(typed));
        // The search button follows the typed text at once, before any lookup: visible for the
        // empty text, hidden for C789. After the refusal A123 is back in the field and the button
        // is hidden in both rounds.
        EXPECT_EQ(wizard->xVSCmd1(3)->Visible(), QString::fromUtf8(typed).isEmpty());
        wizard->xNDate(0)->SetFocus();
        ASSERT_EQ(fixture.env.messages().size(), 1) << typed;
        EXPECT_EQ(fixture.env.messages().at(0).text, QStringLiteral("車両整理番号:") +
                                                         QString::fromUtf8(typed) +
                                                         QStringLiteral("は在庫車として存在しません。"));
        EXPECT_EQ(id.Text(), QStringLiteral("A123"));
        // The refusal pulls the focus back from the date field, so the user stays on the ID that
        // was questioned.
        EXPECT_EQ(wizard->ActiveControl(), &id);
        EXPECT_FALSE(wizard->xVSCmd1(3)->Visible());
        EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-InVL"), 1);
        fixture.env.clearMessages();
    }
}

// The test plays the part of the outside list by calling its closing event directly. The event's
// last two arguments are the search mode and key, which the wizard keeps and hands over as SelMode
// and SelKey the next time it opens the list.
TEST_F(Stock, TheStockListHandsItsLastSearchBackAndItsChoiceLoadsTheVehicle) {
    FQV2VSEO11* wizard = openWizard();
    ASSERT_NE(wizard, nullptr);
    wizard->xVSCmd0_Click(0);
    auto* list = dynamic_cast<gv::outside::OutsideEntry*>(wizard->stockList());
    ASSERT_NE(list, nullptr) << "the stand-in, created by its library name";
    const QStringList order = {QStringLiteral("BCODE"),      QStringLiteral("TCODE"),
                               QStringLiteral("ID"),         QStringLiteral("SelMode"),
                               QStringLiteral("SelKey"),     QStringLiteral("TitleName1"),
                               QStringLiteral("TitleName2"), QStringLiteral("TitleName3"),
                               QStringLiteral("OwnerForm"),  QStringLiteral("PickMode")};
    QStringList handed;
    for (const gv::outside::HandedValue& v : list->handed()) {
        handed << v.member;
    }
    // The order of the hand-over is compared as well as the names, so moving an assignment in the
    // wizard fails here.
    EXPECT_EQ(handed, order);
    EXPECT_EQ(list->text(QStringLiteral("PickMode")), QStringLiteral("2"));

    // Nothing chosen: no change, the list released.
    const QStringList before = writtenByStockLoad();
    wizard->gclsQV2XVD111_TerminateForm(0, 0, QString(), 2, QStringLiteral("RV"));
    EXPECT_EQ(writtenByStockLoad(), before);
    // Time is moved on before the check because the release need not happen inside the event,
    // which the list itself raises.
    fixture.env.advance(10);
    EXPECT_EQ(wizard->stockList(), nullptr);

    wizard->xVSCmd0_Click(0);
    wizard->gclsQV2XVD111_TerminateForm(1, 0, QString(), 0, QString());
    EXPECT_EQ(wizard->ActiveControl(), wizard->xCmdBtn(11)) << "asked to close: the focus on 取消";

    wizard->xVSCmd0_Click(0);
    // A choice acts like a typed ID: it fills the field, loads the vehicle and leaves the focus on
    // the confirm button.
    wizard->gclsQV2XVD111_TerminateForm(0, 1, QStringLiteral("A123"), 2, QStringLiteral("RV"));
    EXPECT_EQ(wizard->xFVSw0(0)->Text(), QStringLiteral("A123"));
    EXPECT_EQ(textOf(gclsQCCOLEO, u"TVSE-VehiID"), QStringLiteral("A123"));
    EXPECT_EQ(wizard->ActiveControl(), wizard->xCmdBtn(10));
    fixture.env.advance(10);
    wizard->xVSCmd0_Click(0);
    list = dynamic_cast<gv::outside::OutsideEntry*>(wizard->stockList());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->text(QStringLiteral("SelMode")), QStringLiteral("2"));
    EXPECT_EQ(list->text(QStringLiteral("SelKey")), QStringLiteral("RV"));
}

TEST_F(Stock, APresetStockIdIsTakenUpOnceByTheWizardOfANewEstimate) {
    sql(QStringLiteral("UPDATE TVSSelfInfo SET [TSelfInfo-Env1022]=1 WHERE [TSelfInfo-BranchCD]=1"));
    // The ID has to be set before the form opens, because with the switch on a new estimate opens
    // its wizard during fixture.open.
    gstrStockID = QStringLiteral("A123");
    FQV2VSEO01* form = fixture.open(2, 0);
    ASSERT_NE(form, nullptr);
    auto* wizard = static_cast<FQV2VSEO11*>(form->dialog(QStringLiteral("FQV2VSEO11")));
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->xFVSw0(0)->Text(), QStringLiteral("A123"));
    EXPECT_EQ(textOf(gclsQCCOLEO, u"TVSE-VehiID"), QStringLiteral("A123"));
    // The preset is used up by this wizard; left in place, it would be there for the next one too.
    EXPECT_TRUE(gstrStockID.isEmpty());
    // The estimate form never showed the car: the wizard's first page says which it brought in.
    EXPECT_EQ(wizard->currentStep(), 0);
    EXPECT_TRUE(wizard->xLabel1(3)->Caption().startsWith(
        QStringLiteral("在庫車両一覧で指定された在庫車両（車両管理番号 A123")))
        << wizard->xLabel1(3)->Caption().toStdString();
    EXPECT_TRUE(wizard->xLabel1(3)->Caption().contains(wizard->xFVSw1(3)->Text()));
    fixture.env.answer(Answer::Yes);
    wizard->xCmdBtn_Click(11);
    fixture.env.advance(500);
}

}  // namespace
}  // namespace garavio::estimate
