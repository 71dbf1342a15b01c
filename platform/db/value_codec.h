#pragma once

#include "ado_type.h"

#include "platform/values/value.h"

#include <vector>

struct sqlite3_stmt;

namespace gv::db {

// A result cell as SQLite handed it over, kept compactly until it is read: its storage
// class and its number, or where its text or bytes lie in the recordset's CellTexts.
struct RawCell {
    enum class Storage : quint8 { Null, Integer, Float, Text, Blob };
    Storage storage = Storage::Null;
    union {
        qint64 integer;
        double real;
        struct {
            quint32 offset;
            quint32 length;
        } text;
    };
    RawCell() : integer(0) {}
};

// The bytes of a recordset's texts (UTF-8, decoded when read) and blobs.
struct CellTexts {
    std::vector<char> bytes;

    void clear() { bytes.clear(); }
};

// Copies the current row's cell of a column; a text or blob goes to the end of `store`.
RawCell takeCell(sqlite3_stmt* stmt, int column, CellTexts& store);

// The value of a cell as its column's declared type calls for: Null for NULL,
// qint16/qint32 for SMALLINT/INT, float, double, Currency for MONEY and DECIMAL, bool for
// BIT, OaDate for dates, QString for texts. A column without a declared type gives the
// value as SQLite held it.
Value cellValue(const RawCell& cell, const CellTexts& store, const ColumnType& type);

// Binds a value to a statement parameter (1-based). Dates are written as the canonical
// text; with `asDate`, a text that reads as a date is written as one (and "" or "0" as NULL).
// Throws DbError for a text that is not a date where a date is expected.
void bindValue(sqlite3_stmt* stmt, int parameter, const Value& value, bool asDate);

// The canonical stored text of a date value.
QString storedDateText(OaDate date);

}  // namespace gv::db
