#pragma once

#include <QString>

namespace gv::db {

// The session under which this program holds its edit locks on a database file: a token that its
// lock rows name, and an operating-system lock on a file named after the token, held for as long
// as the program runs. Every program holding a lock on a database file runs on this machine, so a
// token whose file nobody holds belongs to a program that has ended, however it ended (a crash,
// kill -9), and its locks are free to take over. The files lie in the folder "LockSessions"
// beside the database file, which must be a folder of the account's alone: it is made and
// opened without following a link, and every file in it is reached through that open folder, so
// no link put at its name or at a session's name lets the clean-up of ended sessions remove
// files elsewhere.
namespace file_lock_session {

// The folder of the session files, beside the database file.
inline const QString kFolderName = QStringLiteral("LockSessions");

// This program's token for the database file, making the session on first use; empty when no
// session can be held (a database in memory, a folder that cannot be written, a session folder
// that is a link, another account's or open to others).
QString token(const QString& databasePath);
// Whether the program that held the token has ended: false for this program's own token, an
// empty token, or a token whose file a running program holds.
bool hasEnded(const QString& databasePath, const QString& token);
// Whether a program other than this one holds a session on the databases of the file's folder
// (what ended programs left is removed on the way); true when it cannot be told.
bool othersHold(const QString& databasePath);

}  // namespace file_lock_session

}  // namespace gv::db
