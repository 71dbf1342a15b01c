#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <tuple>

#include "platform/rows/row_table.h"
#include "platform/values/currency.h"
#include "platform/values/oa_date.h"

namespace gv::db {
class Connection;
}
namespace gv::suite {
class clsCCOL;
class SysHelper;
}  // namespace gv::suite
namespace gv::ui {
class Grid;
}  // namespace gv::ui
namespace garavio {
class CMankiCalc;
class CQV2CCMNVEHI;
struct JyuryozeiTokureiInput;
}  // namespace garavio

namespace garavio::reminders {

// One cost slot of an inspection row: the cost set's field that names its cost and the
// columns of its code, name, taxable flag and amount.
struct CostSlotColumns {
    QString field;
    int code = -1, name = -1, tax = -1, amount = -1;
};

// One previous-work kind's date, name and mileage columns.
struct PreviousWorkColumns {
    int date = -1, name = -1, km = -1;
};

// The columns the row steps read and write, found once by key after the rows were loaded
// (keys without regard to case); -1 for a column the list does not select.
struct ReminderListColumns {
    explicit ReminderListColumns(const gv::RowTable& list);

    int rank, rankColor, dm, sortManki;
    int tenMonth, tenkenManki, shakenManki;
    int yukoNen, firstYukoNen, shodo;
    int ruibetu1, ruibetu2;
    int plateRikuNM, plateBunrui, plateKana, plateNo;
    std::array<int, 3> eraParts;    // TM_ or SM_: era and year, month, day
    std::array<int, 4> otherDates;  // Tvehi-NoxDT, ZenShakenBi, ZenTenkenBi, ZenIppanBi
    std::array<PreviousWorkColumns, 16> previousWorks;
    int finalAction;
    // Inspection list: the four statutory slots, then the four other costs.
    std::array<CostSlotColumns, 8> costs;
    int juryoZeiCD, jibaisekiCD, jibaiBCD, insiDaiMode, daikoRyoMode, ryokinCL, syoHasu;
    int shubetu, youto, jikaKubun, souJuryo1, souJuryo2, souJuryo3, nenryo, exGas, fuelCost, hybrid;
    int jryouKGNM, etcHiyoZeiSum, hiyoTax, hiyoSum;
};

// The working values of one list build that its row steps share: the list, the list kind, the
// period, whether past due dates roll forward and the objects of the screen the steps call.
// Rows are visited one at a time by index; each step works on its own row only.
class ReminderListBuild {
  public:
    using SpecialMeasure =
        std::function<std::array<std::int32_t, 2>(const JyuryozeiTokureiInput&, gv::db::Connection*)>;
    struct Services {
        const gv::suite::SysHelper* helper = nullptr;
        const CMankiCalc* manki = nullptr;
        // The inspection list's costs: look-ups, the cost set and cost master, the tax rate and
        // the connection the special measure reads its table on.
        CQV2CCMNVEHI* vehicleLibrary = nullptr;
        const gv::suite::clsCCOL* costSet = nullptr;
        const gv::RowTable* costMaster = nullptr;
        gv::Currency taxRate;
        gv::db::Connection* connection = nullptr;
        // Decides the weight-tax special measure; the calculator's own when not given.
        SpecialMeasure specialMeasure;
    };

    ReminderListBuild(gv::RowTable& list, bool blnTenken, QDate from, QDate to, bool rollForward,
                      std::function<std::int32_t()> checkInterval, Services services);

    ReminderListBuild(const ReminderListBuild&) = delete;
    ReminderListBuild& operator=(const ReminderListBuild&) = delete;
    // A build cut short (an error, the person stopping it) still leaves only the rows it kept.
    ~ReminderListBuild();

    // Every step of the row loop on one row, in order. False when the row's due date lies
    // outside the period: the row leaves the list at RemoveRowsOutOfPeriod. Rows are visited
    // from the last up, so a row's number stays what it was loaded as until then.
    bool VisitRow(int row);
    // Takes the rows visited outside the period out of the list, all in one pass (one at a time
    // a long list closed up again over the rows kept below each: time that grew as its square).
    void RemoveRowsOutOfPeriod();

    // --- due date and period ----------------------------------------------------------------
    // The row's next due date (date zero for none): the next inspection expiry in the
    // inspection list, the next periodic check in the check list, both from the period's start.
    gv::OaDate CalcRowDueDate(int row) const;
    // The check list's interval rules: a due check in the inspection's month is the yearly one
    // (its interval becomes 12); rows the chosen interval does not list get date zero.
    gv::OaDate ApplyIntervalRules(int row, gv::OaDate due) const;
    // The due date the period test reads: the next due date, in the check list after its interval
    // rules. It reads the row's due dates, TVehi-TenMonth, the validity years and the first
    // registration alone (reminderDueItems), so a row of those columns alone is decided as the
    // whole row is.
    gv::OaDate DueDate(int row) const;
    // Whether the due date lies in the period, both ends included.
    bool InPeriod(gv::OaDate due) const;
    // The due date into the sort column (in the inspection list only when the row has an expiry).
    void SetSortManki(int row, gv::OaDate due);

    // --- identity texts -----------------------------------------------------------------------
    void FormatRowRank(int row);
    void FormatRowRuibetu(int row);
    void MarkRowDm(int row);
    void FormatRowPlate(int row);
    void FormatRowShodo(int row);

    // --- date texts -----------------------------------------------------------------------------
    void FormatRowDueDate(int row, gv::OaDate due);
    void FormatDateCell(int row, int col);
    void CollectPreviousWorks(int row);

    // --- costs of the inspection list ----------------------------------------------------------
    void SetHiyoCodes(int row);
    void CalcStatutoryCosts(int row, gv::OaDate due);
    void CalcOtherCosts(int row);
    void ApplyWeightTaxSpecialMeasure(int row, gv::OaDate due);
    void SumRowCosts(int row);

    const ReminderListColumns& columns() const { return cols_; }
    // The rows listed so far and those of them marked for mail (MarkRowDm).
    std::int32_t listed() const { return listed_; }
    std::int32_t marked() const { return marked_; }

  private:
    // A date cell's date and a date's era text, each worked out once a build for each stored text
    // or date: a year's list repeats a few hundred days over tens of thousands of rows, and reading
    // a date's text and naming its era is most of what a row's dates cost.
    gv::OaDate dateOf(int row, int col) const;
    // Whether a cell's text reads as 0 (readsAsZero): a date cell that holds no date.
    bool cellReadsAsZero(int row, int col) const;
    QString eraText(gv::OaDate date) const;
    void writeEraParts(int row, gv::OaDate due);
    // The fee of a cost code for a fee class, looked up once a build for each pair: the fee
    // master stands while the list is built, and a year's list would otherwise send a look-up for
    // each cost of every row.
    std::int32_t feeOf(const QString& code, const QString& priceClass);
    // The compulsory-insurance premium of a premium code and class for a number of months, alike
    // (the library's message of a premium not found is given once a build for each).
    std::int32_t premiumOf(const QString& code, const QString& category, const gv::Currency& months);

    gv::RowTable& list_;
    bool tenken_;
    gv::OaDate from_;
    gv::OaDate to_;
    bool rollForward_;
    std::function<std::int32_t()> checkInterval_;
    Services services_;
    ReminderListColumns cols_;
    // The taxable amount of the inspection row being visited.
    gv::Currency taxable_;
    // Rows visited outside the period, still to be removed.
    QList<int> outOfPeriod_;
    std::int32_t listed_ = 0;
    std::int32_t marked_ = 0;
    mutable QHash<QString, gv::OaDate> dates_;
    mutable QHash<double, QString> eraTexts_;
    // The texts and the data of the due date's era parts, by the due date.
    struct EraParts {
        std::array<QString, 3> texts;
        std::array<QString, 3> data;
    };
    QHash<double, EraParts> dueEraParts_;
    std::map<std::pair<QString, QString>, std::int32_t> fees_;
    std::map<std::tuple<QString, QString, std::int64_t>, std::int32_t> premiums_;
};

// True when a cell's text reads as the number 0: empty, or a number equal to 0. Such a date
// cell holds no date.
bool readsAsZero(const QString& text);

// The consumption tax of a taxable amount at a rate in percent, rounded by the customer's code.
gv::Currency reminderTax(gv::Currency rate, gv::Currency taxable, std::int16_t roundingCode);

// The order of the finished list: stable passes from the least significant key up, by the
// default keys and then the theme's order keys (last named first); then free merging of the
// list kind's columns and five spare rows.
void SortAndMergeRows(gv::ui::Grid& list, bool blnTenken, const QString& strThemeOrder);

}  // namespace garavio::reminders
