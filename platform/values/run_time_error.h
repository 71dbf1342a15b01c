#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <stdexcept>

namespace gv {

// A run-time error of the suite (a value rule, the database, a file): the number and text
// an error handler logs or shows. Every failure the platform raises derives from it, so one
// handler catches them all.
class RunTimeError : public std::runtime_error {
  public:
    RunTimeError(std::int32_t number, QString description);

    // A 32-bit number, as the system's run-time errors have always been numbered.
    std::int32_t number() const { return number_; }
    const QString& description() const { return description_; }
    // Whether the description is all a person is to read: it says what became of the work (a
    // link to the database lost, a save not made for an earlier one), in the suite's words, and
    // no fault of the program is to be reported as a run-time error.
    virtual bool saysWhatHappened() const { return false; }

  protected:
    // For errors whose what() text carries more than the description (a failing statement).
    RunTimeError(std::int32_t number, QString description, const std::string& whatText);

  private:
    std::int32_t number_;
    QString description_;
};

// The number and text of a failure, as an error handler logs or shows them.
struct ErrorReport {
    std::int32_t number = 0;
    QString description;
    bool saysWhatHappened = false;  // RunTimeError::saysWhatHappened()
};

// Inside a catch block: the number and text of the exception being handled. A failure that
// is no run-time error of the suite still gets a number, since 0 reads as "no error".
ErrorReport currentErrorReport();

// Where the words of a failing engine (libpq's, the server's; English) are written when the
// person is shown a text of the suite instead: the trace's Error.log, once the program has
// installed it. Without a writer they are dropped.
using EngineTextLog = std::function<void(std::int32_t number, const QString& text)>;
void setEngineTextLog(EngineTextLog log);
void logEngineText(std::int32_t number, const QString& text);

}  // namespace gv
