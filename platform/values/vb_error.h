#pragma once

#include "platform/values/run_time_error.h"

namespace gv {

// A run-time error of the value rules and of the suite's own checks, with the number and
// text the system's runtime reported for it, so an error handler logs them exactly as before.
// The catalogue below is the one place those numbers and texts are written.
class VbError : public RunTimeError {
  public:
    VbError(std::int32_t number, const QString& description) : RunTimeError(number, description) {}

    static VbError invalidCall();                             // 5
    static VbError overflow();                                // 6
    static VbError outOfMemory();                             // 7
    static VbError subscriptOutOfRange(const QString& name);  // 9
    static VbError divisionByZero();                          // 11
    static VbError typeMismatch();                            // 13
    static VbError objectNotSet();                            // 91
    static VbError fileNotFound();                            // 53
    static VbError invalidUseOfNull();                        // 94
    static VbError cannotCreateObject(const QString& name);   // 429, a library that is not there
    static VbError memberNotSupported(const QString& name);   // 438, a member an object lacks
    static VbError invalidPropertyValue();                    // 380
    static VbError invalidPicture();                          // 481
    static VbError formAlreadyShown();                        // 400
    static VbError cancelChosen();                            // 32755, a file dialog's cancel
};

}  // namespace gv
