#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/settings/install_root.h"
#include "platform/settings/profile.h"
#include "platform/suite/db_access.h"
#include "platform/ui/testing/test_env.h"
#include "schema/sample_database.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_library/library_context.h"

namespace garavio {
namespace {

// The look-ups answer real amounts on the sample database the suite installs.
TEST(SampleDatabaseLookups, AnswerTheStatutoryAmounts) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("suite.db"));
    QString error;
    ASSERT_TRUE(gv::schema::createSampleDatabase(path, &error)) << error.toStdString();
    ASSERT_TRUE(gv::InstallRoot::ensureCreated());
    ASSERT_TRUE(gv::profile::WritePrivateProfileString(u"LocalSetting", u"DataBasePath", path,
                                                       gv::suite::DbAccess().SettingsFilePath()));
    gv::ui::test::TestEnv env;
    vehicle::context() = vehicle::LibraryContext{};
    CQV2CCMNVEHI library;

    EXPECT_EQ(library.GetJibaiValue(1, 1, 24), 17650);
    EXPECT_EQ(library.GetJibaiValue(1, 1, 1), 5740);
    EXPECT_EQ(library.GetJibaiValue(8, 1, 25), 18040);
    EXPECT_EQ(library.GetJyuryoZeiValue(103, 2, 1), 24600);
    EXPECT_EQ(library.GetJyuryoZeiValue(203, 1, 1), 9900);
    EXPECT_EQ(library.GetJyuryoZeiValue(401, 2, 1), 6600);
    EXPECT_EQ(library.GetHiyoValue(3, 2), 1700);
    gv::Value taxable;
    EXPECT_EQ(library.GetHiyoValueZeiFlg(4, 0, &taxable), 11000);
    EXPECT_EQ(taxable.toInt(), 1);
    EXPECT_EQ(library.AdrExpCdToBanchi(QStringLiteral("3\\001 5\\003 12\\004")), gv::Value("3丁目 5番 12号"));
    EXPECT_TRUE(env.messages().isEmpty());
}

}  // namespace
}  // namespace garavio
