// The screen's values and the company rows written into the layout a print button just read.
#include "foundation/ctrace.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/check.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"
#include "prints/guide/guide_form.h"
#include "prints/guide/guide_library.h"
#include "prints/template/print_layout.h"

namespace garavio::prints {

namespace {

const QString kFixData = QStringLiteral("PosDat-FixData");
const QString kNo = QStringLiteral("PosDat-No");

}  // namespace

std::int32_t GuideForm::SetPrtPositDat(std::int32_t layoutNo) {
    Ctrace& trace = ctrace();
    Ctrace::Scope scope(trace, edition().formName, QStringLiteral("SetPrtPositDat"));
    try {
        trace.setSEQ(100);
        LayoutRows& rows = library_.layout.rows();
        const bool guide = layoutNo == library_.GuideLayoutNo;
        if (guide) {
            screenPass(rows);
        } else {
            trace.setSEQ(200);
        }
        if (!guide || edition().companyRowsOnGuide) {
            companyPass(rows);
        }
        return 0;
    } catch (const gv::RunTimeError& error) {
        trace.TraceLogOut(error.number(), error.description(), true);
        return -error.number();
    }
}

// Every tagged control writes its row: an amount other than 0 with separators (0 keeps the
// stored text), the minutes "00" beside an hour, a set option, ticked box or visible label "○",
// any other control its text, empty too.
void GuideForm::screenPass(LayoutRows& rows) {
    for (const gv::ui::Control* control : controls()) {
        const QString& tag = control->Tag();
        if (tag.isEmpty()) {
            continue;
        }
        const int row = rows.findRow(tag);
        if (row == 0) {
            continue;
        }
        LayoutCell& cell = rows.cell(row, kFixData);
        auto write = [&cell](const QString& text) {
            cell.value = text;
            cell.text = text;
        };
        if (const auto* num = dynamic_cast<const gv::ui::Num*>(control)) {
            if (gv::vb::cdbl(num->Value()) != 0) {
                write(layoutAmountText(num->Value()));
            }
            if (tag == edition().minutesTag && cell.text.isEmpty() && gv::vb::cdbl(xNTime(0)->Value()) > 0) {
                write(QStringLiteral("00"));
            }
        } else if (const auto* option = dynamic_cast<const gv::ui::Option*>(control)) {
            if (option->Value()) {
                write(QStringLiteral("○"));
            }
        } else if (const auto* check = dynamic_cast<const gv::ui::Check*>(control)) {
            if (check->Value() == 1) {
                write(QStringLiteral("○"));
            }
        } else if (const auto* label = dynamic_cast<const gv::ui::Label*>(control)) {
            if (label->Visible()) {
                write(QStringLiteral("○"));
            }
        } else if (const auto* combo = dynamic_cast<const gv::ui::Combo*>(control)) {
            write(combo->Text());
        } else if (const auto* field = dynamic_cast<const gv::ui::Field*>(control)) {
            write(field->Text());
        }
    }
}

// The rows of a TSelfInfo field print the own company's value when the store record's TCODE is
// 0 (or no store was handed in), else the store's TTen- field of the same column; a field the
// own company lacks keeps the stored text.
void GuideForm::companyPass(LayoutRows& rows) {
    Ctrace& trace = ctrace();
    trace.setSEQ(300);
    const std::shared_ptr<gv::suite::clsCCOL>& own = library_.gclsCCOLSL;
    const std::shared_ptr<gv::suite::clsCCOL>& store = library_.gclsCCOLTM;
    for (int row = 1; row <= rows.rowCount(); ++row) {
        const QString field = rows.cell(row, QStringLiteral("PosDat-FieldName")).text;
        if (field.isEmpty() || rows.cell(row, QStringLiteral("PosDat-TableName")).text != u"TSelfInfo") {
            continue;
        }
        if (own == nullptr || !own->Exists(field)) {
            continue;
        }
        const bool ownValues =
            store == nullptr || gv::vb::cdbl(gv::vb::nz(store->GetValue(u"TCODE"), gv::Value(0))) == 0;
        const gv::Value value = ownValues ? own->GetValue(field)
                                          : store->GetValue(QString(field).replace(
                                                QStringLiteral("TSelfInfo"), QStringLiteral("TTen")));
        const QString text = gv::vb::isNull(value) ? QString() : gv::vb::cstr(value);
        LayoutCell& cell = rows.cell(row, kFixData);
        cell.value = text;
        cell.text = text;
    }
    trace.setSEQ(400);
}

}  // namespace garavio::prints
