/*
 * Turns the common kinds of cell into the text and value pair setCell takes, so a table that
 * overrides none of the shortcuts still receives each cell through setCell alone.
 */
#include "row_sink.h"

namespace gv::db {

void RowSink::setNullCell(int row, int column) {
    setCell(row, column, QString(), null());
}

void RowSink::setTextCell(int row, int column, QUtf8StringView text) {
    const QString made = QString::fromUtf8(text.data(), text.size());
    setCell(row, column, made, made);
}

void RowSink::setWholeCell(int row, int column, qint32 number) {
    setCell(row, column, QString::number(number), QVariant(number));
}

// BigInt shares code 5 with Double, and a type without a case of its own is recorded as 8, text.
int variantTypeOf(AdoType type) {
    switch (type) {
        case AdoType::SmallInt:
            return 2;
        case AdoType::Integer:
            return 3;
        case AdoType::Single:
            return 4;
        case AdoType::Double:
        case AdoType::BigInt:
            return 5;
        case AdoType::Currency:
            return 6;
        case AdoType::Date:
        case AdoType::DBDate:
        case AdoType::DBTimeStamp:
            return 7;
        case AdoType::Boolean:
            return 11;
        case AdoType::Decimal:
        case AdoType::Numeric:
            return 14;
        case AdoType::Empty:
            return 0;
        default:
            return 8;
    }
}

}  // namespace gv::db
