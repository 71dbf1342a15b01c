/*
 * Walks a form's controls once and passes each tagged control's value to the rows its tag names,
 * choosing the value by the control's type.
 */
#include "prints/template/layout_transfer.h"

#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "prints/template/print_layout.h"

namespace garavio::prints {

namespace {

// The casts are tried in order and the first match decides; a control of none of the four types
// sets nothing.
void write(const gv::ui::Control& control, const QString& row, LayoutRows& rows) {
    if (const auto* num = dynamic_cast<const gv::ui::Num*>(&control)) {
        // The row takes both the currency value and its formatted text, so the two must come from
        // the same Value().
        const gv::Value amount = gv::value(gv::vb::ccur(num->Value()));
        rows.setRow(row, amount, layoutAmountText(num->Value()));
    } else if (const auto* label = dynamic_cast<const gv::ui::Label*>(&control)) {
        rows.setRow(row, label->Caption());
    } else if (const auto* combo = dynamic_cast<const gv::ui::Combo*>(&control)) {
        rows.setRow(row, combo->Text());
    } else if (const auto* field = dynamic_cast<const gv::ui::Field*>(&control)) {
        rows.setRow(row, field->Text());
    }
}

}  // namespace

void TransferTaggedControls(const gv::ui::Form& form, LayoutRows& rows) {
    for (const gv::ui::Control* control : form.controls()) {
        const QString& tag = control->Tag();
        if (tag.isEmpty()) {
            continue;
        }
        // The parts are used exactly as split: "121,135" writes twice, while a blank after the
        // comma would stay in the row name.
        if (tag.contains(QLatin1Char(','))) {
            for (const QString& part : tag.split(QLatin1Char(','))) {
                write(*control, part, rows);
            }
        } else {
            write(*control, tag, rows);
        }
    }
}

}  // namespace garavio::prints
