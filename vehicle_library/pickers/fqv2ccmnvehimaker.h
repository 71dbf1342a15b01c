#pragma once

#include <QString>

#include <cstdint>

#include "platform/values/value.h"
#include "vehicle_library/pickers/picker_form.h"

namespace gv::ui {
class Frame;
class Option;
}  // namespace gv::ui

namespace garavio::vehicle {

// What MakerSelect reports, in the order of its arguments.
struct MakerSelection {
    bool blnSelFlg = false;
    std::int32_t vntMakerCode = 0;
    QString vntMakerName;
    std::int32_t vntPetNmIdxCode = 0;
    std::int32_t vntPetNmCode = 0;
    QString vntPetName;
    QString vntPetNameWide;
};

// The maker and model-name picker: makers of TMaker in the maker grid (standard list or all
// makers, domestic, import or both), the confirmed maker's model names of TPetName in the model
// grid. The caller's maker and model are confirmed at start-up when the lists hold them; with
// the model code kMakerOnly the model grid is hidden and only makers that are their own
// model-name index are listed.
class FQV2CCMNVEHIMAKER : public PickerForm {
  public:
    static constexpr int kCols = 6;
    enum MakerCol { ColIndex = 0, ColKind = 1, ColCode = 2, ColName = 3, ColMemo = 4, ColPetNmIdx = 5 };
    enum PetCol { PetColCode = 0, PetColName = 1 };

    FQV2CCMNVEHIMAKER();

    gv::ui::Array<gv::ui::Frame> Frame{this, u"Frame"};
    gv::ui::Array<gv::ui::Option> xOption1{this, u"xOption1"};
    gv::ui::Array<gv::ui::Grid> VSGridCD{this, u"VSGridCD"};

    // The choice as the unload handler reads it from the two grids and the result flag: the
    // names come from the confirmed rows (the rows whose keys the grids' Tags hold).
    static MakerSelection selection(const gv::ui::Grid* makerGrid, const gv::ui::Grid* petGrid);

  protected:
    bool setUp() override;
    void rowConfirmed(gv::ui::Grid& grid, int row) override;
    void confirmationWithdrawn(gv::ui::Grid& grid) override;

  private:
    void optionClicked();
    // Loads the maker list: false when it could not be read; count is the number of makers.
    bool loadMakerList(int& count);
    bool loadPetList(std::int32_t petNmIdx, int& count);
    void initMakerGrid();
    void initPetGrid();
    QString makerSql() const;

    std::int32_t startMakerCd_ = 0;
    std::int32_t startPetNmCd_ = 0;
};

}  // namespace garavio::vehicle
