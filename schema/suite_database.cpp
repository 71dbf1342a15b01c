#include "suite_database.h"

#include "sample_database.h"
#include "suite_schema.h"

#include "platform/db/connection.h"
#include "platform/db/database_file.h"
#include "platform/db/db_error.h"
#include "platform/db/file_lock_session.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_lexer.h"
#include "platform/suite/db_access.h"
#include "platform/suite/lock_session.h"

#include <QDir>
#include <QFileInfo>

namespace gv::schema {

using namespace Qt::StringLiterals;

namespace {

// How long each try of the start waits for another program's lock on the file, first to read
// it, then to write: the person is told within two seconds that another program holds it.
constexpr int kStartBusyTimeoutMs = 400;

// The views a workstation makes are named for it and its operator and branch
// (DbAccess::WorkstationOfView); each operator or branch it is used under gives a new set. Every
// program on a database file runs on this machine and holds its session from its start: when no
// other holds one, every set of the workstation's name in the file was made by programs that
// have ended, and is dropped, so that they do not pile up. Other workstations' views stay; a view
// that cannot be dropped stays, and the program starts all the same.
void dropEndedProgramsViewsInFile(db::Connection& connection, const QString& workstation) {
    if (suite::LockSession::token(connection).isEmpty() ||
        db::file_lock_session::othersHold(connection.path())) {
        return;
    }
    QStringList gone;
    db::Recordset views;
    views.open(u"SELECT name FROM sqlite_master WHERE type = 'view'"_s, connection);
    for (; !views.eof(); views.moveNext()) {
        const QString name = views.value(0).toString();
        if (suite::DbAccess::IsWorkstationView(name, workstation)) {
            gone.append(name);
        }
    }
    views.close();
    for (const QString& name : std::as_const(gone)) {
        try {
            connection.execute(u"DROP VIEW IF EXISTS "_s + db::sql::bracketName(name));
        } catch (const db::DbError&) {
        }
    }
}

enum class Readiness { Ready, Busy, Failed };

// One try at an existing database: Busy, with nothing changed, when another program holds it.
Readiness prepareExistingDatabase(const QString& path, const QString& workstation, QString* message) {
    const QString shown = QDir::toNativeSeparators(path);
    // Read through SQLite: the launcher prepares the database once it runs, and a program
    // that holds it open must not lose its locks to a descriptor of ours.
    if (db::inspectDatabaseFile(path, kStartBusyTimeoutMs) != db::DatabaseFile::Sqlite) {
        *message = QStringLiteral(
                       "ファイル %1 はデータベースではありません（空のファイルか、壊れています）。\n"
                       "ファイルを確認してください。新しい見本データベースから始めるには、"
                       "このファイルを削除してから起動し直してください。")
                       .arg(shown);
        return Readiness::Failed;
    }
    try {
        db::Connection connection;
        // Another program's long write (a backup, a repair, a tool's transaction) or its exclusive
        // locking mode is found within a second, before anything is upgraded or cleared: not
        // after the half minute a screen's statement waits for a busy file, nor stepped over by
        // a start that then finds the file busy under every screen.
        connection.open(path, {.busyTimeoutMs = kStartBusyTimeoutMs});
        { const db::ScopedTransaction writable(connection); }
        upgradeSuiteSchema(connection);
        suite::DbAccess().ClearEndedLocks(connection, workstation);
        dropEndedProgramsViewsInFile(connection, workstation);
    } catch (const db::DbError& error) {
        if (error.isBusy()) {
            *message = QStringLiteral(
                           "データベース %1 は別のプログラムが使用中です。\n"
                           "そのプログラムの処理が終わってから、もう一度起動してください。")
                           .arg(shown);
            return Readiness::Busy;
        }
        *message = QStringLiteral("データベース %1 をこのプログラムの版に合わせられませんでした。\n%2")
                       .arg(shown, error.description());
        return Readiness::Failed;
    }
    return Readiness::Ready;
}

}  // namespace

bool prepareSuiteDatabase(const QString& path, const QString& workstation, QString* message,
                          const WhileDatabaseBusy& whileBusy) {
    QString said;
    const auto done = [&](bool ready) {
        if (message != nullptr) {
            *message = ready ? QString() : said;
        }
        return ready;
    };
    if (!QFileInfo::exists(path)) {
        QString error;
        if (!createSampleDatabase(path, &error)) {
            said = QStringLiteral("データベース %1 を作成できませんでした。\n%2")
                       .arg(QDir::toNativeSeparators(path), error);
            return done(false);
        }
        // Held from the start, so that a program starting later sees this one runs.
        suite::LockSession::token(path);
        return done(true);
    }
    for (;;) {
        switch (prepareExistingDatabase(path, workstation, &said)) {
            case Readiness::Ready:
                return done(true);
            case Readiness::Failed:
                return done(false);
            case Readiness::Busy:
                if (!whileBusy || !whileBusy()) {
                    return done(false);
                }
                break;
        }
    }
}

}  // namespace gv::schema
