#pragma once

#include <memory>

namespace gv::suite {

class clsCCOL;

// One row of a table as the libraries hold it, shared by their module state, forms and
// routines. Declared apart from the record class so that a header naming a record need not
// read that class and the database headers behind it.
using Record = std::shared_ptr<clsCCOL>;

}  // namespace gv::suite
