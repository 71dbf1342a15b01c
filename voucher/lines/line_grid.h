#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/db/result_columns.h"
#include "platform/ui/colour.h"
#include "platform/ui/units.h"
#include "platform/values/currency.h"
#include "platform/values/value.h"

namespace gv::db {
class Recordset;
}  // namespace gv::db
namespace gv::outside {
class PendingWorkLibrary;
class QV2XD123;
}  // namespace gv::outside
namespace gv::ui {
class CmdBtn;
class Grid;
}  // namespace gv::ui

namespace garavio::voucher {

class FQV2XD122;

// The line grid vsDenpyo: the voucher's work and parts lines while the voucher is open. Every
// cell has a text (what the person sees, and what the save takes for names and marks) and a
// data value (what code and the save take for codes, numbers and flags). Row 0 holds the
// captions, row 1 the work-group line, then the lines; the row tagged "*" is the first empty
// line, where the next line will start. The hidden import grid vsDenIF has the same columns.

// Columns of the line grid and of the import grid.
enum LineColumn : int {
    colSeq = 0,          // line number (fixed column)
    colKind = 1,         // text "集計", "作業", "部品"; data the kind value
    colCode = 2,         // code
    colCode2 = 3,        // second code (hidden)
    colCode3 = 4,        // third code (hidden)
    colName = 5,         // work or parts name; ColData: the stored name's size
    colClass = 6,        // text the class name; data the class code
    colSumCode = 7,      // class summary code (hidden): the class the summary counts the line in
    colBracket = 8,      // bracket mark "┐", "│", "┘" or ""
    colQuantity = 9,     // "##0.00"
    colUnitPrice = 10,   // "#,###"
    colAmount = 11,      // amount, or a special kind's name, or a pending mark
    colCostUnit = 12,    // cost unit price
    colCost = 13,        // cost
    colMechanic = 14,    // text the mechanic's name; data the mechanic's code
    colMechanicIO = 15,  // the mechanic's in/out flag (hidden)
    colSpecial = 16,     // special-kind code of guide list 411 (hidden), 0 none
    colPendingFirst = 17,
    colPendingLast = 26,  // the pending-work link, reached by key only
};
constexpr int kLineColumns = 27;
constexpr int kLineRowsAtStart = 31;
// The grid grows by this many rows when the first empty line reaches its end.
constexpr int kLineRowsGrowth = 31;

// Line kinds (data value of column 1) and their texts and text colours.
enum LineKind : std::int32_t { kindSummary = 0, kindWork = 1, kindParts = 2 };
constexpr gv::ui::OleColor kSummaryColour = 0xC00000;
constexpr gv::ui::OleColor kWorkColour = 0x000000;
constexpr gv::ui::OleColor kPartsColour = 0x000080;
// The back colour of a code cell whose line has a linked set in the selection library.
constexpr gv::ui::OleColor kLinkedSetColour = 0x80FF80;
// The back colour of a line number whose line a two-step row tool, a cut or a pending-work
// marking has taken.
constexpr gv::ui::OleColor kMarkedLineColour = 0x00FF00;
// The row tag of the first empty line.
inline const QString kFirstEmptyTag = QStringLiteral("*");

// The kind's text ("集計", "作業", "部品"); "" for any other kind.
QString kindText(std::int32_t kind);
// The kind's text colour; false for a kind that has none.
bool kindColour(std::int32_t kind, gv::ui::OleColor& colour);

// The key of a column as the load sets it from the stored field names.
QStringView lineColumnKey(int col);

// One line of the grid as the save writes it, each cell read once by its column. Codes, numbers
// and flags are their cells' values; names and marks are the texts the person sees.
struct DetailLine {
    QString seq;
    gv::Value kind;
    gv::Value code;
    gv::Value code2;
    gv::Value code3;
    QString name;
    gv::Value classCode;
    QString className;
    gv::Value sumCode;
    gv::Value quantity;
    gv::Value unitPrice;
    gv::Value amount;
    gv::Value costUnit;
    gv::Value cost;
    gv::Value mechanicCode;
    QString mechanicName;
    gv::Value mechanicIO;
    gv::Value special;
    QString bracket;
    // The texts of the pending-work columns asked for, in their order ("" for a column the grid
    // lacks).
    QStringList pending;
};
// The grid's lines, from row 1 to the first row without a line number.
QList<DetailLine> detailLines(const gv::ui::Grid& lines, const QStringList& pendingKeys);
// Reads the grid's rows as detail lines one at a time, each in one walk along its row: a save of
// a thousand lines reads each cell once, without holding every line at once.
class DetailLineReader {
  public:
    DetailLineReader(const gv::ui::Grid& lines, const QStringList& pendingKeys);
    // The row as a line; false (the line left as it was) for a row without a line number.
    bool read(int row, DetailLine& line);

  private:
    const gv::ui::Grid& lines_;
    QList<int> pendingCols_;
    int count_ = 0;
    quint64 textsWanted_ = 0;
    quint64 valuesWanted_ = 0;
    std::vector<QString> texts_;
    std::vector<gv::Value> values_;
};

// Columns, captions, widths, alignment, formats and hidden flags of the line grid (31 rows)
// and of the import grid (its caption row only). Columns 0-16 get their keys here; the
// pending-work keys come with the load, only where the pending-work table exists.
void designLineGrid(gv::ui::Grid& lines);
void designImportGrid(gv::ui::Grid& import);
// The kind list vsNavi(0): "作業" 1 and "部品" 2 (the summary kind is not offered).
void designKindList(gv::ui::Grid& kinds);

// The name of a code in a pop-up list (column 0 names, column 1 codes, column 2 where present
// the class summary code or the mechanic's in/out flag). Every row is looked at and the last
// match wins: it becomes the list's current row and, when the list has more than two columns,
// its third column is handed back in third. No match: "" and third and the current row stay.
QString NaviGetName(std::int32_t code, gv::ui::Grid& list, std::int32_t& third);
// Makes the entry named text the list's current entry (the last such entry) and scrolls the
// list so that its current entry is its top row, the former current entry when none matched.
void NaviSelectByName(const QString& text, gv::ui::Grid& list);
// The row tagged as the first empty line; -1 when no row carries the tag.
std::int32_t FindFirstEmptyLine(const gv::ui::Grid& lines);
// Whether a line holds nothing the person gave it: no code, name, bracket, quantity, price,
// amount or cost, only what a new line starts with (its kind, class and mechanic).
bool HoldsOnlyItsKind(const gv::ui::Grid& lines, int row);
// Numbers the lines from row 2 to the row before the first empty line; row 1 keeps its number.
void ResetLineCells(gv::ui::Grid& lines);
// The rows selected in multi-row edit mode, in ascending order.
QList<int> selectedRows(const gv::ui::Grid& lines);
// The text colour of every column of the row but the line number.
void SetLineColor(gv::ui::Grid& lines, std::int32_t row, gv::ui::OleColor colour);

// The line operations that need the voucher form: its pop-up lists, its header's mechanic, the
// company settings and the voucher's records.
class LineGrid {
  public:
    explicit LineGrid(FQV2XD122& form);

    gv::ui::Grid& grid() const;
    // Whether a line holds only what a new line of its kind starts with: its kind, the first
    // class of its kind's list and a mechanic. Such a line was never filled in; a line holding
    // anything more (a name, a note, a figure, another class) is a line.
    bool HoldsOnlyItsStart(int row) const;

    // Starts (or restarts) the line of the row with the kind that is the kind list's current
    // row: kind, default class, zeroed codes and numbers and, unless keepMechanic, the header's
    // mechanic; then the outsourcing rule and the line's formatting (which sums the voucher).
    void SetLineInitialize(std::int32_t row, bool& keepMechanic);
    // Data values of the number columns 9-13 from their texts ("1,234.5" gives "1235", an empty
    // quantity "0.00"); zero texts emptied (the amount's never); then the class summary.
    void SetLineFormat(std::int32_t row);
    // With the company's outsourcing classes set up, a line whose mechanic is not in-house
    // (flag not True) counts in the company's outsourced work or parts class.
    void ApplyOutsourcingSumCode(std::int32_t row);

    // The class summary: adds the lines into the twenty classes of gcolDenSum, works out each
    // class's discount (mode 0 where a rate is set, mode 1 the work classes, mode 2 the parts
    // classes), the sales total and the voucher tax into gcolDenBase, and shows the totals.
    void DenSum_Calc(std::int16_t mode);

    // --- the commit of a cell ----------------------------------------------------------
    // Commits the edited cell of a line: what the grid runs when an edit ends and what an
    // import or ReRateLines runs after it filled a cell. Columns 1, 2, 5, 6 and 8 check the
    // kind, code, name, class and bracket mark; 9 to 11 price the line from quantity, unit
    // price or amount; 12 to 14 cost it from cost unit price, cost or mechanic. Unusable
    // entries are put back without a message; an unchanged value recomputes nothing; every
    // other column commits nothing.
    void vsDenpyo_AfterEdit(std::int32_t row, std::int32_t col);
    // The pending-work amount of the line in row; unlinks that line from its pending item.
    void AftAmount_Calc(std::int32_t row, gv::Currency& amount);
    // Moves the lines of the voucher's previous mechanic (the header mechanic combo's Tag) to
    // its current one and commits their mechanic again; the Tag then holds the new code.
    void ReRateLines();

    // --- the grid's events -------------------------------------------------------------
    // Binds the handlers of the line grid, its two toggles and the pop-up lists.
    void wireEvents();
    // Refuses moves below the first empty line, makes that line a line when the cursor
    // enters it, and moves the highlight of the current cell, its number and its caption.
    void vsDenpyo_BeforeRowColChange(int oldRow, int oldCol, int newRow, int newCol, bool& cancel);
    // A key in the cell editor: the Enter rule, arrows into the pop-up lists, Alt+Z for the
    // linked set of a marked code.
    void vsDenpyo_CellKeyDown(int row, int col, int& keyCode, int shift);
    // Collapses the header panels (caption "▲") or expands them ("▼"); hides the lists.
    void xgCmdBtn_Click();

    // --- the pop-up lists vsNavi(0..4) ------------------------------------------------------
    // The choice in vsNavi(index): writes the entry into the current line, hides the list
    // and reopens the grid's editor on the current cell, whose edit then commits it.
    void vsNavi_Choose(int index);
    void HideNaviLists();

    // Fills the grid with the stored lines of a voucher (mode 2 with a number: negated, as the
    // lines of its reversal): row 1 the work-group line, the first-empty-line marker after the
    // last line, linked-set marks from the selection library, special kinds and pending marks
    // in the amount column. The amount's data value keeps the stored amount throughout.
    void TDenDetInfo_Get(double number, std::int32_t& mode);
    // The mark a pending line shows in its amount column: "後日:", "次回:" or "部待:" by the
    // pending item's kind, then the era year and month of the line's next date ("次回:R07/06");
    // "" when the item is not among the voucher's pending items.
    QString AftMark_Text(std::int32_t row);

    // The form's selection library, created when it has none; its four answers come to the
    // handlers below.
    gv::outside::QV2XD123& selectionLibrary();

    // --- line imports: the selection library's answers, price bands, the import grid ------
    // Asks the selection library for the work or parts item of a code, by the kind text of the
    // row: the context in the library's order, then the look-up; other kinds ask nothing. The
    // answer comes as JobSelect or PartsSelect, during the call or later.
    void codeLookUp(std::int32_t row, std::int32_t code);
    // Lines chosen in the history picker (HistorySelect) or the job-and-parts picker
    // (JobPartsSelect) go in above the current line; a work or parts item of a code (JobSelect,
    // PartsSelect) fills the current line. Each reads the import grid from row 1 and empties
    // it; False means nothing was chosen.
    void HistorySelect(bool selected);
    void JobPartsSelect(bool selected);
    void JobSelect(bool selected);
    void PartsSelect(bool selected);
    // The genuine-parts price rated by the vehicle maker's bands (vsTPRate rows 1 to 3): the
    // band's percentage added and its rounding applied; the amount itself when no band holds it
    // or the band has no rate.
    gv::Currency PRate_Get(gv::Currency amount) const;
    // Whether the maker's three bands are there and the line's price comes from the genuine-parts
    // reference prices (third code 888): only such lines are rated.
    bool ratesLine(std::int32_t row) const;
    // Turns the rows of the import grid into lines: appended after the last line, or with
    // replace in place of every line (the work-group line written again from the header). A
    // line is built like a typed one: initialised for its kind, then its quantity, unit price
    // and amount committed. The import grid is left as it is.
    void GetAllDenIF(bool blnOption);
    // The sheet-metal input closed: with a result its dates, mileage, cost items and lines come
    // into the voucher, and its import file is kept for the save to delete.
    void SheetMetalClosed(bool blnSelFlg, bool blnOption, const QString& importFile);

    // --- row tools, multi-row edit mode and pending work ------------------------------------
    // (line_grid_tools.cpp, line_grid_multirow.cpp, line_grid_pending.cpp, line_grid_tensu.cpp)
    // Tips, shortcuts and handlers of the row tools xToolBtn(0..6), the check box xCMode, the
    // sub-menu xSubToolBtn(0..5) and the pending-work button xCmdBtn1(4).
    void wireTools();
    // Insert, delete, copy, paste, bracket start, bracket end, cancel. Copy and bracket start
    // mark their row (tag "c" or "s", a green number) and wait, with a prompt in ToolInfo, for
    // paste or bracket end on the current row; cancel drops the waiting step.
    void xToolBtn_Click(int index);
    // Ticked: multi-row edit mode (several rows selected, the sub-menu on a right click);
    // cleared: single-row editing again, a pending move dropped.
    void xCMode_Click();
    void SetToolPanelState(bool enabled);
    void ClearLineMarks();
    // Delete, cut, paste (move) the selected lines, or set them aside as pending work of kind
    // index - 3 through the pending-work list.
    void xSubToolBtn_Click(int index);
    // Cut lines wait in the import grid for their new place. Whatever else fills the import
    // grid (the pickers, the pending-work list, the sheet-metal input) is refused meanwhile,
    // or the cut lines would be lost.
    bool movePending() const { return movePending_; }
    // Whether an import into the import grid is to be refused: true while a move is pending.
    // A screen opened before the cut may have written into the import grid before its answer
    // arrives; the cut lines are put back there, so the paste still moves them.
    bool refusesImport();

    // Takes the selected free lines (marked green) into the import grid and appends a new
    // pending-work item of kind index - 3, or, when the first selected line belongs to an item,
    // gathers that item's lines and makes it the current item: 0 then; 100 when nothing was
    // taken or the item is not there; minus the error number after an error.
    std::int32_t SetAftInfo(int index);
    // The pending-work list opened for marking (the selected lines as kind 0 to 2), or listing
    // the open pending work of the voucher's customer and vehicle to take in before the
    // current line.
    void openPendingMarking(std::int32_t kind);
    void openPendingList();
    // The two answers of the list: 10 confirmed, anything else cancelled.
    void Terminate122ADDDenBaseForm(std::int32_t lngNextProc, std::int32_t lngSelProc);
    void Terminate122AForm(std::int32_t lngNextProc, std::int32_t lngSelProc);

    // The labour-point table chosen for the vehicle: kept in its record, the button's warning
    // colour cleared and the workstation's price data rebuilt for it.
    void TensuSelect(bool blnSelFlg, const gv::Value& vntTensuID);

  private:
    // Row tools.
    bool toolsRefused() const;
    void toolStart(int index);
    void setRowTools(bool insert, bool remove, bool copy, bool paste, bool bracketStart, bool bracketEnd,
                     bool cancel);
    void showPrompt(const QString& prompt);
    void endTwoStepTool(int row);
    void removeHighlight(int row, int col);
    void drawHighlight();
    void resetNumberCells();
    void insertLine();
    void deleteLine();
    void markSource(const QString& tag, const QString& prompt);
    void pasteLine();
    void bracketEnd();
    void cancelTool();
    // Multi-row edit mode.
    void deleteSelected();
    void cutSelected();
    void pasteCut();
    void endMove();
    // Puts the cut lines back into the import grid as the cut left them.
    void restoreHeldCut();
    // The pending-work list.
    gv::outside::PendingWorkLibrary& createPendingList();
    void handPendingContext(gv::outside::PendingWorkLibrary& list, std::int32_t mode);
    void releasePendingList();
    bool hasNextDate(std::int32_t row) const;

    bool movePending_ = false;
    // The cut lines as the cut left them in the import grid (text and data value of every
    // cell), kept until the paste or the end of the move.
    QList<QList<std::pair<QString, QVariant>>> heldCut_;
    // Enablement of the pending-work buttons of the sub-menu before a move switched them off.
    bool pendingButtonsBefore_[3] = {};
    // Lines taken for a new pending-work item (above 0), minus the item reopened (below 0).
    std::int32_t mlngMarkedRows = 0;
    // The pending-work list is open for marking: its lines wait in the import grid.
    bool markingOpen_ = false;
    // The item row SetAftInfo appended for the list still open; -1 none.
    int appendedItemRow_ = -1;

  private:
    // Where a line query's fields lie, found by name once for the columns that every run of the
    // query shares rather than at every load.
    struct LoadPositions {
        QList<gv::db::Column> of;  // the query's columns they were found in, kept shared
        std::vector<int> keyed;    // of the grid's keyed columns, in the grid's order
        std::vector<int> fields;   // of the fields a line is filled from (line_grid_load.cpp)
        std::vector<int> pending;  // of the pending-work link fields (-1 where there is none)
        int name = -1;             // of the line's name
    };
    // The positions for the recordset's columns, found anew when they are other columns.
    const LoadPositions& loadPositions(const gv::db::Recordset& rs, int keyedColumns);
    // The positions of the fields a line is filled from, in those columns.
    const std::vector<int>& lineFieldPositions(const gv::db::Recordset& rs);
    LoadPositions loadPositions_;

    void releaseSelectionLibrary();
    // Empties the import grid to its caption row.
    void emptyImportGrid();
    // The cells of an import row copied into a line: code (text without leading zeros, the
    // linked-set mark), second and third code, name.
    void copyIdentity(std::int32_t row, int importRow);
    // The class of an imported line (history, import grid, pending-work list) is taken only when
    // it is the class list's own (name and summary code as listed); with keepOutsourced a line
    // that its initialisation gave the outsourced summary code keeps it. Work and parts lines
    // then take their kind's colour.
    void takeListedClass(std::int32_t row, int importRow, bool keepOutsourced);
    // Inserts the import grid's lines above the current line (the history and job-and-parts
    // pickers); fill completes each line after its initialisation.
    int insertImported(const std::function<void(std::int32_t row, int importRow)>& fill);
    // The item of a code into the current line (refused on rows 0 and 1); price completes the
    // line's numbers before it takes the kind's colour.
    void fillFromItem(bool selected, gv::ui::OleColor colour,
                      const std::function<void(std::int32_t row)>& price);

    bool outsourcingApplies() const;
    // The settings of a line's pricing.
    gv::Currency costRate() const;
    gv::Currency lineRounded(gv::Currency amount, std::int32_t kind) const;
    gv::Currency cut(gv::Currency amount) const;

    // Commits by column.
    void commitKind(std::int32_t row);
    void commitCode(std::int32_t row);
    void commitName(std::int32_t row);
    void commitClass(std::int32_t row);
    void commitBracket(std::int32_t row);
    void commitQuantity(std::int32_t row);
    void commitUnitPrice(std::int32_t row);
    void commitAmount(std::int32_t row);
    void commitCostUnit(std::int32_t row);
    void commitCost(std::int32_t row);
    void commitMechanic(std::int32_t row);
    // The closing steps of a number column: R puts the committed value back, O applies the
    // outsourcing rule and formats the line.
    void restoreCommitted(std::int32_t row, int col);
    // The first steps of a unit price, cost unit price or cost: a text that is no number
    // gives way to the committed value; false when the value is unchanged or out of range
    // (then put back), and the commit ends.
    bool moneyEntryStands(std::int32_t row, int col);
    void closeNumberCommit(std::int32_t row);
    // The mechanic of a list row (or none: an empty name, False) into the line.
    void putMechanic(std::int32_t row, std::int32_t code, bool found);

    // Events.
    void vsDenpyo_AfterRowColChange(int newRow, int newCol);
    void vsDenpyo_KeyPressEdit(int col, int& keyAscii);
    void vsDenpyo_KeyDown(int keyCode, int shift);
    void vsDenpyo_KeyUp(int keyCode, int shift);
    void vsDenpyo_Click();
    void vsDenpyo_DblClick();
    void vsDenpyo_BeforeMouseDown(int button, int shift, int row, int col, bool& cancel);
    void vsDenpyo_MouseMove(int col);
    void vsDenpyo_MouseUp(int button, gv::ui::Twips x, gv::ui::Twips y);
    void vsDenpyo_BeforeMoveRow(int row, int& position);
    void vsDenpyo_AfterMoveRow(int position);
    void xCGenVisible_Click();
    void linkedSetRequest(int row);
    bool editingState() const;

    // Pop-up lists.
    void showNaviList();
    void followNaviList();
    void vsNavi_KeyDown(int index, int keyCode);

    FQV2XD122& form_;
    // Enters in the mechanic column of the last line in a row: the second one stays there.
    int enterCount_ = 0;
};

}  // namespace garavio::voucher
