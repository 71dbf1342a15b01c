#pragma once

#include <QDate>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/suite/record.h"
#include "platform/ui/form.h"
#include "platform/values/value.h"

namespace gv {
class Currency;
}
namespace gv::suite {
class clsCCOL;
}

namespace gv::ui {
class CloseTimer;
class CmdBtn;
class Combo;
class CommandBar;
class Field;
class Frame;
class Grid;
class ImageList;
class Label;
class Num;
class Option;
class PlainLabel;
class TabControl;
class TextBox;
class Timer;
}  // namespace gv::ui
namespace gv::outside {
class AppraisalLibrary;
class StockListLibrary;
class VehiclePickerLibrary;
}  // namespace gv::outside
namespace garavio {
class CQV2CCMNVEHI;
class CTTax;
}  // namespace garavio

namespace garavio::estimate {

class CSuzukiInp;

// The quick estimate wizard: a sales person fills an estimate or order in six guided steps
// (basics, vehicle sold, accessories, fees and statutory costs, trade-in, amounts) on a working
// copy of the estimate's records, over the estimate form, which it keeps disabled while open.
// Confirm collects the steps into the working copy and copies it back into the estimate's
// records (glngDlgResult 10); cancel and the close box leave them as they were (11) after a
// question. The wizard itself writes nothing to the database.
// Its routines are split by topic: the life cycle and the steps here, the design in _design,
// the working copy and the lists in _lists, showing and collecting the records in _binding,
// the statutory costs in _statutory.
class FQV2VSEO11 : public gv::ui::Form {
  public:
    FQV2VSEO11();
    ~FQV2VSEO11() override;

    // The client area the wizard is designed for (twips).
    static constexpr gv::ui::Twips kDesignWidth = 15240;
    static constexpr gv::ui::Twips kDesignHeight = 10530;
    static constexpr int kSteps = 6;

    // --- controls ------------------------------------------------------------------------
    gv::ui::Array<gv::ui::Label> xLVSInfo{this, u"xLVSInfo"};
    gv::ui::Item<gv::ui::Num> xNTotal{this, u"xNTotal"};
    gv::ui::Array<gv::ui::Option> xOption1{this, u"xOption1"};
    gv::ui::Item<gv::ui::TabControl> SSTab1{this, u"SSTab1"};
    gv::ui::Array<gv::ui::Frame> Tab_Panel{this, u"Tab_Panel"};
    gv::ui::Array<gv::ui::Label> xLabel1{this, u"xLabel1"};
    gv::ui::Array<gv::ui::Frame> DateFrame{this, u"DateFrame"};
    gv::ui::Array<gv::ui::Combo> xCDgg{this, u"xCDgg"};
    gv::ui::Array<gv::ui::Num> xNDate{this, u"xNDate"};
    gv::ui::Array<gv::ui::Combo> xCVS{this, u"xCVS"};
    gv::ui::Array<gv::ui::Field> xFVSw0{this, u"xFVSw0"};
    gv::ui::Array<gv::ui::CmdBtn> xVSCmd0{this, u"xVSCmd0"};
    gv::ui::Array<gv::ui::CmdBtn> xVSCmd09{this, u"xVSCmd09"};
    gv::ui::Item<gv::ui::Frame> TradeInFrame{this, u"TradeInFrame"};
    gv::ui::Array<gv::ui::Option> xOpw0{this, u"xOpw0"};
    gv::ui::Item<gv::ui::Frame> TaxEnvPanel{this, u"TaxEnvPanel"};
    gv::ui::Array<gv::ui::Option> xOpTax{this, u"xOpTax"};
    gv::ui::Array<gv::ui::Num> xNTax{this, u"xNTax"};
    // Step 1, the vehicle sold.
    gv::ui::Array<gv::ui::Frame> Frame2{this, u"Frame2"};
    gv::ui::Array<gv::ui::Field> xFVSw1{this, u"xFVSw1"};
    gv::ui::Array<gv::ui::CmdBtn> xVSCmd1{this, u"xVSCmd1"};
    gv::ui::Array<gv::ui::CmdBtn> xVSCmd{this, u"xVSCmd"};
    gv::ui::Array<gv::ui::Num> xNVS{this, u"xNVS"};
    gv::ui::Array<gv::ui::TextBox> xTVSw1{this, u"xTVSw1"};
    // Step 2, accessories and special specification.
    gv::ui::Array<gv::ui::TextBox> xFVSwF2{this, u"xFVSwF2"};
    gv::ui::Array<gv::ui::Num> xNVSwF2{this, u"xNVSwF2"};
    gv::ui::Array<gv::ui::CmdBtn> xVSCmdF2{this, u"xVSCmdF2"};
    gv::ui::Array<gv::ui::TextBox> xFVSwT2{this, u"xFVSwT2"};
    gv::ui::Array<gv::ui::Num> xNVSwT2{this, u"xNVSwT2"};
    gv::ui::Array<gv::ui::CmdBtn> xVSCmdT2{this, u"xVSCmdT2"};
    gv::ui::Array<gv::ui::Grid> vsNavi{this, u"vsNavi"};
    // Step 3, agency fees, the statutory list and the acquisition-tax detail.
    gv::ui::Item<gv::ui::Frame> Frame6{this, u"Frame6"};
    gv::ui::Item<gv::ui::Frame> Frame7{this, u"Frame7"};
    gv::ui::Array<gv::ui::Field> xTVSwA3{this, u"xTVSwA3"};
    gv::ui::Array<gv::ui::Num> xNVSwA3{this, u"xNVSwA3"};
    gv::ui::Array<gv::ui::Num> xNVSwA3r{this, u"xNVSwA3r"};
    gv::ui::Array<gv::ui::Num> xNVSwA3n{this, u"xNVSwA3n"};
    gv::ui::Array<gv::ui::Num> xNZSpan{this, u"xNZSpan"};
    gv::ui::Array<gv::ui::Field> xTVSwZ3{this, u"xTVSwZ3"};
    gv::ui::Array<gv::ui::Num> xNVSwZ3{this, u"xNVSwZ3"};
    gv::ui::Array<gv::ui::CmdBtn> xVSCmd3{this, u"xVSCmd3"};
    gv::ui::Item<gv::ui::Frame> Frame10{this, u"Frame10"};
    gv::ui::Item<gv::ui::Frame> Frame11{this, u"Frame11"};
    gv::ui::Item<gv::ui::Frame> Frame12{this, u"Frame12"};
    gv::ui::Item<gv::ui::Frame> Frame13{this, u"Frame13"};
    gv::ui::Array<gv::ui::Field> xFVSw3{this, u"xFVSw3"};
    gv::ui::Array<gv::ui::Option> xOpKeigen{this, u"xOpKeigen"};
    gv::ui::Array<gv::ui::Option> xOpKeigenNew{this, u"xOpKeigenNew"};
    gv::ui::Array<gv::ui::PlainLabel> Label1{this, u"Label1"};
    gv::ui::Item<gv::ui::Label> xLShutokuInfo{this, u"xLShutokuInfo"};
    // Step 4, the trade-in vehicle.
    gv::ui::Array<gv::ui::Field> xFVSw4{this, u"xFVSw4"};
    gv::ui::Array<gv::ui::CmdBtn> xVSCmd4{this, u"xVSCmd4"};
    gv::ui::Array<gv::ui::Num> xNVSw4{this, u"xNVSw4"};
    gv::ui::Array<gv::ui::TextBox> xTVSw4{this, u"xTVSw4"};
    // Step 5, the amounts.
    gv::ui::Item<gv::ui::Frame> FrameTax{this, u"FrameTax"};
    gv::ui::Array<gv::ui::Num> xNVSw5{this, u"xNVSw5"};
    // The price-list panel, the command bar and what the form keeps out of sight.
    gv::ui::Item<gv::ui::Frame> FramePriceAj{this, u"FramePriceAj"};
    gv::ui::Item<gv::ui::Frame> Frame1{this, u"Frame1"};
    gv::ui::Array<gv::ui::CmdBtn> xCmdBtn{this, u"xCmdBtn"};
    gv::ui::Item<gv::ui::Timer> Timer_Unload{this, u"Timer_Unload"};
    gv::ui::Item<gv::ui::ImageList> ImageList{this, u"ImageList"};
    gv::ui::Item<gv::ui::Grid> vsTVSSuzukiIF{this, u"vsTVSSuzukiIF"};

    // --- state -----------------------------------------------------------------------------
    // True from the start of loading until the first activation has ended.
    bool loading() const { return mblnLoading; }
    // The step shown (the tab of SSTab1).
    int currentStep() const;
    CQV2CCMNVEHI* soldVehicleLibrary() const { return gclsQV2XCCVEHI.get(); }
    CQV2CCMNVEHI* tradeInVehicleLibrary() const { return gclsQV2XCCVEHII.get(); }
    // The library objects for a look-up or fill-in of each vehicle, its working record made the
    // library's current one first.
    CQV2CCMNVEHI& soldVehicleLookUps();
    CQV2CCMNVEHI& tradeInLookUps();

    // --- handlers (other code runs them directly with an index) ----------------------------
    void xOption1_Click(int index);
    void SSTab1_Click(int previousTab);
    // A press of a command-bar button (also what code calls): the bar is disabled, the button
    // runs half a second later and the bar is enabled again.
    void xCmdBtn_Click(int index);
    void xNZSpan_GotFocus(int index);
    void xNZSpan_LostFocus(int index);

    // --- price list, item lists and row tools (_pricelist) ---------------------------------
    // The branch's cost-item master row of a cost vehicle class (the first data row when the
    // class has none) into the working copy's other costs 3 and 4, agency fees and deposits.
    void ApplyPriceListRow(std::int32_t code);
    // The accessory and special-specification master: into the rows (mode 0 accessories, 1
    // special specifications) or into both item lists (2).
    void LoadItemNavigators(std::int16_t mode);
    void DeleteFuzokuRow(int row);
    void InsertFuzokuRow(int row);
    void DeleteSPSiyouRow(int row);
    void InsertSPSiyouRow(int row);
    void xVSCmd09_Click(int index);
    void xVSCmdF2_Click(int index);
    void xVSCmdT2_Click(int index);
    void xVSCmd3_Click(int index);
    void xVSCmd4_Click(int index);

    // --- the trade-in question and the trade-in's taxes (_tradein) --------------------------
    void xOpw0_Click(int index);
    void xFVSw4_GotFocus(int index);
    void xFVSw4_KeyPress(int index, int& keyAscii);
    void xFVSw4_LostFocus(int index);
    void gclsQV2XCCVEHII_MakerSelect(bool blnSelFlg, const gv::Value& vntMakerCode,
                                     const gv::Value& vntMakerName, const gv::Value& vntPetNmIdxCode,
                                     const gv::Value& vntPetNmCode, const gv::Value& vntPetNameWide);
    void gclsQV2XCCVEHII_SikyokuKankuSelect(bool blnSelFlg, const gv::Value& vntSikyokuCode,
                                            const gv::Value& vntSikyokuName);
    void gclsQV2XCCVEHII_SettingRuikataData(std::int32_t lngStatus);
    void xNVSw4_Change(int index);
    // The fee rows named in TSelfInfo-Env1046 get their remembered amounts (option 0) or 0 (1).
    void ApplyTradeInFeeRows(int option);
    // Automobile-tax code and tax, weight tax and premium of the trade-in vehicle.
    void ApplyTradeInTaxes();
    // The displacement shown for litres (doubled: twice the litres); "" leaves the field alone.
    static QString TradeInDisplacementText(double litres, std::int32_t doubled);
    void ShowTradeInDisplacement();

    // --- vehicles from the customers' vehicles, the step-1 pickers (_intake) ----------------
    void xVSCmd1_Click(int index);
    // The customer-vehicle list's answer: the vehicle becomes the vehicle sold on step 1, the
    // trade-in vehicle (with its owner as the customer) on step 4.
    void mclsQV2XD111_TerminateForm(std::int32_t lngNextProc, double dblSelUserCD, double gdblSelVehiCD);
    gv::outside::VehiclePickerLibrary* customerVehicleList() const { return mclsQV2XD111.get(); }

    // --- the vehicle sold, the dates, the basics, the amounts and the price rows -----------
    // Each field's change runs the handlers below at once; a value set to what the field holds
    // raises nothing, which is what ends the recalculation chains.
    void xFVSw1_GotFocus(int index);
    void xFVSw1_KeyPress(int index, int& keyAscii);
    void xFVSw1_LostFocus(int index);
    void xNVS_GotFocus(int index);
    void xNVS_Change(int index);
    void xNVS_LostFocus(int index);
    void xTVSw1_KeyDown(int index, int keyCode);
    void gclsQV2XCCVEHI_MakerSelect(bool blnSelFlg, const gv::Value& vntMakerCode,
                                    const gv::Value& vntMakerName, const gv::Value& vntPetNmIdxCode,
                                    const gv::Value& vntPetNmCode, const gv::Value& vntPetNameWide);
    void gclsQV2XCCVEHI_SikyokuKankuSelect(bool blnSelFlg, const gv::Value& vntSikyokuCode,
                                           const gv::Value& vntSikyokuName);
    void gclsQV2XCCVEHI_SettingRuikataData(std::int32_t lngStatus);
    void gclsQV2XCCVEHI_SettingShashuData(std::int32_t lngStatus);
    // What a vehicle's type designation tells of its attributes: exhaust gas and hybrid always,
    // the fuel when the designation names one, use and gross weight only where still 0.
    void ApplyTypeDesignation(gv::suite::clsCCOL& vehicle);

    void xCDgg_KeyPress(int index, int& keyAscii);
    void xCDgg_LostFocus(int index);
    void xNDate_GotFocus(int index);
    void xNDate_Change(int index);
    void xNDate_LostFocus(int index);

    void xCVS_Change(int index);
    void xCVS_GotFocus(int index);
    void xCVS_KeyPress(int index, int& keyAscii);
    void xCVS_LostFocus(int index);
    void xNTax_GotFocus(int index);
    void xNTax_Change(int index);
    void xNTax_LostFocus(int index);
    void xNTax_KeyDown(int index, int keyCode);
    void xOpTax_Click(int index);
    void xVSCmd_Click(int index);

    void xNVSw5_Change(int index);
    void xNVSw5_GotFocus(int index);
    void xNVSw5_LostFocus(int index);
    void xNVSw5_KeyDown(int index, int keyCode);
    void xOpKeigen_Click(int index);
    void xOpKeigenNew_Click(int index);

    void xFVSwF2_GotFocus(int index);
    void xNVSwF2_GotFocus(int index);
    void xNVSwF2_Change(int index);
    void xFVSwT2_GotFocus(int index);
    void xNVSwT2_GotFocus(int index);
    void xNVSwT2_Change(int index);
    void xNVSwZ3_Change(int index);
    void xNVSwA3_Change(int index);
    void xNVSwA3r_Change(int index);
    void xNVSwA3n_Change(int index);
    // Enter in the last field of a list moves on to the next step (or the detail's close button).
    void rowsEnterKey(gv::ui::Control& field, int keyCode);
    void vsNavi_Choose(int index);
    // --- stock vehicles (_stock) -----------------------------------------------------------
    // Loads the stock vehicle of an ID into the working copy: 0 loaded, -100 no such stock
    // vehicle, else the number of the error that stopped it (reported; the copy as it was).
    std::int32_t GetTVSVehiInfo(const QString& id);
    // Where a stock vehicle's photo is: the folder (the installation's VSIMAGE when empty), the
    // arrival's year and month as yymm, the ID and "_1.jpg".
    static QString StockPhotoPath(const QString& folderSetting, const QDate& entered, const QString& id);
    void xFVSw0_Change(int index);
    void xFVSw0_GotFocus(int index);
    void xFVSw0_LostFocus(int index);
    void xVSCmd0_Click(int index);
    void gclsQV2XVD111_TerminateForm(std::int32_t lngNextProc, double dblSelStockNo,
                                     const QString& strSelVehiID, std::int32_t lngSelMode,
                                     const QString& strSelKey);
    gv::outside::StockListLibrary* stockList() const { return gclsQV2XVD111.get(); }

    // --- the online appraisal and the dealer web import (_web) ------------------------------
    // The appraisal library's close: with 10 its texts become the vehicle of the step shown
    // (the trade-in on step 4, else the vehicle sold) and its type designation is looked up.
    void mclsQV2XVSJAAINet_TerminateForm(std::int32_t lngNextProc);
    gv::outside::AppraisalLibrary* appraisalLibrary() const { return mclsQV2XVSJAAINet.get(); }

    // --- the working copy and the lists ----------------------------------------------------
    // Copies the source's fields from position start on into the target by name; stops at the
    // first field the source does not give or the target refuses.
    // Answers whether it reached the source's last field.
    static bool CopyCollection(gv::suite::clsCCOL& source, gv::suite::clsCCOL& target, long start);
    // Fills the 23 lists and the 6 era lists from their list statements.
    void LoadComboLists();

    // --- showing and collecting the working records ----------------------------------------
    void ShowEstimateData();
    void CollectEstimateData();

    // --- statutory costs -------------------------------------------------------------------
    // Recomputes the statutory costs on the working records; mode 0 derives the automobile-tax
    // code from the vehicle first.
    void RecalcStatutoryCosts(std::int32_t mode);
    // The amount to store for a price before tax: with the consumption tax added (mode 0), as it
    // is (mode 1, which the tax-added setting forces on the caller's mode), else 0.
    gv::Currency AddConsumptionTax(gv::Currency amount, std::int16_t& mode);
    void ResetShutokuDetail();

  private:
    void formLoad();
    void formActivate();
    void formQueryUnload(gv::ui::Event& event);
    void wireEvents();
    void wireEntryHandlers();
    void connectSoldVehicleAnswers();
    void soldFirstRegistrationLeft(int index, bool changed);
    void usedAcquisitionDetail(const QString& estimateText);
    void subtotal(gv::ui::Array<gv::ui::Num>& group, int last);
    void fillElapsedYears(int code);
    double itemTaxTotal() const;
    void newVehicleAcquisitionTax();
    void runCommand(int index);
    void moveStep(int direction);
    void confirm();
    // False, after telling the person and showing the date, when a date typed whole is no day
    // of its era.
    bool enteredDatesAreDays();
    void copyBack();
    void importFromDealerWeb();
    void requestAppraisal();
    void releaseObjects();
    // The binding walk of both directions, and the fixed fields that no binding describes.
    void showBoundControls();
    void collectBoundControls();
    void showHeaderDates();
    void showVehicle(const gv::suite::Record& vehicle, int maker, int carName, int office, int lastPlate,
                     gv::ui::Array<gv::ui::Field>& fields);
    void showTaxPanels();
    void collectVehicleCodes(const gv::suite::Record& vehicle, gv::ui::Array<gv::ui::Field>& fields,
                             int maker, int carName, int office);
    QString estimateDate() const;

    void wirePriceListHandlers();
    void enablePriceListSurroundings(bool enabled);
    void confirmPriceList();
    void closePriceList();
    void openCustomerVehicleList();
    void wireTradeInOption();
    void connectTradeInAnswers();
    // A typed office code: the office's name shown with the code in the Tag, else nothing and "0".
    void officeFieldLeft(gv::ui::Field& field);
    // Leaving one of a vehicle's two class-number fields: when both are filled and the one left
    // changed, the vehicle's type designation is looked up through its library (a private use
    // class where none is set). Answers whether the look-up started.
    bool classNumbersLeft(const gv::ui::Field& left, const gv::ui::Field& typeNumber,
                          const gv::ui::Field& classNumber, const gv::suite::Record& vehicle,
                          CQV2CCMNVEHI& library);
    // The answers of a vehicle's library object (the vehicle sold's or the trade-in's) go to
    // that vehicle's handlers, which put them into its own fields.
    using MakerAnswer = void (FQV2VSEO11::*)(bool, const gv::Value&, const gv::Value&, const gv::Value&,
                                             const gv::Value&, const gv::Value&);
    using OfficeAnswer = void (FQV2VSEO11::*)(bool, const gv::Value&, const gv::Value&);
    using LookUpAnswer = void (FQV2VSEO11::*)(std::int32_t);
    void connectVehicleAnswers(CQV2CCMNVEHI& vehicles, MakerAnswer makerAnswer, OfficeAnswer officeAnswer,
                               LookUpAnswer typeAnswer);
    // A maker picker's choice into a maker field and a model-name field, codes in their Tags;
    // chosen or not, the focus then goes to the model name.
    void makerAnswered(bool chosen, gv::ui::Field& maker, gv::ui::Field& carName,
                       const gv::Value& vntMakerCode, const gv::Value& vntMakerName,
                       const gv::Value& vntPetNmIdxCode, const gv::Value& vntPetNmCode,
                       const gv::Value& vntPetNameWide);
    // An office picker's choice into an office field, its code in the Tag; chosen or not, the
    // focus then goes to the field after it.
    void officeAnswered(bool chosen, gv::ui::Field& office, gv::ui::Field& next,
                        const gv::Value& vntSikyokuCode, const gv::Value& vntSikyokuName);
    void wireIntakeHandlers();
    void wireStockHandlers();
    std::unique_ptr<gv::outside::StockListLibrary> gclsQV2XVD111;
    // The search the stock list answered last, handed back when it opens again.
    std::int32_t mlngStockSelMode = 0;
    QString mstrStockSelKey;
    void takeSoldVehicle(const gv::suite::clsCCOL& vehicle, const QString& vehicleNumber);
    void takeTradeInVehicle(const std::shared_ptr<gv::suite::clsCCOL>& vehicle,
                            const gv::suite::clsCCOL& customer, const QString& vehicleNumber,
                            double customerNumber);
    std::unique_ptr<gv::outside::VehiclePickerLibrary> mclsQV2XD111;
    std::unique_ptr<gv::outside::AppraisalLibrary> mclsQV2XVSJAAINet;
    std::unique_ptr<CSuzukiInp> mclsSuzukiInp;
    void nextStepOnEnter(int keyCode);
    void clearTradeIn();
    // The step options' enabled states while the price-list panel holds them disabled.
    std::vector<bool> mStepsEnabled;

    std::unique_ptr<CQV2CCMNVEHI> gclsQV2XCCVEHI;
    std::unique_ptr<CQV2CCMNVEHI> gclsQV2XCCVEHII;
    std::unique_ptr<CTTax> mclsTTax;
    std::unique_ptr<gv::ui::CommandBar> mCommandBar;
    std::unique_ptr<gv::ui::CloseTimer> mCloseTimer;
    bool mblnLoading = false;
    // The residual rate of the last acquisition-tax calculation of the dates.
    float msngZankaRT = 0;
    // The row of each item list's group whose name field opened it.
    int mNaviTarget[2] = {0, 0};
    bool mblnLoadFailed = false;  // the load stopped: the wizard closes without a question
    gv::ui::Twips mlngDesignHeight = 0;
    gv::ui::Twips mlngDesignWidth = 0;
};

}  // namespace garavio::estimate
