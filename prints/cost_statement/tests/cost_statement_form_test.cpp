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
#include "platform/ui/testing/test_env.h"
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
