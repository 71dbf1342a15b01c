#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/db/connection.h"

namespace gv::db {
class Recordset;
}

namespace gv::db::testing {

// The rows of a recordset from its current row to the end, each field as its text ("<null>"
// for Null), as tests compare them.
QList<QStringList> rowsOf(Recordset& rs);
// The rows a statement answers on a connection.
QList<QStringList> rowsOf(Connection& connection, const QString& sql, const Parameters& parameters = {});
// One column of those rows.
QStringList columnOf(const QList<QStringList>& rows, int column = 0);
// Each row as one text, its fields joined by '|'.
QStringList joined(const QList<QStringList>& rows);

}  // namespace gv::db::testing
