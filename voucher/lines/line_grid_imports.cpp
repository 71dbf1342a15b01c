/*
 * Turns rows of the import grid into voucher lines when the selection library signals an answer.
 * selectionLibrary creates the library on demand and wires its signals to the answer methods.
 * HistorySelect and JobPartsSelect go through insertImported, which makes new lines and hands each
 * to a callback for class and amounts; JobSelect and PartsSelect go through fillFromItem, which
 * overwrites the current line. The callbacks write cells first and then call vsDenpyo_AfterEdit,
 * as after typing. They read the shared import grid while they run, so it may be emptied only once
 * they are done.
 */
#include <QObject>

#include "foundation/ctrace.h"
#include "foundation/sys_round_amount.h"
#include "outside/entry_registry.h"
#include "outside/qv2xd123.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/grid.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/grid_cells.h"
#include "voucher/lines/line_grid.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"

// The lines the selection library hands in: the history and job-and-parts pickers insert the
// chosen lines above the current line, the look-up of a code fills the current line. The
// library leaves them in the import grid vsDenIF from row 1; each answer empties it again.

namespace garavio::voucher {

namespace {

// The selection library's mark of a line whose kind and code have a linked set.
constexpr gv::ui::OleColor kImportedLinkedSet = 0x00FF00;
// With the former current line below this row the grid scrolls to keep it in view.
constexpr int kLastRowInView = 22;

using gv::vb::format;

// Copies the shown text and the stored value together. The two can differ in a cell, and later
// steps read sometimes the one and sometimes the other, so copying just one would leave the line
// inconsistent.
void copyCell(gv::ui::Grid& lines, int row, const gv::ui::Grid& import, int importRow, int col) {
    setCell(lines, row, col, import.text(importRow, col), import.data(importRow, col));
}

// An empty cell or a text that is no number counts as zero too, so callers can take a false result
// as proof of a usable figure.
bool isZero(const gv::Value& v) {
    const gv::Value n = TextToValue(gv::vb::cstr(v));
    return !gv::vb::isNumeric(n) || gv::vb::cdbl(n) == 0;
}

// Keeps a trace scope open for as long as the object lives. The answers create it ahead of their
// try block, so the scope is still open when the catch block reports the error.
class ProcedureTrace {
  public:
    explicit ProcedureTrace(const QString& procedure)
        : scope_(ctrace(), QStringLiteral("FQV2XD122"), procedure) {
        ctrace().setSEQ(100);
    }
    // Reports the error being handled through the trace (message box and Error.log).
    static void reportCurrentError() {
        // Works on the exception in flight, so it has to be called from inside a catch block.
        const gv::ErrorReport error = gv::currentErrorReport();
        ctrace().TraceLogOut(error.number, error.description, true);
    }

  private:
    Ctrace::Scope scope_;
};

}  // namespace

// Creates the library on first use and returns the same object until releaseSelectionLibrary lets
// it go. The signals are connected inside the null check, so one library is wired once; connecting
// on every call would run an answer several times. The library is also the context object of the
// connections, so they end with it.
gv::outside::QV2XD123& LineGrid::selectionLibrary() {
    if (form_.gclsQV2XCSEL == nullptr) {
        form_.gclsQV2XCSEL =
            gv::outside::createEntryObject<gv::outside::QV2XD123>(QStringLiteral("QV2XD123"));
        gv::outside::QV2XD123* library = form_.gclsQV2XCSEL.get();
        QObject::connect(library, &gv::outside::QV2XD123::HistorySelect, library,
                         [this](bool selected) { HistorySelect(selected); });
        QObject::connect(library, &gv::outside::QV2XD123::JobPartsSelect, library,
                         [this](bool selected) { JobPartsSelect(selected); });
        QObject::connect(library, &gv::outside::QV2XD123::JobSelect, library,
                         [this](bool selected) { JobSelect(selected); });
        QObject::connect(library, &gv::outside::QV2XD123::PartsSelect, library,
                         [this](bool selected) { PartsSelect(selected); });
    }
    return *form_.gclsQV2XCSEL;
}

void LineGrid::releaseSelectionLibrary() {
    // The answer that releases it is one of its own signals, still running.
    if (form_.gclsQV2XCSEL != nullptr) {
        // release() empties the pointer at once, so the next selectionLibrary call builds a new
        // library, while deleteLater puts off the destruction of the old one until the event loop
        // runs again.
        form_.gclsQV2XCSEL.release()->deleteLater();
    }
}

// Leaves a single row, the one above the imported lines. insertImported takes Rows() - 1 as its
// count, so an emptied grid yields 0 lines.
void LineGrid::emptyImportGrid() {
    gv::ui::Grid& import = *form_.vsDenIF();
    import.clear(gv::RowTable::Scope::Scrollable, gv::RowTable::What::Everything);
    import.setRows(1);
}

// Starts the search for a typed code; the result comes back through JobSelect or PartsSelect. Here
// row serves only to read the kind, whereas fillFromItem writes to the grid's current row, so row
// must be the current one when the answer arrives.
void LineGrid::codeLookUp(std::int32_t row, std::int32_t code) {
    if (refusesImport()) {
        return;
    }
    gv::ui::Grid& lines = grid();
    gv::outside::QV2XD123& library = selectionLibrary();
    const QString kind = lines.text(row, colKind);
    if (kind != kindText(kindWork) && kind != kindText(kindParts)) {
        return;
    }
    // The library object is reused between look-ups, so its inputs are set again before each
    // search.
    library.setBCODE(glngBCODE);
    library.setID(glngID);
    library.setComputerName(form_.mstrComputerName);
    library.setDenIF(form_.vsDenIF());
    library.setOwnerForm(&form_);
    // The class comes from row 1, the work-group line, and not from the line being looked up. An
    // empty cell gives 0.
    library.setClassCode(gv::vb::clng(gv::vb::nz(lines.data(1, colClass), 0)));
    std::int32_t result = 0;
    if (kind == kindText(kindWork)) {
        library.JobCodeSelect(code, *form_.mCon, result);
    } else {
        library.PartsCodeSelect(code, *form_.mCon, result);
    }
}

// --- helpers of the answers ---------------------------------------------------------------

void LineGrid::copyIdentity(std::int32_t row, int importRow) {
    // Needs the import row still in place. The code's stored value is taken unchanged while its
    // text is formatted anew. The linked-set colour is only ever switched on here, so a caller
    // that reuses a line has to clear the old colour first, as fillFromItem does.
    gv::ui::Grid& lines = grid();
    const gv::ui::Grid& import = *form_.vsDenIF();
    lines.setData(row, colCode, import.data(importRow, colCode));
    lines.setText(row, colCode, format(TextToValue(import.text(importRow, colCode)), u"#"));
    if (import.cellBackColor(importRow, colCode) == kImportedLinkedSet) {
        lines.setCellBackColor(row, colCode, kLinkedSetColour);
    }
    for (int col : {colCode2, colCode3, colName}) {
        copyCell(lines, row, import, importRow, col);
    }
}

// The line must already carry its kind and the defaults of SetLineInitialize: the kind picks the
// class list, and the defaults remain when the imported class is not accepted. Lines that are
// neither work nor parts are left untouched.
void LineGrid::takeListedClass(std::int32_t row, int importRow, bool keepOutsourced) {
    gv::ui::Grid& lines = grid();
    const gv::ui::Grid& import = *form_.vsDenIF();
    const QString kind = lines.text(row, colKind);
    gv::ui::Grid* classes = nullptr;
    std::int32_t outsourced = 0;
    gv::ui::OleColor colour = kWorkColour;
    if (kind == kindText(kindWork)) {
        classes = form_.vsNavi(1);
        outsourced = lngOf(gcolSelf, u"TSelfInfo-OutSGijutu");
    } else if (kind == kindText(kindParts)) {
        classes = form_.vsNavi(2);
        outsourced = lngOf(gcolSelf, u"TSelfInfo-OutSBuhin");
        colour = kPartsColour;
    } else {
        return;
    }
    std::int32_t listedSum = 0;
    const QString listed =
        NaviGetName(gv::vb::clng(gv::vb::nz(TextToValue(gv::vb::cstr(import.data(importRow, colClass))), 0)),
                    *classes, listedSum);
    // A class the list no longer holds, or holds under another name or summary code, gives way
    // to the default class of the line's initialisation.
    const std::int32_t importedSum =
        gv::vb::clng(gv::vb::nz(TextToValue(gv::vb::cstr(import.data(importRow, colSumCode))), 0));
    // Name and summary code must both match the list. If the import says summary code 12 and the
    // list now gives 15 for that class, nothing is copied and the default class stays.
    if (!listed.isEmpty() && import.text(importRow, colClass) == listed && importedSum == listedSum) {
        copyCell(lines, row, import, importRow, colClass);
        // With keepOutsourced, a line whose default summary code is the outsourcing code from
        // gcolSelf keeps that code and takes only the class from the import. The test has to come
        // before the summary code is copied, as it reads the line's own value.
        const bool keep =
            keepOutsourced && gv::vb::clng(gv::vb::nz(lines.data(row, colSumCode), 0)) == outsourced;
        if (!keep) {
            copyCell(lines, row, import, importRow, colSumCode);
        }
    }
    SetLineColor(lines, row, colour);
}

int LineGrid::insertImported(const std::function<void(std::int32_t row, int importRow)>& fill) {
    gv::ui::Grid& lines = grid();
    const gv::ui::Grid& import = *form_.vsDenIF();
    // Lines never go in above the work-group line.
    if (lines.Row() <= 1) {
        lines.setRow(2);
    }
    const int count = import.Rows() - 1;
    const int first = lines.Row();
    for (int i = 0; i < count; ++i) {
        lines.addRow(first);
    }
    for (int k = 1; k <= count; ++k) {
        const int row = first + k - 1;
        // Moves the current row on with each new line so that it ends up below the inserted ones.
        // During fill it is therefore not the line being filled; callbacks must use their row
        // argument.
        lines.setRow(lines.Row() + 1);
        std::int32_t unused = 0;
        NaviGetName(gv::vb::clng(gv::vb::nz(TextToValue(gv::vb::cstr(import.data(k, colKind))), 0)),
                    *form_.vsNavi(0), unused);
        bool keepMechanic = false;
        // Defaults go in before any imported cell, otherwise they would overwrite what was copied.
        // The kind follows at once because fill decides by it.
        SetLineInitialize(row, keepMechanic);
        setCell(lines, row, colSeq, QString::number(row), row);
        copyCell(lines, row, import, k, colKind);
        copyIdentity(row, k);
        fill(row, k);
    }
    ResetLineCells(lines);
    return first + count;
}

// --- the four answers ---------------------------------------------------------------------

void LineGrid::HistorySelect(bool selected) {
    // Lines chosen while cut lines wait in the import grid count as none chosen.
    if (selected && refusesImport()) {
        // Falling through as unselected leaves the waiting rows in the import grid, since that
        // path does not empty it.
        selected = false;
    }
    gv::ui::Grid& lines = grid();
    if (selected) {
        const gv::ui::Grid& import = *form_.vsDenIF();
        const bool reprice = lngOf(gcolSelf, u"TSelfInfo-Env1065") == 1;
        const int formerLine = insertImported([&](std::int32_t row, int k) {
            takeListedClass(row, k, true);
            // All figures are taken over as they were, so a line that is not repriced keeps its
            // earlier amounts without passing through vsDenpyo_AfterEdit.
            for (int col : {colQuantity, colUnitPrice, colAmount, colCostUnit, colCost, colBracket}) {
                copyCell(lines, row, import, k, col);
            }
            if (!reprice || lines.text(row, colKind) != kindText(kindParts)) {
                return;
            }
            // Parts from an earlier voucher are priced anew, from today's bands.
            lines.setData(row, colUnitPrice, 0);
            if (ratesLine(row)) {
                lines.setText(row, colUnitPrice,
                              PRate_Get(gv::vb::amountOrZero(lines.text(row, colUnitPrice))).toString());
            }
            vsDenpyo_AfterEdit(row, colUnitPrice);
            if (gv::vb::amountOrZero(import.text(k, colCostUnit)) > gv::Currency()) {
                lines.setData(row, colCostUnit, 0);
                vsDenpyo_AfterEdit(row, colCostUnit);
            }
        });
        // A former line at 30 makes row 8 the top row; at 23 or above the grid is not scrolled.
        if (formerLine > kLastRowInView + 1) {
            lines.setTopRow(formerLine - kLastRowInView);
        }
        DenSum_Calc(0);
        emptyImportGrid();
    }
    lines.setCol(colName);
    if (lines.Row() > 1 && editingState()) {
        lines.EditCell();
    }
    lines.SetFocus();
    // Runs whether or not lines were chosen, so a history pick always ends with the library
    // released. The other answers release it only when nothing was chosen.
    releaseSelectionLibrary();
}

void LineGrid::JobPartsSelect(bool selected) {
    const ProcedureTrace trace(QStringLiteral("gclsQV2XCSEL_JobPartsSelect"));
    try {
        if (selected && refusesImport()) {
            selected = false;
        }
        gv::ui::Grid& lines = grid();
        if (selected) {
            const gv::ui::Grid& import = *form_.vsDenIF();
            const std::int32_t partsCostRatio = lngOf(gcolSelf, u"TSelfInfo-Env1045");
            const int formerLine = insertImported([&](std::int32_t row, int k) {
                // Class and summary code are copied as they come, without the list check that
                // takeListedClass makes for history lines.
                copyCell(lines, row, import, k, colClass);
                copyCell(lines, row, import, k, colSumCode);
                const QString kind = lines.text(row, colKind);
                // Decides which figure drives a work line: a quantity if there is one, else the
                // amount. A parts line without a quantity gets 1, shown as 1.00.
                const bool hasQuantity = !isZero(import.data(k, colQuantity));
                if (kind == kindText(kindWork)) {
                    if (hasQuantity) {
                        lines.setText(row, colQuantity,
                                      format(TextToValue(import.text(k, colQuantity)), u"##0.00"));
                        vsDenpyo_AfterEdit(row, colQuantity);
                    } else {
                        lines.setText(row, colAmount,
                                      format(TextToValue(import.text(k, colAmount)), u"#,###"));
                        vsDenpyo_AfterEdit(row, colAmount);
                    }
                    SetLineColor(lines, row, kWorkColour);
                } else if (kind == kindText(kindParts)) {
                    lines.setText(
                        row, colQuantity,
                        format(hasQuantity ? TextToValue(import.text(k, colQuantity)) : gv::Value(1),
                               u"##0.00"));
                    copyCell(lines, row, import, k, colUnitPrice);
                    if (ratesLine(row)) {
                        // Rates the stored price and writes the result to both text and value,
                        // because the cost below is worked out from the text.
                        const gv::Currency rated =
                            PRate_Get(gv::vb::amountOrZero(gv::vb::cstr(lines.data(row, colUnitPrice))));
                        setCell(lines, row, colUnitPrice, rated.toString(), gv::value(rated));
                    }
                    if (partsCostRatio > 0) {
                        // The ratio is in thousandths of the rated price: a price of 1200 with a
                        // ratio of 650 gives 780 before rounding. A ratio of 0 or less skips this
                        // step.
                        const gv::Currency costUnit = gv::Currency::fromDouble(
                            gv::vb::amountOrZero(lines.text(row, colUnitPrice)).toDouble() * partsCostRatio /
                            1000);
                        std::int16_t mode = 3;
                        lines.setText(row, colCostUnit,
                                      SysRoundAmount(costUnit, mode, kindParts,
                                                     std::int16_t(lngOf(gcolSelf, u"TSelfInfo-DenMHasu")))
                                          .toString());
                    }
                    // Called once price and cost are in the line, so that the quantity is
                    // committed with them present.
                    vsDenpyo_AfterEdit(row, colQuantity);
                    // A cost delivered by the library wins over the one derived from the ratio, so
                    // it has to be written last.
                    if (gv::vb::amountOrZero(import.text(k, colCostUnit)) > gv::Currency()) {
                        lines.setText(row, colCostUnit, import.text(k, colCostUnit));
                        vsDenpyo_AfterEdit(row, colCostUnit);
                    }
                    SetLineColor(lines, row, kPartsColour);
                }
            });
            emptyImportGrid();
            if (formerLine >= kLastRowInView + 1) {
                lines.setTopRow(formerLine - kLastRowInView);
            }
        } else {
            // The picker moved the marker up to a line it was to fill; nothing came.
            const int marker = FindFirstEmptyLine(lines);
            if (marker > 0 && !lines.text(marker, colSeq).isEmpty()) {
                lines.setRowData(marker, QString());
                lines.setRowData(marker + 1, kFirstEmptyTag);
            }
            lines.setColHidden(colCode, false);
            releaseSelectionLibrary();
        }
        if (lines.Row() > 1) {
            lines.setCol(colName);
            // Multi-row edit mode (a picker opened before it was ticked) opens no editor.
            if (editingState()) {
                lines.EditCell();
            }
        }
    } catch (...) {
        ProcedureTrace::reportCurrentError();
    }
}

// Shared path of the single-item answers. It overwrites the current line from import row 1 and
// leaves the figures to price, which runs after code, name and class are set. When nothing was
// chosen, the library is released and the line keeps its contents.
void LineGrid::fillFromItem(bool selected, gv::ui::OleColor colour,
                            const std::function<void(std::int32_t row)>& price) {
    // An item arriving while cut lines wait in the import grid is refused; the line stays.
    if (selected && refusesImport()) {
        return;
    }
    gv::ui::Grid& lines = grid();
    const int row = lines.Row();
    if (row <= 1) {
        // An answer for the caption row or the work-group line would overwrite it.
        if (!movePending_) {
            emptyImportGrid();
        }
        return;
    }
    if (selected) {
        const gv::ui::Grid& import = *form_.vsDenIF();
        // Removes the colour left by the previous code; copyIdentity sets it again only if the new
        // one has a linked set.
        lines.setCellBackColor(row, colCode, 0);
        copyIdentity(row, 1);
        copyCell(lines, row, import, 1, colClass);
        copyCell(lines, row, import, 1, colSumCode);
        price(row);
        SetLineColor(lines, row, colour);
        // Has to follow price, whose callbacks still read import row 1.
        emptyImportGrid();
    } else {
        releaseSelectionLibrary();
    }
    lines.setCol(colCode);
    if (!selected) {
        // Rebuilds the shown code from the stored value, so a typed code that found nothing does
        // not remain in the cell.
        lines.setText(row, colCode, format(TextToValue(gv::vb::cstr(lines.data(row, colCode))), u"#"));
    }
    if (editingState()) {
        lines.EditCell();
    }
}

void LineGrid::JobSelect(bool selected) {
    const ProcedureTrace trace(QStringLiteral("gclsQV2XCSEL_JobSelect"));
    try {
        fillFromItem(selected, kWorkColour, [this](std::int32_t row) {
            gv::ui::Grid& lines = grid();
            const gv::ui::Grid& import = *form_.vsDenIF();
            // Same choice as for work lines in JobPartsSelect: a non-zero quantity is committed,
            // otherwise the amount, and never both.
            if (!isZero(import.data(1, colQuantity))) {
                lines.setText(row, colQuantity, format(TextToValue(import.text(1, colQuantity)), u"##0.00"));
                vsDenpyo_AfterEdit(row, colQuantity);
            } else {
                lines.setText(row, colAmount, format(TextToValue(import.text(1, colAmount)), u"#,###"));
                vsDenpyo_AfterEdit(row, colAmount);
            }
        });
    } catch (...) {
        ProcedureTrace::reportCurrentError();
    }
}

void LineGrid::PartsSelect(bool selected) {
    const ProcedureTrace trace(QStringLiteral("gclsQV2XCSEL_PartsSelect"));
    try {
        fillFromItem(selected, kPartsColour, [this](std::int32_t row) {
            gv::ui::Grid& lines = grid();
            const gv::ui::Grid& import = *form_.vsDenIF();
            // A quantity already entered is kept; only an empty one becomes 1.00, set before the
            // price is committed.
            if (lines.text(row, colQuantity).isEmpty()) {
                const QString one = format(1, u"##0.00");
                setCell(lines, row, colQuantity, one, one);
            }
            lines.setText(row, colUnitPrice, import.text(1, colUnitPrice));
            if (ratesLine(row)) {
                // A price that is no number cannot be rated: the error is reported.
                lines.setText(row, colUnitPrice,
                              PRate_Get(gv::vb::ccur(TextToValue(lines.text(row, colUnitPrice)))).toString());
            }
            vsDenpyo_AfterEdit(row, colUnitPrice);
            // An imported cost that is zero or no positive amount leaves the cost cell to whatever
            // the price edit has produced.
            if (gv::vb::amountOrZero(import.text(1, colCostUnit)) > gv::Currency()) {
                lines.setText(row, colCostUnit, import.text(1, colCostUnit));
                vsDenpyo_AfterEdit(row, colCostUnit);
            }
        });
    } catch (...) {
        ProcedureTrace::reportCurrentError();
    }
}

}  // namespace garavio::voucher
