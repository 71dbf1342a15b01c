/*
 * Works out a list row's next due date, sets aside the rows whose date lies outside the period and
 * runs the remaining row steps on the others. ReminderListColumns finds the column positions once,
 * and ReminderListBuild keeps them beside the list, the period and the date cache its steps share.
 * VisitRow is the path through it: DueDate asks the calculator and, in the check list, applies the
 * interval rules, then InPeriod decides whether formatting and costs follow. Rows set aside stay
 * in the table until RemoveRowsOutOfPeriod or the destructor, so the table must outlive the build.
 */
#include "foundation/cmankicalc.h"
#include "foundation/form_values.h"
#include "platform/values/vb.h"
#include "reminders/screen/fqv2xdp11_rows.h"

#include <algorithm>
#include <utility>

namespace garavio::reminders {

bool readsAsZero(const QString& text) {
    // The texts asked most are told without a conversion: a date's (no number's text holds a
    // slash) and a code's plain digits (zero when every digit is).
    if (text.contains(u'/') || text.contains(u'\uFF0F')) {
        return false;
    }
    // The sign is dropped because it cannot change the answer: "-00" leaves "00" and reads as
    // zero, "20240401" does not. A lone "-" leaves nothing and goes on to the conversion.
    const QStringView digits = QStringView(text).sliced(text.startsWith(u'-') ? 1 : 0);
    if (!digits.isEmpty() && digits.size() <= 14 &&  // more may overflow the conversion's amount
        std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == u'0'; });
    }
    // Empty texts, decimals such as "0.0" and digit strings longer than 14 get this far; a text
    // that is not numeric does not count as zero.
    const gv::Value value = TextToValue(text);
    return gv::vb::isNumeric(value) && gv::vb::cdbl(value) == 0;
}

ReminderListColumns::ReminderListColumns(const gv::RowTable& list) {
    auto col = [&list](const char* key) { return list.ColIndex(QString::fromLatin1(key)); };
    rank = col("TUser-Rank");
    rankColor = col("TUser-RANKCOLOR");
    dm = col("TVehi-DM");
    sortManki = col("SortManki");
    tenMonth = col("TVehi-TenMonth");
    tenkenManki = col("TenkenMankiBi");
    shakenManki = col("ShakenMankiBi");
    yukoNen = col("TVehi-YukoNen");
    firstYukoNen = col("TVehi-1stYukoNen");
    shodo = col("SHODO");
    ruibetu1 = col("TVehi-Ruibetu1");
    ruibetu2 = col("TVehi-Ruibetu2");
    plateRikuNM = col("TVehi-PlateRikuNM");
    plateBunrui = col("TVehi-PlateBunrui");
    plateKana = col("TVehi-PlateKana");
    plateNo = col("TVehi-PlateNo");
    // The selected columns tell the kind of list: with TenkenMankiBi present it is a check list
    // and the TM_ columns are used, otherwise the SM_ ones.
    const bool checkList = tenkenManki >= 0;
    eraParts = checkList ? std::array<int, 3>{col("TM_GGEE"), col("TM_MM"), col("TM_DD")}
                         : std::array<int, 3>{col("SM_GGEE"), col("SM_MM"), col("SM_DD")};
    otherDates = {col("Tvehi-NoxDT"), col("ZenShakenBi"), col("ZenTenkenBi"), col("ZenIppanBi")};
    // The order counts: CollectPreviousWorks walks the slots in this order and keeps the earlier
    // one when two works share a day.
    const std::array<int, 16> kinds = {1, 2, 6, 7, 11, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 99};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // Kinds are padded to two digits, so kind 1 gives Zen01Bi, Zen01NM and Zen01KM.
        const QString zen = QStringLiteral("Zen%1").arg(kinds[i], 2, 10, QLatin1Char('0'));
        previousWorks[i] = {list.ColIndex(zen + QStringLiteral("Bi")),
                            list.ColIndex(zen + QStringLiteral("NM")),
                            list.ColIndex(zen + QStringLiteral("KM"))};
    }
    finalAction = col("FinalAction");
    // The first text builds the cost set's field and the code, name and tax columns; the amount
    // column follows no such pattern and is given in full. "Insi" gives THiyoCtl-Insi and
    // InsiHiyoCD, with TVehi-InsiDai as the amount.
    const std::array<std::pair<const char*, const char*>, 8> costSlots = {{{"JuryoZei", "TVehi-JuryoZei"},
                                                                           {"Jibaiseki", "TVehi-Jibaiseki"},
                                                                           {"Insi", "TVehi-InsiDai"},
                                                                           {"DaikoRyo", "TVehi-DaikoRyo"},
                                                                           {"Etc1", "Etc1HiyoGaku"},
                                                                           {"Etc2", "Etc2HiyoGaku"},
                                                                           {"Etc3", "Etc3HiyoGaku"},
                                                                           {"Etc4", "Etc4HiyoGaku"}}};
    for (std::size_t i = 0; i < costSlots.size(); ++i) {
        const QString slot = QString::fromLatin1(costSlots[i].first);
        costs[i] = {QStringLiteral("THiyoCtl-") + slot, list.ColIndex(slot + QStringLiteral("HiyoCD")),
                    list.ColIndex(slot + QStringLiteral("HiyoNM")),
                    list.ColIndex(slot + QStringLiteral("HiyoZei")), col(costSlots[i].second)};
    }
    juryoZeiCD = col("TVehi-JuryoZeiCD");
    jibaisekiCD = col("TVehi-JibaisekiCD");
    jibaiBCD = col("TVehi-JibaiBCD");
    insiDaiMode = col("TVehi-InsiDaiMode");
    daikoRyoMode = col("TVehi-DaikoRyoMode");
    ryokinCL = col("TVehi-RyokinCL");
    syoHasu = col("TUser-SyoHasu");
    shubetu = col("TVehi-Shubetu");
    youto = col("TVehi-Youto");
    jikaKubun = col("TVehi-JikaKubun");
    souJuryo1 = col("TVehi-SouJuryo1");
    souJuryo2 = col("TVehi-SouJuryo2");
    souJuryo3 = col("TVehi-SouJuryo3");
    nenryo = col("TVehi-Nenryo");
    exGas = col("TVehi-ExGas");
    fuelCost = col("TVehi-FuelCost");
    hybrid = col("TVehi-Hybrid");
    jryouKGNM = col("JryouKGNM");
    etcHiyoZeiSum = col("EtcHiyoZeiSum");
    hiyoTax = col("HiyoTax");
    hiyoSum = col("HiyoSum");
}

// The column positions are taken here, so the list must have its columns before the build is made.
// An empty checkInterval is allowed; ApplyIntervalRules then uses 999, which matches none of its
// rules.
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

ReminderListBuild::~ReminderListBuild() {
    RemoveRowsOutOfPeriod();
}

// The exchange empties the queue, so the destructor's call after an explicit one removes nothing;
// the old row numbers would by then point at other rows.
void ReminderListBuild::RemoveRowsOutOfPeriod() {
    list_.removeRows(std::exchange(outOfPeriod_, {}));
}

// The due date comes first because FormatRowDueDate later replaces the inspection expiry's data
// with era text. MarkRowDm stands after the period test so that its counts cover kept rows alone.
bool ReminderListBuild::VisitRow(int row) {
    const gv::OaDate due = DueDate(row);
    FormatRowRank(row);
    FormatRowRuibetu(row);
    if (!InPeriod(due)) {
        outOfPeriod_.append(row);
        return false;
    }
    MarkRowDm(row);
    FormatRowPlate(row);
    FormatRowShodo(row);
    SetSortManki(row, due);
    FormatRowDueDate(row, due);
    if (tenken_) {
        FormatDateCell(row, cols_.shakenManki);
    } else {
        SetHiyoCodes(row);
        CalcStatutoryCosts(row, due);
        CalcOtherCosts(row);
        ApplyWeightTaxSpecialMeasure(row, due);
        SumRowCosts(row);
    }
    CollectPreviousWorks(row);
    for (int col : cols_.otherDates) {
        FormatDateCell(row, col);
    }
    return true;
}

gv::OaDate ReminderListBuild::CalcRowDueDate(int row) const {
    const gv::Value reference = QVariant::fromValue(from_);
    if (tenken_) {
        return services_.manki->CalcTenken(QVariant::fromValue(dateOf(row, cols_.shakenManki)),
                                           QVariant::fromValue(dateOf(row, cols_.tenkenManki)),
                                           list_.data(row, cols_.yukoNen),
                                           list_.data(row, cols_.firstYukoNen), list_.data(row, cols_.shodo),
                                           list_.data(row, cols_.tenMonth), rollForward_, false, reference);
    }
    return services_.manki->CalcShaken(QVariant::fromValue(dateOf(row, cols_.shakenManki)),
                                       list_.data(row, cols_.yukoNen), list_.data(row, cols_.shodo),
                                       rollForward_, false, reference);
}

gv::OaDate ReminderListBuild::DueDate(int row) const {
    const gv::OaDate due = CalcRowDueDate(row);
    return tenken_ ? ApplyIntervalRules(row, due) : due;
}

// Although const, this writes 12 into the row's interval cell, which CalcRowDueDate reads, so a
// second call may start from a different interval. With an expiry in September and a check due in
// September, the row becomes yearly and is dropped if 3 or 6 was chosen.
gv::OaDate ReminderListBuild::ApplyIntervalRules(int row, gv::OaDate due) const {
    const std::int32_t chosen = checkInterval_ ? checkInterval_() : 999;
    // A row without an expiry reads as date zero, whose month is December, as the calculator's
    // dates always did.
    const int expiryMonth = dateOf(row, cols_.shakenManki).month();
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

// Only string cells are cached, keyed by their exact text; other values are converted directly.
// The cache is mutable so that the const due-date methods can fill it.
gv::OaDate ReminderListBuild::dateOf(int row, int col) const {
    const gv::Value value = list_.data(row, col);
    if (value.typeId() != QMetaType::QString) {
        return gv::vb::cdate(value);
    }
    const QString stored = value.toString();
    auto known = dates_.constFind(stored);
    if (known == dates_.cend()) {
        known = dates_.insert(stored, gv::vb::cdate(value));
    }
    return *known;
}

bool ReminderListBuild::cellReadsAsZero(int row, int col) const {
    // Most date cells of a row are empty (works the vehicle never had): told without a text.
    return !list_.hasText(row, col) || readsAsZero(list_.text(row, col));
}

// Date zero, 30 December 1899, is how the interval rules reject a row: it falls before the start
// of a present-day period.
bool ReminderListBuild::InPeriod(gv::OaDate due) const {
    return from_ <= due && due <= to_;
}

// The cell gets the date both as text and as a typed value. An inspection row without an expiry
// keeps its sort cell as loaded.
void ReminderListBuild::SetSortManki(int row, gv::OaDate due) {
    if (!tenken_ && cellReadsAsZero(row, cols_.shakenManki)) {
        return;
    }
    const gv::Value value = QVariant::fromValue(due);
    list_.setText(row, cols_.sortManki, gv::vb::cstr(value));
    list_.setData(row, cols_.sortManki, value);
}

}  // namespace garavio::reminders
