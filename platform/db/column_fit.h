#pragma once

#include "ado_type.h"

#include "platform/values/value.h"

#include <QString>

#include <memory>
#include <optional>
#include <utility>

namespace gv::db {

struct StatementPlan;
struct TranslatedStatement;
struct Translation;
using Parameters = QList<Value>;

// The whole numbers a column of that type holds on the server (SQLite keeps any 64-bit
// number): SMALLINT and BIT as smallint, INT as integer; nullopt for other types.
std::optional<std::pair<qint64, qint64>> wholeNumberRange(AdoType type);

// Whether a column's type bounds the values it holds (a sized text, a whole number, MONEY,
// DECIMAL(p,s)).
bool isBoundedColumn(const ColumnType& type);
// The largest number a DECIMAL(p,s) column holds as the schema writes it (9999.99 for
// DECIMAL(6,2)); empty for other types.
QString largestDecimal(const ColumnType& type);
// Whether the values written into a column are checked before a statement runs: a bounded
// column, or any text column (no text may hold the character 0).
bool isCheckedColumn(const ColumnType& type);

// Why a column cannot hold a value, as one message naming the column; empty when it can. A
// text may not be longer than the column's declared size (blanks beyond it excepted, which
// SQL Server drops) nor hold the character 0 (which the server takes as the text's end), a
// number not beyond a whole-number or MONEY column's range nor have more digits before the
// point than a DECIMAL(p,s) column's p - s once rounded to s decimals. SQLite holds any text
// and number and the server cuts a text at a 0: the data layer checks the values itself, so
// both targets refuse the same values with the same message.
QString unfitValueMessage(const Value& value, const QString& column, const ColumnType& type);

// The statement whose literals were last found to fit, by its translation and text: the same
// text run again with new parameters (rows written one at a time) writes the same literals,
// which need no second look.
class FittingLiterals {
  public:
    bool known(const StatementPlan& plan, const TranslatedStatement& statement) const;
    void remember(const StatementPlan& plan, const TranslatedStatement& statement);

  private:
    std::shared_ptr<const Translation> translation_;  // held, so that its statements stay
    const TranslatedStatement* statement_ = nullptr;
    QString text_;
};

// Checks the values a statement writes into columns (its checked values) before it runs.
// Throws DbError naming the column and the statement for the first that does not fit. With
// `literals`, the literals of the statement it last passed are not checked again.
void requireValuesFit(const TranslatedStatement& statement, const Parameters& parameters, int firstParameter,
                      const StatementPlan& plan, FittingLiterals* literals = nullptr);

}  // namespace gv::db
