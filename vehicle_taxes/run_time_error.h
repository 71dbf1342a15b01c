#pragma once

#include <QString>

#include <cstdint>

namespace garavio {

// The number and description of a run-time failure, as an error handler logs them.
struct RunTimeError {
    std::int32_t number = 0;
    QString description;
};

// Inside a catch block: the number and description of the exception being handled (a value
// rule, database, trace or any other failure).
RunTimeError currentRunTimeError();

}  // namespace garavio
