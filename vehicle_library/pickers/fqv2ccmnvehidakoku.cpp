/*
 * Composes an engraving string from a confirmed office row and a typed serial. setUp() fills the
 * grid from the database; confirming a row writes the two labels and opens the serial field, and
 * withdrawing the confirmation empties and closes it again. chosen() joins prefix label, serial
 * and suffix label, so the label captions are working state and not mere display. It leaves the
 * result in the grid and raises gintDakokuRet, which the static selection() checks before it reads
 * the string back.
 */
#include "vehicle_library/pickers/fqv2ccmnvehidakoku.h"

#include "platform/db/recordset.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/values/vb.h"
#include "vehicle_library/lookup_session.h"
#include "vehicle_library/lookup_statements.h"
#include "vehicle_library/pickers/picker_module.h"

namespace garavio::vehicle {

using gv::ui::Align;
using gv::ui::ColType;
using gv::ui::Ev;
using gv::ui::Event;
using gv::ui::Grid;

namespace {

constexpr QStringView kDakokuTitle = u"職権打刻番号入力 - ";
constexpr int kDakokuGridRows = 16;
const QString kNoPrefix = QStringLiteral("  (  )");
const QString kNoSuffix = QStringLiteral("  ");
// OLE colours keep red in the lowest byte, so 0x00FFFF is yellow here, not cyan.
constexpr gv::ui::OleColor kFieldWhite = 0xFFFFFF;
constexpr gv::ui::OleColor kFieldFocus = 0x00FFFF;
constexpr gv::ui::OleColor kFieldFilled = 0x00FF00;

using gv::ui::kind;
constexpr gv::ui::ControlDesign kDakokuControls[] = {
    {kind<Grid>, u"VSGridCD", -1, {60, 60, 4890, 5430}},
    {kind<gv::ui::Label>, u"xLDakoku", 0, {5100, 60, 3600, 375}, {}, u"打刻番号入力"},
    {kind<gv::ui::Label>, u"xLDakoku", 1, {5100, 495, 1020, 375}},
    {kind<gv::ui::Field>, u"xFDakoku", -1, {6150, 495, 1800, 375}},
    {kind<gv::ui::Label>, u"xLDakoku", 2, {7980, 495, 720, 375}},
};
constexpr gv::ui::FormDesign kDakokuDesign{
    8880, 6600, kDakokuTitle, {u"ＭＳ ゴシック", 9.75}, kDakokuControls};

}  // namespace

FQV2CCMNVEHIDAKOKU::FQV2CCMNVEHIDAKOKU()
    : PickerForm(QStringLiteral("FQV2CCMNVEHIDAKOKU"), kDakokuDesign, 5640, gintDakokuRet) {
    Grid* grid = VSGridCD();
    grid->setCols(4);
    grid->setRows(kDakokuGridRows);
    // Enter on a row must not choose, because a row alone is no complete choice: chosen() still
    // needs a serial.
    adoptGrid(grid, {.keyCol = ColCode, .chooseOnEnter = ChooseOnEnter::Never});
    grid->setText(0, ColSikyoku, QStringLiteral("運輸支局"));
    grid->setText(0, ColName, QStringLiteral("表示"));
    grid->setText(0, ColCode, QStringLiteral("コード"));
    grid->setText(0, ColKana, QStringLiteral("呼称"));

    xLDakoku(0)->setBackColor(kGridGrey);
    xLDakoku(0)->setBorderColor(kGridGrey);
    xLDakoku(1)->setCaption(kNoPrefix);
    xLDakoku(2)->setCaption(kNoSuffix);
    gv::ui::Field* field = xFDakoku();
    field->setBackColor(kGridGrey);
    field->setEnabled(false);
    // Button 10 follows the field: the first character enables it and emptying the text disables
    // it.
    field->on(Ev::Change, [this](Event&) { xCmdBtn(10)->setEnabled(!xFDakoku->Text().isEmpty()); });
    field->on(Ev::GotFocus, [this](Event&) {
        xLDakoku(0)->setBackColor(kGridFocusColour);
        xFDakoku->setBackColor(kFieldFocus);
    });
    field->on(Ev::LostFocus, [this](Event&) {
        xLDakoku(0)->setBackColor(kGridGrey);
        xFDakoku->setBackColor(xFDakoku->Text().isEmpty() ? kFieldWhite : kFieldFilled);
    });
    xCmdBtn(10)->setEnabled(false);
}

// Returns true even when the list could not be read; if the session does not open, the grid keeps
// the headings set in the constructor.
bool FQV2CCMNVEHIDAKOKU::setUp() {
    LoadDakokuList();
    return true;
}

bool FQV2CCMNVEHIDAKOKU::LoadDakokuList() {
    LookupSession session(kDakokuTitle.toString(),
                          QStringLiteral("職権打刻情報の読込において予期しないエラーが発生しました。"));
    if (!session.open()) {
        return false;
    }
    return session.guarded([&] {
        gv::db::Recordset rs;
        rs.open(dakokuListStatement(), session.connection());
        // Runs after the query has been opened, so a query that throws leaves the grid as it was.
        InitGrid();
        Grid& grid = *VSGridCD();
        // One row more than the records, for the heading: 20 records need 21 rows, while up to 15
        // fit the 16 rows set at construction.
        if (grid.Rows() < rs.recordCount() + 1) {
            grid.setRows(int(rs.recordCount()) + 1);
        }
        // Values are read by position, so dakokuListStatement() must keep its column order: code,
        // mark, reading, office.
        for (int row = 1; !rs.eof(); rs.moveNext(), ++row) {
            grid.setText(row, ColSikyoku, gv::vb::cstr(rs.value(3)));
            grid.setText(row, ColName, gv::vb::cstr(rs.value(1)));
            // rowConfirmed() compares this text with "01", so it is taken from the value itself
            // and not from the number stored as data below.
            grid.setText(row, ColCode, gv::vb::cstr(rs.value(0)));
            // The code must be a number: it is the row's key.
            grid.setData(row, ColCode, amountOf(rs.value(0)));
            grid.setText(row, ColKana, gv::vb::cstr(rs.value(2)));
            grid.setCellAlignment({row, 0, row, 3}, Align::Center);
        }
    });
}

void FQV2CCMNVEHIDAKOKU::InitGrid() {
    Grid& grid = *VSGridCD();
    setUpGrid(grid, 0);
    const ColType types[] = {ColType::String, ColType::String, ColType::Long, ColType::String};
    const gv::ui::Twips widths[] = {1200, 1200, 1200, 600};
    const QString headings[] = {QStringLiteral("運輸支局"), QStringLiteral("表示"), QStringLiteral("コード"),
                                QStringLiteral("呼称")};
    for (int col = 0; col < 4; ++col) {
        grid.setColDataType(col, types[col]);
        grid.setColWidth(col, widths[col]);
        grid.setText(0, col, headings[col]);
        grid.setCellAlignment(0, col, Align::Center);
    }
    // chosen() leaves the composed string in this cell, so each load starts with it empty.
    grid.setData(0, ColSikyoku, QString());
}

// Mark A with code 02 gives the labels "A(02)" and "A", so serial 123 becomes "A(02)123A"; with
// code 01 the suffix is empty and the result is "A(01)123".
void FQV2CCMNVEHIDAKOKU::rowConfirmed(Grid& grid, int row) {
    const QString mark = grid.text(row, ColName);
    const QString code = grid.text(row, ColCode);
    xLDakoku(1)->setCaption(mark + u'(' + code + u')');
    xLDakoku(2)->setCaption(code == u"01" ? QString() : mark);
    xFDakoku->setBackColor(kFieldWhite);
    xFDakoku->setEnabled(true);
}

// Undoes rowConfirmed(). The serial is cleared too, so that it cannot be joined to the office
// confirmed next.
void FQV2CCMNVEHIDAKOKU::confirmationWithdrawn(Grid&) {
    xLDakoku(1)->setCaption(kNoPrefix);
    xLDakoku(2)->setCaption(kNoSuffix);
    xFDakoku->setText(QString());
    xFDakoku->setBackColor(kGridGrey);
    // Disabled again, so that nothing can be typed against the placeholder labels.
    xFDakoku->setEnabled(false);
}

bool FQV2CCMNVEHIDAKOKU::chosen() {
    const QString serial = xFDakoku->Text();
    // Without a confirmed office the string would be malformed: refused like an empty serial.
    if (serial.isEmpty() || VSGridCD->Tag() == u"0") {
        return false;
    }
    VSGridCD->setData(0, ColSikyoku, xLDakoku(1)->Caption() + serial + xLDakoku(2)->Caption());
    // Raised after the string is stored, because selection() takes the value 1 to mean that the
    // cell holds a result.
    gintDakokuRet = 1;
    return true;
}

// Any flag value but 1 gives an unselected result. With the flag set and no grid, the selection
// counts as made but its string is empty.
DakokuSelection FQV2CCMNVEHIDAKOKU::selection(const Grid* grid) {
    if (gintDakokuRet != 1) {
        return {};
    }
    return {true, grid != nullptr ? gv::vb::cstr(grid->data(0, ColSikyoku)) : QString()};
}

}  // namespace garavio::vehicle
