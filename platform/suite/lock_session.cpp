/*
 * Passes each call on to the back end that keeps the session: a path goes to the file lock
 * session, a connection decides for itself, and the check of server sessions needs neither. No
 * state is held here.
 */
#include "lock_session.h"

#include "platform/db/connection.h"
#include "platform/db/file_lock_session.h"
#include "platform/db/server_lock_session.h"

namespace gv::suite {

QString LockSession::token(const QString& databasePath) {
    return db::file_lock_session::token(databasePath);
}

bool LockSession::hasEnded(const QString& databasePath, const QString& token) {
    return db::file_lock_session::hasEnded(databasePath, token);
}

QString LockSession::token(db::Connection& connection) {
    return connection.lockSessionToken();
}

// The token is handed over unexamined, so the connection decides what an empty one answers.
bool LockSession::hasEnded(db::Connection& connection, const QString& token) {
    return connection.lockSessionEnded(token);
}

void LockSession::noteLock(db::Connection& connection, const QString& table, double key, bool held) {
    connection.noteSessionLock(table, key, held);
}

void LockSession::checkServerSessions() {
    db::server_lock_session::checkSessions();
}

}  // namespace gv::suite
