#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/JsonWriter.h"
#include "engine/OrderedMap.h"
#include "world/Faction.h"
#include "world/GridPos.h"

// The members of the save file's one object, gathered from the parts that
// own them. The format wants every object's keys in sorted order; the parts'
// members interleave in that order (the nations' tables stand between the
// land lists), so each part adds what it owns and the file writes them all,
// sorted, whoever added them. A member's writer runs only then, once.
class SaveSections {
public:
    using Write = std::function<void(JsonWriter&)>;

    // `write` writes the member's value (not its key).
    void add(std::string key, Write write) { members_.emplace_back(std::move(key), std::move(write)); }
    template <typename V>
    void add_value(std::string key, V value) {
        add(std::move(key), [value](JsonWriter& w) { w.value(value); });
    }

    // Every member, key and value, in key order, into the object `w` is in.
    void write_members(JsonWriter& w) {
        std::sort(members_.begin(), members_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [key, write] : members_) {
            w.key(key);
            write(w);
        }
    }

private:
    std::vector<std::pair<std::string, Write>> members_;
};

// What the parts' writers share: ids as object keys, lists of squares.
namespace save_write {

inline int id_of(int id) {
    return id;
}
inline int id_of(Faction f) {
    return faction_id(f);
}

// Integer ids travel as decimal text, which sorts "10" before "2".
template <typename K, typename V>
std::vector<std::pair<std::string, const V*>> by_id_text(const OrderedMap<K, V>& map) {
    std::vector<std::pair<std::string, const V*>> entries;
    entries.reserve(map.size());
    for (const auto& kv : map) entries.emplace_back(std::to_string(id_of(kv.first)), &kv.second);
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

// An object of the map's entries by id text, `write_value` writing each value.
template <typename K, typename V, typename F>
void id_map(JsonWriter& w, const OrderedMap<K, V>& map, F&& write_value) {
    w.begin_object();
    for (const auto& [id, value] : by_id_text(map)) {
        w.key(id);
        write_value(*value);
    }
    w.end_object();
}

// [[x, y], ...]
inline void positions(JsonWriter& w, const std::vector<GridPos>& list) {
    w.begin_array();
    for (const GridPos& p : list) {
        w.begin_array();
        w.value(p.x);
        w.value(p.y);
        w.end_array();
    }
    w.end_array();
}

}  // namespace save_write
