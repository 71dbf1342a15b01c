#pragma once

#include <QString>

#include "vehicle_library/pickers/picker_form.h"

namespace gv::ui {
class Field;
class Label;
}  // namespace gv::ui

namespace garavio::vehicle {

// What DakokuSelect reports.
struct DakokuSelection {
    bool blnSelFlg = false;
    QString vntDakokuString;
};

// The engraving-number picker: the operator confirms the office that engraved a frame number ex
// officio (table ejbDakoku) and types the serial part; the picker composes the engraving string:
// the office's display mark, its code in parentheses, the serial and (except for office 01) the
// mark once more.
class FQV2CCMNVEHIDAKOKU : public PickerForm {
  public:
    enum Col { ColSikyoku = 0, ColName = 1, ColCode = 2, ColKana = 3 };

    FQV2CCMNVEHIDAKOKU();

    gv::ui::Item<gv::ui::Grid> VSGridCD{this, u"VSGridCD"};
    // 0 the heading above the field, 1 the prefix left of it, 2 the suffix right of it.
    gv::ui::Array<gv::ui::Label> xLDakoku{this, u"xLDakoku"};
    gv::ui::Item<gv::ui::Field> xFDakoku{this, u"xFDakoku"};

    // The choice as the unload handler reads it: the composed string waits in the data of the
    // grid's heading cell (0, 0).
    static DakokuSelection selection(const gv::ui::Grid* grid);

  protected:
    bool setUp() override;
    void rowConfirmed(gv::ui::Grid& grid, int row) override;
    void confirmationWithdrawn(gv::ui::Grid& grid) override;
    bool chosen() override;

  private:
    bool LoadDakokuList();
    void InitGrid();
};

}  // namespace garavio::vehicle
