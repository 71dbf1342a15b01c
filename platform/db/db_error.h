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
    // the wait, which a caller may report as "in use" and try again later.
    enum class Cause { Failure, Busy };

    DbError(QString description, QString sql = {}, std::int32_t number = kNumber);
    DbError(Cause cause, QString description, QString sql);

    const QString& sql() const { return sql_; }
    Cause cause() const { return cause_; }
    bool isBusy() const { return cause_ == Cause::Busy; }

  private:
    QString sql_;
    Cause cause_ = Cause::Failure;
};

}  // namespace gv::db
