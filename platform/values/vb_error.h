#pragma once

#include <QString>

#include <stdexcept>

namespace gv {

// A run-time error of the value rules, carrying the number and text the system's runtime
// reported for it, so an error handler can log them exactly as before.
class VbError : public std::runtime_error {
  public:
    VbError(int number, const QString& description);

    int number() const { return number_; }
    const QString& description() const { return description_; }

    static VbError invalidCall();     // 5
    static VbError overflow();        // 6
    static VbError divisionByZero();  // 11
    static VbError typeMismatch();    // 13

  private:
    int number_;
    QString description_;
};

}  // namespace gv
