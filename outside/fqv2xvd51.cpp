/*
 * Shows one order and lets it be marked delivered. start reads the order, fills the labels and
 * sets canDeliver_, which governs both the button and the first test in deliver. deliver does not
 * rely on that reading alone: its UPDATE repeats the tests for undelivered and not deleted, and
 * the count of changed rows gives the verdict. Afterwards the caller learns the outcome from
 * delivered().
 */
#include "outside/fqv2xvd51.h"

#include "platform/db/recordset.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/env.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/values/clock.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"

namespace gv::outside {

using gv::ui::kind;

namespace {

// Caption and value share an index from 0 to 5, and start writes the values by that index, so a
// row moved or inserted here must be renumbered there too.
constexpr gv::ui::ControlDesign kXvd51Controls[] = {
    {kind<gv::ui::Label>, u"xLCaption", 0, {120, 120, 1500, 330}, {}, u"注文番号"},
    {kind<gv::ui::Label>, u"xLOrder", 0, {1740, 120, 3600, 330}},
    {kind<gv::ui::Label>, u"xLCaption", 1, {120, 510, 1500, 330}, {}, u"お客様名"},
    {kind<gv::ui::Label>, u"xLOrder", 1, {1740, 510, 3600, 330}},
    {kind<gv::ui::Label>, u"xLCaption", 2, {120, 900, 1500, 330}, {}, u"車名"},
    {kind<gv::ui::Label>, u"xLOrder", 2, {1740, 900, 3600, 330}},
    {kind<gv::ui::Label>, u"xLCaption", 3, {120, 1290, 1500, 330}, {}, u"契約日"},
    {kind<gv::ui::Label>, u"xLOrder", 3, {1740, 1290, 3600, 330}},
    {kind<gv::ui::Label>, u"xLCaption", 4, {120, 1680, 1500, 330}, {}, u"納車予定日"},
    {kind<gv::ui::Label>, u"xLOrder", 4, {1740, 1680, 3600, 330}},
    {kind<gv::ui::Label>, u"xLCaption", 5, {120, 2070, 1500, 330}, {}, u"状態"},
    {kind<gv::ui::Label>, u"xLOrder", 5, {1740, 2070, 3600, 330}},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 0, {2880, 2640, 1200, 450}, {}, u"納車"},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 11, {4140, 2640, 1200, 450}, {}, u"戻る"},
};
constexpr gv::ui::FormDesign kXvd51Design{5520, 3360, u"", {u"ＭＳ ゴシック", 9.75}, kXvd51Controls};

// Gives an empty text for a Null, an unset value or anything that is not a date, so the label
// stays blank.
QString dateText(const gv::Value& value) {
    if (gv::vb::isNull(value) || !value.isValid() || !gv::vb::isDate(value)) {
        return QString();
    }
    return gv::vb::format(value, u"yyyy/mm/dd");
}

}  // namespace

FQV2XVD51::FQV2XVD51() : StandInForm(QStringLiteral("FQV2XVD51"), kXvd51Design) {
    button(0)->setVKeyName(QStringLiteral("VK_F1"));
    // deliver itself leaves the window open; this handler closes it, and only on true, so after a
    // refusal the order stays in view.
    button(0)->on(gv::ui::Ev::Click, [this](gv::ui::Event& event) {
        if (deliver()) {
            closeWith(event.shift);
        }
    });
}

gv::ui::Label* FQV2XVD51::xLOrder(int index) const {
    return item<gv::ui::Label>(u"xLOrder", index);
}

void FQV2XVD51::message(const QString& text) {
    gv::ui::MsgBox box;
    box.text = text;
    box.title = Caption();
    box.icon = gv::ui::MsgIcon::Exclamation;
    gv::ui::Env::get().messageBox(box);
}

void FQV2XVD51::start(double orderNo) {
    orderNo_ = orderNo;
    xLOrder(0)->setCaption(gv::vb::cstr(gv::Value(orderNo)));
    // Cleared before reading, so a database that does not open or an order that is not found
    // leaves the button disabled at the end.
    canDeliver_ = false;
    if (openDatabase()) {
        gv::db::Recordset row;
        // Columns are read by position from 0, so the order of the SELECT list matters. The car
        // subquery must give at most one row; with none it gives Null, which the text helper turns
        // into a blank.
        row.open(
            QStringLiteral(
                "SELECT [TVSE-UserNM], (SELECT [TVehi-Aishou2] FROM TVSVehiInfo WHERE "
                "TVSVehiInfo.[TVSE-OrderNo] = TVSEstOrderInfo.[TVSE-OrderNo] AND [TVSE-OrderNo2] = 0), "
                "[TVSE-ContractDT], [TVSE-DeliveryDT], [TVSE-OrderFLG], [TVSE-Making] FROM TVSEstOrderInfo "
                "WHERE [TVSE-OrderNo] = ? AND [TVSE-DlDate] = 0"),
            database(), {orderNo});
        if (row.eof()) {
            xLOrder(5)->setCaption(QStringLiteral("注文が見つかりません。"));
        } else {
            auto text = [&row](int column) {
                const gv::Value value = row.value(column);
                return gv::vb::isNull(value) ? QString() : gv::vb::cstr(value);
            };
            xLOrder(1)->setCaption(text(0));
            xLOrder(2)->setCaption(text(1));
            xLOrder(3)->setCaption(dateText(row.value(2)));
            xLOrder(4)->setCaption(dateText(row.value(3)));
            // A Null in either column counts as 0. Delivered is tested before the order state:
            // flag 1 shows 納車済み whatever TVSE-Making holds, flag 0 with 2 shows 未納車, and flag 0
            // with 1 shows 見積. Only the middle case enables delivery.
            const bool done = gv::vb::cdbl(gv::vb::nz(row.value(4), 0)) != 0;
            const bool order = gv::vb::cdbl(gv::vb::nz(row.value(5), 0)) == 2;
            xLOrder(5)->setCaption(done    ? QStringLiteral("納車済み")
                                   : order ? QStringLiteral("未納車")
                                           : QStringLiteral("見積"));
            canDeliver_ = order && !done;
        }
    }
    button(0)->setEnabled(canDeliver_);
}

bool FQV2XVD51::deliver() {
    if (!canDeliver_) {
        return false;
    }
    try {
        gv::db::ScopedTransaction transaction(database());
        // Only an order still undelivered: another workstation may have delivered it meanwhile.
        const long changed = database().execute(
            QStringLiteral("UPDATE TVSEstOrderInfo SET [TVSE-OrderFLG] = 1, [TVSE-OrderDT] = ? "
                           "WHERE [TVSE-OrderNo] = ? AND [TVSE-OrderFLG] = 0 AND [TVSE-DlDate] = 0"),
            {gv::value(gv::Clock::today()), orderNo_});
        // A count of 0 means that the order no longer met the conditions, for instance because it
        // was delivered or deleted after start read it. The return comes before commit, so nothing
        // is committed on this path.
        if (changed != 1) {
            message(QStringLiteral("この注文は納車できません。"));
            return false;
        }
        transaction.commit();
    } catch (const gv::RunTimeError& error) {
        message(QStringLiteral("納車処理できませんでした。（エラー番号 %1）").arg(error.number()));
        return false;
    }
    // Reached only after the commit, so delivered() does not report a failed write. Clearing
    // canDeliver_ makes a second call return False without touching the database.
    delivered_ = true;
    canDeliver_ = false;
    return true;
}

}  // namespace gv::outside
