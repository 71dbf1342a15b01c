#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>

namespace garavio::reminders {

// The lists the reminder screen builds: the inspection list (車検) and the periodic-check list
// (点検). A column belongs to one or both.
enum ReminderLists : unsigned { InspectionList = 1, CheckList = 2, BothLists = 3 };

// One column of a reminder list row: its key (the field's name in the list query), the select
// item that loads it ("[key]" for a column of the vehicle view, else the placeholder with its
// constant) and the lists that select it.
struct ReminderColumn {
    QString key;
    QString item;
    unsigned lists = BothLists;
};

// Every column of both lists in select order; a list's columns are those that name it.
const QList<ReminderColumn>& reminderColumns();
// The select items of one list, in order: 156 for the periodic-check list, 210 for the
// inspection list.
QStringList reminderSelectItems(bool blnTenken);
// Of those, the items a row's due date is decided by (ReminderListBuild::DueDate) and the vehicle's
// number, in the same order.
QStringList reminderDueItems(bool blnTenken);

// The mail condition of the two mail boxes (1 ticked): both, the customer's alone, or none.
QString reminderMailCondition(int customerMail, int vehicleMail);
// The months of a period, each once per month the period touches, in order.
QList<int> reminderPeriodMonths(QDate from, QDate to);
// The month filter of a list and its check interval (3 or 6 narrow the periodic-check list to
// that interval; 12 and 999 keep all and walk a cycle of 3 months).
QString reminderMonthFilter(bool blnTenken, QDate from, QDate to, std::int32_t interval);
// The months of the due dates that filter names, each once, in order.
QList<int> reminderDueMonths(bool blnTenken, QDate from, QDate to, std::int32_t interval);

}  // namespace garavio::reminders
