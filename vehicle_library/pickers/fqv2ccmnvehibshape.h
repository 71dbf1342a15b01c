#pragma once

#include <QString>

#include <cstdint>

#include "vehicle_library/pickers/picker_form.h"

namespace gv::ui {
class Check;
class Frame;
class Option;
}  // namespace gv::ui

namespace garavio::vehicle {

// What BShapeSelect reports, in the order of its arguments.
struct BShapeSelection {
    bool blnSelFlg = false;
    std::int32_t vntBShapeCode = 0;
    QString vntBShapeName;
};

// The body-shape picker: the live shapes of TBodyShape narrowed by vehicle class (one option)
// and by whether two- and three-wheeled shapes are wanted (two boxes); shapes coded 9000 or
// more are listed whatever the filters. The caller's use code chooses the starting class and
// its body shape is confirmed at start-up when the list holds it.
class FQV2CCMNVEHIBSHAPE : public PickerForm {
  public:
    static constexpr int kCols = 5;
    enum Col { ColKubun = 0, ColCode = 1, ColName = 2, ColBiko = 3, Col88Descript = 4 };

    FQV2CCMNVEHIBSHAPE();

    gv::ui::Array<gv::ui::Frame> Frame{this, u"Frame"};
    gv::ui::Array<gv::ui::Option> xOption1{this, u"xOption1"};
    gv::ui::Array<gv::ui::Check> xCheck1{this, u"xCheck1"};
    gv::ui::Item<gv::ui::Grid> VSGridCD{this, u"VSGridCD"};

    // The choice as the unload handler reads it; the name comes from the confirmed row.
    static BShapeSelection selection(const gv::ui::Grid* grid);
    // The statement of the list for the filters now set.
    QString bodyShapeSql() const;

  protected:
    bool setUp() override;

  private:
    void filterClicked();
    bool LoadBodyShapeList();
    void InitGrid();

    std::int32_t curYoutoCd_ = 0;
    std::int32_t curBShapeCd_ = 0;
};

}  // namespace garavio::vehicle
