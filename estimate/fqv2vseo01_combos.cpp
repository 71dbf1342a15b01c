// The lists of the form: which payment fields are open with a loan company or a plan, the plan
// row that fills the loan details and the commission it fixes, the company's payment day, the
// car state that clears the first registration; typed codes, input modes and keys.
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "foundation/form_values.h"
#include "foundation/sys_input.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/values/vb.h"

namespace garavio::estimate {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

// The plan rows' fields a person types once a loan company is chosen (the counts after the
// first payment are computed).
constexpr int kPlanInputs[] = {21, 22, 23, 25, 26, 27, 28, 29, 31, 32, 33, 34, 35, 37, 38};

// The row of the loan-company grid with that company, -1 for none.
int loanRow(const gv::ui::Grid& loans, int code) {
    const int column = loans.ColIndex(QStringLiteral("TVS-LoanCD"));
    for (int row = 1; column >= 0 && row < loans.Rows(); ++row) {
        const gv::Value held = gv::vb::textToValue(loans.text(row, column));
        if (gv::vb::isNumeric(held) && gv::vb::cdbl(held) == code) {
            return row;
        }
    }
    return -1;
}

}  // namespace

void FQV2VSEO01::wireComboHandlers() {
    for (gv::ui::Combo* combo : xCVS.all()) {
        combo->on(Ev::Change, [this](Event& e) {
            if (!mblnSilentCombo) {
                xCVS_Change(e.index);
            }
        });
        combo->on(Ev::Click, [this](Event& e) { xCVS_Click(e.index); });
        combo->on(Ev::GotFocus, [this](Event& e) { xCVS_GotFocus(e.index); });
        combo->on(Ev::LostFocus, [this](Event& e) { xCVS_LostFocus(e.index); });
        combo->on(Ev::KeyDown, [this](Event& e) { xCVS_KeyDown(e.index, e.keyCode); });
        combo->on(Ev::KeyPress, [this](Event& e) { xCVS_KeyPress(e.index, e.keyAscii); });
    }
    for (gv::ui::Option* option : xOSM.all()) {
        option->on(Ev::Click, [this](Event& e) { xOSM_Click(e.index); });
    }
    xVSCmd(11)->on(Ev::Click, [this](Event&) { ClearLoanFields(); });
}

void FQV2VSEO01::clearComboText(gv::ui::Combo& combo) {
    mblnSilentCombo = true;
    combo.setText(QString());
    mblnSilentCombo = false;
}

void FQV2VSEO01::xCVS_Change(int index) {
    if (xCVS(index)->ListIndex() >= 0) {
        return;
    }
    switch (index) {
        case 7:
            for (const int field : kPlanInputs) {
                xNVS(field)->setLocked(true);
            }
            for (int field = 21; field <= 38; ++field) {
                setNum(field, 0);
            }
            break;
        case 10:
            for (int field = 51; field <= 55; ++field) {
                xNVS(field)->setLocked(true);
            }
            for (int field = 51; field <= 58; ++field) {
                setNum(field, 0);
            }
            setNum(18, 0);
            break;
        case 11:
            for (int field = 51; field <= 55; ++field) {
                xNVS(field)->setLocked(false);
            }
            for (int field = 51; field <= 58; ++field) {
                setNum(field, 0);
            }
            setNum(18, 0);
            xNVS(18)->setTag(QString());
            break;
        default:
            break;
    }
}

void FQV2VSEO01::xCVS_Click(int index) {
    gv::ui::Combo& combo = *xCVS(index);
    const bool selected = combo.ListIndex() >= 0;
    const int code = combo.ItemData(combo.ListIndex());
    switch (index) {
        case 0:
            // Only a choice of the person (the list had the focus), not the load.
            if (!combo.Tag().isEmpty() && selected && code >= 1 && code <= 3) {
                xNDate(9)->setValue(0);
                xNDate(10)->setValue(0);
            }
            break;
        case 7: {
            if (selected) {
                for (const int field : kPlanInputs) {
                    xNVS(field)->setLocked(false);
                }
            }
            // The loan details take the same company, found by its code: the two lists differ.
            gv::ui::Combo& details = *xCVS(10);
            details.setListIndex(selected ? FindComboIndexByData(QString::number(code), details) : -1);
            for (const int count : {21, 27, 33}) {
                xNVS_LostFocus(count);
            }
            break;
        }
        case 10: {
            if (selected) {
                for (int field = 51; field <= 55; ++field) {
                    xNVS(field)->setLocked(false);
                }
            }
            for (int label = 1; label <= 3; ++label) {
                xLVSInfo(label)->setTag(QString());
            }
            xNVS(18)->setTag(QString());
            xNVS_LostFocus(51);
            if (xOSM(0)->Value() && selected) {
                if (const int row = loanRow(*vsLOAN(), code); row > 0) {
                    const int day = vsLOAN()->ColIndex(QStringLiteral("TVS-SimeBi"));
                    setNum(56, gv::vb::cdbl(gv::vb::nz(gv::vb::textToValue(vsLOAN()->text(row, day)), 0)));
                }
            }
            break;
        }
        case 11: {
            if (!selected) {
                return;
            }
            for (int field = 51; field <= 55; ++field) {
                xNVS(field)->setLocked(true);
            }
            const int position = combo.ListIndex();
            gv::Currency total;
            if (position <= 2) {
                total = gv::vb::ccur(TextToValue(xLVSInfo(position + 1)->Tag()));
                const int row = 21 + position * 6;
                setNum(51, num(row));
                setNum(54, num(row + 4));
                setNum(55, num(row + 5));
                if (total > gv::Currency()) {
                    setNum(52, num(row + 1));
                    setNum(53, num(row + 2));
                }
            }
            if (total > gv::Currency()) {
                // The plan's total fixes the commission over the principal.
                const gv::Currency commission = total - gv::Currency::fromDouble(num(17));
                xNVS(18)->setTag(gv::vb::cstr(gv::value(commission)));
                setNum(18, commission.toDouble());
            } else {
                xNVS_LostFocus(51);
            }
            gv::ui::Combo& details = *xCVS(10);
            if (details.ListIndex() >= 0) {
                if (const int row = loanRow(*vsLOAN(), details.ItemData(details.ListIndex())); row > 0) {
                    const int day = vsLOAN()->ColIndex(QStringLiteral("TVS-SimeBi"));
                    setNum(56, gv::vb::cdbl(gv::vb::nz(gv::vb::textToValue(vsLOAN()->text(row, day)), 0)));
                }
                xNVS(56)->setTag(QString());
                xNVS_LostFocus(56);
            }
            break;
        }
        default:
            break;
    }
}

void FQV2VSEO01::xCVS_GotFocus(int index) {
    vsUserNavi()->setVisible(false);
    gv::ui::Combo& combo = *xCVS(index);
    // Shift and colour names are typed in half-width katakana; the code lists take no input method.
    SysSetImeMode(&combo, index == 1 || index == 2 ? 6 : 2);
    combo.setTag(combo.Text());
}

void FQV2VSEO01::xCVS_KeyDown(int /*index*/, int& keyCode) {
    if (keyCode == 13) {
        keyCode = 0;
    }
}

void FQV2VSEO01::xCVS_KeyPress(int index, int& keyAscii) {
    if (index == 1 || index == 2) {
        return;
    }
    const bool passes = keyAscii == 8 || keyAscii == 13 || keyAscii == 37 || keyAscii == 39 ||
                        (keyAscii >= '0' && keyAscii <= '9');
    if (!passes) {
        keyAscii = 0;
    }
}

void FQV2VSEO01::xCVS_LostFocus(int index) {
    gv::ui::Combo& combo = *xCVS(index);
    if (gv::vb::isNumeric(combo.Text())) {
        combo.setListIndex(FindComboIndexByData(combo.Text(), combo));
    }
    if (index == 0 || index == 6) {
        // The car state and the salesperson always name an entry.
        if (combo.ListIndex() < 0) {
            combo.setListIndex(0);
        }
        return;
    }
    if (combo.ListIndex() < 0 && index != 1 && index != 2) {
        combo.setText(QString());  // a code that names no entry is dropped
    } else if (index == 1) {
        combo.setText(combo.Text().toUpper());
    }
}

}  // namespace garavio::estimate
