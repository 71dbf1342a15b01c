#pragma once

#include <QString>

namespace gv::db {

// What lies at a path meant to hold an SQLite database.
enum class DatabaseFile {
    Missing,
    NotAFile,    // a folder or a device
    Unreadable,  // the account may not read it
    Empty,       // no bytes at all: opening it would make it an empty database
    NotSqlite,   // SQLite takes it for no database
    Sqlite,
};

// Asks SQLite through a read-only connection of its own, never a descriptor of ours: a
// database file the process may hold through SQLite loses every lock the process holds on it
// when any descriptor of the process on that file closes (record locks belong to the process
// and the file). Another program closing the database would then take itself for the last
// user and remove the write-ahead log under the running suite. SQLite knows the process's
// connections to the file and keeps its descriptor open until their locks are released.
// A file another connection holds past `busyWaitMs` (a program's exclusive locking mode) is a
// database all the same: whoever opens it is told it is in use.
DatabaseFile inspectDatabaseFile(const QString& path, int busyWaitMs = 5000);

// Why the database at the path is not the account's alone, for the person (in Japanese, naming
// the database and the entry): a symbolic link on the way that another account owns; its folder
// another account's, or one others may write into; the database, its write-ahead log and shared
// memory (-wal, -shm), its journal or the lock-session folder beside it another account's, or
// still open to others once those of the account's own are narrowed; a symbolic link at the
// lock-session folder's name, or another account's entry inside it. Empty when none of these
// holds, and for a database in memory. Each entry is looked at without following a link, and
// none is opened: SQLite's files are never held by a descriptor of our own.
QString privacyRefusal(const QString& path);

}  // namespace gv::db
