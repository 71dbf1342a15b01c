#include "test_server.h"

#include "platform/db/db_error.h"
#include "platform/db/server_schema.h"
#include "platform/db/server_session.h"

#include <QCoreApplication>
#include <QFile>

#include <atomic>

namespace gv::db::testing {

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

TestServerSchema::TestServerSchema() {
    const QString server = testServerConnectionText();
    if (server.isEmpty()) {
        throw DbError(QStringLiteral("No test database server: run the tests through scripts/test or ctest"));
    }
    static std::atomic<int> counter{0};
    name_ = QStringLiteral("gvt_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    ServerSession admin(server);
    admin.runNative(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE; CREATE SCHEMA %1").arg(name_));
    connectionText_ = server + QStringLiteral(" options='-c search_path=%1'").arg(name_);
}

TestServerSchema::~TestServerSchema() {
    try {
        ServerSession admin(testServerConnectionText());
        admin.runNative(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(name_));
    } catch (const DbError&) {
        // the server is gone: nothing is left to drop
    }
}

TestTarget::TestTarget(sql::Target target) : target_(target) {
    if (target == sql::Target::Server) {
        server_ = std::make_unique<TestServerSchema>();
        db_.openServer(server_->connectionText(), {});
        installServerSupport(db_);
    } else {
        db_.open(QString(), Connection::Options{false, true});
    }
}

TestTarget::~TestTarget() {
    db_.close();  // before the schema is dropped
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
