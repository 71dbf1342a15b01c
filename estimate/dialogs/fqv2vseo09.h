#pragma once

#include <QSet>
#include <QString>

#include <memory>

#include "estimate/dialogs/owned_dialog.h"
#include "estimate/mqv2vsestorder.h"

namespace gv::ui {
class CmdBtn;
class Combo;
class Control;
class Frame;
class Label;
class Num;
class Option;
}  // namespace gv::ui

namespace garavio::estimate {

// The charges of an estimate: the vehicle class that selects the fee set, private or business
// use, the inspection period, the automobile tax, weight tax and compulsory insurance classes,
// the consumption tax rate with tax-inclusive or tax-exclusive calculation, the vehicle kind and
// the exhaust-gas, hybrid and fuel-economy classes. Each control names its column; it edits the
// estimate header when that has the column, else the vehicle sold. The lists come from the
// queries the combos carry; a code can also be typed into any of them.
class FQV2VSEO09 : public OwnedDialog {
  public:
    FQV2VSEO09();
    ~FQV2VSEO09() override;

    gv::ui::Array<gv::ui::Label> xLVSInfo{this, u"xLVSInfo"};
    gv::ui::Array<gv::ui::Frame> Frame2{this, u"Frame2"};
    gv::ui::Array<gv::ui::Frame> SubFrame{this, u"SubFrame"};
    gv::ui::Array<gv::ui::Combo> xCVS{this, u"xCVS"};
    gv::ui::Array<gv::ui::Num> xNVS{this, u"xNVS"};
    gv::ui::Item<gv::ui::Frame> TaxEnvPanel{this, u"TaxEnvPanel"};
    gv::ui::Array<gv::ui::Option> xOption1{this, u"xOption1"};
    gv::ui::Item<gv::ui::Frame> Frame1{this, u"Frame1"};
    gv::ui::Array<gv::ui::CmdBtn> xCmdBtn{this, u"xCmdBtn"};

  protected:
    void loadDialog() override;
    void saveDialog() override { SaveChargeData(); }

  private:
    void wireEvents();

    void FillChargeLists();
    void ShowChargeData();
    void SaveChargeData();

    // The record a control edits: the header when it has the control's column, else the vehicle
    // sold when that has it; none for a control without a column or whose column neither has.
    Record boundRecord(const gv::ui::Control& control) const;

    void xCVS_Click(int index);
    void xCVS_LostFocus(int index);

    // The combos whose list query failed: their list is empty and confirm stores nothing for
    // them, so the code the records hold survives.
    QSet<int> mFailedLists;
};

}  // namespace garavio::estimate
