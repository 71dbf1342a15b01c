#include "db_access.h"

#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_lexer.h"
#include "platform/settings/install_root.h"
#include "platform/settings/profile.h"

#include <QDir>
#include <QFileInfo>

namespace gv::suite {

namespace {

const QString kSection = QStringLiteral("LocalSetting");

// A column name as the callers pass it, with or without brackets.
QString bareName(QStringView name) {
    QStringView trimmed = name.trimmed();
    if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
        trimmed = trimmed.sliced(1, trimmed.size() - 2);
    }
    return trimmed.toString();
}

QString whereClause(QStringView condition) {
    const QStringView trimmed = condition.trimmed();
    if (trimmed.isEmpty()) {
        return {};
    }
    if (trimmed.startsWith(QLatin1String("ORDER BY"), Qt::CaseInsensitive)) {
        return u' ' + trimmed.toString();
    }
    return QStringLiteral(" WHERE ") + condition.toString();
}

QString settingPath(const QString& settingsFile, const QString& key, const QString& defaultName) {
    const QString configured =
        profile::GetPrivateProfileString(kSection, key, QString(), 1024, settingsFile).text.trimmed();
    const QString path = configured.isEmpty() ? defaultName : configured;
    return QFileInfo(path).isAbsolute() ? path : QDir(InstallRoot::dataBaseDir()).filePath(path);
}

long openExisting(db::Connection& connection, const QString& path) {
    if (!QFileInfo::exists(path)) {
        return 1;
    }
    try {
        connection.open(path);
        return 0;
    } catch (const db::DbError&) {
        return 1;
    }
}

}  // namespace

long DbAccess::OpenConnection(db::Connection& connection, int) {
    return openExisting(connection, DataBasePath());
}

long DbAccess::OpenAltConnection(db::Connection& connection, int) {
    return openExisting(connection, DataBasePath());
}

long DbAccess::OpenLayoutConnection(db::Connection& connection, int) {
    return openExisting(connection, LayoutDataBasePath());
}

QString DbAccess::SettingsFilePath() const {
    return QDir(InstallRoot::programsDir()).filePath(QStringLiteral("LocalSetting.ini"));
}

QString DbAccess::DataBasePath() const {
    return settingPath(SettingsFilePath(), QStringLiteral("DataBasePath"), QStringLiteral("suite.db"));
}

QString DbAccess::LayoutDataBasePath() const {
    return settingPath(SettingsFilePath(), QStringLiteral("LayoutDataBasePath"), QStringLiteral("layout.db"));
}

Value DbAccess::ReadRow(db::Connection& connection, QStringView table, QStringView column,
                        QStringView condition) {
    return ReadRow(connection, table, QStringList{column.toString()}, condition).front();
}

QList<Value> DbAccess::ReadRow(db::Connection& connection, QStringView table, const QStringList& columns,
                               QStringView condition) {
    QStringList names;
    for (const QString& column : columns) {
        names << db::sql::bracketName(bareName(column));
    }
    db::Recordset rs;
    rs.open(QStringLiteral("SELECT TOP 1 ") + names.join(u',') + QStringLiteral(" FROM ") +
                db::sql::bracketName(bareName(table)) + whereClause(condition),
            connection);
    QList<Value> values;
    for (int i = 0; i < columns.size(); ++i) {
        values.append(rs.eof() ? null() : rs.value(i));
    }
    return values;
}

long DbAccess::CountRows(db::Connection& connection, QStringView table, QStringView condition) {
    db::Recordset rs;
    rs.open(QStringLiteral("SELECT COUNT(*) FROM ") + db::sql::bracketName(bareName(table)) +
                whereClause(condition),
            connection);
    return rs.value(0).toLongLong();
}

bool DbAccess::TableExists(db::Connection& connection, QStringView table) {
    return connection.hasTable(bareName(table));
}

bool DbAccess::ColumnExists(db::Connection& connection, QStringView table, QStringView column) {
    return connection.hasColumn(bareName(table), bareName(column));
}

bool DbAccess::CreateView(db::Connection& connection, QStringView viewName, QStringView selectText) {
    const QString name = db::sql::bracketName(bareName(viewName));
    try {
        connection.execute(QStringLiteral("CREATE VIEW ") + name + QStringLiteral(" AS ") +
                           selectText.toString());
        // SQLite accepts a view over missing tables or columns; the server did not.
        db::Recordset probe;
        probe.open(QStringLiteral("SELECT * FROM ") + name + QStringLiteral(" WHERE 1 = 0"), connection);
    } catch (const db::DbError&) {
        try {
            connection.execute(QStringLiteral("DROP VIEW IF EXISTS ") + name);
        } catch (const db::DbError&) {
        }
        return false;
    }
    return connection.hasTable(bareName(viewName));
}

}  // namespace gv::suite
