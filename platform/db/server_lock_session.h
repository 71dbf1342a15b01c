#pragma once

#include <QString>

namespace gv::db {

// The session under which this program holds its edit locks on a database server: an advisory
// lock of the server, held by a connection of this program's own, whose key the lock rows name. It
// is free once that connection ends, however the program ended (the server notices a machine gone
// from the network within ServerSession::kLinkLossSeconds, through its end's keepalives).
// A connection the server ended (a restart) is made again, taking the same key again: the lock
// rows naming it stay this program's. A lock row another program took meanwhile is said to the
// person at once (an operator message) and is no longer this program's. For kRetakeSeconds after
// the server started, a session made before that start is not taken as ended though its key is
// free: its program has not had the chance to take it back.
namespace server_lock_session {

// This program's token on the server of the connection text, making the session on first use;
// empty when the server cannot be reached.
QString token(const QString& connectionText);
// Whether the program that held the token has ended: false for this program's own token or a
// token that is not a session key.
bool hasEnded(const QString& connectionText, const QString& token);
// Records that the program holds (or no longer holds) the edit lock of a record under its
// session: the locks looked at when the session is made again.
void noteLock(const QString& connectionText, const QString& table, double key, bool held);
// Makes the sessions the server ended again. Run every kWatchIntervalMs while the program has one
// (with an event loop); after a failed attempt the next waits kRetryIntervalMs.
void checkSessions();

constexpr int kWatchIntervalMs = 1000;
// Seconds a statement of the lock session may run (its answer awaited that long and
// ServerSession::kAnswerGraceSeconds more).
constexpr int kStatementSeconds = 5;
// Seconds after a server start during which the others leave a session of before the start to
// its program: the watch's look (kWatchIntervalMs), a failed one's wait (kRetryIntervalMs) and
// the connection's own timeout (5 seconds) fit within it.
constexpr int kRetakeSeconds = 15;
constexpr int kRetryIntervalMs = 5000;

}  // namespace server_lock_session

}  // namespace gv::db
