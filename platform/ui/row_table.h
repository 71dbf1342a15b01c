#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include "platform/ui/colour.h"
#include "platform/ui/units.h"

namespace gv::ui {

// Column data types, numbered as the grid component numbers them.
enum class ColType { Empty = 0, Long = 3, Double = 5, Currency = 6, Date = 7, String = 8, Boolean = 11 };

enum class Align { General, Left, Center, Right };

// A block of cells, corners included.
struct CellRange {
    int row1 = 0;
    int col1 = 0;
    int row2 = 0;
    int col2 = 0;
};

// The rows and columns of a grid without anything on screen: every cell has a displayed text
// and a separate data value (a variant: number, text, date, Null or Empty), colours, bold and
// alignment; every row a tag (RowData), a hidden flag and a height; every column a key, a
// value (ColData), a data type, a width, a hidden flag, an alignment, a display format and a
// merge flag. Forms use it as the grid's contents and on its own as an in-memory row table.
// Row and column numbers count from 0 and include the fixed (header) rows and columns.
class RowTable {
  public:
    explicit RowTable(int rows = 2, int cols = 2, int fixedRows = 1, int fixedCols = 1);
    virtual ~RowTable();

    int Rows() const { return int(rows_.size()); }
    // Cuts rows off the end or adds empty ones.
    void setRows(int rows);
    int Cols() const { return int(cols_.size()); }
    void setCols(int cols);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int rows);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int cols);

    // --- cells (outside the table: empty reads, ignored writes) -------------------------
    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    QVariant data(int row, int col) const;
    void setData(int row, int col, const QVariant& data);
    // Colours of a cell; 0 means the cell has none of its own.
    OleColor cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, OleColor colour);
    void setCellBackColor(const CellRange& range, OleColor colour);
    OleColor cellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, OleColor colour);
    void setCellForeColor(const CellRange& range, OleColor colour);
    bool cellBold(int row, int col) const;
    void setCellBold(int row, int col, bool bold);
    // The cell's own alignment, else its column's.
    Align cellAlignment(int row, int col) const;
    void setCellAlignment(int row, int col, Align align);
    void setCellAlignment(const CellRange& range, Align align);

    // --- rows ---------------------------------------------------------------------------
    QVariant RowData(int row) const;
    void setRowData(int row, const QVariant& data);
    bool RowHidden(int row) const;
    void setRowHidden(int row, bool hidden);
    // Twips; -1 is the default height.
    Twips RowHeight(int row) const;
    void setRowHeight(int row, Twips height);
    // Inserts an empty row at `at` (-1: at the end) and answers its number.
    int addRow(int at = -1);
    // Removes a row; the rows below move up.
    void removeRow(int row);
    // The first row from startRow on whose RowData equals value (col -1) or whose text in
    // col equals value's text; -1 when none.
    int FindRow(const QVariant& value, int startRow = 0, int col = -1) const;

    // --- columns ------------------------------------------------------------------------
    QString ColKey(int col) const;
    void setColKey(int col, const QString& key);
    // The column whose key equals key, compared without regard to case; -1 when none.
    int ColIndex(const QString& key) const;
    QVariant ColData(int col) const;
    void setColData(int col, const QVariant& data);
    ColType ColDataType(int col) const;
    void setColDataType(int col, ColType type);
    // Twips; -1 is the default width.
    Twips ColWidth(int col) const;
    void setColWidth(int col, Twips width);
    bool ColHidden(int col) const;
    void setColHidden(int col, bool hidden);
    Align ColAlignment(int col) const;
    void setColAlignment(int col, Align align);
    const QString& ColFormat(int col) const;
    void setColFormat(int col, const QString& format);
    bool ColMerge(int col) const;
    void setColMerge(int col, bool merge);

    // --- whole table --------------------------------------------------------------------
    enum class Scope { All, Scrollable };               // every cell, or the non-fixed ones
    enum class What { Contents, Formats, Everything };  // text and data, looks, both
    // Clears cells; the row and column counts stay.
    void clear(Scope scope = Scope::All, What what = What::Everything);
    // Stable ascending sort of rows firstRow..lastRow by the columns in order (the first
    // decides, the next breaks ties), each compared by its data type: numbers as numbers,
    // dates as dates, texts as texts. A cell's data value is compared when it has one, else
    // its text.
    void sort(const QList<int>& cols, int firstRow, int lastRow);

  protected:
    // Something changed: one cell, or (row or col -1) whole rows, columns or the table.
    virtual void tableChanged(int row, int col);

  private:
    struct Cell {
        QString text;
        QVariant data;
        OleColor back = 0;
        OleColor fore = 0;
        bool bold = false;
        Align align = Align::General;
    };
    struct Row {
        QList<Cell> cells;
        QVariant data;
        bool hidden = false;
        Twips height = -1;
    };
    struct Col {
        QString key;
        QVariant data;
        ColType type = ColType::Empty;
        Twips width = -1;
        bool hidden = false;
        Align align = Align::General;
        QString format;
        bool merge = false;
    };

    bool validCell(int row, int col) const { return validRow(row) && col >= 0 && col < int(cols_.size()); }
    bool validRow(int row) const { return row >= 0 && row < int(rows_.size()); }
    bool validCol(int col) const { return col >= 0 && col < int(cols_.size()); }
    Row emptyRow() const;
    template <class F>
    void forRange(const CellRange& range, F apply);

    QList<Row> rows_;
    QList<Col> cols_;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
};

}  // namespace gv::ui
