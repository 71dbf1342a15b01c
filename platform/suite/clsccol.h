#pragma once

#include "platform/db/ado_type.h"
#include "platform/db/name_index.h"
#include "platform/db/recordset.h"
#include "platform/db/row_sink.h"
#include "platform/rows/row_table.h"
#include "platform/values/value.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace gv::suite {

// A field of a table's row that LoadRows could not read: its value is beyond its type.
struct UnreadableField {
    int row = 0;
    QString field;
};

// The suite's record class: one table row in memory as fields in the order of the query's
// columns, each with its name, its column type and defined size, and its value. Names are
// found without regard to ASCII case ("Tvehi-ActKm" is TVehi-ActKm). Records are shared
// between forms and libraries by reference, never copied.
class clsCCOL {
  public:
    clsCCOL() = default;
    clsCCOL(const clsCCOL&) = delete;
    clsCCOL& operator=(const clsCCOL&) = delete;

    // Replaces every field by the columns of the recordset's current row. A recordset with
    // no current row (none at all, or at its end) still gives every column, each with the
    // empty value of its type: "" for texts, 0 for numbers, False, the date zero for dates.
    bool LoadRecord(const db::Recordset& rs);
    // Gives every field the empty value of its type, as loading a recordset of the same columns
    // without a current row does.
    void ClearValues();
    // Copies every row of the recordset into the table: row 0 the heading row (its texts
    // left empty), then one row per record; one column per field, keyed by the field name
    // and typed with the field's variant type; each cell the value as data and its display
    // text as text (Null and the date zero show as ""). Leaves the recordset at its end.
    //
    // With `unreadable`, a record with a field beyond what its type holds (a figure another
    // program wrote past the money type) still gets its row, that field's cell left empty, and
    // is told there by its row and the field's name; without it, the field's error ends the load.
    bool LoadRows(db::RowSink& table, db::Recordset& rs,
                  std::vector<UnreadableField>* unreadable = nullptr) const;
    // The same into a grid's row table (on screen or off); the table's fixed rows and
    // columns stay as they are.
    bool LoadRows(RowTable& table, db::Recordset& rs,
                  std::vector<UnreadableField>* unreadable = nullptr) const;
    // Adds every row of a recordset of the table's own columns (a further part of the rows an
    // earlier LoadRows began) below the table's last row, each cell as LoadRows writes it; an
    // unreadable field is told by the row it now has in the table.
    bool AppendRows(RowTable& table, db::Recordset& rs,
                    std::vector<UnreadableField>* unreadable = nullptr) const;

    // The field's value as stored; Empty when the record has no such field.
    Value GetValue(QStringView name) const;
    Value operator()(QStringView name) const { return GetValue(name); }
    // The field's value as text; False (text unchanged) when there is no such field.
    bool GetValueTo(QStringView name, QString& text) const;
    // Stores the value unchanged; False, and nothing changes, when there is no such field.
    bool SetValue(QStringView name, const Value& value);
    bool Exists(QStringView name) const;
    long FieldCount() const { return long(columns_.size()); }
    // The field at a position counted from 1: its name, its value as text and, when asked,
    // its type code as text ("202", "135" ...) and defined size. False past the last field.
    bool FieldAt(long index, QString& name, QString& valueText, QString* typeCode = nullptr,
                 long* definedSize = nullptr) const;
    // The named field's value as text, defined size and type code; False when absent.
    bool FieldInfo(QStringView name, QString& valueText, long& definedSize, QString& typeCode) const;

    // The column type of a field (AdoType::Empty when absent).
    db::ColumnType FieldType(QStringView name) const;

    // The fields' columns, in order. The list is the query's own, shared: a copy held by a
    // caller stays shared with it (QList::isSharedWith) until a load brings other columns.
    const QList<db::Column>& columns() const { return columns_; }
    // The position of the named field, -1 when absent.
    int position(QStringView name) const { return index_.find(name); }
    // The value of the field at a position (0 to FieldCount() - 1): read from the loaded row the
    // first time it is asked for.
    const Value& valueAt(int position) const;

  private:
    // Writes the recordset's rows from its first into the table's rows from firstRow on, the
    // columns `kept` alone.
    static void copyRows(db::RowSink& table, db::Recordset& rs, int firstRow, const std::vector<int>& kept,
                         std::vector<UnreadableField>* unreadable);

    QList<db::Column> columns_;  // the query's, shared
    // The row loaded when it was its result's only one, whose fields are read as they are
    // asked for: a record mostly serves a few of a table's many columns.
    db::Recordset::Row row_;
    mutable std::vector<Value> values_;
    mutable std::vector<bool> read_;  // of values_: read or set
    db::NameIndex index_;
};

// The text a value shows as in a record's value text and a row table's cells.
QString displayText(const Value& value);

// The value of an empty field of a type (see clsCCOL::LoadRecord).
Value emptyValueOf(db::AdoType type);

}  // namespace gv::suite
