#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

#include "estimate/dialogs/owned_dialog.h"
#include "platform/values/value.h"

namespace gv::ui {
class Check;
class CmdBtn;
class Combo;
class Field;
class Frame;
class Label;
class Num;
class TextBox;
}  // namespace gv::ui
namespace gv::outside {
class VehiclePickerLibrary;
}
namespace gv::suite {
class RecordSnapshot;
}
namespace garavio {
class CQV2CCMNVEHI;
class CTTax;
}  // namespace garavio

namespace garavio::estimate {

// The trade-in vehicle of an estimate: its appraisal (date, amount, grade, memo), identity,
// registration, first registration and inspection expiry, taxes, premium, recycling fee and
// remaining debt. A vehicle of a customer can be picked from the vehicle search, which copies
// its master row into the trade-in record and derives its taxes and premium; the maker, office
// and type-designation look-ups of the vehicle library fill fields as they answer. Clear and a
// pick change the records at once, so cancel is then no longer offered. The frame, lists and
// buttons are here, the design in _design, show, save and clear in _data, the vehicle pick in
// _pick and the field rules with the library's answers in _rules.
class FQV2VSEO06 : public OwnedDialog {
  public:
    FQV2VSEO06();
    ~FQV2VSEO06() override;

    gv::ui::Array<gv::ui::Frame> Frame2{this, u"Frame2"};
    gv::ui::Array<gv::ui::Frame> SubFrame{this, u"SubFrame"};
    gv::ui::Array<gv::ui::Label> xLVSInfo{this, u"xLVSInfo"};
    gv::ui::Array<gv::ui::Label> Label1{this, u"Label1"};
    gv::ui::Array<gv::ui::Combo> xCDgg{this, u"xCDgg"};
    gv::ui::Array<gv::ui::Num> xNDate{this, u"xNDate"};
    gv::ui::Array<gv::ui::Combo> xCVS{this, u"xCVS"};
    gv::ui::Array<gv::ui::Field> xFVS{this, u"xFVS"};
    gv::ui::Array<gv::ui::Num> xNVS{this, u"xNVS"};
    gv::ui::Array<gv::ui::Check> xCkVS{this, u"xCkVS"};
    gv::ui::Array<gv::ui::TextBox> xTVS{this, u"xTVS"};
    gv::ui::Array<gv::ui::CmdBtn> xVSCmd{this, u"xVSCmd"};
    gv::ui::Item<gv::ui::Frame> Frame1{this, u"Frame1"};
    gv::ui::Array<gv::ui::CmdBtn> xCmdBtn{this, u"xCmdBtn"};

    // The small buttons: 0 the office picker, 1 the maker and pet-name picker.
    void xVSCmd_Click(int index);

    // The vehicle search's answer: a vehicle and its customer (0 and 0 when none was chosen).
    void mclsQV2XD111_TerminateForm(std::int32_t lngNextProc, double dblSelUserCD, double gdblSelVehiCD);
    // The vehicle library's answers.
    void gclsQV2XCCVEHI_MakerSelect(bool blnSelFlg, const gv::Value& vntMakerCode,
                                    const gv::Value& vntMakerName, const gv::Value& vntPetNmIdxCode,
                                    const gv::Value& vntPetNmCode, const gv::Value& vntPetNameWide);
    void gclsQV2XCCVEHI_SikyokuSelect(bool blnSelFlg, const gv::Value& vntSikyokuCode,
                                      const gv::Value& vntSikyokuName);
    void gclsQV2XCCVEHI_SettingRuikataData(std::int32_t lngStatus);

    // The dialog's own library objects, while it holds them (tests read and drive them).
    CQV2CCMNVEHI* vehicleLibrary() const { return gclsQV2XCCVEHI.get(); }
    gv::outside::VehiclePickerLibrary* vehicleSearch() const { return mclsQV2XD111.get(); }

    // The displacement text of a displacement in litres, or "" when the field keeps its text.
    static QString displacementText(double litres, std::int32_t twin);

  protected:
    void prepareDialog() override;
    void loadDialog() override;
    void runCommand(int index) override;
    void saveDialog() override { SaveTradeInData(); }
    void releaseDialog() override;

  private:
    void wireEvents();

    // --- lists ---------------------------------------------------------------------------
    void LoadTradeInLists();

    // --- show, save, clear ---------------------------------------------------------------
    void ShowTradeInData();
    void SaveTradeInData();
    void ClearTradeIn();
    void showFirstRegistration(std::int32_t year, std::int32_t month);
    void showCarName(const gv::Value& makerCode);
    void showPetName(const gv::Value& makerKey, const gv::Value& petCode, const QString& ownName);
    QString readName(QStringView table, QStringView column, const QString& condition) const;

    // --- the vehicle search --------------------------------------------------------------
    void openVehicleSearch();
    void copyPickedVehicle(double customer, double vehicle);

    // --- field rules ---------------------------------------------------------------------
    void deriveFromType();
    void storeTaxCode();
    void showAutomobileTax(bool withFirstRegistration);
    void showWeightTax();
    void showPremium();
    void showDisplacement();
    void xCVS_GotFocus(int index);
    void xCVS_LostFocus(int index);
    void xCDgg_LostFocus(int index);
    void xFVS_GotFocus(int index);
    void xFVS_LostFocus(int index);
    void xNDate_Change(int index);
    void xNDate_GotFocus(int index);
    void xNDate_LostFocus(int index);
    // After every answer of a library the estimate form owns: it is disabled again, and the
    // dialog takes the activation back, which the closing library would hand to its owner.
    void resumeAfterLibrary();

    // gclsQV2XCCVEHI and mclsQV2XD111 keep the names the estimate's code knows them by; the
    // first is this dialog's own vehicle library object, not the estimate form's.
    std::unique_ptr<CQV2CCMNVEHI> gclsQV2XCCVEHI;
    std::unique_ptr<gv::outside::VehiclePickerLibrary> mclsQV2XD111;
    std::unique_ptr<CTTax> mclsTTax;
    // The trade-in records as the dialog opened them, put back when it closes unconfirmed.
    std::vector<gv::suite::RecordSnapshot> opened_;
};

}  // namespace garavio::estimate
