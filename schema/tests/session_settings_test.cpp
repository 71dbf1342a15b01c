// The settings a workstation's session depends on are its own, whatever the role's or the
// database's defaults hold: the workstation under the role reads them as the session sets them,
// saves, makes its views and keeps its edit lock through an idle spell.
#include "schema/server_database.h"
#include "schema/tests/server_rights_fixture.h"

#include "platform/db/connection.h"
#include "platform/db/server_session.h"
#include "platform/db/session_settings.h"
#include "platform/db/testing/rows_of.h"
#include "platform/suite/db_access.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QHash>
#include <QThread>

namespace {

using namespace Qt::StringLiterals;
using gv::db::Connection;
using gv::db::ServerSession;
using gv::db::testing::rowsOf;
using gv::schema::testing::ServerRights;

// A default for each setting the session sets, each one that would move a save, a lock, a view
// or a value read if the session kept it.
QHash<QString, QString> hostileDefaults(const QString& tablespace) {
    return {
        {u"statement_timeout"_s, u"'5s'"_s},
        {u"DateStyle"_s, u"'SQL, DMY'"_s},
        {u"IntervalStyle"_s, u"'iso_8601'"_s},
        {u"extra_float_digits"_s, u"-15"_s},
        {u"standard_conforming_strings"_s, u"off"_s},
        {u"backslash_quote"_s, u"off"_s},
        {u"client_encoding"_s, u"'SJIS'"_s},
        {u"TimeZone"_s, u"'America/New_York'"_s},
        {u"bytea_output"_s, u"'escape'"_s},
        {u"transform_null_equals"_s, u"on"_s},
        {u"quote_all_identifiers"_s, u"on"_s},
        {u"default_transaction_isolation"_s, u"'serializable'"_s},
        {u"default_transaction_deferrable"_s, u"on"_s},
        {u"default_transaction_read_only"_s, u"on"_s},
        {u"synchronous_commit"_s, u"off"_s},
        {u"exit_on_error"_s, u"on"_s},
        {u"jit"_s, u"on"_s},
        {u"lock_timeout"_s, u"'100ms'"_s},
        {u"idle_in_transaction_session_timeout"_s, u"'1s'"_s},
        {u"idle_session_timeout"_s, u"'2s'"_s},
        {u"tcp_keepalives_idle"_s, u"1"_s},
        {u"tcp_keepalives_interval"_s, u"1"_s},
        {u"tcp_keepalives_count"_s, u"1"_s},
        {u"tcp_user_timeout"_s, u"1"_s},
        {u"default_tablespace"_s, tablespace},
        {u"temp_tablespaces"_s, tablespace},
        {u"default_table_access_method"_s, u"'gv_no_such_method'"_s},
        {u"restrict_nonsystem_relation_kind"_s, u"'view'"_s},
    };
}

class SessionSettings : public ServerRights {
  protected:
    void SetUp() override {
        ServerRights::SetUp();
        // A tablespace the role may not create in, as a database's other tablespaces often are.
        tablespace = u"gv_elsewhere_"_s + database.mid(database.lastIndexOf(u'_') + 1);
        admin().runNative(u"SET allow_in_place_tablespaces = on"_s);
        admin().runNative(u"CREATE TABLESPACE %1 LOCATION ''"_s.arg(tablespace));
    }
    void TearDown() override {
        ServerRights::TearDown();
        admin().runNative(u"DROP TABLESPACE IF EXISTS %1"_s.arg(tablespace));
    }

    // Gives each setting the session sets its hostile default through `scope` ("ROLE <role>" or
    // "DATABASE <database>"), then checks a workstation under the role.
    void checkWorkstationUnder(const QString& scope);

    QString tablespace;
};

void SessionSettings::checkWorkstationUnder(const QString& scope) {
    QString message;
    ASSERT_TRUE(gv::schema::prepareServerSchema(connectionAs(owner), staff, &message))
        << message.toStdString();
    const QHash<QString, QString> hostile = hostileDefaults(tablespace);
    const QList<gv::db::SessionSetting> settings =
        gv::db::sessionSettings(Connection::kDefaultCommandTimeout, false);
    for (const gv::db::SessionSetting& setting : settings) {
        EXPECT_TRUE(hostile.contains(setting.name)) << "no case for " << setting.name.toStdString();
    }
    for (auto it = hostile.constBegin(); it != hostile.constEnd(); ++it) {
        admin().runNative(u"ALTER %1 SET %2 = %3"_s.arg(scope, it.key(), it.value()));
    }

    // Every setting as the session sets it, in a session of the workstation's and in its
    // edit-lock session alike.
    ServerSession session(connectionAs(staff));
    const bool overSocket =
        ServerSession::text(session.run(u"SELECT inet_server_addr() IS NULL"_s, {}, QString()), 0, 0) == u"t";
    for (const gv::db::SessionSetting& setting : settings) {
        SCOPED_TRACE(setting.name.toStdString());
        const gv::db::ServerResult held =
            session.run(u"SELECT setting FROM pg_catalog.pg_settings WHERE lower(name) = lower($1)"_s,
                        {setting.name.toUtf8()}, QString());
        if (setting.name.startsWith(u"tcp_") && overSocket) {
            continue;  // a socket's session reads 0 for them, whatever is set
        }
        ASSERT_EQ(ServerSession::rowCount(held), 1);
        EXPECT_EQ(ServerSession::text(held, 0, 0), setting.value);
    }
    EXPECT_EQ(
        ServerSession::text(session.run(u"SELECT current_setting('search_path')"_s, {}, QString()), 0, 0),
        u"public, pg_temp"_s);

    ASSERT_TRUE(gv::schema::prepareServerDatabase(connectionAs(staff), u"WS-1"_s, &message))
        << message.toStdString();
    Connection workstation;
    workstation.openServer(connectionAs(staff), {});
    gv::suite::DbAccess access;
    const double number = saveVehicle(workstation, u"ABG-X1"_s);
    ASSERT_GT(number, 0);
    Connection asOwner;
    asOwner.openServer(connectionAs(owner), {});
    EXPECT_EQ(rowsOf(asOwner, u"SELECT [TVehi-Katasiki] FROM TVehiInfo WHERE [TVehi-No] = ?"_s, {number}),
              (QList<QStringList>{{u"ABG-X1"_s}}));
    // Its views are made (in no other tablespace) and read.
    QString failure;
    EXPECT_TRUE(
        access.CreateView(workstation, u"VReferVehi_1_WS-1_5", u"SELECT [TVehi-No] FROM TVehiInfo", &failure))
        << failure.toStdString();
    EXPECT_EQ(access.CountRows(workstation, u"VReferVehi_1_WS-1_5", u"1 = 1"), 1);

    // An edit lock held through an idle spell longer than the role's idle timeout stays its own:
    // another workstation is refused the record all the while.
    QString lockMessage;
    access.setLockComputer(u"WS-1"_s);
    ASSERT_EQ(access.LockRow(workstation, u"TVehiInfo", number, u"WS-1", u"sato", u"1", lockMessage), 0)
        << lockMessage.toStdString();
    Connection other;
    other.openServer(connectionAs(staff) + u" application_name=ws2"_s, {});
    gv::suite::DbAccess otherAccess;
    otherAccess.setLockComputer(u"WS-2"_s);
    QElapsedTimer held;
    held.start();
    while (held.elapsed() < 10000) {
        QThread::msleep(2500);
        QString refusal;
        EXPECT_EQ(otherAccess.LockRow(other, u"TVehiInfo", number, u"WS-2", u"suzuki", u"2", refusal), 100)
            << "after " << held.elapsed() << " ms";
    }
    EXPECT_EQ(access.LockHeld(workstation, u"TVehiInfo", number, u"WS-1", u"1", lockMessage), 0)
        << lockMessage.toStdString();
    EXPECT_EQ(access.UnlockRow(workstation, u"TVehiInfo", number), 0);
}

TEST_F(SessionSettings, TheRolesDefaultsMoveNoSettingALockOrASaveOfAWorkstation) {
    checkWorkstationUnder(u"ROLE "_s + staff);
}

TEST_F(SessionSettings, TheDatabasesDefaultsMoveNoSettingALockOrASaveOfAWorkstation) {
    checkWorkstationUnder(u"DATABASE "_s + database);
}

// The administrator's step reads the database's defaults and every role's beside the role's
// own: it resets what the owner may, says which of the rest the sessions set over and which
// are harmless, and fails, naming the statements, while one stands that they cannot set over.
TEST_F(ServerRights, TheAdministratorsStepSettlesTheDatabasesAndEveryRolesDefaults) {
    QString message;
    ASSERT_TRUE(gv::schema::prepareServerSchema(connectionAs(owner), staff, &message))
        << message.toStdString();
    // Every role's defaults reach every database on the server: the test gives it only values
    // that change nothing, and takes them back whatever happens.
    struct EveryRole {
        ServerSession& admin;
        ~EveryRole() {
            admin.runNative(u"ALTER ROLE ALL RESET zero_damaged_pages"_s);
            admin.runNative(u"ALTER ROLE ALL RESET idle_session_timeout"_s);
        }
    } const everyRole{admin()};
    admin().runNative(u"ALTER ROLE ALL SET zero_damaged_pages = off"_s);
    admin().runNative(u"ALTER ROLE ALL SET idle_session_timeout = 0"_s);
    for (const QString& set : {u"ALTER DATABASE {db} SET synchronous_commit = off"_s,
                               u"ALTER DATABASE {db} SET session_replication_role = replica"_s,
                               u"ALTER DATABASE {db} SET work_mem = '64MB'"_s,
                               u"ALTER ROLE {role} IN DATABASE {db} SET lock_timeout = '1s'"_s}) {
        admin().runNative(QString(set).replace(u"{db}"_s, database).replace(u"{role}"_s, staff));
    }
    EXPECT_FALSE(gv::schema::prepareServerSchema(connectionAs(owner), staff, &message));
    const QStringList lines = message.split(u'\n');
    auto line = [&](const QString& start) {
        for (const QString& l : lines) {
            if (l.startsWith(start)) {
                return l;
            }
        }
        return QString();
    };
    // The database's owner resets the database's own, but not those only a superuser may set.
    const QString reset = line(u"Reset: "_s);
    EXPECT_TRUE(reset.contains(u"synchronous_commit=off (ALTER DATABASE %1)"_s.arg(database)) &&
                reset.contains(u"work_mem=64MB"_s))
        << message.toStdString();
    const QString setOver = line(u"Standing, and set over by every workstation's session: "_s);
    EXPECT_TRUE(setOver.contains(u"idle_session_timeout=0 (ALTER ROLE ALL)"_s) &&
                setOver.contains(u"lock_timeout=1s (ALTER ROLE %1 IN DATABASE %2)"_s.arg(staff, database)))
        << message.toStdString();
    const QString toReset = line(u"Standing, and no workstation's session can set it over: "_s);
    EXPECT_TRUE(toReset.contains(u"session_replication_role=replica (ALTER DATABASE %1"_s.arg(database)) &&
                toReset.contains(u"ALTER DATABASE %1 RESET session_replication_role"_s.arg(database)) &&
                toReset.contains(u"ALTER ROLE ALL RESET zero_damaged_pages"_s) &&
                !toReset.contains(u"work_mem"_s))
        << message.toStdString();

    // Once the administrator has reset those, the step succeeds and says what stands.
    admin().runNative(u"ALTER DATABASE %1 RESET session_replication_role"_s.arg(database));
    admin().runNative(u"ALTER ROLE ALL RESET zero_damaged_pages"_s);
    EXPECT_TRUE(gv::schema::prepareServerSchema(connectionAs(owner), staff, &message))
        << message.toStdString();
    EXPECT_TRUE(message.contains(u"idle_session_timeout=0 (ALTER ROLE ALL)"_s)) << message.toStdString();
    EXPECT_FALSE(message.contains(u"session_replication_role"_s)) << message.toStdString();
}

// Every setting this server lets a session be given is decided: set by the session, harmless,
// or one an administrator resets. A server of a later release with settings of its own fails
// here until each is decided.
TEST(SessionSettingsList, EverySettingASessionCanBeGivenIsDecided) {
    ServerSession session(gv::db::testing::testServerConnectionText());
    const gv::db::ServerResult all = session.run(
        u"SELECT name FROM pg_catalog.pg_settings WHERE context IN ('user', 'superuser', 'backend', "
        u"'superuser-backend') ORDER BY name"_s,
        {}, QString());
    ASSERT_GT(ServerSession::rowCount(all), 100);
    for (int row = 0; row < ServerSession::rowCount(all); ++row) {
        EXPECT_TRUE(gv::db::decidedSetting(ServerSession::text(all, row, 0)).has_value())
            << ServerSession::text(all, row, 0).toStdString();
    }
    EXPECT_EQ(gv::db::decidedSetting(u"SYNCHRONOUS_COMMIT")->kind, gv::db::SettingKind::SetBySession);
    EXPECT_FALSE(gv::db::decidedSetting(u"gv_no_such_setting").has_value());
}

}  // namespace
