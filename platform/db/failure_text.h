#pragma once

#include "db_error.h"

#include <QString>
#include <QStringView>

namespace gv::db {

// The texts a person reads when the database refuses a value or cannot be reached: one place,
// so a check of the data layer and the server's own refusal say the same, and none of the
// engines' English (libpq's, the server's) reaches a clerk. The engine's words go to Error.log.

// A text longer than its column's declared size (in characters).
QString textTooLongText(const QString& column, int size, qsizetype length);
// A number beyond what its column holds.
QString numberOutOfRangeText(const QString& column, const QString& low, const QString& high,
                             const QString& value);
// A text holding the character NUL: the server ends a text there, SQLite keeps it whole.
QString nulCharacterText(const QString& column);
// No value for a column that must have one.
QString missingValueText(const QString& column);
// The connection to the server was lost: what was under way did not happen.
QString connectionLostText();
// The connection was lost after a save's COMMIT was sent, and the server could not be asked
// again in time whether it was stored.
QString commitUnknownText();
// A save whose COMMIT lost its answer was stored after all (found out before the next one);
// `record` names what it stored ("伝票番号 974"), when known.
QString earlierSaveStoredText(const QString& record = {});
// The same, found out before the workstation's next new record, made on another form or after
// the program started again: that record is not saved, what the clerk typed stays, and the next
// press saves it.
QString newRecordAfterStoredSaveText(const QString& record);
// A new record refused while such a save's transaction is still open on the server: it may yet
// commit, and its outcome is asked again at the next press.
QString lostSaveStillOpenText(const QString& record);
// The same, found out as the form whose save it was closes: the record is in the list.
QString closedSaveStoredText(const QString& record);
// The same, found out on the form whose save it was, which now shows the record stored.
QString storedSaveShownText(const QString& record);
// The question before a form closes whose save's outcome could not be learnt.
QString closeUnknownSaveQuestion();
// The database's owner has not recorded which schema holds the suite's tables (a database an
// earlier build's garavio-prepare-server made ready, or none ran): a role other than the owner
// cannot tell them from tables of its own.
QString schemaNotRecordedText();
// The server named by the connection text cannot be reached.
QString serverUnreachableText(const QString& server);
// The certificate or TLS problem libpq's refusal to connect names, for the person who can mend
// it; empty when the refusal is none of those.
QString tlsProblemText(const QString& engineText);
// A password the server refused or could not be given (none found, or ~/.pgpass unreadable or
// open to others), told with the rules of ~/.pgpass; empty when the refusal is none of those.
QString passwordProblemText(const QString& engineText);
// Why the server named (as shownConnectionText shows it) could not be reached, for the person:
// a password problem, else unreachable with the TLS problem if there is one.
QString connectFailureText(const QString& shownServer, const QString& engineText);
// A setting holding a password, or one that is no connection text at all.
QString passwordInSettingText(QStringView key);
QString unreadableSettingText(QStringView key);
// Another workstation held what the statement needed past the wait.
QString busyText();
// What a screen's error box shows of a failed statement: the failure and, for a fault of the
// statement, its text "SQL:" after it; a lost link is no fault of the statement, and the clerk
// reads only what happened (the statement is in Error.log with the engine's words).
QString failureWithStatement(const RunTimeError& error, const QString& statement);

// The error of a failure the server reported, by its SQLSTATE: the person's text for the states
// above and for a session the server ended, Busy where another session held what the statement
// needed; any other refusal (a fault of the statement itself) keeps the server's text. The engine's own text
// is written to Error.log (logEngineText) and kept as the error's engineText(). `column` names the column the
// server named, if any.
DbError serverFailure(const char* sqlState, const QString& engineText, const QString& sql,
                      const QString& column = {});
// The error of a statement whose connection is gone (the server restarted or the network
// failed): nothing of it took effect, or of the transaction it was part of.
DbError connectionLost(const QString& engineText, const QString& sql);

}  // namespace gv::db
