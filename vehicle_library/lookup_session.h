#pragma once

#include <any>
#include <cstdint>
#include <exception>
#include <memory>

#include <QString>

#include "platform/values/run_time_error.h"
#include "platform/values/value.h"

namespace gv::db {
class Connection;
}
namespace gv::suite {
class DbAccess;
}

namespace garavio::vehicle {

// The connection and error pattern of the library's synchronous look-ups: each look-up reads the
// suite database the settings name and answers. The look-ups share one open connection while the
// settings name the same file and that file is still the one it was opened on (not removed or
// made anew): a new connection reads the whole schema and prepares its statements again, which
// a form looking fees and taxes up a dozen times to show one vehicle paid a dozen times. A failure
// is shown to the operator in an exclamation box titled TitleName1 + the look-up's title +
// TitleName3, and the look-up answers what it had before the failure.
class LookupSession {
  public:
    LookupSession(QString titleText, QString errorLine);
    ~LookupSession();
    LookupSession(const LookupSession&) = delete;
    LookupSession& operator=(const LookupSession&) = delete;

    // Takes the shared connection, opening it by the system identity when it is not open on the
    // file the settings name; false (nothing shown) when it could not be opened. A session that
    // writes takes the library's own connection, never a batch's (a form's).
    bool open(bool writes = false);
    gv::db::Connection& connection() { return *connection_; }
    gv::suite::DbAccess& dbAccess() { return *dbAccess_; }

    // Within a batch, whose look-ups read the file at one moment, the answer a look-up kept under
    // key through the same connection earlier in it; nullptr outside a batch or when none was kept.
    // After open() only.
    const std::any* batchAnswer(const QString& key) const;
    // Keeps answer under key until the outermost batch ends; nothing is kept outside a batch.
    void keepBatchAnswer(const QString& key, std::any answer);

    // An exclamation box with the session's title.
    void showMessage(const QString& text) const;
    // The error box for the exception being handled: the error line, "処理を中止します。", the
    // error number and its description.
    void showError(const std::exception_ptr& error) const;

    // Runs body; any error it raises is shown in the error box. False when it failed.
    template <class Body>
    bool guarded(Body&& body) {
        try {
            body();
            return true;
        } catch (...) {
            showError(std::current_exception());
            return false;
        }
    }

  private:
    QString titleText_;
    QString errorLine_;
    std::unique_ptr<gv::suite::DbAccess> dbAccess_;
    gv::db::Connection* connection_ = nullptr;
};

// The look-ups made while one lives (a form showing one vehicle, which looks fees and taxes up a
// dozen times at one moment): the settings and the database file are asked at the first of them
// only, and all of them read the file under one read of it. Batches nest; the outermost ends it.
class LookupBatch {
  public:
    LookupBatch();
    // The same, the look-ups reading through `reading` instead: a form's connection to the suite
    // database, under the form's own read of it, so that the form and its fees are read at one
    // moment without the settings, the file and a second read of it being asked for. Used while
    // the connection is open and no transaction of it is writing; under the library's other
    // identity, whose look-ups read another database, the library's own connection is used.
    explicit LookupBatch(gv::db::Connection& reading);
    ~LookupBatch();
    LookupBatch(const LookupBatch&) = delete;
    LookupBatch& operator=(const LookupBatch&) = delete;

  private:
    bool lends_ = false;                  // this batch gave the look-ups a connection
    gv::db::Connection* lent_ = nullptr;  // what they read through before it
};

// The number and description of the error being handled, as the library's error boxes show them.
using ErrorReport = gv::ErrorReport;
ErrorReport describeError(const std::exception_ptr& error);

// The library's error box text: the operation's error line, the break (one, or two in the
// owner-code file's messages), "処理を中止します。", the error number and its description.
QString errorBoxText(const QString& errorLine, const ErrorReport& error,
                     const QString& lineBreak = QStringLiteral("\r\n"));

// The last lines of the library's error messages: "Error: " and the number, then the description.
QString errorLines(const ErrorReport& error);

// An exclamation box with an OK button titled TitleName1 + fixedTitle + TitleName3, the way
// every message of the library is titled.
void showLibraryMessage(const QString& fixedTitle, const QString& text);

// A field value as the look-ups answer it: a whole number, half to even. A field without a value
// cannot be converted and raises an error.
std::int32_t amountOf(const gv::Value& field);

}  // namespace garavio::vehicle
