/*
 * Opens the SQLite reference files behind a password check and adds step-by-step searches to their
 * recordsets. setConnect stores the SHA-256 digest of a password in QVFileKey; OpenDatabase
 * digests the caller's password through the same two helpers and compares, so a change to either
 * helper stops existing keyed files from opening.
 */
#include "local_database.h"

#include "platform/db/db_error.h"
#include "platform/settings/install_root.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace gv::localdb {

namespace {

// The password of a Jet connect text (";pwd=secret"), or the whole text.
QString passwordOf(QStringView connect) {
    // The key must begin the text or follow a semicolon, and its value runs to the next one: "x=1;
    // PWD=ab;c" gives "ab", and spaces after the equals sign are kept.
    static const QRegularExpression pwd(QStringLiteral("(?:^|;)\\s*pwd\\s*=([^;]*)"),
                                        QRegularExpression::CaseInsensitiveOption);
    const auto match = pwd.match(connect);
    return match.hasMatch() ? match.captured(1) : connect.toString();
}

QString digestOf(QStringView password) {
    return QString::fromLatin1(
        QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256).toHex());
}

}  // namespace

std::unique_ptr<Database> Database::OpenDatabase(const QString& path, bool, bool, QStringView connect) {
    if (!QFileInfo::exists(path)) {
        throw db::DbError(QStringLiteral("Could not find file '%1'").arg(path));
    }
    auto database = std::make_unique<Database>();
    database->connection_.open(path, db::Connection::Options{true, false, db::sql::Dialect::Jet});
    if (database->connection_.hasTable(u"QVFileKey")) {
        db::Recordset key;
        key.open(u"SELECT KeyDigest FROM QVFileKey", database->connection_);
        // A key table without a row refuses every password, as the eof test fails the match first.
        const bool matches = !key.eof() && key.value(0).toString() == digestOf(passwordOf(connect));
        if (!matches) {
            database->connection_.close();
            throw db::DbError(QStringLiteral("Not a valid password: %1").arg(QFileInfo(path).fileName()));
        }
    }
    return database;
}

std::unique_ptr<Recordset> Database::OpenRecordset(QStringView jetSql) {
    auto rs = std::make_unique<Recordset>();
    rs->open(jetSql, connection_);
    return rs;
}

void Database::Close() {
    connection_.close();
}

bool Recordset::FindFirst(QStringView criteria) {
    if (recordCount() > 0) {
        moveFirst();
    }
    noMatch_ = !find(criteria);
    return !noMatch_;
}

bool Recordset::FindNext(QStringView criteria) {
    // Steps off the current row, which would otherwise match again.
    if (!eof()) {
        moveNext();
    }
    noMatch_ = !find(criteria);
    return !noMatch_;
}

QString filePath(QStringView fileName) {
    return QDir(InstallRoot::dataBaseDir()).filePath(fileName.toString());
}

void setConnect(db::Connection& file, QStringView connect) {
    // The three statements commit together: a table left without its digest row would lock the
    // file for every password.
    db::ScopedTransaction transaction(file);
    file.executeNative(u"DROP TABLE IF EXISTS QVFileKey; CREATE TABLE QVFileKey (KeyDigest TEXT NOT NULL)");
    file.execute(u"INSERT INTO QVFileKey (KeyDigest) VALUES (?)", {digestOf(passwordOf(connect))});
    transaction.commit();
}

}  // namespace gv::localdb
