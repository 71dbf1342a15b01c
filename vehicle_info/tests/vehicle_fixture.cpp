#include "vehicle_info/tests/vehicle_fixture.h"

#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/settings/install_root.h"
#include "platform/settings/profile.h"
#include "platform/suite/db_access.h"
#include "platform/ui/cmd_btn.h"
#include "schema/sample_database.h"
#include "schema/testing/workstation.h"
#include "vehicle_info/cqv2xd112.h"
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_info/mqv2xd112.h"

namespace garavio::vehicle_info::testing {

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

VehicleFixture::VehicleFixture(gv::db::sql::Target target) {
    databasePath_ = dir_.filePath(QStringLiteral("suite.db"));
    EXPECT_TRUE(gv::InstallRoot::ensureCreated());
    if (target == gv::db::sql::Target::Server) {
        server_ = std::make_unique<gv::db::testing::TestServerDatabase>(
            gv::schema::testing::sampleServerTemplate());
        setLocal(QStringLiteral("DataBaseServer"), server_->connectionText());
        setLocal(QStringLiteral("AltDataBaseServer"), server_->connectionText());
    } else {
        EXPECT_TRUE(QFile::copy(sampleTemplate(), databasePath_));
        setLocal(QStringLiteral("DataBaseServer"), QString());
        setLocal(QStringLiteral("AltDataBaseServer"), QString());
    }
    setLocal(QStringLiteral("DataBasePath"), databasePath_);
    setLocal(QStringLiteral("AltDataBasePath"), databasePath_);
    setLocal(QStringLiteral("BranchCode"), QStringLiteral("1"));
    setLocal(QStringLiteral("VehiInfoDef"), QString());
    setLocal(QStringLiteral("SLPath"), QString());
    glngNextProc = 0;
}

VehicleFixture::~VehicleFixture() {
    close();
    entry.reset();
}

void VehicleFixture::close() {
    if (entry != nullptr && entry->form() != nullptr && entry->form()->isLoaded()) {
        entry->form()->xCmdBtn(0)->setCaption(QStringLiteral("参照"));
        entry->form()->unload();
    }
}

void VehicleFixture::execute(const QString& sql) {
    gv::db::Connection connection;
    openDatabase(connection);
    if (server_) {
        connection.execute(sql);
    } else {
        connection.executeNative(sql);
    }
}

void VehicleFixture::openDatabase(gv::db::Connection& connection) const {
    if (server_) {
        connection.openServer(server_->connectionText(), {});
    } else {
        connection.open(databasePath_);
    }
}

void VehicleFixture::setLocal(const QString& key, const QString& value) {
    const QString settings = gv::suite::DbAccess().SettingsFilePath();
    if (value.isEmpty()) {
        EXPECT_TRUE(gv::profile::WritePrivateProfileString(u"LocalSetting", key, std::nullopt, settings));
    } else {
        EXPECT_TRUE(gv::profile::WritePrivateProfileString(u"LocalSetting", key, value, settings));
    }
}

FQV2XD112* VehicleFixture::open(std::int32_t mode, double vehiNo, double userNo, std::int32_t store) {
    entry = std::make_unique<CQV2XD112>();
    QObject::connect(entry.get(), &CQV2XD112::TerminateForm,
                     [this](std::int32_t next) { terminated.append(next); });
    entry->setID(1);
    entry->setBCODE(5);
    entry->setTCODE(store);
    entry->setShowMode(mode);
    entry->setVehiNo(vehiNo);
    entry->setUserNo(userNo);
    EXPECT_TRUE(entry->ShowForm());
    env.advance(600);
    return entry->form();
}

}  // namespace garavio::vehicle_info::testing
