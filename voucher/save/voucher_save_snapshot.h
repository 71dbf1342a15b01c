#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <vector>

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
        int rows = 0;
        int cols = 0;
        QList<QString> texts;
        QList<gv::Value> data;
        QList<gv::Value> rowData;
    };
    static RecordCopy copyOf(const Record& record);
    static GridCopy copyOf(gv::ui::Grid* grid);
    static void put(const RecordCopy& copy);
    static void put(const GridCopy& copy);

    std::vector<RecordCopy> records_;
    std::vector<GridCopy> grids_;
    double denNo_ = 0;
};

}  // namespace garavio::voucher::save
