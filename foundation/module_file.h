#pragma once

#include <QString>

namespace garavio {

// The file of the running deliverable: the shared library this code is linked into, or the
// program when it is linked into an executable. The trace header and the program's own
// settings file are named after it.
QString moduleFilePath();

// The deliverable's file name without folder and extension ("QV2XD122" for libQV2XD122.so).
QString programName();

}  // namespace garavio
