#pragma once

#include <QList>
#include <QString>

#include "outside/stand_in_form.h"

namespace gv::ui {
class Grid;
class Label;
}  // namespace gv::ui

namespace gv::outside {

struct HandedValue;

// The window of the QV2XDPH51 stand-in: under the output kind it was asked for, the addressees
// of the reminder list's rows marked ○ (name, post code, address, plate and due date as the
// postcard would print them), then what the caller handed. It prints nothing. 戻る (F12)
// closes.
class FQV2XDPH51 : public StandInForm {
  public:
    FQV2XDPH51(const QString& kindName, const QList<HandedValue>& handed);

    // Lists the rows of the reminder list marked ○; no list, or one without the mark or name
    // column, lists none.
    void listMarkedRows(const gv::ui::Grid* list);

    gv::ui::Label* xLNote() const;
    gv::ui::Grid* vsOut() const;
    gv::ui::Grid* vsHanded() const;

  private:
    QString kindName_;
};

}  // namespace gv::outside
