#include "test_server.h"

#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/db/server_schema.h"
#include "platform/db/server_session.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>

#include <atomic>
#include <memory>

namespace gv::db::testing {

namespace {

// The connection text of the test server with another database.
QString onDatabase(const QString& server, const QString& database) {
    return server + QStringLiteral(" dbname=%1").arg(database);  // the last dbname counts
}

QString requiredServer() {
    const QString server = testServerConnectionText();
    if (server.isEmpty()) {
        throw DbError(QStringLiteral("No test database server: run the tests through scripts/test or ctest"));
    }
    return server;
}

// The session that makes and drops the tests' databases, one for the program and reopened when
// the server ended it: each opened anew cost the server a process of its own, twice for every
// test's database.
ServerSession& adminSession(const QString& server) {
    static std::unique_ptr<ServerSession> admin;
    static QString adminServer;
    if (!admin || adminServer != server || !admin->reopen()) {
        admin.reset();
        admin = std::make_unique<ServerSession>(server);
        adminServer = server;
    }
    return *admin;
}

QString newDatabaseName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("gvt_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
}

// The template's database, made when the server has none of that key yet. Test processes
// starting at once make it once: the first holds an advisory lock of the server while it makes
// it under a name of its own, renamed when done, so a clone never meets a half-made template.
QString templateDatabase(ServerSession& admin, const QString& server, const TestServerTemplate& from) {
    const QString name = QStringLiteral("gvtpl_%1").arg(from.key).left(63);
    const QString find = QStringLiteral("SELECT 1 FROM pg_database WHERE datname = $1");
    if (ServerSession::rowCount(admin.run(find, {name.toUtf8()}, find)) == 1) {
        return name;
    }
    admin.runNative(u"SELECT pg_advisory_lock(hashtext('garavio test templates'))");
    try {
        if (ServerSession::rowCount(admin.run(find, {name.toUtf8()}, find)) == 0) {
            const QString making = newDatabaseName();
            admin.runNative(QStringLiteral("CREATE DATABASE %1").arg(making));
            try {
                from.fill(onDatabase(server, making));
                // The fill's sessions (kept for reuse by closed connections) must be gone before
                // the database can be renamed and cloned.
                admin.runNative(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                               "WHERE datname = '%1' AND pid <> pg_backend_pid()")
                                    .arg(making));
                admin.runNative(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(making, name));
                admin.runNative(QStringLiteral("ALTER DATABASE %1 WITH ALLOW_CONNECTIONS false").arg(name));
            } catch (const DbError&) {
                admin.runNative(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(making));
                throw;
            }
        }
    } catch (const DbError&) {
        admin.runNative(u"SELECT pg_advisory_unlock(hashtext('garavio test templates'))");
        throw;
    }
    admin.runNative(u"SELECT pg_advisory_unlock(hashtext('garavio test templates'))");
    return name;
}

// A database of the test's own, made as a copy of `source`. Copied file by file: the server's
// default writes every page of the copy to its log, which took twice the server's processor time
// for each of the run's hundreds of clones.
void makeDatabase(ServerSession& admin, const QString& name, const QString& source) {
    admin.runNative(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    admin.runNative(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY").arg(name, source));
}

}  // namespace

QString testServerConnectionText() {
    const QString fromEnvironment = qEnvironmentVariable("GARAVIO_TEST_PG").trimmed();
    if (!fromEnvironment.isEmpty()) {
        return fromEnvironment;
    }
    QFile recorded(QStringLiteral(GARAVIO_TEST_SERVER_STATE "/connection"));
    if (recorded.open(QIODevice::ReadOnly)) {
        return QString::fromUtf8(recorded.readAll()).trimmed();
    }
    return {};
}

QString serverSupportKey() {
    static const QString key = QString::fromLatin1(
        QCryptographicHash::hash(serverSupportStatements().toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16));
    return key;
}

TestServerDatabase::TestServerDatabase(EmptyDatabase where) {
    const QString server = requiredServer();
    name_ = newDatabaseName();
    ServerSession& admin = adminSession(server);
    if (where == EmptyDatabase::Database) {
        makeDatabase(admin, name_, QStringLiteral("template0"));
        connectionText_ = onDatabase(server, name_);
        ownDatabase_ = true;
        return;
    }
    admin.runNative(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE; CREATE SCHEMA %1").arg(name_));
    connectionText_ = server + QStringLiteral(" options='-c search_path=%1'").arg(name_);
}

TestServerDatabase::TestServerDatabase(const TestServerTemplate& from) {
    const QString server = requiredServer();
    name_ = newDatabaseName();
    ServerSession& admin = adminSession(server);
    makeDatabase(admin, name_, templateDatabase(admin, server, from));
    connectionText_ = onDatabase(server, name_);
    ownDatabase_ = true;
}

TestServerDatabase::~TestServerDatabase() {
    try {
        ServerSession& admin = adminSession(testServerConnectionText());
        if (ownDatabase_) {
            // The sessions closed connections keep for reuse, and the program's lock session, end with it.
            admin.runNative(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
        } else {
            admin.runNative(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(name_));
        }
    } catch (const DbError&) {
        // the server is gone: nothing is left to drop
    }
}

qint64 serverSessionPid(Connection& connection) {
    Recordset pid;
    pid.open(u"SELECT pg_backend_pid()", connection);
    return pid.value(0).toLongLong();
}

void endServerSessions(const QList<qint64>& pids) {
    ServerSession& admin = adminSession(requiredServer());
    for (const qint64 pid : pids) {
        admin.runNative(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid));
    }
}

TestTarget::TestTarget(sql::Target target, const TestServerTemplate* from) : target_(target) {
    if (target == sql::Target::Server && from != nullptr) {
        server_ = std::make_unique<TestServerDatabase>(*from);
        db_.openServer(server_->connectionText(), {});
    } else if (target == sql::Target::Server) {
        server_ = std::make_unique<TestServerDatabase>();
        db_.openServer(server_->connectionText(), {});
        installServerSupport(db_);
    } else {
        db_.open(QString(), Connection::Options{false, true});
    }
}

TestTarget::~TestTarget() {
    db_.close();  // before the database is dropped
}

void TestTarget::openAnother(Connection& connection) const {
    if (!server_) {
        throw DbError(QStringLiteral("A private in-memory database takes no second connection"));
    }
    connection.openServer(server_->connectionText(), {});
}

QString TestTarget::connectionText() const {
    return server_ ? server_->connectionText() : QString();
}

}  // namespace gv::db::testing
