#include "server_database.h"

#include "suite_schema.h"

#include "platform/db/catalogue.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/db/server_session.h"
#include "platform/db/sql_lexer.h"
#include "platform/suite/db_access.h"

#include <QFileInfo>

#include <limits>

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

// The range a whole-number column holds on the server (SQLite keeps any 64-bit number).
std::optional<std::pair<qint64, qint64>> rangeOf(db::AdoType type) {
    switch (type) {
        case db::AdoType::SmallInt:
        case db::AdoType::Boolean:
            return std::pair<qint64, qint64>{std::numeric_limits<qint16>::min(),
                                             std::numeric_limits<qint16>::max()};
        case db::AdoType::Integer:
            return std::pair<qint64, qint64>{std::numeric_limits<qint32>::min(),
                                             std::numeric_limits<qint32>::max()};
        default:
            return std::nullopt;
    }
}

}  // namespace

bool prepareServerDatabase(const QString& connectionText, const QString& workstation, QString* message,
                           QString* detail) {
    try {
        db::Connection connection;
        connection.openServer(connectionText, {});
        upgradeSuiteSchema(connection);
        suite::DbAccess().ClearEndedLocks(connection, workstation);
        return true;
    } catch (const db::DbError& error) {
        if (message != nullptr) {
            *message = QStringLiteral(
                           "データベースサーバーのデータベースを使えません（詳細は Error.log）: %1\n"
                           "サーバーが動いているか、LocalSetting.ini の DataBaseServer を確かめてください。")
                           .arg(connectionText);
        }
        if (detail != nullptr) {
            *detail = error.description();
        }
        return false;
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
            const auto range = rangeOf(column.type.type);
            if (!range) {
                continue;
            }
            db::Recordset rows;
            rows.open(QStringLiteral("SELECT %1 FROM %2 WHERE %1 < ? OR %1 > ?")
                          .arg(db::sql::bracketName(column.name), db::sql::bracketName(table)),
                      source, {range->first, range->second});
            for (; !rows.eof(); rows.moveNext()) {
                refused.append(QStringLiteral("%1.%2: %3")
                                   .arg(table, column.name, QString::number(rows.value(0).toLongLong())));
            }
        }
    }
    return refused;
}

bool copySuiteDatabaseToServer(const QString& file, const QString& connectionText, QString* message) {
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
        }
        copy.commit();
        return true;
    } catch (const db::DbError& error) {
        return fail(error.description());
    }
}

}  // namespace gv::schema
