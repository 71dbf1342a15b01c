#include "database_notice.h"

#include "foundation/ctrace.h"
#include "platform/db/connection.h"
#include "platform/db/database_file.h"
#include "platform/db/db_error.h"
#include "platform/db/failure_text.h"
#include "platform/settings/install_root.h"
#include "platform/suite/db_access.h"

#include <QDir>
#include <QFileInfo>

namespace garavio::host {

namespace {

// Every suite database has the own-company table; a file without it is not one.
const QString kCompanyTable = QStringLiteral("TSelfInfo");

// A file that is there but unusable: check the setting, or make it anew.
QString withAdvice(const QString& problem) {
    return problem +
           QStringLiteral(
               "\nLocalSetting.ini の DataBasePath を確かめてください。"
               "作り直すには、Garavio を終了してこのファイル（と -wal、-shm）を消してから起動します。");
}

// A file that is not there: the default one is made at the next start; another one named by
// the settings is the person's, which the suite never replaces.
QString missingAdvice(const QString& path) {
    if (QFileInfo(path) == QFileInfo(defaultSuiteDatabasePath())) {
        return QStringLiteral(
                   "データベースが見つかりません: %1\n"
                   "Garavio を終了して起動し直すと、サンプルデータ入りのデータベースがここに作られます。")
            .arg(path);
    }
    return QStringLiteral(
               "データベースが見つかりません: %1\n"
               "%2 の DataBasePath がこのファイルを指しています。正しいファイルの場所に直すか、"
               "データベースのファイルをここに置いてください。DataBasePath の行を消すと、"
               "次の起動から既定のデータベース（%3、初回はサンプルデータ入り）を使います。")
        .arg(path, gv::suite::DbAccess().SettingsFilePath(), defaultSuiteDatabasePath());
}

}  // namespace

QString databaseProblem(const QString& path) {
    // Looked at before opening (opening would turn an empty file into an empty database), and
    // through SQLite: the panels ask while the suite's own connections hold the file.
    switch (gv::db::inspectDatabaseFile(path)) {
        case gv::db::DatabaseFile::Missing:
            return missingAdvice(path);
        case gv::db::DatabaseFile::NotAFile:
            return withAdvice(QStringLiteral("データベースのパスはファイルではありません: %1").arg(path));
        case gv::db::DatabaseFile::Unreadable:
            return withAdvice(
                QStringLiteral("データベースを読めません（権限を確かめてください）: %1").arg(path));
        case gv::db::DatabaseFile::Empty:
            return withAdvice(QStringLiteral("データベースのファイルが空です（0 バイト）: %1").arg(path));
        case gv::db::DatabaseFile::NotSqlite:
            return withAdvice(QStringLiteral("データベースのファイルではありません: %1").arg(path));
        case gv::db::DatabaseFile::Sqlite:
            break;
    }
    try {
        gv::db::Connection connection;
        connection.open(path);
        if (!connection.hasTable(kCompanyTable)) {
            return withAdvice(
                QStringLiteral("データベースにスイートのテーブルがありません（別のデータベースです）: %1")
                    .arg(path));
        }
        return {};
    } catch (const gv::db::DbError& e) {
        ctrace().MessageLogOut(static_cast<std::int32_t>(e.number()), e.description());
    } catch (const std::exception& e) {
        ctrace().MessageLogOut(0, QString::fromUtf8(e.what()));
    }
    return withAdvice(QStringLiteral("データベースを開けません（詳細は Error.log）: %1").arg(path));
}

QString defaultSuiteDatabasePath() {
    return QDir(gv::InstallRoot::dataBaseDir()).filePath(QStringLiteral("suite.db"));
}

namespace {

QString serverProblem() {
    const gv::suite::DbAccess access;
    QString server;
    try {
        server = access.DataBaseServer();
        gv::db::Connection connection;
        connection.openServer(server, {});
        if (!connection.hasTable(kCompanyTable)) {
            return QStringLiteral(
                       "データベースサーバーのデータベースにスイートのテーブルがありません: %1\n"
                       "%2 の DataBaseServer を確かめてください。")
                .arg(server, access.SettingsFilePath());
        }
        return {};
    } catch (const gv::db::DbError& e) {
        ctrace().MessageLogOut(static_cast<std::int32_t>(e.number()), e.description());
        if (server.isEmpty()) {
            return e.description();  // the setting itself is refused (it holds a password)
        }
        if (const QString password = gv::db::passwordProblemText(e.engineText()); !password.isEmpty()) {
            return QStringLiteral("データベースサーバーに接続できません（詳細は Error.log）: %1\n")
                       .arg(server) +
                   password;
        }
    }
    return QStringLiteral(
               "データベースサーバーに接続できません（詳細は Error.log）: %1\n"
               "サーバーが動いているか、%2 の DataBaseServer を確かめてください。")
        .arg(server, access.SettingsFilePath());
}

bool usesServer() {
    try {
        return !gv::suite::DbAccess().DataBaseServer().isEmpty();
    } catch (const gv::db::DbError&) {
        return true;  // a refused setting still names a server
    }
}

}  // namespace

QString suiteDatabaseProblem() {
    if (usesServer()) {
        return serverProblem();
    }
    return databaseProblem(gv::suite::DbAccess().DataBasePath());
}

QString suiteDatabaseName() {
    if (usesServer()) {
        try {
            return QStringLiteral("サーバー ") + gv::suite::DbAccess().DataBaseServer();
        } catch (const gv::db::DbError&) {
            return QStringLiteral("サーバー（設定が正しくありません）");
        }
    }
    return QDir::toNativeSeparators(gv::suite::DbAccess().DataBasePath());
}

}  // namespace garavio::host
