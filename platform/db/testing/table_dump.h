#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "platform/db/connection.h"

namespace gv::db::testing {

// Every row of some tables, each table's rows as texts in a fixed order: what a test compares
// before and after a write that must leave nothing behind.
using TableDump = QMap<QString, QList<QStringList>>;

// The rows of every table of the list that the database has.
TableDump dumpSavedTables(Connection& db, const QStringList& tables);

// The first table of the list whose rows differ between two dumps, with its first differing
// row; empty when the dumps are equal.
QString firstDifference(const TableDump& before, const TableDump& after, const QStringList& tables);

}  // namespace gv::db::testing
