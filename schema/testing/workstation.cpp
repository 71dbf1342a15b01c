#include "schema/testing/workstation.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/settings/install_root.h"
#include "platform/settings/profile.h"
#include "platform/suite/db_access.h"
#include "schema/sample_database.h"
#include "schema/suite_schema.h"

namespace gv::schema::testing {

namespace {

// The sample database, made once per test program and copied for each workstation.
QString sampleTemplate() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("sample.db"));
        QString error;
        EXPECT_TRUE(createSampleDatabase(file, &error)) << error.toStdString();
        return file;
    }();
    return path;
}

}  // namespace

Workstation::Workstation() {
    prepare();
    EXPECT_TRUE(QFile::copy(sampleTemplate(), databasePath_)) << databasePath_.toStdString();
    QFile::setPermissions(databasePath_, QFile::ReadOwner | QFile::WriteOwner);
    db_.open(databasePath_);
}

Workstation::Workstation(const QStringList& tables) {
    prepare();
    db_.open(databasePath_, {.create = true});
    createSuiteTables(db_, tables);
}

Workstation::~Workstation() {
    db_.close();
}

void Workstation::prepare() {
    EXPECT_TRUE(InstallRoot::ensureCreated());
    suite::DbAccess access;
    QFile::remove(access.SettingsFilePath());
    databasePath_ = access.DataBasePath();
    removeDatabase(databasePath_);
}

void Workstation::execute(const QString& statements) {
    db_.executeNative(statements);
}

void Workstation::setLocalSetting(const QString& key, const std::optional<QString>& value) {
    const std::optional<QStringView> text = value ? std::optional<QStringView>(*value) : std::nullopt;
    EXPECT_TRUE(profile::WritePrivateProfileString(u"LocalSetting", QStringView(key), text,
                                                   suite::DbAccess().SettingsFilePath()))
        << key.toStdString();
}

void Workstation::removeDatabase(const QString& path) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        QFile::remove(path + QLatin1String(suffix));
    }
}

}  // namespace gv::schema::testing
