#pragma once

#include <QFile>
#include <QString>

// Files the suite makes for itself (its error log, printed PDFs, run logs) are made private to
// the account and never through a symbolic link someone put at their name: a link there could
// send what the suite writes (customers' names, whole statements) into any file the account
// may write.
namespace gv::private_file {

// Opens the file for appending, making it (owner read and write only) when missing. False when
// the name is a symbolic link, dangling or not, or the file cannot be opened.
bool openForAppend(QFile& file, const QString& path);

// Makes a new file under the name and opens it for writing (owner read and write only). False
// when anything is at the name already (a file, a folder, a symbolic link even to nothing).
bool createNew(QFile& file, const QString& path);

// Whether anything is at the name: a file, a folder or a symbolic link, even one to nothing.
bool isTaken(const QString& path);

}  // namespace gv::private_file
