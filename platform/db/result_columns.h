#pragma once

#include "ado_type.h"
#include "name_index.h"

#include <QList>
#include <QString>

#include <vector>

namespace gv::db {

struct Column {
    QString name;
    ColumnType type;
};

// The columns of a query's result as its prepared statement describes them: read once per
// prepared statement, shared by every recordset opened on it.
struct ResultColumns {
    QList<Column> columns;
    NameIndex index;
    // Columns without a declared or known type: each recordset types them by their values.
    std::vector<bool> dynamic;
    bool anyDynamic = false;
    int generation = 0;  // of the catalogue the types came from
};

}  // namespace gv::db
