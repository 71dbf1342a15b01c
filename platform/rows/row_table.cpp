/*
 * Keeps a table of rows and columns in memory and reports its changes through calls such as
 * cellsChanged and rowsInserted. Each row owns its packed cells, a list of looks ascending by
 * column, and its own data. Cell writes pass through cellsToWrite, which keeps the row being
 * filled roomy and squeezes it once another is written, then through announceCells, which reports
 * at once or gathers the rows while changes are held. Methods that add or remove rows change the
 * list, bring the cursor back into range and then report. Sorting makes all keys first, orders row
 * numbers by them and moves whole rows last.
 */
#include "platform/rows/row_table.h"
#include "platform/rows/remove_at_sorted.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"

#include <QDateTime>

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

namespace gv {

namespace {

// Whether a text may read as a number: QString::toDouble takes no other characters than digits,
// signs (U+2212 too), a point, an exponent and the letters of inf and nan, beside the spaces and
// group commas the sort drops. A sort by the texts shown so passes over a name or a date at a
// glance, where a trimmed copy given to toDouble cost more than the comparisons.
bool mayBeNumber(QStringView text) {
    bool any = false;
    for (const QChar c : text) {
        if (c.isSpace() || c == u',') {
            continue;
        }
        switch (c.unicode()) {
            case u'+':
            case u'-':
            case u'\u2212':
            case u'.':
            case u'e':
            case u'E':
            case u'i':
            case u'I':
            case u'n':
            case u'N':
            case u'f':
            case u'F':
            case u'a':
            case u'A':
                break;
            default:
                if (c.unicode() < u'0' || c.unicode() > u'9') {
                    return false;
                }
        }
        any = true;
    }
    return any;
}

double textAsNumber(const QString& text, bool* ok) {
    // Plain digits, the most of a list's numeric keys (codes, numbers, months), are read at
    // once; as toDouble reads them, "-0" is minus zero.
    if (const std::optional<std::int64_t> whole = vb::plainWholeNumber(text)) {
        *ok = true;
        // An integer has no minus zero, so the sign is taken from the text: "-0" gives -0.0 and
        // "0" gives 0.0.
        return *whole == 0 && text.startsWith(u'-') ? -0.0 : double(*whole);
    }
    if (!mayBeNumber(text)) {
        *ok = false;
        return 0;
    }
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    return t.toDouble(ok);
}

// Strings take the way of textAsNumber, so that "1,234" reads as 1234; QVariant's own conversion
// would refuse the comma. Values of other types convert as QVariant does.
double asNumber(const QVariant& v, bool* ok) {
    if (typeIdOf(v) == QMetaType::QString) {
        // Reads the string where it lies in the variant, without a copy; the cast holds only
        // because the type was checked just before.
        return textAsNumber(*static_cast<const QString*>(v.constData()), ok);
    }
    return v.toDouble(ok);
}

// A string must match one of four formats as a whole, tried in order: "2024/03/05 08:30:00" is
// taken by the first, "2024-03-05" by the last, at midnight. With no match the result is an
// invalid date, which is how compareKeys knows that the cell is not one.
QDateTime asDate(const QVariant& v) {
    if (typeIdOf(v) == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        for (const char* format :
             {"yyyy/MM/dd HH:mm:ss", "yyyy/MM/dd", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"}) {
            const QDateTime parsed = QDateTime::fromString(t, QLatin1String(format));
            if (parsed.isValid()) {
                return parsed;
            }
        }
        return {};
    }
    return v.toDateTime();
}

// A cell as a sort compares it, made once per cell rather than at every comparison: whether it
// is empty, the number or date it reads as for its column's type, and its text.
struct SortKey {
    // True from the start, so that sortKeyOf can return an untouched key for a null value.
    bool empty = true;
    bool isNumber = false;
    double number = 0;
    QDateTime date;
    QString text;
};

// The column types whose cells sortKeyOf reads as numbers. Boolean is among them, so false (0)
// sorts before true (1); Date has its own reading, and the other types compare by text.
bool isNumberType(ColType type) {
    switch (type) {
        case ColType::Integer:
        case ColType::Long:
        case ColType::Single:
        case ColType::Double:
        case ColType::Currency:
        case ColType::Boolean:
            return true;
        default:
            return false;
    }
}

// The column's type chooses the reading, and the text is kept beside it as the fallback for
// compareKeys. In a Long column "12" gets the number 12, while "abc" leaves isNumber false and
// compares by its letters.
SortKey sortKeyOf(ColType type, const QVariant& v) {
    SortKey key;
    if (!v.isValid() || v.isNull()) {
        return key;
    }
    key.text = v.toString();
    // Only a string can count as empty here; a value of another type that turns into no text stays
    // a filled key.
    key.empty = typeIdOf(v) == QMetaType::QString && key.text.isEmpty();
    if (key.empty) {
        return key;
    }
    if (isNumberType(type)) {
        key.number = asNumber(v, &key.isNumber);
    } else if (type == ColType::Date) {
        key.date = asDate(v);
    }
    return key;
}

// A shown text as sortKeyOf makes it for a sort by text.
SortKey textSortKey(const QString& text) {
    SortKey key;
    key.text = text;
    key.empty = text.isEmpty();
    if (!key.empty) {
        // The column's type plays no part and no date is read, so a date shown as text sorts by
        // its characters.
        key.number = textAsNumber(text, &key.isNumber);
    }
    return key;
}

// Negative, zero or positive as a sorts before, with or after b; empty values come first.
// Numbers compare as numbers and dates as dates when both cells read as one, else by text.
int compareKeys(const SortKey& a, const SortKey& b) {
    if (a.empty || b.empty) {
        // Two empty keys give 1 - 1 = 0 and are equal. With a alone empty the result is -1, with b
        // alone empty it is 1.
        return int(b.empty) - int(a.empty) == 0 ? 0 : (a.empty ? -1 : 1);
    }
    if (a.isNumber && b.isNumber) {
        return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    }
    if (a.date.isValid() && b.date.isValid()) {
        return a.date < b.date ? -1 : a.date > b.date ? 1 : 0;
    }
    // Case counts and the locale does not: "B" (66) comes before "a" (97).
    return a.text.compare(b.text);
}

// A column key as its look-up compares it: case-folded. Keys are column names, nearly always
// ASCII, which folds by lowering its capitals; Unicode's folding is asked for only otherwise.
QString foldedKey(const QString& key) {
    // The new string's characters are unset until the loop writes them; it is returned only after
    // each place is filled.
    QString folded(key.size(), Qt::Uninitialized);
    QChar* out = folded.data();
    for (qsizetype i = 0; i < key.size(); ++i) {
        const char16_t c = key[i].unicode();
        if (c >= 0x80) {
            // One character beyond ASCII is enough to drop the half-filled copy and fold the whole
            // key by Unicode's rules.
            return key.toCaseFolded();
        }
        out[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c);
    }
    return folded;
}

}  // namespace

// Negative counts make an empty table. The lists get their sizes before the cursor is placed,
// because keepCursorInTable measures against Rows() and Cols().
RowTable::RowTable(int rows, int cols, int fixedRows, int fixedCols)
    : fixedRows_(fixedRows), fixedCols_(fixedCols) {
    cols_.resize(std::max(0, cols));
    rows_.resize(std::max(0, rows));
    keepCursorInTable();
}

RowTable::~RowTable() = default;

// Afterwards row_ lies between fixedRows_ and the last row, or is -1 when no row follows the fixed
// ones. With 5 rows, 1 of them fixed, a row_ of 7 becomes 4 and a row_ of 0 becomes 1. The fields
// are set directly and nothing is reported, so callers do their own reporting afterwards.
void RowTable::keepCursorInTable() {
    if (Rows() <= fixedRows_) {
        row_ = -1;
    } else if (row_ < fixedRows_) {
        row_ = fixedRows_;
    } else if (row_ >= Rows()) {
        row_ = Rows() - 1;
    }
    if (Cols() <= fixedCols_) {
        // Unlike the row, the column falls back to 0 when the fixed columns fill the table, and is
        // -1 only when there are no columns.
        col_ = Cols() > 0 ? 0 : -1;
    } else if (col_ < fixedCols_) {
        col_ = fixedCols_;
    } else if (col_ >= Cols()) {
        col_ = Cols() - 1;
    }
}

// While changes are held, the ranges merge into one span of rows: changes in rows 5, 2 and 9 are
// kept as 2 to 9. Columns are not kept, as releaseCellChanges reports the full width.
void RowTable::announceCells(const CellRange& range) {
    if (cellChangesHeld_ > 0) {
        // exchange hands back the old mark, so `first` is true for the first change gathered since
        // the last report. The bounds left from an earlier hold are then replaced rather than
        // widened.
        const bool first = !std::exchange(cellsChangedMeanwhile_, true);
        heldFirstRow_ = first ? range.row1 : std::min(heldFirstRow_, range.row1);
        heldLastRow_ = first ? range.row2 : std::max(heldLastRow_, range.row2);
        return;
    }
    cellsChanged(range);
}

// Once rows have moved, the gathered numbers no longer name the rows that changed, so the span is
// opened to the whole table; releaseCellChanges cuts it to the rows there are. Call it after any
// insertion, removal or reordering that shifts row numbers.
void RowTable::rowsShiftedWhileHeld() {
    if (cellChangesHeld_ > 0 && cellsChangedMeanwhile_) {
        heldFirstRow_ = 0;
        heldLastRow_ = std::numeric_limits<int>::max();
    }
}

void RowTable::releaseCellChanges() {
    // Holds nest, and only the release that brings the count to zero reports. The count is tested
    // first, so an inner release leaves the mark standing for the outer one.
    if (--cellChangesHeld_ > 0 || !std::exchange(cellsChangedMeanwhile_, false)) {
        return;
    }
    // Rows may have gone since they were noted: a span of 3 to 8 in a table cut to 5 rows becomes
    // 3 to 4, and a span wholly past the end is dropped.
    const int first = std::max(heldFirstRow_, 0);
    const int last = std::min(heldLastRow_, Rows() - 1);
    if (first <= last && Cols() > 0) {
        cellsChanged({first, 0, last, Cols() - 1});
    }
}

// A cell outside the table is refused and the cursor stays where it was. Fixed rows are accepted,
// though keepCursorInTable moves the cursor out of them the next time it runs.
bool RowTable::select(int row, int col) {
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) {
        return false;
    }
    placeCursor(row, col);
    return true;
}

// Rows come and go at the end, and the report carries the first row concerned and how many: going
// from 10 to 7 gives rowsRemoved(7, 3), going back gives rowsInserted(7, 3). Earlier rows keep
// their numbers, so a held span needs no widening.
void RowTable::setRows(int rows) {
    rows = std::max(0, rows);
    const int before = Rows();
    if (rows == before) {
        return;
    }
    if (rows < before) {
        rows_.remove(rows, before - rows);
        keepCursorInTable();
        rowsRemoved(rows, before - rows);
        return;
    }
    rows_.resize(rows);
    keepCursorInTable();
    rowsInserted(before, rows - before);
}

void RowTable::setCols(int cols) {
    cols = std::max(0, cols);
    if (cols == Cols()) {
        return;
    }
    const bool fewer = cols < Cols();
    cols_.resize(cols);
    // The key look-up holds column numbers, which may now point past the last column or miss new
    // ones, so ColIndex has to build it again.
    colsByKeyMade_ = false;
    // Cells and looks past the new last column are dropped, or they would reappear when the table
    // is widened again. Widening needs no work on the rows, since cells not yet written read as
    // empty.
    if (fewer) {
        for (RowEntry& row : rows_) {
            row.cells.truncate(cols);
            row.looks.erase(firstLooksFrom(row.looks, cols), row.looks.end());
        }
    }
    keepCursorInTable();
    tableReset();
}

// The count may exceed the number of rows; the cursor's row is then -1. The table is reset even
// when the count stays the same.
void RowTable::setFixedRows(int rows) {
    fixedRows_ = std::max(0, rows);
    keepCursorInTable();
    tableReset();
}

void RowTable::setFixedCols(int cols) {
    fixedCols_ = std::max(0, cols);
    keepCursorInTable();
    tableReset();
}

// --- cells ------------------------------------------------------------------------------

PackedCells& RowTable::cellsToWrite(int row) {
    // The caller must have checked `row`. Moving on to another row squeezes the one written before
    // and reserves room for the new one by the size of recent rows, so writing one row after
    // another rarely grows a buffer cell by cell.
    if (row != writtenRow_) {
        // Rows may have been removed since the last write, so the remembered number is checked
        // before it is used.
        if (validRow(writtenRow_)) {
            PackedCells& written = rows_[writtenRow_].cells;
            written.squeeze();
            // The estimate rises at once and falls by half at most: after 400, a row of 20 bytes
            // leaves 200. With 200 the next row gets 200 + 50 = 250 bytes, a quarter to spare.
            rowBytes_ = std::max(written.bytes(), rowBytes_ / 2);
        }
        writtenRow_ = row;
        rows_[row].cells.reserve(rowBytes_ + rowBytes_ / 4, Cols());
    }
    return rows_[row].cells;
}

QString RowTable::text(int row, int col) const {
    return validCell(row, col) ? rows_[row].cells.text(col) : QString();
}

// As in the other cell setters, a cell outside the table is passed over without a report, while
// reading one gives an empty answer.
void RowTable::setText(int row, int col, const QString& text) {
    if (validCell(row, col)) {
        cellsToWrite(row).setText(col, text);
        announceCells({row, col, row, col});
    }
}

QVariant RowTable::data(int row, int col) const {
    return validCell(row, col) ? rows_[row].cells.data(col) : QVariant();
}

bool RowTable::hasText(int row, int col) const {
    return validCell(row, col) && rows_[row].cells.hasText(col);
}

void RowTable::readTexts(int row, const std::vector<int>& cols, QString* texts, bool* bold) const {
    // The caller's arrays are filled even for a row outside the table, so they hold no leftovers
    // from an earlier call.
    if (!validRow(row)) {
        std::fill(texts, texts + cols.size(), QString());
        if (bold != nullptr) {
            std::fill(bold, bold + cols.size(), false);
        }
        return;
    }
    const RowEntry& entry = rows_[row];
    entry.cells.readTexts(cols, texts);
    if (bold == nullptr) {
        return;
    }
    // The row's looks are kept by column, ascending, as the columns asked are.
    auto looks = entry.looks.cbegin();
    for (std::size_t i = 0; i < cols.size(); ++i) {
        // Both lists ascend, so one pass serves them all: with looks at 2 and 5, asking 1 and 5
        // stops at 2 for the first and moves to 5 for the second. The iterator stays on a match,
        // so a column asked twice finds its looks both times.
        while (looks != entry.looks.cend() && looks->col < cols[i]) {
            ++looks;
        }
        bold[i] = validCol(cols[i]) && looks != entry.looks.cend() && looks->col == cols[i] && looks->bold;
    }
}

void RowTable::readRow(int row, int count, quint64 textsWanted, quint64 valuesWanted, QString* texts,
                       QVariant* values) const {
    // Places from Cols() on are left as the caller had them.
    count = std::min(count, Cols());
    if (row >= 0 && row < Rows()) {
        rows_[row].cells.read(count, textsWanted, valuesWanted, texts, values);
        return;
    }
    // For a row outside the table only the places asked for are emptied: a textsWanted of 5
    // (binary 101) clears texts 0 and 2. The bound of 64 matters because a shift by 64 or more is
    // undefined for a 64-bit mask.
    for (int col = 0; col < count && col < 64; ++col) {
        if ((textsWanted >> col & 1) != 0) {
            texts[col] = QString();
        }
        if ((valuesWanted >> col & 1) != 0) {
            values[col] = QVariant();
        }
    }
}

void RowTable::setData(int row, int col, const QVariant& data) {
    if (validCell(row, col)) {
        cellsToWrite(row).setData(col, data);
        announceCells({row, col, row, col});
    }
}

// The one path of the setters a load uses: check the cell, get its row ready through cellsToWrite,
// let `write` fill it, then report. `write` does not run for a cell outside the table.
template <class Write>
void RowTable::writeCell(int row, int col, Write write) {
    if (validCell(row, col)) {
        write(cellsToWrite(row));
        announceCells({row, col, row, col});
    }
}

void RowTable::setCell(int row, int col, const QString& text, const QVariant& data) {
    writeCell(row, col, [&](PackedCells& cells) { cells.set(col, text, data); });
}

void RowTable::setNullCell(int row, int col) {
    writeCell(row, col, [col](PackedCells& cells) { cells.setNull(col); });
}

void RowTable::setStringCell(int row, int col, QUtf8StringView utf8) {
    // Capturing by reference is enough, because writeCell runs the lambda before it returns and
    // does not keep it.
    writeCell(row, col, [&](PackedCells& cells) { cells.setString(col, utf8); });
}

void RowTable::setWholeCell(int row, int col, qint32 number) {
    writeCell(row, col, [col, number](PackedCells& cells) { cells.setWhole(col, number); });
}

// Gives null for a cell without looks as well as for one outside the table. The pointer leads into
// the row's own list, so it must not be kept across a change of that row's looks.
const RowTable::CellLooks* RowTable::looksOf(int row, int col) const {
    if (!validCell(row, col)) {
        return nullptr;
    }
    const QList<CellLooks>& looks = rows_[row].looks;
    const auto at = firstLooksFrom(looks, col);
    // firstLooksFrom may land on a later column: with looks at 2 and 5, asking for 3 finds 5, so
    // the column is compared before the entry is used.
    return at != looks.end() && at->col == col ? &*at : nullptr;
}

OleColor RowTable::cellBackColor(int row, int col) const {
    const CellLooks* looks = looksOf(row, col);
    return looks ? looks->back : 0;
}

void RowTable::setCellBackColor(int row, int col, OleColor colour) {
    setCellBackColor({row, col, row, col}, colour);
}

void RowTable::setCellBackColor(const CellRange& range, OleColor colour) {
    // Only this one field changes; forRange makes looks for cells that have none and leaves the
    // other fields of existing ones alone.
    forRange(range, [colour](CellLooks& c) { c.back = colour; });
}

OleColor RowTable::cellForeColor(int row, int col) const {
    const CellLooks* looks = looksOf(row, col);
    return looks ? looks->fore : 0;
}

void RowTable::setCellForeColor(int row, int col, OleColor colour) {
    setCellForeColor({row, col, row, col}, colour);
}

void RowTable::setCellForeColor(const CellRange& range, OleColor colour) {
    forRange(range, [colour](CellLooks& c) { c.fore = colour; });
}

bool RowTable::cellBold(int row, int col) const {
    const CellLooks* looks = looksOf(row, col);
    return looks && looks->bold;
}

void RowTable::setCellBold(int row, int col, bool bold) {
    forRange({row, col, row, col}, [bold](CellLooks& c) { c.bold = bold; });
}

Align RowTable::cellAlignment(int row, int col) const {
    if (!validCell(row, col)) {
        return Align::General;
    }
    const CellLooks* looks = looksOf(row, col);
    const Align own = looks ? looks->align : Align::General;
    // General on a cell means that its column decides, so setting a cell back to General gives it
    // the column's alignment again.
    return own != Align::General ? own : cols_[col].align;
}

void RowTable::setCellAlignment(int row, int col, Align align) {
    setCellAlignment({row, col, row, col}, align);
}

void RowTable::setCellAlignment(const CellRange& range, Align align) {
    forRange(range, [align](CellLooks& c) { c.align = align; });
}

// Runs `apply` on the looks of each cell in the range, making them where missing, and reports once
// at the end. It keeps each row's list ascending with one entry per column, which looksOf and
// readTexts rely on. The corners may come in either order and are cut to the table: rows 5 to 3 of
// a 5-row table become 3 to 4.
template <class F>
void RowTable::forRange(const CellRange& range, F apply) {
    const int r1 = std::max(0, std::min(range.row1, range.row2));
    const int r2 = std::min(Rows() - 1, std::max(range.row1, range.row2));
    const int c1 = std::max(0, std::min(range.col1, range.col2));
    const int c2 = std::min(Cols() - 1, std::max(range.col1, range.col2));
    if (r1 > r2 || c1 > c2) {
        return;
    }
    for (int r = r1; r <= r2; ++r) {
        QList<CellLooks>& looks = rows_[r].looks;
        auto at = firstLooksFrom(looks, c1);
        if (at == looks.end()) {
            // No looks from c1 on (a load colouring a whole line): the range is appended at once.
            const qsizetype first = looks.size();
            looks.resize(first + (c2 - c1 + 1));
            // Taken after the resize, which may move the list to new memory.
            CellLooks* added = looks.data() + first;
            for (int c = c1; c <= c2; ++c, ++added) {
                added->col = c;
                apply(*added);
            }
            continue;
        }
        for (int c = c1; c <= c2; ++c, ++at) {
            if (at == looks.end() || at->col != c) {
                // insert can move the list as well, so the iterator is replaced by the one it
                // returns. With looks at 2 and 5, the range 1 to 3 puts 1 before 2, uses 2 as it
                // is and puts 3 before 5.
                at = looks.insert(at, CellLooks{c});
            }
            apply(*at);
        }
    }
    announceCells({r1, c1, r2, c2});
}

// --- rows -------------------------------------------------------------------------------

RowTable::Contents RowTable::contents() const {
    // Takes the cells and the row data only; looks, heights and hidden marks are not part of it.
    // Entry n of both lists belongs to row n.
    Contents kept;
    kept.cols = Cols();
    kept.cells.reserve(rows_.size());
    kept.rowData.reserve(rows_.size());
    for (const RowEntry& entry : rows_) {
        kept.cells.append(entry.cells);
        kept.rowData.append(entry.data);
    }
    return kept;
}

// Contents taken with another number of columns are ignored. Otherwise the row count is set first,
// then only cells that differ are written, so unchanged cells cause no report.
void RowTable::restoreContents(const Contents& kept) {
    if (kept.cols != Cols()) {
        return;
    }
    setRows(int(kept.cells.size()));
    for (int row = 0; row < Rows(); ++row) {
        const PackedCells& cells = kept.cells.at(row);
        rows_[row].data = kept.rowData.at(row);
        for (int col = 0; col < kept.cols; ++col) {
            // The local `text` hides the method of that name, hence this->text.
            if (const QString text = cells.text(col); text != this->text(row, col)) {
                setText(row, col, text);
            }
            // Read after the text was written, so the value is compared with what the cell holds
            // by then.
            if (const QVariant value = cells.data(col); value != data(row, col)) {
                setData(row, col, value);
            }
        }
    }
}

QVariant RowTable::RowData(int row) const {
    return validRow(row) ? rows_[row].data : QVariant();
}

// Stores without any report, unlike the height and the hidden mark, which call rowLayoutChanged.
void RowTable::setRowData(int row, const QVariant& data) {
    if (validRow(row)) {
        rows_[row].data = data;
    }
}

bool RowTable::RowHidden(int row) const {
    return validRow(row) && rows_[row].hidden;
}

void RowTable::setRowHidden(int row, bool hidden) {
    if (validRow(row)) {
        rows_[row].hidden = hidden;
        rowLayoutChanged(row);
    }
}

int RowTable::RowHeight(int row) const {
    return validRow(row) ? rows_[row].height : -1;
}

void RowTable::setRowHeight(int row, int height) {
    if (validRow(row)) {
        rows_[row].height = height;
        rowLayoutChanged(row);
    }
}

// A negative or too large `at` means the end, and the number the row really got is returned: with
// 4 rows, both -1 and 9 give 4.
int RowTable::addRow(int at) {
    const int row = at < 0 || at > Rows() ? Rows() : at;
    rows_.insert(row, RowEntry());
    rowsShiftedWhileHeld();
    keepCursorInTable();
    rowsInserted(row, 1);
    return row;
}

// Moves the rows after the fixed ones of `from` to the end of this table, with their looks, data
// and heights; `from` keeps its fixed rows. A different number of columns throws before either
// table is touched.
void RowTable::appendRowsOf(RowTable& from) {
    if (from.Cols() != Cols()) {
        throw VbError::invalidCall();
    }
    // The fixed count may exceed the rows there are; the minimum then makes `count` 0 rather than
    // negative.
    const int first = std::min(from.fixedRows_, from.Rows());
    const int count = from.Rows() - first;
    if (count == 0 || &from == this) {
        return;
    }
    // The row `from` wrote last is squeezed as a move to another row squeezes it.
    if (from.validRow(from.writtenRow_)) {
        from.rows_[from.writtenRow_].cells.squeeze();
    }
    // The remembered row is about to leave, so the number is reset and the next write to `from`
    // prepares its row afresh.
    from.writtenRow_ = -1;
    const int at = Rows();
    rows_.reserve(at + count);
    for (int row = first; row < from.Rows(); ++row) {
        rows_.append(std::move(from.rows_[row]));
    }
    // The moved rows leave only emptied entries behind, which are taken out here before either
    // table reports.
    from.rows_.remove(first, count);
    from.rowsShiftedWhileHeld();
    from.keepCursorInTable();
    from.rowsRemoved(first, count);
    // Rows already here keep their numbers, so this table's held span stays right and only that of
    // `from` was widened.
    keepCursorInTable();
    rowsInserted(at, count);
    if (Cols() > 0) {
        // The new rows arrive with contents, so their cells are reported too; addRow, whose row is
        // empty, reports just the insertion.
        announceCells({at, 0, Rows() - 1, Cols() - 1});
    }
}

void RowTable::removeRow(int row) {
    if (validRow(row)) {
        rows_.removeAt(row);
        rowsShiftedWhileHeld();
        keepCursorInTable();
        rowsRemoved(row, 1);
    }
}

void RowTable::removeRows(QList<int> rows) {
    // removeAtSorted needs ascending numbers without repeats, while callers may pass them in any
    // order: {7, 3, 3, -1} in a table of 5 rows comes down to {3}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.removeIf([this](int row) { return !validRow(row); });
    if (rows.isEmpty()) {
        return;
    }
    removeAtSorted(rows_, rows);
    rowsShiftedWhileHeld();
    keepCursorInTable();
    rowsRemovedTogether(rows);
}

// removeRows calls this once all the rows are gone, so Rows() already gives the final count during
// the first report.
void RowTable::rowsRemovedTogether(const QList<int>& rows) {
    // Each run at the number it had once the runs before it were gone, as if removed one by one.
    qsizetype removedBefore = 0;
    for (qsizetype first = 0; first < rows.size();) {
        qsizetype end = first + 1;
        while (end < rows.size() && rows[end] == rows[end - 1] + 1) {
            ++end;
        }
        // For rows 2, 3, 6 and 8 this reports 2 rows at 2, then 1 at 6 - 2 = 4, then 1 at 8 - 3 =
        // 5.
        rowsRemoved(int(rows[first] - removedBefore), int(end - first));
        removedBefore += end - first;
        first = end;
    }
}

// `to` is the number the row has afterwards: moving 0 to 2 turns A B C D into B C A D. The row
// count stays the same, so the cursor needs no check.
void RowTable::moveRow(int from, int to) {
    if (!validRow(from) || !validRow(to) || from == to) {
        return;
    }
    rows_.move(from, to);
    rowsShiftedWhileHeld();
    rowMoved(from, to);
}

// A negative `col` searches the rows' own data; otherwise the cell's text is compared with the
// value as text, in full and with case. The search includes fixed rows from startRow on and gives
// -1 when nothing matches.
int RowTable::FindRow(const QVariant& value, int startRow, int col) const {
    for (int r = std::max(0, startRow); r < Rows(); ++r) {
        if (col < 0 ? rows_[r].data == value : text(r, col) == value.toString()) {
            return r;
        }
    }
    return -1;
}

// --- columns ----------------------------------------------------------------------------

QString RowTable::ColKey(int col) const {
    return validCol(col) ? cols_[col].key : QString();
}

void RowTable::setColKey(int col, const QString& key) {
    // A load gives its columns the keys they had: the look-up made for them stays.
    if (validCol(col) && cols_[col].key != key) {
        cols_[col].key = key;
        colsByKeyMade_ = false;
    }
}

// Looks a key up without regard to case, in two stages: first among the spellings asked before,
// then by the folded key. Both tables are filled here on demand although the method is const, and
// any change of keys or column count must clear colsByKeyMade_.
int RowTable::ColIndex(const QString& key) const {
    if (!colsByKeyMade_) {
        colsByKey_.clear();
        // Earlier answers hold column numbers from the old keys, so they go together with the main
        // look-up.
        colsByAskedKey_.clear();
        // From the right, so that of equal keys the leftmost stays, as a search from the left finds.
        for (int c = Cols() - 1; c >= 0; --c) {
            colsByKey_.insert(TextKey(foldedKey(cols_[c].key)), c);
        }
        colsByKeyMade_ = true;
    }
    if (const auto asked = colsByAskedKey_.constFind(TextKey(key)); asked != colsByAskedKey_.cend()) {
        return *asked;
    }
    constexpr qsizetype kAskedKeysKept = 1024;
    // Dropping all the spellings at 1024 bounds the memory when callers make up ever new keys; the
    // main look-up stays, so this costs only some folding again.
    if (colsByAskedKey_.size() >= kAskedKeysKept) {
        colsByAskedKey_.clear();
    }
    const int col = colsByKey_.value(TextKey(foldedKey(key)), -1);
    // A miss is kept as -1 too, so asking again for a key that no column has is as quick as a hit.
    colsByAskedKey_.insert(TextKey(key), col);
    return col;
}

QVariant RowTable::ColData(int col) const {
    return validCol(col) ? cols_[col].data : QVariant();
}

void RowTable::setColData(int col, const QVariant& data) {
    if (validCol(col)) {
        cols_[col].data = data;
    }
}

ColType RowTable::ColDataType(int col) const {
    return validCol(col) ? cols_[col].type : ColType::Empty;
}

// No report is made; a sort by values reads the type to choose between number, date and text keys.
void RowTable::setColDataType(int col, ColType type) {
    if (validCol(col)) {
        cols_[col].type = type;
    }
}

int RowTable::ColWidth(int col) const {
    return validCol(col) ? cols_[col].width : -1;
}

void RowTable::setColWidth(int col, int width) {
    if (validCol(col)) {
        cols_[col].width = width;
        colLayoutChanged(col);
    }
}

bool RowTable::ColHidden(int col) const {
    return validCol(col) && cols_[col].hidden;
}

void RowTable::setColHidden(int col, bool hidden) {
    if (validCol(col)) {
        cols_[col].hidden = hidden;
        colLayoutChanged(col);
    }
}

Align RowTable::ColAlignment(int col) const {
    return validCol(col) ? cols_[col].align : Align::General;
}

// Cells with an alignment of their own keep it, as cellAlignment asks the column only for General.
void RowTable::setColAlignment(int col, Align align) {
    if (validCol(col)) {
        cols_[col].align = align;
        colLayoutChanged(col);
    }
}

const QString& RowTable::ColFormat(int col) const {
    // The method returns a reference, so a column outside the table needs a string that outlives
    // the call.
    static const QString none;
    return validCol(col) ? cols_[col].format : none;
}

void RowTable::setColFormat(int col, const QString& format) {
    if (validCol(col)) {
        cols_[col].format = format;
        colLayoutChanged(col);
    }
}

bool RowTable::ColMerge(int col) const {
    return validCol(col) && cols_[col].merge;
}

void RowTable::setColMerge(int col, bool merge) {
    if (validCol(col)) {
        cols_[col].merge = merge;
        colLayoutChanged(col);
    }
}

// --- whole table ------------------------------------------------------------------------

void RowTable::clear(Scope scope, What what) {
    // The Scrollable scope spares the fixed rows, and the fixed columns of the others: with one
    // fixed column, cells are emptied from column 1 on. Formats leaves the cells alone and
    // Contents leaves the looks; the rows themselves and their data stay in either case.
    for (int r = scope == Scope::Scrollable ? fixedRows_ : 0; r < Rows(); ++r) {
        RowEntry& row = rows_[r];
        const int firstCol = scope == Scope::Scrollable ? fixedCols_ : 0;
        if (what != What::Formats) {
            row.cells.truncate(firstCol);
        }
        // A row without looks is left alone: a list never given any would be allocated by the
        // look for its first looks, a block for every row of the grid at every load.
        if (what != What::Contents && !row.looks.isEmpty()) {
            row.looks.erase(firstLooksFrom(row.looks, firstCol), row.looks.end());
        }
    }
    if (Rows() > 0 && Cols() > 0) {
        announceCells({0, 0, Rows() - 1, Cols() - 1});
    }
}

// `cols` names the keys by weight, the first deciding before the next, and both row bounds are
// included after being cut to the table. Fewer than two rows return without a reset. Columns
// outside the table are skipped; if none remain, all rows compare equal and keep their order.
void RowTable::sort(const QList<int>& cols, int firstRow, int lastRow, SortOrder order, SortBy by) {
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, Rows() - 1);
    if (firstRow >= lastRow) {
        return;
    }
    QList<int> keyCols;
    for (int c : cols) {
        if (validCol(c)) {
            keyCols.append(c);
        }
    }
    // Each cell's key is made once, not at every comparison.
    const int count = lastRow - firstRow + 1;
    const auto width = std::size_t(keyCols.size());
    // Laid out row by row: key k of row i stands at i * width + k, so with 2 keys the second key
    // of row 3 is entry 7. rank and blank below use the same places.
    std::vector<SortKey> keys(std::size_t(count) * width);
    // By text, each row's key texts are read in one walk along the row.
    std::vector<int> textCols(keyCols.begin(), keyCols.end());
    std::sort(textCols.begin(), textCols.end());
    textCols.erase(std::unique(textCols.begin(), textCols.end()), textCols.end());
    std::vector<std::size_t> textOfKey(width);
    for (std::size_t k = 0; k < width; ++k) {
        // Says where each key's text stands among the sorted columns: keys 5, 2, 5 read the
        // columns 2, 5 and get the places 1, 0, 1.
        textOfKey[k] =
            std::size_t(std::lower_bound(textCols.begin(), textCols.end(), keyCols[k]) - textCols.begin());
    }
    std::vector<QString> rowTexts(textCols.size());
    for (int i = 0; i < count; ++i) {
        const PackedCells& cells = rows_[firstRow + i].cells;
        if (by == SortBy::Text) {
            cells.readTexts(textCols, rowTexts.data());
        }
        for (std::size_t k = 0; k < width; ++k) {
            SortKey& key = keys[std::size_t(i) * width + k];
            if (by == SortBy::Text) {
                key = textSortKey(rowTexts[textOfKey[k]]);
                continue;
            }
            QVariant value = cells.data(keyCols[k]);
            // Without a data value a cell sorts by its text.
            if (!value.isValid() || value.isNull()) {
                // Passed on as a string, so in a number column a shown "1,234" still sorts as
                // 1234, and an empty text makes an empty key.
                value = QVariant(cells.text(keyCols[k]));
            }
            key = sortKeyOf(cols_[keyCols[k]].type, value);
        }
    }
    // A column whose cells all read as numbers (or are empty) is compared by its numbers alone,
    // and one whose cells all compare as texts by each text's place among the column's texts:
    // either key then takes one comparison of two numbers, where a long list's sort compared
    // the same texts again at every step. Only a column mixing numbers or dates with texts
    // keeps its keys whole.
    std::vector<bool> ranked(width, false);
    std::vector<double> rank(std::size_t(count) * width, 0);
    std::vector<char> blank(std::size_t(count) * width, 0);
    for (std::size_t k = 0; k < width; ++k) {
        // Both marks stay true for a column of empty cells, which then counts as numbers. "10"
        // with "7" leaves only numbers, "Ann" with "Bob" only texts, and "10" with "Ann" neither,
        // which also ends the scan early.
        bool numbers = true;
        bool onlyTexts = true;
        for (int i = 0; i < count && (numbers || onlyTexts); ++i) {
            const SortKey& key = keys[std::size_t(i) * width + k];
            numbers = numbers && (key.empty || key.isNumber);
            onlyTexts = onlyTexts && (key.empty || (!key.isNumber && !key.date.isValid()));
        }
        if (numbers) {
            for (int i = 0; i < count; ++i) {
                SortKey& key = keys[std::size_t(i) * width + k];
                rank[std::size_t(i) * width + k] = key.number;
                // From here on the rank stands for the key, so the text's memory can go.
                key.text = QString();
            }
        } else if (onlyTexts) {
            // Each distinct text is placed once: a list's keys repeat a few hundred dates and
            // names over thousands of rows.
            QHash<QString, int> idOf;
            std::vector<QString> distinct;
            // -1 marks an empty cell, which gets no place among the texts.
            std::vector<int> ids(std::size_t(count), -1);
            for (int i = 0; i < count; ++i) {
                SortKey& key = keys[std::size_t(i) * width + k];
                if (!key.empty) {
                    auto known = idOf.constFind(key.text);
                    if (known == idOf.cend()) {
                        known = idOf.insert(key.text, int(distinct.size()));
                        distinct.push_back(key.text);
                    }
                    ids[std::size_t(i)] = *known;
                }
                key.text = QString();
            }
            std::vector<int> byText(distinct.size());
            std::iota(byText.begin(), byText.end(), 0);
            std::sort(byText.begin(), byText.end(), [&](int a, int b) {
                // The same comparison as in compareKeys, so ranked texts fall into the same order
                // as unranked ones.
                return distinct[std::size_t(a)].compare(distinct[std::size_t(b)]) < 0;
            });
            // Turns byText around, from place-to-text into text-to-place. Cells "Bob", "Ann",
            // "Bob" have the ids 0, 1, 0; byText is 1, 0, so Bob's place is 1 and Ann's is 0, and
            // the cells rank 1, 0, 1.
            std::vector<double> placeOf(distinct.size());
            for (std::size_t place = 0; place < byText.size(); ++place) {
                placeOf[std::size_t(byText[place])] = double(place);
            }
            for (int i = 0; i < count; ++i) {
                if (ids[std::size_t(i)] >= 0) {
                    rank[std::size_t(i) * width + k] = placeOf[std::size_t(ids[std::size_t(i)])];
                }
            }
        } else {
            // A mixed column stays unranked and keeps its texts and dates, which compareKeys
            // needs.
            continue;
        }
        for (int i = 0; i < count; ++i) {
            // Kept apart from the rank, because a rank of 0 is also that of a real zero or of the
            // first text.
            blank[std::size_t(i) * width + k] = keys[std::size_t(i) * width + k].empty;
        }
        ranked[k] = true;
    }
    // Descending turns each comparison round, so empty cells then come last. Equal rows keep their
    // present order in both directions, since 0 has no sign and the sort is stable.
    const int sign = order == SortOrder::Descending ? -1 : 1;
    std::vector<int> sorted(static_cast<std::size_t>(count));
    std::iota(sorted.begin(), sorted.end(), 0);
    std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) {
        for (std::size_t k = 0; k < width; ++k) {
            const std::size_t ka = std::size_t(a) * width + k;
            const std::size_t kb = std::size_t(b) * width + k;
            int compared;
            if (!ranked[k]) {
                compared = compareKeys(keys[ka], keys[kb]);
            } else if (blank[ka] != 0 || blank[kb] != 0) {
                // Agrees with compareKeys: a alone blank gives 0 - 1 = -1, two blanks give 0 and
                // leave the decision to the next key.
                compared = int(blank[kb]) - int(blank[ka]);
            } else {
                compared = rank[ka] < rank[kb] ? -1 : rank[ka] > rank[kb] ? 1 : 0;
            }
            if (compared != 0) {
                return sign * compared < 0;
            }
        }
        return false;
    });
    // The rows go through a second list, because writing them straight into place would overwrite
    // rows not yet moved. `sorted` gives, for each new place, the old one. Looks, height, hidden
    // mark and data travel along as parts of the entry.
    std::vector<RowEntry> moved;
    moved.reserve(std::size_t(count));
    for (int i : sorted) {
        moved.push_back(std::move(rows_[firstRow + i]));
    }
    for (int i = 0; i < count; ++i) {
        rows_[firstRow + i] = std::move(moved[std::size_t(i)]);
    }
    // Row numbers gathered during a hold no longer fit after the sort, so the span is widened
    // before the reset is reported.
    rowsShiftedWhileHeld();
    tableReset();
}

}  // namespace gv
