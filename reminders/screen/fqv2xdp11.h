#pragma once

#include <QDate>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/connection.h"
#include "platform/ui/form.h"
#include "platform/values/currency.h"
#include "reminders/screen/fqv2xdp11_rows.h"

namespace gv::db {
class Recordset;
}
namespace gv::suite {
struct UnreadableField;
class clsCCOL;
class DbAccess;
class SysHelper;
class SysOption;
}  // namespace gv::suite
namespace gv::ui {
class Check;
class CloseTimer;
class CmdBtn;
class Combo;
class Drop;
class Frame;
class Grid;
class Label;
class Num;
class Option;
class ProgressBar;
class Timer;
}  // namespace gv::ui
namespace gv::outside {
class HandOffLibrary;
class ThemeEditorLibrary;
}  // namespace gv::outside
namespace garavio {
class CMankiCalc;
class CQV2CCMNVEHI;
}  // namespace garavio

namespace garavio::reminders {

// The reminder screen: the list kind (車検 or 定期点検), a period of two era dates, the check
// interval, a saved search theme and the mail filters at the top; the result grid vsList that
// the list builder GetList fills; the counters and the twelve function-key buttons at the foot.
class FQV2XDP11 : public gv::ui::Form {
  public:
    FQV2XDP11();
    ~FQV2XDP11() override;

    // --- controls ------------------------------------------------------------------------
    gv::ui::Item<gv::ui::Frame> Picture2{this, u"Picture2"};
    gv::ui::Item<gv::ui::Frame> Picture1{this, u"Picture1"};
    gv::ui::Array<gv::ui::Option> Sw1{this, u"Sw1"};
    gv::ui::Array<gv::ui::Frame> vsPanel{this, u"vsPanel"};
    gv::ui::Array<gv::ui::Combo> xCDgg{this, u"xCDgg"};
    gv::ui::Array<gv::ui::Num> xNNkin{this, u"xNNkin"};
    gv::ui::Item<gv::ui::Drop> xDrop{this, u"xDrop"};
    gv::ui::Item<gv::ui::Combo> xSCombo{this, u"xSCombo"};
    gv::ui::Item<gv::ui::CmdBtn> xCmdBtn2{this, u"xCmdBtn2"};
    gv::ui::Item<gv::ui::Check> xCheck1{this, u"xCheck1"};
    gv::ui::Item<gv::ui::Check> xCOver{this, u"xCOver"};
    gv::ui::Item<gv::ui::Check> xAllCheck{this, u"xAllCheck"};
    gv::ui::Array<gv::ui::Check> xCDM{this, u"xCDM"};
    gv::ui::Item<gv::ui::Grid> vsList{this, u"vsList"};
    gv::ui::Item<gv::ui::Grid> vsTHiyoInfo{this, u"vsTHiyoInfo"};
    gv::ui::Item<gv::ui::Grid> mvsGuide{this, u"mvsGuide"};
    gv::ui::Array<gv::ui::Frame> Shape1{this, u"Shape1"};
    gv::ui::Array<gv::ui::Label> xLabel{this, u"xLabel"};
    gv::ui::Array<gv::ui::Num> xNSum{this, u"xNSum"};
    gv::ui::Item<gv::ui::Label> InfoLabel{this, u"InfoLabel"};
    gv::ui::Item<gv::ui::ProgressBar> ProgressBar1{this, u"ProgressBar1"};
    gv::ui::Item<gv::ui::Frame> Frame1{this, u"Frame1"};
    gv::ui::Array<gv::ui::CmdBtn> xCmdBtn{this, u"xCmdBtn"};
    gv::ui::Item<gv::ui::Timer> Timer1{this, u"Timer1"};
    gv::ui::Item<gv::ui::Timer> Timer_Unload{this, u"Timer_Unload"};

    // --- what the list builder uses of the screen ------------------------------------------
    gv::db::Connection& connection() { return mcnReminder; }
    gv::Currency taxRate() const { return mcurZeiPer; }
    const std::shared_ptr<gv::suite::clsCCOL>& costSet() const { return mclsTHiyoCtlInfo; }
    CQV2CCMNVEHI* vehicleLibrary() const { return mclsQV2XCCMNVEHI.get(); }
    // The theme editor object kept while the screen lives (made by the first list with a theme).
    gv::outside::ThemeEditorLibrary* themeEditor() const { return mclsQV2XDP001.get(); }
    // Decides the weight-tax special measure of the inspection list's rows in place of the
    // due-date calculator (which only exempts or not), for rates it does not give.
    void setSpecialMeasure(ReminderListBuild::SpecialMeasure measure) {
        mSpecialMeasure = std::move(measure);
    }

    // --- selection inputs -------------------------------------------------------------------
    // Appends the rows of the combo's list statement (code, name) as items: the name as text, the
    // code as item data and, right-aligned in five characters, in the second column. The first
    // call of the screen's life also loads the cost set and the cost master.
    void FillComboFromSql(gv::ui::Combo& combo);
    void InitSelectionCombos();
    // The date-part limits after a part of the period changed or was left (0-2 the start, 3-5 the
    // end).
    void xNNkin_DatePart(int index);
    void Sw1_Click(int index);

    // --- the list builder -----------------------------------------------------------------
    // Builds the list of the periodic-check kind (True) or the inspection kind into vsList.
    void GetList(bool blnTenken);
    // Leaves out of the list the rows with a figure beyond the money type (another program wrote
    // it), naming each vehicle and field to the person; the rest of the list is made.
    void LeaveOutUnreadableRows(gv::ui::Grid& list,
                                const std::vector<gv::suite::UnreadableField>& unreadable);
    // The mail condition of the two boxes (" WHERE …").
    QString MailCondition() const;
    // Reads into the list the view's rows that `conditions` selects (the mail condition, the month
    // filter, the theme's condition) and whose due date lies in the period as a row visit decides
    // it (ReminderListBuild::DueDate). First the few columns that decide it, of every row the
    // conditions select (a read that leaves the view's previous works out); then the whole rows of
    // the vehicles due, by their numbers, a chunk at a time, without the view's previous works,
    // which are read apart, the works of a chunk of vehicles in one statement: a list reads, loads
    // and visits whole only the vehicles it may list. strSQL holds each statement as it runs.
    void ReadDueRows(gv::ui::Grid& list, bool blnTenken, const QString& conditions, QDate from, QDate to,
                     bool rollForward, const ReminderListBuild::Services& services,
                     std::vector<gv::suite::UnreadableField>* unreadable, QString& strSQL);
    // The check interval chosen in xDrop (0 when none is).
    std::function<std::int32_t()> CheckIntervalChoice() const;
    // What the row visits use of the screen.
    ReminderListBuild::Services RowServices();
    // Appends the month filter of the period (and the check interval of xDrop).
    void AddMonthFilter(QString& strSQL, bool blnTenken, QDate from, QDate to) const;
    // Appends the chosen theme's condition and keeps its order list; False when the theme editor
    // refused the theme (no list is to be built).
    bool AddThemeCondition(QString& strSQL, QString& strThemeOrder);
    // The months of one check cycle from a month: "11,2,5,8" for a cycle of 3 from November.
    static QString GetCycleMonths(std::int32_t cycle, std::int16_t month);
    // The per-workstation vehicle view, in brackets; and bare.
    QString viewName() const;
    // The refusals of a period that is none: a date that is no day, an end before the start;
    // each names the dates as they were entered.
    QString enteredPeriodDate(int end) const;
    QString unreadableDateMessage(int end) const;
    QString endBeforeStartMessage() const;
    // Both ends as entered, to tell whether the period is still the one the list was extracted for.
    QString enteredPeriod() const { return enteredPeriodDate(0) + u'～' + enteredPeriodDate(1); }
    QString bareViewName() const;
    // Makes the view again when it is gone (an upgrade of the server's tables drops it); False,
    // having told the operator (and the error log why), when it cannot be made.
    bool MakeViewWhenGone();
    // Titles and layout of the list's columns (the statements run on rsList, quoted by strSQL).
    void SetGuideColumnTitles(gv::db::Recordset& rsList, QString& strSQL, const gv::suite::clsCCOL& loader);
    void SetPreviousWorkTitles(gv::db::Recordset& rsList, QString& strSQL);
    void ApplyColumnLayout(bool blnTenken);

    // --- the mailing marks ----------------------------------------------------------------
    // Toggles the mark of the current row when it is a listed row.
    void vsList_DblClick();
    // Marks every listed row ○ (True) or × and sets the print count to match.
    void MarkAllRows(bool mark);
    // Marks × every listed vehicle with a live reservation for the coming work of the list's
    // kind (inspection or check) dated after 45 days before the period starts.
    void ExcludeReservedVehicles(bool blnTenken);

    // --- hand-offs --------------------------------------------------------------------------
    // Hands the list to the postcard (button 4), label (5) or envelope (6) output.
    void ShowMailOutput(int index);
    // Opens the intake status of the current listed row's vehicle (or customer).
    void ShowIntakeStatus();
    // 条件: opens the search-theme editor at the chosen theme.
    void xCmdBtn2_Click();

    // Whether a list was built (its first row is listed), and whether a row is listed: told by
    // the row's mark, ○ or ×, whatever its customer's name holds.
    bool listIsFilled();
    bool isListedRow(int row);

  private:
    void formLoad();
    void formActivate();
    void formKeyDown(gv::ui::Event& event);
    void formUnload();
    void timer1Tick();
    void wireInputs();
    void wireCommands();
    void xCmdBtn_Click(int index);
    bool firstRowHasDueDate();
    bool closeWithLibrary(std::int32_t lngNextProc);
    void intakeStatusClosed(std::int32_t lngNextProc);
    void mailOutputClosed(std::int32_t lngNextProc);
    void themeEditorClosed(std::int32_t lngNextProc);
    void NoteCloseShift(int index, int shift);
    void applyThemeLock();
    // ○ becomes × (count − 1); anything else becomes ○ (count + 1).
    void ToggleMark(int row, int markCol);
    void setDefaultPeriod();
    void readBranchSettings();
    void clearList();
    void eraComboKeyDown(gv::ui::Event& event);
    void comboKeyPress(gv::ui::Event& event);
    void eraComboLostFocus(int index);
    void themeComboLostFocus();

    gv::db::Connection mcnReminder;
    std::unique_ptr<gv::suite::DbAccess> mobjDbAccess;
    std::unique_ptr<gv::suite::SysHelper> mobjSysHelper;
    std::unique_ptr<gv::suite::SysOption> mobjSysOption;
    std::unique_ptr<CMankiCalc> mclsCMankiCalc;
    std::unique_ptr<CQV2CCMNVEHI> mclsQV2XCCMNVEHI;
    std::unique_ptr<gv::outside::ThemeEditorLibrary> mclsQV2XDP001;
    std::unique_ptr<gv::outside::HandOffLibrary> mclsQV2XD10J;
    std::unique_ptr<gv::outside::HandOffLibrary> mclsQV2XDPH51;
    std::shared_ptr<gv::suite::clsCCOL> mclsTHiyoCtlInfo;
    gv::Currency mcurZeiPer;
    std::unique_ptr<gv::ui::CloseTimer> mCloseTimer;
    // Whether a list is being built: only then does Ctrl+S ask it to stop.
    bool mblnBuilding = false;
    // The period the rows on screen were extracted for, as entered; empty when none was.
    QString mstrListedPeriod;
    ReminderListBuild::SpecialMeasure mSpecialMeasure;
};

}  // namespace garavio::reminders
