/*
 * Owns the cells of the world and finds them by slot or by nation. Adding a cell gives it a slot
 * and an entry in its nation's list, and the cell remembers both positions, so removal needs no
 * search. Removal leaves null holes and moves the cell to a graveyard, where it stays allocated
 * until reclaim() runs outside a walk. Holes are squeezed out only when they outnumber the live
 * entries and no walk is under way, since squeezing shifts positions.
 */
#include "world/CountriesRoot.h"

#include <algorithm>

#include "world/Country.h"

CountriesRoot::CountriesRoot(QObject* parent) : QObject(parent) {}

CountriesRoot::~CountriesRoot() {
    // Cells may still announce themselves gone to the view while the
    // container is torn down; keep them readable until all are out.
    for (auto& c : slots_)
        if (c) c->root_ = nullptr;
    slots_.clear();
    graveyard_.clear();
}

Country* CountriesRoot::add(std::unique_ptr<Country> cell) {
    Country* c = cell.get();
    c->root_ = this;
    c->root_slot_ = static_cast<std::ptrdiff_t>(slots_.size());
    slots_.push_back(std::move(cell));
    ++live_;
    ++changes_;
    // Slot and nation entry are in place before the cell comes alive, so code run from there
    // already finds it.
    index_nation(c);
    c->come_alive();
    return c;
}

void CountriesRoot::remove(Country* cell) {
    if (!cell || cell->root_ != this || cell->root_slot_ < 0) return;
    // Read up front, while the cell is still in the world, to find its list again at the end.
    const int nation = cell->nation_id();
    unindex_nation(cell);
    std::unique_ptr<Country> owned = std::move(slots_[static_cast<std::size_t>(cell->root_slot_)]);
    cell->root_slot_ = -1;
    --live_;
    ++changes_;
    cell->leave_world();
    graveyard_.push_back(std::move(owned));
    if (walking_ > 0) return;
    compact_slots_if_sparse();
    auto it = nations_.find(nation);
    if (it != nations_.end()) compact_nation_if_sparse(it->second);
}

void CountriesRoot::clear() {
    // Holes stay open until every cell is out; compacting as we go would move
    // cells behind the walk and leave them standing.
    {
        const Walk walk(this);
        // The size is read afresh each round, so a cell appended during the walk is removed too.
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i]) remove(slots_[i].get());
    }
    compact_slots_if_sparse();
    for (auto& entry : nations_) compact_nation_if_sparse(entry.second);
}

void CountriesRoot::reclaim() {
    if (walking_ > 0) return;
    graveyard_.clear();
    compact_slots_if_sparse();
    for (auto it = nations_.begin(); it != nations_.end();) {
        // An erased nation's stamp reads 0 again; if it returns, the shared counter gives it a
        // number no nation had before.
        if (it->second.live == 0) {
            it = nations_.erase(it);
        } else {
            compact_nation_if_sparse(it->second);
            ++it;
        }
    }
}

bool CountriesRoot::contains(const Country* cell) const {
    return cell && cell->root_ == this && cell->root_slot_ >= 0;
}

std::vector<Country*> CountriesRoot::cells() const {
    std::vector<Country*> out;
    out.reserve(live_);
    for (const auto& c : slots_)
        if (c) out.push_back(c.get());
    return out;
}

std::vector<Country*> CountriesRoot::nation_cells(int nation_id) const {
    std::vector<Country*> out;
    auto it = nations_.find(nation_id);
    if (it == nations_.end()) return out;
    out.reserve(it->second.live);
    for (Country* c : it->second.entries)
        if (c) out.push_back(c);
    return out;
}

std::uint64_t CountriesRoot::nation_stamp(int nation_id) const {
    auto it = nations_.find(nation_id);
    return it == nations_.end() ? 0 : it->second.stamp;
}

std::size_t CountriesRoot::nation_cell_count(int nation_id) const {
    auto it = nations_.find(nation_id);
    return it == nations_.end() ? 0 : it->second.live;
}

void CountriesRoot::index_nation(Country* cell) {
    // Resource tiles belong to no nation and never answer a nation query.
    if (cell->is_resource() || cell->root_slot_ < 0) return;
    NationList& list = nations_[cell->nation_id()];
    cell->nation_slot_ = static_cast<std::ptrdiff_t>(list.entries.size());
    list.entries.push_back(cell);
    ++list.live;
    list.stamp = ++stamps_;
}

void CountriesRoot::unindex_nation(Country* cell) {
    // A negative slot means the cell was never listed, as with resource tiles, or is already out.
    if (cell->nation_slot_ < 0) return;
    // The lookup uses the cell's current nation, so a cell changing nation must be unindexed
    // before its id changes.
    auto it = nations_.find(cell->nation_id());
    if (it != nations_.end()) {
        it->second.entries[static_cast<std::size_t>(cell->nation_slot_)] = nullptr;
        --it->second.live;
        it->second.stamp = ++stamps_;
    }
    cell->nation_slot_ = -1;
}

void CountriesRoot::compact_nation_if_sparse(NationList& list) {
    const std::size_t holes = list.entries.size() - list.live;
    // With 40 entries, 20 holes are left alone and 21 trigger the squeeze.
    if (holes <= 16 || holes * 2 <= list.entries.size()) return;
    std::size_t w = 0;
    for (Country* c : list.entries) {
        if (!c) continue;
        c->nation_slot_ = static_cast<std::ptrdiff_t>(w);
        list.entries[w++] = c;
    }
    list.entries.resize(w);
}

void CountriesRoot::compact_slots_if_sparse() {
    const std::size_t holes = slots_.size() - live_;
    if (holes <= 64 || holes * 2 <= slots_.size()) return;
    std::size_t w = 0;
    for (auto& c : slots_) {
        if (!c) continue;
        c->root_slot_ = static_cast<std::ptrdiff_t>(w);
        // The write position never passes the read position, so no unread cell is overwritten and
        // the order is kept.
        slots_[w++] = std::move(c);
    }
    slots_.resize(w);
}
