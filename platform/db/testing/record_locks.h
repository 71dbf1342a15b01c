#pragma once

#include <QString>

namespace gv::db::testing {

// The record locks a process holds on a file, as the kernel lists them (/proc/locks): an open
// SQLite connection holds one on its database file for as long as it is open.
int recordLocksOn(const QString& path, qint64 pid);

}  // namespace gv::db::testing
