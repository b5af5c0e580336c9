#pragma once

#include <QObject>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class Country;

// The one container of every cell and resource tile of every dimension, in
// the order they were added, with an index from nation to its cells so that
// a nation query costs that nation's cells rather than the whole world.
//
// Cells leave at once (removal or death) but their memory waits in a
// graveyard until reclaim(), so a tick that kills cells never touches freed
// memory. The owner of the world creates it and hands it to GameManager,
// and destroys it before the Services: its cells hold timers on the engine.
class CountriesRoot : public QObject {
    Q_OBJECT
public:
    explicit CountriesRoot(QObject* parent = nullptr);
    ~CountriesRoot() override;

    // Takes the cell in; it comes alive (starts its timers).
    Country* add(std::unique_ptr<Country> cell);
    // Takes the cell out without dying: it stops, reads as gone and waits
    // for reclaim(). Its grid square is the caller's business.
    void remove(Country* cell);
    // Removes every cell (a new world or a load).
    void clear();
    // Frees the memory of cells that have left. Safe between frames.
    void reclaim();

    bool contains(const Country* cell) const;
    // Live cells and tiles, oldest first.
    std::vector<Country*> cells() const;
    std::size_t size() const { return live_; }
    std::size_t graveyard_size() const { return graveyard_.size(); }
    // Counts every cell taken in or out, so a caller can tell whether
    // anything but its own change happened in between.
    std::uint64_t changes() const { return changes_; }

    // A nation's occupied cells (never resource tiles), oldest first.
    std::vector<Country*> nation_cells(int nation_id) const;
    std::size_t nation_cell_count(int nation_id) const;
    // Changes whenever a cell joins or leaves the nation, so an answer
    // worked out from its cells can be kept until it does; 0 while the
    // nation has no list.
    std::uint64_t nation_stamp(int nation_id) const;
    // Walks in order; cells added during the walk are not visited, cells
    // that leave during it are skipped.
    template <typename F>
    void for_each_nation_cell(int nation_id, F&& fn) const {
        auto it = nations_.find(nation_id);
        if (it == nations_.end()) return;
        Walk guard(this);
        const std::vector<Country*>& entries = it->second.entries;
        const std::size_t n = entries.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (i + kWalkAhead < n)
                if (const Country* ahead = entries[i + kWalkAhead]) __builtin_prefetch(ahead);
            if (Country* c = entries[i]) fn(c);
        }
    }
    // A walk of every cell reads each from memory (a large world's cells
    // are far larger than the caches): those a few places ahead are asked
    // for while the current one is at work, so the misses overlap.
    template <typename F>
    void for_each(F&& fn) const {
        Walk guard(this);
        const std::size_t n = slots_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (i + kWalkAhead < n)
                if (const Country* ahead = slots_[i + kWalkAhead].get()) __builtin_prefetch(ahead);
            if (Country* c = slots_[i].get()) fn(c);
        }
    }

private:
    friend class Country;
    static constexpr std::size_t kWalkAhead = 16;
    struct NationList {
        std::vector<Country*> entries;
        std::size_t live = 0;
        std::uint64_t stamp = 0;
    };
    void index_nation(Country* cell);
    void unindex_nation(Country* cell);
    // Holes are closed only while nobody walks the lists.
    struct Walk {
        explicit Walk(const CountriesRoot* r) : root(r) { ++root->walking_; }
        ~Walk() { --root->walking_; }
        const CountriesRoot* root;
    };
    void compact_slots_if_sparse();
    static void compact_nation_if_sparse(NationList& list);

    std::vector<std::unique_ptr<Country>> slots_;  // holes where cells left
    std::size_t live_ = 0;
    std::uint64_t changes_ = 0;
    std::uint64_t stamps_ = 0;
    mutable int walking_ = 0;
    std::unordered_map<int, NationList> nations_;
    std::vector<std::unique_ptr<Country>> graveyard_;
};
