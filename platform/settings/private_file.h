#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Files the suite makes or writes (its settings files, error log, printed PDFs, run logs, sample
// files) are made private to the account and written only as the plain files they are at their
// names: never through a symbolic link someone put there, nor into a file that has another hard
// link, since either could send what the suite writes (customers' names, whole statements) into
// any file the account may write. Every file the suite writes goes through here.
//
// Database files SQLite may hold open are never opened here: a descriptor of our own closed on
// such a file drops the locks SQLite holds on it.
namespace gv::private_file {

// Opens the file for appending, making it (owner read and write only) when missing. False when
// the name is a symbolic link, dangling or not, not a plain file, has another hard link, or the
// file cannot be opened.
bool openForAppend(QFile& file, const QString& path);

// Makes a new file under the name and opens it for writing (owner read and write only). False
// when anything is at the name already (a file, a folder, a symbolic link even to nothing).
bool createNew(QFile& file, const QString& path);

// Opens the file at the name for writing from its start, emptied, making it (owner read and
// write only) when missing; refused as openForAppend refuses.
bool openForOverwrite(QFile& file, const QString& path);

// The descriptor of the plain file at the name, opened with the flags (O_WRONLY, O_RDWR ...)
// without following a symbolic link and without making it; -1 when there is none, or it has
// another hard link. The caller closes it.
int openExisting(const QString& path, int flags);

// Replaces the file at the name with the bytes at once: they are written to a new file beside
// it, which then takes the name, so a reader sees the old file or the new one whole. The new
// file keeps the old one's rights (owner read and write only for a new name). False, with the
// file left as it was, when the name is a symbolic link, a file with another hard link or no
// plain file, or the folder cannot be written.
bool replace(const QString& path, const QByteArray& bytes);

// Gives the file made at `from` the name `to` when no file is there: a symbolic link at `to`
// (one to nothing, as a file that is missing may be) is taken away, never followed. False, with
// both left, when a file or folder is at `to`.
bool moveToFreeName(const QString& from, const QString& to);

// Whether anything is at the name: a file, a folder or a symbolic link, even one to nothing.
bool isTaken(const QString& path);

}  // namespace gv::private_file
