#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/db/connection.h"
#include "platform/suite/db_access.h"
#include "schema/sample_database.h"

#include "platform/testsupport/recorded.h"
#include "platform/ui/testing/test_env.h"
#include "schema/testing/workstation.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_library/library_context.h"
#include "vehicle_library/lookup_session.h"
#include "vehicle_library/lookup_statements.h"

namespace garavio {
namespace {

// Another sample database in the folder, its fee 6 at 2,100 yen: the settings can name it.
QString otherSampleDatabase(const QTemporaryDir& dir) {
    const QString other = dir.filePath(QStringLiteral("other.db"));
    QString error;
    EXPECT_TRUE(gv::schema::createSampleDatabase(other, &error)) << error.toStdString();
    gv::db::Connection connection;
    connection.open(other);
    connection.executeNative(
        QStringLiteral("UPDATE THiyoPriceInfo SET [THiyoPrice-Value] = 2100 WHERE [THiyoPrice-Code] = 6"));
    return other;
}

// Each test's workstation with the sample database, its message boxes answered, and the vehicle
// library made afresh, with nothing remembered from another test.
class SampleDatabaseLookups : public testing::Test {
  protected:
    struct FreshContext {
        FreshContext() { vehicle::context() = vehicle::LibraryContext{}; }
    };

    gv::schema::testing::Workstation workstation;
    gv::ui::test::TestEnv env;
    FreshContext fresh;
    CQV2CCMNVEHI library;
};

// The look-ups answer real amounts on the sample database the suite installs.
TEST_F(SampleDatabaseLookups, AnswerTheStatutoryAmounts) {
    EXPECT_EQ(library.GetJibaiValue(1, 1, 24), 17650);
    EXPECT_EQ(library.GetJibaiValue(1, 1, 1), 5740);
    EXPECT_EQ(library.GetJibaiValue(8, 1, 25), 18040);
    EXPECT_EQ(library.GetJyuryoZeiValue(103, 2, 1), 24600);
    EXPECT_EQ(library.GetJyuryoZeiValue(203, 1, 1), 9900);
    EXPECT_EQ(library.GetJyuryoZeiValue(401, 2, 1), 6600);
    EXPECT_EQ(library.GetHiyoValue(6, 2), 1700);
    gv::Value taxable;
    EXPECT_EQ(library.GetHiyoValueZeiFlg(7, 0, &taxable), 11000);
    EXPECT_EQ(taxable.toInt(), 1);
    EXPECT_EQ(library.AdrExpCdToBanchi(QStringLiteral("3\\001 5\\003 12\\004")), gv::Value("3丁目 5番 12号"));
    EXPECT_TRUE(env.messages().isEmpty());

    // The lists of the engraving-number picker and the block-number editor.
    auto column = [this](const QString& sql, int col) {
        return gv::db::testing::columnOf(workstation.rows(sql), col);
    };
    EXPECT_EQ(column(vehicle::dakokuListStatement(), 0), (QStringList{"01", "05", "06", "11", "21", "31"}));
    const QStringList list0 = column(vehicle::adrExpCodeListStatement(0), 0);
    EXPECT_EQ(list0.size(), 14);
    EXPECT_EQ(gv::test::firstOf(list0), QStringLiteral("001"));
    EXPECT_EQ(gv::test::lastOf(list0), QStringLiteral("904"));
    EXPECT_EQ(column(vehicle::adrExpCodeListStatement(1), 2),
              (QStringList{"東", "西", "南", "北", "上", "下", "中", "新"}));
    EXPECT_EQ(column(vehicle::adrExpCodeListStatement(2), 1), (QStringList{"\\151", "\\152", "\\153"}));
}

// Look-ups share one connection: they see the database change under them, follow the settings
// to another file, and a file made anew at the same path.
TEST_F(SampleDatabaseLookups, TheSharedConnectionFollowsTheDatabaseFile) {
    {
        EXPECT_EQ(library.GetJibaiValue(1, 1, 24), 17650);
        EXPECT_EQ(library.GetHiyoValue(6, 2), 1700);
        workstation.execute(QStringLiteral(
            "UPDATE THiyoPriceInfo SET [THiyoPrice-Value] = 1800 WHERE [THiyoPrice-Code] = 6"));
        EXPECT_EQ(library.GetHiyoValue(6, 2), 1800);

        // Another database, named by the settings now.
        QTemporaryDir dir;
        const QString other = otherSampleDatabase(dir);
        workstation.setLocalSetting(QStringLiteral("DataBasePath"), other);
        EXPECT_EQ(library.GetHiyoValue(6, 2), 2100);
        workstation.setLocalSetting(QStringLiteral("DataBasePath"), workstation.databasePath());
        EXPECT_EQ(library.GetHiyoValue(6, 2), 1800);
    }
    // The workstation's database made anew at its path.
    gv::schema::testing::Workstation fresh;
    EXPECT_EQ(library.GetHiyoValue(6, 2), 1700);
    EXPECT_TRUE(env.messages().isEmpty());
}

// A batch of look-ups (a vehicle shown) asks the settings and the file at its first look-up and
// reads the database as it stood then; the first look-up after it asks again and reads the file
// as it stands, also after nested batches.
TEST_F(SampleDatabaseLookups, ABatchReadsOneMomentAndTheLookUpAfterItLooksAgain) {
    QTemporaryDir dir;
    const QString other = otherSampleDatabase(dir);
    const auto setPrice = [&](int price) {
        workstation.execute(
            QStringLiteral("UPDATE THiyoPriceInfo SET [THiyoPrice-Value] = %1 WHERE [THiyoPrice-Code] = 6")
                .arg(price));
    };
    {
        const vehicle::LookupBatch batch;
        EXPECT_EQ(library.GetHiyoValue(6, 2), 1700);
        setPrice(1800);
        workstation.setLocalSetting(QStringLiteral("DataBasePath"), other);
        EXPECT_EQ(library.GetHiyoValue(6, 2), 1700);
        EXPECT_EQ(library.GetJibaiValue(1, 1, 24), 17650);
    }
    EXPECT_EQ(library.GetHiyoValue(6, 2), 2100);
    workstation.setLocalSetting(QStringLiteral("DataBasePath"), workstation.databasePath());
    EXPECT_EQ(library.GetHiyoValue(6, 2), 1800);
    {
        const vehicle::LookupBatch outer;
        EXPECT_EQ(library.GetHiyoValue(6, 2), 1800);
        {
            const vehicle::LookupBatch inner;
            setPrice(1900);
            EXPECT_EQ(library.GetHiyoValue(6, 2), 1800);
        }
        EXPECT_EQ(library.GetHiyoValue(6, 2), 1800);
    }
    EXPECT_EQ(library.GetHiyoValue(6, 2), 1900);
    setPrice(2000);
    EXPECT_EQ(library.GetHiyoValue(6, 2), 2000);
    EXPECT_TRUE(env.messages().isEmpty());
}

// A batch given a form's connection reads through it, under the form's read, not through the
// library's own connection to the file the settings name; not while the form's connection is
// writing (the look-ups must not read what the form has not committed), nor under the library's
// other identity, whose look-ups read their own database.
TEST_F(SampleDatabaseLookups, ABatchGivenAFormsConnectionReadsThroughIt) {
    QTemporaryDir dir;
    const QString other = otherSampleDatabase(dir);
    gv::db::Connection form;
    workstation.setLocalSetting(QStringLiteral("DataBasePath"), other);
    ASSERT_EQ(gv::suite::DbAccess().OpenConnection(form), 0);
    workstation.setLocalSetting(QStringLiteral("DataBasePath"), workstation.databasePath());

    {
        const gv::db::ReadHold read(form);
        const vehicle::LookupBatch batch(form);
        EXPECT_EQ(library.GetHiyoValue(6, 2), 2100);
        EXPECT_EQ(library.GetJibaiValue(1, 1, 24), 17650);
    }
    EXPECT_EQ(library.GetHiyoValue(6, 2), 1700);
    {
        gv::db::ScopedTransaction writing(form);
        form.execute(QStringLiteral(
            "UPDATE THiyoPriceInfo SET [THiyoPrice-Value] = 2500 WHERE [THiyoPrice-Code] = 6"));
        const vehicle::LookupBatch batch(form);
        EXPECT_EQ(library.GetHiyoValue(6, 2), 1700);
    }
    vehicle::context().systemIdentity = vehicle::kVorniq.toString();
    {
        const vehicle::LookupBatch batch(form);
        EXPECT_EQ(library.GetHiyoValue(6, 2), 1700);
    }
    vehicle::context() = vehicle::LibraryContext{};
    {
        const vehicle::LookupBatch outer(form);
        { const vehicle::LookupBatch inner; }
        EXPECT_EQ(library.GetHiyoValue(6, 2), 2100);
    }
    EXPECT_EQ(library.GetHiyoValue(6, 2), 1700);
    EXPECT_TRUE(env.messages().isEmpty());
}

}  // namespace
}  // namespace garavio
