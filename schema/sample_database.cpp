#include "sample_database.h"

#include "suite_schema.h"

#include "platform/db/db_error.h"
#include "platform/settings/profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace gv::schema {

void loadSampleData(db::Connection& connection) {
    QDir dir(QStringLiteral(":/schema/sample"));
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            throw db::DbError(QStringLiteral("Cannot read the sample data %1").arg(name));
        }
        connection.executeNative(QString::fromUtf8(file.readAll()));
    }
}

namespace {

// The database file and its write-ahead files.
void removeDatabaseFiles(const QString& path) {
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
}

}  // namespace

bool createSampleDatabase(const QString& path, QString* error) {
    auto fail = [&](const QString& reason) {
        if (error != nullptr) {
            *error = reason;
        }
        return false;
    };
    if (QFileInfo::exists(path)) {
        return fail(QStringLiteral("%1 exists already").arg(path));
    }
    const QString building = path + QStringLiteral(".building");
    removeDatabaseFiles(building);
    try {
        db::Connection connection;
        connection.open(building, db::Connection::Options{false, true});
        db::ScopedTransaction transaction(connection);
        createSuiteTables(connection);
        loadSampleData(connection);
        connection.executeNative(QStringLiteral("PRAGMA user_version = %1").arg(suiteSchemaVersion()));
        transaction.commit();
        // One file to hand over: fold the write-ahead log back into the database.
        connection.executeNative(u"PRAGMA wal_checkpoint(TRUNCATE)");
        connection.close();
    } catch (const RunTimeError& e) {
        removeDatabaseFiles(building);
        return fail(QString::fromUtf8(e.what()));
    }
    // Write-ahead files an earlier database left at the path would be replayed into the
    // new one as if they were its own: they go first.
    removeDatabaseFiles(path);
    QFile::remove(building + QStringLiteral("-wal"));
    QFile::remove(building + QStringLiteral("-shm"));
    if (!QFile::rename(building, path)) {
        QFile::remove(building);
        return fail(QStringLiteral("Cannot move the new database to %1").arg(path));
    }
    return true;
}

bool createSampleLocalSettings(const QString& path) {
    if (QFileInfo::exists(path)) {
        return true;
    }
    const QString section = QStringLiteral("LocalSetting");
    return profile::WritePrivateProfileString(section, QStringLiteral("BranchCode"), QStringLiteral("1"),
                                              path) &&
           profile::WritePrivateProfileString(section, QStringLiteral("TenpoCode"), QStringLiteral("1"),
                                              path);
}

bool createSampleVantrilSettings(const QString& path) {
    if (QFileInfo::exists(path)) {
        return true;
    }
    const QString section = QStringLiteral("EnvironmentSection");
    return profile::WritePrivateProfileString(section, QStringLiteral("UserKubun"), QStringLiteral("1"),
                                              path) &&
           profile::WritePrivateProfileString(section, QStringLiteral("VehiKubun"), QStringLiteral("2"),
                                              path);
}

}  // namespace gv::schema
