#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

#include "platform/db/row_sink.h"

namespace garavio::tax_update {

// The vehicle rows the update run reads, filled by the record class's row loader: row 0 the
// heading, rows 1 and on one vehicle each, every cell as its text. Only the columns the run
// reads are kept (number, frame number, type designation, its second part and the two class
// numbers), so a vehicle master of a hundred thousand wide rows fits in little memory.
class VehicleRows : public gv::db::RowSink {
  public:
    // Rows with the heading row; 1 when no vehicle was loaded.
    int Rows() const { return rows_; }
    // The column kept under that key, -1 when none is.
    int ColIndex(QStringView key) const;
    QString TextMatrix(int row, int col) const;
    // Back to the heading row only, no column.
    void clear();

    void reset(int rows, int columns) override;
    void setColumn(int column, const QString& key, int variantType) override;
    void setCell(int row, int column, const QString& text, const gv::Value& data) override;
    bool keepsColumn(int column) const override;

  private:
    int rows_ = 1;
    QStringList keys_;         // the kept columns' keys, in the order of the statement's columns
    std::vector<int> keptAt_;  // per column of the statement: its kept column, -1 when dropped
    std::vector<QString> cells_;
};

}  // namespace garavio::tax_update
