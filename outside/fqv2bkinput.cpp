/*
 * Lays out the sheet-metal entry window and checks what was typed before 取込 may close it. The
 * constructor builds the grid and ties the button to entryStands(); a refusal shows a message,
 * moves the focus to the fault and leaves the window open. After a good check taken_ is set and
 * the window closes, with the values readable through the control accessors and completionDate().
 */
#include "outside/fqv2bkinput.h"

#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"

namespace gv::outside {

using gv::ui::kind;

namespace {

constexpr gv::ui::ControlDesign kBkInputControls[] = {
    {kind<gv::ui::Label>, u"xLabel", 0, {120, 120, 1000, 330}, {}, u"完成日"},
    {kind<gv::ui::Field>, u"xFDate", -1, {1140, 120, 1500, 330}},
    {kind<gv::ui::Label>, u"xLabel", 1, {2820, 120, 1000, 330}, {}, u"走行距離"},
    {kind<gv::ui::Num>, u"xNKm", -1, {3840, 120, 1300, 330}},
    {kind<gv::ui::Label>, u"xLabel", 2, {5320, 120, 1200, 330}, {}, u"その他費用"},
    {kind<gv::ui::Num>, u"xNCost", -1, {6540, 120, 1300, 330}},
    {kind<gv::ui::Check>, u"xCReplace", -1, {8040, 120, 2600, 330}, {}, u"明細を置き換える"},
    {kind<gv::ui::Grid>, u"vsLines", -1, {120, 600, 10920, 4200}},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 10, {8580, 5000, 1200, 450}, {}, u"取込"},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 11, {9840, 5000, 1200, 450}, {}, u"戻る"},
};
constexpr gv::ui::FormDesign kBkInputDesign{11280, 5900, u"", {u"ＭＳ ゴシック", 9.75}, kBkInputControls};

// Lines to fill. The grid has one row more, because row 0 holds the headings and the lines run
// from 1 to 10.
constexpr int kLineRows = 10;

}  // namespace

FQV2BKINPUT::FQV2BKINPUT() : StandInForm(QStringLiteral("FQV2BKINPUT"), kBkInputDesign) {
    gv::ui::Grid* grid = vsLines();
    grid->setCols(6);
    grid->setRows(kLineRows + 1);
    const QString headings[] = {QString(),
                                QStringLiteral("区分"),
                                QStringLiteral("作業名・部品名"),
                                QStringLiteral("数量"),
                                QStringLiteral("単価"),
                                QStringLiteral("金額")};
    // Together 10450, which fits the grid's width of 10920.
    const int widths[] = {450, 900, 5000, 1000, 1500, 1600};
    for (int col = 0; col < 6; ++col) {
        grid->setText(0, col, headings[col]);
        grid->setColWidth(col, widths[col]);
    }
    for (int row = 1; row <= kLineRows; ++row) {
        grid->setText(row, 0, QString::number(row));
        // 区分 is prefilled on each line, so it can't tell a used line from an empty one;
        // entryStands() goes by the name in column 2.
        grid->setText(row, 1, QStringLiteral("作業"));
    }
    grid->setEditable(true);
    xNKm()->setFormat(QStringLiteral("#,###"));
    xNCost()->setFormat(QStringLiteral("#,###"));
    button(10)->setVKeyName(QStringLiteral("VK_F11"));
    button(10)->on(gv::ui::Ev::Click, [this](gv::ui::Event& event) {
        if (!entryStands()) {
            return;
        }
        // Set before closing, so code run by the close already reads taken() as true.
        taken_ = true;
        closeWith(event.shift);
    });
}

// 2024/4/5 reads as a date, while 2024/2/30 gives a null QDate. A blank field does too, so
// entryStands() looks at the text to tell a blank from a fault.
QDate FQV2BKINPUT::completionDate() const {
    return QDate::fromString(xFDate()->Text().trimmed(), QStringLiteral("yyyy/M/d"));
}

// Checks the date first, then the lines from top to bottom, and stops at the first fault so that
// the message and the focus belong together. A blank date passes.
bool FQV2BKINPUT::entryStands() {
    if (!xFDate()->Text().trimmed().isEmpty() && !completionDate().isValid()) {
        refuse(QStringLiteral("完成日を「年/月/日」で入力してください。"));
        xFDate()->SetFocus();
        return false;
    }
    gv::ui::Grid& lines = *vsLines();
    for (int row = 1; row < lines.Rows(); ++row) {
        // A line without a name is skipped, even if numbers were typed in it.
        if (lines.text(row, 2).trimmed().isEmpty()) {
            continue;
        }
        for (int col = 3; col <= 5; ++col) {
            const QString number = lines.text(row, col).trimmed();
            // Blank cells pass, so a named line may leave quantity, price or amount open.
            if (!number.isEmpty() && !gv::vb::isNumeric(gv::vb::textToValue(number))) {
                refuse(QStringLiteral("数量・単価・金額は数字で入力してください。"));
                lines.SetFocus();
                lines.select(row, col);
                return false;
            }
        }
    }
    return true;
}

void FQV2BKINPUT::refuse(const QString& message) {
    gv::ui::MsgBox box;
    box.text = message;
    box.title = Caption();
    box.icon = gv::ui::MsgIcon::Exclamation;
    gv::ui::Env::get().messageBox(box);
}

gv::ui::Grid* FQV2BKINPUT::vsLines() const {
    return item<gv::ui::Grid>(u"vsLines");
}
gv::ui::Field* FQV2BKINPUT::xFDate() const {
    return item<gv::ui::Field>(u"xFDate");
}
gv::ui::Num* FQV2BKINPUT::xNKm() const {
    return item<gv::ui::Num>(u"xNKm");
}
gv::ui::Num* FQV2BKINPUT::xNCost() const {
    return item<gv::ui::Num>(u"xNCost");
}
gv::ui::Check* FQV2BKINPUT::xCReplace() const {
    return item<gv::ui::Check>(u"xCReplace");
}

}  // namespace gv::outside
