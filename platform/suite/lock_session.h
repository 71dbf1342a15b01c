#pragma once

#include "platform/db/server_lock_session.h"

#include <QString>

namespace gv::db {
class Connection;
}

namespace gv::suite {

// The session under which this program holds its edit locks on a database: a token that its
// lock rows name, held for as long as the program runs, so that the locks of a program that has
// ended (however it ended: a crash, kill -9) are free to take over. Each database keeps it in its
// own way, through its back end: on a database file, an operating-system lock on a file beside it
// (platform/db/file_lock_session.h); on a server, an advisory lock of the server held by a
// connection of this program's own (platform/db/server_lock_session.h).
class LockSession {
  public:
    // This program's token for the database file, making the session on first use; empty when
    // no session can be held (a database in memory, a folder that cannot be written).
    static QString token(const QString& databasePath);
    // Whether the program that held the token has ended: false for this program's own token, an
    // empty token, or a token whose file a running program holds.
    static bool hasEnded(const QString& databasePath, const QString& token);

    // The same for the database a connection is open on, whichever it is.
    static QString token(db::Connection& connection);
    static bool hasEnded(db::Connection& connection, const QString& token);

    // Records that the program holds (or no longer holds) the edit lock of a record under its
    // session on the connection's database: on a server, the locks looked at when the session is
    // made again after a restart.
    static void noteLock(db::Connection& connection, const QString& table, double key, bool held);
    // Makes the server sessions the server ended again (server_lock_session.h).
    static void checkServerSessions();
    static constexpr int kWatchIntervalMs = db::server_lock_session::kWatchIntervalMs;
    static constexpr int kStatementSeconds = db::server_lock_session::kStatementSeconds;
    static constexpr int kRetakeSeconds = db::server_lock_session::kRetakeSeconds;
    static constexpr int kRetryIntervalMs = db::server_lock_session::kRetryIntervalMs;
};

}  // namespace gv::suite
