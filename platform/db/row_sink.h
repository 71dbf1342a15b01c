#pragma once

#include "ado_type.h"

#include "platform/values/value.h"

#include <QString>

namespace gv::db {

// Where a recordset's rows are copied as a table: the on-screen grid and the off-screen
// row table implement it (clsCCOL::LoadRows fills one).
class RowSink {
  public:
    virtual ~RowSink() = default;
    // Makes the table `rows` rows (row 0 the heading row) by `columns` columns, cleared.
    virtual void reset(int rows, int columns) = 0;
    // Column `column` is keyed by `key` and holds values of `type` (the variant type of
    // the field: 7 date, 8 text, others numeric).
    virtual void setColumn(int column, const QString& key, int variantType) = 0;
    virtual void setCell(int row, int column, const QString& text, const Value& data) = 0;
    // Whether the table keeps a column's cells; a table made for a few columns of a wide query
    // is handed no cell of the others.
    virtual bool keepsColumn(int /*column*/) const { return true; }
};

// The variant type code of a column type, as grids record a column's data type.
int variantTypeOf(AdoType type);

}  // namespace gv::db
