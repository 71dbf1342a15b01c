#pragma once

#include <QDate>
#include <QString>

namespace garavio::tax_update {

// The update run's daily log, a settings file with one section "Result": the legend once, then
// one key per vehicle the run changed (its number), valued with its frame number, ">", its type
// designation, ":" and the SET clause sent to the database. A rollback leaves the lines.

// The log of a day: "QVTTAX", the day as yyyymmdd and ".log" in the installation root's Temp.
QString RunLogPath(QDate day);
// Today's log of this installation.
QString RunLogPath();

// The log as one run writes it: the installation's folder read once, the day taken anew at
// every write (a run past midnight goes on in the next day's file). A log that cannot be
// written (no Temp folder) is not reported; nor is one whose name is a symbolic link, which
// is not written through (it could lead the vehicles' lines into any file of the account).
// The link is looked for when the run writes its legend and when the day changes, not at
// every vehicle's line: a look is a call to the file system, which cost the run more than
// the line's own work.
class RunLog {
  public:
    RunLog();
    // Today's log.
    QString path() const;
    void writeLegend() const;
    // A vehicle's line.
    void writeLine(const QString& vehicleNo, const QString& value) const;

  private:
    QString tempFolder_;
    mutable QDate day_;  // the day path_ was made for
    mutable QString path_;
    mutable bool linked_ = false;  // path_ was a link when last looked at
};

}  // namespace garavio::tax_update
