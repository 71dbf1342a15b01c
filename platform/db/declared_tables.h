#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace gv::db {

// A table as a program declares it, in SQLite's dialect: what a database makes, or brings the
// table it holds up to, each database in its own way (SQLite rebuilds the table, a server alters
// it in place). Rows are kept; columns only the database holds stay.
struct DeclaredTable {
    QString name;
    QString create;                          // its CREATE TABLE
    QList<QPair<QString, QString>> indexes;  // (index name, its CREATE INDEX)
    // Columns an earlier declaration held as numbers that are dates now: a stored 0 meant "no
    // date" and becomes NULL; any other number is read as the date of that serial.
    QStringList numbersNowDates;
    // Indexes a database server alone makes (index name, its CREATE INDEX in the same dialect):
    // where the server's planner needs a form of search SQLite's does not.
    QList<QPair<QString, QString>> serverIndexes;
};

// A column of a declared table, by name.
struct DeclaredColumn {
    QString table;
    QString column;
    bool operator==(const DeclaredColumn&) const = default;
};

}  // namespace gv::db
