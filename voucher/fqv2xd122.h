#pragma once

#include <QPointer>
#include <QString>

#include <QDate>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "outside/voucher_print_source.h"
#include "platform/db/result_columns.h"
#include "platform/suite/record.h"
#include "platform/ui/form.h"
#include "platform/values/oa_date.h"

namespace gv {
class Currency;
}
namespace gv::db {
class Connection;
class Recordset;
}  // namespace gv::db
namespace gv::suite {
class DbAccess;
class SysHelper;
}  // namespace gv::suite
namespace gv::ui {
class Check;
class CommandBar;
class CloseTimer;
class CmdBtn;
class Combo;
class Field;
class Frame;
class Grid;
class Image;
class ImageList;
class InputControl;
class Label;
class Num;
class TextBox;
class Timer;
}  // namespace gv::ui
namespace gv::outside {
class QV2XD123;
class OutsideLibrary;
class HandOffLibrary;
class CustomerPickerLibrary;
class VehiclePickerLibrary;
class VehicleInfoLibrary;
class SupplementLibrary;
class SheetMetalLibrary;
class PendingWorkLibrary;
}  // namespace gv::outside
namespace garavio {
class CMankiCalc;
class CQV2CCMNVEHI;
}  // namespace garavio

namespace garavio::voucher {

class LineGrid;
namespace save {
class VoucherSave;
}

// The voucher form: header (voucher type, work group, branch, customer and vehicle, staff,
// rates, mileage, five era dates, kept oil), the line grid, the cost and totals strip, the
// auxiliary bar and the function bar. It opens a saved voucher, a new one or the reversal of a
// saved one in one of its screen modes, loads its records into the library's module state and
// keeps the header in step with the voucher type, the work group and the branch.
class FQV2XD122 : public gv::ui::Form, public gv::outside::VoucherPrintSource {
  public:
    FQV2XD122();
    ~FQV2XD122() override;

    // The print menus opened from this form offer the voucher shown: its stored state, printed
    // by the print command (F11).
    double shownVoucherNo() const override { return mdblDenNo; }
    void printShownVoucher() override { xCmdBtn_Click(10); }

    // --- controls ------------------------------------------------------------------------
    gv::ui::Array<gv::ui::Frame> vsPanel{this, u"vsPanel"};
    gv::ui::Array<gv::ui::Combo> xCDen{this, u"xCDen"};
    gv::ui::Array<gv::ui::Combo> xCDenK{this, u"xCDenK"};
    gv::ui::Array<gv::ui::Num> xNDen{this, u"xNDen"};
    gv::ui::Array<gv::ui::Field> xFDen{this, u"xFDen"};
    gv::ui::Array<gv::ui::Num> xNDate{this, u"xNDate"};
    gv::ui::Array<gv::ui::Frame> DenSFrame{this, u"DenSFrame"};
    gv::ui::Array<gv::ui::Frame> DateFrame{this, u"DateFrame"};
    gv::ui::Array<gv::ui::CmdBtn> xfCmdBtn{this, u"xfCmdBtn"};
    gv::ui::Item<gv::ui::Frame> Picture1{this, u"Picture1"};
    gv::ui::Item<gv::ui::Frame> Picture2{this, u"Picture2"};
    gv::ui::Item<gv::ui::Frame> Picture3{this, u"Picture3"};
    gv::ui::Item<gv::ui::Image> Image1{this, u"Image1"};
    gv::ui::Item<gv::ui::TextBox> xTDen{this, u"xTDen"};
    gv::ui::Array<gv::ui::Num> xNSum{this, u"xNSum"};
    gv::ui::Item<gv::ui::Label> ToolInfo{this, u"ToolInfo"};
    gv::ui::Item<gv::ui::Grid> vsDenpyo{this, u"vsDenpyo"};
    gv::ui::Item<gv::ui::Check> xCGenVisible{this, u"xCGenVisible"};
    gv::ui::Item<gv::ui::CmdBtn> xgCmdBtn{this, u"xgCmdBtn"};
    gv::ui::Array<gv::ui::CmdBtn> xCmdBtn1{this, u"xCmdBtn1"};
    gv::ui::Item<gv::ui::Frame> vsToolPanel{this, u"vsToolPanel"};
    gv::ui::Item<gv::ui::Check> xCMode{this, u"xCMode"};
    gv::ui::Array<gv::ui::CmdBtn> xToolBtn{this, u"xToolBtn"};
    gv::ui::Item<gv::ui::Frame> Frame1{this, u"Frame1"};
    gv::ui::Array<gv::ui::CmdBtn> xCmdBtn{this, u"xCmdBtn"};
    gv::ui::Item<gv::ui::Frame> PSubMenu{this, u"PSubMenu"};
    gv::ui::Array<gv::ui::CmdBtn> xSubToolBtn{this, u"xSubToolBtn"};
    gv::ui::Array<gv::ui::Grid> vsNavi{this, u"vsNavi"};
    gv::ui::Item<gv::ui::Grid> vsTDenEmploInfo{this, u"vsTDenEmploInfo"};
    gv::ui::Item<gv::ui::Grid> vsTDenBaseSInfo{this, u"vsTDenBaseSInfo"};
    gv::ui::Item<gv::ui::Grid> vsTDenBaseSInfoB{this, u"vsTDenBaseSInfoB"};
    gv::ui::Item<gv::ui::Grid> vsTPRate{this, u"vsTPRate"};
    gv::ui::Item<gv::ui::Grid> vsTDenAfterInfo{this, u"vsTDenAfterInfo"};
    gv::ui::Item<gv::ui::Grid> vsTDenDAfterB{this, u"vsTDenDAfterB"};
    gv::ui::Item<gv::ui::Grid> vsDenIF{this, u"vsDenIF"};
    gv::ui::Item<gv::ui::Timer> Timer1{this, u"Timer1"};
    gv::ui::Item<gv::ui::Timer> Timer_Unload{this, u"Timer_Unload"};
    gv::ui::Item<gv::ui::ImageList> ImageList{this, u"ImageList"};

    // --- the form's own state ------------------------------------------------------------
    std::int32_t screenMode() const { return mlngShowMode; }
    double denNo() const { return mdblDenNo; }
    double vehiNo() const { return mdblVehiNo; }
    double userNo() const { return mdblUserNo; }
    std::int32_t branchCode() const { return mlngBCODE; }
    std::int32_t storeCode() const { return mlngTCODE; }
    gv::db::Connection& connection() { return *mCon; }

    // --- routines of the form (called by the form itself and by its dialogs) --------------
    void SetScreenMode(bool editing, std::int32_t mode);
    // The window's title: the vehicle and the voucher type as they stand, and the state.
    void showCaption();
    void LoadTagLists(int start);
    void LoadComboList(gv::ui::Combo& combo, gv::db::Recordset& rs);
    void NaviList_Setup(gv::ui::Combo& combo);
    void DenInfo_Get(double dblDenNo, std::int32_t& lngMode);
    void TSelfInfo_Get(std::int32_t branch);
    void TTenpoInfo_Get(std::int32_t branch, std::int32_t store);
    void THiyoInfo_Get();
    void TDenHiyoInfo_Get(double number, std::int32_t& mode);
    void TDenSumInfo_Get(double number, std::int32_t& mode);
    void TDenPlus_Get(double number);
    void TDenSample_Get(double number);
    void DenTotal_Disp();
    void DenHiyo_Disp();
    void JyuryoZei_Get();
    void TVehiInfo_Get(double number, bool intoHeader);
    QString TUserInfo_Get(double number, bool intoHeader, double& billingParty);
    void VehiToDen_Set();
    void VehiManki_Get(double number);
    bool Hikiate_Get(double number, double depositNo);
    gv::Currency LastKm_Get(double vehicleNo);
    void KeepOil_Calc();
    std::int32_t AftCount_Get(double vehicleNo, double customerNo);
    void xCDen_Change(int index);
    void xCDenK_Change(int index);
    int ComboIndexOfBranch(std::int32_t branch, std::int32_t store, const gv::ui::Combo& combo) const;
    void KeepOilLine();

    // The line grid's operations (voucher/lines/).
    LineGrid& lines() { return *mLines; }
    // The selection library of the line grid while a request needs it.
    std::unique_ptr<gv::outside::QV2XD123> gclsQV2XCSEL;
    // The file the sheet-metal input wrote its lines to; the save deletes it once committed.
    QString mstrImportFile;

    // Members of the line grid's subsystem that the shell calls; they do what the shell needs
    // of them until the line editing comes.
    void TDenDetInfo_Get(double number, std::int32_t& mode);

    // --- the header into the voucher record, and the header's entry rules ----------------
    // Writes the header into gcolDenBase: 0 done, 100 done with the inspection due date
    // recomputed from the completion date, -100 ... -500 the estimate, reservation, intake,
    // completion or sales date is no era date (the dates before it are written). A skip flag
    // other than 0 leaves the due dates alone.
    std::int32_t DenHeader_Put(std::int16_t intSkipShaken);
    // The work group's class held by the line grid's heading line (1 inspection work).
    std::int32_t workGroupClass() const;
    void xNDate_Change(int index);
    void xNDate_GotFocus(int index);
    void xNDate_LostFocus(int index);
    void xNDen_Change(int index);
    void xFDen_KeyDown(int index, int keyCode, int shift);

    // --- the command bar, the auxiliary bar and the header buttons -----------------------
    // A press of the function bar's button (from code too): ignored while a command runs; the
    // command starts half a second after the press.
    void xCmdBtn_Click(int index);
    // The mouse on the bar: Shift alone on the close button asks the caller to close as well.
    void NoteCloseShift(int index, int button, int shift, gv::ui::Twips x, gv::ui::Twips y);
    void xCmdBtn1_Click(int index);
    void xfCmdBtn_Click(int index);
    // Saves the voucher in one transaction: 0 committed, anything else rolled back. A routine
    // set with setSaveRoutine stands in for the save (tests of the register close).
    std::int32_t DenInfo_Setting();
    void setSaveRoutine(std::function<std::int32_t()> routine) { mSaveRoutine = std::move(routine); }
    // 10 once the supplement closed confirmed (the save then applies its key codes).
    std::int32_t plusCloseBtn() const { return mlngPlusCloseBtn; }
    // Whether the last answer of the labour-point picker chose a table (the save then keeps
    // it in the vehicle master).
    bool tensuSelected() const { return mblnTensuSelect; }
    gv::ui::Form* totalsDialog() const { return mfrmQV2XD122_1; }
    // Whether the voucher's billing customer has been deleted, said in a box naming who deleted
    // it; the billing-customer field turns red while it is, back to the form colour when not.
    bool billingCustomerDeleted();

  private:
    friend class LineGrid;
    friend class save::VoucherSave;

    void wireHeaderKeys();
    void wireFieldEvents();
    void wireCommands();
    void wirePickers();
    void runCommand(int index);
    void editCommand();
    void totalsCommand();
    void resetCostItems();
    void expandHeader();
    void toggleRemarks();
    void handOffCommand(int index);
    void handTitlesAndOperator(gv::outside::OutsideLibrary& library,
                               std::initializer_list<QStringView> codes);
    void releaseEditLock(double number);
    void openTotalsDialog();
    void registerClose();
    bool saveVoucher(bool refreshWeightTax);
    bool openPostSave();
    void rebuildPriceData();
    void closeWithLibrary();
    void backToLines();
    void libraryClosed(const QString& library, std::int32_t lngNextProc);
    void customerChosen(std::int32_t lngNextProc, double dblSelUserCD, std::int32_t lngSelMode,
                        const QString& strSelKey);
    void vehicleChosen(std::int32_t lngNextProc, double dblSelUserCD, double gdblSelVehiCD);
    void supplementClosed(std::int32_t lngNextProc);
    void postSaveClosed();
    QString modelNameOf(const gv::suite::Record& vehicle, const QString& current);
    void lineRowAtLeastTwo();
    void selectionPicker(int index);
    std::int32_t headerDateInto(int group);
    std::int32_t moveDueDates();
    std::optional<QDate> headerDate(int group) const;
    // Refuses a header date that is no day (2月30日) where a command reads the dates, as leaving
    // its day does, without saying it twice when leaving the day has just said it.
    bool headerDatesAreDays();
    // Refuses a header date given only in part (a day cleared), naming it, where a command reads
    // the dates: it would otherwise be stored as no date.
    bool headerDatesAreWhole();
    void showHeaderDate(int group, QDate date);
    void formLoad();
    void formActivate();
    void formQueryUnload(gv::ui::Event& event);
    void formResize();
    void formUnload();
    void timer1Tick();
    void applyCompanySwitches();
    void showHeader(gv::db::Recordset& headerRs);
    // The form's controls as a load of the header meets them: an input control's key settings
    // and a bound control's kind, sorted out once and again only when the form's controls change.
    struct HeaderControl {
        gv::ui::Control* control;
        gv::ui::InputControl* input;  // null unless the control takes input
        bool list;                    // a combo box among the inputs
        gv::ui::Num* number;
        gv::ui::Field* text;
        gv::ui::Combo* combo;
        int place;  // of the control's field in the header record's columns (-1: none)
    };
    std::vector<HeaderControl>& headerControls();
    void workGroupStep(bool& stop);
    bool openRs(gv::db::Recordset& rs, const QString& sql);
    std::int32_t option(long number);
    gv::Currency weightTax(bool& coloured, int box);

    std::unique_ptr<gv::suite::DbAccess> mclsDbAccess;
    std::unique_ptr<gv::suite::SysHelper> mclsSysHelper;
    std::unique_ptr<CMankiCalc> mclsMankiCalc;
    std::unique_ptr<CQV2CCMNVEHI> gclsQV2XCCVEHI;
    std::unique_ptr<gv::db::Connection> mCon;
    std::int32_t mlngShowMode = 0;
    double mdblDenNo = 0;
    double mdblUserNo = 0;
    double mdblVehiNo = 0;
    std::int32_t mlngBCODE = 0;
    std::int32_t mlngTCODE = 0;
    bool mblnDenAfterInfo = false;
    bool mblnStartUp = false;
    bool mblnOptionDataSet = false;
    gv::OaDate mdtmPMngDate;
    QString mstrLoginName;
    QString mstrComputerName;
    QList<gv::ui::Control*> mHeaderControlsOf;  // the form's list they were sorted out of, shared
    std::vector<HeaderControl> mHeaderControls;
    QList<gv::db::Column> mHeaderPlacesOf;  // the header record's columns the places were found in
    QString mstrStateLabel;  // the state the title names: ≪伝票訂正≫, ≪伝票参照≫, ≪伝票新規登録≫
    bool naviWidened_[5] = {};
    std::unique_ptr<LineGrid> mLines;
    // The due dates as they were before DenHeader_Put first moved them, and as it left them.
    struct DueDateMove {
        gv::OaDate shakenBefore;
        gv::OaDate jibaiBefore;
        gv::OaDate shakenAfter;
        gv::OaDate jibaiAfter;
    };
    std::optional<DueDateMove> mDueDateMove;

    std::unique_ptr<gv::ui::CommandBar> mCommandBar;
    std::unique_ptr<gv::ui::CloseTimer> mCloseTimer;
    // The libraries the form opened, each until its answer releases it.
    std::unique_ptr<gv::outside::HandOffLibrary> mclsQV2XD102;
    std::unique_ptr<gv::outside::VehicleInfoLibrary> mclsQV2XD112;
    std::unique_ptr<gv::outside::HandOffLibrary> mclsQV2XD10J;
    std::unique_ptr<gv::outside::SheetMetalLibrary> mclsQV2BKINPUT;
    std::unique_ptr<gv::outside::HandOffLibrary> mclsQV2XD601;
    std::unique_ptr<gv::outside::HandOffLibrary> mclsQV2XD602;
    std::unique_ptr<gv::outside::HandOffLibrary> mclsQV2XD351;
    std::unique_ptr<gv::outside::HandOffLibrary> mclsQV2XD12SL;
    std::unique_ptr<gv::outside::PendingWorkLibrary> mclsQV2XD122A;
    std::unique_ptr<gv::outside::CustomerPickerLibrary> mclsQV2XD101;
    std::unique_ptr<gv::outside::VehiclePickerLibrary> mclsQV2XD111;
    std::unique_ptr<gv::outside::SupplementLibrary> mclsQV2XD12K;
    QPointer<gv::ui::Form> mfrmQV2XD122_1;
    std::function<std::int32_t()> mSaveRoutine;
    // The billing-customer picker's last selection mode and search key, handed back to it.
    std::int32_t mlngSelMode = 0;
    QString mstrSelKey;
    std::int32_t mlngPlusCloseBtn = 0;
    bool mblnTensuSelect = false;
};

}  // namespace garavio::voucher
