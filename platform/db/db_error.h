#pragma once

#include <QString>

#include <stdexcept>

namespace gv::db {

// A statement or connection failure, raised to the caller as a run-time error: a number, a description that
// names what failed, and the statement text.
class DbError : public std::runtime_error {
  public:
    // One stable number for every database failure; callers show it, none branches on it.
    static constexpr long kNumber = -2147217900;

    DbError(QString description, QString sql = {}, long number = kNumber);

    long number() const { return number_; }
    const QString& description() const { return description_; }
    const QString& sql() const { return sql_; }

  private:
    long number_;
    QString description_;
    QString sql_;
};

}  // namespace gv::db
