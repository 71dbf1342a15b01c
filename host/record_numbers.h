#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace garavio::host {

// The numbers of a list's records in ascending order, held in a few bytes however many a shop
// keeps: the suite numbers its records one after another, so a block of numbers that follow one
// another is held as its first number alone, a block with gaps as 32-bit numbers. Numbers that
// are not whole or do not fit in 32 bits (none the suite makes, but a file may hold them) are held
// as they were read, every one of them then.
class RecordNumbers {
  public:
    static constexpr std::size_t kBlockRows = 64;

    void clear();
    // Lets go of the room reserved and not taken.
    void shrinkToFit();
    // Adds a number greater than every number held.
    void append(double number);

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    double at(std::size_t row) const;
    double back() const { return at(size_ - 1); }
    // The row holding `number`; -1 when none does.
    std::ptrdiff_t rowOf(double number) const;
    // The room the numbers take on the heap.
    std::size_t heapBytes() const;

  private:
    // A block's numbers follow one another from its first number, or stand in listed_ from `listed`.
    static constexpr std::uint32_t kFollowing = UINT32_MAX;
    struct Block {
        std::uint32_t first;
        std::uint32_t listed;
    };

    static bool isWhole32(double number);
    std::size_t rowsIn(std::size_t block) const;
    void holdAsRead();

    std::vector<Block> blocks_;
    std::vector<std::uint32_t> listed_;
    // Every number, once one of them is not a whole 32-bit number.
    std::vector<double> asRead_;
    bool holdingAsRead_ = false;
    std::size_t size_ = 0;
};

}  // namespace garavio::host
