#include "host/record_numbers.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace garavio::host {
namespace {

constexpr std::size_t kBlock = RecordNumbers::kBlockRows;

std::vector<double> following(double first, std::size_t count) {
    std::vector<double> numbers;
    for (std::size_t i = 0; i < count; ++i) {
        numbers.push_back(first + double(i));
    }
    return numbers;
}

std::vector<double> joined(std::vector<std::vector<double>> parts) {
    std::vector<double> numbers;
    for (const auto& part : parts) {
        numbers.insert(numbers.end(), part.begin(), part.end());
    }
    return numbers;
}

RecordNumbers held(const std::vector<double>& numbers) {
    RecordNumbers held;
    for (const double number : numbers) {
        held.append(number);
    }
    return held;
}

struct Case {
    std::string name;
    std::vector<double> numbers;
    // Numbers not listed, which no row holds.
    std::vector<double> missing;
};

// Each row gives back the number appended to it, and each number its row, however the numbers
// fall against the blocks: gaps at a block's first and last places, a block that gains a gap once
// its numbers have followed one another, numbers past 32 bits, not whole, or 0.
TEST(RecordNumbers, EachRowHoldsItsNumberAndEachNumberFindsItsRow) {
    const std::vector<Case> cases = {
        {"following one another", following(1, 3 * kBlock + 5), {0, 3 * kBlock + 6, 1.5, -1}},
        {"a gap in the middle of a block",
         joined({following(100, 20), following(200, 3 * kBlock)}),
         {99, 120, 150, 199, 200 + 3 * kBlock}},
        {"a gap at a block's last place",
         joined({following(1, kBlock - 1), following(1000, kBlock + 1)}),
         {kBlock, 999, 1000 + kBlock + 1}},
        {"a gap at a block's first place",
         joined({following(1, kBlock), following(1000, kBlock)}),
         {kBlock + 1, 999, 1000 + kBlock}},
        {"every tenth number",
         [] {
             std::vector<double> numbers;
             for (int n = 1; n <= 1000; ++n) {
                 numbers.push_back(n * 10.0);
             }
             return numbers;
         }(),
         {5, 15, 10005, 10010}},
        {"from 0", following(0, 10), {-1, 10}},
        {"up to the last 32-bit number", following(double(UINT32_MAX) - 69, 70), {double(UINT32_MAX) - 70}},
        {"past 32 bits",
         joined({following(1, kBlock + 3), {4294967296.0, 9007199254740000.0}}),
         {kBlock + 4, 4294967297.0}},
        {"not whole",
         joined({following(1, kBlock + 3), {kBlock + 3.5}, following(kBlock + 10, 5)}),
         {kBlock + 3.25, kBlock + 4, kBlock + 9}},
        {"below 0", joined({{-5}, following(1, kBlock + 1)}), {-4, 0, kBlock + 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordNumbers numbers = held(c.numbers);
        ASSERT_EQ(numbers.size(), c.numbers.size());
        EXPECT_EQ(numbers.back(), c.numbers.back());
        for (std::size_t row = 0; row < c.numbers.size(); ++row) {
            ASSERT_EQ(numbers.at(row), c.numbers[row]) << "row " << row;
            ASSERT_EQ(numbers.rowOf(c.numbers[row]), std::ptrdiff_t(row)) << "number " << c.numbers[row];
        }
        for (const double number : c.missing) {
            EXPECT_EQ(numbers.rowOf(number), -1) << "number " << number;
        }
    }
}

// A shop's numbers follow one another: 120,000 of them are held in a few kilobytes (a list of doubles
// takes 940); with gaps everywhere each takes four bytes and a little.
TEST(RecordNumbers, NumbersHeldTakeAFewBytes) {
    RecordNumbers dense;
    RecordNumbers sparse;
    for (std::size_t i = 1; i <= 120000; ++i) {
        dense.append(double(i));
        sparse.append(double(3 * i));
    }
    dense.shrinkToFit();
    sparse.shrinkToFit();
    EXPECT_LE(dense.heapBytes(), 120000u / kBlock * 8 + 8);
    EXPECT_LE(sparse.heapBytes(), 120000u * 4 + 120000u / kBlock * 8 + 8);
}

// Numbers cleared are gone, and a list held as read after a number that is not whole holds its next
// numbers compactly once cleared.
TEST(RecordNumbers, ClearedNumbersStartAfresh) {
    RecordNumbers numbers = held({1, 2.5, 3});
    numbers.clear();
    EXPECT_TRUE(numbers.empty());
    EXPECT_EQ(numbers.rowOf(1), -1);
    for (std::size_t i = 1; i <= 1000; ++i) {
        numbers.append(double(i));
    }
    EXPECT_EQ(numbers.rowOf(500), 499);
    EXPECT_LE(numbers.heapBytes(), 1000u * 4);
}

}  // namespace
}  // namespace garavio::host
