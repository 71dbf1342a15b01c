#include "database_file.h"

#include "file_lock_session.h"

#include "platform/settings/account_entries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <sqlite3.h>

namespace gv::db {

namespace {

// What SQLite itself answers of the file, through a read-only connection of its own: the number
// of pages, which reads and checks the file's first page as every statement does. SQLite keeps
// the connection's descriptor among those of the process's other connections to the file, so
// closing it never drops the locks they hold, as closing a descriptor of our own would; and a
// read-only connection makes nothing of an empty file.
DatabaseFile askSqlite(const QString& path, int busyWaitMs) {
    sqlite3* db = nullptr;
    // File names are UTF-8 here, as Qt encodes them for the system.
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_int64 pages = 0;
    if (rc == SQLITE_OK) {
        // A writer's lock is held only while it commits.
        sqlite3_busy_timeout(db, busyWaitMs);
        sqlite3_stmt* statement = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA page_count", -1, &statement, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(statement);
            if (rc == SQLITE_ROW) {
                pages = sqlite3_column_int64(statement, 0);
                rc = SQLITE_OK;
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db);
    switch (rc & 0xff) {
        case SQLITE_OK:
            return pages == 0 ? DatabaseFile::Empty : DatabaseFile::Sqlite;
        case SQLITE_NOTADB:
            return DatabaseFile::NotSqlite;
        // Held by another connection past the wait, or damaged past its first page: a database
        // all the same, whose connection says what is wrong with it.
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_CORRUPT:
            return DatabaseFile::Sqlite;
        default:
            return DatabaseFile::Unreadable;
    }
}

}  // namespace

DatabaseFile inspectDatabaseFile(const QString& path, int busyWaitMs) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return DatabaseFile::Missing;
    }
    if (!info.isFile()) {
        return DatabaseFile::NotAFile;
    }
    return askSqlite(info.absoluteFilePath(), busyWaitMs);
}

namespace {

// Why the lock-session folder is no folder: sessions ended are removed from it, and through a
// link the files of wherever it leads would go. Empty when it is one, or not there yet (it is made
// at the first session, the account's own).
QString sessionFolderRefusal(const QString& folder) {
    struct stat status {};
    if (::lstat(QFile::encodeName(folder).constData(), &status) != 0 || S_ISDIR(status.st_mode)) {
        return {};
    }
    return QStringLiteral(
               "%1 はフォルダーではありません（シンボリックリンクかファイルです）。"
               "ロックのセッションを置けないため使えません。")
        .arg(QDir::toNativeSeparators(folder));
}

}  // namespace

QString privacyRefusal(const QString& path) {
    if (path.isEmpty() || path == QLatin1String(":memory:")) {
        return {};
    }
    QString why = account_entries::foreignLinkOnTheWay(path);
    if (why.isEmpty()) {
        // The files SQLite makes lie beside the file the links lead to.
        const QFileInfo named(path);
        const QString real = named.canonicalFilePath();
        const QString namedFolder = QDir(named.absolutePath()).canonicalPath();
        const QString folder = !real.isEmpty()          ? QFileInfo(real).absolutePath()
                               : !namedFolder.isEmpty() ? namedFolder
                                                        : QDir::cleanPath(named.absolutePath());
        const QString database =
            QDir(folder).filePath(real.isEmpty() ? named.fileName() : QFileInfo(real).fileName());
        const QString sessions = QDir(folder).filePath(file_lock_session::kFolderName);
        why = sessionFolderRefusal(sessions);
        if (why.isEmpty()) {
            account_entries::Entry chosen{folder};
            chosen.chosenFolder = true;
            QList<account_entries::Entry> entries{chosen,
                                                  {database},
                                                  {database + QStringLiteral("-wal")},
                                                  {database + QStringLiteral("-shm")},
                                                  {database + QStringLiteral("-journal")},
                                                  {sessions}};
            for (const QString& name : QDir(sessions).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                                QDir::Hidden | QDir::System)) {
                entries.append({QDir(sessions).filePath(name)});
            }
            why = account_entries::narrowedOrRefused(entries);
        }
    }
    if (why.isEmpty()) {
        return {};
    }
    return QStringLiteral(
               "データベース %1 を使えません。\n%2\n"
               "データベースはこのアカウントだけが使うフォルダーに置いてください。"
               "何人かで使うデータベースは PostgreSQL サーバーに置きます（DataBaseServer）。")
        .arg(QDir::toNativeSeparators(path), why);
}

}  // namespace gv::db
