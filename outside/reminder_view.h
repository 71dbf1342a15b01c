#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace gv::db {
class Connection;
}

namespace gv::outside {

// The reminder tool's per-workstation vehicle view, which the suite makes before it opens the
// reminder screen: one row per live vehicle with its customer, the current inspection and
// periodic-check due dates, master names, the last inspection, check and general intakes and,
// per previous-work kind, the newest live voucher's date, work name and mileage.

// "VReferVehi_<branch>_<workstation>_<operator>", without brackets, within the server's name
// limit (DbAccess::WorkstationViewName).
QString reminderViewName(std::int32_t branch, const QString& workstation, std::int32_t id);

// The SELECT the view is made of, on a database file or on a server (whose planner is given the
// previous works as look-ups of their own: the same rows).
QString reminderViewSelect(bool onServer);

// The names of the view's columns, in order.
QStringList reminderViewColumns();

// Makes (or remakes) the view for the context; answers whether it stands. `failure`, when given,
// receives why it could not be made (for the error log).
bool makeReminderView(gv::db::Connection& connection, std::int32_t branch, const QString& workstation,
                      std::int32_t id, QString* failure = nullptr);

}  // namespace gv::outside
