#pragma once

#include "platform/ui/column_limit.h"

#include <QString>
#include <QStringView>

namespace gv::db {
class Connection;
struct ColumnType;
}  // namespace gv::db
namespace gv::ui {
class Form;
class InputControl;
}  // namespace gv::ui

namespace garavio {

// What a column of the schema can store, as the form layer limits typing by it: a sized text its
// characters, INT, SMALLINT, MONEY and DECIMAL(precision, scale) their digits, decimals and
// range, a floating number 15 digits; other columns (dates, unsized texts) set no limit.
gv::ui::ColumnLimit ColumnLimitOf(const gv::db::ColumnType& type);

// Gives every input control of the form bound to a column (DataField "column" or
// "table:column") what that column can store, read from the database's schema: a plain column
// name is looked up in `table` when given, else in the table DataMember names, else in whichever
// table has it. A column the schema
// does not know leaves its control as it was.
void LimitFieldsToColumns(gv::ui::Form& form, const gv::db::Connection& connection, QStringView table = {});

// The same for one control whose value the form writes into a column in its own code.
void LimitToColumn(gv::ui::InputControl& control, const gv::db::Connection& connection, QStringView table,
                   QStringView column);

}  // namespace garavio
