#pragma once

namespace gv::ui {
class Form;
}

namespace garavio::prints {

class LayoutRows;

// The common first half of a document's transfer to its layout: every control of the form, in
// the form's control order, whose Tag names layout rows ("45", or "121,135" for several) hands
// its value to them. A numeric field gives its amount and the amount's text with separators (0
// prints nothing), a label its caption, every other control its text. Visibility plays no part;
// a row the layout lacks is passed over. A value that is no amount raises a run-time error to
// the caller, which then prints nothing.
void TransferTaggedControls(const gv::ui::Form& form, LayoutRows& rows);

}  // namespace garavio::prints
