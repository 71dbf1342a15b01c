#pragma once

#include <QVariantList>

#include <memory>

#include "vehicle_library/pickers/picker_form.h"

namespace gv::ui {
class Field;
}

namespace garavio::vehicle {

class CVehiOwnerCD;

// The owner-code picker: the operator finds registered owners in the local owner-code file by
// part of the name, confirms one and chooses it; OwnerSelect hands the owner record array back.
// The twelve values are kept as an array, never joined into one text, so an owner's text with
// a TAB in it cannot shift them.
class FQV2CCMNVEHIOWNER : public PickerForm {
  public:
    FQV2CCMNVEHIOWNER();
    ~FQV2CCMNVEHIOWNER() override;

    gv::ui::Item<gv::ui::Field> xFSelct{this, u"xFSelct"};
    gv::ui::Item<gv::ui::Grid> VSGrid{this, u"VSGrid"};

    // The owner record array (see CVehiOwnerCD): index 0 is 1 once an owner has been chosen.
    const QVariantList& ownerRecord() const { return owner_; }

  protected:
    bool setUp() override;
    bool chosen() override;
    void wentBack() override {}
    void releaseOnClose() override;

  private:
    void searchKeyDown(gv::ui::Event& event);
    void withdrawConfirmation();

    QVariantList owner_;
    std::unique_ptr<CVehiOwnerCD> ownerCd_;
};

}  // namespace garavio::vehicle
