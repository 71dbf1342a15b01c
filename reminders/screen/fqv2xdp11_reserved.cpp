// 予約済×: the listed vehicles that already have a reservation for the coming inspection or
// check are marked × (they need no reminder).
#include <QDate>

#include "foundation/ctrace.h"
#include "foundation/era_fields.h"
#include "platform/db/date_text.h"
#include "platform/db/failure_text.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_literal.h"
#include "platform/ui/combo.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"
#include "reminders/screen/fqv2xdp11.h"

namespace garavio::reminders {

namespace {

// A reservation made up to this many days before the period starts is taken as one for the
// coming work.
constexpr int kReservationLeadDays = 45;

}  // namespace

void FQV2XDP11::ExcludeReservedVehicles(bool blnTenken) {
    Ctrace& trace = ctrace();
    trace.Add(QStringLiteral("FQV2XDP11"), QStringLiteral("GetList"), gv::null());
    gv::ui::Grid& list = *vsList();
    QString strSQL;
    gv::db::Recordset rsReserved;
    try {
        [&] {
            trace.setSEQ(100);
            setEnabled(false);
            std::int32_t status = 0;
            const QString strFromDate =
                EraFieldsToDate(*mobjSysHelper, *xCDgg(0), *xNNkin(0), *xNNkin(1), *xNNkin(2), status);
            const QDate dtFrom = QDate::fromString(strFromDate, QStringLiteral("yyyy/MM/dd"));
            if (!dtFrom.isValid()) {
                return;
            }
            // The data layer's own date text, so the comparison with the stored dates holds on
            // every database; midnight of the cut-off day, as the list has always compared.
            const QString literal =
                gv::db::dateLiteral(
                    dtFrom.addDays(-kReservationLeadDays).toString(QStringLiteral("yyyy/MM/dd")))
                    .value_or(QString());
            const QString cutOff = literal.mid(1, literal.size() - 2);

            const int vehicleCol = list.ColIndex(QStringLiteral("TVehi-No"));
            QStringList vehicles;
            for (int row = 1; row < list.Rows(); ++row) {
                const QString vehicle = list.text(row, vehicleCol);
                if (!vehicle.isEmpty()) {
                    vehicles.append(gv::db::sqlNumber(vehicle, u"TVehi-No"));
                }
            }
            if (vehicles.isEmpty()) {
                return;
            }

            strSQL = QStringLiteral("SELECT [TDenBase-No],[TDenBase-VehiNo] ");
            strSQL += QStringLiteral("       FROM TDenBaseInfo ");
            strSQL += QStringLiteral("       WHERE [TDenBase-Type] = 2 ");
            strSQL += QStringLiteral("       AND   [TDenBase-DlDate] = 0 ");
            strSQL += QStringLiteral("       AND   [TDenBase-YoDT] > '") + cutOff + QStringLiteral("' ");
            strSQL += blnTenken ? QStringLiteral("   AND   [TDenBase-JGrpClass] IN(2,3,4) ")
                                : QStringLiteral("   AND   [TDenBase-JGrpClass] = 1 ");
            strSQL += QStringLiteral("       AND   [TDenBase-VehiNo] IN(") + vehicles.join(u',') +
                      QStringLiteral(")");
            rsReserved.open(strSQL, mcnReminder);

            const int markCol = list.ColIndex(QStringLiteral("TVehi-DM"));
            for (; !rsReserved.eof(); rsReserved.moveNext()) {
                const QString vehicle = gv::vb::cstr(rsReserved.value(u"TDenBase-VehiNo"));
                // Only the vehicle's first row: a vehicle listed twice is one reminder.
                const int row = list.FindRow(vehicle, 1, vehicleCol);
                if (row < 1) {
                    continue;
                }
                list.setRow(row);
                if (list.text(row, markCol) == QStringLiteral("○")) {
                    ToggleMark(row, markCol);
                }
            }
        }();
    } catch (const gv::RunTimeError& error) {
        trace.TraceLogOut(error.number(), gv::db::failureWithStatement(error, strSQL), true);
    }
    if (rsReserved.isOpen()) {
        rsReserved.close();
    }
    trace.Remove();
    setEnabled(true);
}

}  // namespace garavio::reminders
