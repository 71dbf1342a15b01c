/*
 * Runs a dialog that edits numbered name and amount pairs of a record, with a running total and,
 * where members_.master is set, a navigator to pick offered prices from. Opening fills the rows
 * from the record and the navigator from TVSAttachItem. Focus steers the rest: entering a name
 * shows the navigator for that row, entering an amount hides it and marks the row that deletion
 * and insertion work on. A change of an amount sums the rows again, and SaveListRows writes rows
 * and total back to the records.
 */
#include "estimate/dialogs/price_list_dialog.h"

#include "estimate/field_values.h"
#include "estimate/record_values.h"
#include "foundation/form_values.h"
#include "foundation/sys_round_amount.h"
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/event_error.h"
#include "platform/ui/field.h"
#include "platform/ui/form_design.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"

namespace garavio::estimate {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

// Rows stand 315 apart with fields 300 high, which leaves a gap of 15 twips between them.
constexpr gv::ui::Twips kRowPitch = 315;
constexpr gv::ui::Twips kFieldHeight = 300;
constexpr gv::ui::Twips kNameLeft = 390;
constexpr gv::ui::Twips kAmountWidth = 1695;
constexpr gv::ui::Twips kNavigatorWidth = 3570;
constexpr gv::ui::Twips kNavigatorHeight = 1230;
constexpr double kLargestAmount = 99999999;

// The master's column of a record column: "TVSE-FuzokuNM1" is offered from "TVS-FuzokuNM1".
QString masterColumn(const QString& column) {
    // Replaces each "E-" in the name, so a column name must hold it just once.
    QString master = column;
    return master.replace(QStringLiteral("E-"), QStringLiteral("-"));
}

}  // namespace

PriceListDialog::PriceListDialog(const PriceListMembers& members)
    : OwnedDialog(members.name.toString(), codedDialogDesign()), members_(members) {
    // The controls have to exist before wireEvents, which walks xNVS and xTVS to attach its
    // handlers.
    design();
    wireEvents();
}

PriceListDialog::~PriceListDialog() = default;

// The list inside its frame, the title down the left edge, the total under the last row, the
// navigator (hidden) over the rows; under the frame the bar of buttons 0, 1, 2, 10 and 11.
void PriceListDialog::design() {
    const PriceListMembers& m = members_;
    auto* frame = add<gv::ui::Frame>(QStringLiteral("SubFrame"), 6);
    frame->move({90, 90, 5535, 6675});
    // The last row ends 15 twips short of the next pitch, so the 45 puts the total 60 below it.
    // With a first row at 300 and 10 rows the total is at 3495.
    const gv::ui::Twips totalTop = m.firstRowTop + kRowPitch * m.rows + 45;
    auto* title = add<gv::ui::Label>(QStringLiteral("xLVSInfo"), 22, frame);
    title->move({30, m.firstRowTop, 360, totalTop + kFieldHeight - m.firstRowTop});
    title->setCaption(m.title.toString());
    title->setFontSize(11);
    title->setFontBold(true);
    title->setWhatsThisHelpID(1);
    title->setForeColor(0xFFFFFF);
    for (int i = 0; i < m.rows; ++i) {
        const gv::ui::Twips top = m.firstRowTop + kRowPitch * i;
        auto* name = add<gv::ui::Field>(QStringLiteral("xTVS"), i, frame);
        name->move({kNameLeft, top, m.nameWidth, kFieldHeight});
        // The column name is kept on the control, where InitListRows reads it back to find the
        // record's value.
        name->setDataField(nameColumn(i));
        auto* amount = add<gv::ui::Num>(QStringLiteral("xNVS"), i, frame);
        amount->move({m.amountLeft, top, kAmountWidth, kFieldHeight});
        amount->setDataField(amountColumn(i));
        amount->setFormat(QStringLiteral("#,##0"));
        amount->setMinValue(-kLargestAmount);
        amount->setMaxValue(kLargestAmount);
    }
    // The total lives in the same xNVS array as the amounts, so totalIndex must lie outside 0 to
    // rows - 1.
    auto* total = add<gv::ui::Num>(QStringLiteral("xNVS"), m.totalIndex, frame);
    total->move({kNameLeft, totalTop, m.amountLeft + kAmountWidth - kNameLeft, kFieldHeight});
    total->setCaption(QStringLiteral("　小計　"));
    total->setFormat(QStringLiteral("#,##0"));
    // Two rows at their limit already sum to 199,999,998, past a single row's maximum, so the
    // total gets the control's default range instead.
    total->setMinValue(-gv::ui::Num::kDefaultMaxValue);
    total->setMaxValue(gv::ui::Num::kDefaultMaxValue);
    // The total is the rows' sum: shown, never typed.
    total->setLocked(true);
    total->setTabStop(false);
    total->setWhatsThisHelpID(2);
    // Without a master there is no vsNavi control, and buttons 0 to 2 are not made either.
    // wireEvents tests the same flag, so the handlers that use them are not attached.
    if (m.master) {
        auto* navigator = add<gv::ui::Grid>(QStringLiteral("vsNavi"), 0, frame);
        navigator->move({m.navigatorLeft, 0, kNavigatorWidth, kNavigatorHeight});
        navigator->setVisible(false);
        navigator->setTabStop(false);
        navigator->setFixedRows(0);
        navigator->setFixedCols(0);
        navigator->setRows(m.rows);
        navigator->setCols(2);
        navigator->setRow(0);
        navigator->setColWidth(0, 2450);
        navigator->setColWidth(1, 860);
        navigator->setColAlignment(1, gv::Align::Right);
        navigator->setSelectionMode(gv::ui::SelectionMode::ByRow);
        navigator->setEditable(false);
    }

    auto* bar = add<gv::ui::Frame>(QStringLiteral("Frame1"));
    bar->move({15, 6840, 5700, 690});
    if (m.master) {
        addCommandBar(*bar, {{0, 60, 1200, m.masterButton.toString()},
                             {1, 1320, 900, QStringLiteral("削除")},
                             {2, 2280, 900, QStringLiteral("挿入")},
                             {10, 3240, 1170, QStringLiteral("決定")},
                             {11, 4470, 1170, QStringLiteral("戻る")}});
    } else {
        addCommandBar(*bar,
                      {{10, 3240, 1170, QStringLiteral("決定")}, {11, 4470, 1170, QStringLiteral("戻る")}});
    }
}

void PriceListDialog::wireEvents() {
    // The array also holds the total, whose own changes arrive here too; SumListRows returns at
    // once for that index.
    for (gv::ui::Num* amount : xNVS.all()) {
        amount->on(Ev::Change, [this](Event& e) { SumListRows(e.index); });
    }
    if (!members_.master) {
        return;
    }
    for (gv::ui::Field* name : xTVS.all()) {
        name->on(Ev::GotFocus, [this](Event& e) { xTVS_GotFocus(e.index); });
    }
    for (gv::ui::Num* amount : xNVS.all()) {
        amount->on(Ev::GotFocus, [this](Event& e) { xNVS_GotFocus(e.index); });
    }
    gv::ui::Grid& navigator = *vsNavi(0);
    navigator.on(Ev::DblClick, [this](Event&) { PickNavigatorRow(); });
    // The key itself is not looked at: with anyKeyPicks set, whatever key goes down picks the
    // navigator's current row.
    if (members_.anyKeyPicks) {
        navigator.on(Ev::KeyDown, [this](Event&) { PickNavigatorRow(); });
    }
}

// --- opening -------------------------------------------------------------------------------

void PriceListDialog::loadDialog() {
    // The -1 keeps deletion and insertion idle until an amount has had the focus in this opening.
    mintCurrentRow = -1;
    InitListRows();
    if (members_.master) {
        try {
            LoadListRows(1);
        } catch (...) {
            // Without its master the list can still be typed: the failure is reported once and
            // the navigator stays empty.
            gv::ui::reportCurrentError(this);
        }
    }
}

// --- the rows ------------------------------------------------------------------------------

QString PriceListDialog::nameColumn(int row) const {
    // Rows count from 0 but columns from 1, so row 0 with the prefix "TVSE-FuzokuNM" gives
    // "TVSE-FuzokuNM1".
    return members_.nameColumn.toString() + QString::number(row + 1);
}

QString PriceListDialog::amountColumn(int row) const {
    return members_.amountColumn.toString() + QString::number(row + 1);
}

void PriceListDialog::setRow(int row, const QString& name, const QVariant& amount) {
    xTVS(row)->setText(name);
    xNVS(row)->setValue(amount);
}

void PriceListDialog::InitListRows() {
    const Record& record = *members_.rowRecord;
    for (int i = 0; i < members_.rows; ++i) {
        gv::ui::Field& name = *xTVS(i);
        gv::ui::Num& amount = *xNVS(i);
        if (members_.inputSettingsOnOpening) {
            for (gv::ui::InputControl* field :
                 {static_cast<gv::ui::InputControl*>(&name), static_cast<gv::ui::InputControl*>(&amount)}) {
                field->setCancelKey(1);
                field->setLostFocusAtFullInput(true);
                field->setLostFocusAtHorzArrow(2);
                field->setLostFocusAtVertArrow(0);
            }
        }
        QString text;
        long size = 0;
        QString type;
        // FieldInfo hands back the column's text, size and type through its arguments. The size
        // becomes the name's length limit, set before the text goes in.
        record->FieldInfo(name.DataField(), text, size, type);
        name.setMaxLengthB(int(size));
        name.setText(text);
        amount.setValue(valueIn(record, amount.DataField()));
    }
    // The amounts' changes summed the rows; the record may hold more than the rows show.
    SumListRows(0);
}

// Mode 0 writes the master's entries over the rows themselves; mode 1 puts them into the navigator
// and leaves the rows alone. The mode must be one of these two, since the navigator pointer is set
// for 1 alone.
void PriceListDialog::LoadListRows(int mode) {
    gv::suite::clsCCOL master;
    gv::db::Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM TVSAttachItem WHERE [TVS-BranchCD]=") + QString::number(glngBCODE),
            *gcnEstOrder);
    master.LoadRecord(rs);
    // A branch without a master record changes nothing: rows and navigator keep what they held.
    if (!rs.eof()) {
        gv::ui::Grid* navigator = mode == 1 ? vsNavi(0) : nullptr;
        for (int i = 0; i < members_.rows; ++i) {
            const QString name = gv::vb::cstr(master.GetValue(masterColumn(nameColumn(i))));
            const gv::Currency price = gv::Currency::fromDouble(
                gv::vb::numberOrZero(master.GetValue(masterColumn(amountColumn(i)))));
            const gv::Currency offered = withTax(price);
            if (mode == 0) {
                for (gv::ui::InputControl* field : {static_cast<gv::ui::InputControl*>(xTVS(i)),
                                                    static_cast<gv::ui::InputControl*>(xNVS(i))}) {
                    field->setCancelKey(1);
                    field->setLostFocusAtFullInput(true);
                    field->setLostFocusAtHorzArrow(2);
                    field->setLostFocusAtVertArrow(0);
                }
                setRow(i, name, gv::value(offered));
            } else {
                navigator->setText(i, 0, name);
                // The price is stored as formatted text, such as "1,350", so PickNavigatorRow has
                // to turn it back into a number.
                navigator->setText(i, 1, gv::vb::format(gv::value(offered), u"#,##0"));
            }
        }
    }
    rs.close();
}

// Adds the tax at the rate and rounding held in the estimate's record. A price of 1,250 at rate 8
// gives a tax of 100 and returns 1,350.
gv::Currency PriceListDialog::withTax(gv::Currency price) {
    const gv::Currency rate = gv::Currency::fromDouble(numberIn(gclsCCOLEO, u"TVSE-ZeiPer"));
    std::int16_t rounding = taxRoundingIn(gclsCCOLEO);
    // The tax is worked out in currency arithmetic, to four decimals, before it is rounded.
    const gv::Currency tax = price * rate / 100;
    return price + SysRoundAmount(tax, rounding, 0, 0);
}

// Rows go to members_.rowRecord, but the total goes to gclsCCOLEO. An amount without a value is
// stored as 0.
void PriceListDialog::SaveListRows() {
    const Record& record = *members_.rowRecord;
    for (int i = 0; i < members_.rows; ++i) {
        record->SetValue(nameColumn(i), xTVS(i)->Text());
        record->SetValue(amountColumn(i), gv::vb::numberOrZero(xNVS(i)->Value()));
    }
    gclsCCOLEO->SetValue(members_.totalColumn, gv::vb::numberOrZero(xNVS(members_.totalIndex)->Value()));
}

// Copies from the deleted row downwards, so each row is read before it is overwritten. Deleting
// row 1 of A, B, C, D leaves A, C, D and an empty last row.
void PriceListDialog::DeleteListRow(int row) {
    const int last = members_.rows - 1;
    for (int i = row; i < last; ++i) {
        setRow(i, xTVS(i + 1)->Text(), xNVS(i + 1)->Value());
    }
    setRow(last, QString(), 0);
}

void PriceListDialog::InsertListRow(int row) {
    const int last = members_.rows - 1;
    // Only an empty last row makes room: a name or an amount there would be pushed out.
    if (!xTVS(last)->Text().isEmpty() || shownAmount(*xNVS(last)) != gv::Currency()) {
        return;
    }
    // Runs from the bottom up, or one row would be copied into all those below it. Inserting at
    // row 1 of A, B, C, empty gives A, empty, B, C.
    for (int i = last - 1; i >= row; --i) {
        setRow(i + 1, xTVS(i)->Text(), xNVS(i)->Value());
    }
    setRow(row, QString(), 0);
}

void PriceListDialog::PickNavigatorRow() {
    gv::ui::Grid& navigator = *vsNavi(0);
    const int picked = navigator.Row();
    // The target was set by xTVS_GotFocus, the handler that shows the navigator, so it names the
    // row whose name was entered last.
    const int target = mintNaviTarget;
    if (picked < 0 || picked >= members_.rows) {
        return;
    }
    xTVS(target)->setText(navigator.text(picked, 0));
    xNVS(target)->setValue(TextToValue(navigator.text(picked, 1)));
    navigator.setVisible(false);
    // Moving the focus to the amount runs xNVS_GotFocus, which makes the target the current row
    // and enables buttons 1 and 2 again.
    xNVS(target)->SetFocus();
}

void PriceListDialog::SumListRows(int index) {
    if (index == members_.totalIndex) {
        // Setting the total below can raise its own Change, which would otherwise start another
        // sum from inside this one.
        return;
    }
    gv::Currency total;
    for (int i = 0; i < members_.rows; ++i) {
        total += shownAmount(*xNVS(i));
    }
    // An amount the record holds but no row shows still counts: rows of 1,000 and 500 with a
    // hidden 200 give 1,700.
    if (!members_.hiddenAmountColumn.isEmpty()) {
        total += gv::Currency::fromDouble(numberIn(*members_.rowRecord, members_.hiddenAmountColumn));
    }
    xNVS(members_.totalIndex)->setValue(gv::value(total));
}

// --- focus ---------------------------------------------------------------------------------

void PriceListDialog::xTVS_GotFocus(int index) {
    gv::ui::Grid& navigator = *vsNavi(0);
    const gv::ui::Field& name = *xTVS(index);
    navigator.setTop(name.Top() + name.Height());
    mintNaviTarget = index;
    navigator.setVisible(true);
    // The navigator lies over the rows below the name, so it is raised above them, provided its
    // widget exists.
    if (QWidget* widget = navigator.widget()) {
        widget->raise();
    }
    // Deletion and insertion use mintCurrentRow, which entering a name does not set, so they could
    // hit another row than the one being edited.
    xCmdBtn(1)->setEnabled(false);
    xCmdBtn(2)->setEnabled(false);
}

void PriceListDialog::xNVS_GotFocus(int index) {
    // The total's index can be stored here as well; the range check in runCommand keeps it from
    // being treated as a row.
    mintCurrentRow = index;
    vsNavi(0)->setVisible(false);
    xCmdBtn(1)->setEnabled(true);
    xCmdBtn(2)->setEnabled(true);
}

// --- the bar -------------------------------------------------------------------------------

void PriceListDialog::runCommand(int index) {
    // Rows are moved only from a list row: not before an amount had the focus, nor from the total.
    const bool onRow = mintCurrentRow >= 0 && mintCurrentRow < members_.rows;
    switch (index) {
        case 0:
            // Overwrites all rows, typed ones included, when the branch has a master record.
            LoadListRows(0);
            xNVS(0)->SetFocus();
            break;
        case 1:
            if (onRow) {
                DeleteListRow(mintCurrentRow);
                // Returning to the same amount lets the command be repeated: the row index stays,
                // while the next row's content has moved into it.
                xNVS(mintCurrentRow)->SetFocus();
            }
            break;
        case 2:
            if (onRow) {
                InsertListRow(mintCurrentRow);
                xNVS(mintCurrentRow)->SetFocus();
            }
            break;
        // Confirming and cancelling, 10 and 11, are left to the base class.
        default:
            OwnedDialog::runCommand(index);
            break;
    }
}

}  // namespace garavio::estimate
