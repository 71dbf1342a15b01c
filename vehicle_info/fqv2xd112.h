#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/result_columns.h"
#include "platform/suite/record.h"
#include "platform/ui/form.h"
#include "platform/values/value.h"
#include "vehicle_info/mqv2xd112.h"

namespace gv::db {
class Connection;
}
namespace gv::outside {
class CustomerPickerLibrary;
class HandOffLibrary;
class OutsideLibrary;
class PendingWorkLibrary;
class PostalCodeLibrary;
class VehiclePickerLibrary;
class VoucherLibrary;
class VoucherListLibrary;
}  // namespace gv::outside
namespace gv::suite {
class clsCCOL;
class DbAccess;
class SysHelper;
class SysOption;
}  // namespace gv::suite
namespace gv::ui {
class Check;
class CloseTimer;
class CommandBar;
class Control;
class CmdBtn;
class Combo;
class Field;
class Frame;
class ImageList;
class Kana;
class Label;
class Num;
class Option;
class Timer;
}  // namespace gv::ui
namespace garavio {
class CMankiCalc;
class CQV2CCMNVEHI;
class CTTax;
}  // namespace garavio

namespace garavio::vehicle_info {

using gv::suite::Record;

// The vehicle form: one vehicle (TVehiInfo) as its inspection certificate reads, with its
// parties (customer, billing customer, owner, user, place of use), due dates, mileage and the
// cost strip, in one of four screen modes. It reads the vehicle when it loads and shows it.
class FQV2XD112 : public gv::ui::Form {
  public:
    FQV2XD112();
    ~FQV2XD112() override;

    // --- controls ------------------------------------------------------------------------
    gv::ui::Item<gv::ui::Frame> Picture1{this, u"Picture1"};
    gv::ui::Array<gv::ui::Label> xLabel{this, u"xLabel"};
    gv::ui::Array<gv::ui::Label> Label1{this, u"Label1"};
    gv::ui::Array<gv::ui::Field> xFVehi{this, u"xFVehi"};
    gv::ui::Array<gv::ui::Num> xNVehi{this, u"xNVehi"};
    gv::ui::Array<gv::ui::Num> xNRVehi{this, u"xNRVehi"};
    gv::ui::Array<gv::ui::Combo> xCVehi{this, u"xCVehi"};
    gv::ui::Array<gv::ui::CmdBtn> xfCmdBtn{this, u"xfCmdBtn"};
    gv::ui::Array<gv::ui::CmdBtn> xfCmdBtn1{this, u"xfCmdBtn1"};
    gv::ui::Array<gv::ui::Frame> Frame2{this, u"Frame2"};
    gv::ui::Array<gv::ui::Frame> Frame3{this, u"Frame3"};
    gv::ui::Array<gv::ui::Check> xCheck1{this, u"xCheck1"};
    gv::ui::Array<gv::ui::Field> xSyInfo{this, u"xSyInfo"};
    gv::ui::Array<gv::ui::Field> xSiInfo{this, u"xSiInfo"};
    gv::ui::Array<gv::ui::Field> xHoInfo{this, u"xHoInfo"};
    gv::ui::Array<gv::ui::Option> xOption1{this, u"xOption1"};
    gv::ui::Array<gv::ui::Frame> Panel_Frame{this, u"Panel_Frame"};
    gv::ui::Array<gv::ui::CmdBtn> xCmdBtn1{this, u"xCmdBtn1"};
    gv::ui::Item<gv::ui::Frame> Frame1{this, u"Frame1"};
    gv::ui::Array<gv::ui::CmdBtn> xCmdBtn{this, u"xCmdBtn"};
    gv::ui::Item<gv::ui::Kana> xKana1{this, u"xKana1"};
    gv::ui::Item<gv::ui::Kana> xKana2{this, u"xKana2"};
    gv::ui::Item<gv::ui::ImageList> ImgListF01{this, u"ImgListF01"};
    gv::ui::Item<gv::ui::ImageList> ImgListF08{this, u"ImgListF08"};
    gv::ui::Item<gv::ui::Timer> Timer_Unload{this, u"Timer_Unload"};

    // --- the form's own state ------------------------------------------------------------
    std::int32_t screenMode() const { return mlngShowMode; }
    double vehiNo() const { return mdblVehiNo; }
    double userNo() const { return mdblUserNo; }
    double seikyuUserNo() const { return mdblSeikyuUserNo; }
    std::int32_t branchCode() const { return mlngBCODE; }
    const Record& vehicle() const { return mcolVehi; }
    gv::db::Connection& connection() { return *mcnVehiInfo; }

    // --- routines of the form ------------------------------------------------------------
    void FillComboFromSql();
    void LoadGuideTitles();
    void SetCategoryColors();
    // Reads the vehicle (reload flag 0) or shows the record in memory (any other flag).
    void VehiInfo_Display(double dblVehiNo, std::int16_t blnNoRead);
    void VehiSpec_Display();
    void UserInfo_Display(double number, std::int32_t section);
    void SetOwnerUserSameAs();
    void SetScreenMode(bool editing, std::int32_t mode);
    void xCVehi_Change(int index);

    // Copies the form into the vehicle record: 0, or -100 registration date, -101 first
    // registration, -102 NOx validity date not valid (the first failing one). Shows nothing.
    std::int32_t VehiInfo_Collect();
    // Stores only the seating, load and weight fields (xFVehi 8 to 18) as numbers.
    void CollectSpecFields();
    // A due date of the form as the save writes it: kind 1 inspection, else insurance. "Null"
    // for no date, "'yyyy/mm/dd'" for a valid one (0); -100 (kind 1) or -101 when not valid,
    // the literal then left as it was.
    std::int32_t GetDueDateSql(std::int16_t kind, QString& literal);
    // The derived weights: gross weight of an infant-carrying vehicle, first and second gross
    // weight, weight on the last axle. Nothing changes while the vehicle weight is 0 or less.
    // Each answers false, and leaves its result as it was, when the result would not fit the
    // whole-number column it is stored in.
    bool CalcGrossWeightChild();
    bool CalcGrossWeight1();
    bool CalcGrossWeight2();
    bool CalcRearAxleWeight();

    // The command bar: a click or function key of button index, and the mouse press that tells
    // whether the close button was pressed with Shift alone (the caller is asked to close too).
    void xCmdBtn_Click(int index);
    void NoteCloseShift(int index, int button, int shift, gv::ui::Twips x, gv::ui::Twips y);
    // Writes the vehicle row and its due-date history in one transaction; 0 saved (the number in
    // xFVehi 63 and vehiNo()), -100 no new number, 100 the edit lock is no longer this
    // workstation's, 111 no history serial, else minus the error number (reported). Anything but
    // 0 leaves the database as it was.
    std::int32_t VehiInfo_Setting(double dblVehiNo, bool& deletion);
    // One kind of due date (1 inspection, 2 insurance, 3 periodic check) inside the save's
    // transaction: 0, 111, or minus the error number.
    std::int32_t VehiInfo3_Setting(double dblVehiNo, std::int16_t kind);

  private:
    // An era date as entered: the era combo's code and the year, month and day fields.
    struct EraEntry {
        std::int32_t era = 0;
        std::int32_t year = 0;
        std::int32_t month = 0;
        std::int32_t day = 0;
    };
    EraEntry eraEntry(int era, int yearField, bool withDay) const;
    QString eraDateText(const EraEntry& entry) const;

    void formLoad();
    void formActivate();
    void formQueryUnload(gv::ui::Event& event);
    void formResize();
    void formUnload();
    void selectPanel(int index);
    void markGotFocus(gv::ui::Field& mark);

    void wireCommands();
    void runCommand(int index);
    void handOffCommand(int index);
    // False where the command ends early and its button stays disabled.
    bool lowerButtonCommand(int index);
    void handContext(gv::outside::OutsideLibrary& library, std::initializer_list<const char16_t*> members);
    void editCommand();
    void saveCommand();
    bool showsStoredEarlierSave();
    bool plateTaken();
    bool billingCustomerDeleted();
    void releaseEditLock();
    void tell(const QString& text);
    void refuse(const QString& text, gv::ui::Control& field);
    std::int32_t writeVehicle(double dblVehiNo, bool deletion);
    // The operator's login name as the vehicle's user columns hold it.
    QString stampUser();
    // When and by whom a save writes: the same for each row it writes.
    struct SaveStamp {
        QDateTime at;
        QString stamp;  // as the update-date columns hold it
        QString user;
    };
    SaveStamp saveStamp();
    std::int32_t writeDueHistory(double dblVehiNo, std::int16_t kind, const SaveStamp& saved);

    // A control the display pass fills and the record's column it shows (-1: none), worked out
    // once for the controls and the record's columns rather than found by name at every display.
    struct DisplayBinding {
        enum class Kind { BoundText, OtherText, Number, Combo };
        gv::ui::Control* control = nullptr;
        Kind kind = Kind::OtherText;
        gv::ui::Field* field = nullptr;  // of a bound text
        gv::ui::Num* number = nullptr;   // of a number
        int column = -1;
        bool textColumn = false;  // shown as stored, the field as long as the column
        bool dateColumn = false;  // left to the era fields
        long definedSize = 0;
        bool vehicleNumber = false;  // shown even when 0
    };
    void displayPass(bool withCombos);
    void bindDisplay();
    void showEraYear(int era, int yearField, std::int32_t year, std::int32_t month);
    void showEraDate(int era, int yearField, const gv::Value& date);
    void showCustomer();
    void showDueDates();
    void showMonthlyAverage();
    void showSpecNames();
    void feesAndTax();
    void premium();
    void weightTaxBranch();
    void JyuryoZei_Calc();
    void totalCosts();
    std::int32_t option(long number);
    std::int32_t itemData(int combo) const;
    gv::Value readValue(QStringView table, QStringView column, const QString& condition);
    QList<gv::Value> readValues(QStringView table, const QStringList& columns, const QString& condition);
    // A code the vehicle's record keeps, written as the number it is into a look-up's condition. A
    // number column of the file database can hold any text, which never becomes part of a
    // statement: such a code is said, naming its column, and answers nothing (no name is shown).
    std::optional<QString> codeInCondition(const gv::Value& code, QStringView column);

    std::unique_ptr<gv::suite::DbAccess> mobjDbAccess;
    std::unique_ptr<gv::suite::SysHelper> mobjSysHelper;
    std::unique_ptr<gv::suite::SysOption> moptSystem;
    std::unique_ptr<CQV2CCMNVEHI> gclsQV2XCCMNVEHI;
    std::unique_ptr<CMankiCalc> mclsMankiCalc;
    std::unique_ptr<CTTax> mclsTTax;
    std::unique_ptr<gv::db::Connection> mcnVehiInfo;
    Record mcolVehi;
    Record mcolSelf;
    Record mcolTenpo;
    std::vector<DisplayBinding> mDisplayBindings;
    // What the bindings were worked out from, held so that a change of either is seen (a list
    // held is the same list only while it is unchanged): the controls and the record's columns.
    QList<gv::ui::Control*> mBoundControls;
    QList<gv::db::Column> mBoundColumns;
    std::int32_t mlngShowMode = 0;
    double mdblUserNo = 0;
    double mdblVehiNo = 0;
    double mdblSeikyuUserNo = 0;
    std::int32_t mlngBCODE = 0;
    std::int32_t mlngTCODE = 0;
    std::unique_ptr<gv::ui::CloseTimer> mCloseTimer;
    std::unique_ptr<gv::ui::CommandBar> mCommandBar;
    // The check interval stored before the save replaced the row.
    std::int32_t mlngStoredTenMonth = 0;
    // Why the last save was refused, for the person; empty: the general failure message.
    QString mstrSaveRefusal;
    // Whether the last save failed for the lost connection to the server, which its error box
    // has said already.
    bool mblnSaveLostConnection = false;
    bool mintLoadOK = false;
    QString mstrLoginName;
    QString mstrComputerName;
    std::int32_t mlngListShowMode = 0;
    std::int16_t mintPickerIndex = 0;

    // --- field entry, pickers and the answers of the libraries the form opens --------------
  public:
    // A library the form hands off to, opened by a command: its entry class created by library
    // name as the interface bound, kept until it answers, its answer connected to the rule of
    // that library. A second opening replaces the object held. A library without an entry class
    // raises run-time error 429, an object of another class 13.
    gv::outside::HandOffLibrary* openHandOff(const QString& library);
    // The vehicle list opened in a list mode (1 list, 3 deleted vehicles).
    gv::outside::VehiclePickerLibrary* openVehicleList(std::int32_t listMode);
    gv::outside::PendingWorkLibrary* openPendingWork();
    gv::outside::VoucherListLibrary* openVoucherList();
    gv::outside::VoucherLibrary* openVoucher();
    // The row of small buttons above the command bar: the pressed one is disabled while its
    // command runs.
    void xCmdBtn1_Click(int index);
    // Opens the maintenance-information service's search for the vehicle's model code in the
    // browser; the service's address is the workstation's FAINESURL setting.
    void FainesIERun2();
    // Whether the entry object of a library the form opened is still held.
    bool holdsLibrary(const QString& library) const;
    // The close of a library the form opened that answers only its next step (lngNextProc): 1
    // closes this form too; otherwise the form shows itself again where that library hid it,
    // and the object is let go.
    void libraryClosed(const QString& library, std::int32_t lngNextProc);
    // Shows again what a voucher opened from here may have stored in the vehicle: its mileage
    // and its labour-point table.
    void vehicleAfterVoucher();
    // The owner-code picker's answer (twelve values; the first 1 when an owner was chosen).
    void ownerChosen(const gv::Value& owner);
    // The shared vehicle library object the form holds for its life (its pickers answer here).
    CQV2CCMNVEHI* vehicleLibrary() const { return gclsQV2XCCMNVEHI.get(); }
    std::int32_t ownerSelMode() const { return mlngOwnerSelMode; }
    const QString& ownerSelKey() const { return mstrOwnerSelKey; }
    std::int32_t userSelMode() const { return mlngUserSelMode; }
    const QString& userSelKey() const { return mstrUserSelKey; }

  private:
    void connectFieldEntry();
    void connectVehicleLibrary();
    void releaseLibraries();
    void closeWithLibrary();
    void restoreContext();
    void refreshDerivedCodes();

    // text fields: typed codes, look-ups and duplicate warnings
    void xFVehi_GotFocus(int index);
    void xFVehi_KeyPress(int index, gv::ui::Event& event);
    void xFVehi_LostFocus(int index);
    void officeTyped();
    void nameCodeTyped(int index);
    void customerTyped();
    void billingCustomerTyped();
    void frameNumberCheck();
    void typeDesignationChanged();
    void typeLookup();
    void ownerCodeTyped();
    void addressCodesTyped(int index);
    // Runs the weight calculations a changed weight field asks for; a field whose entry makes a
    // result too large for its column is refused: it gets back what it had, and a box says so.
    void weightsChanged(int index);
    void plateCheck();

    // combos that take codes
    void xCVehi_GotFocus(int index);
    void xCVehi_LostFocus(int index);
    void selectCode(int combo, const QString& code, bool emptyWhenNone);

    // field buttons, same-as buttons, readings, numeric fields and the page options
    void xfCmdBtn_Click(int index);
    void openCustomerPicker(int index, const QString& title);
    void openAddressPicker(int index, int firstCode);
    void xfCmdBtn1_Click(int index);
    void xNRVehi_LostFocus(int index);
    void xNVehi_GotFocus(int index);
    void xNVehi_LostFocus(int index);
    void limitDateParts(int index);
    // Refuses, once, an era date that is no day whose day the person just left for 登録.
    bool eraDatesAreDays();
    void xOption1_KeyDown(int index, gv::ui::Event& event);

    // answers of the pickers and of the libraries the form opens
    void makerChosen(bool chosen, const gv::Value& maker, const gv::Value& makerName,
                     const gv::Value& indexCode, const gv::Value& modelCode, const gv::Value& modelNameWide);
    void typeDesignationLooked(std::int32_t lngStatus);
    void addressChosen(bool chosen, const QStringList& codes, const QStringList& names);
    // The postal-code library object, made (its answer connected) when the form holds none,
    // handed this form's captions and the form as owner.
    gv::outside::PostalCodeLibrary& postalCodeLibrary();
    void customerChosen(std::int32_t lngNextProc, double dblSelUserCD, const QString& strSelUserName,
                        std::int32_t lngSelMode, const QString& strSelKey);
    void vehicleListClosed(std::int32_t lngNextProc, double gdblSelVehiCD);
    void pendingWorkClosed(std::int32_t lngNextProc, bool marking);
    void xCheck1_Click();
    void keepLibrary(const QString& library, std::unique_ptr<QObject> object);
    void releaseLibrary(const QString& library);

    std::unique_ptr<gv::outside::CustomerPickerLibrary> mclsQV2XD101;
    std::unique_ptr<gv::outside::PostalCodeLibrary> mclsQV2CZIP;
    // The other libraries the form opened, by library name, each until its answer.
    std::map<QString, std::unique_ptr<QObject>> mLibraries;
    std::int32_t mlngOwnerSelMode = 0;
    QString mstrOwnerSelKey;
    std::int32_t mlngUserSelMode = 0;
    QString mstrUserSelKey;
};

}  // namespace garavio::vehicle_info
