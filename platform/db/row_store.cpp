/*
 * Packs each row SQLite steps to into a block of 64 rows and finds single cells in it again.
 * append() writes the row's checkpoint marks first, then its cells back to back; seek() starts
 * from a mark, or from where the last read ended, and walks over cells by their tags. Positions
 * are kept as offsets because a block may move while it grows. Blocks of a destroyed store go to a
 * pool of the thread, from which append() takes its next ones.
 */
#include "row_store.h"

#include "db_error.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace gv::db {

static_assert(std::endian::native == std::endian::little, "cells are packed little-endian");

using namespace packed;

namespace {

// Tags 20 to 255 carry the length themselves, so texts up to 235 bytes need no length field.
constexpr size_t kShortTextMax = 255 - kShortText;
constexpr size_t kFixedCellMax = 9;  // the most a number or Null takes
constexpr int kCheckpointEvery = 16;
constexpr size_t kSpareBytes = 16 * 1024 * 1024;

// The bytes a signed integer needs.
int integerBytes(qint64 v) {
    // A negative number is folded onto its complement, and one more bit is counted for the sign:
    // 127 and -128 take 1 byte, 128 takes 2. Zero also takes 1, so an integer's tag cannot be
    // mistaken for kNull.
    const auto magnitude = quint64(v ^ (v >> 63));
    return (int(std::bit_width(magnitude)) + 1 + 7) / 8;
}

// A double that an integer holds exactly (not -0, NaN or out of range).
bool integralDouble(double d, qint64& v) {
    // Written so that NaN fails it too; the bounds lie inside the 64-bit range, which keeps the
    // cast below defined.
    if (!(d >= -9.2e18 && d <= 9.2e18)) {
        return false;
    }
    v = qint64(d);
    return double(v) == d && (v != 0 || !std::signbit(d));
}

// Where the cell after the one at `p` starts.
const char* skipCell(const char* p) {
    // The tests run from the highest tags down, and each relies on the ones before it. Tag 23 is a
    // text of 3 bytes, so the next cell is 4 further on; tag 12 is a double held as a 3-byte
    // integer, also 4.
    const auto tag = quint8(*p);
    if (tag >= kShortText) {
        return p + 1 + (tag - kShortText);
    }
    if (tag == kLongText || tag == kBlob) {
        return p + 5 + readLength(p + 1);
    }
    if (tag == kFloat) {
        return p + 9;
    }
    if (tag > kFloatInteger) {
        return p + 1 + (tag - kFloatInteger);
    }
    return p + 1 + tag;  // Null or an integer
}

}  // namespace

struct RowStore::Block {
    static constexpr int kRows = 64;
    // Offsets into data, not pointers: they stay right when grow() moves the bytes.
    size_t rowStart[kRows];
    char* data = nullptr;
    size_t size = 0;
    size_t capacity = 0;

    Block() = default;
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    ~Block() { std::free(data); }

    // Makes room for `needed` bytes, keeping the first `used`.
    void reserve(size_t needed, size_t used) {
        if (needed > capacity) {
            grow(needed, used);
        }
    }

    void grow(size_t needed, size_t used) {
        const size_t wanted = std::max({needed, capacity * 2, size_t(4096)});
        char* moved;
        if (used == 0) {  // nothing to keep: no copy of the old bytes
            std::free(data);
            data = nullptr;
            capacity = 0;
            moved = static_cast<char*>(std::malloc(wanted));
        } else {
            moved = static_cast<char*>(std::realloc(data, wanted));
        }
        // The block still owns valid memory or none at this point, so its destructor can run after
        // the throw.
        if (!moved) {
            throw std::bad_alloc();
        }
        data = moved;
        capacity = wanted;
    }
};

namespace {

// Whether the thread's spare blocks are gone: a record kept in a static outlives them, and its
// rows' blocks are then simply freed.
thread_local bool spareBlocksGone = false;

struct SpareBlocks {
    std::vector<std::unique_ptr<RowStore::Block>> blocks;
    size_t bytes = 0;
    SpareBlocks() = default;
    SpareBlocks(const SpareBlocks&) = delete;
    SpareBlocks& operator=(const SpareBlocks&) = delete;
    // Runs as the thread ends; takeBlock() and giveBack() look at the flag before they touch the
    // pool.
    ~SpareBlocks() { spareBlocksGone = true; }
};

SpareBlocks& spareBlocks() {
    thread_local SpareBlocks spare;
    return spare;
}

std::unique_ptr<RowStore::Block> takeBlock(size_t bytes) {
    std::unique_ptr<RowStore::Block> block;
    if (SpareBlocks* spare = spareBlocksGone ? nullptr : &spareBlocks();
        spare != nullptr && !spare->blocks.empty()) {
        block = std::move(spare->blocks.back());
        spare->blocks.pop_back();
        // Taken off before reserve() can enlarge the block, so the total matches what was added
        // when it was given back.
        spare->bytes -= block->capacity;
    } else {
        block = std::make_unique<RowStore::Block>();
    }
    block->reserve(bytes, 0);
    return block;
}

void giveBack(std::unique_ptr<RowStore::Block> block) {
    if (spareBlocksGone) {
        return;
    }
    SpareBlocks& spare = spareBlocks();
    block->size = 0;
    // A block that would pass the bound is freed when `block` goes out of scope.
    if (spare.bytes + block->capacity <= kSpareBytes) {
        spare.bytes += block->capacity;
        spare.blocks.push_back(std::move(block));
    }
}

}  // namespace

// The first 16 cells need no mark: 16 columns keep none, 17 keep one, 40 keep two.
RowStore::RowStore(int columns)
    : columns_(columns), checkpoints_(columns > 0 ? (columns - 1) / kCheckpointEvery : 0) {}

RowStore::~RowStore() {
    for (auto& block : blocks_) {
        giveBack(std::move(block));
    }
}

void RowStore::append(sqlite3_stmt* stmt) {
    if (rowCount_ % Block::kRows == 0) {
        // A block sized as the last one ended mostly holds the next one without growing.
        const size_t last = blocks_.empty() ? 0 : blocks_.back()->size;
        blocks_.push_back(takeBlock(last + last / 8));
    }
    Block& block = *blocks_.back();
    // A cursor left in place could point into memory that reserve() has freed.
    cursorRow_ = -1;  // the block may move
    const size_t start = block.size;
    const size_t head = size_t(checkpoints_) * sizeof(quint32);
    // Room for every cell as a number (8-byte stores write whole words) before any text.
    block.reserve(start + head + size_t(columns_) * kFixedCellMax + 8, start);
    char* base = block.data;
    size_t pos = start + head;
    for (int i = 0; i < columns_; ++i) {
        if (i % kCheckpointEvery == 0 && i > 0) {
            const size_t offset = pos - start;
            if (offset > std::numeric_limits<quint32>::max()) {
                throw DbError(QStringLiteral("A row of the result is too large to hold"));
            }
            const auto mark = quint32(offset);
            // Marks count from the row's own start. Cell 16 goes to slot 0, cell 32 to slot 1.
            std::memcpy(base + start + (i / kCheckpointEvery - 1) * sizeof mark, &mark, sizeof mark);
        }
        const int type = sqlite3_column_type(stmt, i);
        switch (type) {
            case SQLITE_INTEGER: {
                const qint64 v = sqlite3_column_int64(stmt, i);
                const int bytes = integerBytes(v);
                base[pos] = char(bytes);
                // Writes all 8 bytes but advances only by those needed; the next cell overwrites
                // the rest.
                std::memcpy(base + pos + 1, &v, sizeof v);
                pos += 1 + size_t(bytes);
                break;
            }
            case SQLITE_FLOAT: {
                const double d = sqlite3_column_double(stmt, i);
                qint64 v;
                // A double such as 3.0 becomes tag 10 and one byte instead of nine bytes, and is
                // still read back as a double.
                if (integralDouble(d, v)) {
                    const int bytes = integerBytes(v);
                    base[pos] = char(kFloatInteger + bytes);
                    std::memcpy(base + pos + 1, &v, sizeof v);
                    pos += 1 + size_t(bytes);
                } else {
                    base[pos] = char(kFloat);
                    std::memcpy(base + pos + 1, &d, sizeof d);
                    pos += 9;
                }
                break;
            }
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const bool text = type == SQLITE_TEXT;
                const char* data = text ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, i))
                                        : static_cast<const char*>(sqlite3_column_blob(stmt, i));
                // Asked after the text or blob call, so the length is that of the form just
                // fetched.
                const auto length = size_t(sqlite3_column_bytes(stmt, i));
                // Covers this cell and, once more, the largest number for each cell still to come,
                // so the number cases need no check of their own. The block may move, hence the
                // new base.
                block.reserve(pos + 5 + length + size_t(columns_ - i) * kFixedCellMax + 8, pos);
                base = block.data;
                if (text && length <= kShortTextMax) {
                    base[pos++] = char(kShortText + length);
                } else {
                    base[pos] = char(text ? kLongText : kBlob);
                    const auto stored = quint32(length);
                    std::memcpy(base + pos + 1, &stored, sizeof stored);
                    pos += 5;
                }
                // SQLite gives a null pointer for an empty blob, which memcpy must not be handed.
                if (length > 0) {
                    std::memcpy(base + pos, data, length);
                }
                pos += length;
                break;
            }
            default:
                base[pos++] = char(kNull);
                break;
        }
    }
    block.size = pos;
    // The row becomes readable only here, after all its cells are packed.
    block.rowStart[rowCount_ % Block::kRows] = start;
    ++rowCount_;
}

// Row and column must be in range; neither is checked.
const char* RowStore::seek(int row, int column) const {
    const Block& block = *blocks_[size_t(row / Block::kRows)];
    const char* start = block.data + block.rowStart[row % Block::kRows];
    const int checkpoint = column / kCheckpointEvery;
    const char* p;
    int at;
    // The cursor helps only on the same row, at or before the wanted cell and within the same
    // group of 16. For column 37 a cursor at 34 leaves 3 cells to skip; otherwise the walk starts
    // from the mark of cell 32 and skips 5.
    if (row == cursorRow_ && column >= cursorColumn_ && cursorColumn_ / kCheckpointEvery == checkpoint) {
        p = cursor_;
        at = cursorColumn_;
    } else {
        at = checkpoint * kCheckpointEvery;
        if (checkpoint == 0) {
            p = start + size_t(checkpoints_) * sizeof(quint32);
        } else {
            quint32 mark;
            std::memcpy(&mark, start + (checkpoint - 1) * sizeof mark, sizeof mark);
            p = start + mark;
        }
    }
    for (; at < column; ++at) {
        p = skipCell(p);
    }
    return p;
}

}  // namespace gv::db
