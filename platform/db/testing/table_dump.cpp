/*
 * Takes sorted snapshots of tables as texts and finds the first row in which two snapshots differ.
 */
#include "platform/db/testing/table_dump.h"

#include <algorithm>

#include "platform/db/testing/rows_of.h"

namespace gv::db::testing {

TableDump dumpSavedTables(Connection& db, const QStringList& tables) {
    TableDump dump;
    for (const QString& table : tables) {
        if (db.hasTable(table)) {
            QList<QStringList> found = rowsOf(db, QStringLiteral("SELECT * FROM [%1]").arg(table));
            // The query sets no order, so sorting makes equal contents compare equal.
            std::sort(found.begin(), found.end());
            dump.insert(table, found);
        }
    }
    return dump;
}

QString firstDifference(const TableDump& before, const TableDump& after, const QStringList& tables) {
    for (const QString& table : tables) {
        // A table absent from a dump reads as an empty list, so it equals a table without rows.
        const QList<QStringList> a = before.value(table);
        const QList<QStringList> b = after.value(table);
        if (a == b) {
            continue;
        }
        // Runs to the longer list; a row one side lacks prints as nothing, as in "Notes:  -> 2|b"
        // for an added last row.
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
            const QStringList x = i < a.size() ? a.at(i) : QStringList();
            const QStringList y = i < b.size() ? b.at(i) : QStringList();
            if (x != y) {
                return table + QStringLiteral(": ") + x.join(u'|') + QStringLiteral(" -> ") + y.join(u'|');
            }
        }
    }
    return {};
}

}  // namespace gv::db::testing
