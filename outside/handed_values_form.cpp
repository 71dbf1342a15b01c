#include "outside/handed_values_form.h"

#include "outside/outside_entry.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"

namespace gv::outside {

using gv::ui::kind;

namespace {

constexpr gv::ui::ControlDesign kHandedValuesControls[] = {
    {kind<gv::ui::Label>, u"xLNote", -1, {120, 120, 8760, 330}},
    {kind<gv::ui::Grid>, u"vsHanded", -1, {120, 540, 8760, 4740}},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 11, {7680, 5460, 1200, 450}, {}, u"戻る"},
};
constexpr gv::ui::FormDesign kHandedValuesDesign{
    9120, 6450, u"", {u"ＭＳ ゴシック", 9.75}, kHandedValuesControls};

}  // namespace

HandedValuesForm::HandedValuesForm(const QString& name, const QString& note, const QList<HandedValue>& handed)
    : StandInForm(name, kHandedValuesDesign) {
    xLNote()->setCaption(note);
    gv::ui::Grid* grid = vsHanded();
    grid->setEditable(false);
    showHanded(*grid, handed);
    // The two widths take 8400 of the grid's 8760, so a wider first column has to come out of the
    // second.
    grid->setColWidth(0, 2400);
    grid->setColWidth(1, 6000);
}

gv::ui::Label* HandedValuesForm::xLNote() const {
    return item<gv::ui::Label>(u"xLNote");
}

gv::ui::Grid* HandedValuesForm::vsHanded() const {
    return item<gv::ui::Grid>(u"vsHanded");
}

}  // namespace gv::outside
