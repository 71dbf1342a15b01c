#include <QStringList>

#include "platform/db/recordset.h"
#include "platform/rows/row_table.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/drop.h"
#include "platform/ui/grid.h"
#include "platform/values/value.h"
#include "reminders/screen/fqv2xdp11.h"
#include "reminders/screen/fqv2xdp11_list.h"

namespace garavio::reminders {

namespace {

// The vehicles whose whole rows one statement reads. A shorter last chunk is filled with Null,
// which matches no vehicle, so that every chunk is one statement the database prepares once.
constexpr int kVehiclesARead = 500;

QString numberList() {
    QStringList marks;
    for (int i = 0; i < kVehiclesARead; ++i) {
        marks.append(QStringLiteral("?"));
    }
    return marks.join(u',');
}

}  // namespace

std::function<std::int32_t()> FQV2XDP11::CheckIntervalChoice() const {
    return [this] {
        const int chosen = xDrop()->ListIndex();
        return chosen >= 0 ? xDrop()->ItemData(chosen) : 0;
    };
}

void FQV2XDP11::ReadDueRows(gv::ui::Grid& list, bool blnTenken, const QString& conditions, QDate from,
                            QDate to, bool rollForward, const ReminderListBuild::Services& services,
                            std::vector<gv::suite::UnreadableField>* unreadable, QString& strSQL) {
    const QString source = QStringLiteral(" FROM ") + viewName();
    const gv::suite::clsCCOL loader;
    gv::db::Recordset rs;
    strSQL = QStringLiteral("SELECT ") + reminderDueItems(blnTenken).join(u',') + source + conditions;
    rs.open(strSQL, mcnReminder);
    gv::RowTable dues;
    loader.LoadRows(dues, rs);
    rs.close();

    const int numberCol = dues.ColIndex(QStringLiteral("TVehi-No"));
    gv::db::Parameters numbers;
    {
        const ReminderListBuild test(dues, blnTenken, from, to, rollForward, CheckIntervalChoice(), services);
        for (int row = 1; row < dues.Rows(); ++row) {
            if (test.InPeriod(test.DueDate(row))) {
                numbers.append(dues.data(row, numberCol));
            }
        }
    }

    // The same conditions again: a number two live vehicles share brings each of them only where
    // the conditions select it, as the one read of every row did.
    strSQL = QStringLiteral("SELECT ") + reminderSelectItems(blnTenken).join(u',') + source + conditions +
             QStringLiteral("AND [TVehi-No] IN (") + numberList() + QStringLiteral(") ");
    // At least one read, which gives the list its columns when no vehicle is due.
    for (qsizetype first = 0; first == 0 || first < numbers.size(); first += kVehiclesARead) {
        gv::db::Parameters chunk = numbers.mid(first, kVehiclesARead);
        while (chunk.size() < kVehiclesARead) {
            chunk.append(gv::null());
        }
        rs.open(strSQL, mcnReminder, chunk);
        if (first == 0) {
            loader.LoadRows(list, rs, unreadable);
        } else {
            loader.AppendRows(list, rs, unreadable);
        }
        rs.close();
    }
}

}  // namespace garavio::reminders
