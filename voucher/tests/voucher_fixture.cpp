#include "voucher/tests/voucher_fixture.h"

#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/settings/install_root.h"
#include "platform/settings/profile.h"
#include "platform/suite/db_access.h"
#include "platform/ui/cmd_btn.h"
#include "schema/price_reference_files.h"
#include "schema/reference_files.h"
#include "schema/sample_database.h"
#include "voucher/cqv2xd122.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"

namespace garavio::voucher::testing {

namespace {

// The sample database is made once per test executable and copied for every test.
QString sampleTemplate() {
    static QTemporaryDir dir;
    static QString path;
    if (path.isEmpty()) {
        path = dir.filePath(QStringLiteral("sample.db"));
        QString error;
        EXPECT_TRUE(gv::schema::createSampleDatabase(path, &error)) << error.toStdString();
    }
    return path;
}

}  // namespace

VoucherFixture::VoucherFixture() {
    databasePath_ = dir_.filePath(QStringLiteral("suite.db"));
    EXPECT_TRUE(QFile::copy(sampleTemplate(), databasePath_));
    EXPECT_TRUE(gv::InstallRoot::ensureCreated());
    // The local price files the vehicle library prepares its price rows from.
    static const bool priceFiles = [] {
        gv::schema::createSamplePriceFiles(gv::InstallRoot::dataBaseDir());
        return gv::schema::createSampleReferenceFiles(gv::InstallRoot::dataBaseDir());
    }();
    Q_UNUSED(priceFiles);
    const QString settings = gv::suite::DbAccess().SettingsFilePath();
    EXPECT_TRUE(
        gv::profile::WritePrivateProfileString(u"LocalSetting", u"DataBasePath", databasePath_, settings));
    EXPECT_TRUE(
        gv::profile::WritePrivateProfileString(u"LocalSetting", u"AltDataBasePath", databasePath_, settings));
    glngNextProc = 0;
}

VoucherFixture::~VoucherFixture() {
    if (entry != nullptr && entry->form() != nullptr && entry->form()->isLoaded()) {
        // Close whatever is still open without questions left unanswered.
        entry->form()->xCmdBtn(0)->setCaption(QStringLiteral("参照"));
        entry->form()->unload();
    }
    entry.reset();
}

void VoucherFixture::execute(const QString& sql) {
    gv::db::Connection connection;
    connection.open(databasePath_);
    connection.executeNative(sql);
}

FQV2XD122* VoucherFixture::open(std::int32_t mode, double denNo, double vehiNo, double userNo) {
    entry = std::make_unique<CQV2XD122>();
    QObject::connect(entry.get(), &CQV2XD122::TerminateForm,
                     [this](std::int32_t next) { terminated.append(next); });
    entry->setID(1);
    entry->setBCODE(1);
    entry->setTCODE(1);
    entry->setShowMode(mode);
    entry->setDenNo(denNo);
    entry->setVehiNo(vehiNo);
    entry->setUserNo(userNo);
    EXPECT_TRUE(entry->ShowForm());
    return entry->form();
}

}  // namespace garavio::voucher::testing
