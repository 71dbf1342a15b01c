// The wizard's price sources and the tools over whole groups of price rows: the branch's cost-item
// master row of the chosen cost vehicle class, the accessory and special-specification master
// (rows or the two item lists), the price-list panel 料金設定, the row buttons of step 2 (set,
// delete, insert), the buttons of step 3 (basic recycling fees, the acquisition-tax detail) and
// the picker buttons of the trade-in vehicle.
#include <QDate>

#include <cmath>

#include "estimate/estimate_dates.h"
#include "estimate/record_values.h"
#include "estimate/wizard/fqv2vseo11.h"
#include "estimate/wizard/wizard_fields.h"
#include "foundation/form_values.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/rows/row_table.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/values/clock.h"
#include "platform/values/currency.h"
#include "platform/values/oa_date.h"
#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"

namespace garavio::estimate {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

// Fills and edits the wizard's groups of price rows, where a name field and an amount field share
// one index. Master amounts pass through AddConsumptionTax on their way to a record, a row or an
// item list. The price-list panel loads its combos from the working records when it opens and
// writes them back only on confirmation. Its confirmation then calls lost-focus handlers by hand,
// in a fixed order, so that dependent values follow the new codes. While the panel is open the
// tabs and the step bar are disabled, and closing it restores them.
constexpr int kAccessoryLast = 15;
// Both constants are last indexes, not counts: the accessories have sixteen rows, 0 to 15, and the
// special specifications nine, 0 to 8.
constexpr int kSpecialLast = 8;
// Room for an item list's vertical scroll bar and borders (twips).
constexpr int kListScrollBar = 360;

// The code a panel combo stores: the selected entry's item data, 0 without a selection or text.
std::int32_t storedCode(const gv::ui::Combo& list) {
    // Both tests are needed: the text may be empty although an entry is still selected, and
    // ItemData must not be asked for entry -1.
    if (list.Text().isEmpty() || list.ListIndex() < 0) {
        return 0;
    }
    return list.ItemData(list.ListIndex());
}

void selectByCode(gv::ui::Combo& list, const gv::Value& code) {
    list.setListIndex(
        FindComboIndexByData(QString::number(qlonglong(std::llround(gv::vb::numberOrZero(code)))), list));
}

// The master's column for a row field: its binding's column with "E-" made "-"
// ("TVSEstOrderAttachItem:TVSE-FuzokuNM1" gives "TVS-FuzokuNM1").
QString masterColumn(const gv::ui::Control& field) {
    // The part after the colon is the column. Each "E-" in it is replaced, so a bound column may
    // contain that pair only in its prefix.
    QString column = field.DataField().section(u':', 1);
    column.replace(QStringLiteral("E-"), QStringLiteral("-"));
    return column;
}

}  // namespace

// The event carries the index of the pressed button, so one handler serves a whole group and tells
// its buttons apart by that index.
void FQV2VSEO11::wirePriceListHandlers() {
    for (gv::ui::CmdBtn* button : xVSCmd09.all()) {
        button->on(Ev::Click, [this](Event& e) { xVSCmd09_Click(e.index); });
    }
    for (gv::ui::CmdBtn* button : xVSCmdF2.all()) {
        button->on(Ev::Click, [this](Event& e) { xVSCmdF2_Click(e.index); });
    }
    for (gv::ui::CmdBtn* button : xVSCmdT2.all()) {
        button->on(Ev::Click, [this](Event& e) { xVSCmdT2_Click(e.index); });
    }
    for (gv::ui::CmdBtn* button : xVSCmd3.all()) {
        button->on(Ev::Click, [this](Event& e) { xVSCmd3_Click(e.index); });
    }
    for (gv::ui::CmdBtn* button : xVSCmd4.all()) {
        button->on(Ev::Click, [this](Event& e) { xVSCmd4_Click(e.index); });
    }
}

// --- the cost-item master -----------------------------------------------------------------------

void FQV2VSEO11::ApplyPriceListRow(std::int32_t code) {
    // Without the loaded master nothing is written, not even the class code.
    if (gvsTVSEstOrderItem == nullptr) {
        return;
    }
    const gv::RowTable& items = *gvsTVSEstOrderItem;
    const int key = items.ColIndex(QStringLiteral("TVS-SKNo"));
    int row = key < 0 ? -1 : items.FindRow(QString::number(code), items.FixedRows(), key);
    // A missing key column or an unknown code falls back to row 1, so the class still gets
    // amounts.
    if (row < 1) {
        row = 1;
    }
    // Stores the code that was asked for, even when row 1 supplies the amounts.
    gclsQCCOLEO->SetValue(u"TVSE-SKNo", gv::Value(code));
    // Copies one amount, with `mode` passed on to the tax calculation. A missing column or row
    // gives zero and is still written, so no amount of the previous class survives.
    const auto copy = [&](const Record& record, const QString& from, const QString& to, std::int16_t mode) {
        const int col = items.ColIndex(from);
        const gv::Currency amount =
            col < 0 || row >= items.Rows() ? gv::Currency() : gv::vb::amountOrZero(items.text(row, col));
        record->SetValue(to, gv::value(AddConsumptionTax(amount, mode)));
    };
    copy(gclsQCCOLEO, QStringLiteral("TVS-FreeVL3"), QStringLiteral("TVSE-FreeVL3"), 0);
    copy(gclsQCCOLEO, QStringLiteral("TVS-FreeVL4"), QStringLiteral("TVSE-FreeVL4"), 0);
    // Source and target names differ only in the prefix: for i = 3, TVS-AgencyVL3 goes to
    // TVSE-AgencyVL3.
    for (int i = 1; i <= 15; ++i) {
        copy(gclsQCCOLEOA, QStringLiteral("TVS-AgencyVL%1").arg(i), QStringLiteral("TVSE-AgencyVL%1").arg(i),
             0);
    }
    // This group passes tax mode 1, whereas the two groups above pass 0.
    for (int i = 1; i <= 6; ++i) {
        copy(gclsQCCOLEOL, QStringLiteral("TVS-HikaVL%1").arg(i), QStringLiteral("TVSE-HikaVL%1").arg(i), 1);
    }
}

// --- the accessory and special-specification master ---------------------------------------------

void FQV2VSEO11::LoadItemNavigators(std::int16_t mode) {
    // Mode 0 fills the accessory rows, 1 the special-specification rows and 2 both item lists. Any
    // other mode, or no connection, changes nothing.
    if (mode < 0 || mode > 2 || gcnEstOrder == nullptr) {
        return;
    }
    gv::db::Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM TVSAttachItem WHERE [TVS-BranchCD]=") + QString::number(glngBCODE),
            *gcnEstOrder);
    // A branch without a master row leaves the rows and lists as they are.
    if (rs.eof()) {
        rs.close();
        return;
    }
    gv::suite::clsCCOL master;
    master.LoadRecord(rs);
    rs.close();
    // The field's own binding names the master column, so a row's source follows from its control
    // and needs no separate table. Null becomes empty text.
    const auto name = [&master](const gv::ui::Control& field) {
        return gv::vb::cstr(gv::vb::nz(master.GetValue(masterColumn(field)), QString()));
    };
    const auto amount = [&](const gv::ui::Control& field) {
        // Declared inside the lambda so that each amount starts from 0. Null and non-numeric
        // master values count as zero.
        std::int16_t withTax = 0;
        const gv::Value v = gv::vb::nz(master.GetValue(masterColumn(field)), 0);
        return AddConsumptionTax(gv::vb::isNumeric(v) ? gv::vb::ccur(v) : gv::Currency(), withTax);
    };
    const auto fillRows = [&](gv::ui::Array<gv::ui::TextBox>& names, gv::ui::Array<gv::ui::Num>& amounts,
                              int last) {
        // `last` is included. Every row of the group is overwritten, so entries typed before are
        // replaced, also by empty names and zero amounts.
        for (int i = 0; i <= last; ++i) {
            names(i)->setText(name(*names(i)));
            amounts(i)->setValue(amount(*amounts(i)).toDouble());
        }
    };
    const auto fillList = [&](gv::ui::Grid& list, gv::ui::Array<gv::ui::TextBox>& names,
                              gv::ui::Array<gv::ui::Num>& amounts, int last) {
        // Without fixed rows and columns, line i of the list is row i of the fields; a heading
        // line would shift them by one.
        list.setFixedRows(0);
        list.setFixedCols(0);
        list.setCols(2);
        list.setRows(last + 1);
        // The list opens under the row fields: its columns line up with the name and the amount
        // so that a name shows whole (the default widths cut every name to five characters), and
        // the amount reads as it will in the row.
        list.setColWidth(0, names(0)->Width());
        // The amount column takes what the name column and the scroll bar leave: a list of 6000
        // twips with a name of 4000 gives 6000 - 4000 - 360 = 1640.
        list.setColWidth(1, list.Width() - names(0)->Width() - kListScrollBar);
        list.setColAlignment(1, gv::Align::Right);
        list.setColFormat(1, QStringLiteral("#,##0"));
        for (int i = 0; i <= last; ++i) {
            list.setText(i, 0, name(*names(i)));
            list.setText(i, 1, amount(*amounts(i)).toString());
        }
    };
    switch (mode) {
        case 0:
            fillRows(xFVSwF2, xNVSwF2, kAccessoryLast);
            break;
        case 1:
            fillRows(xFVSwT2, xNVSwT2, kSpecialLast);
            break;
        // The check at the top lets no mode but 2 reach this branch.
        default:
            fillList(*vsNavi(0), xFVSwF2, xNVSwF2, kAccessoryLast);
            fillList(*vsNavi(1), xFVSwT2, xNVSwT2, kSpecialLast);
            break;
    }
}

// --- the price-list panel -----------------------------------------------------------------------

void FQV2VSEO11::enablePriceListSurroundings(bool enabled) {
    SSTab1()->setEnabled(enabled);
    Frame1()->setEnabled(enabled);
    if (!enabled) {
        // The states are saved at the moment of disabling, so calls must alternate. A second call
        // with false would save every step as off, and the next call with true would bring them
        // back that way.
        mStepsEnabled.clear();
        for (gv::ui::Option* step : xOption1.all()) {
            mStepsEnabled.push_back(step->Enabled());
            step->setEnabled(false);
        }
        return;
    }
    // The step bar comes back as it was: the trade-in step stays off while there is no trade-in.
    for (gv::ui::Option* step : xOption1.all()) {
        // The flags were stored in the order of all(), so this look-up relies on that order
        // running by index from 0. A step without a saved flag is enabled.
        const auto i = std::size_t(step->index());
        step->setEnabled(i < mStepsEnabled.size() ? mStepsEnabled[i] : true);
    }
}

// Button 0 opens the panel, 1 stores and closes, 2 closes without storing. Each opening loads the
// records again, so choices dropped with button 2 do not come back.
void FQV2VSEO11::xVSCmd09_Click(int index) {
    const Record& vehicle = gclsQCCOLSVH;
    switch (index) {
        case 0:
            // These pairs of combo and column must match the ones in confirmPriceList, otherwise a
            // code would be read from one column and stored in another.
            selectByCode(*xCVS(16), valueIn(gclsQCCOLEO, u"TVSE-JidoushaZei"));
            selectByCode(*xCVS(15), valueIn(vehicle, u"TVehi-JikaKubun"));
            xNVS(2)->setValue(numberIn(vehicle, u"TVehi-YukoNen"));
            selectByCode(*xCVS(20), valueIn(vehicle, u"TVehi-Shubetu"));
            selectByCode(*xCVS(17), valueIn(vehicle, u"TVehi-JuryoZeiCD"));
            selectByCode(*xCVS(18), valueIn(vehicle, u"TVehi-JibaisekiCD"));
            selectByCode(*xCVS(8), valueIn(vehicle, u"TVehi-ExGas"));
            selectByCode(*xCVS(21), valueIn(vehicle, u"TVehi-Hybrid"));
            selectByCode(*xCVS(22), valueIn(vehicle, u"TVehi-FuelCost"));
            enablePriceListSurroundings(false);
            FramePriceAj()->setVisible(true);
            // Focus starts on the button that closes without storing.
            xVSCmd09(2)->SetFocus();
            return;
        case 1:
            confirmPriceList();
            closePriceList();
            return;
        case 2:
            closePriceList();
            return;
        default:
            return;
    }
}

// Stores the codes and then brings the dependent values up to date. The steps build on each other:
// TVehi-YukoNen is stored before the insurance part reads it back, and the handlers for the term
// and the first registration run last, once all the codes are in the records.
void FQV2VSEO11::confirmPriceList() {
    const Record& vehicle = gclsQCCOLSVH;
    gclsQCCOLEO->SetValue(u"TVSE-JidoushaZei", gv::Value(storedCode(*xCVS(16))));
    vehicle->SetValue(u"TVehi-JikaKubun", gv::Value(storedCode(*xCVS(15))));
    vehicle->SetValue(u"TVehi-YukoNen", gv::Value(gv::vb::numberOrZero(xNVS(2)->Value())));
    vehicle->SetValue(u"TVehi-Shubetu", gv::Value(storedCode(*xCVS(20))));
    vehicle->SetValue(u"TVehi-JuryoZeiCD", gv::Value(storedCode(*xCVS(17))));

    gv::ui::Env& env = gv::ui::Env::get();
    const gv::ui::Combo& insurance = *xCVS(18);
    vehicle->SetValue(u"TVehi-JibaisekiCD", gv::Value(storedCode(insurance)));
    // With no insurance class selected, 0 has been stored as its code and the insurance months are
    // left alone.
    if (!insurance.Text().isEmpty() && insurance.ListIndex() >= 0) {
        const double years = numberIn(vehicle, u"TVehi-YukoNen");
        if (years > 0) {
            const QDate today = gv::Clock::now().date();
            // An expiry of 0 means none and becomes an invalid date. Otherwise floor cuts off the
            // time of day, so 45000.75 counts as day 45000.
            const double expiry = numberIn(gclsQCCOLEO, u"TVSE-ShakenDT");
            const QDate expiryDate = expiry == 0 ? QDate() : gv::OaDate(std::floor(expiry)).date();
            std::int32_t months = 0;
            // Without a running inspection the insurance covers the full term: 2 years give 24
            // months, or 25 when the setting adds one. A fraction is rounded after multiplying, so
            // 1.5 years give 18.
            if (!expiryDate.isValid() || expiryDate < today) {
                const bool extraMonth = longIn(gclsCCOLSL, u"TSelfInfo-Env1057") != 0;
                months = std::int32_t(std::lround(12 * years)) + (extraMonth ? 1 : 0);
            } else {
                // An inspection still running, even one that ends today, gives only the months
                // between today and its expiry.
                months = monthsBetween(today, expiryDate);
            }
            gclsQCCOLEOL->SetValue(u"TVSE-JibaiTuki", gv::Value(months));
        }
        // Read back from the record, so the field also shows the recorded months when the term is
        // 0 and nothing was worked out.
        xNZSpan(2)->setValue(numberIn(gclsQCCOLEOL, u"TVSE-JibaiTuki"));
        env.doEvents();
        // Setting a value does not move the focus, so the handler that runs on leaving the field
        // is called by hand, after the events raised by the change have been processed.
        xNZSpan_LostFocus(2);
    }
    vehicle->SetValue(u"TVehi-ExGas", gv::Value(storedCode(*xCVS(8))));
    vehicle->SetValue(u"TVehi-Hybrid", gv::Value(storedCode(*xCVS(21))));
    vehicle->SetValue(u"TVehi-FuelCost", gv::Value(storedCode(*xCVS(22))));

    // Field 1 gets the new term and is handled before field 0, with pending events processed in
    // between. Keep this order, as the second handler may find what the first has changed.
    xNZSpan(1)->setValue(numberIn(vehicle, u"TVehi-YukoNen"));
    env.doEvents();
    xNZSpan_LostFocus(1);
    env.doEvents();
    xNZSpan_LostFocus(0);

    // The first registration is worked out again under the new classes.
    xNDate(6)->setTag(QString());
    xNDate_LostFocus(6);
}

// Shared by confirming and cancelling. Focus goes to a button outside the panel because the panel
// that held it is now hidden.
void FQV2VSEO11::closePriceList() {
    enablePriceListSurroundings(true);
    FramePriceAj()->setVisible(false);
    xCmdBtn(1)->SetFocus();
}

// --- the rows of step 2 -------------------------------------------------------------------------

namespace {

// Row `row` leaves its group; the rows below move up and the last one is emptied.
void deleteRow(gv::ui::Array<gv::ui::TextBox>& names, gv::ui::Array<gv::ui::Num>& amounts, int last,
               int row) {
    // Runs downwards, so each row is read before it is overwritten. With last = 3 and row = 1, row
    // 2 goes to 1 and 3 to 2, then 3 is emptied. For the last row the loop does nothing and the
    // row is just cleared.
    for (int i = row; i < last; ++i) {
        names(i)->setText(names(i + 1)->Text());
        amounts(i)->setValue(amounts(i + 1)->Value());
    }
    names(last)->setText(QString());
    amounts(last)->setValue(0);
}

// An empty row goes in at `row`; only when the last row holds nothing that would be pushed out.
void insertRow(gv::ui::Array<gv::ui::TextBox>& names, gv::ui::Array<gv::ui::Num>& amounts, int last,
               int row) {
    // An amount without a name also counts as content and stops the insertion.
    if (!names(last)->Text().isEmpty() || gv::vb::numberOrZero(amounts(last)->Value()) != 0) {
        return;
    }
    // Runs upwards from the end, otherwise row `row` would be copied into all the rows below. With
    // last = 3 and row = 1, row 2 goes to 3 and 1 to 2, then 1 is emptied.
    for (int i = last - 1; i >= row; --i) {
        names(i + 1)->setText(names(i)->Text());
        amounts(i + 1)->setValue(amounts(i)->Value());
    }
    names(row)->setText(QString());
    amounts(row)->setValue(0);
}

// The current row of a group, from the mark its delete button carries; -1 for none, and for the
// subtotal, which can take the focus by a click but is no row.
int currentRow(const gv::ui::CmdBtn& mark, int last) {
    if (mark.Tag().isEmpty()) {
        return -1;
    }
    const gv::Value v = TextToValue(mark.Tag());
    // Text that is no number gives -1, which the range check below also returns for a row past the
    // end: with last = 15, a mark of 16 is no row.
    const int row = gv::vb::isNumeric(v) ? int(gv::vb::cdbl(v)) : -1;
    return row >= 0 && row <= last ? row : -1;
}

}  // namespace

// This and the three methods after it bind the shared row moves to one group's arrays and last
// index. They do not check `row`; the click handlers do so through currentRow.
void FQV2VSEO11::DeleteFuzokuRow(int row) {
    deleteRow(xFVSwF2, xNVSwF2, kAccessoryLast, row);
}

void FQV2VSEO11::InsertFuzokuRow(int row) {
    insertRow(xFVSwF2, xNVSwF2, kAccessoryLast, row);
}

void FQV2VSEO11::DeleteSPSiyouRow(int row) {
    deleteRow(xFVSwT2, xNVSwT2, kSpecialLast, row);
}

void FQV2VSEO11::InsertSPSiyouRow(int row) {
    insertRow(xFVSwT2, xNVSwT2, kSpecialLast, row);
}

// Button 0 loads the master into the rows, 1 deletes the current row and 2 inserts one before it.
void FQV2VSEO11::xVSCmdF2_Click(int index) {
    if (index == 0) {
        LoadItemNavigators(0);
        xNVSwF2(0)->SetFocus();
        return;
    }
    // The mark sits on button 1 for inserting as well, so both actions work on the same row.
    const int row = currentRow(*xVSCmdF2(1), kAccessoryLast);
    if (row < 0 || index > 2) {
        return;
    }
    if (index == 1) {
        DeleteFuzokuRow(row);
    } else {
        InsertFuzokuRow(row);
    }
    // The focus had moved to the button; it returns to the amount of the same row, so the action
    // can be repeated. This also happens when a full last row stopped the insertion.
    xNVSwF2(row)->SetFocus();
}

// The same three actions for the special specifications, with master mode 1 and rows 0 to 8.
void FQV2VSEO11::xVSCmdT2_Click(int index) {
    if (index == 0) {
        LoadItemNavigators(1);
        xNVSwT2(0)->SetFocus();
        return;
    }
    const int row = currentRow(*xVSCmdT2(1), kSpecialLast);
    if (row < 0 || index > 2) {
        return;
    }
    if (index == 1) {
        DeleteSPSiyouRow(row);
    } else {
        InsertSPSiyouRow(row);
    }
    xNVSwT2(row)->SetFocus();
}

// --- the buttons of step 3 ----------------------------------------------------------------------

void FQV2VSEO11::xVSCmd3_Click(int index) {
    switch (index) {
        case 0:
            xNVSwA3r(0)->setValue(numberIn(gclsCCOLSL, u"TSelfInfo-Env1004"));
            // The second fee is set only while its field is showing, so a hidden field does not
            // pick up an amount.
            if (xNVSwA3r(5)->Visible()) {
                xNVSwA3r(5)->setValue(numberIn(gclsCCOLSL, u"TSelfInfo-Env1005"));
            }
            xNVSwA3r(0)->SetFocus();
            return;
        case 1: {
            // The estimate date decides which reduction frames apply.
            xNDate(0)->setTag(QString());
            xNDate_LostFocus(0);
            const gv::ui::Combo& state = *xCVS(1);
            // No selection gives code 0. Any code other than kNewVehicle uses Frame10 instead of
            // Frame12.
            const int code = state.ListIndex() >= 0 ? state.ItemData(state.ListIndex()) : 0;
            if (code == kNewVehicle) {
                // The button works as a switch, and the frame's own visibility is its state: one
                // press opens the detail, the next closes it.
                if (!Frame12()->Visible()) {
                    Label1(20)->setVisible(true);
                    // A reduction option is chosen before the frame shows, so the detail opens
                    // with a selection; closing it this way clears all four options.
                    xOpKeigenNew(0)->setValue(true);
                    Frame12()->setVisible(true);
                    xNVSwA3n(0)->SetFocus();
                } else {
                    Label1(20)->setVisible(false);
                    Frame12()->setVisible(false);
                    for (int i = 0; i <= 3; ++i) {
                        xOpKeigenNew(i)->setValue(false);
                    }
                    xNVSwA3(4)->SetFocus();
                }
            } else if (!Frame10()->Visible()) {
                Label1(20)->setVisible(true);
                Frame10()->setVisible(true);
                xNVSwA3(12)->SetFocus();
            } else {
                Label1(20)->setVisible(false);
                Frame10()->setVisible(false);
                xNVSwA3(4)->SetFocus();
            }
            return;
        }
        // Button 3 takes the detail's result into field 3 and falls through to the closing steps;
        // button 2 enters there and closes without taking it over.
        case 3:
            xNVSwA3(3)->setValue(xNVSwA3(19)->Value());
            [[fallthrough]];
        case 2:
            Label1(20)->setVisible(false);
            Frame10()->setVisible(false);
            xNVSwA3(4)->SetFocus();
            return;
        // The same pair for the new-vehicle detail: 5 takes over the result from xNVSwA3n(2) and
        // closes, 4 just closes.
        case 5:
            xNVSwA3(3)->setValue(xNVSwA3n(2)->Value());
            [[fallthrough]];
        case 4:
            Label1(20)->setVisible(false);
            Frame12()->setVisible(false);
            xNVSwA3(4)->SetFocus();
            return;
        default:
            return;
    }
}

// --- the picker buttons of the trade-in vehicle -------------------------------------------------

void FQV2VSEO11::xVSCmd4_Click(int index) {
    // Focus leaves the edited field and pending events run before the tags are read, as for the
    // sold-step buttons.
    xVSCmd4(index)->SetFocus();
    gv::ui::Env::get().doEvents();
    if (index == 2) {
        openCustomerVehicleList();
        return;
    }
    // The customer list was handled above because it needs no library. Past this check the index
    // is 0 or 1, and the trade-in vehicle uses its own library object, apart from the one of the
    // vehicle sold.
    if (index > 1 || gclsQV2XCCVEHII == nullptr) {
        return;
    }
    CQV2CCMNVEHI& library = *gclsQV2XCCVEHII;
    library.setTitleName1(gstrTitleName1);
    library.setTitleName2(gstrTitleName2);
    library.setTitleName3(gstrTitleName3);
    library.setOwnerForm(this);
    if (index == 0) {
        // As on the sold step, the part after the first comma is passed along with the maker's
        // tag; a tag without a comma passes the maker alone.
        const QString carName = xFVSw4(3)->Tag();
        if (carName.contains(u',')) {
            library.ShowMaker(gv::Value(xFVSw4(2)->Tag()), gv::Value(carName.section(u',', 1)));
        } else {
            library.ShowMaker(gv::Value(xFVSw4(2)->Tag()));
        }
    } else {
        library.ShowSikyoku(gv::Value(xFVSw4(6)->Tag()));
    }
}

}  // namespace garavio::estimate
