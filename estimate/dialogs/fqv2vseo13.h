#pragma once

#include <memory>

#include "estimate/dialogs/owned_dialog.h"
#include "platform/ui/colour.h"

namespace gv::ui {
class CmdBtn;
class Frame;
class Label;
class Num;
}  // namespace gv::ui

namespace garavio::estimate {

// The estimate's consumption tax split by item, for an estimate whose prices are without tax:
// for each of the six taxable amounts (body after discount, accessories, special specification,
// free items 3 and 4, agency fees) a rate and the tax it gives, rounded half away from zero to
// the yen; at rate 0 the tax is typed. OK stores the rates and taxes in the estimate header, from
// which the estimate form takes their sum as its consumption tax.
class FQV2VSEO13 : public OwnedDialog {
  public:
    FQV2VSEO13();
    ~FQV2VSEO13() override;

    static constexpr int kItems = 6;
    // The colours of a tax amount's entry box: typed at rate 0, worked out otherwise.
    static constexpr gv::ui::OleColor kTypedTax = 0x00FFFF;
    static constexpr gv::ui::OleColor kWorkedOutTax = 0xFAE4D2;

    gv::ui::Array<gv::ui::Frame> SubFrame{this, u"SubFrame"};
    gv::ui::Array<gv::ui::Label> xLVSInfo{this, u"xLVSInfo"};
    gv::ui::Array<gv::ui::Num> xNVPrice{this, u"xNVPrice"};
    gv::ui::Array<gv::ui::Num> xNTax{this, u"xNTax"};
    gv::ui::Array<gv::ui::Num> xNVPriceTax{this, u"xNVPriceTax"};
    gv::ui::Item<gv::ui::Frame> Frame1{this, u"Frame1"};
    gv::ui::Array<gv::ui::CmdBtn> xCmdBtn{this, u"xCmdBtn"};

  protected:
    void loadDialog() override;
    void saveDialog() override { SaveTaxBreakdown(); }

  private:
    void design();
    void ShowTaxBreakdown();
    void SaveTaxBreakdown();
    void xNTax_Change(int index);
    void xNTax_GotFocus(int index);
    void xNTax_LostFocus(int index);
};

}  // namespace garavio::estimate
