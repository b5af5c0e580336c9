#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "world/Faction.h"
#include "world/GridBlockDirectory.h"
#include "world/GridPos.h"

class Country;

// The cell on each square, as a plain pointer in blocks of 8 x 8 squares,
// beside the grid's ordered map of handles. Asking about a neighbour then
// costs one read of the block (usually shared with the asking cell) and one
// of the cell, where the map's handle cost a slot, a guard block and the
// cell. The nations lie in blocks of their own, a quarter of the size:
// every tick of a cell reads the nations around it, and its timer has them
// fetched ahead. The cell's faction lies beside it too, a byte a square, so
// a rule that looks for one faction around a cell passes over the others
// without reading them; a cell never changes faction. A pointer here is never stale: the grid clears it whenever
// the square is cleared and whenever its cell leaves the world or is
// destroyed; the map's handle then answers as it always did.
class GridOccupants {
public:
    Country* get(const GridPos& p) const {
        const std::uint32_t b = block_index(p);
        return b == kNone ? nullptr : cells_[b][local(p)];
    }
    // The nation of the cell get() names, kept beside it so a cell can pass
    // over its own nation's squares without reading them; -1 for none.
    int nation(const GridPos& p) const {
        const std::uint32_t b = block_index(p);
        return b == kNone ? -1 : nations_[b][local(p)];
    }
    // The faction of the cell get() names; None for none (and for a tile).
    Faction faction(const GridPos& p) const {
        const std::uint32_t b = block_index(p);
        return b == kNone ? Faction::None : factions_[b][local(p)];
    }
    // Asks the cache for the nations of the four squares beside `p`.
    void prefetch_around(const GridPos& p) const {
        for (const GridPos q :
             {GridPos{p.x + 1, p.y}, GridPos{p.x - 1, p.y}, GridPos{p.x, p.y + 1}, GridPos{p.x, p.y - 1}}) {
            const std::uint32_t b = block_index(q);
            if (b != kNone) __builtin_prefetch(&nations_[b][local(q)]);
        }
    }
    void set_nation(const GridPos& p, int nation) {
        const std::uint32_t b = block_index(p);
        if (b != kNone) nations_[b][local(p)] = nation;
    }
    void set(const GridPos& p, Country* cell, int nation = -1, Faction faction = Faction::None) {
        std::uint32_t b = block_index(p);
        if (b == kNone) {
            if (!cell) return;
            b = static_cast<std::uint32_t>(cells_.size());
            where_.add(p.x >> 3, p.y >> 3, b);
            cells_.emplace_back();
            nations_.emplace_back();
            nations_.back().fill(-1);
            factions_.emplace_back();
            factions_.back().fill(Faction::None);
        }
        cells_[b][local(p)] = cell;
        nations_[b][local(p)] = cell ? nation : -1;
        factions_[b][local(p)] = cell ? faction : Faction::None;
    }
    void clear() {
        cells_.clear();
        nations_.clear();
        factions_.clear();
        where_.clear();
    }

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    static std::size_t local(const GridPos& p) { return static_cast<std::size_t>((p.x & 7) | ((p.y & 7) << 3)); }
    // Arithmetic shifts, so negative squares fall into their own blocks.
    std::uint32_t block_index(const GridPos& p) const { return where_.find(p.x >> 3, p.y >> 3); }

    std::vector<std::array<Country*, 64>> cells_;
    std::vector<std::array<int, 64>> nations_;  // by block, as cells_
    std::vector<std::array<Faction, 64>> factions_;
    GridBlockDirectory where_;
};
