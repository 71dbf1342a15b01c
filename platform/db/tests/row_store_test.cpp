#include "platform/db/row_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace {

using gv::db::CellView;
using gv::db::RowStore;

struct Blob {
    std::string bytes;
};
struct Text {
    std::string utf8;
};
// A value as it is bound and as it must come back: Null, an integer, a double, a text, bytes.
using Stored = std::variant<std::monostate, qint64, double, Text, Blob>;

// Rows go through a real statement ("SELECT ?1, ?2, ...") so the store reads what SQLite
// hands over, storage classes included.
class RowStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK); }
    void TearDown() override {
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }

    void prepare(int columns) {
        std::string sql = "SELECT ";
        for (int i = 1; i <= columns; ++i) {
            sql += (i > 1 ? ", ?" : "?") + std::to_string(i);
        }
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK);
    }

    void append(RowStore& store, const std::vector<Stored>& row) {
        for (size_t i = 0; i < row.size(); ++i) {
            const int p = int(i) + 1;
            if (const auto* n = std::get_if<qint64>(&row[i])) {
                sqlite3_bind_int64(stmt, p, *n);
            } else if (const auto* d = std::get_if<double>(&row[i])) {
                sqlite3_bind_double(stmt, p, *d);
            } else if (const auto* t = std::get_if<Text>(&row[i])) {
                sqlite3_bind_text(stmt, p, t->utf8.data(), int(t->utf8.size()), SQLITE_TRANSIENT);
            } else if (const auto* b = std::get_if<Blob>(&row[i])) {
                sqlite3_bind_blob(stmt, p, b->bytes.data(), int(b->bytes.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_null(stmt, p);
            }
        }
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        store.append(stmt);
        sqlite3_reset(stmt);
    }

    static void expectCell(const CellView& cell, const Stored& expected) {
        if (const auto* n = std::get_if<qint64>(&expected)) {
            ASSERT_EQ(cell.storage, CellView::Storage::Integer);
            EXPECT_EQ(cell.integer, *n);
        } else if (const auto* d = std::get_if<double>(&expected)) {
            ASSERT_EQ(cell.storage, CellView::Storage::Float);
            EXPECT_EQ(cell.real, *d);
            EXPECT_EQ(std::signbit(cell.real), std::signbit(*d));
        } else if (const auto* t = std::get_if<Text>(&expected)) {
            ASSERT_EQ(cell.storage, CellView::Storage::Text);
            EXPECT_EQ(std::string(cell.bytes.data, size_t(cell.bytes.length)), t->utf8);
        } else if (const auto* b = std::get_if<Blob>(&expected)) {
            ASSERT_EQ(cell.storage, CellView::Storage::Blob);
            EXPECT_EQ(std::string(cell.bytes.data, size_t(cell.bytes.length)), b->bytes);
        } else {
            EXPECT_EQ(cell.storage, CellView::Storage::Null);
        }
    }

    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
};

TEST_F(RowStoreTest, EveryStorageClassComesBackExactlyAtItsWidths) {
    using Limits = std::numeric_limits<qint64>;
    const std::vector<Stored> values = {
        std::monostate{},
        qint64(0),
        qint64(-1),
        qint64(127),
        qint64(-128),
        qint64(128),
        qint64(-129),
        qint64(32767),
        qint64(-32769),
        qint64(8388608),
        qint64(2147483647),
        qint64(-2147483648LL),
        qint64(1) << 40,
        -(qint64(1) << 47),
        qint64(1) << 55,
        Limits::max(),
        Limits::min(),
        0.5,
        -0.0,  // integral, but its sign must survive
        0.0,
        3.0,  // integral: a Float all the same
        -7.0,
        1e300,
        9.3e18,  // integral, past what an integer holds
        -9.2e18,
        std::numeric_limits<double>::denorm_min(),
        Text{""},
        Text{"部品"},
        Text{std::string(235, 'a')},  // the longest text whose length fits the tag
        Text{std::string(236, 'b')},
        Text{std::string(100000, 'c')},
        Blob{""},
        Blob{std::string("\0\1\2\xff", 4)},
    };
    prepare(int(values.size()));
    RowStore store(int(values.size()));
    append(store, values);
    ASSERT_EQ(store.rowCount(), 1);
    for (size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        expectCell(store.cell(0, int(i)), values[i]);
    }
}

// Wide rows over many blocks, texts long enough to make a block grow in the middle of a row,
// every cell read in column order, backwards and at random, and rows visited out of order:
// each read must find its own cell whatever was read before.
TEST_F(RowStoreTest, WideRowsReadInAnyOrderFindTheirCells) {
    constexpr int kColumns = 45;  // three checkpoints and a part
    constexpr int kRows = 300;    // several blocks
    std::mt19937 random(7);
    auto valueFor = [](int row, int column) -> Stored {
        switch ((row + column) % 6) {
            case 0:
                return std::monostate{};
            case 1:
                return qint64(row) * 1000003 * (column % 2 ? -1 : 1) << (column % 30);
            case 2:
                return row * 0.25 + column;
            case 3:
                return Text{std::to_string(row) + "-" + std::to_string(column) + "ｶﾅ"};
            case 4:  // now and then a text far past the first block's size
                return Text{std::string(row % 50 == 0 ? 20000 : size_t(row % 300), char('a' + column % 26))};
            default:
                return Blob{std::string(size_t(column), '\0')};
        }
    };
    prepare(kColumns);
    RowStore store(kColumns);
    for (int row = 0; row < kRows; ++row) {
        std::vector<Stored> values;
        for (int column = 0; column < kColumns; ++column) {
            values.push_back(valueFor(row, column));
        }
        append(store, values);
    }
    ASSERT_EQ(store.rowCount(), kRows);

    std::vector<int> rows(kRows);
    for (int row = 0; row < kRows; ++row) {
        rows[size_t(row)] = row;
    }
    std::shuffle(rows.begin(), rows.end(), random);
    for (int row : rows) {
        SCOPED_TRACE(row);
        std::vector<int> order(kColumns);
        for (int column = 0; column < kColumns; ++column) {
            order[size_t(column)] = column;
        }
        switch (row % 3) {
            case 0:
                break;
            case 1:
                std::reverse(order.begin(), order.end());
                break;
            default:
                std::shuffle(order.begin(), order.end(), random);
                break;
        }
        for (int column : order) {
            SCOPED_TRACE(column);
            expectCell(store.cell(row, column), valueFor(row, column));
        }
        // The next row's same column, then this row's again: the reading position follows.
        if (row + 1 < kRows) {
            expectCell(store.cell(row + 1, 3), valueFor(row + 1, 3));
            expectCell(store.cell(row, 4), valueFor(row, 4));
        }
    }
}

// A released store's blocks serve the next store: what the next one reads is its own.
TEST_F(RowStoreTest, ReusedBlocksHoldOnlyTheNewRows) {
    prepare(2);
    {
        RowStore first(2);
        for (int row = 0; row < 500; ++row) {
            append(first, {Text{std::string(200, 'x')}, qint64(row)});
        }
    }
    RowStore second(2);
    for (int row = 0; row < 100; ++row) {
        append(second, {qint64(-row), Text{"y"}});
    }
    ASSERT_EQ(second.rowCount(), 100);
    for (int row = 99; row >= 0; --row) {
        expectCell(second.cell(row, 1), Text{"y"});
        expectCell(second.cell(row, 0), qint64(-row));
    }
}

}  // namespace
