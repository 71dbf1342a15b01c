#pragma once

#include "platform/db/connection.h"
#include "platform/values/value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>

namespace gv::suite {

// The suite's database class: opens connections to the suite database, reads single rows,
// counts rows, tests tables and columns, makes views, hands out record numbers and takes
// edit locks. Each form, look-up or class makes its own object and passes its connection.
//
// Where the database lies comes from the workstation's local settings file (section
// "LocalSetting", key "DataBasePath"; default DataBase/suite.db of the installation root;
// a relative path is taken from the installation root, a bare file name from DataBase/). The print layouts
// lie in a database of their own (key "LayoutDataBasePath", default DataBase/layout.db), reached only through
// OpenLayoutConnection.
//
// A workstation of a garage with several uses a database server instead: the key
// "DataBaseServer" holds its libpq connection text ("host=… dbname=… user=…" or
// "service=…"; the keys "AltDataBaseServer" and "LayoutDataBaseServer" likewise). Empty, the
// file of DataBasePath is used. A password written into one of these settings is refused.
class DbAccess {
  public:
    static constexpr QLatin1StringView kDataBaseServer{"DataBaseServer"};
    static constexpr QLatin1StringView kAltDataBaseServer{"AltDataBaseServer"};
    static constexpr QLatin1StringView kLayoutDataBaseServer{"LayoutDataBaseServer"};

    DbAccess() = default;
    // A copy holds none of the locks its original took.
    DbAccess(const DbAccess&) = default;
    DbAccess& operator=(const DbAccess&) = default;
    ~DbAccess();

    // 0 when `connection` is then open on the suite database; 1 when it could not be
    // opened (no such database, or it cannot be read). Shows nothing. The mode is accepted
    // for the callers' sake and selects nothing.
    long OpenConnection(db::Connection& connection, int mode = 1);
    // The vehicle library's opener under the identity "VORNIQ": the database of the key
    // "AltDataBasePath", by default the suite database itself.
    long OpenAltConnection(db::Connection& connection, int mode = 1);
    // The database of the print layouts (PrtPositIdx, PrtPositDat).
    long OpenLayoutConnection(db::Connection& connection, int mode = 1);

    // Full path of the workstation's local settings file.
    QString SettingsFilePath() const;
    // The suite database's and the layout database's files as the settings give them.
    QString DataBasePath() const;
    QString LayoutDataBasePath() const;
    QString AltDataBasePath() const;
    // The server connection text of the key "DataBaseServer", empty when the database is a
    // file. Throws db::DbError naming the key when the setting holds a password or cannot be read.
    QString DataBaseServer() const;

    // The value of `column` in the first row of `table` that meets `condition` (the text
    // after WHERE; it may end in ORDER BY, which decides the first row). Null when no row
    // meets it. Throws db::DbError when the read fails (no such table or column).
    Value ReadRow(db::Connection& connection, QStringView table, QStringView column, QStringView condition);
    // The values of the columns in the order of the names; all Null when no row meets it.
    QList<Value> ReadRow(db::Connection& connection, QStringView table, const QStringList& columns,
                         QStringView condition);
    // Rows of `table` that meet `condition`; throws db::DbError when the read fails.
    long CountRows(db::Connection& connection, QStringView table, QStringView condition);

    bool TableExists(db::Connection& connection, QStringView table);
    bool ColumnExists(db::Connection& connection, QStringView table, QStringView column);

    // Makes the view from the SELECT text, replacing a view of that name. True when the
    // view exists and can be read afterwards; a SELECT that fails makes no view and
    // answers False without raising.
    // A view named as a workstation's own ("<base>_<branch>_<workstation>_<operator>", see
    // WorkstationOfView) that this program made earlier under another branch or operator (the
    // operator changed while it runs) is dropped once the new one stands: a program keeps one
    // set of its views.
    // `failure`, when given, receives why a view could not be made (the database's words and
    // the statement, for the error log).
    bool CreateView(db::Connection& connection, QStringView viewName, QStringView selectText,
                    QString* failure = nullptr);
    // Whether the database holds the view as CreateView would make it from the SELECT text now;
    // CreateView then changes nothing in the database. False when it cannot tell.
    bool HoldsView(db::Connection& connection, QStringView viewName, QStringView selectText);

    // The views each workstation makes for itself are named "<base>_<branch>_<workstation>_
    // <operator>": a base of letters and digits, the branch and the operator as whole numbers, the
    // workstation's name between them (it may hold "_" itself). The workstation a view of that
    // shape is named for; empty for any other name.
    static QString WorkstationOfView(QStringView viewName);
    // The name of the workstation's view of `base` for the branch and operator, of that shape and
    // within the server's 63 bytes whatever the workstation's name: a name too long is written as
    // its first bytes, "~" and 8 hex digits of a digest of the whole.
    static QString WorkstationViewName(QStringView base, std::int32_t branch, QStringView workstation,
                                       std::int32_t operatorId);
    // Whether the view is one of `workstation`'s own by that shape (its name written whole or
    // shortened as WorkstationViewName writes it); names are compared as the databases compare
    // them (ASCII letters in either case).
    static bool IsWorkstationView(QStringView viewName, QStringView workstation);

    // One UPDATE of `table` setting the items (each "[column]=value", joined with ",")
    // where `condition` holds, inside the caller's transaction. 0 on success, else the
    // (negative) error number; never raises.
    long UpdateColumns(db::Connection& connection, QStringView table, const QStringList& setItems,
                       QStringView condition);
    // `text` fitted to what the table's text column holds, measured as the column measures what
    // is written into it (its declared size in characters): cut at that size, whole when it fits
    // or when the column is not known or unsized. For names the program writes that the person
    // never typed (the login name in stamps and locks: Linux allows 32 characters, the suite's
    // user columns hold 20).
    QString FittedText(db::Connection& connection, QStringView table, QStringView column,
                       const QString& text) const;
    // The SQL literal of a value text for a column of the type code ("202", "135", "14",
    // "11" ...), for INSERT texts; the text has its apostrophes doubled already. Dates
    // become the stored form, an empty text, "0" or the date zero's text NULL; numbers
    // plain decimal (empty: 0); Boolean 1 or 0; texts between quotes.
    QString SqlLiteral(QStringView valueText, QStringView typeCode) const;

    // A new record number of the table (its first column is the key): unique across
    // branches and workstations, above every number the table holds. 0 or less, with
    // `error` set, when none could be drawn.
    // On a server the number's row is held until the caller's transaction ends: another
    // workstation drawing one meanwhile waits (for one cut off from the server, until the server
    // ends its session), and after the wait gets kNumberingBusy.
    double NextRecordNumber(db::Connection& connection, QStringView table, long& error);
    // The errors of NextRecordNumber that say why: another workstation's save held the numbering
    // past the wait; the connection to the server was lost. Any other error is the failure's number.
    static constexpr long kNumberingBusy = -55003;
    static constexpr long kNumberingConnectionLost = -8006;
    // A save of a form closed before its lost answer was learnt was found stored: the clerk is
    // told which record, and this new one is not made (it may be the same typed again).
    static constexpr long kNumberingEarlierSaveStored = -8007;
    // Why no number could be drawn, for the person, by the error (empty for other failures).
    static QString NumberingFailureText(long error);
    // The next serial of `column` among the rows that `andCondition` (" AND ...") selects,
    // seeing the caller's open transaction: the largest plus 1, or 1; "0" on failure.
    QString NextColumnNumber(db::Connection& connection, QStringView unused, QStringView table,
                             QStringView column, int width, QStringView andCondition);

    // Takes the edit lock of one record for the operator at the workstation, held by this
    // program: 0 taken (also when this object holds it already for the operator); 100 held
    // by someone else, another program or another DbAccess object (window) of this program of
    // the same operator included, or the database kept
    // busy by another workstation past the wait, with a text for the operator in `message`;
    // any other value: not taken, with the reason in `message`. A lock whose program has ended,
    // however it ended (its session is free: LockSession), is taken over by any workstation; a
    // lock written without a session only by its own workstation, once its process is gone.
    long LockRow(db::Connection& connection, QStringView table, double key, QStringView computer,
                 QStringView login, QStringView operatorId, QString& message);
    // Whether this program still holds the record's lock for the operator at the workstation,
    // read inside the caller's transaction without taking one: 0 it does; 100 it does not (held
    // by someone else, or released), with a text for the operator in `message`. `heldElsewhere`,
    // when given, tells the two apart: true only while another program holds the lock.
    long LockHeld(db::Connection& connection, QStringView table, double key, QStringView computer,
                  QStringView operatorId, QString& message, bool* heldElsewhere = nullptr);
    // Releases the record's lock held by this program under LockID and LockComputer; 0, also
    // when none was held. Another program's lock stays, whoever its operator, and so does the
    // lock another DbAccess object of this program took.
    long UnlockRow(db::Connection& connection, QStringView table, double key);
    // Removes the locks the workstation's programs left when they ended without releasing
    // them (a crash, a killed process). The number removed; negative when it failed.
    long ClearEndedLocks(db::Connection& connection, QStringView computer);

    // The operator, branch and workstation under which the next lock, unlock and
    // numbering calls act.
    void setLockID(long id) { lockId_ = id; }
    void setCurrentBranch(long branch) { branch_ = branch; }
    void setLockComputer(const QString& computer) { computer_ = computer; }

  private:
    long lockId_ = 0;
    long branch_ = 0;
    QString computer_;
};

}  // namespace gv::suite
