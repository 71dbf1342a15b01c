#pragma once

#include "ado_type.h"

#include "platform/values/value.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QUtf8StringView>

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

    // The cells most loads hold, handed over as the database holds them: Null (shown as
    // nothing), a text value (shown as itself, its UTF-8 bytes as read) and a Long (shown as
    // its digits). A table that packs its cells overrides them to skip the value and the text
    // made for each; by default each becomes its text and value for setCell.
    virtual void setNullCell(int row, int column);
    virtual void setTextCell(int row, int column, QUtf8StringView text);
    virtual void setWholeCell(int row, int column, qint32 number);
};

// One row's cells as a result reads them out (QueryRows::readCells): the common kinds as they
// are stored, a value the result made already (a date it read before: a list repeats a few
// hundred days over its rows) through `made`, any other through `other`, whose reader then asks
// the recordset for its value.
class StoredCells {
  public:
    virtual ~StoredCells() = default;
    virtual void null(int column) = 0;
    virtual void text(int column, QUtf8StringView text) = 0;
    virtual void whole(int column, qint32 number) = 0;
    virtual void made(int column, const Value& value) = 0;
    virtual void other(int column) = 0;
};

// The values of a result's date cells by their stored text, made once for each text (a date
// column's cell is parsed, and its value then shown, where the other kinds are copied): a
// result's reader keeps one while its rows are read out. Bounded, so a result of many
// distinct times costs no more than reading each.
class StoredDates {
  public:
    // The value of a date cell stored as `stored`, made by `make` the first time.
    template <class Make>
    const Value& value(QByteArrayView stored, Make make) {
        const QByteArray key = QByteArray::fromRawData(stored.data(), stored.size());
        if (const auto known = values_.constFind(key); known != values_.cend()) {
            return *known;
        }
        if (values_.size() >= kMost) {
            spare_ = make();
            return spare_;
        }
        return *values_.insert(QByteArray(stored.data(), stored.size()), make());
    }

  private:
    static constexpr qsizetype kMost = 4096;
    QHash<QByteArray, Value> values_;
    Value spare_;
};

// The variant type code of a column type, as grids record a column's data type.
int variantTypeOf(AdoType type);

}  // namespace gv::db
