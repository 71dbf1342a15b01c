#pragma once

#include <QList>
#include <QString>

namespace gv::db {

// A save of this workstation whose COMMIT lost its answer, whose outcome the server could not be
// told in time (or which was found stored and not yet told to the clerk): the transaction's id,
// the server process that ran it, the connection whose save it was (0: none, its form closed or
// the program started again), whether it is known to be stored, and the new record it made.
struct UnresolvedSave {
    QString server;  // serverKey() of the connection text it was made on
    QString xid;
    int pid = 0;
    quint64 owner = 0;
    bool stored = false;
    QString record;  // "伝票番号 974"; empty for a correction, which makes no new record
    double number = 0;

    bool isNewRecord() const { return number > 0 && !record.isEmpty(); }
};

// What names a server's database in the list: a digest of the connection text, so the file
// holds nothing of the text itself.
QString serverKey(const QString& connectionText);

// The workstation's list of such saves, taken under a lock for as long as this object lives. It
// is kept in a file of the workstation's own (DataBase/UnknownSaves.json, private to the account,
// never written through a link), read once a program for each installation root: a program
// started again finds the saves whose outcome is still to be asked, so that the next new record
// cannot store the same one a second time. Another program of the suite running at the same time
// on the workstation does not see what this one writes meanwhile, and the last to write the file
// keeps its list. Which connection made each is this program's alone and stays in its memory. A
// change is written when the object ends.
class UnresolvedSaves {
  public:
    UnresolvedSaves();
    ~UnresolvedSaves();
    UnresolvedSaves(const UnresolvedSaves&) = delete;
    UnresolvedSaves& operator=(const UnresolvedSaves&) = delete;

    QList<UnresolvedSave>& list() { return list_; }

    // As at a new start of the program: what it knew of its own connections is forgotten, and the
    // list is what the file holds (the tests of a new start).
    static void startAgain();

  private:
    QList<UnresolvedSave> list_;
    QByteArray read_;  // the file's content as read, to write only a change
};

}  // namespace gv::db
