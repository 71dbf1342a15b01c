#pragma once

#include <QString>

#include <functional>

// The suite database as the host finds it at start: made when missing, checked and brought
// up to this build's schema when present.
namespace gv::schema {

// Makes the suite database at `path` ready: when there is none, a fresh sample database
// (write-ahead files an earlier database left at that path removed first, so they are never
// replayed into the new one); when there is one, it is checked to be a suite database,
// brought up to this build's schema (rows kept), and the edit locks that ended programs of
// `workstation` left are removed. False, with a message for the operator naming the file,
// when the file is no database or cannot be made or brought up to date.
//
// While another program holds the file (a write transaction, its exclusive locking mode), nothing
// is upgraded or cleared: within a second `whileBusy` is called, and again each time the file is
// still held; it tells the person, waits a moment and answers whether to go on waiting. Without
// it, or when it answers false, the start fails saying another program uses the database.
using WhileDatabaseBusy = std::function<bool()>;
bool prepareSuiteDatabase(const QString& path, const QString& workstation, QString* message,
                          const WhileDatabaseBusy& whileBusy = {});

}  // namespace gv::schema
