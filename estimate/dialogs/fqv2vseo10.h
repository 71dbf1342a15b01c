#pragma once

#include <QString>

#include <memory>

#include "estimate/dialogs/owned_dialog.h"

namespace gv::ui {
class CmdBtn;
class Combo;
class Field;
class Frame;
class Kana;
class Label;
class Num;
class Tel;
class Zip;
}  // namespace gv::ui
namespace gv::outside {
class PostalCodeLibrary;
}

namespace garavio::estimate {

// The purchaser's further details (workplace and its telephone, date of birth, sex, e-mail and
// mobile) and the vehicle's registered owner (name with its reading, telephone, postal code and
// two address lines, the address found by postal code), kept in the estimate's header record.
// The estimate form takes the owner's name and address as the sold vehicle's owner and user.
class FQV2VSEO10 : public OwnedDialog {
  public:
    FQV2VSEO10();
    ~FQV2VSEO10() override;

    gv::ui::Array<gv::ui::Frame> SubFrame{this, u"SubFrame"};
    gv::ui::Array<gv::ui::Frame> DateFrame{this, u"DateFrame"};
    gv::ui::Item<gv::ui::Frame> Frame1{this, u"Frame1"};
    gv::ui::Array<gv::ui::Label> xLVSInfo{this, u"xLVSInfo"};
    gv::ui::Array<gv::ui::Field> xFVS{this, u"xFVS"};
    gv::ui::Array<gv::ui::Tel> xTel1{this, u"xTel1"};
    gv::ui::Array<gv::ui::Combo> xCDgg{this, u"xCDgg"};
    gv::ui::Array<gv::ui::Num> xNDate{this, u"xNDate"};
    gv::ui::Array<gv::ui::Combo> xCVS{this, u"xCVS"};
    gv::ui::Item<gv::ui::Kana> xKana1{this, u"xKana1"};
    gv::ui::Item<gv::ui::Zip> xZip1{this, u"xZip1"};
    gv::ui::Array<gv::ui::CmdBtn> xCmdBtn{this, u"xCmdBtn"};

    // The postal-code look-up object, held from a look-up that found nothing to the next one.
    gv::outside::PostalCodeLibrary* postalCodeLookup() const { return mclsQV2CZIP.get(); }

  protected:
    void prepareDialog() override;
    void loadDialog() override;
    void saveDialog() override { SavePurchaserOwnerData(); }
    void releaseDialog() override;

  private:
    void wireEvents();

    void LoadPurchaserCombos();
    void ShowPurchaserOwnerData();
    void SavePurchaserOwnerData();

    void combo_LostFocus(gv::ui::Combo& combo);
    void xNDate_Change(int index);
    void xZip1_GotFocus();
    void xZip1_LostFocus();

    std::unique_ptr<gv::outside::PostalCodeLibrary> mclsQV2CZIP;
};

}  // namespace garavio::estimate
