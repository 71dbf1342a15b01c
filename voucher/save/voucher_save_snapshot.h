#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <vector>

#include "platform/ui/grid.h"
#include "platform/values/value.h"
#include "voucher/mqv2xd122.h"
#include "voucher/save/voucher_save.h"

namespace garavio::voucher::save {

// What a run of the save may change in memory, taken before it starts: the header and
// supplement records, the sample record, the library's voucher number, the line grid, the
// pending-work grids and the apportionment rows. A run that does not commit puts it all
// back, so the next attempt draws and links everything afresh under one number.
struct VoucherSave::Snapshot {
    explicit Snapshot(FQV2XD122& form);
    void restore();

  private:
    struct RecordCopy {
        Record record;
        QList<QString> names;
        QList<gv::Value> values;
    };
    struct GridCopy {
        QPointer<gv::ui::Grid> grid;
        gv::RowTable::Contents contents;
    };
    static RecordCopy copyOf(const Record& record);
    static void put(const RecordCopy& copy);

    std::vector<RecordCopy> records_;
    std::vector<GridCopy> grids_;
    double denNo_ = 0;
};

}  // namespace garavio::voucher::save
