/*
 * Prepares a print-layout database from SQL scripts held in the program's Qt resources.
 * prepareLayoutDatabase makes the folder, opens the file, runs the table script and then adds the
 * sample layouts, which need those tables. A RunTimeError on the way becomes false with a message.
 */
#include "layout_database.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace gv::schema {

namespace {

QString resourceText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw db::DbError(QStringLiteral("Cannot read %1").arg(path));
    }
    return QString::fromUtf8(file.readAll());
}

}  // namespace

void createLayoutTables(db::Connection& connection) {
    connection.executeNative(resourceText(QStringLiteral(":/schema/layout/tables.sql")));
}

int addSampleLayouts(db::Connection& connection) {
    // The name must carry digits alone, which is why the captured number can be joined into the
    // SQL below: sample_12.sql looks for code 12.
    static const QRegularExpression sampleName(QStringLiteral("^sample_(\\d+)\\.sql$"));
    QDir dir(QStringLiteral(":/schema/layout"));
    int added = 0;
    for (const QString& name : dir.entryList({QStringLiteral("sample_*.sql")}, QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch match = sampleName.match(name);
        if (!match.hasMatch()) {
            continue;
        }
        db::Recordset present;
        present.open(
            QStringLiteral("SELECT [PosIdx-Code] FROM PrtPositIdx WHERE [PosIdx-Code]=") + match.captured(1),
            connection);
        if (!present.eof()) {
            continue;
        }
        // Ends the read before the script writes to the same database.
        present.close();
        // One transaction per layout: if a later script fails, earlier layouts stay, and the next
        // run skips them and adds the rest.
        db::ScopedTransaction transaction(connection);
        connection.executeNative(resourceText(dir.filePath(name)));
        transaction.commit();
        ++added;
    }
    return added;
}

bool prepareLayoutDatabase(const QString& path, QString* error) {
    try {
        QDir().mkpath(QFileInfo(path).absolutePath());
        db::Connection connection;
        connection.open(path, db::Connection::Options{false, true});
        createLayoutTables(connection);
        addSampleLayouts(connection);
        connection.close();
        return true;
    } catch (const RunTimeError& e) {
        if (error != nullptr) {
            *error =
                QStringLiteral("The layout database %1 cannot be prepared: %2").arg(path, e.description());
        }
        return false;
    }
}

}  // namespace gv::schema
