#include "database_file.h"

#include <QByteArray>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstddef>
#include <memory>

namespace gv::db {

namespace {

// The first bytes of every SQLite database file.
constexpr char kSqliteHeader[] = "SQLite format 3";  // and its terminating zero: 16 bytes

// A main database file opened read-only through the default file layer; closed on destruction.
class SqliteFile {
  public:
    explicit SqliteFile(const QString& path)
        : vfs_(sqlite3_vfs_find(nullptr)),
          // The layer wants a name made by SQLite, as its connections pass it; file names are
          // UTF-8 here, as Qt encodes them for the system.
          name_(sqlite3_create_filename(path.toUtf8().constData(), "", "", 0, nullptr)),
          storage_(std::make_unique<std::max_align_t[]>(
              (static_cast<std::size_t>(vfs_->szOsFile) + sizeof(std::max_align_t) - 1) /
              sizeof(std::max_align_t))) {
        int openedWith = 0;
        open_ = name_ != nullptr &&
                vfs_->xOpen(vfs_, name_, file(), SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_READONLY, &openedWith) ==
                    SQLITE_OK;
    }
    ~SqliteFile() {
        if (open_) {
            file()->pMethods->xClose(file());
        }
        sqlite3_free_filename(name_);
    }
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    bool isOpen() const { return open_; }
    sqlite3_int64 size() {
        sqlite3_int64 bytes = 0;
        return file()->pMethods->xFileSize(file(), &bytes) == SQLITE_OK ? bytes : -1;
    }
    // The first bytes of the file, a shorter file's padded with zeros; null when unreadable.
    QByteArray head(int bytes) {
        QByteArray read(bytes, '\0');
        const int rc = file()->pMethods->xRead(file(), read.data(), bytes, 0);
        return rc == SQLITE_OK || rc == SQLITE_IOERR_SHORT_READ ? read : QByteArray();
    }

  private:
    sqlite3_file* file() { return reinterpret_cast<sqlite3_file*>(storage_.get()); }

    sqlite3_vfs* vfs_;
    sqlite3_filename name_;
    std::unique_ptr<std::max_align_t[]> storage_;
    bool open_ = false;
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

}  // namespace gv::db
