#pragma once

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

#include <QString>
#include <QStringView>

#include <memory>

// The local reference files (Jet databases on the desktop suite: OwnerCD.fdb, the price and type
// files, the special-measure file, Printer.fdb) are SQLite files under DataBase/ of the
// installation root that keep their file and table names. Statements on them are Jet SQL
// ("..." strings, LIKE with * and ?, TOP). Nothing in the suite writes them: they are always
// opened read-only.
namespace gv::localdb {

class Recordset;

class Database {
  public:
    // Opens a local file. A file made with a connect text (see setConnect) opens only with
    // the same password; a file made without one opens with any. Throws db::DbError when the
    // file is missing, cannot be read, or the password does not match. `exclusive` and
    // `readOnly` are accepted for the callers' sake: every file is shared and read-only.
    static std::unique_ptr<Database> OpenDatabase(const QString& path, bool exclusive = false,
                                                  bool readOnly = true, QStringView connect = {});

    // Runs a Jet query; throws db::DbError naming it when it fails.
    std::unique_ptr<Recordset> OpenRecordset(QStringView jetSql);
    void Close();
    db::Connection& connection() { return connection_; }

  private:
    db::Connection connection_;
};

// A recordset over a local file: the suite's recordset with the searches of the Jet engine.
class Recordset : public db::Recordset {
  public:
    // Moves to the first row (from the first) that meets the criteria; NoMatch tells
    // whether none did (the position is then past the last row).
    bool FindFirst(QStringView criteria);
    // The same from the row after the current one.
    bool FindNext(QStringView criteria);
    bool NoMatch() const { return noMatch_; }

  private:
    bool noMatch_ = false;
};

// The full path of a local file in DataBase/ of the installation root.
QString filePath(QStringView fileName);

// Records in a local file (opened writable by a tool) the connect text it answers to; only
// its password (the text after "pwd=", or the whole text) is kept, as a digest.
void setConnect(db::Connection& file, QStringView connect);

}  // namespace gv::localdb
