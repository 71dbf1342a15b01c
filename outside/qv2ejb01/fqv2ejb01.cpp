/*
 * Shows four start arguments and adds two values looked up from them, a customer's name and a
 * plate. start() works in stages: it puts the arguments into their labels, checks them as a whole,
 * then opens the database and runs one query for each looked-up value. A failed stage ends the run
 * but leaves what earlier stages have shown.
 */
#include "outside/qv2ejb01/fqv2ejb01.h"

#include "outside/plate_text.h"
#include "platform/db/recordset.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/label.h"
#include "platform/values/vb.h"

namespace gv::outside {

using gv::ui::kind;

namespace {

// The order is that of the xLValue indexes in kControls, so a row added or moved there must be
// matched here.
enum Shown { Customer, CustomerName, Vehicle, Plate, Branch, Store };

constexpr gv::ui::ControlDesign kControls[] = {
    {kind<gv::ui::Label>, u"xLNote", -1, {120, 120, 6960, 330}, {}, u"自賠責保険連携：受け取った引数"},
    {kind<gv::ui::Label>, u"xLName", 0, {120, 540, 1500, 330}, {}, u"得意先番号"},
    {kind<gv::ui::Label>, u"xLValue", 0, {1680, 540, 5400, 330}},
    {kind<gv::ui::Label>, u"xLName", 1, {120, 930, 1500, 330}, {}, u"得意先名"},
    {kind<gv::ui::Label>, u"xLValue", 1, {1680, 930, 5400, 330}},
    {kind<gv::ui::Label>, u"xLName", 2, {120, 1320, 1500, 330}, {}, u"車両番号"},
    {kind<gv::ui::Label>, u"xLValue", 2, {1680, 1320, 5400, 330}},
    {kind<gv::ui::Label>, u"xLName", 3, {120, 1710, 1500, 330}, {}, u"登録番号"},
    {kind<gv::ui::Label>, u"xLValue", 3, {1680, 1710, 5400, 330}},
    {kind<gv::ui::Label>, u"xLName", 4, {120, 2100, 1500, 330}, {}, u"支店コード"},
    {kind<gv::ui::Label>, u"xLValue", 4, {1680, 2100, 5400, 330}},
    {kind<gv::ui::Label>, u"xLName", 5, {120, 2490, 1500, 330}, {}, u"店舗コード"},
    {kind<gv::ui::Label>, u"xLValue", 5, {1680, 2490, 5400, 330}},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 11, {5880, 3000, 1200, 450}, {}, u"戻る"},
};
constexpr gv::ui::FormDesign kDesign{
    7320, 3960, u"QV2EJB01 - 自賠責保険連携", {u"ＭＳ ゴシック", 9.75}, kControls};

}  // namespace

FQV2EJB01::FQV2EJB01() : StandInForm(QStringLiteral("FQV2EJB01"), kDesign) {}

gv::ui::Label* FQV2EJB01::xLValue(int index) const {
    return item<gv::ui::Label>(u"xLValue", index);
}

gv::ui::Label* FQV2EJB01::xLNote() const {
    return item<gv::ui::Label>(u"xLNote");
}

bool FQV2EJB01::start(const QStringList& arguments) {
    // Maps argument position to label, skipping the two looked-up rows: the second argument goes
    // to label 2, the third to label 4.
    const int places[] = {Customer, Vehicle, Branch, Store};
    bool numbers = arguments.size() == 4;
    // Stops at four labels even when more arguments came, and copes with fewer. Each one is shown
    // before its check counts, so a wrong argument is still visible in its place.
    for (int i = 0; i < arguments.size() && i < 4; ++i) {
        xLValue(places[i])->setCaption(arguments[i]);
        numbers = numbers && gv::vb::isNumeric(arguments[i]);
    }
    if (!numbers) {
        xLNote()->setCaption(
            QStringLiteral(
                "引数が正しくありません（得意先番号、車両番号、支店コード、店舗コードの4つの数値）：") +
            arguments.join(QStringLiteral(" | ")));
        return false;
    }
    // The arguments were good, so the answer stays True; the name and plate labels are left
    // unfilled.
    if (!openDatabase()) {
        return true;
    }
    gv::db::Recordset customer;
    customer.open(u"SELECT [TUser-Name1], [TUser-Name2] FROM TUserInfo WHERE [TUser-No] = ?", database(),
                  {gv::vb::cdbl(arguments[0])});
    // The two name parts are joined with a blank, which trimmed() takes off again when either part
    // is empty.
    xLValue(CustomerName)
        ->setCaption(
            customer.eof()
                ? QStringLiteral("（該当なし）")
                : (gv::vb::cstr(customer.value(0)) + u' ' + gv::vb::cstr(customer.value(1))).trimmed());
    gv::db::Recordset vehicle;
    vehicle.open(QStringLiteral("SELECT ") + kPlateColumns + QStringLiteral(" FROM TVehiInfo ") + kPlateJoin +
                     QStringLiteral(" WHERE TVehiInfo.[TVehi-No] = ?"),
                 database(), {gv::vb::cdbl(arguments[1])});
    // A missing vehicle is reported in its own label and does not affect the customer's name or
    // the answer.
    xLValue(Plate)->setCaption(vehicle.eof() ? QStringLiteral("（該当なし）") : plateText(vehicle, 0));
    return true;
}

}  // namespace gv::outside
