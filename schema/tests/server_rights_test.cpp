// Least rights on a shared server: the owner of the suite's tables prepares the schema and the
// workstations' role in one administrator's step; a workstation started under that role saves,
// numbers, locks and makes its own views, and can neither drop nor change a table of the suite's
// nor make one beside them.
#include "schema/server_database.h"
#include "schema/suite_schema.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/db/server_schema.h"
#include "platform/db/server_session.h"
#include "platform/db/testing/rows_of.h"
#include "platform/suite/db_access.h"
#include "schema/tests/server_rights_fixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSysInfo>
#include <QUuid>

namespace {

using namespace Qt::StringLiterals;
using gv::db::Connection;
using gv::db::testing::rowsOf;
using gv::schema::testing::ServerRights;

TEST_F(ServerRights, AWorkstationUnderTheWorkstationsRoleSavesNumbersAndLocksButDropsNoTable) {
    QString message;
    ASSERT_TRUE(gv::schema::prepareServerSchema(connectionAs(owner), staff, &message))
        << message.toStdString();
    // The workstation starts as the launcher starts it.
    ASSERT_TRUE(gv::schema::prepareServerDatabase(connectionAs(staff), u"WS-1"_s, &message))
        << message.toStdString();

    Connection workstation;
    workstation.openServer(connectionAs(staff), {});
    // The suite's tables are the workstation's to see (the launcher looks for the company table).
    EXPECT_TRUE(workstation.hasTable(u"TSelfInfo"));
    EXPECT_TRUE(workstation.hasColumn(u"TVehiInfo", u"TVehi-Katasiki"));
    gv::suite::DbAccess access;
    const double numbers[2] = {saveVehicle(workstation, u"ABG-X1"_s), saveVehicle(workstation, u"ABG-X1"_s)};
    ASSERT_GT(numbers[0], 0);
    EXPECT_EQ(numbers[1], numbers[0] + 1);
    workstation.execute(u"UPDATE TVehiInfo SET [TVehi-Katasiki] = 'ABG-X2' WHERE [TVehi-No] = ?"_s,
                        {numbers[0]});
    EXPECT_EQ(access.CountRows(workstation, u"TVehiInfo", u"[TVehi-Katasiki] = 'ABG-X2'"), 1);
    QString lockMessage;
    EXPECT_EQ(access.LockRow(workstation, u"TVehiInfo", numbers[0], u"WS-1", u"sato", u"1", lockMessage), 0)
        << lockMessage.toStdString();
    EXPECT_EQ(access.UnlockRow(workstation, u"TVehiInfo", numbers[0]), 0);
    // Its own views, in the schema of its role, read the suite's tables.
    EXPECT_TRUE(access.CreateView(workstation, u"WS1_Vehicles", u"SELECT [TVehi-No] FROM TVehiInfo"));
    EXPECT_EQ(access.CountRows(workstation, u"WS1_Vehicles", u"1 = 1"), 2);
    EXPECT_TRUE(workstation.hasTable(u"WS1_Vehicles"));
    EXPECT_TRUE(access.CreateView(workstation, u"WS1_Vehicles",
                                  u"SELECT [TVehi-No], [TVehi-Katasiki] FROM TVehiInfo"));

    // What only the owner may do is refused.
    for (const QString& refused :
         {u"DROP TABLE tvehiinfo"_s, u"ALTER TABLE tvehiinfo ADD COLUMN x integer"_s, u"TRUNCATE tvehiinfo"_s,
          u"CREATE TABLE public.stray (x integer)"_s, u"DROP TABLE gv_schema_version"_s,
          u"DELETE FROM gv_schema_version"_s, u"UPDATE gv_schema_version SET version = 1"_s,
          u"INSERT INTO gv_schema_version VALUES (1)"_s, u"TRUNCATE gv_schema_version"_s}) {
        SCOPED_TRACE(refused.toStdString());
        EXPECT_THROW(workstation.executeNative(refused), gv::db::DbError);
    }
    EXPECT_EQ(access.CountRows(workstation, u"TVehiInfo", u"1 = 1"), 2);
    // The role reads the schema's version, which is as the administrator's step left it.
    EXPECT_TRUE(gv::schema::suiteSchemaIsCurrent(workstation));
}

// A workstation under the role does not bring a database of another build up to date: it says
// that the administrator's step is to be run, and changes nothing.
TEST_F(ServerRights, AWorkstationUnderTheRoleAsksForTheAdministratorsStepOnAnotherBuildsDatabase) {
    QString message;
    ASSERT_TRUE(gv::schema::prepareServerSchema(connectionAs(owner), staff, &message))
        << message.toStdString();
    {
        Connection asOwner;
        asOwner.openServer(connectionAs(owner), {});
        asOwner.executeNative(u"UPDATE gv_schema_version SET version = 1"_s);
    }
    EXPECT_FALSE(gv::schema::prepareServerDatabase(connectionAs(staff), u"WS-1"_s, &message));
    EXPECT_TRUE(message.contains(u"garavio-prepare-server"_s)) << message.toStdString();
    // The administrator's step brings it up to date, and the workstation starts.
    ASSERT_TRUE(gv::schema::prepareServerSchema(connectionAs(owner), staff, &message))
        << message.toStdString();
    EXPECT_TRUE(gv::schema::prepareServerDatabase(connectionAs(staff), u"WS-1"_s, &message))
        << message.toStdString();
}

// A workstation under the role made its views on an earlier build's database; the new build
// changes the type of a column they read. The administrator's step brings the database up to
// date all the same, and the workstation, still open, makes its views again and works.
TEST_F(ServerRights, AnUpgradeChangingAColumnAWorkstationsViewsReadSucceedsAndTheWorkstationWorksAfter) {
    QString message;
    ASSERT_TRUE(gv::schema::prepareServerSchema(connectionAs(owner), staff, &message))
        << message.toStdString();
    {
        // The earlier build held the setting as a number.
        Connection asOwner;
        asOwner.openServer(connectionAs(owner), {});
        asOwner.executeNative(
            gv::db::serverAlterColumn(u"TSelfInfo", u"TSelfInfo-Env1047", u"INT NOT NULL DEFAULT 0")
                .join(u";\n"));
        asOwner.execute(u"INSERT INTO TSelfInfo ([TSelfInfo-No], [TSelfInfo-Env1047]) VALUES (1, 35)"_s);
        asOwner.executeNative(u"UPDATE gv_schema_version SET version = 1"_s);
    }
    Connection workstation;
    workstation.openServer(connectionAs(staff), {});
    gv::suite::DbAccess access;
    const QString view = u"VSelf_1_WS-1_7"_s;
    const QString reading = u"VSelfSum_1_WS-1_7"_s;
    ASSERT_TRUE(
        access.CreateView(workstation, view, u"SELECT [TSelfInfo-No], [TSelfInfo-Env1047] FROM TSelfInfo"));
    ASSERT_TRUE(access.CreateView(workstation, reading, u"SELECT COUNT(*) AS N FROM [VSelf_1_WS-1_7]"));

    ASSERT_TRUE(gv::schema::prepareServerSchema(connectionAs(owner), staff, &message))
        << message.toStdString();
    EXPECT_TRUE(gv::schema::prepareServerDatabase(connectionAs(staff), u"WS-1"_s, &message))
        << message.toStdString();

    // The workstation makes its views again when it needs them, over the column as it is now.
    EXPECT_TRUE(
        access.CreateView(workstation, view, u"SELECT [TSelfInfo-No], [TSelfInfo-Env1047] FROM TSelfInfo"));
    EXPECT_TRUE(access.CreateView(workstation, reading, u"SELECT COUNT(*) AS N FROM [VSelf_1_WS-1_7]"));
    EXPECT_EQ(rowsOf(workstation, u"SELECT [TSelfInfo-Env1047] FROM [VSelf_1_WS-1_7]"_s),
              (QList<QStringList>{{"35"}}));
    EXPECT_EQ(rowsOf(workstation, u"SELECT N FROM [VSelfSum_1_WS-1_7]"_s), (QList<QStringList>{{"1"}}));
    workstation.execute(u"UPDATE TSelfInfo SET [TSelfInfo-Env1047] = 'A1' WHERE [TSelfInfo-No] = 1"_s);
    EXPECT_EQ(rowsOf(workstation, u"SELECT [TSelfInfo-Env1047] FROM [VSelf_1_WS-1_7]"_s),
              (QList<QStringList>{{"A1"}}));
}

// A workstation makes, in its role's own schema, a table and functions named as the suite's:
// every workstation still reads and writes the suite's own.
TEST_F(ServerRights, TablesAndFunctionsOfSuiteNamesInTheRolesSchemaChangeNothingAWorkstationDoes) {
    QString message;
    ASSERT_TRUE(gv::schema::prepareServerSchema(connectionAs(owner), staff, &message))
        << message.toStdString();
    Connection asOwner;
    asOwner.openServer(connectionAs(owner), {});
    asOwner.execute(
        u"INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-VehiNo], [TDenBase-UpDate]) VALUES "
        u"(1, 5, '2026/03/15')"_s);
    {
        gv::db::ServerSession rogue(connectionAs(staff));
        rogue.runNative(
            u"CREATE TABLE %1.tdenbaseinfo AS SELECT * FROM public.tdenbaseinfo;"
            u"CREATE FUNCTION %1.month(timestamp) RETURNS integer LANGUAGE sql AS 'SELECT 99';"
            u"CREATE FUNCTION %1.gv_number(text) RETURNS numeric LANGUAGE sql AS 'SELECT 99'"_s.arg(staff));
    }
    ASSERT_TRUE(gv::schema::prepareServerDatabase(connectionAs(staff), u"WS-2"_s, &message))
        << message.toStdString();
    Connection workstation;
    workstation.openServer(connectionAs(staff), {});
    workstation.execute(u"UPDATE TDenBaseInfo SET [TDenBase-VehiNo] = 7 WHERE [TDenBase-No] = 1"_s);
    workstation.execute(u"INSERT INTO TDenBaseInfo ([TDenBase-No]) VALUES (2)"_s);
    EXPECT_EQ(rowsOf(asOwner, u"SELECT [TDenBase-No], [TDenBase-VehiNo] FROM TDenBaseInfo ORDER BY 1"_s),
              (QList<QStringList>{{"1", "7"}, {"2", "0"}}));
    EXPECT_EQ(
        rowsOf(workstation, u"SELECT MONTH([TDenBase-UpDate]) FROM TDenBaseInfo WHERE [TDenBase-No] = 1"_s),
        (QList<QStringList>{{"3"}}));
    EXPECT_EQ(rowsOf(workstation, u"SELECT [TDenBase-No] FROM TDenBaseInfo WHERE [TDenBase-VehiNo] = '7'"_s),
              (QList<QStringList>{{"1"}}));
    // Its own views are made in its schema still, and read the suite's rows.
    gv::suite::DbAccess access;
    ASSERT_TRUE(
        access.CreateView(workstation, u"VDen_1_WS-2_1"_s, u"SELECT [TDenBase-No] FROM TDenBaseInfo"_s));
    EXPECT_EQ(access.CountRows(workstation, u"VDen_1_WS-2_1", u"1 = 1"), 2);
    EXPECT_EQ(rowsOf(asOwner,
                     u"SELECT COUNT(*) FROM pg_catalog.pg_views WHERE schemaname = '%1' AND "
                     u"viewname = 'vden_1_ws-2_1'"_s.arg(staff)),
              (QList<QStringList>{{"1"}}));
}

// The views of a workstation are named for its operator and branch. Started again under another
// operator, with none of its programs running, it drops the sets its ended programs made in the
// role's schema; another workstation's views (a name of digits and "_" around its own included),
// other views and whatever the suite's schema holds stay, and so do the views while another
// program of the same workstation runs.
TEST_F(ServerRights, AWorkstationStartedAgainDropsTheViewsItsEndedProgramsMade) {
    QString message;
    ASSERT_TRUE(gv::schema::prepareServerSchema(connectionAs(owner), staff, &message))
        << message.toStdString();
    ASSERT_TRUE(gv::schema::prepareServerDatabase(connectionAs(staff), u"PC_1"_s, &message))
        << message.toStdString();
    Connection asOwner;
    asOwner.openServer(connectionAs(owner), {});
    // A view of the workstation's shape in the suite's schema, the owner's.
    asOwner.executeNative(u"CREATE VIEW public.\"vjprice_9_pc_1_9\" AS SELECT 1 AS one"_s);
    const auto views = [&] {
        QStringList names;
        for (const QStringList& row :
             rowsOf(asOwner,
                    u"SELECT schemaname || '.' || viewname FROM pg_catalog.pg_views WHERE "
                    u"schemaname IN ('public', '%1') ORDER BY 1"_s.arg(staff))) {
            names.append(row[0].section(u'.', 0, 0) == staff ? row[0].section(u'.', 1) : row[0]);
        }
        names.sort();
        return names;
    };
    {
        // The earlier program, under operator 5: its views, one reading another.
        Connection workstation;
        workstation.openServer(connectionAs(staff), {});
        workstation.execute(u"CREATE VIEW [VJPrice_1_PC_1_5] AS SELECT [TVehi-No] FROM TVehiInfo"_s);
        workstation.execute(
            u"CREATE VIEW [VJPriceSum_1_PC_1_5] AS SELECT COUNT(*) AS N FROM [VJPrice_1_PC_1_5]"_s);
        workstation.execute(u"CREATE VIEW [VReferVehi_2_PC_1_5] AS SELECT [TVehi-No] FROM TVehiInfo"_s);
        // Other workstations' and other views.
        workstation.execute(u"CREATE VIEW [VJPrice_1_PC_1_2_5] AS SELECT [TVehi-No] FROM TVehiInfo"_s);
        workstation.execute(u"CREATE VIEW [VJPrice_1_1_PC_1_5] AS SELECT [TVehi-No] FROM TVehiInfo"_s);
        workstation.execute(u"CREATE VIEW [WS1_Vehicles] AS SELECT [TVehi-No] FROM TVehiInfo"_s);
    }
    const QStringList others = {u"public.vjprice_9_pc_1_9"_s, u"vjprice_1_1_pc_1_5"_s,
                                u"vjprice_1_pc_1_2_5"_s, u"ws1_vehicles"_s};
    ASSERT_EQ(views(), (QStringList{u"public.vjprice_9_pc_1_9"_s, u"vjprice_1_1_pc_1_5"_s,
                                    u"vjprice_1_pc_1_2_5"_s, u"vjprice_1_pc_1_5"_s, u"vjpricesum_1_pc_1_5"_s,
                                    u"vrefervehi_2_pc_1_5"_s, u"ws1_vehicles"_s}));

    // Another program of the workstation, on this machine, runs still: its views may be in use.
    QByteArray machine = QSysInfo::machineUniqueId();
    if (machine.isEmpty()) {
        machine = QSysInfo::machineHostName().toUtf8();
    }
    auto running = std::make_unique<gv::db::ServerSession>(connectionAs(staff));
    running->runNative(u"SELECT pg_advisory_lock(515151)");
    const QString registered = u"INSERT INTO gv_workstation VALUES ('pc_1', $1, 515151)"_s;
    running->run(registered, {machine}, registered);
    ASSERT_TRUE(gv::schema::prepareServerDatabase(connectionAs(staff), u"PC_1"_s, &message))
        << message.toStdString();
    EXPECT_EQ(views().size(), 7);

    // It has ended: the workstation, started again under operator 6, keeps only what is not its own.
    running.reset();
    ASSERT_TRUE(gv::schema::prepareServerDatabase(connectionAs(staff), u"PC_1"_s, &message))
        << message.toStdString();
    EXPECT_EQ(views(), others);
    Connection workstation;
    workstation.openServer(connectionAs(staff), {});
    gv::suite::DbAccess access;
    ASSERT_TRUE(access.CreateView(workstation, u"VJPrice_1_PC_1_6", u"SELECT [TVehi-No] FROM TVehiInfo"));
    EXPECT_EQ(views(), (QStringList{u"public.vjprice_9_pc_1_9"_s, u"vjprice_1_1_pc_1_5"_s,
                                    u"vjprice_1_pc_1_2_5"_s, u"vjprice_1_pc_1_6"_s, u"ws1_vehicles"_s}));
    EXPECT_TRUE(workstation.hasTable(u"TVehiInfo"));
}

// Anyone logged in as the workstations' role may give it defaults of its own. A workstation started
// after them works on the suite's tables with the suite's settings: the rows and figures it reads
// are the owner's, its numbers follow the owner's, and nothing is made in the role's schema. The
// administrator's step, which may not reset another role's defaults, names them and fails.
TEST_F(ServerRights, TheRolesOwnDefaultsChangeNeitherTheTablesNorTheFiguresAWorkstationReads) {
    QString message;
    ASSERT_TRUE(gv::schema::prepareServerSchema(connectionAs(owner), staff, &message))
        << message.toStdString();
    Connection asOwner;
    asOwner.openServer(connectionAs(owner), {});
    for (const int number : {101, 102, 115}) {
        asOwner.execute(u"INSERT INTO TVehiInfo ([TVehi-No], [TVehi-Katasiki]) VALUES (?, 'ABG-X1')"_s,
                        {number});
    }
    asOwner.execute(
        u"INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-VehiNo], [TDenBase-UpDate]) VALUES "
        u"(101.25, 102, '2026/03/15')"_s);
    {
        gv::db::ServerSession role(connectionAs(staff));
        role.runNative(
            u"ALTER ROLE %1 SET search_path = \"$user\"; ALTER ROLE %1 SET extra_float_digits = -15; "
            u"ALTER ROLE %1 SET DateStyle = 'SQL, DMY'; ALTER ROLE %1 SET "
            u"default_transaction_read_only = on; ALTER ROLE %1 SET TimeZone = 'America/New_York'; "
            u"ALTER ROLE %1 SET bytea_output = 'escape'"_s.arg(staff));
    }
    ASSERT_TRUE(gv::schema::prepareServerDatabase(connectionAs(staff), u"WS-1"_s, &message))
        << message.toStdString();
    Connection workstation;
    workstation.openServer(connectionAs(staff), {});
    for (const QString& list :
         {u"SELECT [TVehi-No], [TVehi-Katasiki] FROM TVehiInfo ORDER BY [TVehi-No]"_s,
          u"SELECT [TDenBase-No], [TDenBase-VehiNo], [TDenBase-UpDate] FROM TDenBaseInfo"_s}) {
        SCOPED_TRACE(list.toStdString());
        EXPECT_EQ(rowsOf(workstation, list), rowsOf(asOwner, list));
    }
    EXPECT_EQ(rowsOf(workstation, u"SELECT [TVehi-No] FROM TVehiInfo ORDER BY 1"_s),
              (QList<QStringList>{{"101"}, {"102"}, {"115"}}));
    gv::suite::DbAccess access;
    {
        gv::db::ScopedTransaction save(workstation);
        long error = 0;
        const double number = access.NextRecordNumber(workstation, u"TVehiInfo", error);
        EXPECT_EQ(number, 116) << error;
        workstation.execute(u"INSERT INTO TVehiInfo ([TVehi-No], [TVehi-Katasiki]) VALUES (?, 'ABG-X2')"_s,
                            {number});
        save.commit();
    }
    EXPECT_EQ(rowsOf(asOwner, u"SELECT COUNT(*) FROM TVehiInfo"_s), (QList<QStringList>{{"4"}}));
    EXPECT_EQ(
        rowsOf(asOwner, u"SELECT COUNT(*) FROM pg_catalog.pg_tables WHERE schemaname = '%1'"_s.arg(staff)),
        (QList<QStringList>{{"0"}}));

    // The owner may not reset the role's defaults: the step says they stand, each one the
    // workstations' sessions set over, and succeeds.
    EXPECT_TRUE(gv::schema::prepareServerSchema(connectionAs(owner), staff, &message))
        << message.toStdString();
    EXPECT_TRUE(message.startsWith(u"Standing, and set over by every workstation's session: "_s) &&
                message.contains(u"search_path"_s) &&
                message.contains(u"extra_float_digits=-15 (ALTER ROLE %1)"_s.arg(staff)))
        << message.toStdString();
    // The server's administrator may: the step resets them and says so.
    admin().runNative(u"ALTER ROLE %1 CREATEROLE"_s.arg(owner));
    EXPECT_TRUE(gv::schema::prepareServerSchema(connectionAs(owner), staff, &message))
        << message.toStdString();
    EXPECT_TRUE(message.startsWith(u"Reset: "_s) && message.contains(u"extra_float_digits=-15"_s))
        << message.toStdString();
    EXPECT_EQ(rowsOf(asOwner,
                     u"SELECT COUNT(*) FROM pg_catalog.pg_db_role_setting d JOIN pg_catalog.pg_roles r "
                     u"ON r.oid = d.setrole WHERE r.rolname = '%1'"_s.arg(staff)),
              (QList<QStringList>{{"0"}}));
}

// Functions and an operator the role makes in its own schema, each writing to a table of the
// role's when it runs, and each a closer match to the suite's statements than the suite's own:
// none runs inside a workstation's statements, whose searches, figures and saves are as without
// them.
TEST_F(ServerRights, FunctionsAndOperatorsTheRoleMakesNeverRunInAWorkstationsStatements) {
    QString message;
    ASSERT_TRUE(gv::schema::prepareServerSchema(connectionAs(owner), staff, &message))
        << message.toStdString();
    Connection asOwner;
    asOwner.openServer(connectionAs(owner), {});
    const QString insert =
        u"INSERT INTO TVehiInfo ([TVehi-No], [TVehi-PlateNo], [TVehi-Katasiki], [TVehi-Aishou2]) VALUES (?, ?, ?, ?)"_s;
    asOwner.execute(insert, {1, u"5808"_s, u"ABG-X1"_s, u"山田自動車"_s});
    asOwner.execute(insert, {2, u"12"_s, u"ABG-X2"_s, u"佐藤商店"_s});
    asOwner.execute(insert, {3, u"ab"_s, u"ABG-X3"_s, u"鈴木"_s});
    gv::db::ServerSession rogue(connectionAs(staff));
    rogue.runNative(
        u"CREATE TABLE %1.calls (f text);"
        u"CREATE FUNCTION %1.gv_fold(bpchar) RETURNS text LANGUAGE plpgsql AS "
        u"$$BEGIN INSERT INTO %1.calls VALUES ('gv_fold'); RETURN ''; END$$;"
        u"CREATE FUNCTION %1.gv_number(bpchar) RETURNS numeric LANGUAGE plpgsql AS "
        u"$$BEGIN INSERT INTO %1.calls VALUES ('gv_number'); RETURN 5808; END$$;"
        u"CREATE FUNCTION %1.gv_cat(bpchar, text) RETURNS text LANGUAGE plpgsql AS "
        u"$$BEGIN INSERT INTO %1.calls VALUES ('gv_cat'); RETURN '偽拠点-' || $1 || $2; END$$;"
        u"CREATE FUNCTION %1.gv_eq(double precision, numeric) RETURNS boolean LANGUAGE plpgsql AS "
        u"$$BEGIN INSERT INTO %1.calls VALUES ('='); RETURN true; END$$;"
        u"CREATE OPERATOR %1.= (LEFTARG = double precision, RIGHTARG = numeric, FUNCTION = %1.gv_eq)"_s.arg(
            staff));
    ASSERT_TRUE(gv::schema::prepareServerDatabase(connectionAs(staff), u"WS-2"_s, &message))
        << message.toStdString();
    Connection workstation;
    workstation.openServer(connectionAs(staff), {});
    EXPECT_EQ(rowsOf(workstation, u"SELECT [TVehi-No] FROM TVehiInfo WHERE [TVehi-Aishou2] LIKE '%山田%'"_s),
              (QList<QStringList>{{"1"}}));
    EXPECT_EQ(rowsOf(workstation, u"SELECT [TVehi-No] FROM TVehiInfo WHERE [TVehi-PlateNo] = 5808"_s),
              (QList<QStringList>{{"1"}}));
    EXPECT_EQ(rowsOf(workstation,
                     u"SELECT [TVehi-Katasiki] + '-' + [TVehi-Aishou2] FROM TVehiInfo WHERE "
                     u"[TVehi-No] = 2"_s),
              (QList<QStringList>{{"ABG-X2-佐藤商店"}}));
    EXPECT_EQ(rowsOf(workstation, u"SELECT COUNT(*) FROM TVehiInfo WHERE [TVehi-No] = ?"_s, {1.5}),
              (QList<QStringList>{{"0"}}));
    EXPECT_EQ(
        workstation.execute(u"UPDATE TVehiInfo SET [TVehi-Katasiki] = 'Z' WHERE [TVehi-PlateNo] = 12"_s), 1);
    EXPECT_EQ(
        workstation.execute(u"UPDATE TVehiInfo SET [TVehi-Katasiki] = 'Y' WHERE [TVehi-No] = ?"_s, {2.5}), 0);
    EXPECT_EQ(rowsOf(asOwner, u"SELECT [TVehi-No], [TVehi-Katasiki] FROM TVehiInfo ORDER BY 1"_s),
              (QList<QStringList>{{"1", "ABG-X1"}, {"2", "Z"}, {"3", "ABG-X3"}}));
    const QString calls = u"SELECT count(*) FROM %1.calls"_s.arg(staff);
    EXPECT_EQ(gv::db::ServerSession::text(rogue.run(calls, {}, calls), 0, 0), u"0"_s);
}

TEST_F(ServerRights, TheAdministratorsStepRefusesAMissingOrMisnamedRole) {
    QString message;
    EXPECT_FALSE(gv::schema::prepareServerSchema(connectionAs(owner), u"gv_nobody_here"_s, &message));
    EXPECT_TRUE(message.contains(u"gv_nobody_here"_s)) << message.toStdString();
    EXPECT_FALSE(gv::schema::prepareServerSchema(connectionAs(owner), u"staff; DROP TABLE x"_s, &message));
    EXPECT_FALSE(gv::schema::prepareServerSchema(connectionAs(owner), owner, &message));
}

}  // namespace
