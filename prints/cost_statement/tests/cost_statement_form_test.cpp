// The cost statement library as a caller opens it: the records check, the caption, the printer
// list, printing and previewing at the stored layout, and closing.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "foundation/ctrace.h"
#include "foundation/form_values.h"
#include "outside/entry_registry.h"
#include "platform/db/recordset.h"
#include "platform/db/testing/test_server.h"
#include "platform/localdb/local_database.h"
#include "platform/report/paint.h"
#include "platform/report/print_system.h"
#include "platform/report/report.h"
#include "platform/report/testing/fake_print_system.h"
#include "platform/report/testing/pdf_probe.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/record.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/drop.h"
#include "platform/ui/field.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/vb.h"
#include "prints/cost_statement/cqv2xd681001.h"
#include "prints/cost_statement/fqv2xd681001.h"
#include "prints/cost_statement/mqv2xd681001.h"
#include "prints/template/print_records.h"
#include "prints/template/testing/print_sample_records.h"
#include "schema/layout_database.h"
#include "schema/reference_files.h"
#include "schema/testing/workstation.h"

namespace garavio::prints {
namespace {

using gv::suite::Record;

class CostStatementForm : public ::testing::Test {
  protected:
    CostStatementForm() = default;
    // The sample suite database on a target: on the server, a database of the test's own that
    // the workstation's settings name.
    explicit CostStatementForm(gv::db::sql::Target target) : ws(target) {}

    void SetUp() override {
        ctrace().setLogPath(dir.filePath(u"Error.log"_qs));
        const QString layoutPath = dir.filePath(u"layout.db"_qs);
        ASSERT_TRUE(gv::schema::prepareLayoutDatabase(layoutPath));
        ws.setLocalSetting(u"LayoutDataBasePath"_qs, layoutPath);
        PrintLibrary& library = qv2xd681001();
        library.gclsCCOLVH.reset();
        library.gclsCCOLSU.reset();
        library.gclsCCOLZU.reset();
        library.glngNextProc = 0;
    }
    void TearDown() override { releaseCtrace(); }

    Record read(const QString& sql) { return readRecord(ws.db(), sql, {}); }
    std::unique_ptr<CQV2XD681001> entryWithRecords() {
        auto entry = std::make_unique<CQV2XD681001>();
        entry->setCCOLVH(read(u"SELECT * FROM TVehiInfo WHERE [TVehi-No]=%1"_qs.arg(vehicleNo)));
        entry->setCCOLSU(read(u"SELECT * FROM TUserInfo WHERE [TUser-No]=%1"_qs.arg(customerNo)));
        entry->setCCOLZU(read(u"SELECT * FROM TUserInfo WHERE [TUser-No]=%1"_qs.arg(billingNo)));
        entry->setCCOLSL(read(u"SELECT * FROM TSelfInfo WHERE [TSelfInfo-BranchCD]=1"_qs));
        entry->setPrintID(681001);
        QObject::connect(entry.get(), &PrintEntry::TerminateForm,
                         [this](std::int32_t next) { terminated.append(next); });
        return entry;
    }
    FQV2XD681001* statementOf(const PrintEntry& entry) { return static_cast<FQV2XD681001*>(entry.form()); }

    gv::ui::test::TestEnv env;
    gv::schema::testing::Workstation ws;
    QTemporaryDir dir;
    gv::report::testing::FakePrintSystem printers{{u"A"_qs, u"B"_qs, u"C"_qs}, u"B"_qs};
    QList<std::int32_t> terminated;
    // The records handed over: vehicle 1 and its customer by default.
    int vehicleNo = 1;
    int customerNo = 1001;
    int billingNo = 1001;
};

TEST_F(CostStatementForm, OpensOnlyWithTheThreeRecordsAndIsCreatedByItsLibraryName) {
    auto entry = std::make_unique<CQV2XD681001>();
    entry->setCCOLVH(read(u"SELECT * FROM TVehiInfo WHERE [TVehi-No]=1"_qs));
    entry->setCCOLSU(read(u"SELECT * FROM TUserInfo WHERE [TUser-No]=1001"_qs));
    EXPECT_FALSE(entry->ShowForm());
    EXPECT_EQ(entry->form(), nullptr);

    // The records are the library's: a second instance, made by name, needs none of its own.
    auto first = entryWithRecords();
    auto second = gv::outside::createEntryObject<PrintEntry>(u"QV2XD681001"_qs);
    EXPECT_EQ(second->TitleName2(), u"諸費用計算書 - ");
    ASSERT_TRUE(second->ShowForm());
    EXPECT_EQ(second->form()->Caption(), u"諸費用計算書 - Garavio");
    second->form()->unload();
}

TEST_F(CostStatementForm, ListsThePrintersAndPreselectsTheDefaultWhenNoneIsSaved) {
    auto entry = entryWithRecords();
    ASSERT_TRUE(entry->ShowForm());
    FQV2XD681001& form = *statementOf(*entry);
    ASSERT_TRUE(form.loaded());
    const QStringList names = printers.printerNames();
    ASSERT_EQ(form.xDPRName()->ListCount(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(form.xDPRName()->List(i), names[i]);
        EXPECT_EQ(form.xDPRName()->ItemData(i), i);
    }
    EXPECT_EQ(form.xDPRName()->Text(), u"B");
    EXPECT_EQ(form.xDrop()->Text(), u"得意先");
    EXPECT_GT(form.xCDgg(0)->ListCount(), 0);
    EXPECT_EQ(form.xCPR()->Value(), 1);
    form.unload();
}

TEST_F(CostStatementForm, ASavedPrinterThatIsNotInstalledGivesTheDefaultPrinter) {
    const QString file = gv::InstallRoot::dataBaseDir() + u"/Printer.fdb"_qs;
    gv::InstallRoot::ensureCreated();
    QFile::remove(file);
    gv::schema::buildReferenceFile(file, [](gv::db::Connection& printerFile) {
        printerFile.executeNative(
            u"CREATE TABLE TPrinter ([TPrint-No] INT, [TPrint-PrName] NVARCHAR(255));"
            u"INSERT INTO TPrinter VALUES (681001, 'Z');"_qs);
        gv::localdb::setConnect(printerFile, gv::schema::printerFileKeys().connect);
    });
    auto entry = entryWithRecords();
    ASSERT_TRUE(entry->ShowForm());
    EXPECT_EQ(entry->form()->xDPRName()->Text(), u"B");
    entry->form()->unload();
    QFile::remove(file);
}

TEST_F(CostStatementForm, PrintsOnTheChosenPrinterOrPreviewsUntilTheFormIsActiveAgain) {
    auto entry = entryWithRecords();
    ASSERT_TRUE(entry->ShowForm());
    FQV2XD681001& form = *statementOf(*entry);
    form.xDPRName()->setListIndex(2);
    form.xCPR()->setValue(0);
    form.xCmdBtn_Click(0);
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_EQ(printers.jobs()[0].queue, u"C");
    EXPECT_EQ(printers.jobs()[0].pages, 1);
    EXPECT_EQ(form.report(), nullptr);
    // The screen's caption rows reach the layout.
    EXPECT_EQ(form.layout().rows().cell(form.layout().rows().findRow(u"22"_qs), u"PosDat-FixData"_qs).text,
              u"自賠責保険料");

    form.xCPR()->setValue(1);
    form.xCmdBtn_Click(0);
    ASSERT_NE(form.report(), nullptr);
    EXPECT_NE(form.report()->preview(), nullptr);
    EXPECT_EQ(printers.jobs().size(), 1u);
    gv::ui::Form other(u"Other"_qs);
    other.show();
    env.activate(form);
    EXPECT_EQ(form.report(), nullptr);
    other.unload();
    form.unload();
}

TEST_F(CostStatementForm, TheCloseButtonReportsShiftToTheCallerAfterHalfASecond) {
    for (int shift : {0, int(gv::ui::ShiftKey)}) {
        auto entry = entryWithRecords();
        ASSERT_TRUE(entry->ShowForm());
        terminated.clear();
        env.click(statementOf(*entry)->xCmdBtn(11), shift);
        env.advance(499);
        EXPECT_TRUE(terminated.isEmpty());
        env.advance(1);
        EXPECT_EQ(terminated, (QList<std::int32_t>{shift == 0 ? 0 : 1}));
    }
}

TEST_F(CostStatementForm, ShownTwiceOnlyTheSecondFormReportsItsClose) {
    auto entry = entryWithRecords();
    ASSERT_TRUE(entry->ShowForm());
    PrintForm* first = entry->form();
    ASSERT_TRUE(entry->ShowForm());
    PrintForm* second = entry->form();
    first->unload();
    EXPECT_TRUE(terminated.isEmpty());
    second->unload();
    EXPECT_EQ(terminated, (QList<std::int32_t>{0}));
}

TEST_F(CostStatementForm, WithoutTheDatabaseTheFormOpensEmptyAndStillCloses) {
    ws.setLocalSetting(u"DataBasePath"_qs, u"/nonexistent/garavio/suite.db"_qs);
    auto entry = entryWithRecords();
    ASSERT_TRUE(entry->ShowForm());
    PrintForm& form = *entry->form();
    EXPECT_FALSE(form.loaded());
    EXPECT_EQ(form.Caption(), u"諸費用計算書");
    EXPECT_EQ(form.xDPRName()->ListCount(), 0);
    form.unload();
    EXPECT_EQ(terminated.size(), 1);
}

}  // namespace
}  // namespace garavio::prints

namespace garavio::prints {
namespace {

class CostStatementFill : public CostStatementForm {
  protected:
    using CostStatementForm::CostStatementForm;
    FQV2XD681001* open(std::int32_t store = 0) {
        entry = entryWithRecords();
        auto shop = std::make_shared<gv::suite::clsCCOL>();
        shop->LoadRecord(recordset(
            u"SELECT 3 AS TCODE, '品川店' AS [TTen-Name1], '' AS [TTen-Name2], "
            u"'東京都品川区' AS [TTen-Jusho1], '' AS [TTen-Jusho2], '03-0000-0000' AS [TTen-TEL]"_qs));
        entry->setCCOLTM(shop);
        entry->setTCODE(store);
        EXPECT_TRUE(entry->ShowForm());
        return statementOf(*entry);
    }
    gv::db::Recordset& recordset(const QString& sql) {
        rs.open(sql, ws.db());
        return rs;
    }
    gv::db::Recordset rs;
    std::unique_ptr<CQV2XD681001> entry;
};

TEST_F(CostStatementFill, StoredWeightTaxFeesCostSlotsAndIssuerFromTheRecords) {
    ws.execute(
        u"UPDATE TVehiInfo SET [TVehi-JuryoZeiCD]=0, [TVehi-JuryoZei]=24600, [TVehi-InsiDaiMode]=2, "
        u"[TVehi-InsiDai]=1800, [TVehi-DaikoRyoMode]=2, [TVehi-DaikoRyo]=12000 WHERE [TVehi-No]=1;"
        u"INSERT INTO THiyoInfo ([THiyo-Code], [THiyo-Name], [THiyo-Zei], [THiyo-DlDate]) VALUES "
        u"(12, '洗車代', 1, 0), (13, '代車費用', 1, 0), (15, '預り費用', 0, 0);"
        u"UPDATE THiyoCtlInfo SET [THiyoCtl-Etc1]=8, [THiyoCtl-Etc2]=12, [THiyoCtl-Etc3]=13, "
        u"[THiyoCtl-Etc4]=15 WHERE [THiyoCtl-No]=1;"_qs);
    FQV2XD681001& form = *open();
    EXPECT_EQ(gv::vb::clng(form.xHYkin(1)->Value()), 24600);
    EXPECT_EQ(gv::vb::clng(form.xHYkin(2)->Value()), 1800);
    EXPECT_EQ(gv::vb::clng(form.xHYkin(8)->Value()), 12000);
    EXPECT_EQ(form.agencyFeeTaxable(), 1);
    const QStringList names{form.xCField(1)->Text(), form.xCField(2)->Text(), form.xCField(3)->Text(),
                            form.xCField(4)->Text(), form.xCField(5)->Text()};
    EXPECT_EQ(names,
              (QStringList{u"リサイクル料金"_qs, u"預り費用"_qs, u""_qs, u"洗車代"_qs, u"代車費用"_qs}));
    EXPECT_EQ(form.xVHField(6)->Text(),
              ws.rows(u"SELECT [TSelfInfo-Name1] FROM TSelfInfo WHERE [TSelfInfo-BranchCD]=1"_qs)[0][0]);
    EXPECT_EQ(form.xVHField(0)->Text(),
              ws.rows(u"SELECT [TRiku-Name] FROM TRikuInfo WHERE [TRiku-Code]=301"_qs)[0][0]);
    EXPECT_EQ(form.xVHField(3)->Text(), u"1234");
    form.unload();
}

// A vehicle whose stored weight tax and stamp duty are the largest the vehicle form takes (another
// program may write them): the statement names the vehicle and both fields at once and on 印刷, and
// prints nothing, where it reported a run-time error and printed the amounts empty.
TEST_F(CostStatementFill, StoredFiguresBeyondTheStatementAreRefusedNamingTheVehicle) {
    ws.execute(
        u"UPDATE TVehiInfo SET [TVehi-JuryoZeiCD]=0, [TVehi-JuryoZei]=999999999999, [TVehi-InsiDaiMode]=2, "
        u"[TVehi-InsiDai]=999999999999 WHERE [TVehi-No]=1"_qs);
    env.answer(gv::ui::Answer::Ok);
    FQV2XD681001& form = *open();
    ASSERT_EQ(env.messageTexts().size(), 1);
    const QString told = env.messageTexts().first();
    EXPECT_TRUE(told.startsWith(u"車両 "_qs)) << told.toStdString();
    EXPECT_TRUE(told.contains(u"の重量税・印紙代が、諸費用計算書に印刷できる金額"_qs)) << told.toStdString();
    env.clearMessages();
    env.answer(gv::ui::Answer::Ok);
    form.xCPR()->setValue(0);
    form.xCmdBtn_Click(0);
    ASSERT_EQ(env.messageTexts().size(), 1);
    EXPECT_EQ(env.messageTexts().first(), told);
    EXPECT_TRUE(printers.jobs().empty());
    form.unload();
}

// A code the vehicle keeps is written into the statements that look up its names as the number it
// must be: a text stored in its number column (the file database keeps any text there) is
// refused, never run as part of the statement.
TEST_F(CostStatementFill, AStoredTextInACodeColumnIsRefusedNotRunAsSql) {
    const QString version = ws.rows(u"SELECT sqlite_version()"_qs)[0][0];
    const QString stored = u"1 UNION SELECT sqlite_version()"_qs;
    ws.execute(u"UPDATE TVehiInfo SET [TVehi-PlateRiku]='%1' WHERE [TVehi-No]=1"_qs.arg(stored));
    ASSERT_EQ(ws.rows(u"SELECT [TVehi-PlateRiku] FROM TVehiInfo WHERE [TVehi-No]=1"_qs)[0][0], stored);
    env.answer(gv::ui::Answer::Ok);
    FQV2XD681001& form = *open();
    EXPECT_NE(form.xVHField(0)->Text(), version);
    const QString said = env.messageTexts().join(u'\n');
    EXPECT_TRUE(said.contains(u"TVehi-PlateRiku の値「%1」は数値ではない"_qs.arg(stored)))
        << said.toStdString();
    form.unload();
}

TEST_F(CostStatementFill, AStoreCodeTakesTheIssuerFromTheStoreRecord) {
    FQV2XD681001& form = *open(3);
    EXPECT_EQ(form.xVHField(6)->Text(), u"品川店");
    EXPECT_EQ(form.xVHField(10)->Text(), u"03-0000-0000");
    form.unload();
}

TEST_F(CostStatementFill, TheSpecialMeasureAtTheDueDateReplacesTheWeightTax) {
    ws.execute(
        u"DELETE FROM TVehi3Info WHERE [TVehi3-No]=1;"
        u"INSERT INTO TVehi3Info ([TVehi3-No], [TVehi3-FLG], [TVehi3-ActiveFLG], [TVehi3-MankiBi]) "
        u"VALUES (1, 1, 0, '2027-03-01');"_qs);
    FQV2XD681001::setSpecialMeasure([](const JyuryozeiTokureiInput&, gv::db::Connection*) {
        return std::array<std::int32_t, 2>{100, 0};
    });
    FQV2XD681001& form = *open();
    FQV2XD681001::setSpecialMeasure({});
    EXPECT_EQ(gv::vb::clng(form.xHYkin(1)->Value()), 0);
    form.unload();
}

// Subtotal A adds the premium, weight tax, stamps, automobile tax and all three untaxed free
// items: 24,190 + 36,900 + 1,800 + 0 + 9,340 + 5,000 + 3,000 = 80,230.
TEST_F(CostStatementFill, AnAmountChangeRecomputesTheTaxAndTheSums) {
    struct Case {
        int agencyTaxed;
        std::int32_t tax;
        std::int32_t subtotalB;
        std::int32_t total;
    };
    for (const Case& c : {Case{1, 1235, 13580, 93810}, Case{0, 235, 12580, 92810}}) {
        ws.execute(u"UPDATE THiyoInfo SET [THiyo-Zei]=%1 WHERE [THiyo-Code]=7"_qs.arg(c.agencyTaxed));
        FQV2XD681001& form = *open();
        form.setRoundingCode(1);
        form.xCNkin(2)->setValue(10.0);
        const std::int32_t untaxed[] = {24190, 36900, 1800, 0, 9340, 5000, 3000};
        for (int i = 0; i <= 6; ++i) {
            form.xHYkin(i)->setValue(untaxed[i]);
        }
        form.xHYkin(10)->setValue(0);
        form.xHYkin(8)->setValue(10000);
        form.xHYkin(9)->setValue(2345);
        EXPECT_EQ(gv::vb::clng(form.xHYkin(11)->Value()), c.tax);
        EXPECT_EQ(gv::vb::clng(form.xHYkin(12)->Value()), c.subtotalB);
        EXPECT_EQ(gv::vb::clng(form.xHYkin(7)->Value()), 80230);
        EXPECT_EQ(gv::vb::clng(form.xHYkin(13)->Value()), c.total);
        // A typed tax is replaced at once by the computed one.
        form.xHYkin(11)->setValue(1);
        EXPECT_EQ(gv::vb::clng(form.xHYkin(11)->Value()), c.tax);
        form.unload();
    }
}

}  // namespace
}  // namespace garavio::prints

namespace garavio::prints {
namespace {

TEST_F(CostStatementFill, FeesNotTypedComeFromThePriceTableByTheVehiclesPriceClass) {
    ws.execute(u"UPDATE TVehiInfo SET [TVehi-InsiDaiMode]=1, [TVehi-DaikoRyoMode]=0 WHERE [TVehi-No]=1;"_qs);
    FQV2XD681001& form = *open();
    EXPECT_EQ(gv::vb::clng(form.xHYkin(2)->Value()), 1700);
    EXPECT_EQ(gv::vb::clng(form.xHYkin(8)->Value()), 11000);
    form.unload();
}

}  // namespace
}  // namespace garavio::prints

namespace garavio::prints {
namespace {

// Vehicle 9081: its customer rounds the tax to ten yen, its billing customer has no rounding.
class CostStatementHandlers : public CostStatementFill {
  protected:
    CostStatementHandlers() {
        ws.execute(testing::kPrintSampleRecords);
        vehicleNo = 9081;
        customerNo = 9081;
        billingNo = 9082;
    }
    static void choose(gv::ui::Combo& list, int itemData) {
        for (int i = 0; i < list.ListCount(); ++i) {
            if (list.ItemData(i) == itemData) {
                list.setListIndex(i);
                return;
            }
        }
        FAIL() << "no item " << itemData;
    }
};

TEST_F(CostStatementHandlers, TheNameSourceWritesTheAddresseeAndChoosesTheRoundingCode) {
    FQV2XD681001& form = *open();
    // At opening: the customer, whose name of one line stands on the second line.
    EXPECT_EQ(form.xSUField(0)->Text(), u"");
    EXPECT_EQ(form.xSUField(1)->Text(), u"佐々木 一郎");
    EXPECT_EQ(form.roundingCode(), 11);
    struct Case {
        int source;
        QString line1;
        QString line2;
        std::int16_t rounding;
    };
    const Case cases[] = {
        // The billing customer has no rounding setting: whole yen cut off.
        {2, u"株式会社 港南商事"_qs, u"経理部"_qs, 3},
        {3, u""_qs, u"株式会社 港南商事"_qs, 11},
        {4, u""_qs, u"佐々木 一郎"_qs, 11},
        {2, u"株式会社 港南商事"_qs, u"経理部"_qs, 3},
        {1, u""_qs, u"佐々木 一郎"_qs, 11},
    };
    for (const Case& c : cases) {
        choose(*form.xDrop(), c.source);
        EXPECT_EQ(form.xSUField(0)->Text(), c.line1) << c.source;
        EXPECT_EQ(form.xSUField(1)->Text(), c.line2) << c.source;
        EXPECT_EQ(form.roundingCode(), c.rounding) << c.source;
    }
    form.unload();
}

TEST_F(CostStatementHandlers, TheAddresseesRoundingAndANewRateRecomputeTheTaxAtOnce) {
    FQV2XD681001& form = *open();
    form.xCNkin(2)->setValue(10.0);
    form.xHYkin(8)->setValue(0);
    form.xHYkin(10)->setValue(0);
    form.xHYkin(9)->setValue(2345);
    // The customer's ten-yen rounding, half away from zero: 234.5 -> 230.
    EXPECT_EQ(gv::vb::clng(form.xHYkin(11)->Value()), 230);
    // The billing customer has no rounding setting: whole yen cut off, at once.
    choose(*form.xDrop(), 2);
    EXPECT_EQ(gv::vb::clng(form.xHYkin(11)->Value()), 234);
    EXPECT_EQ(gv::vb::clng(form.xHYkin(12)->Value()), 2345 + 234);
    EXPECT_EQ(gv::vb::clng(form.xHYkin(13)->Value()), gv::vb::clng(form.xHYkin(7)->Value()) + 2345 + 234);
    choose(*form.xDrop(), 1);
    EXPECT_EQ(gv::vb::clng(form.xHYkin(11)->Value()), 230);
    // A new rate is a new tax without an amount retyped: 187.6 -> 190.
    form.xCNkin(2)->setValue(8.0);
    EXPECT_EQ(gv::vb::clng(form.xHYkin(11)->Value()), 190);
    EXPECT_EQ(gv::vb::clng(form.xHYkin(12)->Value()), 2345 + 190);
    form.xHYkin(9)->setValue(2350);
    EXPECT_EQ(gv::vb::clng(form.xHYkin(11)->Value()), 190);
    form.unload();
}

TEST_F(CostStatementHandlers, InsuranceCodeZeroKeepsTheStoredPremiumForEveryPeriod) {
    FQV2XD681001& form = *open();
    gv::ui::Combo& period = *form.xComb(0);
    for (int i = 0; i < period.ListCount(); ++i) {
        period.setListIndex(i);
        EXPECT_EQ(gv::vb::clng(form.xHYkin(0)->Value()), 17650) << period.Text().toStdString();
    }
    form.unload();
}

TEST_F(CostStatementHandlers, ATypedPeriodSelectsItsMonthsOrEmptiesTheCombo) {
    vehicleNo = 1;  // insured by code: the premium follows the period
    customerNo = 1001;
    billingNo = 1001;
    FQV2XD681001& form = *open();
    gv::ui::Combo& period = *form.xComb(0);
    ASSERT_EQ(period.ListCount(), 6);
    EXPECT_EQ(period.Text(), u"24ヶ月");  // two years of validity
    EXPECT_EQ(gv::vb::clng(form.xHYkin(0)->Value()), 17650);
    struct Case {
        QString typed;
        QString shown;
        std::int32_t premium;
    };
    const Case cases[] = {
        {u"12"_qs, u"12ヶ月"_qs, 11500},
        {u"7"_qs, u""_qs, 0},
        {u"ab25"_qs, u"25ヶ月"_qs, 18160},  // letters are refused
        {u"-1"_qs, u""_qs, 0},
        {u"37"_qs, u"37ヶ月"_qs, 24190},
    };
    for (const Case& c : cases) {
        period.SetFocus();
        env.press(gv::ui::VkEnd);
        for (int i = 0; i < 8; ++i) {
            env.press(gv::ui::VkBack);
        }
        env.type(c.typed);
        env.press(gv::ui::VkReturn);  // Enter does nothing in the list
        EXPECT_TRUE(period.hasFocus()) << c.typed.toStdString();
        form.xHYkin(3)->SetFocus();
        EXPECT_EQ(period.Text(), c.shown) << c.typed.toStdString();
        EXPECT_EQ(gv::vb::clng(form.xHYkin(0)->Value()), c.premium) << c.typed.toStdString();
    }
    form.unload();
}

TEST_F(CostStatementHandlers, TheDatePartsBoundTheMonthByTheYearAndTheDayByTheMonth) {
    FQV2XD681001& form = *open();
    ASSERT_GE(form.xCDgg(0)->ListIndex(), 0);
    gv::ui::Num& year = *form.xNNkin(0);
    gv::ui::Num& month = *form.xNNkin(1);
    gv::ui::Num& day = *form.xNNkin(2);
    // An era year of Reiwa that is a leap year (2024) and one that is not (2025).
    form.xCDgg(0)->setListIndex(FindItemDataIndex(u"3"_qs, *form.xCDgg(0)));
    ASSERT_EQ(form.xCDgg(0)->Text(), u"令和");
    // A month bounds the day by its length in that year, and a day beyond it is cut to it.
    year.setValue(6);
    month.setValue(1);
    day.setValue(31);
    EXPECT_EQ(day.MaxValue(), 31);
    month.setValue(2);
    EXPECT_EQ(day.MaxValue(), 29);
    EXPECT_EQ(gv::vb::clng(day.Value()), 29);
    year.setValue(7);
    month.setValue(4);
    EXPECT_EQ(day.MaxValue(), 30);
    month.setValue(2);
    EXPECT_EQ(day.MaxValue(), 28);
    EXPECT_EQ(gv::vb::clng(day.Value()), 28);
    // No year: no month can be entered; the month already there stays and so does the day's bound.
    year.setValue(0);
    EXPECT_EQ(month.MaxValue(), 0);
    EXPECT_EQ(gv::vb::clng(month.Value()), 2);
    EXPECT_EQ(day.MaxValue(), 28);
    month.setValue(0);
    EXPECT_EQ(day.MaxValue(), 0);
    year.setValue(8);
    EXPECT_EQ(month.MaxValue(), 12);
    form.unload();
}

// The statement printed from the form on "PDFファイル": one A4 page with the screen's values at
// the sample layout's positions (row 135, the total written out: 150 mm from the left, 192 mm
// from the top less the builder's 1 mm).
TEST_F(CostStatementFill, PrintedOnThePdfPrinterTheFileHoldsTheScreensValuesAtTheirRows) {
    FQV2XD681001& form = *open();
    form.xHYkin(3)->setValue(1234567);
    const QString total = gv::vb::format(form.xHYkin(13)->Value(), u"#,###");
    form.xDPRName()->setText(gv::report::PrintSystem::kPdfPrinter);
    ASSERT_EQ(form.xDPRName()->Text(), gv::report::PrintSystem::kPdfPrinter);
    form.xCPR()->setValue(0);
    form.xCmdBtn_Click(0);
    ASSERT_FALSE(env.startedPrograms().isEmpty());
    const QString pdf = env.startedPrograms().last().value(1);
    const auto info = gv::report::testing::pdfInfo(pdf);
    ASSERT_TRUE(info) << pdf.toStdString();
    EXPECT_EQ(info->pages, 1);
    EXPECT_NEAR(info->widthPt, 595, 1);
    EXPECT_NEAR(info->heightPt, 842, 1);
    EXPECT_TRUE(gv::report::testing::pdfFonts(pdf).contains(u"Noto"_qs));
    const QString parts[] = {form.xVHField(0)->Text(), form.xVHField(1)->Text(), form.xVHField(2)->Text(),
                             form.xVHField(3)->Text()};
    const QString plate = gv::suite::SysHelper::PlateText(&parts[0], &parts[1], &parts[2], &parts[3]);
    const QString text = gv::report::testing::pdfText(pdf);
    // The plate's parts are padded with blanks, which the text extraction spaces as it likes.
    QStringList expectedTexts = plate.simplified().split(u' ');
    expectedTexts << u"自賠責保険料"_qs << total;
    ASSERT_EQ(expectedTexts.size(), 4);
    for (const QString& expected : expectedTexts) {
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    }
    constexpr double kPtPerMm = 72 / 25.4;
    int totals = 0;
    for (const auto& word : gv::report::testing::pdfWords(pdf)) {
        if (word.text == total && word.box.left() > 100 * kPtPerMm) {
            ++totals;
            EXPECT_NEAR(word.box.left(), 150 * kPtPerMm + 1, 1.5);
            EXPECT_NEAR(word.box.top(), (192 - 1) * kPtPerMm, 3);
        }
    }
    EXPECT_EQ(totals, 1);
    gv::report::testing::savePageImages(pdf, u"cost-statement-form"_qs);
    QFile::remove(pdf);
    form.unload();
}

using gv::report::testing::ofLength;

// Every text the statement prints from the records at its column's full length: the addressee's
// two name lines, the maker, the model, the issuer's lines and the costs' names. Each prints
// whole in its own box on the sample layout, read back from the PDF, and nothing it draws lies over
// another item's.
TEST_F(CostStatementFill, TextsOfTheirColumnsFullLengthPrintWholeEachInItsOwnBox) {
    const QString name1 = ofLength(u"株式会社東北自動車整備技術研究所仙台北サービスセンター"_qs, 60);
    const QString name2 = ofLength(u"車両管理課整備計画係"_qs, 60);
    const QString maker = ofLength(u"ミツビシフソウトラックバス"_qs, 40);
    const QString model = ofLength(u"スーパーグレートハイルーフ"_qs, 40);
    const QString cost = ofLength(u"自動車リサイクル料金預託金（資金管理料金）"_qs, 40);
    const QStringList issuer{
        ofLength(u"ガラビオ自動車株式会社東北統括本部"_qs, 40), ofLength(u"仙台北サービス工場"_qs, 40),
        ofLength(u"宮城県仙台市泉区明通三丁目三十一番地の一"_qs, 60),
        ofLength(u"第二管理棟東北自動車整備技術研究所ビル"_qs, 60), ofLength(u"022-123-4567"_qs, 20)};
    ws.db().execute(u"UPDATE TUserInfo SET [TUser-Name1]=?, [TUser-Name2]=? WHERE [TUser-No]=1001"_qs,
                    {name1, name2});
    ws.db().execute(
        u"UPDATE TSelfInfo SET [TSelfInfo-Name1]=?, [TSelfInfo-Name2]=?, [TSelfInfo-Jusho1]=?, "
        "[TSelfInfo-Jusho2]=?, [TSelfInfo-TEL]=? WHERE [TSelfInfo-BranchCD]=1"_qs,
        {issuer[0], issuer[1], issuer[2], issuer[3], issuer[4]});
    ws.db().execute(
        u"UPDATE TMaker SET [MakerName]=? WHERE [MakerCode]=(SELECT [TVehi-Shamei] FROM TVehiInfo "
        "WHERE [TVehi-No]=1)"_qs,
        {maker});
    ws.db().execute(
        u"UPDATE TVehiInfo SET [TVehi-AishouMkCd]=0, [TVehi-Aishou]=0, [TVehi-Aishou2]=? "
        "WHERE [TVehi-No]=1"_qs,
        {model});
    ws.db().execute(u"UPDATE THiyoInfo SET [THiyo-Name]=? WHERE [THiyo-Code]=8"_qs, {cost});
    FQV2XD681001& form = *open();
    ASSERT_EQ(form.xSUField(0)->Text(), name1);
    ASSERT_EQ(form.xVHField(4)->Text(), maker);
    form.xDPRName()->setText(gv::report::PrintSystem::kPdfPrinter);
    form.xCPR()->setValue(0);
    form.xCmdBtn_Click(0);
    ASSERT_FALSE(env.startedPrograms().isEmpty());
    const QString pdf = env.startedPrograms().last().value(1);
    gv::report::testing::savePageImages(pdf, u"cost-statement-full"_qs);
    // The preview's run of the same statement holds the items as the file was painted from them.
    form.xCPR()->setValue(1);
    form.xCmdBtn_Click(0);
    ASSERT_NE(form.report(), nullptr);
    const gv::report::Document& document = form.report()->document();
    gv::report::testing::expectItemsReadWholeAndApart(document, pdf, gv::report::testing::Apart::Drawn);
    QStringList printed;
    for (const auto& item : document.pages.at(0).items) {
        if (const auto* t = std::get_if<gv::report::TextItem>(&item); t != nullptr) {
            printed << t->text;
        }
    }
    for (const QString& whole : QStringList{name1, name2, maker, model, cost} + issuer) {
        EXPECT_TRUE(printed.contains(whole)) << whole.toStdString();
    }
    QFile::remove(pdf);
    form.unload();
}

}  // namespace
}  // namespace garavio::prints

namespace garavio::prints {
namespace {

// Vehicle 21's customer is given no rounding setting (the schema's 0). Each statement, printed and read back,
// shows a tax that is its printed rate of its printed base with whole yen cut off, and totals that hold it:
// at the shop's rate, and at a rate changed on the screen with no amount retyped.
class CostStatementTax : public CostStatementFill, public ::testing::WithParamInterface<gv::db::sql::Target> {
  protected:
    CostStatementTax() : CostStatementFill(GetParam()) {}
};

TEST_P(CostStatementTax, ThePrintedTaxIsThePrintedRateOfThePrintedBase) {
    ws.execute(u"UPDATE TUserInfo SET [TUser-SyoHasu] = 0 WHERE [TUser-No] = 1021"_qs);
    vehicleNo = 21;
    customerNo = 1021;
    billingNo = 1021;
    for (const double rate : {10.0, 8.0}) {
        SCOPED_TRACE(rate);
        FQV2XD681001& form = *open();
        form.xCNkin(2)->setValue(rate);
        form.xCPR()->setValue(1);  // previewed, so that the page stays to be written and read back
        form.xCmdBtn_Click(0);
        ASSERT_NE(form.report(), nullptr);
        const QStringList printed = gv::report::testing::firstWordsOfItems(
            form.report()->document(), dir.filePath(u"statement.pdf"_qs),
            {u"Field102_0"_qs, u"Field129_0"_qs, u"Field130_0"_qs, u"Field131_0"_qs, u"Field132_0"_qs,
             u"Field133_0"_qs, u"Field134_0"_qs, u"Field135_0"_qs});
        ASSERT_EQ(printed.size(), 8);
        auto amount = [&printed](int i) { return QString(printed[i]).remove(u',').toLongLong(); };
        EXPECT_EQ(printed[0].toDouble(), rate);
        const long long base = amount(3) + amount(4) + (form.agencyFeeTaxable() == 1 ? amount(2) : 0);
        ASSERT_GT(base, 0);
        const long long tax = amount(5);
        EXPECT_EQ(tax, static_cast<long long>(base * rate / 100)) << printed.join(u'|').toStdString();
        EXPECT_EQ(amount(6), amount(2) + amount(3) + amount(4) + tax);
        EXPECT_EQ(amount(7), amount(1) + amount(6));
        form.unload();
    }
}

INSTANTIATE_TEST_SUITE_P(BothTargets, CostStatementTax, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

// The statement dated 令和8年1月30日, its month then made February: the day is cut to February's
// last as the month changes, and the printed file reads 2月28日, never 2月30日.
TEST_F(CostStatementFill, ADayBeyondTheNewMonthIsPrintedAsThatMonthsLastDay) {
    FQV2XD681001& form = *open();
    form.xCDgg(0)->setListIndex(FindItemDataIndex(u"3"_qs, *form.xCDgg(0)));
    form.xNNkin(0)->setValue(8);
    form.xNNkin(1)->setValue(1);
    form.xNNkin(2)->setValue(30);
    form.xNNkin(1)->setValue(2);
    form.xCPR()->setValue(1);  // previewed, so that the page stays to be written and read back
    form.xCmdBtn_Click(0);
    ASSERT_NE(form.report(), nullptr);
    // The statement's date: era, year, month and day at rows 7 to 10.
    EXPECT_EQ(gv::report::testing::firstWordsOfItems(
                  form.report()->document(), dir.filePath(u"dated.pdf"_qs),
                  {u"Field7_0"_qs, u"Field8_0"_qs, u"Field9_0"_qs, u"Field10_0"_qs}),
              (QStringList{u"令和"_qs, u"8"_qs, u"2"_qs, u"28"_qs}));
    form.unload();
}

}  // namespace
}  // namespace garavio::prints
