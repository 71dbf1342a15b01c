#pragma once

#include <memory>

#include "outside/stand_in_form.h"

namespace gv::suite {
class clsCCOL;
}
namespace gv::ui {
class Field;
}

namespace gv::outside {

// The window of the QV2XVSJAAINet stand-in: one entry per appraisal text of the second vehicle
// record, each limited to its column. 取込 (F1) writes them and closes; 戻る (F12) closes.
class FQV2XVSJAAINet : public StandInForm {
  public:
    FQV2XVSJAAINet();

    // The record the texts come from and go back to; the vehicle's plate and name show above.
    void start(std::shared_ptr<gv::suite::clsCCOL> appraisal, const QString& vehicle);
    bool taken() const { return taken_; }

    gv::ui::Field* xFText(int index) const;

    // The appraisal's columns in the order the window shows them.
    static const QStringList& columns();

  private:
    void take();

    std::shared_ptr<gv::suite::clsCCOL> appraisal_;
    bool taken_ = false;
};

}  // namespace gv::outside
