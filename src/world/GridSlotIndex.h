#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "world/GridBlockDirectory.h"
#include "world/GridPos.h"

// The index of the grid's ordered maps: square -> slot, kept in blocks of
// 8 x 8 squares. A cell's tick asks about its four neighbours many times
// over; with a hash map per square each question cost a few cache misses,
// here it is a read of the block directory and one of the block. Blocks
// exist only where land ever was, so land of any shape and far-flung
// coordinates cost no more than their squares.
class GridSlotIndex {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    std::size_t size() const { return size_; }

    std::size_t find(const GridPos& p) const {
        const std::uint32_t b = block_index(p);
        if (b == kNone) return npos;
        const std::uint32_t v = blocks_[b].squares[local(p)];
        return v == kNone ? npos : v;
    }
    void set(const GridPos& p, std::size_t slot) {
        std::uint32_t b = block_index(p);
        if (b == kNone) b = add_block(p);
        std::uint32_t& v = blocks_[b].squares[local(p)];
        if (v == kNone) ++size_;
        v = static_cast<std::uint32_t>(slot);
    }
    // Removes the square; its slot, npos when absent.
    std::size_t take(const GridPos& p) {
        const std::uint32_t b = block_index(p);
        if (b == kNone) return npos;
        std::uint32_t& v = blocks_[b].squares[local(p)];
        if (v == kNone) return npos;
        const std::size_t slot = v;
        v = kNone;
        --size_;
        return slot;
    }
    void clear() {
        blocks_.clear();
        where_.clear();
        size_ = 0;
    }

private:
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    struct Block {
        Block() { squares.fill(kNone); }
        std::array<std::uint32_t, 64> squares;
    };

    static std::size_t local(const GridPos& p) { return static_cast<std::size_t>((p.x & 7) | ((p.y & 7) << 3)); }

    // Arithmetic shifts, so negative squares fall into their own blocks.
    std::uint32_t block_index(const GridPos& p) const { return where_.find(p.x >> 3, p.y >> 3); }
    std::uint32_t add_block(const GridPos& p) {
        const auto b = static_cast<std::uint32_t>(blocks_.size());
        where_.add(p.x >> 3, p.y >> 3, b);
        blocks_.emplace_back();
        return b;
    }

    std::vector<Block> blocks_;
    GridBlockDirectory where_;
    std::size_t size_ = 0;
};
