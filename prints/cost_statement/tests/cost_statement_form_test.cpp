// The cost statement library as a caller opens it: the records check, the caption, the printer
// list, printing and previewing at the stored layout, and closing.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "foundation/ctrace.h"
#include "platform/db/recordset.h"
#include "platform/outside/entry_registry.h"
#include "platform/report/report.h"
#include "platform/report/testing/fake_print_system.h"
#include "platform/suite/cls_ccol.h"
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
#include "schema/layout_database.h"
#include "schema/testing/workstation.h"

namespace garavio::prints {
namespace {

using Record = std::shared_ptr<gv::suite::clsCCOL>;

class CostStatementForm : public ::testing::Test {
  protected:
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

    Record read(const QString& sql) {
        gv::db::Recordset rs;
        rs.open(sql, ws.db());
        auto record = std::make_shared<gv::suite::clsCCOL>();
        record->LoadRecord(rs);
        return record;
    }
    std::unique_ptr<CQV2XD681001> entryWithRecords() {
        auto entry = std::make_unique<CQV2XD681001>();
        entry->setCCOLVH(read(u"SELECT * FROM TVehiInfo WHERE [TVehi-No]=1"_qs));
        entry->setCCOLSU(read(u"SELECT * FROM TUserInfo WHERE [TUser-No]=1001"_qs));
        entry->setCCOLZU(read(u"SELECT * FROM TUserInfo WHERE [TUser-No]=1001"_qs));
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

TEST_F(CostStatementFill, AnAmountChangeRecomputesTheTaxAndTheSums) {
    struct Case {
        int agencyTaxed;
        std::int32_t tax;
        std::int32_t subtotalB;
    };
    for (const Case& c : {Case{1, 1235, 13580}, Case{0, 235, 12580}}) {
        ws.execute(u"UPDATE THiyoInfo SET [THiyo-Zei]=%1 WHERE [THiyo-Code]=7"_qs.arg(c.agencyTaxed));
        FQV2XD681001& form = *open();
        form.setRoundingCode(1);
        form.xCNkin(2)->setValue(10.0);
        form.xHYkin(10)->setValue(0);
        form.xHYkin(8)->setValue(10000);
        form.xHYkin(9)->setValue(2345);
        EXPECT_EQ(gv::vb::clng(form.xHYkin(11)->Value()), c.tax);
        EXPECT_EQ(gv::vb::clng(form.xHYkin(12)->Value()), c.subtotalB);
        std::int32_t subtotalA = 0;
        for (int i = 0; i <= 6; ++i) {
            subtotalA += gv::vb::clng(form.xHYkin(i)->Value());
        }
        EXPECT_EQ(gv::vb::clng(form.xHYkin(7)->Value()), subtotalA);
        EXPECT_EQ(gv::vb::clng(form.xHYkin(13)->Value()), subtotalA + c.subtotalB);
        // A typed tax is replaced at once by the computed one.
        form.xHYkin(11)->setValue(1);
        EXPECT_EQ(gv::vb::clng(form.xHYkin(11)->Value()), c.tax);
        form.unload();
    }
}

}  // namespace
}  // namespace garavio::prints
