#pragma once

#include "ado_type.h"

#include "platform/values/value.h"

#include <QString>

#include <optional>
#include <utility>

namespace gv::db {

struct StatementPlan;
struct TranslatedStatement;
using Parameters = QList<Value>;

// The whole numbers a column of that type holds on the server (SQLite keeps any 64-bit
// number): SMALLINT and BIT as smallint, INT as integer; nullopt for other types.
std::optional<std::pair<qint64, qint64>> wholeNumberRange(AdoType type);

// Whether a column's type bounds the values it holds (a sized text, a whole number, MONEY).
bool isBoundedColumn(const ColumnType& type);

// Why a column cannot hold a value, as one message naming the column; empty when it can. A
// text may not be longer than the column's declared size (blanks beyond it excepted, which
// SQL Server drops), a number not beyond a whole-number or MONEY column's range. SQLite holds
// any text and number and the server any text: the data layer checks the values itself, so
// both targets refuse the same values with the same message.
QString unfitValueMessage(const Value& value, const QString& column, const ColumnType& type);

// Checks the values a statement writes into columns (its checked values) before it runs.
// Throws DbError naming the column and the statement for the first that does not fit.
void requireValuesFit(const TranslatedStatement& statement, const Parameters& parameters, int firstParameter,
                      const StatementPlan& plan);

}  // namespace gv::db
