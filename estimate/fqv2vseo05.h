#pragma once

#include <QString>

#include <memory>

#include "estimate/dialogs/owned_dialog.h"
#include "platform/values/value.h"

namespace gv::ui {
class CmdBtn;
class Combo;
class Field;
class Frame;
class Label;
class Num;
class Option;
}  // namespace gv::ui
namespace garavio {
class CQV2CCMNVEHI;
}

namespace garavio::estimate {

// The deposited statutory costs of an estimate: automobile tax, weight tax, compulsory
// insurance, acquisition tax, six named costs and the recycling fee with its breakdown, whose
// subtotal OK hands back as the estimate's statutory total (TVSE-Litigation). A panel on the
// right works the acquisition tax out, from the residual value of the vehicle's class with a
// deduction or from the acquisition value with a rate reduction, and confirms it into its row.
// The life cycle and the statutory list are here, the design in _design, the acquisition-tax
// detail in _detail.
class FQV2VSEO05 : public OwnedDialog {
  public:
    FQV2VSEO05();
    ~FQV2VSEO05() override;

    // --- the statutory list --------------------------------------------------------------
    gv::ui::Array<gv::ui::Frame> Picture2{this, u"Picture2"};
    gv::ui::Array<gv::ui::Label> xLVSInfo{this, u"xLVSInfo"};
    gv::ui::Array<gv::ui::Frame> Frame2{this, u"Frame2"};
    gv::ui::Array<gv::ui::Frame> SubFrame{this, u"SubFrame"};
    gv::ui::Array<gv::ui::Label> xTVS{this, u"xTVS"};
    gv::ui::Array<gv::ui::Field> xTVSName{this, u"xTVS"};  // the six named costs (4 to 9)
    gv::ui::Array<gv::ui::Num> xNVS{this, u"xNVS"};
    gv::ui::Array<gv::ui::Num> xNZSpan{this, u"xNZSpan"};
    gv::ui::Item<gv::ui::Frame> RecyclFrame{this, u"RecyclFrame"};
    gv::ui::Item<gv::ui::Frame> Frame1{this, u"Frame1"};
    gv::ui::Array<gv::ui::CmdBtn> xCmdBtn{this, u"xCmdBtn"};

    // --- the acquisition-tax detail ------------------------------------------------------
    gv::ui::Array<gv::ui::CmdBtn> xVSCmd3{this, u"xVSCmd3"};
    gv::ui::Item<gv::ui::Frame> Frame10{this, u"Frame10"};
    gv::ui::Item<gv::ui::Frame> Frame11{this, u"Frame11"};
    gv::ui::Item<gv::ui::Frame> Frame12{this, u"Frame12"};
    gv::ui::Item<gv::ui::Frame> Frame13{this, u"Frame13"};
    gv::ui::Array<gv::ui::Combo> xCVS{this, u"xCVS"};
    gv::ui::Array<gv::ui::Field> xFVSw3{this, u"xFVSw3"};
    gv::ui::Array<gv::ui::Num> xNVSwA3{this, u"xNVSwA3"};
    gv::ui::Array<gv::ui::Num> xNVSwA3n{this, u"xNVSwA3n"};
    gv::ui::Item<gv::ui::Label> xLShutokuInfo{this, u"xLShutokuInfo"};
    gv::ui::Array<gv::ui::Option> xOpKeigen{this, u"xOpKeigen"};
    gv::ui::Array<gv::ui::Option> xOpKeigenNew{this, u"xOpKeigenNew"};

    // The widths of the dialog with the detail closed and open.
    static constexpr gv::ui::Twips kNarrowWidth = 5750;
    static constexpr gv::ui::Twips kWideWidth = 11070;

    // The detail's small buttons: 0 opens or closes it, 1 and 3 close it, 2 and 4 confirm.
    void xVSCmd3_Click(int index);

    // Whether the acquisition-tax calculator was there at opening (the detail is prepared).
    bool detailPrepared() const { return mblnDetail; }

  protected:
    void loadDialog() override;
    void runCommand(int index) override;
    void releaseDialog() override;

  private:
    void wireEvents();

    // --- the statutory list --------------------------------------------------------------
    void LoadStatutoryData();
    void SaveStatutoryData();
    void xNVS_Change(int index);
    void xNZSpan_GotFocus(int index);
    void xNZSpan_LostFocus(int index);

    // --- the detail ----------------------------------------------------------------------
    void prepareDetail();
    void widen();
    void narrow();
    void xCVS_Change(int index);
    void fillElapsedYears(int row);
    void xNVSwA3_Change(int index);
    void checkLowerLimit();
    void xOpKeigen_Click(int index);
    void xNVSwA3n_Change(int index);
    void xOpKeigenNew_Click(int index);
    // The tax rate of the estimate for the vehicle's kind, in percent.
    double baseRate() const;

    std::unique_ptr<CQV2CCMNVEHI> mclsVehiLib;
    float msngZankaRT = 0;
    gv::Value mvntYukoNen;  // the vehicle's validity at opening, put back by cancel
    bool mblnDetail = false;
};

}  // namespace garavio::estimate
