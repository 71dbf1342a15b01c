#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "platform/values/value.h"

namespace gv::db {
class Connection;
}
namespace gv::report {
class Control;
class Report;
}  // namespace gv::report

// A stored print layout (tables PrtPositIdx and PrtPositDat of the layout database): the header
// row and the item rows of one layout number, read afresh for every print, the screen's values
// written into the rows' texts, and the report page built from both. Nothing here writes the
// tables back.
namespace garavio::prints {

// Millimetres to twips, as every stored position and margin is converted.
inline constexpr double kMmToTwips = 56.7;
// The font of a row that names none.
inline const QString kDefaultLayoutFont = QStringLiteral("ＭＳ ゴシック");

// One cell of the row table: the value as read or written and the text the report prints.
struct LayoutCell {
    gv::Value value;
    QString text;
};

// The item rows of a layout in ascending PosDat-No. Row 0 is not a layout row, so the layout
// rows are 1 to rowCount(); columns are found by name (without regard to case).
class LayoutRows {
  public:
    LayoutRows();
    int rowCount() const { return int(rows_.size()) - 1; }
    int columnIndex(const QString& name) const;  // -1 when absent
    const QStringList& columns() const { return columns_; }
    // Throws gv::VbError 9 for a row or column that is not there.
    const LayoutCell& cell(int row, const QString& column) const;
    LayoutCell& cell(int row, const QString& column);

    // The first row whose PosDat-No shows exactly this text; 0 when none does.
    int findRow(const QString& number) const;
    // The set-row step of the transfer: the row numbered `number` gets the value, then the text,
    // in PosDat-FixData; a number the layout lacks is passed over silently.
    void setRow(const QString& number, const gv::Value& value, const QString& text);
    void setRow(const QString& number, const QString& text) { setRow(number, text, text); }
    // Only the printed text, as the rows filled from a record are set.
    void setRowText(const QString& number, const QString& text);

    void setColumns(const QStringList& columns);
    void appendRow(std::vector<LayoutCell> cells);

  private:
    QStringList columns_;
    QHash<QString, int> index_;  // lower-case name -> column
    std::vector<std::vector<LayoutCell>> rows_;
};

// A layout as one print command reads it: the header row (values by column name, Null for a
// missing column or header) and the item rows.
class PrintLayout {
  public:
    // "SELECT * FROM PrtPositIdx WHERE [PosIdx-Code]=<code>" on the layout connection. A
    // layout number without a header leaves every header value Null. Errors reach the caller.
    void ReadPrtPositIdx(gv::db::Connection& layoutConnection, std::int32_t code);
    // "SELECT * FROM PrtPositDat WHERE [PosDat-Code]=<code> ORDER BY [PosDat-No]".
    void ReadPrtPositDat(gv::db::Connection& layoutConnection, std::int32_t code);

    gv::Value header(const QString& column) const;
    bool hasHeader() const { return !header_.isEmpty(); }
    LayoutRows& rows() { return rows_; }
    const LayoutRows& rows() const { return rows_; }

  private:
    QHash<QString, gv::Value> header_;  // lower-case name -> value
    LayoutRows rows_;
};

// The display text the row table shows for a stored value: a number as the runtime writes it,
// Null and Empty as "".
QString layoutCellText(const gv::Value& value);

// The amount text a numeric field hands to its rows: separators every three digits, no
// decimals, a leading minus kept, 0 as "".
QString layoutAmountText(const gv::Value& value);

// Builds the page of a report from a layout: caption and Tag from PosIdx-Name, paper and
// orientation, the margins, the Detail height and PrintWidth from paper less margins, and one
// text box "Field<No>_0" per row, styled and placed from it. `moduleName` names the report in
// the failure trace. Answers 0, or minus the number of the error that ended the page set-up,
// reported once through the trace with the row and the label column. The first row the print
// cannot draw (a number column without a number, a size, length, line count or position out of
// range) or whose set-up fails ends the build, its message naming the layout and the row: a
// page built without it printed blank.
struct LayoutBuild {
    QString moduleName;
    // The rows printed right-aligned: 1003 to 1012 on the tax and cost documents.
    int rightAlignFirst = 1003;
    int rightAlignLast = 1012;
    // Whether the row set-up marks the font step in its trace (one library's reports do not).
    bool markFontStep = true;
};
std::int32_t SetPrnLayout(gv::report::Report& report, const PrintLayout& layout, const LayoutBuild& build);

}  // namespace garavio::prints
