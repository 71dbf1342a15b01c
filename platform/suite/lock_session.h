#pragma once

#include <QString>

namespace gv::db {
class Connection;
}

namespace gv::suite {

// The session under which this program holds its edit locks on a database: a token that its
// lock rows name, and an operating-system lock on a file named after the token, held for as
// long as the program runs. The suite database is a local file, so every program holding a lock
// on it runs on this machine: a token whose file nobody holds belongs to a program that has
// ended, however it ended (a crash, kill -9), and its locks are free to take over.
//
// The files lie in the folder "LockSessions" beside the database file.
class LockSession {
  public:
    // This program's token for the database file, making the session on first use; empty when
    // no session can be held (a database in memory, a folder that cannot be written).
    static QString token(const QString& databasePath);
    // Whether the program that held the token has ended: false for this program's own token, an
    // empty token, or a token whose file a running program holds.
    static bool hasEnded(const QString& databasePath, const QString& token);

    // The same for the database a connection is open on. On a database server the session is an
    // advisory lock of the server, held by a connection of this program's own: it is free once
    // that connection ends, however the program ended (the server notices a machine gone from
    // the network within db::ServerSession::kLinkLossSeconds, through its end's keepalives).
    // A connection the server ended (a restart) is made again, taking the same key again: the
    // lock rows naming it stay this program's. A lock row another program took meanwhile is said
    // to the person at once (an operator message) and is no longer this program's. For
    // kRetakeSeconds after the server started, a session made before that start is not taken as
    // ended though its key is free: its program has not had the chance to take it back.
    static QString token(db::Connection& connection);
    static bool hasEnded(db::Connection& connection, const QString& token);

    // Records that the program holds (or no longer holds) the edit lock of a record under its
    // session on the connection's server: the locks looked at when the session is made again.
    static void noteLock(db::Connection& connection, const QString& table, double key, bool held);
    // Makes the server sessions the server ended again. Run every kWatchIntervalMs while the
    // program has one (with an event loop); after a failed attempt the next waits kRetryIntervalMs.
    static void checkServerSessions();
    static constexpr int kWatchIntervalMs = 1000;
    // Seconds a statement of the lock session may run (its answer awaited that long and
    // db::ServerSession::kAnswerGraceSeconds more).
    static constexpr int kStatementSeconds = 5;
    // Seconds after a server start during which the others leave a session of before the start
    // to its program: the watch's look (kWatchIntervalMs), a failed one's wait (kRetryIntervalMs)
    // and the connection's own timeout (5 seconds) fit within it.
    static constexpr int kRetakeSeconds = 15;
    static constexpr int kRetryIntervalMs = 5000;
};

}  // namespace gv::suite
