#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <vector>

#include "platform/rows/packed_cells.h"
#include "platform/values/ole_color.h"
#include "platform/values/text_hash.h"

namespace gv {

// Column data types, numbered as the grid component numbers them.
enum class ColType {
    Empty = 0,
    Integer = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Boolean = 11
};

enum class Align { General, Left, Center, Right };

enum class SortOrder { Ascending, Descending };
// What a sort compares: cell values by the column's data type, or the texts shown.
enum class SortBy { Value, Text };

// A block of cells, corners included.
struct CellRange {
    int row1 = 0;
    int col1 = 0;
    int row2 = 0;
    int col2 = 0;
};

// The rows and columns of a grid without anything on screen: every cell has a displayed text
// and a separate data value (a variant: number, text, date, Null or Empty), colours, bold and
// alignment (texts and values packed row by row, looks kept only for the cells that have any); every row a
// tag (RowData), a hidden flag and a height; every column a key, a value (ColData), a data type, a width, a
// hidden flag, an alignment, a display format and a merge flag; the table a current cell (Row, Col). The
// on-screen grid shows one; code also uses it on its own as an in-memory row table. Row and column numbers
// count from 0 and include the fixed (header) rows and columns. Heights and widths are in twips.
//
// A subclass that shows the table learns of every change through the protected hooks, each
// naming only what changed, so a view never has to reload more than that.
class RowTable {
  public:
    explicit RowTable(int rows = 2, int cols = 2, int fixedRows = 1, int fixedCols = 1);
    virtual ~RowTable();
    RowTable(const RowTable&) = delete;
    RowTable& operator=(const RowTable&) = delete;

    int Rows() const { return int(rows_.size()); }
    // Cuts rows off the end or adds empty ones.
    void setRows(int rows);
    int Cols() const { return int(cols_.size()); }
    void setCols(int cols);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int rows);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int cols);

    // --- the current cell -----------------------------------------------------------------
    // -1 when the table has no row (column) below its fixed ones. Structural changes keep it
    // inside the scrollable area.
    int Row() const { return row_; }
    void setRow(int row) { select(row, col_); }
    int Col() const { return col_; }
    void setCol(int col) { select(row_, col); }
    // Moves the current cell anywhere inside the table (fixed cells included); answers false
    // when the cell is outside it or the move was refused.
    virtual bool select(int row, int col);

    // --- cells (outside the table: empty reads, ignored writes) -------------------------
    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    QVariant data(int row, int col) const;
    void setData(int row, int col, const QVariant& data);
    // Whether the cell's text is not empty, told without making the text.
    bool hasText(int row, int col) const;
    // The texts and values of a row's columns 0 to count - 1 (64 at most) in one walk along the
    // row, each made only where its bit is set in textsWanted (valuesWanted); the arrays have
    // count places. A row outside the table reads as empty cells.
    void readRow(int row, int count, quint64 textsWanted, quint64 valuesWanted, QString* texts,
                 QVariant* values) const;
    // The texts of a row's columns `cols` (ascending) in one walk along the row, and with `bold`
    // whether each cell is bold; the arrays have cols.size() places. A column outside the table,
    // or any column of a row outside it, reads as an empty cell that is not bold.
    void readTexts(int row, const std::vector<int>& cols, QString* texts, bool* bold = nullptr) const;
    // The text and the value at once, as a load fills a cell.
    void setCell(int row, int col, const QString& text, const QVariant& data);
    // The cells a load writes most, as setCell writes them, from what the database read
    // (PackedCells::setNull, setString, setWhole).
    void setNullCell(int row, int col);
    void setStringCell(int row, int col, QUtf8StringView utf8);
    void setWholeCell(int row, int col, qint32 number);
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
    int RowHeight(int row) const;
    void setRowHeight(int row, int height);
    // Inserts an empty row at `at` (-1: at the end) and answers its number.
    int addRow(int at = -1);
    // Moves the rows below `from`'s fixed rows, with their cells, looks and tags, to the end of
    // this table (`from` keeps its fixed rows alone): a further part of a list loaded into a table
    // of its own joins the list without its cells being written again. Throws invalidCall when the
    // two have different numbers of columns.
    void appendRowsOf(RowTable& from);
    // Removes a row; the rows below move up.
    void removeRow(int row);
    // Removes the given rows (in any order; numbers out of the table ignored) in one pass, so
    // thinning a long list costs its length once rather than once a removed row.
    void removeRows(QList<int> rows);
    // Takes row `from` out and puts it back so that it becomes row `to` (the rows between
    // close up); the cursor stays on the same row number.
    void moveRow(int from, int to);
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
    int ColWidth(int col) const;
    void setColWidth(int col, int width);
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
    // Stable sort of rows firstRow..lastRow by the columns in order (the first decides, the
    // next breaks ties). By value, each cell is compared by its column's data type (numbers as
    // numbers, dates as dates, texts as texts), its data value when it has one, else its text.
    // By text, the texts the person sees are compared, two numbers as numbers, whatever data
    // the cells carry. Empty cells come first in ascending order and last in descending;
    // equal rows keep their order either way.
    void sort(const QList<int>& cols, int firstRow, int lastRow, SortOrder order = SortOrder::Ascending,
              SortBy by = SortBy::Value);

    // The texts and values of every cell and the rows' tags, kept aside as they are packed (a
    // copy of the rows' bytes), for work that may have to be undone.
    struct Contents {
        QList<PackedCells> cells;
        QList<QVariant> rowData;
        int cols = 0;
    };
    Contents contents() const;
    // Puts kept contents back: as many rows as then, and each cell whose text or value differs
    // written again, so a view repaints no more than that. Contents kept with another number of
    // columns are left alone.
    void restoreContents(const Contents& kept);

    // While one of these lives, changed cells are not announced one by one: when the last one
    // ends, every cell is announced once, if any changed. A load that writes thousands of cells
    // so tells its view once. Rows and columns added, removed or moved are announced at once.
    class HeldCellChanges {
      public:
        explicit HeldCellChanges(RowTable& table) : table_(table) { ++table_.cellChangesHeld_; }
        ~HeldCellChanges() { table_.releaseCellChanges(); }
        HeldCellChanges(const HeldCellChanges&) = delete;
        HeldCellChanges& operator=(const HeldCellChanges&) = delete;

      private:
        RowTable& table_;
    };

  protected:
    // The hooks a view overrides; each runs after the change, the cursor already kept inside.
    // Texts, data or looks of a block of cells.
    virtual void cellsChanged(const CellRange& /*range*/) {}
    // count rows inserted at `at` (the rows from `at` on moved down), or removed from `at`.
    virtual void rowsInserted(int /*at*/, int /*count*/) {}
    virtual void rowsRemoved(int /*at*/, int /*count*/) {}
    // Rows removed together, ascending and numbered as they were before: each run of them told
    // in turn through rowsRemoved unless the view follows a whole set at once.
    virtual void rowsRemovedTogether(const QList<int>& rows);
    virtual void rowMoved(int /*from*/, int /*to*/) {}
    // A row's hidden flag or height.
    virtual void rowLayoutChanged(int /*row*/) {}
    // A column's width, hidden flag, alignment, format or merge flag.
    virtual void colLayoutChanged(int /*col*/) {}
    // Anything else: columns added or removed, fixed counts, sorting.
    virtual void tableReset() {}

    // Sets the current cell without asking anyone (for select overrides).
    void placeCursor(int row, int col) {
        row_ = row;
        col_ = col;
    }

  private:
    struct CellLooks {
        int col = 0;
        OleColor back = 0;
        OleColor fore = 0;
        bool bold = false;
        Align align = Align::General;
    };
    struct RowEntry {
        PackedCells cells;
        QList<CellLooks> looks;  // by column, ascending; only cells that were given looks
        QVariant data;
        bool hidden = false;
        int height = -1;
    };
    struct ColEntry {
        QString key;
        QVariant data;
        ColType type = ColType::Empty;
        int width = -1;
        bool hidden = false;
        Align align = Align::General;
        QString format;
        bool merge = false;
    };

    void keepCursorInTable();
    // cellsChanged, or remembered while changes are held.
    void announceCells(const CellRange& range);
    void releaseCellChanges();
    // Rows came or went within the table or moved: the rows whose cells changed while held may
    // stand elsewhere now, and the whole table is announced at the release.
    void rowsShiftedWhileHeld();
    bool validCell(int row, int col) const { return validRow(row) && col >= 0 && col < int(cols_.size()); }
    bool validRow(int row) const { return row >= 0 && row < int(rows_.size()); }
    bool validCol(int col) const { return col >= 0 && col < int(cols_.size()); }
    const CellLooks* looksOf(int row, int col) const;
    // The first of a row's looks (kept by column, ascending) at column col or after it.
    template <class Looks>
    static auto firstLooksFrom(Looks& looks, int col) {
        return std::lower_bound(looks.begin(), looks.end(), col,
                                [](const CellLooks& entry, int c) { return entry.col < c; });
    }
    // The row's cells for a write. A row written whole is squeezed when the writes move on to
    // another, and a new row starts with a quarter more room than the last one took (rows of a
    // load differ a little in length).
    PackedCells& cellsToWrite(int row);
    // Writes a cell through `write` (given the row's cells) and announces it.
    template <class Write>
    void writeCell(int row, int col, Write write);
    template <class F>
    void forRange(const CellRange& range, F apply);

    QList<RowEntry> rows_;
    QList<ColEntry> cols_;
    // The first column of each case-folded key, made when a key is first looked up after the
    // keys changed: the loads look their columns up by key for every row.
    mutable QHash<TextKey, int> colsByKey_;
    // The answers for keys as they were asked (unfolded): code asks with the same few texts
    // again and again, and folding each one anew costs more than the look-up.
    mutable QHash<TextKey, int> colsByAskedKey_;
    mutable bool colsByKeyMade_ = false;
    int cellChangesHeld_ = 0;
    bool cellsChangedMeanwhile_ = false;
    // The rows whose cells changed while held, announced at the release: a load of the rows
    // below a grid's caption leaves the caption as it is shown.
    int heldFirstRow_ = 0;
    int heldLastRow_ = 0;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int row_ = -1;
    int col_ = -1;
    int writtenRow_ = -1;
    std::size_t rowBytes_ = 0;
};

}  // namespace gv
