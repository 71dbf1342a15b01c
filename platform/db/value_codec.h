#pragma once

#include "ado_type.h"
#include "date_text.h"
#include "row_store.h"

#include "platform/values/value.h"

struct sqlite3_stmt;

namespace gv::db {

// The value of a cell as its column's declared type calls for: Null for NULL,
// qint16/qint32 for SMALLINT/INT, float, double, Currency for MONEY and DECIMAL, bool for
// BIT, OaDate for dates, QString for texts. A column without a declared type gives the
// value as SQLite held it.
Value cellValue(const CellView& cell, const ColumnType& type);

// What cellValue makes of a cell, told without making it: Null, the cell's text (a QString of
// its UTF-8 bytes), a Long of its integer, or any other value.
enum class StoredKind { Null, Text, Whole, Other };
StoredKind storedKindOf(const CellView& cell, AdoType type);

// A whole number as the value a column of it gives: Long where it fits 32 bits, otherwise
// Double.
Value integerValue(qint64 number);

// The date of stored date parts.
OaDate dateFromParts(const DateTimeParts& parts);

// Whether a text holds a surrogate (paired or lone): such texts are bound the general way.
bool hasSurrogates(QStringView text);

// Binds a text as UTF-8, written straight into a buffer SQLite takes over. A text with
// surrogates goes through Qt's encoder, which writes a lone one as "?".
void bindUtf8Text(sqlite3_stmt* stmt, int parameter, QStringView text);

// Binds a value to a statement parameter (1-based). Dates are written as the canonical
// text; with `asDate`, a text that reads as a date is written as one (and "" or "0" as NULL).
// Throws DbError for a text that is not a date where a date is expected.
void bindValue(sqlite3_stmt* stmt, int parameter, const Value& value, bool asDate);

// The canonical stored text of a date value.
QString storedDateText(OaDate date);

}  // namespace gv::db
