#include "voucher/save/voucher_save_snapshot.h"

#include "platform/suite/clsccol.h"
#include "platform/ui/grid.h"
#include "voucher/fqv2xd122.h"

namespace garavio::voucher::save {

VoucherSave::Snapshot::Snapshot(FQV2XD122& form) : denNo_(gdblDenNo) {
    for (const Record& record : {gcolDenBase, gcolDenPlus1, gcolDenPlus2, gcolDenPlus3, gcolDenSample}) {
        if (record != nullptr) {
            records_.push_back(copyOf(record));
        }
    }
    for (gv::ui::Grid* grid : {form.vsDenpyo(), form.vsTDenAfterInfo(), form.vsTDenDAfterB(),
                               static_cast<gv::ui::Grid*>(gvsTDenBaseSInfo)}) {
        if (grid != nullptr) {
            grids_.push_back(copyOf(grid));
        }
    }
}

void VoucherSave::Snapshot::restore() {
    for (const RecordCopy& copy : records_) {
        put(copy);
    }
    for (const GridCopy& copy : grids_) {
        put(copy);
    }
    gdblDenNo = denNo_;
}

VoucherSave::Snapshot::RecordCopy VoucherSave::Snapshot::copyOf(const Record& record) {
    RecordCopy copy;
    copy.record = record;
    QString name;
    QString text;
    for (long i = 1; i <= record->FieldCount(); ++i) {
        if (!record->FieldAt(i, name, text)) {
            break;
        }
        copy.names.append(name);
        copy.values.append(record->GetValue(name));
    }
    return copy;
}

VoucherSave::Snapshot::GridCopy VoucherSave::Snapshot::copyOf(gv::ui::Grid* grid) {
    GridCopy copy;
    copy.grid = grid;
    copy.rows = grid->Rows();
    copy.cols = grid->Cols();
    copy.texts.reserve(qsizetype(copy.rows) * copy.cols);
    copy.data.reserve(qsizetype(copy.rows) * copy.cols);
    for (int r = 0; r < copy.rows; ++r) {
        copy.rowData.append(grid->RowData(r));
        for (int c = 0; c < copy.cols; ++c) {
            copy.texts.append(grid->text(r, c));
            copy.data.append(grid->data(r, c));
        }
    }
    return copy;
}

void VoucherSave::Snapshot::put(const RecordCopy& copy) {
    for (qsizetype i = 0; i < copy.names.size(); ++i) {
        copy.record->SetValue(copy.names.at(i), copy.values.at(i));
    }
}

void VoucherSave::Snapshot::put(const GridCopy& copy) {
    gv::ui::Grid* grid = copy.grid;
    if (grid == nullptr || grid->Cols() != copy.cols) {
        return;
    }
    if (grid->Rows() != copy.rows) {
        grid->setRows(copy.rows);
    }
    qsizetype i = 0;
    for (int r = 0; r < copy.rows; ++r) {
        if (grid->RowData(r) != copy.rowData.at(r)) {
            grid->setRowData(r, copy.rowData.at(r));
        }
        for (int c = 0; c < copy.cols; ++c, ++i) {
            // Only what the run changed is written back: the grid on screen repaints no more.
            if (grid->text(r, c) != copy.texts.at(i)) {
                grid->setText(r, c, copy.texts.at(i));
            }
            if (grid->data(r, c) != copy.data.at(i)) {
                grid->setData(r, c, copy.data.at(i));
            }
        }
    }
}

}  // namespace garavio::voucher::save
