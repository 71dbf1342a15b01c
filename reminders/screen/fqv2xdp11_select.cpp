/*
 * Builds the conditions that narrow the reminder list's SELECT, and names and restores the
 * workstation's view. The mail condition opens the WHERE clause, and the month and theme
 * conditions are appended to it. Month conditions compare month numbers without the year, so they
 * only preselect rows. The free functions take plain values, while the FQV2XDP11 methods read the
 * screen's controls and pass the values on.
 */
#include <QStringList>

#include <algorithm>

#include "foundation/ctrace.h"
#include "outside/entry_registry.h"
#include "outside/outside_libraries.h"
#include "outside/reminder_view.h"
#include "platform/db/sql_literal.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/check.h"
#include "platform/ui/combo.h"
#include "platform/ui/drop.h"
#include "platform/ui/env.h"
#include "platform/values/clock.h"
#include "reminders/screen/fqv2xdp11.h"
#include "reminders/screen/fqv2xdp11_list.h"
#include "reminders/screen/mqv2xdp11.h"

namespace garavio::reminders {

namespace {

// Gives 202411 for any day of November 2024, so comparisons ignore the day and still order months
// across a year's end.
int yearMonth(QDate date) {
    return date.year() * 100 + date.month();
}

// The cycle of months a periodic-check list walks: the interval chosen, 3 or 6, else 3.
std::int32_t checkCycle(std::int32_t interval) {
    return interval == 3 || interval == 6 ? interval : 3;
}

QString joined(const QList<int>& months) {
    QStringList texts;
    for (int month : months) {
        texts.append(QString::number(month));
    }
    return texts.join(u',');
}

}  // namespace

// The vehicle's mark narrows the list only together with the customer's; combinations not tested
// here filter on the customer number alone. The result holds the WHERE, so later conditions can
// start with AND.
QString reminderMailCondition(int customerMail, int vehicleMail) {
    if (customerMail == 1 && vehicleMail == 1) {
        return QStringLiteral(" WHERE [TUser-No]>0 AND [TUser-DM]=1 AND [TVehi-DM]=1 ");
    }
    if (customerMail == 1 && vehicleMail == 0) {
        return QStringLiteral(" WHERE [TUser-No]>0 AND [TUser-DM]=1 ");
    }
    return QStringLiteral(" WHERE [TUser-No]>0 ");
}

// Both end months are included: 31 January to 1 March gives 1, 2, 3. A period longer than a year
// repeats months.
QList<int> reminderPeriodMonths(QDate from, QDate to) {
    QList<int> months;
    // Months are added to the first day, so a period from a 31st meets every month once.
    for (int step = 0; yearMonth(from.addMonths(step)) <= yearMonth(to); ++step) {
        months.append(from.addMonths(step).month());
    }
    return months;
}

// November to January gives IN(11,12,1) for inspections. For checks in April, interval 6 gives
// TVehi-TenMonth=6 and months 4,10; interval 12 sets no interval condition and walks the 3-month
// cycle 4,7,10,1.
QString reminderMonthFilter(bool blnTenken, QDate from, QDate to, std::int32_t interval) {
    const QList<int> months = reminderPeriodMonths(from, to);
    if (!blnTenken) {
        return QStringLiteral("AND Month([ShakenMankiBi]) IN(") + joined(months) + QStringLiteral(") ");
    }
    QString filter;
    const std::int32_t cycle = checkCycle(interval);
    if (cycle == interval) {
        filter = QStringLiteral("AND [TVehi-TenMonth]=%1 ").arg(interval);
    }
    // Cycles of neighbouring months can overlap, as April and July do at 3 months; repeated
    // numbers do no harm inside IN.
    QStringList cycles;
    for (int month : months) {
        cycles.append(FQV2XDP11::GetCycleMonths(cycle, std::int16_t(month)));
    }
    return filter + QStringLiteral("AND Month([TenkenMankiBi]) IN(") + cycles.join(u',') +
           QStringLiteral(") ");
}

// Gives the months reminderMonthFilter names, but as sorted numbers without repeats: checks at
// interval 6 for April and May give 4, 5, 10, 11.
QList<int> reminderDueMonths(bool blnTenken, QDate from, QDate to, std::int32_t interval) {
    const QList<int> months = reminderPeriodMonths(from, to);
    QList<int> due;
    for (int month : months) {
        const QString named = blnTenken ? FQV2XDP11::GetCycleMonths(checkCycle(interval), std::int16_t(month))
                                        : QString::number(month);
        for (QStringView text : QStringView(named).split(u',')) {
            if (const int m = text.toInt(); !due.contains(m)) {
                due.append(m);
            }
        }
    }
    std::sort(due.begin(), due.end());
    return due;
}

// Walks one year from the given month, so month 4 with cycle 3 gives "4,7,10,1" and stops before
// April returns. The cycle must be above 0 or the walk would not advance; checkCycle ensures that
// for the callers here.
QString FQV2XDP11::GetCycleMonths(std::int32_t cycle, std::int16_t month) {
    const QDate start(gv::Clock::today().date().year(), month, 1);
    const QDate end = start.addYears(1).addDays(-1);
    QList<int> months;
    for (QDate at = start; yearMonth(at) <= yearMonth(end); at = at.addMonths(cycle)) {
        months.append(at.month());
    }
    return joined(months);
}

QString FQV2XDP11::bareViewName() const {
    return gv::outside::reminderViewName(
        glngBCODE, mobjSysHelper != nullptr ? mobjSysHelper->WorkstationName() : QString(), glngID);
}

// The bracketed form is for SQL text; the table look-up in MakeViewWhenGone takes the bare name.
QString FQV2XDP11::viewName() const {
    return gv::db::sql::bracketName(bareViewName());
}

// Returns true when the view exists or was made again, and false only after the cause is logged
// and the user told.
bool FQV2XDP11::MakeViewWhenGone() {
    const QString name = bareViewName();
    if (mcnReminder.hasTable(name)) {
        return true;
    }
    // Gone since the screen opened: an upgrade of the server's tables drops the workstations'
    // views over a column it retypes. Made again, over the tables as they are now.
    QString failure;
    if (gv::outside::makeReminderView(mcnReminder, glngBCODE,
                                      mobjSysHelper != nullptr ? mobjSysHelper->WorkstationName() : QString(),
                                      glngID, &failure)) {
        return true;
    }
    ctrace().MessageLogOut(
        0, QStringLiteral("The view %1 is missing and could not be made again: %2").arg(name, failure));
    gv::ui::messageBox(
        {.text = QStringLiteral("車検・点検案内のビュー %1 がなく、作り直すこともできませんでした"
                                "（詳細は Error.log）。\n"
                                "データベースの管理者に連絡してください。")
                     .arg(name),
         .title = Caption(),
         .icon = gv::ui::MsgIcon::Exclamation});
    return false;
}

QString FQV2XDP11::MailCondition() const {
    return reminderMailCondition(xCDM(0)->Value(), xCDM(1)->Value());
}

// With no interval chosen 0 is passed, which means the 3-month cycle without an interval
// condition. The text starts with AND, so strSQL must already hold its WHERE.
void FQV2XDP11::AddMonthFilter(QString& strSQL, bool blnTenken, QDate from, QDate to) const {
    const int chosen = xDrop()->ListIndex();
    strSQL += reminderMonthFilter(blnTenken, from, to, chosen >= 0 ? xDrop()->ItemData(chosen) : 0);
}

// The theme library is created at first use and kept. Its results go into locals first, so on
// failure strSQL and strThemeOrder stay unchanged; having no theme chosen counts as success and
// changes neither.
bool FQV2XDP11::AddThemeCondition(QString& strSQL, QString& strThemeOrder) {
    const int chosen = xSCombo()->ListIndex();
    if (chosen < 0) {
        return true;
    }
    if (mclsQV2XDP001 == nullptr) {
        mclsQV2XDP001 =
            gv::outside::createEntryObject<gv::outside::ThemeEditorLibrary>(QStringLiteral("QV2XDP001"));
    }
    QString where;
    QString order;
    if (mclsQV2XDP001->GetThemeCondition(xSCombo()->ItemData(chosen), glngBCODE, QStringLiteral("QV2XDP11"),
                                         mcnReminder, where, order) != 0) {
        return false;
    }
    strSQL += where;
    strThemeOrder = order;
    return true;
}

}  // namespace garavio::reminders
