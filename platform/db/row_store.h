#pragma once

#include <QtGlobal>

#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace gv::db {

// One cell of a stored row as SQLite handed it over: its storage class and its number, or
// its text (UTF-8) or bytes, which point into the store and live as long as it.
struct CellView {
    enum class Storage : quint8 { Null, Integer, Float, Text, Blob };
    struct Bytes {
        const char* data;
        qint32 length;
    };
    Storage storage = Storage::Null;
    union {
        qint64 integer;
        double real;
        Bytes bytes;
    };
    CellView() : integer(0) {}
};

// How a stored row packs its cells: a tag byte, then only the bytes the value needs.
namespace packed {

enum Tag : quint8 {
    kNull = 0,
    // 1..8: an integer in that many bytes
    kFloat = 9,  // a double in 8 bytes
    // 10..17: a double with an integral value, as an integer in (tag - 9) bytes
    kFloatInteger = 9,
    kLongText = 18,  // 4 bytes of length, then the UTF-8 bytes
    kBlob = 19,      // 4 bytes of length, then the bytes
    kShortText = 20  // 20..255: a text of (tag - 20) bytes, then its bytes
};

template <int N>
qint64 readSigned(const char* p) {
    quint64 raw = 0;
    std::memcpy(&raw, p, N);
    return qint64(raw << (64 - 8 * N)) >> (64 - 8 * N);
}

inline qint64 readInteger(const char* p, int bytes) {
    switch (bytes) {
        case 1:
            return readSigned<1>(p);
        case 2:
            return readSigned<2>(p);
        case 3:
            return readSigned<3>(p);
        case 4:
            return readSigned<4>(p);
        case 5:
            return readSigned<5>(p);
        case 6:
            return readSigned<6>(p);
        case 7:
            return readSigned<7>(p);
        default:
            return readSigned<8>(p);
    }
}

inline quint32 readLength(const char* p) {
    quint32 length;
    std::memcpy(&length, p, sizeof length);
    return length;
}

// Reads the cell at `p` into `cell`; answers where the next one starts.
inline const char* readCell(const char* p, CellView& cell) {
    const auto tag = quint8(*p);
    if (tag >= kShortText) {
        cell.storage = CellView::Storage::Text;
        cell.bytes = {p + 1, qint32(tag - kShortText)};
        return p + 1 + (tag - kShortText);
    }
    switch (tag) {
        case kNull:
            cell.storage = CellView::Storage::Null;
            return p + 1;
        case kFloat:
            cell.storage = CellView::Storage::Float;
            std::memcpy(&cell.real, p + 1, sizeof cell.real);
            return p + 9;
        case kLongText:
        case kBlob: {
            const quint32 length = readLength(p + 1);
            cell.storage = tag == kLongText ? CellView::Storage::Text : CellView::Storage::Blob;
            cell.bytes = {p + 5, qint32(length)};
            return p + 5 + length;
        }
        default:
            if (tag > kFloatInteger) {
                cell.storage = CellView::Storage::Float;
                cell.real = double(readInteger(p + 1, tag - kFloatInteger));
                return p + 1 + (tag - kFloatInteger);
            }
            cell.storage = CellView::Storage::Integer;
            cell.integer = readInteger(p + 1, tag);
            return p + 1 + tag;
    }
}

}  // namespace packed

// The rows of a result, each packed as SQLite's own records are: a tag byte per cell, then
// only the bytes its value needs (a small integer takes one or two, a text its UTF-8
// bytes), so a wide result costs a fraction of fixed-size cells in memory written and read.
// Each row keeps where every 16th cell starts, and the store remembers where the last cell
// read ended, so fields read in column order cost one step each and any other order at most
// fifteen. Storage comes in blocks of rows; the blocks of released stores are kept (up to a
// bound) for the next ones on the thread.
class RowStore {
  public:
    explicit RowStore(int columns);
    ~RowStore();
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    // Copies the statement's current row (it must have the store's column count).
    void append(sqlite3_stmt* stmt);
    int rowCount() const { return rowCount_; }
    CellView cell(int row, int column) const {
        // Fields are mostly read in column order: the next cell is where the last one ended.
        const char* p = row == cursorRow_ && column == cursorColumn_ ? cursor_ : seek(row, column);
        CellView cell;
        cursor_ = packed::readCell(p, cell);
        cursorRow_ = row;
        cursorColumn_ = column + 1;
        return cell;
    }

    struct Block;

  private:
    const char* seek(int row, int column) const;  // where the cell starts
    int columns_;
    int checkpoints_;  // stored per row: where cells 16, 32, ... start
    int rowCount_ = 0;
    std::vector<std::unique_ptr<Block>> blocks_;
    // Where the cell after the last one read starts.
    mutable int cursorRow_ = -1;
    mutable int cursorColumn_ = 0;
    mutable const char* cursor_ = nullptr;
};

}  // namespace gv::db
