#pragma once

#include <QString>

#include <cstdint>

#include "vehicle_library/pickers/picker_form.h"

namespace gv::ui {
class Combo;
}

namespace garavio::vehicle {

// What SikyokuSelect and SikyokuKankuSelect report.
struct SikyokuSelection {
    bool blnSelFlg = false;
    std::int32_t vntKankuCode = 0;
    std::int32_t vntSikyokuCode = 0;
    QString vntKankuName;
    QString vntSikyokuName;
};

// The land-transport office picker: a combo of the districts of TKankuInfo and a grid of the
// chosen district's offices from TRikuInfo. It opens on the caller's office or, without one,
// on the default district and office of the workstation's store (TTenpoInfo) or branch
// (TSelfInfo), the store and branch coming from the local settings file.
class FQV2CCMNVEHIRIKU : public PickerForm {
  public:
    enum Col { ColCode = 0, ColName = 1 };
    // The pseudo-district of the municipalities, offered when option 13 is 1.
    static constexpr int kMunicipalities = 99;

    FQV2CCMNVEHIRIKU();

    gv::ui::Array<gv::ui::Combo> xCJCD{this, u"xCJCD"};
    gv::ui::Item<gv::ui::Grid> VSGridCD{this, u"VSGridCD"};

    // The choice as the unload handler reads it; the office name comes from the confirmed row.
    static SikyokuSelection selection(const gv::ui::Grid* grid, const gv::ui::Combo* combo);

  protected:
    bool setUp() override;
    void activated() override;

  private:
    void InitKankuCombo();
    bool FindKankuOfSikyoku(std::int32_t sikyokuCode);
    bool LoadSikyokuList(std::int32_t kankuCode);
    void InitGrid();
    int FindKankuComboIndex(std::int32_t kankuCode) const;
    void comboChosen();
    void comboLeft();

    std::int32_t curKankuCd_ = 0;
    std::int32_t iniSikyokuCd_ = 0;
    bool loading_ = false;
};

}  // namespace garavio::vehicle
