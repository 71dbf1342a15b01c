/*
 * Shows the argument a program was started with and looks up the matching plate. The constructor
 * builds the controls from a constant design table; start() then fills the labels, checking the
 * argument before it touches the database.
 */
#include "outside/px1xif001/fpx1xif001.h"

#include "outside/plate_text.h"
#include "platform/db/recordset.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/label.h"
#include "platform/values/vb.h"

namespace gv::outside {

using gv::ui::kind;

namespace {

// The third entry is the control's index: -1 for the note, which is fetched without one, while a
// name label and its value label share a number.
constexpr gv::ui::ControlDesign kControls[] = {
    {kind<gv::ui::Label>, u"xLNote", -1, {120, 120, 6960, 330}, {}, u"診断書作成：受け取った引数"},
    {kind<gv::ui::Label>, u"xLName", 0, {120, 540, 1500, 330}, {}, u"車両番号"},
    {kind<gv::ui::Label>, u"xLValue", 0, {1680, 540, 5400, 330}},
    {kind<gv::ui::Label>, u"xLName", 1, {120, 930, 1500, 330}, {}, u"登録番号"},
    {kind<gv::ui::Label>, u"xLValue", 1, {1680, 930, 5400, 330}},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 11, {5880, 1440, 1200, 450}, {}, u"戻る"},
};
constexpr gv::ui::FormDesign kDesign{
    7320, 2400, u"PX1XIF001 - 診断書作成", {u"ＭＳ ゴシック", 9.75}, kControls};

}  // namespace

FPX1XIF001::FPX1XIF001() : StandInForm(QStringLiteral("FPX1XIF001"), kDesign) {}

gv::ui::Label* FPX1XIF001::xLValue(int index) const {
    return item<gv::ui::Label>(u"xLValue", index);
}

gv::ui::Label* FPX1XIF001::xLNote() const {
    return item<gv::ui::Label>(u"xLNote");
}

bool FPX1XIF001::start(const QStringList& arguments) {
    xLValue(0)->setCaption(arguments.join(u' '));
    // The count is tested first, so arguments[0] is not read from an empty list.
    if (arguments.size() != 1 || !gv::vb::isNumeric(arguments[0])) {
        xLNote()->setCaption(QStringLiteral("引数が正しくありません（車両番号の1つの数値）：") +
                             arguments.join(QStringLiteral(" | ")));
        return false;
    }
    if (!openDatabase()) {
        // True here speaks for the argument alone: without a database the number stays shown and
        // the plate label is left unfilled.
        return true;
    }
    gv::db::Recordset vehicle;
    vehicle.open(QStringLiteral("SELECT ") + kPlateColumns + QStringLiteral(" FROM TVehiInfo ") + kPlateJoin +
                     QStringLiteral(" WHERE TVehiInfo.[TVehi-No] = ?"),
                 database(), {gv::vb::cdbl(arguments[0])});
    // eof() is asked before plateText reads the row, since an unknown number gives a result
    // without rows.
    xLValue(1)->setCaption(vehicle.eof() ? QStringLiteral("（該当なし）") : plateText(vehicle, 0));
    return true;
}

}  // namespace gv::outside
