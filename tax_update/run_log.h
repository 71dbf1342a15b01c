#pragma once

#include <QDate>
#include <QString>

namespace garavio::tax_update {

// The update run's daily log, a settings file with one section "Result": the legend once, then
// one key per vehicle the run changed (its number), valued with its frame number, ">", its type
// designation, ":" and the SET clause sent to the database. A rollback leaves the lines.

// The log of a day: the program folder's part in front of its first "Programs" (the
// installation root, with its separator), then "Temp/QVTTAX", the day as yyyymmdd and ".log";
// a folder without "Programs" stands whole in front of "Temp/QVTTAX".
QString RunLogPath(const QString& programFolder, QDate day);
// Today's log of this installation.
QString RunLogPath();

// Writes the legend to today's log. A log that cannot be written (no Temp folder) is not
// reported.
void WriteRunLogLegend();
// Writes a vehicle's line to today's log.
void WriteRunLogLine(const QString& vehicleNo, const QString& value);

}  // namespace garavio::tax_update
