#pragma once

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

#include "platform/db/connection.h"
#include "platform/ui/form.h"
#include "platform/values/currency.h"

namespace gv::suite {
class DbAccess;
class SysHelper;
}  // namespace gv::suite
namespace gv::ui {
class Check;
class CmdBtn;
class Combo;
class CommandBar;
class CloseTimer;
class Field;
class Frame;
class Grid;
class Image;
class Label;
class Num;
class Timer;
}  // namespace gv::ui
namespace garavio {
class CMankiCalc;
class CQV2CCMNVEHI;
}  // namespace garavio

namespace garavio::voucher {

// The totals and billing dialog over the voucher form: the class summary with its discounts,
// the miscellaneous costs, the billing amounts with consumption tax, deposit, next due dates,
// notes, lease data and kept oil. It edits the voucher's records in memory only; its closing
// check writes its fields back into them, and the voucher form's handler of its Unload saves,
// prints or goes back by gintTotalsCloseBtn (0 print, 1 register, 11 back).
class FQV2XD122_1 : public gv::ui::Form {
  public:
    FQV2XD122_1();
    ~FQV2XD122_1() override;

    // --- controls ------------------------------------------------------------------------
    gv::ui::Array<gv::ui::Frame> MainPanel{this, u"MainPanel"};
    gv::ui::Item<gv::ui::Frame> Picture5{this, u"Picture5"};
    gv::ui::Item<gv::ui::Frame> Navi_panel{this, u"Navi_panel"};
    gv::ui::Item<gv::ui::Frame> Frame1{this, u"Frame1"};
    gv::ui::Array<gv::ui::Frame> Frame2{this, u"Frame2"};
    gv::ui::Array<gv::ui::Frame> DateFrame{this, u"DateFrame"};
    gv::ui::Array<gv::ui::Num> xNSum{this, u"xNSum"};
    gv::ui::Array<gv::ui::Num> xNPer{this, u"xNPer"};
    gv::ui::Array<gv::ui::Num> xNNeb{this, u"xNNeb"};
    gv::ui::Array<gv::ui::Num> xNUri{this, u"xNUri"};
    gv::ui::Array<gv::ui::Num> xNGen{this, u"xNGen"};
    gv::ui::Array<gv::ui::Num> xNAra{this, u"xNAra"};
    gv::ui::Array<gv::ui::Num> xNSyohi{this, u"xNSyohi"};
    gv::ui::Array<gv::ui::Label> xFSZei{this, u"xFSZei"};
    gv::ui::Array<gv::ui::Num> xNSeikyu{this, u"xNSeikyu"};
    gv::ui::Array<gv::ui::Combo> xCDen{this, u"xCDen"};
    gv::ui::Array<gv::ui::Num> xNDate{this, u"xNDate"};
    gv::ui::Array<gv::ui::Field> xFSeikyu{this, u"xFSeikyu"};
    gv::ui::Array<gv::ui::Num> xNDen{this, u"xNDen"};
    gv::ui::Array<gv::ui::Grid> vsNavi{this, u"vsNavi"};
    gv::ui::Array<gv::ui::CmdBtn> xfCmdBtn{this, u"xfCmdBtn"};
    gv::ui::Array<gv::ui::CmdBtn> xCmdBtn{this, u"xCmdBtn"};
    gv::ui::Item<gv::ui::Check> chkSample{this, u"chkSample"};
    gv::ui::Item<gv::ui::Frame> Picture3{this, u"Picture3"};
    gv::ui::Item<gv::ui::Timer> Timer_Unload{this, u"Timer_Unload"};

    // --- the command bar -----------------------------------------------------------------
    // A press of button index (also its function key): ignored while the bar is disabled or
    // the button hidden; the command runs half a second after the press.
    void xCmdBtn_Click(int index);
    // The index of the last command button pressed (what the closing check reads).
    int lastPressed() const { return mintLastBtn; }

    // --- loading ---------------------------------------------------------------------------
    void LoadTagLists();
    void LoadTotals();
    // Makes the grid's current row the last row whose first cell equals the text.
    static void SelectGridRowByText(const QString& text, gv::ui::Grid& grid);

    // --- summary rows, costs and the fraction discount -------------------------------------
    void SumRows(bool blnAll);
    void SumCosts();
    void SetHasu();

    // --- cost items ------------------------------------------------------------------------
    // The cost row that last had the focus, 1 to 10; 0 before any.
    int syohiIdx() const { return mintSyohiIdx; }
    void xfCmdBtn_Click(int index);
    // The cost list's choice: the list's current row into the current cost row.
    void chooseCost();

    // --- billing panel ---------------------------------------------------------------------
    // 0 acceptable, 100 the amount refused, 200 the receipt date missing. Messages only when
    // intMsg is not 0; the date fill and the focus move happen either way.
    std::int16_t CheckDeposit(std::int16_t intMsg);

    // --- closing ---------------------------------------------------------------------------
    // Validates the deposit and the dates, writes the fields into the voucher's records,
    // allocates the mechanic split and checks the apportionment: 0, -400 deposit, -300 deposit
    // date, -100 next inspection, -200 next insurance expiry, 999 mechanic split reset or
    // changed, 9999 apportionment no longer adds up.
    std::int32_t CheckAndAllocate(std::int32_t lngFlag);
    // The sums and totals are whole yen, 64 bits wide: a voucher's amounts may pass 2^31.
    std::int32_t EmploAnbun_Get(std::int64_t& oldWork, std::int64_t& oldWorkCost, std::int64_t& oldParts,
                                std::int64_t& oldPartsCost);
    void EmploAnbun_Setting(std::int32_t mode, std::int64_t work, std::int64_t workCost, std::int64_t parts,
                            std::int64_t partsCost, std::int64_t oldWork, std::int64_t oldWorkCost,
                            std::int64_t oldParts, std::int64_t oldPartsCost);
    std::int32_t SeikyuAnbun_Check();
    void SeikyuAnbun_Setting(int rows);

  private:
    void wireEvents();
    void formLoad();
    void formActivate();
    void formResize();
    void formQueryUnload(gv::ui::Event& event);
    void formUnload();
    void runCommand(int index);
    // Refuses a date that is no day where a command reads the dates, once.
    bool datesAreDays();
    bool allocationsMet();
    bool billingCustomerDeleted();
    void openChild(int index);
    void childUnloaded(int index);
    void chkSample_Click();
    void applyScreenMode();
    void applyChildButtons();
    bool editable() const;
    std::int32_t option(long number);

    void applyLoadRules();
    void loadKeptOil();
    void lockDeposit(bool locked);
    void loadDate(int era, int year, const QString& column);

    void rowFocus(int row, bool entering);
    void rateLeft(int row);
    void discountLeft(int row);

    void syohiGotFocus(int row);
    void syohiLostFocus(int row);
    void showCostList();
    void closeCostList();
    void deleteCost();
    std::int32_t costAmount(std::int32_t code);

    void xNSeikyu_Change(int index);
    void xNSeikyu_GotFocus(int index);
    void xNSeikyu_LostFocus(int index);
    void xNDate_Change(int index);
    void xCDen_LostFocus(int index);
    void depositStep();
    gv::Currency taxOf(int amountBox, int rateBox);
    void billingTotal();

    std::int32_t dateInto(int era, int year, const QString& column, std::int32_t failure, bool needEra);

    std::unique_ptr<gv::suite::DbAccess> mclsDbAccess;
    std::unique_ptr<gv::suite::SysHelper> mclsSysHelper;
    std::unique_ptr<CQV2CCMNVEHI> mclsQV2XCCVEHI;
    std::unique_ptr<CMankiCalc> mclsMankiCalc;
    gv::db::Connection mCon;
    bool mblnLoaded = false;
    gv::ui::Twips mlngHeight = 0;
    gv::ui::Twips mlngWidth = 0;
    int mintLastBtn = -1;
    int mintSyohiIdx = 0;
    std::unique_ptr<gv::ui::CommandBar> mCommandBar;
    std::unique_ptr<gv::ui::CloseTimer> mCloseTimer;
    QPointer<gv::ui::Form> mfrmQV2XD122_2;
    QPointer<gv::ui::Form> mfrmQV2XD122_3;
};

}  // namespace garavio::voucher
