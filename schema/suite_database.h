#pragma once

#include <QString>

// The suite database as the host finds it at start: made when missing, checked and brought
// up to this build's schema when present.
namespace gv::schema {

// Makes the suite database at `path` ready: when there is none, a fresh sample database
// (write-ahead files an earlier database left at that path removed first, so they are never
// replayed into the new one); when there is one, it is checked to be a suite database,
// brought up to this build's schema (rows kept), and the edit locks that ended programs of
// `workstation` left are removed. False, with a message for the operator naming the file,
// when the file is no database or cannot be made or brought up to date.
bool prepareSuiteDatabase(const QString& path, const QString& workstation, QString* message);

}  // namespace gv::schema
