/*
 * Checks a job and parts selection library, created by name, against a small fixture database and
 * an import grid that the fixture hands to it. The first test asks which codes occur as lines of a
 * set job. The second looks codes up and follows an answer along both of its paths: the signal for
 * the kind asked, and the row the library writes into the grid. The grid has to be sized and
 * handed over before a look-up, because the results are read back from it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "outside/entry_registry.h"
#include "outside/qv2xd123.h"
#include "platform/db/connection.h"
#include "platform/ui/grid.h"
#include "schema/suite_schema.h"

namespace gv::outside {
namespace {

class SelectionLibraryStandIn : public ::testing::Test {
  protected:
    void SetUp() override {
        gv::schema::openFixture(
            connection, {QStringLiteral("TJName"), QStringLiteral("TJClsName"), QStringLiteral("TPName"),
                         QStringLiteral("TPClsName"), QStringLiteral("TJFixJob"), QStringLiteral("TJPrice"),
                         QStringLiteral("TPPrice")});
        // Job 203 carries a deletion date and part 5009 has a NULL alias. The set has three lines:
        // a job (kind 1, code 202), a part (kind 2, code 5003) and a parts line with code 0.
        connection.executeNative(
            u"INSERT INTO TJClsName ([TJCls-Code], [TJCls-Name], [TJCls-Sum]) VALUES (6, '点検整備', 6);"
            u"INSERT INTO TPClsName ([TPCls-Code], [TPCls-Name], [TPCls-Sum]) VALUES (2, '油脂', 12);"
            u"INSERT INTO TJName ([TJNM-No], [TJNM-No2], [TJNM-Name], [TJNM-Class], [TJNM-DlDate]) VALUES "
            u"(202, 1, '法定１２ヶ月点検', 6, 0), (203, 1, '削除済み', 6, 20240101);"
            u"INSERT INTO TPName ([TPNM-No], [TPNM-No2], [TPNM-Name], [TPNM-Alias], [TPNM-Class]) VALUES "
            u"(5003, 1, 'ｴﾝｼﾞﾝｵｲﾙ', 'エンジンオイル', 2), (5009, 1, 'ﾜｯｸｽ', NULL, 2);"
            u"INSERT INTO TJFixJob ([TJFix-Code], [TJFix-Num], [TJFix-JP], [TJFix-JPCode]) VALUES (1, 1, 1, "
            u"202), "
            u"(1, 2, 2, 5003), (1, 3, 2, 0);");
        library = createEntryObject<QV2XD123>(QStringLiteral("QV2XD123"));
        // One row is the caption alone, so the first item found lands in row 1.
        importGrid.setCols(27);
        importGrid.setRows(1);
        library->setDenIF(&importGrid);
    }

    gv::db::Connection connection;
    std::unique_ptr<QV2XD123> library;
    gv::ui::Grid importGrid;
};

TEST_F(SelectionLibraryStandIn, LinkedSetsAreTheLinesOfSetJobs) {
    EXPECT_TRUE(library->HasLinkedSet(1, 202, connection));
    EXPECT_TRUE(library->HasLinkedSet(2, 5003, connection));
    // 202 is in the set as a job, not as a part: kind and code have to match together.
    EXPECT_FALSE(library->HasLinkedSet(2, 202, connection));
    EXPECT_FALSE(library->HasLinkedSet(1, 999, connection));
    // A set's line without a code (a free parts line) marks no line without a code.
    EXPECT_FALSE(library->HasLinkedSet(2, 0, connection));
}

struct LookUpCase {
    int kind;
    std::int32_t code;
    bool found;
    QString name;
    QString className;
    // Comes from the class row, not from the class code: parts class 2 has the sum code 12.
    int sumCode;
};

TEST_F(SelectionLibraryStandIn, CodeLookUpsHandTheItemToTheImportGrid) {
    // Part 5003 is expected under its alias, while 5009 without one falls back to its name. The
    // deleted job 203 and the job code 202 asked as a part are both not found.
    const LookUpCase cases[] = {
        {1, 202, true, QStringLiteral("法定１２ヶ月点検"), QStringLiteral("点検整備"), 6},
        {1, 203, false, {}, {}, 0},
        {2, 5003, true, QStringLiteral("エンジンオイル"), QStringLiteral("油脂"), 12},
        {2, 5009, true, QStringLiteral("ﾜｯｸｽ"), QStringLiteral("油脂"), 12},
        {2, 202, false, {}, {}, 0},
    };
    for (const LookUpCase& c : cases) {
        importGrid.setRows(1);
        QList<bool> job;
        QList<bool> parts;
        // The lambdas write into lists local to this round, so both connections are cut below
        // before the lists go out of scope. The library outlives the round and would otherwise
        // signal into destroyed lists.
        const QMetaObject::Connection jobAnswer =
            QObject::connect(library.get(), &QV2XD123::JobSelect, [&job](bool selected) { job << selected; });
        const QMetaObject::Connection partsAnswer = QObject::connect(
            library.get(), &QV2XD123::PartsSelect, [&parts](bool selected) { parts << selected; });
        std::int32_t result = 0;
        if (c.kind == 1) {
            library->JobCodeSelect(c.code, connection, result);
        } else {
            library->PartsCodeSelect(c.code, connection, result);
        }
        QObject::disconnect(jobAnswer);
        QObject::disconnect(partsAnswer);
        // Comparing whole lists also catches a signal sent twice or not at all.
        EXPECT_EQ(c.kind == 1 ? job : parts, QList<bool>{c.found}) << c.code;
        EXPECT_TRUE((c.kind == 1 ? parts : job).isEmpty()) << c.code;
        if (!c.found) {
            // A code not found answers false and must leave the grid at its caption row.
            EXPECT_EQ(importGrid.Rows(), 1) << c.code;
            continue;
        }
        EXPECT_EQ(importGrid.data(1, 1).toInt(), c.kind);
        EXPECT_EQ(importGrid.text(1, 2), QString::number(c.code));
        EXPECT_EQ(importGrid.text(1, 5), c.name);
        EXPECT_EQ(importGrid.text(1, 6), c.className);
        EXPECT_EQ(importGrid.data(1, 7).toInt(), c.sumCode);
    }
}

}  // namespace
}  // namespace gv::outside
