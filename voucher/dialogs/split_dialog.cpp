/*
 * Carries what the two splitting dialogs have in common, from building the form to closing it. The
 * constructor lays out the command bar and hooks the form's events; loading then opens the
 * connection and calls the derived dialog's loadDialog, and activation puts the focus into the
 * grid or on button 11. Presses go through the command bar, which holds Frame1 disabled while a
 * command runs. The rest serves the grids: key handling inside the cell editor, cell access by
 * column key, and the number formats and share calculation of the split rules.
 */
#include "voucher/dialogs/split_dialog.h"

#include <cmath>

#include "platform/rows/row_table.h"
#include "platform/suite/db_access.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/env.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/ui/timer.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/voucher_dialogs.h"

namespace garavio::voucher {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

// Buttons stand 30 twips apart. The twelfth ends at 60 + 11 × 1260 + 1230 = 15,150, so a design
// narrower than 15,240 would cut it off.
constexpr gv::ui::Twips kBarTop = 6990;
constexpr gv::ui::Twips kBarHeight = 930;
constexpr gv::ui::Twips kButtonWidth = 1230;
constexpr gv::ui::Twips kButtonStep = 1260;
constexpr gv::ui::Twips kButtonHeight = 780;
constexpr gv::ui::Twips kOffsetDown = 3000;

}  // namespace

SplitDialog::SplitDialog(const QString& name, const gv::ui::FormDesign& design,
                         std::initializer_list<std::pair<int, QStringView>> buttons)
    : Form(name) {
    setBorderStyle(0);
    setMaxButton(false);
    setShowInTaskbar(false);
    setDeleteOnUnload(true);
    applyDesign(design);
    setBackColor(kDialogBackColour);

    // The command bar lies outside the main panel, so it stays usable when the panel is not.
    auto* bar = add<gv::ui::Frame>(QStringLiteral("Frame1"));
    bar->move({45, kBarTop, design.width - 90, kBarHeight});
    bar->setBackColor(kDialogBackColour);
    for (int i = 0; i < kButtonCount; ++i) {
        auto* button = add<gv::ui::CmdBtn>(QStringLiteral("xCmdBtn"), i, bar);
        button->move({60 + i * kButtonStep, 75, kButtonWidth, kButtonHeight});
        button->setVKeyName(QStringLiteral("VK_F%1").arg(i + 1));
        button->setVisible(false);
    }
    for (const auto& [index, caption] : buttons) {
        xCmdBtn(index)->setCaption(caption.toString());
        xCmdBtn(index)->setVisible(true);
    }
    add<gv::ui::Timer>(QStringLiteral("Timer_Unload"));
    Timer_Unload()->setEnabled(false);

    // The bar counts commands from 1 and runCommand counts buttons from 0, so command 12 arrives
    // as index 11. The buttons must exist before this line, as the bar is handed all of them here.
    commandBar_ =
        std::make_unique<gv::ui::CommandBar>(xCmdBtn.all(), std::make_unique<gv::ui::FrameGuard>(*Frame1()),
                                             [this](int command, int /*shift*/) { runCommand(command - 1); });
    commandBar_->setPauseMs(kCommandPauseMs);

    closeTimer_ = std::make_unique<gv::ui::CloseTimer>(*this, *Timer_Unload());
    // The handlers reach pure virtual methods of the derived dialog, which cannot be called from
    // this constructor; they wait for the form's events instead.
    on(Ev::Load, [this](Event&) { formLoad(); });
    on(Ev::Activate, [this](Event&) { formActivate(); });
    on(Ev::Unload, [this](Event& e) {
        if (!e.cancel) {
            formUnload();
        }
    });
}

// Defined here because the header only declares the classes behind the unique_ptr members, and
// deleting them needs their full definitions.
SplitDialog::~SplitDialog() = default;

void SplitDialog::xCmdBtn_Click(int index) {
    if (index < 0 || index >= kButtonCount || !xCmdBtn(index)->Visible()) {
        return;
    }
    commandBar_->press(index);
}

bool SplitDialog::voucherEditable() {
    if (gfrmDenpyo == nullptr) {
        return false;
    }
    const QString& mode = gfrmDenpyo->xCmdBtn(0)->CaptionStd();
    return mode == u"登録中" || mode == u"編集中";
}

void SplitDialog::formLoad() {
    mblnConnected = true;
    mobjDbAccess = std::make_unique<gv::suite::DbAccess>();
    // After a failed opening the form stays loaded but empty: loadDialog is skipped, and
    // formActivate sees mblnConnected false and arms the close timer.
    if (mobjDbAccess->OpenConnection(dialogConnection(), 1) != 0) {
        mblnConnected = false;
        return;
    }
    Timer_Unload()->setEnabled(false);
    Timer_Unload()->setInterval(0);
    gintUnloadDelay = 500;
    if (gfrmDenpyo != nullptr) {
        move({gfrmDenpyo->Left() + kOffsetRight, gfrmDenpyo->Top() + kOffsetDown, Width(), Height()});
    }
    loadDialog();
}

void SplitDialog::formActivate() {
    if (!mblnConnected) {
        armCloseTimer();
        return;
    }
    if (voucherEditable()) {
        enterGrid();
    } else {
        xCmdBtn(11)->SetFocus();
    }
}

void SplitDialog::formUnload() {
    mobjDbAccess.reset();
    // The connection is not open when loading failed, and unloading must cope with that case too.
    if (dialogConnection().isOpen()) {
        dialogConnection().close();
    }
}

bool SplitDialog::applyScreenMode(std::initializer_list<int> editButtons) {
    const bool editable = voucherEditable();
    MainPanel()->setEnabled(editable);
    if (!editable) {
        // Buttons are only disabled here. Button 11 must stay out of the list, since formActivate
        // gives it the focus when the voucher is only viewed.
        for (int index : editButtons) {
            xCmdBtn(index)->setEnabled(false);
        }
    }
    return editable;
}

void SplitDialog::adoptGrid(gv::ui::Grid& grid) {
    grid.setEditable(true);
    grid.setKeyUpAfterEdit(true);
    grid.on(Ev::KeyDownEdit, [&grid](Event& e) {
        const int row = e.row;
        const int col = e.col;
        if (e.keyCode == gv::ui::VkLeft || e.keyCode == gv::ui::VkRight) {
            // An arrow in an editor the person has not typed into yet leaves it, so the grid
            // moves and hears the key's release as when no editor is open.
            if (grid.EditText() == grid.text(row, col)) {
                grid.FinishEditing();
            }
            return;
        }
        if (e.keyCode != gv::ui::VkHome && e.keyCode != gv::ui::VkEnd) {
            return;
        }
        const bool home = e.keyCode == gv::ui::VkHome;
        // Clearing the code keeps the editor from also moving its caret. If the edit cannot be
        // finished, the cursor stays where it is.
        e.keyCode = 0;
        if (!grid.FinishEditing()) {
            return;
        }
        int target = home ? grid.FixedCols() : grid.Cols() - 1;
        // Hidden columns are skipped inwards, to the right for Home and to the left for End. With
        // 12 columns and the last two hidden, End goes from 11 to 9.
        while (target >= grid.FixedCols() && target < grid.Cols() && grid.ColHidden(target)) {
            target += home ? 1 : -1;
        }
        grid.select(row, target);
    });
}

void SplitDialog::designGrid(gv::ui::Grid& grid, std::span<const SplitColumn> columns) {
    grid.setCols(int(columns.size()));
    grid.setRows(kSplitDesignRows);
    grid.setFixedRows(2);
    grid.setFixedCols(3);
    for (int c = 0; c < int(columns.size()); ++c) {
        const SplitColumn& column = columns[size_t(c)];
        grid.setColKey(c, column.key.toString());
        grid.setText(0, c, column.caption.toString());
        grid.setColWidth(c, column.width);
        grid.setColHidden(c, !column.shown);
        grid.setColAlignment(c, column.align);
    }
    adoptGrid(grid);
}

void SplitDialog::showFigure(gv::ui::Num& field, const QString& format) {
    field.setLocked(true);
    field.setTabStop(false);
    field.setMinValue(-gv::ui::Num::kDefaultMaxValue);
    field.setFormat(format);
    field.setDecimalPlaces(format.contains(u'.') ? 2 : 0);
}

bool SplitDialog::confirmDelete(const QString& name) {
    return gv::ui::messageBox({.text = name + QStringLiteral("を削除してよろしいですか？"),
                               .title = xLGijutu(7)->Caption(),
                               .buttons = gv::ui::MsgButtons::OkCancel,
                               .icon = gv::ui::MsgIcon::Exclamation}) == gv::ui::Answer::Ok;
}

void SplitDialog::armCloseTimer() {
    closeTimer_->arm(gintUnloadDelay);
}

// The grid's cursor handler does nothing while Frame1 is disabled, so a command calls this before
// it moves the cursor to a cell whose editor should open.
void SplitDialog::enableCommandBar() {
    commandBar_->guard().setBusy(false);
}

// --- keyed cells -------------------------------------------------------------------------------

int KeyedCells::col(QStringView key) const {
    return table_.ColIndex(key.toString());
}

QString KeyedCells::text(int row, QStringView key) const {
    return table_.text(row, col(key));
}

// Changes the display text alone. The stored value stays behind, and the edit rules rely on it to
// undo a refused entry.
void KeyedCells::setText(int row, QStringView key, const QString& text) {
    table_.setText(row, col(key), text);
}

QVariant KeyedCells::stored(int row, QStringView key) const {
    return table_.data(row, col(key));
}

void KeyedCells::setStored(int row, QStringView key, const QVariant& value) {
    table_.setData(row, col(key), value);
}

void KeyedCells::set(int row, QStringView key, const QString& text, const QVariant& value) {
    const int c = col(key);
    table_.setText(row, c, text);
    table_.setData(row, c, value);
}

gv::Currency KeyedCells::amount(int row, QStringView key) const {
    return gv::vb::amountOrZero(text(row, key));
}

// --- figures -----------------------------------------------------------------------------------

bool isNumberText(const QString& text) {
    // An empty text counts as a number because it stands for 0; callers that need a figure must
    // test for emptiness themselves.
    if (text.isEmpty()) {
        return true;
    }
    if (!gv::vb::isNumeric(text)) {
        return false;
    }
    try {
        TextToValue(text);
    } catch (const gv::VbError&) {
        return false;  // more digits than an amount holds
    }
    return true;
}

QString yenText(const QVariant& value) {
    // 1234567 becomes "1,234,567".
    return gv::vb::format(value, u"#,###");
}

QString ratioText(const QVariant& value) {
    // Unlike yenText this shows 0 as "0.00", so callers that want a blank cell test for zero
    // first.
    return gv::vb::format(value, u"##0.00");
}

gv::Currency shareOf(gv::Currency percent, gv::Currency total) {
    // 33.33 percent of 8,000 is 2,666.4 and gives 2,666. For -8,000 it gives -2,666, where
    // rounding down would give -2,667, so a reversal mirrors its voucher.
    return gv::Currency::fromDouble(std::trunc(percent.toDouble() / 100 * total.toDouble()));
}

}  // namespace garavio::voucher
