#pragma once

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>

#include "vehicle_library/pickers/picker_form.h"

namespace gv::ui {
class Num;
}

namespace garavio::vehicle {

class RuikataSearch;

// The type-designation look-up: loaded hidden, its load searches RuiKata.fdb for the vehicle
// record's type designation and class number (or the library's search numbers) and leaves the
// status in xNum(0). With no hit or one hit it chooses at once and closes a second later without
// ever showing; with several hits its holder shows it, and the operator marks a row with Enter
// and chooses it (status 2) or goes back (-2). A failed search (-9999) closes it as well.
class FQV2CCMNVEHIRUIKATA : public PickerForm {
  public:
    FQV2CCMNVEHIRUIKATA();
    ~FQV2CCMNVEHIRUIKATA() override;

    gv::ui::Item<gv::ui::Grid> VSGrid{this, u"VSGrid"};
    gv::ui::Array<gv::ui::Num> xNum{this, u"xNum"};

    // The status in xNum(0).
    std::int32_t status() const;

    // Creates a look-up form into `variable` (replacing the one kept there, which is then no
    // longer listened to) and loads it hidden, which runs the look-up; shows it modeless, owned
    // by `owner` when one is given, when the operator must choose. Answers the status after the
    // load. onUnload gets the final status when the form unloads, as long as `holder` lives and
    // the form is still the one in `variable`. What the load raises reaches the caller.
    static std::int32_t start(QObject* holder, QPointer<gv::ui::Form>& variable, gv::ui::Form* owner,
                              std::function<void(std::int32_t status)> onUnload);

    // The reference file, as the search opens and closes it.
    bool DbsOpen();
    bool DbsClose();

  protected:
    bool setUp() override;
    bool choosesAtOnce() const override;
    bool chosen() override;
    void wentBack() override;
    void releaseOnClose() override;

  private:
    void setStatus(std::int32_t status);

    std::unique_ptr<RuikataSearch> search_;
};

}  // namespace garavio::vehicle
