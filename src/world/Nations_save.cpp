// Nations: the nation tables of the save file.

#include <algorithm>
#include <memory>

#include "engine/JsonValue.h"
#include "world/Nations.h"
#include "world/SaveFieldRead.h"
#include "world/SaveManager.h"
#include "world/SaveSections.h"

namespace {

// Every record, in the order of its id's text; each table writes the
// records that hold its field.
using Rows = std::vector<std::pair<std::string, const NationState*>>;

// Gives each row to write_entry, which writes nothing for a record without its field. A table with
// no entries still comes out as an empty object.
template <typename F>
void table(JsonWriter& w, const Rows& rows, F&& write_entry) {
    w.begin_object();
    for (const auto& [id, state] : rows) write_entry(w, id, *state);
    w.end_object();
}

}  // namespace

void Nations::save(SaveSections& out) const {
    // Shared by the three tables, sorted once.
    const auto rows = std::make_shared<const Rows>(save_write::by_id_text(states_));
    // The writer holds a share of the rows, so they outlive this call if it runs later. The rows
    // still point into states_, so no record may be moved or erased before the writing is done.
    out.add("emerald_wealth", [rows](JsonWriter& w) {
        table(w, *rows, [](JsonWriter& w, const std::string& id, const NationState& s) {
            if (s.wealth) w.field(id, *s.wealth);
        });
    });
    out.add("faction_nation",
            [this](JsonWriter& w) { save_write::id_map(w, faction_nation_, [&w](int id) { w.value(id); }); });
    out.add_value("nation_count", static_cast<int>(registered_count_));
    out.add("nation_faction", [rows](JsonWriter& w) {
        table(w, *rows, [](JsonWriter& w, const std::string& id, const NationState& s) {
            // A record made by a name or a cooldown alone has no faction to write.
            if (s.registered) w.field(id, faction_id(s.faction));
        });
    });
    out.add("nation_names", [rows](JsonWriter& w) {
        table(w, *rows, [](JsonWriter& w, const std::string& id, const NationState& s) {
            if (s.name) w.field(id, *s.name);
        });
    });
    out.add_value("next_nation_id", next_nation_id_);
}

int Nations::load(const JsonValue& o, int faction_count) {
    using namespace save_read;
    constexpr int MAX_ID = SaveManager::MAX_NATION_ID;
    constexpr int CAP = SaveManager::MAX_NATION_ENTRIES;
    // Factions are numbered from 0, so with 3 of them the largest accepted is 2.
    const int last_faction = faction_count - 1;
    int top = -1;
    auto seen = [&top](int id) { top = std::max(top, id); };

    // Factions are read first, so a registered nation's record is made by its registration and the
    // later tables fill it in. In each table a bad value is refused before it changes a record or
    // counts towards top.
    for_each_id(o.value("nation_faction"), 0, MAX_ID, CAP, [&](int id, const JsonValue& v) {
        const std::optional<int> f = as_int(v, 0, last_faction);
        if (!f) return false;
        register_nation(id, faction_from_id(*f));
        seen(id);
        return true;
    });
    for_each_id(o.value("nation_names"), 0, MAX_ID, CAP, [&](int id, const JsonValue& v) {
        if (!v.is_string()) return false;
        // A name that is too long is cut, not refused.
        set_name(id, v.to_string().left(SaveManager::MAX_TEXT_LENGTH));
        seen(id);
        return true;
    });
    for_each_id(o.value("faction_nation"), 0, last_faction, CAP, [&](int f, const JsonValue& v) {
        const std::optional<int> nid = as_int(v, 0, MAX_ID);
        if (!nid) return false;
        set_faction_nation(faction_from_id(f), *nid);
        // Here the key is a faction and the value is the nation, so the value counts towards top.
        seen(*nid);
        return true;
    });
    for_each_id(o.value("emerald_wealth"), 0, MAX_ID, CAP, [&](int id, const JsonValue& v) {
        const std::optional<double> w = as_real(v, SaveManager::MAX_WEALTH);
        if (!w) return false;
        set_wealth(id, *w);
        seen(id);
        return true;
    });
    // Not compared with top here; the caller receives top and can do so.
    set_next_nation_id(int_or(o.value("next_nation_id"), 0, 0, MAX_ID));
    return top;
}
