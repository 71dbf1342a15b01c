#pragma once

#include "platform/values/run_time_error.h"

#include <QString>

namespace gv::db {

// A statement or connection failure, raised to the caller as a run-time error: a number, a description that
// names what failed, and the statement text.
class DbError : public RunTimeError {
  public:
    // One stable number for every database failure; callers show it, none branches on it.
    static constexpr std::int32_t kNumber = -2147217900;

    // Why the database refused: Busy when another connection held the lock it needed past
    // the wait, which a caller may report as "in use" and try again later; Lost when the
    // connection to the server was lost (nothing of the statement or its transaction stays);
    // LostSave when a save is not begun for a save of the workstation whose answer was lost
    // (found stored, or still open on the server).
    enum class Cause { Failure, Busy, Lost, LostSave };

    DbError(QString description, QString sql = {}, std::int32_t number = kNumber);
    DbError(Cause cause, QString description, QString sql);
    // A failure shown in the suite's words whose engine reported it in its own (English) words.
    DbError(Cause cause, QString description, QString sql, QString engineText);

    const QString& sql() const { return sql_; }
    Cause cause() const { return cause_; }
    bool isBusy() const { return cause_ == Cause::Busy; }
    bool isLost() const { return cause_ == Cause::Lost; }
    bool isLostSave() const { return cause_ == Cause::LostSave; }
    bool saysWhatHappened() const override { return isLost() || isLostSave(); }
    // The engine's own words when the description is the suite's; empty otherwise.
    const QString& engineText() const { return engineText_; }

  private:
    QString sql_;
    QString engineText_;
    Cause cause_ = Cause::Failure;
};

}  // namespace gv::db
