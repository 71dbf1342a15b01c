/*
 * Shows the expense total of one stock vehicle and writes a changed total back to TVSVehi2Info.
 * start() reads the row and sets canSave_, which decides whether the amount and 登録 are enabled;
 * save() updates the same row through the remembered stock number. The window closes by 登録 after a
 * committed update and otherwise stays open with a message.
 */
#include "outside/fqv2vsexpend.h"

#include "platform/db/recordset.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/env.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"

namespace gv::outside {

using gv::ui::kind;

namespace {

constexpr gv::ui::ControlDesign kVsExpendControls[] = {
    {kind<gv::ui::Label>, u"xLCaption", 0, {120, 120, 1500, 330}, {}, u"在庫番号"},
    {kind<gv::ui::Label>, u"xLStock", 0, {1740, 120, 3000, 330}},
    {kind<gv::ui::Label>, u"xLCaption", 1, {120, 510, 1500, 330}, {}, u"整理番号"},
    {kind<gv::ui::Label>, u"xLStock", 1, {1740, 510, 3000, 330}},
    {kind<gv::ui::Label>, u"xLCaption", 2, {120, 900, 1500, 330}, {}, u"経費合計"},
    {kind<gv::ui::Num>, u"xNExpend", -1, {1740, 900, 2000, 330}},
    {kind<gv::ui::Label>, u"xLStock", 2, {120, 1380, 4620, 330}},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 0, {2280, 1920, 1200, 450}, {}, u"登録"},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 11, {3540, 1920, 1200, 450}, {}, u"戻る"},
};
constexpr gv::ui::FormDesign kVsExpendDesign{4980, 3000, u"", {u"ＭＳ ゴシック", 9.75}, kVsExpendControls};

}  // namespace

FQV2VSExpend::FQV2VSExpend() : StandInForm(QStringLiteral("FQV2VSExpend"), kVsExpendDesign) {
    xNExpend()->setFormat(QStringLiteral("#,##0"));
    // Expenses can't be negative; the lower limit is kept by the control, and save() doesn't check
    // it again.
    xNExpend()->setMinValue(0);
    button(0)->setVKeyName(QStringLiteral("VK_F1"));
    // save() answers false after showing its message, which keeps the window and the typed amount
    // for another try.
    button(0)->on(gv::ui::Ev::Click, [this](gv::ui::Event& event) {
        if (save()) {
            closeWith(event.shift);
        }
    });
}

gv::ui::Label* FQV2VSExpend::xLStock(int index) const {
    return item<gv::ui::Label>(u"xLStock", index);
}

gv::ui::Num* FQV2VSExpend::xNExpend() const {
    return item<gv::ui::Num>(u"xNExpend");
}

void FQV2VSExpend::message(const QString& text) {
    gv::ui::MsgBox box;
    box.text = text;
    box.title = Caption();
    box.icon = gv::ui::MsgIcon::Exclamation;
    gv::ui::Env::get().messageBox(box);
}

// Resets canSave_ first, so a database that doesn't open or a missing row leaves the window
// read-only. It turns true once a row was read.
void FQV2VSExpend::start(double stockNo) {
    stockNo_ = stockNo;
    canSave_ = false;
    xLStock(0)->setCaption(gv::vb::cstr(gv::Value(stockNo)));
    if (openDatabase()) {
        gv::db::Recordset row;
        row.open(QStringLiteral(
                     "SELECT [TVSE-TotalGkin], [TVSE-VehiID] FROM TVSVehi2Info WHERE [TVSE-StockNo] = ?"),
                 database(), {stockNo});
        if (row.eof()) {
            xLStock(2)->setCaption(QStringLiteral("この在庫番号の経費はありません。"));
        } else {
            // Null expenses show as 0, and saving without a change then stores 0 in place of Null.
            xNExpend()->setValue(gv::vb::cdbl(gv::vb::nz(row.value(0), 0)));
            const gv::Value id = row.value(1);
            xLStock(1)->setCaption(gv::vb::isNull(id) ? QString() : gv::vb::cstr(id));
            canSave_ = true;
        }
    }
    button(0)->setEnabled(canSave_);
    xNExpend()->setEnabled(canSave_);
    if (canSave_) {
        // Focus is set after enabling, since a disabled control can't take it.
        xNExpend()->SetFocus();
    }
}

// Runs the update in a transaction and answers true after the commit. Leaving early skips
// commit(), and a run-time error becomes a message with its number instead of reaching the click
// handler's caller.
bool FQV2VSExpend::save() {
    if (!canSave_) {
        return false;
    }
    try {
        gv::db::ScopedTransaction transaction(database());
        const long changed = database().execute(
            QStringLiteral("UPDATE TVSVehi2Info SET [TVSE-TotalGkin] = ? WHERE [TVSE-StockNo] = ?"),
            {gv::vb::cdbl(gv::vb::nz(xNExpend()->Value(), 0)), stockNo_});
        // The row was there when start() read it but may have been deleted since; an update that
        // touches no row is reported, not taken as saved.
        if (changed < 1) {
            message(QStringLiteral("この在庫番号の経費はありません。"));
            return false;
        }
        transaction.commit();
    } catch (const gv::RunTimeError& error) {
        message(QStringLiteral("経費を保存できませんでした。（エラー番号 %1）").arg(error.number()));
        return false;
    }
    return true;
}

}  // namespace gv::outside
