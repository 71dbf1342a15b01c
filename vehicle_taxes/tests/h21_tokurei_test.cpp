/*
 * Checks how CSTax::GetH21Tokurei looks up a designation number and a class number in a database
 * file and turns the reduction text it finds into a category from 0 to 5. SetUp clears the file,
 * so each test decides whether it exists and what it holds. The trace goes to a temporary folder,
 * which lets the tests tell a logged failure from an ordinary miss.
 */
#include "vehicle_taxes/cstax.h"

#include "foundation/ctrace.h"
#include "platform/db/connection.h"
#include "platform/localdb/local_database.h"
#include "platform/settings/install_root.h"
#include "platform/values/testing/no_operator_messages.h"
#include "vehicle_taxes/tests/tax_fixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace garavio {
namespace {

// The distributed special-measure file of the earlier measure, in DataBase/ of this test's
// installation root.
class GetH21Tokurei : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gv::InstallRoot::ensureCreated());
        path_ = gv::localdb::filePath(CSTax::h21FileName());
        // A file left by an interrupted run would otherwise be found by the test that needs it
        // missing.
        QFile::remove(path_);
        ctrace().setLogPath(logDir_.filePath(QStringLiteral("Error.log")));
    }
    // The file lies in the installation root, outside logDir_, so nothing else deletes it. The
    // trace is released while logDir_ still exists, since members are destroyed after TearDown.
    void TearDown() override {
        QFile::remove(path_);
        releaseCtrace();
    }

    // Takes the rows as the text of an SQL VALUES list; an empty string leaves TTax without rows.
    void writeFile(const QString& rows) {
        gv::db::Connection file;
        file.open(path_, gv::db::Connection::Options{false, true});
        file.executeNative(
            u"CREATE TABLE TTax ([型式指定番号] INT, [類別区分番号FROM] INT, [類別区分番号TO] INT, "
            u"[取得税（中古車）] NVARCHAR(50))");
        if (!rows.isEmpty()) {
            file.executeNative(QStringLiteral("INSERT INTO TTax VALUES ") + rows);
        }
        file.close();
    }
    static QString log() { return testing::traceLog(); }

    gv::test::NoOperatorMessages env_;  // any message shown fails the test
    QTemporaryDir logDir_;
    QString path_;
    CSTax tax_;
};

TEST_F(GetH21Tokurei, TheReductionTextGivesTheCategory) {
    writeFile(
        QStringLiteral("(1001, 1, 10, '取得価額から３０万円控除'), (1001, 11, 20, '15万円控除'), "
                       "(1002, 1, 99, '税率２．７％'), (1003, 1, 99, '1.6%'), (1004, 1, 99, '2.4%'), "
                       "(1005, 1, 99, '15万円（条件により30万円）'), (1006, 1, 99, '対象外'), "
                       "(1007, 1, 99, NULL)"));
    struct Case {
        std::int32_t ruibetu1, ruibetu2, category;
        const char* text;
    };
    // The texts mix full-width and ordinary digits. Class numbers 10 and 11 show that both ends of
    // a range belong to it, and 21 lies past the last one. Designation 1005 names both 15 and 30,
    // and the 30 wins with category 1.
    for (const Case& c :
         {Case{1001, 1, 1, "取得価額から３０万円控除"}, Case{1001, 10, 1, "取得価額から３０万円控除"},
          Case{1001, 11, 2, "15万円控除"}, Case{1001, 20, 2, "15万円控除"}, Case{1002, 5, 3, "税率２．７％"},
          Case{1003, 5, 4, "1.6%"}, Case{1004, 5, 5, "2.4%"}, Case{1005, 5, 1, "15万円（条件により30万円）"},
          Case{1006, 5, 0, "対象外"}, Case{1007, 5, 0, ""}, Case{1001, 21, 0, ""}, Case{9999, 1, 0, ""}}) {
        QString text = QStringLiteral("2.4");  // a caller's text from before never decides
        EXPECT_EQ(tax_.GetH21Tokurei(c.ruibetu1, c.ruibetu2, text), c.category)
            << c.ruibetu1 << "/" << c.ruibetu2;
        // The text is replaced by that of the row found, and emptied when the row holds NULL or no
        // row matches.
        EXPECT_EQ(text, QString::fromUtf8(c.text));
    }
    EXPECT_TRUE(env_.messages().isEmpty());
    EXPECT_EQ(log(), QString());
}

TEST_F(GetH21Tokurei, AMissingFileGivesZeroAndLeavesTheText) {
    QString text = QStringLiteral("2.4");
    // Unlike a row that is not found, a missing file leaves the caller's text alone.
    EXPECT_EQ(tax_.GetH21Tokurei(1001, 1, text), 0);
    EXPECT_EQ(text, QStringLiteral("2.4"));
    EXPECT_EQ(log(), QString());
}

TEST_F(GetH21Tokurei, AFileWithoutTheTableIsLoggedWithoutABox) {
    {
        // The inner block ends this connection before the lookup opens the same file.
        gv::db::Connection file;
        file.open(path_, gv::db::Connection::Options{false, true});
        file.executeNative(u"CREATE TABLE Other (x INT)");
    }
    QString text = QStringLiteral("30");
    EXPECT_EQ(tax_.GetH21Tokurei(1001, 1, text), 0);
    EXPECT_TRUE(env_.messages().isEmpty());
    EXPECT_TRUE(log().contains(QStringLiteral("プロシージャ名=GetH21Tokurei"))) << log().toStdString();
}

}  // namespace
}  // namespace garavio
