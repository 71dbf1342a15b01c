#pragma once

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>

#include "platform/rows/row_table.h"
#include "platform/values/oa_date.h"

namespace gv::suite {
class SysHelper;
}
namespace gv::ui {
class Grid;
}
namespace garavio {
class CMankiCalc;
}

namespace garavio::reminders {

// The columns the row steps read and write, found once by key after the rows were loaded
// (keys without regard to case); -1 for a column the list does not select.
struct ReminderListColumns {
    explicit ReminderListColumns(const gv::RowTable& list);

    int rank, rankColor, dm, sortManki;
    int tenMonth, tenkenManki, shakenManki;
    int yukoNen, firstYukoNen, shodo;
};

// The working values of one list build that its row steps share: the list, the list kind, the
// period, whether past due dates roll forward and the objects of the screen the steps call.
// Rows are visited one at a time by index; each step works on its own row only.
class ReminderListBuild {
  public:
    struct Services {
        const gv::suite::SysHelper* helper = nullptr;
        const CMankiCalc* manki = nullptr;
    };

    ReminderListBuild(gv::RowTable& list, bool blnTenken, QDate from, QDate to, bool rollForward,
                      std::function<std::int32_t()> checkInterval, Services services);

    // The row's next due date (date zero for none): the next inspection expiry in the
    // inspection list, the next periodic check in the check list, both from the period's start.
    gv::OaDate CalcRowDueDate(int row) const;
    // The check list's interval rules: a due check in the inspection's month is the yearly one
    // (its interval becomes 12); rows the chosen interval does not list get date zero.
    gv::OaDate ApplyIntervalRules(int row, gv::OaDate due) const;
    // Whether the due date lies in the period, both ends included.
    bool InPeriod(gv::OaDate due) const;
    // The due date into the sort column (in the inspection list only when the row has an expiry).
    void SetSortManki(int row, gv::OaDate due);

    const ReminderListColumns& columns() const { return cols_; }
    bool checkList() const { return tenken_; }

  private:
    gv::RowTable& list_;
    bool tenken_;
    gv::OaDate from_;
    gv::OaDate to_;
    bool rollForward_;
    std::function<std::int32_t()> checkInterval_;
    Services services_;
    ReminderListColumns cols_;
};

// True when a cell's text reads as the number 0: empty, or a number equal to 0. Such a date
// cell holds no date.
bool readsAsZero(const QString& text);

// The order of the finished list: stable passes from the least significant key up, by the
// default keys and then the theme's order keys (last named first); then free merging of the
// list kind's columns and five spare rows.
void SortAndMergeRows(gv::ui::Grid& list, bool blnTenken, const QString& strThemeOrder);

}  // namespace garavio::reminders
