#include "schema/testing/workstation.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/settings/install_root.h"
#include "platform/settings/profile.h"
#include "platform/suite/db_access.h"
#include "schema/reference_files.h"
#include "schema/sample_database.h"
#include "schema/suite_schema.h"

namespace gv::schema::testing {

namespace {

// The folder of the sample files the test run prepared, when they are of today: the sample
// rows are dated from the day they were made. Empty otherwise.
QString preparedSampleFiles() {
    static const QString folder = [] {
        const QDir dir(qEnvironmentVariable("GARAVIO_SAMPLE_FILES"));
        QFile stamp(dir.filePath(kSampleFilesStamp));
        if (dir.path() == QLatin1String(".") || !stamp.open(QIODevice::ReadOnly) ||
            stamp.readAll().trimmed() != QDate::currentDate().toString(Qt::ISODate).toLatin1()) {
            return QString();
        }
        return dir.path();
    }();
    return folder;
}

// The sample database, made once per test program (or per run) and copied for each workstation.
QString sampleTemplate() {
    static QTemporaryDir dir;
    static const QString path = [] {
        if (const QString prepared = preparedSampleFiles(); !prepared.isEmpty()) {
            return QDir(prepared).filePath(kSampleDatabaseFile);
        }
        const QString file = dir.filePath(kSampleDatabaseFile);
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

void Workstation::addSampleReferenceFiles() {
    const QDir target(InstallRoot::dataBaseDir());
    if (const QString prepared = preparedSampleFiles(); !prepared.isEmpty()) {
        const QDir source(QDir(prepared).filePath(QStringLiteral("DataBase")));
        for (const QString& name : source.entryList(QDir::Files)) {
            if (!QFileInfo::exists(target.filePath(name))) {
                EXPECT_TRUE(QFile::copy(source.filePath(name), target.filePath(name))) << name.toStdString();
                QFile::setPermissions(target.filePath(name), QFile::ReadOwner | QFile::WriteOwner);
            }
        }
        return;
    }
    QString error;
    EXPECT_TRUE(createSampleReferenceFiles(target.path(), &error)) << error.toStdString();
}

void Workstation::removeDatabase(const QString& path) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        QFile::remove(path + QLatin1String(suffix));
    }
}

}  // namespace gv::schema::testing
