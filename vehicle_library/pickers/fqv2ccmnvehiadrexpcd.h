#pragma once

#include <QString>

#include <memory>

#include "vehicle_library/pickers/picker_form.h"

namespace gv::suite {
class clsCCOL;
class DbAccess;
}  // namespace gv::suite
namespace gv::ui {
class Field;
}

namespace garavio::vehicle {

// What AdrExpCdSelect reports.
struct AdrExpCdSelection {
    bool blnSelFlg = false;
    QString vntBanchi;
};

// The block-number editor: the operator edits a block number, inserting address-expression
// tokens from three lists of AdrExpCode at the caret, and sees it expanded below. Save returns the
// edited text with its tokens; the expansion is only shown.
class FQV2CCMNVEHIADREXPCD : public PickerForm {
  public:
    FQV2CCMNVEHIADREXPCD();
    ~FQV2CCMNVEHIADREXPCD() override;

    // 0 the block number as handed in, 1 the edited text, 2 its expansion.
    gv::ui::Array<gv::ui::Field> xFAdrs{this, u"xFAdrs"};
    gv::ui::Array<gv::ui::Grid> VSGridCD{this, u"VSGridCD"};

    // The block number handed in (to the reference field and the editing field).
    void handIn(const QString& banchi);
    static AdrExpCdSelection selection(const FQV2CCMNVEHIADREXPCD& form);

  protected:
    bool setUp() override;
    bool chosen() override;
    void wentBack() override;
    void rowPicked(gv::ui::Grid& grid, int row) override;
    void releaseOnClose() override;

  private:
    bool loadLists();

    std::unique_ptr<gv::suite::clsCCOL> record_;
    std::unique_ptr<gv::suite::DbAccess> dbAccess_;
    // Where the caret of the editing field stood when it last lost the focus.
    int caret_ = 0;
};

}  // namespace garavio::vehicle
