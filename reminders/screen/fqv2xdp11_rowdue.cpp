#include "foundation/cmanki_calc.h"
#include "foundation/form_values.h"
#include "platform/values/vb.h"
#include "reminders/screen/fqv2xdp11_rows.h"

namespace garavio::reminders {

namespace {

gv::Value dateValue(const gv::RowTable& list, int row, int col) {
    return QVariant::fromValue(gv::vb::cdate(list.data(row, col)));
}

}  // namespace

bool readsAsZero(const QString& text) {
    const gv::Value value = TextToValue(text);
    return gv::vb::isNumeric(value) && gv::vb::cdbl(value) == 0;
}

ReminderListColumns::ReminderListColumns(const gv::RowTable& list)
    : rank(list.ColIndex(QStringLiteral("TUser-Rank"))),
      rankColor(list.ColIndex(QStringLiteral("TUser-RANKCOLOR"))),
      dm(list.ColIndex(QStringLiteral("TVehi-DM"))),
      sortManki(list.ColIndex(QStringLiteral("SortManki"))),
      tenMonth(list.ColIndex(QStringLiteral("TVehi-TenMonth"))),
      tenkenManki(list.ColIndex(QStringLiteral("TenkenMankiBi"))),
      shakenManki(list.ColIndex(QStringLiteral("ShakenMankiBi"))),
      yukoNen(list.ColIndex(QStringLiteral("TVehi-YukoNen"))),
      firstYukoNen(list.ColIndex(QStringLiteral("TVehi-1stYukoNen"))),
      shodo(list.ColIndex(QStringLiteral("SHODO"))) {}

ReminderListBuild::ReminderListBuild(gv::RowTable& list, bool blnTenken, QDate from, QDate to,
                                     bool rollForward, std::function<std::int32_t()> checkInterval,
                                     Services services)
    : list_(list),
      tenken_(blnTenken),
      from_(gv::OaDate::fromDate(from)),
      to_(gv::OaDate::fromDate(to)),
      rollForward_(rollForward),
      checkInterval_(std::move(checkInterval)),
      services_(services),
      cols_(list) {}

gv::OaDate ReminderListBuild::CalcRowDueDate(int row) const {
    const gv::Value reference = QVariant::fromValue(from_);
    if (tenken_) {
        return services_.manki->CalcTenken(
            dateValue(list_, row, cols_.shakenManki), dateValue(list_, row, cols_.tenkenManki),
            list_.data(row, cols_.yukoNen), list_.data(row, cols_.firstYukoNen), list_.data(row, cols_.shodo),
            list_.data(row, cols_.tenMonth), rollForward_, false, reference);
    }
    return services_.manki->CalcShaken(dateValue(list_, row, cols_.shakenManki),
                                       list_.data(row, cols_.yukoNen), list_.data(row, cols_.shodo),
                                       rollForward_, false, reference);
}

gv::OaDate ReminderListBuild::ApplyIntervalRules(int row, gv::OaDate due) const {
    const std::int32_t chosen = checkInterval_ ? checkInterval_() : 999;
    // A row without an expiry reads as date zero, whose month is December, as the calculator's
    // dates always did.
    const int expiryMonth = gv::vb::cdate(list_.data(row, cols_.shakenManki)).month();
    if (expiryMonth == due.month()) {
        list_.setData(row, cols_.tenMonth, QVariant::fromValue(std::int32_t(12)));
        list_.setText(row, cols_.tenMonth, QStringLiteral("12"));
        if (chosen == 3 || chosen == 6) {
            return gv::OaDate();
        }
    } else if (chosen == 12) {
        const gv::Value months = list_.data(row, cols_.tenMonth);
        if (gv::vb::isNumeric(months) && !gv::vb::isNull(months)) {
            const double n = gv::vb::cdbl(months);
            if (n == 3 || n == 6) {
                return gv::OaDate();
            }
        }
    }
    return due;
}

bool ReminderListBuild::InPeriod(gv::OaDate due) const {
    return from_ <= due && due <= to_;
}

void ReminderListBuild::SetSortManki(int row, gv::OaDate due) {
    if (!tenken_ && readsAsZero(list_.text(row, cols_.shakenManki))) {
        return;
    }
    const gv::Value value = QVariant::fromValue(due);
    list_.setText(row, cols_.sortManki, gv::vb::cstr(value));
    list_.setData(row, cols_.sortManki, value);
}

}  // namespace garavio::reminders
