#include "foundation/ctrace.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/combo.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"

// Lines handed in through the import grid as a whole (the sheet-metal input): each row becomes
// a line built as if typed, its quantity, unit price and amount committed in that order.

namespace garavio::voucher {

namespace {

// A header date of the voucher record with its era combo and era year, month and day fields.
struct HeaderDateFields {
    QStringView field;
    int era;
    int firstNumber;
};
constexpr HeaderDateFields kReturnedDates[] = {
    {u"TDenBase-MiDT", 5, 0},
    {u"TDenBase-IriDT", 7, 8},
    {u"TDenBase-DeDT", 8, 11},
};

// A number text of an import row; an empty text or one that is no number counts as 0.
gv::Value numberOf(const QString& text) {
    const gv::Value v = TextToValue(text);
    return gv::vb::isNumeric(v) ? v : gv::Value(0);
}

bool isZeroText(const QString& text) {
    return gv::vb::cdbl(numberOf(text)) == 0;
}

}  // namespace

void LineGrid::GetAllDenIF(bool blnOption) {
    Ctrace& trace = ctrace();
    const Ctrace::Scope scope(trace, QStringLiteral("FQV2XD122"), QStringLiteral("GetAllDenIF"));
    gv::ui::Grid& lines = grid();
    const gv::ui::Grid& import = *form_.vsDenIF();
    // The row after the last line made; the marker goes there however the import ends.
    int next = -1;
    try {
        trace.setSEQ(100);
        if (blnOption) {
            lines.clear(gv::RowTable::Scope::Scrollable, gv::RowTable::What::Everything);
            form_.xCDen_Change(1);
            const int marker = FindFirstEmptyLine(lines);
            if (marker >= 0) {
                lines.setRowData(marker, QString());
            }
            lines.setRowData(2, kFirstEmptyTag);
            for (int r = 3; r < lines.Rows() && !lines.text(r, colSeq).isEmpty(); ++r) {
                lines.setText(r, colSeq, QString());
                lines.setData(r, colSeq, QVariant());
            }
        }
        lines.setRows(lines.Rows() + import.Rows() - 1);
        const int marker = FindFirstEmptyLine(lines);
        lines.setRowData(marker, QString());
        next = marker;
        for (int i = 1; marker > 0 && i < import.Rows(); ++i) {
            // A row without a kind is no line; it takes no place among the lines.
            if (import.text(i, colKind).isEmpty()) {
                continue;
            }
            const int r = next++;
            std::int32_t unused = 0;
            NaviGetName(gv::vb::clng(gv::vb::nz(TextToValue(gv::vb::cstr(import.data(i, colKind))), 0)),
                        *form_.vsNavi(0), unused);
            bool keepMechanic = false;
            SetLineInitialize(r, keepMechanic);
            lines.setText(r, colSeq, QString::number(r));
            lines.setData(r, colSeq, r);
            for (int col = colKind; col <= colName; ++col) {
                lines.setData(r, col, import.data(i, col));
                lines.setText(r, col, import.text(i, col));
            }
            lines.setText(r, colCode, gv::vb::format(TextToValue(import.text(i, colCode)), u"#"));
            takeListedClass(r, i, false);

            const bool parts = lines.text(r, colKind) == kindText(kindParts);
            const QString quantity = import.text(i, colQuantity);
            if (!isZeroText(quantity)) {
                lines.setText(r, colQuantity, quantity);
                vsDenpyo_AfterEdit(r, colQuantity);
            }
            const QString unitPrice = import.text(i, colUnitPrice);
            if (!isZeroText(unitPrice)) {
                lines.setText(r, colUnitPrice, gv::vb::format(numberOf(unitPrice), u"#,###"));
                if (parts && ratesLine(r)) {
                    lines.setText(r, colUnitPrice, PRate_Get(gv::vb::ccur(numberOf(unitPrice))).toString());
                }
                vsDenpyo_AfterEdit(r, colUnitPrice);
            }
            const QString amount = import.text(i, colAmount);
            if (isZeroText(amount)) {
                continue;
            }
            if (isZeroText(unitPrice) && parts && ratesLine(r)) {
                lines.setText(r, colAmount, PRate_Get(gv::vb::ccur(numberOf(amount))).toString());
            } else {
                lines.setText(r, colAmount, amount);
            }
            vsDenpyo_AfterEdit(r, colAmount);
        }
    } catch (...) {
        const gv::ErrorReport error = gv::currentErrorReport();
        trace.TraceLogOut(error.number, error.description, true);
    }
    // The lines made before an error stay, and the grid keeps its first empty line.
    if (next > 0 && FindFirstEmptyLine(lines) < 0) {
        lines.setRowData(next, kFirstEmptyTag);
    }
    lines.setRow(1);
    lines.setTopRow(1);
}

void LineGrid::SheetMetalClosed(bool blnSelFlg, bool blnOption, const QString& importFile) {
    if (!blnSelFlg || refusesImport()) {
        return;
    }
    for (const HeaderDateFields& d : kReturnedDates) {
        gv::ui::Combo& era = *form_.xCDen(d.era);
        era.setListIndex(0);
        const gv::OaDate date = gcolDenBase == nullptr || gv::vb::isNull(gcolDenBase->GetValue(d.field))
                                    ? gv::OaDate()
                                    : gv::vb::cdate(gcolDenBase->GetValue(d.field));
        if (date.serial <= 0) {
            continue;
        }
        // The era of the day itself: a day before an era change keeps its old era.
        std::int32_t code = 0;
        std::int32_t eraYear = 0;
        form_.mclsSysHelper->DateToEra(date.date(), code, eraYear);
        era.setListIndex(FindItemDataIndex(QString::number(code), era));
        era.setTag(QString::number(code));
        form_.xNDate(d.firstNumber)->setValue(eraYear);
        form_.xNDate(d.firstNumber + 1)->setValue(date.month());
        form_.xNDate(d.firstNumber + 2)->setValue(date.day());
    }
    const double mileage = dblOf(gcolDenBase, u"TDenBase-Km");
    if (mileage != 0) {
        form_.xNDen(1)->setValue(mileage);
    }
    GetAllDenIF(blnOption);
    form_.DenHiyo_Disp();
    DenSum_Calc(0);
    form_.mstrImportFile = importFile;
    emptyImportGrid();
    gv::ui::Grid& lines = grid();
    if (lines.Row() < 2) {
        lines.setRow(2);
    }
    lines.setCol(colName);
    lines.EditCell();
    lines.SetFocus();
}

}  // namespace garavio::voucher
