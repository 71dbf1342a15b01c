// Instalments at the loan company's rates: the commission, the first and the later payments of a
// plan row or of the loan details, the loan margin; clearing the loan details; the choice
// between the loan and the cash details.
#include <cmath>

#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "foundation/form_values.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"

namespace garavio::estimate {

namespace {

// The numbers of payments the companies' rate columns stand for (column n for kPayments[n - 1]).
constexpr std::int32_t kPayments[] = {6,  10, 12, 15, 18, 20, 24, 30, 36, 42,
                                      48, 54, 60, 66, 72, 78, 84, 90, 96};

}  // namespace

double FQV2VSEO01::GetLoanRate(std::int32_t loanCode, int kind, std::int32_t payments) const {
    const gv::ui::Grid& loans = *vsLOAN();
    const int codeColumn = loans.ColIndex(QStringLiteral("TVS-LoanCD"));
    int row = -1;
    for (int r = 1; codeColumn >= 0 && r < loans.Rows(); ++r) {
        const gv::Value code = gv::vb::textToValue(loans.text(r, codeColumn));
        if (gv::vb::isNumeric(code) && gv::vb::cdbl(code) == loanCode) {
            row = r;
            break;
        }
    }
    if (row < 0) {
        return 0;
    }
    const auto* found = std::find(std::begin(kPayments), std::end(kPayments), payments);
    if (found == std::end(kPayments) || (kind != 0 && kind != 1)) {
        return 0;
    }
    const int n = int(found - std::begin(kPayments)) + 1;
    const int column =
        loans.ColIndex((kind == 0 ? QStringLiteral("TVS-RRT%1") : QStringLiteral("TVS-HRT%1")).arg(n));
    if (column < 0) {
        return 0;
    }
    const gv::Value rate = gv::vb::textToValue(loans.text(row, column));
    return gv::vb::isNumeric(rate) ? gv::vb::cdbl(rate) : 0;
}

std::int32_t FQV2VSEO01::CalcInstalments(int index, std::int32_t loanCode, std::int16_t payments) {
    if (!isShown()) {
        return 0;
    }
    if (gv::vb::cdbl(TextToValue(xNVS(18)->Tag())) != 0) {
        return 0;  // a chosen plan fixed the commission
    }
    const gv::ui::Control* active = ActiveControl();
    if (active != nullptr && active->name() == u"MainFrame") {
        return 0;
    }
    // An order's plan rows stay as they are while the loan details are being typed.
    if (orderView() && index < 51 && active != nullptr && active->name() == u"xNVS" && active->index() > 20) {
        return 0;
    }
    if (index != 21 && index != 27 && index != 33 && index != 51) {
        return 0;
    }
    const bool details = index == 51;
    const gv::Currency principal = gv::Currency::fromDouble(num(17) / 100);
    const gv::Currency rate = gv::Currency::fromDouble(GetLoanRate(loanCode, 0, payments));
    const int firstField = details ? 52 : index + 1;
    const int laterField = details ? 53 : index + 2;
    if (rate == gv::Currency()) {
        setNum(firstField, 0);
        setNum(laterField, 0);
        if (details) {
            setNum(18, 0);
        }
        return -100;
    }
    const gv::Currency commission = gv::Currency::fromLong((principal * rate).truncated());
    const int bonus = details ? 54 : index + 4;
    const gv::Currency financed =
        commission + gv::Currency::fromDouble(num(17) - num(bonus) * num(bonus + 1));
    const gv::Currency instalment = financed / payments;
    if (!details) {
        setNum(index + 3, payments - 1);
    }
    const gv::Currency later = gv::Currency::fromLong((instalment / 100).truncated() * 100);
    setNum(laterField, later.toDouble());
    // The first payment takes what the whole hundreds and the commission left over.
    setNum(firstField, (financed - later * (payments - 1)).toDouble());
    if (details) {
        setNum(18, commission.toDouble());
        const double margin = std::trunc(GetLoanRate(loanCode, 1, payments) * num(17) / 100 + 0.5);
        if (margin >= 0) {
            gclsCCOLEO->SetValue(u"TVSE-LoanMJN", gv::value(gv::Currency::fromDouble(margin)));
        }
    }
    return 0;
}

void FQV2VSEO01::ClearLoanFields() {
    gv::ui::Combo& plan = *xCVS(11);
    clearComboText(plan);
    plan.setListIndex(-1);
    for (int field = 51; field <= 58; ++field) {
        setNum(field, 0);
    }
    setNum(18, 0);
    for (int part = 14; part <= 22; ++part) {
        xNDate(part)->setValue(0);
    }
    for (int field = 19; field <= 21; ++field) {
        xFVS(field)->setText(QString());
    }
    xNVS(18)->setTag(QString());
    xCVS_Change(11);
}

void FQV2VSEO01::xOSM_Click(int index) {
    Frame3(index)->setVisible(true);
    Frame3(index == 0 ? 1 : 0)->setVisible(false);
}

}  // namespace garavio::estimate
