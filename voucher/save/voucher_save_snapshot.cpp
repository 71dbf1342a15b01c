/*
 * Copies field values and grid contents on construction, and restore writes them back into the
 * same objects. The global record handles are not reassigned, so a record replaced in between is
 * not switched back.
 */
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
            grids_.push_back(GridCopy{grid, grid->contents()});
        }
    }
}

void VoucherSave::Snapshot::restore() {
    for (const RecordCopy& copy : records_) {
        put(copy);
    }
    for (const GridCopy& copy : grids_) {
        // The QPointer turns null when its grid is destroyed, so a grid gone since the copy is
        // skipped.
        if (copy.grid != nullptr) {
            copy.grid->restoreContents(copy.contents);
        }
    }
    gdblDenNo = denNo_;
}

VoucherSave::Snapshot::RecordCopy VoucherSave::Snapshot::copyOf(const Record& record) {
    RecordCopy copy;
    copy.record = record;
    QString name;
    QString text;
    // Fields count from 1. FieldAt supplies the name; the value comes from GetValue, so it is kept
    // as a value and not as text.
    for (long i = 1; i <= record->FieldCount(); ++i) {
        if (!record->FieldAt(i, name, text)) {
            break;
        }
        copy.names.append(name);
        copy.values.append(record->GetValue(name));
    }
    return copy;
}

// Sets only the copied fields; one added since then stays in the record.
void VoucherSave::Snapshot::put(const RecordCopy& copy) {
    for (qsizetype i = 0; i < copy.names.size(); ++i) {
        copy.record->SetValue(copy.names.at(i), copy.values.at(i));
    }
}

}  // namespace garavio::voucher::save
