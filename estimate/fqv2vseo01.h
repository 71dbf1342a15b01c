#pragma once

#include <QHash>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

#include "platform/suite/record.h"
#include "platform/ui/form.h"
#include "platform/values/value.h"

namespace gv {
class Currency;
}
namespace gv::db {
class Connection;
class Recordset;
}  // namespace gv::db
namespace gv::outside {
class CustomerEntryLibrary;
class CustomerPickerLibrary;
class DeliveryLibrary;
class HandOffLibrary;
class OrderLink;
class PostalCodeLibrary;
class VehiclePickerLibrary;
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
class CmdBtn;
class Combo;
class Field;
class Frame;
class Grid;
class ImageList;
class Kana;
class Label;
class Num;
class Option;
class Tel;
class TextBox;
class Timer;
class Zip;
}  // namespace gv::ui
namespace garavio {
class CJTax;
class CQV2CCMNVEHI;
class CSTax;
class CTTax;
}  // namespace garavio

namespace garavio::estimate {

// The holder a bound control of that kind shows and gathers for its table (DataMember, or the
// part of a combo's DataField before ":"); nullptr when the kind ignores that table.
gv::suite::Record boundHolder(const QString& kind, const QString& table);

// The item tax rates of the header, and with them the trade-in's.
inline constexpr QStringView kItemTaxRates[] = {u"TVSE-BodyTaxRT", u"TVSE-AccessoryRT", u"TVSE-SPAccessoryRT",
                                                u"TVSE-AgencyRT",  u"TVSE-Free3RT",     u"TVSE-Free4RT"};
inline constexpr QStringView kTradeInTaxRate = u"TVSE-InVehiTaxRT";

// The estimate and order form: one vehicle-sales estimate or order with its customer, vehicle,
// prices, statutory costs, trade-in, payment plans and documents, shown as an estimate or an
// order and in one of its screen modes. Its routines are split by topic: the life cycle here,
// the design in _design, the modes in _modes, the lists and masters in _lists, the record load
// in _load and the display in _display.
class FQV2VSEO01 : public gv::ui::Form {
  public:
    FQV2VSEO01();
    ~FQV2VSEO01() override;

    // --- controls ------------------------------------------------------------------------
    gv::ui::Array<gv::ui::Label> xLVSInfo{this, u"xLVSInfo"};
    gv::ui::Array<gv::ui::Combo> xCVSK{this, u"xCVSK"};
    gv::ui::Array<gv::ui::Frame> DateFrame{this, u"DateFrame"};
    gv::ui::Array<gv::ui::Combo> xCDgg{this, u"xCDgg"};
    gv::ui::Array<gv::ui::Num> xNDate{this, u"xNDate"};
    gv::ui::Array<gv::ui::Num> xNTime{this, u"xNTime"};
    gv::ui::Item<gv::ui::Frame> MainFrame{this, u"MainFrame"};
    gv::ui::Array<gv::ui::Frame> SubFrame{this, u"SubFrame"};
    gv::ui::Array<gv::ui::Frame> Frame2{this, u"Frame2"};
    gv::ui::Array<gv::ui::Frame> Frame3{this, u"Frame3"};
    gv::ui::Array<gv::ui::Field> xFVS{this, u"xFVS"};
    gv::ui::Array<gv::ui::Num> xNVS{this, u"xNVS"};
    gv::ui::Array<gv::ui::Combo> xCVS{this, u"xCVS"};
    gv::ui::Item<gv::ui::Kana> xKana1{this, u"xKana1"};
    gv::ui::Item<gv::ui::Tel> xTel1{this, u"xTel1"};
    gv::ui::Item<gv::ui::Zip> xZip1{this, u"xZip1"};
    gv::ui::Item<gv::ui::TextBox> xText1{this, u"xText1"};
    gv::ui::Array<gv::ui::Option> xOption1{this, u"xOption1"};
    gv::ui::Array<gv::ui::Option> xOSM{this, u"xOSM"};
    gv::ui::Item<gv::ui::Check> xCheck1{this, u"xCheck1"};
    gv::ui::Array<gv::ui::CmdBtn> xVSCmd{this, u"xVSCmd"};
    gv::ui::Array<gv::ui::CmdBtn> xCmdBtn1{this, u"xCmdBtn1"};
    gv::ui::Item<gv::ui::Frame> Frame1{this, u"Frame1"};
    gv::ui::Array<gv::ui::CmdBtn> xCmdBtn{this, u"xCmdBtn"};
    gv::ui::Item<gv::ui::Grid> vsUserNavi{this, u"vsUserNavi"};
    gv::ui::Item<gv::ui::Label> LaNaviInfo{this, u"LaNaviInfo"};
    gv::ui::Item<gv::ui::Grid> vsLOAN{this, u"vsLOAN"};
    gv::ui::Item<gv::ui::Grid> vsTVSEstOrderItem{this, u"vsTVSEstOrderItem"};
    gv::ui::Item<gv::ui::Grid> vsTVSJidoushaZei{this, u"vsTVSJidoushaZei"};
    gv::ui::Item<gv::ui::Grid> vsTVSShutokuZanka{this, u"vsTVSShutokuZanka"};
    gv::ui::Item<gv::ui::ImageList> ImageList1{this, u"ImageList1"};
    gv::ui::Item<gv::ui::Timer> Timer_Unload{this, u"Timer_Unload"};

    // --- the form's own state ------------------------------------------------------------
    std::int32_t screenMode() const { return mlngShowMode; }
    double orderNo() const { return mdblOrderNo; }
    double userNo() const { return mdblUserNo; }
    bool connected() const { return mblnConnected; }
    gv::db::Connection& connection() { return *mcnEstOrder; }

    // --- modes ---------------------------------------------------------------------------
    // 0 shows the estimate, 1 the order; any other value only recolours.
    void SetEstimateOrderMode(int mode);
    void SetFormMode(bool editing, int screenMode);

    // --- lists and masters ---------------------------------------------------------------
    void FillLists();
    // Styles the combo and fills it from its list statement; the form's first call also loads
    // the own-company and store records, the loan, tax and residual grids and the branch combo.
    void LoadMasterList(gv::ui::Combo& combo);
    // Adds the rows of the branch query (branch, name, store) with a row for each branch that
    // has stores before its stores.
    void AddListItems(gv::ui::Combo& combo, gv::db::Recordset& rs);
    // The first item of the branch combo with that branch and store; -1 for none.
    int FindListIndex(std::int32_t branch, std::int32_t store, const gv::ui::Combo& combo) const;

    // --- the record --------------------------------------------------------------------
    // Loads the estimate (or prepares a new one) into the module records and shows it. An error
    // is traced and boxed; a load stopped early shows nothing.
    void GetEstOrder(double dblOrderNo, std::int32_t lngShowMode, std::int32_t lngNewMode);
    void GetTUserInfo(double dblUserNo, std::int16_t intMode);
    // Shows the module records; 1 after a vehicle was chosen (the displacement is recomputed).
    void ShowEstOrder(std::int16_t mode);
    // Remembers the stock vehicle and tells whether it is free for this estimate.
    std::int16_t CheckStockSold(const QString& vehicleId);
    // The picture of the stock vehicle for its auction sheet; "" when it has none on disk.
    QString GetStockPicturePath(const QString& vehicleId);
    // Whether the last GetEstOrder ran to its display.
    bool lastLoadComplete() const { return mLoadComplete; }

    // --- amounts, dates and loans while a person types ----------------------------------
    // The handlers of the amount fields (xNVS), the date parts (xNDate), the lists (xCVS) and
    // the cash or instalment choice; other code runs them directly with an index. A field set
    // by code to a new value runs its change handling as typing does.
    // The totals and the tax total from the amounts (and by the first activation).
    void SumConsumptionTax();
    // Every item's own tax at its rate again, then the totals: after the rates changed.
    void workOutTaxesAgain();
    // The payments, the principal, total ④ and the payment total from the fields they add up.
    void SumPayments();
    void forgetPlanTotals();
    void recomputeInstalments();
    void xNVS_Change(int index);
    void xNVS_GotFocus(int index);
    void xNVS_KeyDown(int index, int keyCode);
    void xNVS_LostFocus(int index);
    void xNDate_GotFocus(int index);
    void xNDate_Change(int index);
    void xNDate_LostFocus(int index);
    void xCVS_Change(int index);
    void xCVS_Click(int index);
    void xCVS_GotFocus(int index);
    void xCVS_KeyDown(int index, int& keyCode);
    void xCVS_KeyPress(int index, int& keyAscii);
    void xCVS_LostFocus(int index);
    void xOSM_Click(int index);
    // The instalments of a plan row (count field 21, 27, 33) or of the loan details (51) at the
    // loan company's rate: 0 computed or skipped, -100 no rate for that many payments.
    std::int32_t CalcInstalments(int index, std::int32_t loanCode, std::int16_t payments);
    // The loan company's commission rate (kind 0) or margin rate (kind 1) for that many
    // payments; 0 for an unknown company, count or kind.
    double GetLoanRate(std::int32_t loanCode, int kind, std::int32_t payments) const;
    // Empties the plan choice, the loan details, their dates and bank fields.
    void ClearLoanFields();
    // While the quick estimate wizard is open the body price does not recompute the
    // acquisition tax (wizardMode below).
    void setWizardMode(bool open) { mblnWizardMode = open; }

    // Copies the screen into the record set: the converted fields, then every bound control.
    // An error is traced and boxed; collected() then tells the caller not to save.
    void SetEstOrder();
    bool collected() const { return mblnCollected; }

    // The press of a button of the command bar (also what other code calls to run a command).
    void xCmdBtn_Click(int index);

    // --- look-ups while typing -----------------------------------------------------------------
    // The navigation grid with the customers whose name begins with the customer field's text, or
    // the vehicles whose chassis number begins with the chassis field's; hidden when none match.
    void GetUserNavi();
    void GetVehiNavi();
    // Brings every browser window showing the address to the front; a failure is only logged.
    void SearchIE(const QString& url);

    // --- a new record and its money ---------------------------------------------------------
    // Resets the header's keys and parts of it for a record made from another (1 the same
    // customer, 2 a copy).
    void InitNewKeys(std::int16_t mode);
    // A new estimate's starting values from the settings, the customer and the cost items.
    void EstOrederIni();
    // The branch's tax rounding (its Env1029, cut to the yen when never set) taken as the estimate's.
    void takeBranchRounding();
    // A copy is made on its own day: it takes the consumption tax rate in force (the settings'),
    // as a new estimate does, on the header and on every item taxed at the source's rate. True
    // when the rate changed, and the taxes are to be worked out again.
    bool takeTodaysTaxRate();
    // The money of one cost item (row 1 when no row carries the number) and the statutory costs of
    // the vehicle; refresh 1 shows the body price, fees and statutory total again.
    void SetCostItems(std::int32_t costItem, std::int16_t& refresh);
    // The amount under the estimate's tax setting: with tax added for mode 0 (and amounts that
    // include tax), as it is for mode 1 (which amounts before tax force), else 0.
    void CalcItemTax(gv::Currency& amount, std::int16_t& taxMode, gv::Currency& result);
    // Lays out the total and tax lines for amounts with tax (0) or before tax (1).
    void SetTaxTotalCaption(std::int32_t taxFlag, std::int32_t recalculate);

    // --- the save ------------------------------------------------------------------------
    // Writes the record set in one transaction: mode 0 the whole estimate (a new one numbered),
    // mode 1 the cost update of a delivered order with its order link. 0 committed; anything
    // else rolled back (-100 no number drawn or a field missing, 100 the edit lock lost, minus
    // an error number, or the answer of a refused update or order link).
    std::int32_t TVSEstOrderInfo_Setting(std::int16_t& mode);
    // Why the last save was refused to this workstation (another one holds the edit lock).
    const QString& saveRefusal() const { return mstrSaveRefusal; }

    // --- the dialogs' returns --------------------------------------------------------------
    // Hands a dialog's unload to its return: number 2 to 13 is the dialog FQV2VSEO0n, 11 the
    // quick estimate wizard. The return runs after the dialog's own closing work, which has
    // enabled this form again.
    void watchDialog(gv::ui::Form& dialog, int number);
    // The return of dialog number: its results from the records into the fields when it closed
    // with OK (glngDlgResult 10), the recalculations they need, and the focus.
    void dialogReturn(int number);
    // From the command that opens the quick estimate wizard until its return.
    bool wizardMode() const { return mblnWizardMode; }

    // --- the header's entry: buttons, pickers, libraries, search lists, branch --------------
    // The row of buttons above the command bar (map, dialogs, model picker, auction sheet).
    void xCmdBtn1_Click(int index);
    // The small buttons beside the fields (pickers, libraries, price dialogs); the
    // loan clearance (11) and the tax toggle (16) answer with the amount handling.
    void xVSCmd_Click(int index);
    // The customer's address as the map is asked for it: narrowed and trimmed, the block number
    // as a whole number followed by "丁目" when it is one; "" for no address.
    QString mapAddress() const;
    // Opens the detail dialog or listing sheet of that name as a new form in its member,
    // modeless and owned by this form; nothing while that dialog is not built (none registered).
    gv::ui::Form* openDialog(const QString& name);
    // The dialog of that name while it is open.
    gv::ui::Form* dialog(const QString& name) const;
    // A new customer card (QV2XD102) or delivery processing (QV2XVD51) in its member, its answer
    // connected to this form; the previous one is released.
    gv::outside::CustomerEntryLibrary& newCustomerEntry();
    gv::outside::DeliveryLibrary& newDelivery();

    // The answers of the pickers and libraries.
    void gclsQV2XCCVEHI_BShapeSelect(bool blnSelFlg, const gv::Value& vntBShapeCode,
                                     const gv::Value& vntBShapeName);
    void gclsQV2XCCVEHI_MakerSelect(bool blnSelFlg, const gv::Value& vntMakerCode,
                                    const gv::Value& vntMakerName, const gv::Value& vntPetNmIdxCode,
                                    const gv::Value& vntPetNmCode, const gv::Value& vntPetNameWide);
    void gclsQV2XCCVEHI_SikyokuSelect(bool blnSelFlg, const gv::Value& vntSikyokuCode,
                                      const gv::Value& vntSikyokuName);
    void gclsQV2XCCVEHI_SettingShashuData(std::int32_t lngStatus);
    void mclsQV2CZIP_JCdSelect(bool blnSelFlg, const QString& strJCdNm1, const QString& strJCdNm2,
                               const QString& strJCdNm3, const QString& strZip);
    void mclsQV2CZIP_ZipSelect(const QString& strZip7, const QString& strJyusho);
    void mclsQV2XD101_TerminateForm(std::int32_t lngNextProc, double dblSelUserCD);
    void mclsQV2XD102_TerminateFormEX(std::int32_t lngNextProc, double dblUserNo);
    void mclsQV2XD111_TerminateForm(std::int32_t lngNextProc, double dblSelUserCD, double gdblSelVehiCD);
    void mclsQV2XVD51_TerminateProc(std::int32_t lngNextProc, std::int32_t lngTramProc);
    // The libraries the form holds while their windows are open (tests read what they were handed).
    gv::outside::CustomerPickerLibrary* customerPicker() const { return mclsQV2XD101.get(); }
    gv::outside::CustomerEntryLibrary* customerEntry() const { return mclsQV2XD102.get(); }
    gv::outside::VehiclePickerLibrary* vehiclePicker() const { return mclsQV2XD111.get(); }
    gv::outside::DeliveryLibrary* delivery() const { return mclsQV2XVD51.get(); }
    gv::outside::PostalCodeLibrary* postalCodes() const { return mclsQV2CZIP.get(); }

    // The navigation grid's row taken over (double click or Enter).
    void vsUserNavi_Choose();
    // The branch and store chosen in the branch combo.
    void xCVSK_Click();
    void GetSelfInfoByBranch(std::int32_t branch);
    void GetShopInfo(std::int32_t branch, std::int32_t store);
    void xFVS_Change(int index);
    void xFVS_LostFocus(int index);

  private:
    void formLoad();
    void formActivate();
    void formQueryUnload(gv::ui::Event& event);
    void formResize();
    void formUnload();
    void wireCommands();
    void wireLookups();
    bool fillNavigation(const QString& sql, const QString& procedure, gv::ui::Twips top, gv::ui::Twips left);
    void xZip1_GotFocus();
    void xZip1_LostFocus();
    void runCommand(int index);
    void editCommand();
    void saveCommand(bool registering);
    bool showsStoredEarlierSave();
    void costUpdateCommand();
    void switchViewCommand();
    void printCommand();
    void customerCardCommand();
    void deliveryCommand();
    void wizardCommand();
    bool orderChecksPass(bool registering);
    // Refuses a date typed whole that is no day (2月30日), or given only in part, naming it; false
    // when one was refused.
    bool eraDatesAreDays();
    bool refusePartDate(const gv::ui::Combo& era, int year);
    bool orderView() const;
    void showViewOfKind();
    void releaseLock(QStringView table, double key);
    void tell(const QString& text, const QString& title = QString());
    void createOutsideObjects();
    void releaseAll();
    void planTotals();
    void widenShiftColumn();
    void afterStoppedLoad();
    void collectSpecialFields();
    void collectBoundControls();
    QString collectEraDate(const gv::suite::Record& holder, QStringView column, int era, int firstField,
                           int hourField = -1);
    std::int32_t writeEstimate(std::int16_t mode);
    std::int32_t writeRecordSet(const QString& user, const QString& userItem, const QString& stamp);
    void prepareSave(const QString& user, const QString& stamp);
    // Replaces the record's rows of the table (by order number, order number 2 or stock number)
    // with the record; only deletes them with deleteOnly 1.
    std::int32_t TTable_Excute(const QString& table, gv::suite::clsCCOL& record,
                               gv::db::Connection& connection, std::int16_t deleteOnly, std::int16_t orderNo2,
                               double stockNo);
    void CopyOwnerToVehicle(gv::suite::clsCCOL& vehicle);
    void readBranchList();
    // The typing handlers: wiring, and what they share.
    void wireAmountHandlers();
    void wireDateHandlers();
    void wireComboHandlers();
    double num(int index) const;
    // Sets an amount field unless it holds that number already (of whatever type).
    void setNum(int index, double value);
    // Whether the field's value differs from the one it had on entry (its Tag).
    bool numChanged(int index) const;
    gv::Currency internalTax(gv::Currency amount, gv::Currency rate);
    void acquisitionTax();
    void setStatutoryTotal();
    void warnBelowPrincipal(const QString& text, int index);
    bool bonusesPayable(int bonus, const QString& name, int left);
    // Empties a list's text without its change handling. That handling answers a person deleting
    // the loan plan's text: it unlocks and zeroes the loan inputs. Code that empties the plan keeps
    // those inputs (a new principal only voids the plans' totals) or clears them itself.
    void clearComboText(gv::ui::Combo& combo);
    std::int32_t option(long number);
    void priceDialogReturn(int field);
    void tradeInReturn();
    void chargesReturn();
    void wizardReturn();
    void taxBreakdownReturn();
    void focusBodyPrice();
    void focusIfEnabled(gv::ui::Control& control, gv::ui::Control& otherwise);
    bool referenceOnly() const;
    void clearPricedRows();
    void rereadCostItem();

    void wireHeaderEntry();
    void connectLibraries();
    void closeForNextProc();
    void openMap();
    void openModelPicker();
    void openListingSheet();
    void openCustomerPicker();
    void openVehiclePicker();
    void openPostalCodes();
    // The customer card in the given screen mode (2 new, 3 edit); its answer shows the form again.
    void openCustomerCard(std::int32_t screenMode, double customer);
    void prepareVehicleLibrary();
    void connectPostalCodes(gv::outside::PostalCodeLibrary& library);
    // The postal-code library object (made again, its answers connected, after a look-up
    // released it), handed this form's captions and the form as owner.
    gv::outside::PostalCodeLibrary& postalCodeLibrary();
    void xCDgg_LostFocus(int index);
    void xFVS_GotFocus(int index);
    void typeDesignationLeft();
    void chassisLeft();
    void codeFieldLeft(int index, QStringView table, QStringView nameColumn, const QString& condition);

    std::unique_ptr<gv::outside::CustomerPickerLibrary> mclsQV2XD101;
    std::unique_ptr<gv::outside::CustomerEntryLibrary> mclsQV2XD102;
    std::unique_ptr<gv::outside::VehiclePickerLibrary> mclsQV2XD111;
    std::unique_ptr<gv::outside::DeliveryLibrary> mclsQV2XVD51;
    QHash<QString, QPointer<gv::ui::Form>> mfrmDialogs;
    std::unique_ptr<gv::db::Connection> mcnEstOrder;
    std::unique_ptr<gv::suite::DbAccess> mobjDbAccess;
    std::unique_ptr<gv::suite::SysHelper> mobjSysHelper;
    std::unique_ptr<gv::suite::SysOption> mobjSysOption;
    std::unique_ptr<CTTax> mclsTTax;
    std::unique_ptr<CJTax> mclsCJTax;
    std::unique_ptr<CSTax> mclsCSTax;
    std::unique_ptr<CQV2CCMNVEHI> mclsVehicleLibrary;
    std::unique_ptr<gv::outside::OrderLink> mobjOrderLink;
    std::unique_ptr<gv::outside::PostalCodeLibrary> mclsQV2CZIP;
    std::unique_ptr<gv::outside::HandOffLibrary> mobjOutput;  // the print component, from the first print
    std::unique_ptr<gv::ui::CloseTimer> mCloseTimer;
    std::unique_ptr<gv::ui::CommandBar> mCommandBar;
    std::int32_t mlngShowMode = 0;
    double mdblOrderNo = 0;
    double mdblUserNo = 0;
    bool mblnConnected = false;
    bool mLoadComplete = false;
    // The estimate's tax rounding is its branch's: a new one no customer was picked for.
    bool mblnBranchRounding = false;
    QString mstrLoginName;
    QString mstrComputerName;
    QString mstrSaveRefusal;
    bool mblnCollected = false;
    bool mblnSaveReported = false;  // the last save showed its error box
    bool mblnWizardMode = false;
    gv::ui::Twips mlngLoadHeight = 0;
    gv::ui::Twips mlngLoadWidth = 0;
    bool mblnSilentCombo = false;
};

}  // namespace garavio::estimate
