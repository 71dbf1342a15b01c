#include "server_database.h"

#include "session_defaults.h"
#include "suite_schema.h"

#include "platform/db/catalogue.h"
#include "platform/db/column_fit.h"
#include "platform/db/connection.h"
#include "platform/db/connection_text.h"
#include "platform/db/db_error.h"
#include "platform/db/failure_text.h"
#include "platform/db/recordset.h"
#include "platform/db/server_schema.h"
#include "platform/db/server_session.h"
#include "platform/db/sql_lexer.h"
#include "platform/suite/db_access.h"
#include "platform/suite/lock_session.h"
#include "platform/values/vb.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>

namespace gv::schema {

namespace {

// The suite tables the server's database holds already.
QStringList suiteTablesHeld(db::Connection& connection) {
    QStringList held;
    for (const QString& table : suiteTables()) {
        if (connection.catalogue().table(table) != nullptr) {
            held.append(table);
        }
    }
    return held;
}

// The views a workstation makes are named for it and its operator and branch
// (DbAccess::WorkstationOfView); each operator or branch it is used under gives a new set. When
// no other program of the workstation runs, every set of its name in the role's own schema was
// made by programs that have ended: they are dropped, so that a workstation's views do not
// pile up (nor hold back an upgrade that retypes a column they read). Another workstation's
// views and whatever lies in the suite's schema are left alone; a view that cannot be dropped
// stays, and the program starts all the same.
void dropEndedProgramsViews(db::ServerSession& session, const QString& workstation) {
    const QString schema = session.workSchema();
    if (schema.isEmpty()) {
        return;
    }
    const QString list = QStringLiteral(
        "SELECT c.relname FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = "
        "c.relnamespace WHERE c.relkind = 'v' AND n.nspname = $1 AND pg_catalog.pg_get_userbyid(c.relowner) "
        "= current_user");
    const db::ServerResult views = session.run(list, {schema.toUtf8()}, list);
    QStringList names;
    for (int row = 0; row < db::ServerSession::rowCount(views); ++row) {
        const QString name = db::ServerSession::text(views, row, 0);
        if (suite::DbAccess::IsWorkstationView(name, workstation)) {
            names.append(session.ownName(u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'));
        }
    }
    if (names.isEmpty()) {
        return;
    }
    session.runNative(u"SAVEPOINT gv_views");
    try {
        session.runNative(
            QStringLiteral("DROP VIEW IF EXISTS %1 CASCADE").arg(names.join(QStringLiteral(", "))));
        session.runNative(u"RELEASE gv_views");
    } catch (const db::DbError&) {
        session.runNative(u"ROLLBACK TO gv_views; RELEASE gv_views");
    }
}

// Why this program may not work on the server under the workstation name: another machine
// uses the name there (its programs running), which would mix the two machines' edit locks
// and views. Empty when it may; the program is then registered under the name for as long as
// its session lasts. The register is a table of the server's own beside the suite's.
QString workstationNameTaken(db::Connection& connection, const QString& workstation,
                             const QByteArray& machine) {
    const QString token = suite::LockSession::token(connection);
    if (token.isEmpty()) {
        throw db::DbError(QStringLiteral("No session could be held on the server"));
    }
    db::ServerSession session(connection.path());
    const auto run = [&](const QString& sql, const QList<std::optional<QByteArray>>& parameters = {}) {
        return session.run(sql, parameters, sql);
    };
    // The register is made with the schema; a database an earlier build made has it from its
    // first start. Made through the connection, so that the program's catalogues learn of it.
    if (connection.catalogue().table(QStringLiteral("gv_workstation")) == nullptr) {
        connection.executeNative(db::kWorkstationRegister);
    }
    session.runNative(u"BEGIN");
    // One program at a time registers.
    run(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('gv_workstation'))"));
    const db::ServerResult rows = run(QStringLiteral("SELECT machine, session FROM gv_workstation "
                                                     "WHERE lower(name) = lower($1) AND session <> $2"),
                                      {workstation.toUtf8(), token.toUtf8()});
    QString taken;
    bool othersRun = false;
    for (int row = 0; row < db::ServerSession::rowCount(rows); ++row) {
        const QString other = db::ServerSession::text(rows, row, 1);
        if (suite::LockSession::hasEnded(connection, other)) {
            run(QStringLiteral("DELETE FROM gv_workstation WHERE session = $1"), {other.toUtf8()});
            continue;
        }
        othersRun = true;
        if (db::ServerSession::text(rows, row, 0).toUtf8() != machine) {
            taken =
                QStringLiteral(
                    "コンピューター名 %1 は、別のコンピューターがこのデータベースで使っています。\n"
                    "同じ名前のコンピューターからは使えません。どちらかのコンピューター名を変えてください。")
                    .arg(workstation);
        }
    }
    if (taken.isEmpty()) {
        run(QStringLiteral(
                "INSERT INTO gv_workstation (name, machine, session) VALUES ($1, $2, $3) "
                "ON CONFLICT (session) DO UPDATE SET name = EXCLUDED.name, machine = EXCLUDED.machine"),
            {workstation.toUtf8(), machine, token.toUtf8()});
        if (!othersRun) {
            dropEndedProgramsViews(session, workstation);
        }
    }
    session.runNative(u"COMMIT");
    return taken;
}

// The machine's own identity: two machines given the same name still differ in it.
QByteArray machineIdentity() {
    const QByteArray id = QSysInfo::machineUniqueId();
    return id.isEmpty() ? QSysInfo::machineHostName().toUtf8() : id;
}

}  // namespace

bool prepareServerDatabase(const QString& connectionText, const QString& workstation, QString* message,
                           QString* detail) {
    bool current = true;
    try {
        db::Connection connection;
        connection.openServer(connectionText, {});
        // A database of another build is brought up to this one's when the workstation's role
        // owns the tables; under a role of the suite's work alone, its administrator does it.
        current = suiteSchemaIsCurrent(connection);
        upgradeSuiteSchema(connection);
        if (const QString taken = workstationNameTaken(connection, workstation, machineIdentity());
            !taken.isEmpty()) {
            if (message != nullptr) {
                *message = taken;
            }
            return false;
        }
        suite::DbAccess().ClearEndedLocks(connection, workstation);
        return true;
    } catch (const db::DbError& error) {
        if (message != nullptr) {
            const QString shown = db::shownConnectionText(connectionText);
            const QString unusable =
                QStringLiteral("データベースサーバーのデータベースを使えません（詳細は Error.log）: %1\n")
                    .arg(shown);
            const QString password = db::passwordProblemText(error.engineText());
            const QString tls = db::tlsProblemText(error.engineText());
            if (!password.isEmpty()) {
                *message = unusable + password;
            } else if (current) {
                *message =
                    unusable +
                    QStringLiteral(
                        "サーバーが動いているか、LocalSetting.ini の DataBaseServer を確かめてください。") +
                    (tls.isEmpty() ? QString() : u'\n' + tls);
            } else {
                *message =
                    QStringLiteral(
                        "データベースサーバーのデータベースがこの版の Garavio の表になっていません"
                        "（詳細は Error.log）: %1\n"
                        "データベースの管理者が garavio-prepare-server でデータベースを更新してください。")
                        .arg(shown);
            }
        }
        if (detail != nullptr) {
            *detail = error.description();
        }
        return false;
    }
}

namespace {

// A role name the setup writes into its statements as it stands: lower-case letters, digits
// and "_", as roles are named unquoted.
bool isPlainRoleName(const QString& role) {
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    return plain.match(role).hasMatch();
}

}  // namespace

QString commandLineSecretRefusal(const QString& connectionText) {
    const QStringList secrets = db::secretKeywords(connectionText);
    if (secrets.isEmpty()) {
        return {};
    }
    return QStringLiteral(
               "the connection text gives %1 on the command line, where other accounts can read it: keep "
               "the password in ~/.pgpass (mode 0600, one line host:port:database:user:password, with : "
               "and \\ in a value written \\: and \\\\) or the service file, and give the connection "
               "text without it")
        .arg(secrets.join(u"=, ") + u'=');
}

bool prepareServerSchema(const QString& ownerConnectionText, const QString& workstationRole,
                         QString* message) {
    auto fail = [&](const QString& text) {
        if (message != nullptr) {
            *message = text;
        }
        return false;
    };
    if (!isPlainRoleName(workstationRole)) {
        return fail(QStringLiteral("The workstations' role must be named with lower-case letters, digits "
                                   "and _ (not %1)")
                        .arg(workstationRole));
    }
    try {
        db::Connection connection;
        connection.openServer(ownerConnectionText, {});
        db::ServerSession session(connection.path());
        const auto single = [&](const QString& sql, const QList<std::optional<QByteArray>>& parameters = {}) {
            const db::ServerResult result = session.run(sql, parameters, sql);
            return db::ServerSession::rowCount(result) > 0 ? db::ServerSession::text(result, 0, 0)
                                                           : QString();
        };
        if (single(QStringLiteral("SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = $1"),
                   {workstationRole.toUtf8()})
                .isEmpty()) {
            return fail(QStringLiteral("There is no role %1 on the server: make it first "
                                       "(CREATE ROLE %1 LOGIN)")
                            .arg(workstationRole));
        }
        if (single(QStringLiteral("SELECT current_user")) == workstationRole) {
            return fail(
                QStringLiteral("Run this as the owner of the suite's tables, not as the workstations' "
                               "role %1")
                    .arg(workstationRole));
        }
        upgradeSuiteSchema(connection);
        const QString tables = db::sql::serverName(single(QStringLiteral("SELECT current_schema()")));
        const QString role = workstationRole;
        const QStringList statements = {
            db::kWorkstationRegister.toString(),
            // Only the owner makes tables where the suite's are.
            QStringLiteral("REVOKE CREATE ON SCHEMA %1 FROM PUBLIC").arg(tables),
            QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(tables, role),
            QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO %2")
                .arg(tables, role),
            // The schema's version is read by every workstation and changed by this step alone: a
            // workstation that removed it would stop them all until the step ran again.
            QStringLiteral("REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON %1.gv_schema_version FROM %2")
                .arg(tables, role),
            QStringLiteral("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %1 TO %2")
                .arg(tables, role),
            QStringLiteral("GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %1 TO %2").arg(tables, role),
            // Tables a later upgrade by this owner makes are the workstations' to use as well.
            QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA %1 GRANT SELECT, INSERT, UPDATE, DELETE ON "
                           "TABLES TO %2")
                .arg(tables, role),
            // The workstations' own views and work tables: a schema named as their role, owned by
            // this owner so that an upgrade may drop the views on a column it retypes. The
            // workstations name it with their views and tables; it is never on their search path.
            QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(role),
            QStringLiteral("GRANT USAGE, CREATE ON SCHEMA %1 TO %1").arg(role),
        };
        db::ScopedTransaction grants(connection);
        connection.executeNative(statements.join(QStringLiteral(";\n")));
        grants.commit();
        QString defaults;
        const bool settled = settleSessionDefaults(session, role, &defaults);
        if (message != nullptr) {
            *message = settled ? defaults
                               : QStringLiteral(
                                     "The suite's tables are this build's and the role %1 may work on "
                                     "them, but defaults stand that its sessions cannot set over.\n")
                                         .arg(role) +
                                     defaults;
        }
        return settled;
    } catch (const db::DbError& error) {
        return fail(error.description() +
                    (error.engineText().isEmpty() ? QString() : QStringLiteral("\n") + error.engineText()));
    }
}

QStringList rowsTheServerRefuses(const QString& file) {
    db::Connection source;
    source.open(file, db::Connection::Options{true});
    QStringList refused;
    for (const QString& table : suiteTables()) {
        const db::CatalogueTable* held = source.catalogue().table(table);
        if (held == nullptr) {
            continue;
        }
        for (const db::CatalogueColumn& column : held->columns) {
            if (db::isNumericType(column.type.type)) {
                // SQLite keeps a text in a number column; the server takes only a number there.
                db::Recordset texts;
                texts.open(QStringLiteral("SELECT %1 FROM %2 WHERE typeof(%1) = 'text'")
                               .arg(db::sql::bracketName(column.name), db::sql::bracketName(table)),
                           source);
                for (; !texts.eof(); texts.moveNext()) {
                    bool number = false;
                    texts.value(0).toString().trimmed().toDouble(&number);
                    if (!number) {
                        refused.append(
                            QStringLiteral("%1.%2: '%3'").arg(table, column.name, texts.value(0).toString()));
                    }
                }
            }
            if (!db::isBoundedColumn(column.type)) {
                continue;
            }
            // The rows that may not fit, each then checked as a write would be.
            const QString name = db::sql::bracketName(column.name);
            QString condition;
            if (const auto range = db::wholeNumberRange(column.type.type)) {
                condition =
                    QStringLiteral("%1 < %2 OR %1 > %3").arg(name).arg(range->first).arg(range->second);
            } else if (column.type.type == db::AdoType::Currency) {
                condition = QStringLiteral("abs(%1) > 922337203685477").arg(name);
            } else if (const QString largest = db::largestDecimal(column.type); !largest.isEmpty()) {
                condition = QStringLiteral("abs(%1) > %2").arg(name, largest);
            } else {
                // A text longer than its size in UTF-16 units has more than half as many characters.
                condition = QStringLiteral("length(%1) > %2").arg(name).arg(column.type.definedSize / 2);
            }
            db::Recordset rows;
            rows.open(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                          .arg(name, db::sql::bracketName(table), condition),
                      source);
            for (; !rows.eof(); rows.moveNext()) {
                const Value value = rows.value(0);
                if (!db::unfitValueMessage(value, column.name, column.type).isEmpty()) {
                    const QString shown =
                        db::isTextType(column.type.type)
                            ? value.toString().left(column.type.definedSize) + QStringLiteral("…")
                        : column.type.scale == 0 ? QString::number(value.toLongLong())
                                                 : vb::cstr(value);
                    refused.append(QStringLiteral("%1.%2: %3").arg(table, column.name, shown));
                }
            }
        }
    }
    return refused;
}

bool copySuiteDatabaseToServer(const QString& file, const QString& connectionText, QString* message,
                               CopiedTables copiedTables) {
    auto fail = [&](const QString& text) {
        if (message != nullptr) {
            *message = text;
        }
        return false;
    };
    if (!QFileInfo::exists(file)) {
        return fail(QStringLiteral("No database file %1").arg(file));
    }
    try {
        if (const QStringList refused = rowsTheServerRefuses(file); !refused.isEmpty()) {
            return fail(QStringLiteral("The server would refuse these values (nothing was copied):\n") +
                        refused.join(u'\n'));
        }
        db::Connection source;
        source.open(file, db::Connection::Options{true});
        db::Connection target;
        target.openServer(connectionText, {});
        if (const QStringList held = suiteTablesHeld(target); !held.isEmpty()) {
            return fail(
                QStringLiteral("The server's database holds suite tables already (%1 ...): copy into an "
                               "empty database")
                    .arg(held.front()));
        }
        QStringList copied;
        db::ScopedTransaction copy(target);
        createSuiteTables(target);
        for (const QString& table : suiteTables()) {
            const db::CatalogueTable* held = source.catalogue().table(table);
            if (held == nullptr || table.compare(QLatin1String("QVLock"), Qt::CaseInsensitive) == 0) {
                continue;
            }
            const db::CatalogueTable* made = target.catalogue().table(table);
            QStringList columns, marks;
            for (const db::CatalogueColumn& column : held->columns) {
                if (made != nullptr && made->column(column.name) != nullptr) {
                    columns.append(db::sql::bracketName(column.name));
                    marks.append(QStringLiteral("?"));
                }
            }
            if (columns.isEmpty()) {
                continue;
            }
            const QString list = columns.join(QStringLiteral(", "));
            const QString insert =
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(db::sql::bracketName(table), list, marks.join(QStringLiteral(", ")));
            db::Recordset rows;
            rows.open(QStringLiteral("SELECT %1 FROM %2").arg(list, db::sql::bracketName(table)), source);
            for (; !rows.eof(); rows.moveNext()) {
                db::Parameters values;
                for (int i = 0; i < rows.fieldCount(); ++i) {
                    values.append(rows.value(i));
                }
                target.execute(insert, values);
            }
            copied.append(table);
        }
        copy.commit();
        // A table filled in one go has no statistics and no visibility map until autovacuum
        // comes by, minutes later: the planner then takes a range of the history for a few rows
        // and sorts all of it for each of a list's reads. The copy leaves them made.
        if (copiedTables == CopiedTables::Analysed && !copied.isEmpty()) {
            try {
                target.executeNative(QStringLiteral("VACUUM (ANALYZE) ") + copied.join(QStringLiteral(", ")));
            } catch (const db::DbError& error) {
                // The rows stand; autovacuum makes the statistics later.
                if (message != nullptr) {
                    *message = QStringLiteral("Copied; the tables were not analysed: ") + error.description();
                }
            }
        }
        return true;
    } catch (const db::DbError& error) {
        return fail(error.description());
    }
}

}  // namespace gv::schema
