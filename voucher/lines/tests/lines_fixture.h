#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <ostream>

#include "platform/ui/colour.h"
#include "voucher/lines/tests/line_cells.h"

// Colours in a failed expectation as "#rrggbb".
inline void PrintTo(const QColor& colour, std::ostream* out) {
    *out << colour.name().toStdString();
}

namespace garavio::voucher {

// The texts of a line's quantity, unit price, amount, cost unit price and cost.
using Numbers = std::array<QString, 5>;

// Bracket marks: first, inner and last line of a group, none.
inline const QString kFirst = QStringLiteral("┐");
inline const QString kInner = QStringLiteral("│");
inline const QString kLast = QStringLiteral("┘");
inline const QString kNone;
// The marks and an empty text by one letter, for the tables of cases.
inline const QString F = kFirst;
inline const QString I = kInner;
inline const QString L = kLast;
inline const QString N = kNone;
inline const QString E;

// The green of a marked row.
inline constexpr gv::ui::OleColor kGreen = 0x00FF00;

// The sub-tools of the row tools, by their index.
enum SubTool { subDelete, subCut, subPaste, subLater, subNextVisit, subParts };

// A new voucher of the sample database (vehicle 1, customer 1001) open for editing, its lines
// emptied but for the work-group line, and the ways the person and the imports fill and edit lines.
class EditedLines : public ::testing::Test {
  protected:
    void SetUp() override;

    gv::ui::Grid& lines() { return *form->vsDenpyo(); }
    LineGrid& rules() { return form->lines(); }
    // A line of that kind (1 work, 2 parts) in row, numbered; the next row becomes the first
    // empty line.
    void putLine(int row, int kind);
    void putCell(int row, int col, const QString& text, const QVariant& data) {
        setCell(lines(), row, col, text, data);
    }
    // Line amounts rounded half up (customer code 1), cost rates 3000 for the company and
    // 2500 for the store.
    void pricingSettings();
    // A committed line's numbers: their texts, and the data values its formatting stores.
    void putNumbers(int row, const Numbers& numbers);
    Numbers numbersOf(int row);
    // The keys of the pending-work columns, as the load gives them where the table exists.
    void keyPendingColumns();
    // The cursor comes into the cell afresh (from the line's number).
    void enter(int row, int col);
    // The person types text into a cell and ends the edit.
    void edit(int row, int col, const QString& text);
    // The person presses a button of the sub-menu that a right click opened.
    void menuClick(int index);
    // The names of the lines, from row 2 to the first empty line.
    QStringList names();
    // How many line numbers carry the green mark of a taken line.
    int markedLines();
    // The back colour the person sees in the cell: the grid drawn as on the screen, sampled
    // inside the cell's top left corner, away from its text and its grid lines.
    QColor drawnBackColour(int row, int col);

    testing::VoucherFixture fixture;
    FQV2XD122* form = nullptr;
};

}  // namespace garavio::voucher
