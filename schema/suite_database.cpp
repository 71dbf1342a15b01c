#include "suite_database.h"

#include "sample_database.h"
#include "suite_schema.h"

#include "platform/db/connection.h"
#include "platform/db/database_file.h"
#include "platform/db/db_error.h"
#include "platform/suite/db_access.h"

#include <QDir>
#include <QFileInfo>

namespace gv::schema {

bool prepareSuiteDatabase(const QString& path, const QString& workstation, QString* message) {
    auto fail = [&](const QString& text) {
        if (message != nullptr) {
            *message = text;
        }
        return false;
    };
    const QString shown = QDir::toNativeSeparators(path);
    if (!QFileInfo::exists(path)) {
        QString error;
        if (!createSampleDatabase(path, &error)) {
            return fail(QStringLiteral("データベース %1 を作成できませんでした。\n%2").arg(shown, error));
        }
        return true;
    }
    // Read through SQLite: the launcher prepares the database once it runs, and a program
    // that holds it open must not lose its locks to a descriptor of ours.
    if (db::inspectDatabaseFile(path) != db::DatabaseFile::Sqlite) {
        return fail(
            QStringLiteral("ファイル %1 はデータベースではありません（空のファイルか、壊れています）。\n"
                           "ファイルを確認してください。新しい見本データベースから始めるには、"
                           "このファイルを削除してから起動し直してください。")
                .arg(shown));
    }
    try {
        db::Connection connection;
        connection.open(path);
        upgradeSuiteSchema(connection);
        suite::DbAccess().ClearEndedLocks(connection, workstation);
    } catch (const db::DbError& error) {
        return fail(QStringLiteral("データベース %1 をこのプログラムの版に合わせられませんでした。\n%2")
                        .arg(shown, error.description()));
    }
    return true;
}

}  // namespace gv::schema
