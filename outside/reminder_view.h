#pragma once

#include <QList>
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

// The view's rows on a database file with the columns read from the vehicle, its customer and its
// due dates alone, in the view's order: the view without its name lists and previous works, for a
// read that names none of them. SQLite makes and joins every name list of a view a statement reads
// from, whatever columns it names.
QString reminderFileVehiclesSelect();

// The names of the view's columns, in order.
QStringList reminderViewColumns();

// A column of the view naming a vehicle's previous work of a work class, and the field of a row of
// reminderPreviousWorksSelect that holds its value.
struct ReminderWorkColumn {
    enum Field { Day = 2, Name = 3, Mileage = 4 };
    QString name;
    int workClass = 0;
    Field field = Day;
};

// The view's previous-work columns, in the view's order.
const QList<ReminderWorkColumn>& reminderWorkColumns();

// The previous works of `vehicles` vehicles, their numbers given as that many parameters (a Null
// matches none), with the values the view's previous-work columns hold: a row for each vehicle and
// work class the vehicle has a previous work of, its fields the vehicle's number, the class and
// the work's date, name and mileage. The works are found by the vehicles' numbers, unsorted: a
// list reads its vehicles' works at once where the view looks each class up for each vehicle.
QString reminderPreviousWorksSelect(int vehicles, bool onServer);

// For a server, a condition on the view's rows that its index of the due months
// (IX_TVehi3Info_DueMonth) serves: the vehicles with a current due date of the list's kind (the
// periodic check's, else the inspection's) in one of `months`, every vehicle whose due date of the
// view falls in one of them among them (that date is the latest of those). Joined by AND to a
// condition on the view's due month, it selects the same rows without working out every vehicle's
// due date. Empty when the months are all twelve or none, where it would select nearly every
// vehicle.
QString reminderDueMonthSearch(bool checks, const QList<int>& months);

// Makes (or remakes) the view for the context; answers whether it stands. `failure`, when given,
// receives why it could not be made (for the error log).
bool makeReminderView(gv::db::Connection& connection, std::int32_t branch, const QString& workstation,
                      std::int32_t id, QString* failure = nullptr);

}  // namespace gv::outside
