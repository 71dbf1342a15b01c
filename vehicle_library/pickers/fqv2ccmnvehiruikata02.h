#pragma once

#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/values/value.h"
#include "vehicle_library/pickers/picker_form.h"

namespace gv::ui {
class Num;
}

namespace garavio::vehicle {

class ShashuLists;

// The vehicle-model picker: the operator narrows RuiKata02.fdb from maker to model name to type
// to a pair of type designation and class number, and chooses the pair. Choosing writes the two
// numbers into the vehicle record and runs the type-designation look-up over this picker; once
// the look-up has filled the record (status 1 or 2) the picker closes half a second later. Any
// other outcome leaves it open, with the look-up's status in its hidden xNum(0); back sets -2.
class FQV2CCMNVEHIRUIKATA02 : public PickerForm {
  public:
    static constexpr int kLookUpCloseDelayMs = 500;

    FQV2CCMNVEHIRUIKATA02();
    ~FQV2CCMNVEHIRUIKATA02() override;

    gv::ui::Array<gv::ui::Grid> VSGridCD{this, u"VSGridCD"};
    gv::ui::Array<gv::ui::Num> xNum{this, u"xNum"};

    // The status in xNum(0).
    std::int32_t status() const;
    // The look-up form while one runs over the picker.
    gv::ui::Form* lookUp() const { return mfrmQV2Ruikata; }

    // Runs the type-designation look-up for the two numbers (0 and 0 unless both are given and
    // numeric), owned by this picker's owner; answers its status.
    std::int32_t GetRuikataData(const std::optional<gv::Value>& lngRui1 = {},
                                const std::optional<gv::Value>& lngRui2 = {});

  protected:
    bool setUp() override;
    void rowConfirmed(gv::ui::Grid& grid, int row) override;
    void confirmationWithdrawn(gv::ui::Grid& grid) override;
    bool chosen() override;
    // Choosing starts the look-up; what it finds decides whether the picker closes.
    bool choiceWaits() const override { return false; }
    void wentBack() override;
    void releaseOnClose() override;

  private:
    void lookUpUnloaded(std::int32_t status);
    QString key(int list) const;

    std::unique_ptr<ShashuLists> lists_;
    QPointer<gv::ui::Form> mfrmQV2Ruikata;
};

}  // namespace garavio::vehicle
