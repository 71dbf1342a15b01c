#pragma once

#include <QString>

#include <cstdint>
#include <memory>

#include "estimate/dialogs/owned_dialog.h"

namespace gv::outside {
class ExpenseEntryLibrary;
}
namespace gv::ui {
class CmdBtn;
class Field;
class Frame;
class Label;
class Num;
class Option;
class TabControl;
class TextBox;
}  // namespace gv::ui

namespace garavio::estimate {

// The cost information of an estimate: its sale amounts beside the cost of every line, the
// cost total with its consumption tax, and the simulation of the vehicle's total cost and
// gross profit with the expenses booked on its stock vehicle. The cost lines sit on five tabs
// (accessories, special specification, agency fees, statutory costs, and the consumption tax
// by item when the estimate adds its tax item by item). The life cycle, the buttons and the
// expense entry are here, the design in _design, the derivations and marks in _costs, the
// load, save and tax tab in _data.
class FQV2VSEO12 : public OwnedDialog {
  public:
    FQV2VSEO12();
    ~FQV2VSEO12() override;

    // --- design --------------------------------------------------------------------------
    gv::ui::Array<gv::ui::Frame> Picture2{this, u"Picture2"};
    gv::ui::Array<gv::ui::Label> xLVSInfo{this, u"xLVSInfo"};
    gv::ui::Array<gv::ui::Frame> SubFrame{this, u"SubFrame"};
    gv::ui::Array<gv::ui::Num> xNVS{this, u"xNVS"};  // the sale amounts, shown only
    gv::ui::Array<gv::ui::Num> xNG{this, u"xNG"};    // the costs beside them (no index 1)
    gv::ui::Array<gv::ui::Label> Label2{this, u"Label2"};
    gv::ui::Item<gv::ui::Label> Label3{this, u"Label3"};
    gv::ui::Array<gv::ui::Num> xNGS{this, u"xNGS"};  // the cost simulation
    gv::ui::Item<gv::ui::Label> Label1{this, u"Label1"};
    gv::ui::Item<gv::ui::TabControl> SSTab1{this, u"SSTab1"};
    gv::ui::Array<gv::ui::Option> xOption1{this, u"xOption1"};  // the tab choosers
    gv::ui::Array<gv::ui::CmdBtn> xVSCmd{this, u"xVSCmd"};      // 0 expense entry, 3 transfer
    gv::ui::Array<gv::ui::Field> xTVS{this, u"xTVS"};
    gv::ui::Array<gv::ui::Num> xNVS0{this, u"xNVS0"};
    gv::ui::Array<gv::ui::Num> xNG0{this, u"xNG0"};
    gv::ui::Array<gv::ui::Field> xTVS1{this, u"xTVS1"};
    gv::ui::Array<gv::ui::Num> xNVS1{this, u"xNVS1"};
    gv::ui::Array<gv::ui::Num> xNG1{this, u"xNG1"};
    gv::ui::Array<gv::ui::Field> xTVS2{this, u"xTVS2"};
    gv::ui::Array<gv::ui::Num> xNVS2{this, u"xNVS2"};
    gv::ui::Array<gv::ui::Num> xNG2{this, u"xNG2"};
    gv::ui::Array<gv::ui::Field> xTVS3{this, u"xTVS3"};
    gv::ui::Array<gv::ui::Num> xNVS3{this, u"xNVS3"};
    gv::ui::Array<gv::ui::Num> xNG3{this, u"xNG3"};
    gv::ui::Array<gv::ui::Num> xNZSpan{this, u"xNZSpan"};
    gv::ui::Array<gv::ui::Num> xNVPrice{this, u"xNVPrice"};
    gv::ui::Array<gv::ui::Num> xNTax{this, u"xNTax"};
    gv::ui::Array<gv::ui::Num> xNVPriceTax{this, u"xNVPriceTax"};
    gv::ui::Item<gv::ui::TextBox> xText1{this, u"xText1"};
    gv::ui::Item<gv::ui::Frame> Frame1{this, u"Frame1"};
    gv::ui::Array<gv::ui::CmdBtn> xCmdBtn{this, u"xCmdBtn"};

    // Colours of the marks and of the design (blue, green, red).
    static constexpr std::uint32_t kWhite = 0xFFFFFF;
    static constexpr std::uint32_t kLightYellow = 0xE8FFFF;
    static constexpr std::uint32_t kYellow = 0x00FFFF;
    static constexpr std::uint32_t kDesignBack = 0xFAE4D2;

    // The small buttons: 0 the stock vehicle's expense entry, 3 the statutory costs copied in.
    void xVSCmd_Click(int index);
    // A tab chooser turned on.
    void xOption1_Click(int index);

    // The expense entry open, while it is (nullptr otherwise).
    gv::outside::ExpenseEntryLibrary* expenseEntry() const { return mclsQV2VSExpend.get(); }
    // The stock vehicle's tax amount the load found (contained-tax case), else 0.
    std::int32_t stockTaxValue() const { return mlngStockTaxValue; }
    // Whether the estimate adds its tax item by item (tax tab in use).
    static bool taxBreakdown();

  protected:
    void loadDialog() override;
    void saveDialog() override { SaveCostData(); }
    void releaseDialog() override;

  private:
    void wireEvents();

    // --- load and save (_data) -----------------------------------------------------------
    void LoadCostData();
    void loadStockVehicle();
    void SaveCostData();
    void xNVPrice_Change(int index);
    void xNTax_Change(int index);
    void xNVPriceTax_Change(int index);
    void xNTax_GotFocus(int index);
    void xNTax_LostFocus(int index);
    void rowTax(int row);
    void transferStatutoryCosts();

    // --- derivations and marks (_costs) --------------------------------------------------
    void xNG_Change(int index);
    void xNG_GotFocus(int index);
    void xNG_LostFocus(int index);
    void sectionChange(int section, int index);
    void sectionGotFocus(int section, int index);
    void sectionLostFocus(int section, int index);
    void xNGS_Change(int index);
    void clearSalesMarks();
    void layOutTaxBreakdown();

    // --- expense entry -------------------------------------------------------------------
    void openExpenseEntry();
    void mclsQV2VSExpend_TerminateProc(std::int32_t lngNextProc);

    std::unique_ptr<gv::outside::ExpenseEntryLibrary> mclsQV2VSExpend;
    std::int32_t mlngStockTaxValue = 0;
};

}  // namespace garavio::estimate
