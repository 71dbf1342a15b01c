/*
 * Sets up a private PostgreSQL server in a temporary folder, starts it and stops it again on
 * destruction. The constructor runs initdb and then pg_ctl, and returns once the server takes
 * connections. Each server program goes through run(), which picks the user and turns a failure
 * into a DbError. Sessions reach the server by the socket in its folder.
 */
#include "throw_away_server.h"

#include "platform/db/db_error.h"
#include "platform/db/server_session.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <algorithm>

#include <unistd.h>

namespace gv::db::testing {

namespace {

// The newest installed server's programs.
QString serverPrograms() {
    QStringList versions =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Numeric mode compares digits as numbers, so 9 sorts before 16; as plain text 9 would come
    // last and be taken for the newest.
    QCollator numeric;
    numeric.setNumericMode(true);
    std::sort(versions.begin(), versions.end(), numeric);
    if (versions.isEmpty()) {
        throw DbError(QStringLiteral("No PostgreSQL server installed"));
    }
    return QStringLiteral("/usr/lib/postgresql/%1/bin").arg(versions.last());
}

}  // namespace

ThrowAwayServer::ThrowAwayServer()
    : folder_(
          std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("garavio-own-pg.XXXXXX")))),
      bin_(serverPrograms()) {
    if (!folder_->isValid()) {
        throw DbError(QStringLiteral("No folder for a test server"));
    }
    // The server refuses to run as root: as root it runs as the user the package made.
    if (::geteuid() == 0) {
        QProcess::execute(QStringLiteral("chown"), {QStringLiteral("postgres:"), folder_->path()});
    }
    // QTemporaryDir lets only the owner in; group and others may now enter too, while writing
    // stays with the owner.
    QFile::setPermissions(folder_->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                               QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                               QFileDevice::ExeGroup);
    // Trust authentication is why connectionText() carries no password.
    run(QStringLiteral("initdb"),
        {QStringLiteral("-D"), folder_->filePath(QStringLiteral("data")), QStringLiteral("-U"),
         QStringLiteral("garavio"), QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"),
         QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync")});
    // The -w flag waits up to 60 seconds for the server to be ready. An empty listen_addresses
    // opens no TCP port, and -k puts the socket in the folder. The last three settings give up
    // crash durability for speed.
    run(QStringLiteral("pg_ctl"),
        {QStringLiteral("-D"), folder_->filePath(QStringLiteral("data")), QStringLiteral("-l"),
         folder_->filePath(QStringLiteral("server.log")), QStringLiteral("-w"), QStringLiteral("-t"),
         QStringLiteral("60"), QStringLiteral("-s"), QStringLiteral("-o"),
         QStringLiteral(
             "-c listen_addresses='' -k %1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off")
             .arg(folder_->path()),
         QStringLiteral("start")});
}

ThrowAwayServer::~ThrowAwayServer() {
    try {
        // An immediate stop skips the final checkpoint, as the data is thrown away anyway. The
        // error is swallowed because an exception must not leave a destructor.
        run(QStringLiteral("pg_ctl"),
            {QStringLiteral("-D"), folder_->filePath(QStringLiteral("data")), QStringLiteral("-m"),
             QStringLiteral("immediate"), QStringLiteral("-s"), QStringLiteral("stop")});
    } catch (const DbError&) {
    }
}

QString ThrowAwayServer::connectionText(const QString& database) const {
    // libpq takes a host starting with a slash as a socket folder. The port only names the socket
    // file there, so servers in different folders can all use 5432.
    return QStringLiteral("host=%1 port=5432 dbname=%2 user=garavio connect_timeout=5")
        .arg(folder_->path(), database);
}

void ThrowAwayServer::createDatabase(const QString& name) {
    ServerSession admin(connectionText());
    // The name goes in unquoted, so it must be a plain lower-case identifier to match the one
    // given to connectionText().
    admin.runNative(QStringLiteral("CREATE DATABASE %1").arg(name));
}

void ThrowAwayServer::restart(bool immediate) {
    if (immediate) {
        // This server does not wait for its log at a commit (synchronous_commit off), as a real
        // one does: what was committed is written out first, so that it survives the stop.
        ServerSession admin(connectionText());
        admin.runNative(u"CHECKPOINT");
    }
    // pg_ctl reuses the options of the first start, so the socket folder stays the same and
    // earlier connection texts still hold. A fast stop rolls back open transactions and shuts down
    // in order; an immediate one leaves recovery to the next start.
    run(QStringLiteral("pg_ctl"),
        {QStringLiteral("-D"), folder_->filePath(QStringLiteral("data")), QStringLiteral("-l"),
         folder_->filePath(QStringLiteral("server.log")), QStringLiteral("-m"),
         immediate ? QStringLiteral("immediate") : QStringLiteral("fast"), QStringLiteral("-w"),
         QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-s"), QStringLiteral("restart")});
}

void ThrowAwayServer::run(const QString& program, const QStringList& arguments) const {
    QProcess process;
    const QString path = QDir(bin_).filePath(program);
    if (::geteuid() == 0) {
        // The "--" ends runuser's own options, so flags such as -D reach the program.
        process.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"),
                                                             QStringLiteral("--"), path} +
                                                     arguments);
    } else {
        process.start(path, arguments);
    }
    // The 120 seconds exceed pg_ctl's own 60, so its verdict comes first. A program that could not
    // be started also fails here, since waitForFinished() then returns false.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        throw DbError(QStringLiteral("%1 failed: %2")
                          .arg(program, QString::fromLocal8Bit(process.readAllStandardError())));
    }
}

}  // namespace gv::db::testing
