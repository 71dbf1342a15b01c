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

    DbError(QString description, QString sql = {}, std::int32_t number = kNumber);

    const QString& sql() const { return sql_; }

  private:
    QString sql_;
};

}  // namespace gv::db
