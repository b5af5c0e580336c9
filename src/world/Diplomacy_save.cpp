// Diplomacy: the relation table of the save file. Favour, war starts, truces
// and alliances are not in the file; a load begins them afresh.

#include <algorithm>

#include "engine/JsonValue.h"
#include "world/Diplomacy.h"
#include "world/SaveFieldRead.h"
#include "world/SaveManager.h"
#include "world/SaveSections.h"

namespace {

// Gives nullopt for text other than these three words, and load then leaves that entry out instead
// of guessing a relation.
std::optional<Relation> relation_value(const JsonValue& r) {
    if (r.equals("ally")) return Relation::Ally;
    if (r.equals("neutral")) return Relation::Neutral;
    if (r.equals("war")) return Relation::War;
    return std::nullopt;
}

}  // namespace

void Diplomacy::save(SaveSections& out) const {
    out.add("relations", [this](JsonWriter& w) {
        save_write::id_map(w, relations_, [&w](const OrderedMap<int, Relation>& row) {
            w.begin_object();
            for (const auto& [id, r] : save_write::by_id_text(row)) w.field(id, relation_key(*r));
            w.end_object();
        });
    });
}

// Returns the highest nation id met as a row or as a partner, or -1 when nothing was restored. Row
// 3 with partners 1 and 9 gives 9.
int Diplomacy::load(const JsonValue& o) {
    using namespace save_read;
    constexpr int MAX_ID = SaveManager::MAX_NATION_ID;
    constexpr int CAP = SaveManager::MAX_NATION_ENTRIES;
    int top = -1;
    int relation_entries = 0;
    for_each_id(o.value("relations"), 0, MAX_ID, CAP, [&](int a, const JsonValue& v) {
        // Checked before restore_row, so a value that is not an object creates no row.
        if (!v.is_object()) return false;
        restore_row(a);
        // CAP bounds each row, while this bounds the whole table: every relation restored so far
        // shrinks the room left for later rows.
        const int room = std::max(0, SaveManager::MAX_RELATION_ENTRIES - relation_entries);
        for_each_id(v, 0, MAX_ID, std::min(CAP, room), [&](int b, const JsonValue& r) {
            const std::optional<Relation> rel = relation_value(r);
            if (!rel) return false;
            restore_relation(a, b, *rel);
            // A partner counts as well, since it may have no row of its own.
            top = std::max(top, b);
            ++relation_entries;
            return true;
        });
        top = std::max(top, a);
        return true;
    });
    return top;
}
