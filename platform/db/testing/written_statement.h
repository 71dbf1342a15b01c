#pragma once

#include <QString>

#include "platform/db/connection.h"

namespace gv::db::testing {

// A statement as it would read with its bound values written in where its ? placeholders
// stand (outside quotes and brackets): a text between apostrophes, a number in plain digits,
// NULL for a null. Lets a test read a bound statement as the text it stands for.
QString writtenStatement(const QString& text, const Parameters& parameters);

}  // namespace gv::db::testing
