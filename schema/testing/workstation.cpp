/*
 * Sets up the settings and database a test works on, building the costly sample only once. A
 * digest of the embedded statements and the current day decide whether sample files prepared for
 * the run may be used; otherwise the program makes its own in a temporary folder. SQLite
 * workstations copy that file, and server ones get a database from a template filled from the same
 * file. Each constructor runs prepare() first, because it deletes the settings file that later
 * steps write to.
 */
#include "schema/testing/workstation.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/db/server_schema.h"
#include "platform/settings/install_root.h"
#include "platform/settings/profile.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "schema/reference_files.h"
#include "schema/sample_database.h"
#include "schema/server_database.h"
#include "schema/suite_schema.h"

namespace gv::schema::testing {

namespace {

// A digest of every schema and sample statement file the build carries, in the order of their
// names.
QByteArray sampleStatementsDigest() {
    static const QByteArray digest = [] {
        QStringList files;
        for (QDirIterator it(QStringLiteral(":/schema"), QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();) {
            files << it.next();
        }
        // Directory iteration promises no order, so the names are sorted to give the same files
        // the same digest.
        files.sort();
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const QString& name : std::as_const(files)) {
            QFile file(name);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            hash.addData(name.toUtf8());
            // The zero bytes mark where a name and its contents end; without them, name "a" with
            // contents "bc" would hash like name "ab" with contents "c".
            hash.addData(QByteArrayView("\0", 1));
            hash.addData(file.readAll());
            hash.addData(QByteArrayView("\0", 1));
        }
        return hash.result().toHex();
    }();
    return digest;
}

// The folder of the sample files the test run prepared, when this build made them today. Empty
// otherwise: a test built after a change to the schema never copies a sample of the schema
// before it.
QString preparedSampleFiles() {
    // Decided once per process: later changes to the environment variable or the stamp go
    // unnoticed.
    static const QString folder = [] {
        const QDir dir(qEnvironmentVariable("GARAVIO_SAMPLE_FILES"));
        QFile stamp(dir.filePath(kSampleFilesStamp));
        // An unset variable gives QDir the path ".", which is refused here so that a file in the
        // working directory is not taken for the stamp.
        if (dir.path() == QLatin1String(".") || !stamp.open(QIODevice::ReadOnly) ||
            stamp.readAll() != sampleFilesStamp()) {
            return QString();
        }
        return dir.path();
    }();
    return folder;
}

// The sample database, made once per test program (or per run) and copied for each workstation.
QString sampleTemplate() {
    // Static like the path below, so the folder lasts until the program ends and every workstation
    // can copy from it.
    static QTemporaryDir dir;
    static const QString path = [] {
        if (const QString prepared = preparedSampleFiles(); !prepared.isEmpty()) {
            return QDir(prepared).filePath(kSampleDatabaseFile);
        }
        const QString file = dir.filePath(kSampleDatabaseFile);
        QString error;
        // A failure is recorded without stopping: the path is returned even when no database was
        // made, and the copy from it then fails too.
        EXPECT_TRUE(createSampleDatabase(file, &error)) << error.toStdString();
        return file;
    }();
    return path;
}

}  // namespace

// One line compared byte for byte: the ISO day, a space, 64 hexadecimal digits and a newline, so a
// change in either part rejects the prepared files.
QByteArray sampleFilesStamp() {
    return QDate::currentDate().toString(Qt::ISODate).toLatin1() + ' ' + sampleStatementsDigest() + '\n';
}

const db::testing::TestServerTemplate& sampleServerTemplate() {
    // The name joins everything the contents depend on, so another schema version, statement
    // digest, server support key or day gives another template name.
    static const db::testing::TestServerTemplate sample{
        QStringLiteral("sample_%1_%2_%3_%4")
            .arg(suiteSchemaVersion())
            .arg(QString::fromLatin1(sampleStatementsDigest().left(8)))
            .arg(db::testing::serverSupportKey().left(8))
            .arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))),
        [](const QString& connectionText) {
            QString error;
            // Planned without statistics, as a history would be: a small table analysed is read
            // whole by index where a large one would be searched.
            if (!copySuiteDatabaseToServer(sampleTemplate(), connectionText, &error,
                                           CopiedTables::LeftToAutovacuum)) {
                throw db::DbError(error);
            }
        }};
    return sample;
}

// Fills a database on this object's own server, so restarting it leaves the sample rows' source,
// the local file, untouched.
RestartableSampleServer::RestartableSampleServer() {
    server_.createDatabase(QStringLiteral("suite"));
    connectionText_ = server_.connectionText(QStringLiteral("suite"));
    sampleServerTemplate().fill(connectionText_);
}

Workstation::Workstation(db::sql::Target target) {
    prepare();
    if (target == db::sql::Target::Sqlite) {
        // QFile::copy clones the prepared file (FICLONE) where the file system can, and copies
        // it inside the kernel elsewhere: the 0.7 MB take no measurable part of a test's time.
        EXPECT_TRUE(QFile::copy(sampleTemplate(), databasePath_)) << databasePath_.toStdString();
        // QFile::copy passes on the source's permissions, so a read-only prepared file would
        // otherwise give a database the test cannot write.
        QFile::setPermissions(databasePath_, QFile::ReadOwner | QFile::WriteOwner);
        db_.open(databasePath_);
        return;
    }
    server_ = std::make_unique<db::testing::TestServerDatabase>(sampleServerTemplate());
    setLocalSetting(QStringLiteral("DataBaseServer"), server_->connectionText());
    setLocalSetting(QStringLiteral("AltDataBaseServer"), server_->connectionText());
    db_.openServer(server_->connectionText(), {});
}

Workstation::Workstation() : Workstation(db::sql::Target::Sqlite) {}

Workstation::Workstation(const QStringList& tables, db::sql::Target target) {
    prepare();
    if (target == db::sql::Target::Server) {
        server_ = std::make_unique<db::testing::TestServerDatabase>();
        setLocalSetting(QStringLiteral("DataBaseServer"), server_->connectionText());
        setLocalSetting(QStringLiteral("AltDataBaseServer"), server_->connectionText());
        db_.openServer(server_->connectionText(), {});
        // No template was passed for this database, so the support is installed here, ahead of the
        // tables.
        db::installServerSupport(db_);
    } else {
        db_.open(databasePath_, {.create = true});
    }
    // An empty list creates every suite table, still without sample rows.
    createSuiteTables(db_, tables);
}

Workstation::~Workstation() {
    db_.close();  // before the server's database is dropped
}

void Workstation::prepare() {
    EXPECT_TRUE(InstallRoot::ensureCreated());
    suite::DbAccess access;
    // The settings go before the path is asked for, since a DataBasePath stored by an earlier test
    // could name another file.
    QFile::remove(access.SettingsFilePath());
    databasePath_ = access.DataBasePath();
    removeDatabase(databasePath_);
}

// The recordset is local and closes on return; the record keeps the row as loaded.
suite::Record Workstation::record(QStringView sql) {
    auto record = std::make_shared<suite::clsCCOL>();
    db::Recordset rs;
    rs.open(sql, db_);
    EXPECT_TRUE(record->LoadRecord(rs)) << sql.toString().toStdString();
    return record;
}

void Workstation::execute(const QString& statements) {
    if (server_) {
        db_.execute(statements);
    } else {
        db_.executeNative(statements);
    }
}

void Workstation::setLocalSetting(const QString& key, const std::optional<QString>& value) {
    // An empty string stays a present value and is written as such; only nullopt reaches the
    // writer as a removal.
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
            // A file already in the folder is kept, so a test can place its own version before
            // calling this.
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
    // For "suite.db" this removes suite.db, suite.db-wal and suite.db-shm. A write-ahead log left
    // behind could be taken up by a new database of the same name. Files that do not exist are
    // passed over, as the results are ignored.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        QFile::remove(path + QLatin1String(suffix));
    }
}

}  // namespace gv::schema::testing
