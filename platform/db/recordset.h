#pragma once

#include "ado_type.h"
#include "connection.h"
#include "name_index.h"
#include "result_columns.h"
#include "row_sink.h"

#include "platform/values/value.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

namespace gv::db {

// One field of the current row: its column's name, type and defined size, and its value.
class Field {
  public:
    Field(const Column& column, Value value) : column_(&column), value_(std::move(value)) {}
    const QString& name() const { return column_->name; }
    AdoType type() const { return column_->type.type; }
    int definedSize() const { return column_->type.definedSize; }
    const Value& value() const { return value_; }

  private:
    const Column* column_;
    Value value_;
};

// The rows of a query, read whole when opened (a client-side static cursor): the reader
// moves over them freely, counts them and reads fields by position or by name (without
// regard to ASCII case), and the database holds nothing open meanwhile. Null is a value
// of its own (gv::DbNull), distinct from Empty. Rows are kept as the database handed them over
// and a field becomes a value when it is read, so reading a few fields of many costs little.
class Recordset {
    struct Data;

  public:
    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // Runs the statement text (its last statement must answer rows) and positions on the
    // first row. Throws DbError naming the statement.
    void open(QStringView text, Connection& connection, const Parameters& parameters = {});
    // The same for a text already held: it is shared, not copied, a query at a time.
    void open(const QString& text, Connection& connection, const Parameters& parameters = {});
    void close();
    bool isOpen() const { return open_; }

    // At the end: past the last row (or no rows). At the beginning: before the first row
    // (or no rows).
    bool eof() const;
    bool bof() const;
    long recordCount() const;
    // 1-based position of the current row; 0 when before the first or after the last.
    long absolutePosition() const;
    void setAbsolutePosition(long position);
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();

    int fieldCount() const;
    const Column& column(int index) const;
    // -1 when the recordset has no column of that name.
    int columnIndex(QStringView name) const;
    // As columnIndex, but an unknown name raises DbError, as reading the field by name does.
    int indexOf(QStringView name) const;
    // The positions of the columns' names: made once per statement shape and shared (not
    // copied) by every recordset opened on it and every record loaded from one.
    const NameIndex& nameIndex() const;
    // The current row's value; throws DbError at BOF/EOF or for an unknown column.
    Value value(int index) const;
    Value value(QStringView name) const {
        // Fields are mostly read in column order: try the column after the last one found.
        const int next = lastIndex_ + 1;
        if (next < columnCount_ && columns_[next].name == name) {
            lastIndex_ = next;
            return value(next);
        }
        return value(indexOf(name));
    }
    // The current row's cells `columns` (ascending) handed to `out` as the database holds them
    // (QueryRows::readCells): a table loaded from the rows makes no value for the common kinds.
    // Throws as value() does.
    void readCells(const std::vector<int>& columns, StoredCells& out) const;
    Field field(int index) const { return Field(column(index), value(index)); }
    Field field(QStringView name) const;
    // The columns, shared rather than copied.
    const QList<Column>& columns() const;

    // A row kept apart from its recordset, which may move on or close: its fields become values
    // only when read.
    class Row {
      public:
        bool isNull() const { return data_ == nullptr; }
        // The field's value, as the recordset reads it.
        Value value(int index) const;

      private:
        friend class Recordset;
        std::shared_ptr<const Data> data_;
        int row_ = -1;
    };
    // The current row when it is the result's only row; a null Row otherwise (no current row, or
    // more rows, which a kept row would hold in memory with it).
    Row soleRow() const;

    // Moves to the first row from the current one (inclusive) that meets a criteria text
    // of the form "[column] op value [AND ...]" (op =, <>, <, >, <=, >=, LIKE); at the
    // end when none does. Answers whether a row was found.
    bool find(QStringView criteria);
    // Shows only the rows that meet the criteria (empty text: every row again); the
    // position goes to the first such row.
    void setFilter(QStringView criteria);

  private:
    void requireOpen() const;
    void requireRow() const;

    std::shared_ptr<Data> data_;  // shared with the rows kept from it
    bool open_ = false;
    const Column* columns_ = nullptr;  // the columns of data_, for the quick look-up above
    int columnCount_ = 0;
    mutable int lastIndex_ = -1;
};

}  // namespace gv::db
