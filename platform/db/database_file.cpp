#include "database_file.h"

#include "file_lock_session.h"

#include "platform/settings/account_entries.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <sqlite3.h>

namespace gv::db {

namespace {

// The first bytes of every SQLite database file.
constexpr char kSqliteHeader[] = "SQLite format 3";  // and its terminating zero: 16 bytes

// A database file looked at through a read-only connection of SQLite's own, its main file read
// as bytes without a statement (nothing is locked or read as pages). SQLite keeps the file's
// descriptor among those of the process's other connections to it: closing this one never drops
// the locks they hold, as closing a descriptor of our own on the file would.
class SqliteFile {
  public:
    explicit SqliteFile(const QString& path) {
        // File names are UTF-8 here, as Qt encodes them for the system.
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file_);
        }
    }
    ~SqliteFile() { sqlite3_close_v2(db_); }
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    bool isOpen() const { return file_ != nullptr && file_->pMethods != nullptr; }
    sqlite3_int64 size() {
        sqlite3_int64 bytes = 0;
        return file_->pMethods->xFileSize(file_, &bytes) == SQLITE_OK ? bytes : -1;
    }
    // The first bytes of the file, a shorter file's padded with zeros; null when unreadable.
    QByteArray head(int bytes) {
        QByteArray read(bytes, '\0');
        const int rc = file_->pMethods->xRead(file_, read.data(), bytes, 0);
        return rc == SQLITE_OK || rc == SQLITE_IOERR_SHORT_READ ? read : QByteArray();
    }

  private:
    sqlite3* db_ = nullptr;
    sqlite3_file* file_ = nullptr;
};

}  // namespace

DatabaseFile inspectDatabaseFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return DatabaseFile::Missing;
    }
    if (!info.isFile()) {
        return DatabaseFile::NotAFile;
    }
    SqliteFile file(info.absoluteFilePath());
    if (!file.isOpen()) {
        return DatabaseFile::Unreadable;
    }
    const sqlite3_int64 size = file.size();
    if (size < 0) {
        return DatabaseFile::Unreadable;
    }
    if (size == 0) {
        return DatabaseFile::Empty;
    }
    const QByteArray header(kSqliteHeader, sizeof kSqliteHeader);
    const QByteArray head = file.head(int(header.size()));
    if (head.isNull()) {
        return DatabaseFile::Unreadable;
    }
    return head == header ? DatabaseFile::Sqlite : DatabaseFile::NotSqlite;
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
