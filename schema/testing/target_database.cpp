/*
 * Gives tests a suite database on either target: a server database of all tables is filled from
 * one shared template, while SQLite databases and named subsets have their tables created directly
 * on the open connection.
 */
#include "target_database.h"

#include "schema/suite_schema.h"

namespace gv::schema::testing {

namespace {

const db::testing::TestServerTemplate* serverTemplateFor(db::sql::Target target, const QStringList& tables) {
    if (target != db::sql::Target::Server || !tables.isEmpty()) {
        return nullptr;
    }
    return &suiteTablesTemplate();
}

}  // namespace

const db::testing::TestServerTemplate& suiteTablesTemplate() {
    static const db::testing::TestServerTemplate suite{
        QStringLiteral("suite_%1_%2").arg(suiteSchemaVersion()).arg(db::testing::serverSupportKey()),
        [](const QString& connectionText) {
            db::Connection db;
            db.openServer(connectionText, {});
            createSuiteTables(db);
        }};
    return suite;
}

TargetDatabase::TargetDatabase(db::sql::Target target, const QStringList& tables)
    : target_(target, serverTemplateFor(target, tables)) {
    // Complements serverTemplateFor: tables are created here exactly when no template was passed
    // to target_.
    if (target == db::sql::Target::Sqlite || !tables.isEmpty()) {
        createSuiteTables(target_.db(), tables);
    }
}

}  // namespace gv::schema::testing
