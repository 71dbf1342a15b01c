/*
 * Moves database rows into memory in two ways: one row into a record, and a whole recordset into a
 * table. LoadRecord takes the columns, the name index and, where it can, the unread row; value
 * lookups by name then go from index_ to a position and through valueAt, which fills values_ and
 * marks read_ on demand. Both LoadRows forms and AppendRows size the table first, then leave the
 * cells to copyRows, where a RowCopy receives them and writes them through a RowSink. columns_,
 * values_, read_ and index_ describe the same fields in the same order, so they must be replaced
 * together.
 */
#include "clsccol.h"

#include "platform/suite/testing/field_faults.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"

#include <QHash>

#include <cmath>
#include <vector>

namespace gv::suite {

// One instance serves the whole program, built on first use. FieldAt reports failure for a field
// as long as both the record and the index set here match.
testing::FieldFault& testing::fieldFault() {
    static FieldFault fault;
    return fault;
}

// SetValue counts the writes to the chosen record here. With failAt 3 and writes starting at 0,
// two writes pass, the third throws and the fourth passes again.
testing::WriteFault& testing::writeFault() {
    static WriteFault fault;
    return fault;
}

QString displayText(const Value& value) {
    // A loaded table's cells are mostly texts and whole numbers: those are told at once.
    switch (typeIdOf(value)) {
        // The type id has just been matched, so the stored data can be read through a cast without
        // a conversion.
        case QMetaType::QString:
            return *static_cast<const QString*>(value.constData());
        case QMetaType::Int:
            return QString::number(*static_cast<const qint32*>(value.constData()));
        default:
            break;
    }
    // Null and Empty both show as no text and never reach vb::cstr.
    if (vb::isNull(value) || !value.isValid()) {
        return {};
    }
    if (value.metaType() == QMetaType::fromType<OaDate>() && value.value<OaDate>().isZero()) {
        return {};
    }
    return vb::cstr(value);
}

Value emptyValueOf(db::AdoType type) {
    using db::AdoType;
    switch (type) {
        case AdoType::SmallInt:
            return integer(0);
        case AdoType::Integer:
        // A BigInt field starts as a 32-bit zero, just like an Integer one.
        case AdoType::BigInt:
            return QVariant::fromValue(qint32(0));
        case AdoType::Single:
            return QVariant::fromValue(0.0f);
        case AdoType::Double:
            return QVariant::fromValue(0.0);
        case AdoType::Currency:
        case AdoType::Decimal:
        case AdoType::Numeric:
            return value(Currency());
        case AdoType::Boolean:
            return QVariant::fromValue(false);
        case AdoType::Date:
        case AdoType::DBDate:
        case AdoType::DBTimeStamp:
            return value(OaDate());
        case AdoType::Empty:
            return {};
        // Types without a case of their own count as text, so a further numeric type needs a case
        // above or its empty value becomes "".
        default:
            return QVariant::fromValue(QString());
    }
}

bool clsCCOL::LoadRecord(const db::Recordset& rs) {
    const bool hasRow = !rs.bof() && !rs.eof();
    columns_ = rs.columns();
    const size_t count = size_t(columns_.size());
    // Clearing before the resize drops the former record's values; resize alone would keep them.
    values_.clear();
    values_.resize(count);
    row_ = hasRow ? rs.soleRow() : db::Recordset::Row();
    if (hasRow && row_.isNull()) {
        // A row of many is read now: keeping it would keep all of them.
        for (size_t i = 0; i < count; ++i) {
            values_[i] = rs.value(int(i));
        }
        // Every value is already in place, so valueAt never turns to the null row_ and its empty
        // values.
        read_.assign(count, true);
    } else {
        read_.assign(count, false);
    }
    // The recordset's index of these very columns, shared rather than built for every record.
    index_ = rs.nameIndex();
    return true;
}

// Columns and index stay, so names and positions remain valid. With row_ null and nothing marked
// as read, valueAt makes each empty value when it is next asked for.
void clsCCOL::ClearValues() {
    row_ = db::Recordset::Row();
    const size_t count = values_.size();
    values_.clear();
    values_.resize(count);
    read_.assign(read_.size(), false);
}

// Fills the cache although it is const. The reference points into values_, so a load or
// ClearValues ends its use, and a SetValue on the field changes what it shows.
const Value& clsCCOL::valueAt(int position) const {
    const size_t i = size_t(position);
    if (!read_[i]) {
        values_[i] = row_.isNull() ? emptyValueOf(columns_[position].type.type) : row_.value(position);
        read_[i] = true;
    }
    return values_[i];
}

bool clsCCOL::LoadRows(db::RowSink& table, db::Recordset& rs,
                       std::vector<UnreadableField>* unreadable) const {
    const int columns = rs.fieldCount();
    const int rows = int(rs.recordCount());
    // Three records give four rows: heading row 0 and records in rows 1 to 3.
    table.reset(rows + 1, columns);
    std::vector<int> kept;
    kept.reserve(size_t(columns));
    const QList<db::Column>& fields = rs.columns();
    for (int c = 0; c < columns; ++c) {
        const db::Column& field = fields.at(c);
        table.setColumn(c, field.name, db::variantTypeOf(field.type.type));
        // Asked only after the column has its name and type. A column the sink does not keep is
        // left out of the read for every row.
        if (table.keepsColumn(c)) {
            kept.push_back(c);
        }
    }
    copyRows(table, rs, 1, kept, unreadable);
    return true;
}

namespace {

// One row of the recordset as it goes into the table: Null, texts and Longs as the database
// holds them, any other value made and shown as the record class shows it.
class RowCopy : public db::StoredCells {
  public:
    // Holds references to the table and the recordset, so both must outlive it. setRow must come
    // before the cells of each row.
    RowCopy(db::RowSink& table, const db::Recordset& rs, std::vector<UnreadableField>* unreadable)
        : table_(table), rs_(rs), unreadable_(unreadable) {}
    void setRow(int row) { row_ = row; }
    void null(int column) override { table_.setNullCell(row_, column); }
    void text(int column, QUtf8StringView text) override { table_.setTextCell(row_, column, text); }
    void whole(int column, qint32 number) override { table_.setWholeCell(row_, column, number); }
    void made(int column, const Value& value) override {
        // The values made once are a list's dates, shown each as often as it recurs.
        if (value.metaType() == QMetaType::fromType<OaDate>()) {
            const double serial = static_cast<const OaDate*>(value.constData())->serial;
            // A thousand rows holding twenty different dates have their text made twenty times,
            // not a thousand.
            if (const auto shown = dateTexts_.constFind(serial); shown != dateTexts_.cend()) {
                table_.setCell(row_, column, *shown, value);
                return;
            }
            const QString shown = displayText(value);
            // Past the limit, new dates are still shown but no longer remembered. NaN is kept out
            // because it equals nothing, itself included: it would never be found and would add an
            // entry each time.
            if (dateTexts_.size() < kMostDateTexts && !std::isnan(serial)) {
                dateTexts_.insert(serial, shown);
            }
            table_.setCell(row_, column, shown, value);
            return;
        }
        table_.setCell(row_, column, displayText(value), value);
    }
    void other(int column) override {
        try {
            // The read can throw before setCell is reached, which leaves the cell as the table's
            // sizing made it.
            const Value& value = rs_.value(column);
            table_.setCell(row_, column, displayText(value), value);
        } catch (const RunTimeError& error) {
            // Only an overflow, and only when the caller gave a list, lets the load go on; any
            // other error ends it.
            if (unreadable_ == nullptr || error.number() != VbError::overflow().number()) {
                throw;
            }
            unreadable_->push_back({row_, rs_.columns().at(column).name});
        }
    }

  private:
    db::RowSink& table_;
    const db::Recordset& rs_;
    std::vector<UnreadableField>* unreadable_;
    int row_ = 0;
    static constexpr qsizetype kMostDateTexts = 4096;
    QHash<double, QString> dateTexts_;
};

}  // namespace

void clsCCOL::copyRows(db::RowSink& table, db::Recordset& rs, int firstRow, const std::vector<int>& kept,
                       std::vector<UnreadableField>* unreadable) {
    if (rs.recordCount() > 0) {
        rs.moveFirst();
    }
    // One RowCopy serves all rows, so date texts made for one row are reused in later ones.
    RowCopy copy(table, rs, unreadable);
    for (int r = firstRow; !rs.eof(); ++r, rs.moveNext()) {
        copy.setRow(r);
        rs.readCells(kept, copy);
    }
}

namespace {

// Writes LoadRows' table into a grid's row table.
class RowTableSink : public db::RowSink {
  public:
    explicit RowTableSink(RowTable& table) : table_(table) {}
    void reset(int rows, int columns) override {
        // Old contents go before the new size is set, so cells of an earlier load do not stay in
        // rows that both sizes share.
        table_.clear(RowTable::Scope::All, RowTable::What::Contents);
        table_.setRows(rows);
        table_.setCols(columns);
    }
    void setColumn(int column, const QString& key, int variantType) override {
        table_.setColKey(column, key);
        // The cast relies on ColType using the same numbers as the variant types.
        table_.setColDataType(column, static_cast<ColType>(variantType));
    }
    void setCell(int row, int column, const QString& text, const Value& data) override {
        table_.setCell(row, column, text, data);
    }
    void setNullCell(int row, int column) override { table_.setNullCell(row, column); }
    void setTextCell(int row, int column, QUtf8StringView text) override {
        table_.setStringCell(row, column, text);
    }
    void setWholeCell(int row, int column, qint32 number) override {
        table_.setWholeCell(row, column, number);
    }

  private:
    RowTable& table_;
};

}  // namespace

bool clsCCOL::LoadRows(RowTable& table, db::Recordset& rs, std::vector<UnreadableField>* unreadable) const {
    // A grid on screen hears of the load once, when every cell is written, not once per cell.
    const RowTable::HeldCellChanges held(table);
    RowTableSink sink(table);
    return LoadRows(sink, rs, unreadable);
}

bool clsCCOL::AppendRows(RowTable& table, db::Recordset& rs, std::vector<UnreadableField>* unreadable) const {
    // Cells are written by position, so the column counts must agree; this is checked before the
    // table is touched. Names and types are not compared.
    if (rs.fieldCount() != table.Cols()) {
        throw VbError::invalidCall();
    }
    const RowTable::HeldCellChanges held(table);
    // Taken before the table grows: with 101 rows and 50 more records, the table gets 151 rows and
    // the records go into rows 101 to 150.
    const int firstRow = table.Rows();
    table.setRows(firstRow + int(rs.recordCount()));
    std::vector<int> every(size_t(table.Cols()));
    for (size_t c = 0; c < every.size(); ++c) {
        every[c] = int(c);
    }
    RowTableSink sink(table);
    copyRows(sink, rs, firstRow, every, unreadable);
    return true;
}

Value clsCCOL::GetValue(QStringView name) const {
    const int position = index_.find(name);
    return position < 0 ? Value() : valueAt(position);
}

bool clsCCOL::GetValueTo(QStringView name, QString& text) const {
    const int position = index_.find(name);
    if (position < 0) {
        return false;
    }
    // The text comes straight from vb::cstr, without displayText's own handling of Null and the
    // date zero.
    text = vb::cstr(valueAt(position));
    return true;
}

bool clsCCOL::SetValue(QStringView name, const Value& value) {
    // The count rises only for the chosen record, and before the name is looked up, so a write to
    // an unknown field counts too.
    if (testing::WriteFault& fault = testing::writeFault();
        fault.record == this && ++fault.writes == fault.failAt) {
        throw VbError::invalidCall();
    }
    const int position = index_.find(name);
    if (position < 0) {
        return false;
    }
    values_[size_t(position)] = value;
    // Without this mark, valueAt would read the field from the row and overwrite the value just
    // stored.
    read_[size_t(position)] = true;
    return true;
}

bool clsCCOL::Exists(QStringView name) const {
    return index_.find(name) >= 0;
}

bool clsCCOL::FieldAt(long index, QString& name, QString& valueText, QString* typeCode,
                      long* definedSize) const {
    if (index < 1 || index > FieldCount()) {
        return false;
    }
    // A match fails just as an index out of range does, with the caller's variables left
    // unchanged.
    if (const testing::FieldFault& fault = testing::fieldFault();
        fault.record == this && fault.index == index) {
        return false;
    }
    // Positions count from 1 here but from 0 in columns_ and valueAt: index 1 is element 0.
    const db::Column& column = columns_[index - 1];
    name = column.name;
    valueText = vb::cstr(valueAt(int(index - 1)));
    if (typeCode != nullptr) {
        *typeCode = QString::number(int(column.type.type));
    }
    if (definedSize != nullptr) {
        *definedSize = column.type.definedSize;
    }
    return true;
}

bool clsCCOL::FieldInfo(QStringView name, QString& valueText, long& definedSize, QString& typeCode) const {
    const int position = index_.find(name);
    if (position < 0) {
        return false;
    }
    const db::Column& column = columns_[position];
    valueText = vb::cstr(valueAt(position));
    definedSize = column.type.definedSize;
    typeCode = QString::number(int(column.type.type));
    return true;
}

// Looks at the column list alone, so asking for a type does not read the field's value from the
// row.
db::ColumnType clsCCOL::FieldType(QStringView name) const {
    const int position = index_.find(name);
    return position < 0 ? db::ColumnType{} : columns_[position].type;
}

}  // namespace gv::suite
