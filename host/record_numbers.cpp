/*
 * Keeps ascending numbers in blocks of 64 rows, so that row / 64 finds the block and row % 64 the
 * place in it without a search. A block is two 32-bit words while its numbers follow one another,
 * and takes a stretch of listed_ as well once it has a gap. The first number that does not fit
 * this form turns the whole store into plain doubles until clear(). Reading asks which form holds
 * first, and rowOf() searches by halves, so it relies on append() being given ascending numbers.
 */
#include "record_numbers.h"

#include <algorithm>
#include <cmath>

namespace garavio::host {

void RecordNumbers::clear() {
    blocks_ = {};
    listed_ = {};
    asRead_ = {};
    holdingAsRead_ = false;
    size_ = 0;
}

void RecordNumbers::shrinkToFit() {
    blocks_.shrink_to_fit();
    listed_.shrink_to_fit();
    asRead_.shrink_to_fit();
}

bool RecordNumbers::isWhole32(double number) {
    // NaN fails the comparisons and is refused too; append() and rowOf() cast to 32 bits only
    // after this test.
    return number >= 0 && number <= double(UINT32_MAX) && std::floor(number) == number;
}

std::size_t RecordNumbers::rowsIn(std::size_t block) const {
    // The last block may be part full: with 70 rows, block 1 has min(64, 70 - 64) = 6.
    return std::min(kBlockRows, size_ - block * kBlockRows);
}

void RecordNumbers::holdAsRead() {
    std::vector<double> numbers;
    numbers.reserve(size_ + 1);
    for (std::size_t row = 0; row < size_; ++row) {
        // Read through at() while the blocks still stand, so the flag may change only after this
        // copy.
        numbers.push_back(at(row));
    }
    blocks_ = {};
    listed_ = {};
    asRead_ = std::move(numbers);
    holdingAsRead_ = true;
}

void RecordNumbers::append(double number) {
    if (!holdingAsRead_ && !isWhole32(number)) {
        holdAsRead();
    }
    if (holdingAsRead_) {
        asRead_.push_back(number);
        ++size_;
        return;
    }
    const auto value = std::uint32_t(number);
    const std::size_t place = size_ % kBlockRows;
    if (place == 0) {
        blocks_.push_back({value, kFollowing});
    } else if (Block& block = blocks_.back(); block.listed != kFollowing) {
        listed_.push_back(value);
    } else if (std::uint64_t(block.first) + place != value) {
        // The first gap in the block: its numbers so far are listed, then this one.
        block.listed = std::uint32_t(listed_.size());
        // With 1 to 10 held, 12 comes at place 10 where 11 was due: 1 to 10 are written out, then
        // 12.
        for (std::size_t i = 0; i < place; ++i) {
            listed_.push_back(block.first + std::uint32_t(i));
        }
        listed_.push_back(value);
    }
    ++size_;
}

double RecordNumbers::at(std::size_t row) const {
    if (holdingAsRead_) {
        return asRead_[row];
    }
    const Block& block = blocks_[row / kBlockRows];
    const auto place = std::uint32_t(row % kBlockRows);
    return block.listed == kFollowing ? double(block.first + place) : double(listed_[block.listed + place]);
}

std::ptrdiff_t RecordNumbers::rowOf(double number) const {
    if (holdingAsRead_) {
        const auto found = std::lower_bound(asRead_.begin(), asRead_.end(), number);
        return found != asRead_.end() && *found == number ? found - asRead_.begin() : -1;
    }
    if (!isWhole32(number)) {
        return -1;
    }
    const auto value = std::uint32_t(number);
    // The last block starting at or before the number.
    const auto after = std::upper_bound(blocks_.begin(), blocks_.end(), value,
                                        [](std::uint32_t v, const Block& block) { return v < block.first; });
    if (after == blocks_.begin()) {
        return -1;
    }
    const auto index = std::size_t(after - blocks_.begin() - 1);
    const Block& block = blocks_[index];
    const std::size_t rows = rowsIn(index);
    std::size_t place = 0;
    if (block.listed == kFollowing) {
        // Not below zero, as the block starts at or before the number. For 70 among 1 to 100 the
        // blocks start at 1 and 65: index 1, place 5, row 69.
        place = value - block.first;
        if (place >= rows) {
            return -1;
        }
    } else {
        const auto begin = listed_.begin() + block.listed;
        const auto found = std::lower_bound(begin, begin + std::ptrdiff_t(rows), value);
        if (found == begin + std::ptrdiff_t(rows) || *found != value) {
            return -1;
        }
        place = std::size_t(found - begin);
    }
    return std::ptrdiff_t(index * kBlockRows + place);
}

std::size_t RecordNumbers::heapBytes() const {
    return blocks_.capacity() * sizeof(Block) + listed_.capacity() * sizeof(std::uint32_t) +
           asRead_.capacity() * sizeof(double);
}

}  // namespace garavio::host
