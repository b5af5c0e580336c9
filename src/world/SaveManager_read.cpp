// SaveManager: reading a slot back, for the slot list and for a load.
//
// Everything here treats the file as outside input. A value of the wrong
// type reads as missing and takes its default; a number outside the limits
// of SaveManager.h does the same, except that a position or a dimension out
// of range drops its record, since no land can lie there.

#include <QFile>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/JsonReader.h"
#include "engine/JsonSkim.h"
#include "world/Chronicle.h"
#include "world/CountriesRoot.h"
#include "world/Country.h"
#include "world/EndPortal.h"
#include "world/FactionData.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/HistoryRecorder.h"
#include "world/NetherPortal.h"
#include "world/NewWorld.h"
#include "world/ReplaySave.h"
#include "world/SaveManager.h"
#include "world/Services.h"
#include "world/Settings.h"
#include "world/StructuresRoot.h"
#include "world/Tunables.h"

namespace {

constexpr int OVERWORLD = GridManager::DIM_OVERWORLD;

// Every number is a real, cut toward zero where an integer is meant.
std::optional<int> as_int(const JsonValue& v, double lo, double hi) {
    if (!v.is_double()) return std::nullopt;
    const double d = std::trunc(v.to_double());
    if (!(d >= lo && d <= hi)) return std::nullopt;
    return static_cast<int>(d);
}

int int_or(const JsonValue& v, int fallback, double lo = INT_MIN, double hi = INT_MAX) {
    return as_int(v, lo, hi).value_or(fallback);
}

std::optional<double> as_real(const JsonValue& v, double limit) {
    if (!v.is_double()) return std::nullopt;
    const double d = v.to_double();
    if (!std::isfinite(d) || std::abs(d) > limit) return std::nullopt;
    return d;
}

// Integer ids travel as decimal text in object keys.
std::optional<int> as_key(const QString& key, int lo, int hi) {
    bool ok = false;
    const int v = key.toInt(&ok, 10);
    if (!ok || v < lo || v > hi) return std::nullopt;
    return v;
}

std::optional<int> as_coord(const JsonValue& v) {
    return as_int(v, -SaveManager::MAX_COORD, SaveManager::MAX_COORD);
}

// A missing or non-numeric coordinate is 0; one out of range has no land.
std::optional<int> coord_or_zero(const JsonValue& v) {
    return v.is_double() ? as_coord(v) : 0;
}
std::optional<int> dim_or_overworld(const JsonValue& v) {
    return v.is_double() ? as_int(v, 0, GridManager::DIM_COUNT - 1) : OVERWORLD;
}

std::optional<GridPos> as_pos(const JsonValue& v) {
    if (!v.is_array() || v.size() < 2) return std::nullopt;
    const std::optional<int> x = as_coord(v.at(0));
    const std::optional<int> y = as_coord(v.at(1));
    if (!x || !y) return std::nullopt;
    return GridPos(*x, *y);
}

// The well-formed [x, y] entries of an array, at most `cap` of them.
std::vector<GridPos> position_list(const JsonValue& v, int cap) {
    std::vector<GridPos> out;
    if (v.is_array()) out.reserve(static_cast<std::size_t>(std::min(v.size(), cap)));
    for (const JsonValue e : v.elements()) {
        if (static_cast<int>(out.size()) >= cap) break;
        if (const std::optional<GridPos> p = as_pos(e)) out.push_back(*p);
    }
    return out;
}

void restore_land_of(GridManager& grid, int dim, const std::vector<GridPos>& land) {
    grid.switch_dimension(dim);
    grid.restore_valid_cells(land);
    grid.switch_dimension(OVERWORLD);
}

// The overworld from its list, else from the bounds rectangle that files
// without a list carry, else the rectangle begin_load made stays.
void restore_overworld(GridManager& grid, const JsonValue& o) {
    const std::vector<GridPos> land = position_list(o.value("valid_cells"), SaveManager::MAX_LAND_PER_DIM);
    if (!land.empty()) {
        grid.restore_valid_cells(land);
        return;
    }
    const std::optional<int> min_x = as_coord(o.value("min_x"));
    if (!min_x) return;
    const int min_y = as_coord(o.value("min_y")).value_or(0);
    const int max_x = as_coord(o.value("max_x")).value_or(grid.grid_width() - 1);
    const int max_y = as_coord(o.value("max_y")).value_or(grid.grid_height() - 1);
    const std::int64_t w = std::int64_t(max_x) - *min_x + 1;
    const std::int64_t h = std::int64_t(max_y) - min_y + 1;
    std::vector<GridPos> rect;
    if (w > 0 && h > 0) {
        if (w * h > SaveManager::MAX_LAND_PER_DIM) return;
        rect.reserve(static_cast<std::size_t>(w * h));
        for (int x = *min_x; x <= max_x; ++x)
            for (int y = min_y; y <= max_y; ++y) rect.emplace_back(x, y);
    }
    grid.restore_valid_cells(rect);
}

// The recipe of a generated world, whole or not at all: a reset from half a
// recipe would lay land the world never had.
std::optional<LandRecipe> land_recipe(const JsonValue& v) {
    if (!v.is_object()) return std::nullopt;
    const std::optional<LandKind> kind = LandGenerator::kind_from_name(v.value("kind").to_string());
    if (!kind || !NewWorld::is_generated(*kind)) return std::nullopt;
    bool seed_ok = false;
    const JsonValue seed_text = v.value("seed");
    const std::uint64_t seed = seed_text.is_string() ? seed_text.to_string().toULongLong(&seed_ok, 10) : 0;
    const std::optional<int> width = as_int(v.value("width"), 1, LandGenerator::MAX_SIDE);
    const std::optional<int> height = as_int(v.value("height"), 1, LandGenerator::MAX_SIDE);
    const JsonValue share = v.value("share");
    const double s = share.to_double(-1.0);
    if (!seed_ok || !width || !height || !(s >= LandGenerator::MIN_SHARE && s <= LandGenerator::MAX_SHARE))
        return std::nullopt;
    return LandRecipe{*kind, *width, *height, s, seed};
}

std::optional<Relation> relation_value(const JsonValue& r) {
    if (r.equals("ally")) return Relation::Ally;
    if (r.equals("neutral")) return Relation::Neutral;
    if (r.equals("war")) return Relation::War;
    return std::nullopt;
}

// Walks an object's entries whose key is an id in [lo, hi], at most `cap`.
template <typename F>
void for_each_id(const JsonValue& v, int lo, int hi, int cap, F&& fn) {
    const JsonValue::Range members = v.members();
    int taken = 0;
    for (auto it = members.begin(); it != members.end() && taken < cap; ++it) {
        const std::optional<int> id = as_key(it.key(), lo, hi);
        if (!id) continue;
        if (fn(*id, it.value())) ++taken;
    }
}

// Returns the largest nation id the tables mention, -1 when none.
int restore_nation_tables(GameManager& game, const JsonValue& o, int faction_count) {
    constexpr int MAX_ID = SaveManager::MAX_NATION_ID;
    constexpr int CAP = SaveManager::MAX_NATION_ENTRIES;
    const int last_faction = faction_count - 1;
    int top = -1;
    auto seen = [&top](int id) { top = std::max(top, id); };

    for_each_id(o.value("nation_faction"), 0, MAX_ID, CAP, [&](int id, const JsonValue& v) {
        const std::optional<int> f = as_int(v, 0, last_faction);
        if (!f) return false;
        game.nations().register_nation(id, faction_from_id(*f));
        seen(id);
        return true;
    });
    for_each_id(o.value("nation_names"), 0, MAX_ID, CAP, [&](int id, const JsonValue& v) {
        if (!v.is_string()) return false;
        game.nations().set_name(id, v.to_string().left(SaveManager::MAX_TEXT_LENGTH));
        seen(id);
        return true;
    });
    for_each_id(o.value("faction_nation"), 0, last_faction, CAP, [&](int f, const JsonValue& v) {
        const std::optional<int> nid = as_int(v, 0, MAX_ID);
        if (!nid) return false;
        game.nations().set_faction_nation(faction_from_id(f), *nid);
        seen(*nid);
        return true;
    });
    int relation_entries = 0;
    for_each_id(o.value("relations"), 0, MAX_ID, CAP, [&](int a, const JsonValue& v) {
        if (!v.is_object()) return false;
        Diplomacy& diplomacy = game.diplomacy();
        diplomacy.restore_row(a);
        const int room = std::max(0, SaveManager::MAX_RELATION_ENTRIES - relation_entries);
        for_each_id(v, 0, MAX_ID, std::min(CAP, room), [&](int b, const JsonValue& r) {
            const std::optional<Relation> rel = relation_value(r);
            if (!rel) return false;
            diplomacy.restore_relation(a, b, *rel);
            seen(b);
            ++relation_entries;
            return true;
        });
        seen(a);
        return true;
    });
    for_each_id(o.value("emerald_wealth"), 0, MAX_ID, CAP, [&](int id, const JsonValue& v) {
        const std::optional<double> w = as_real(v, SaveManager::MAX_WEALTH);
        if (!w) return false;
        game.nations().set_wealth(id, *w);
        seen(id);
        return true;
    });
    return top;
}

// A water or lava tile placed as it was saved. The ordinary placement would
// let it react with the cells restored around it (water and lava turning to
// obsidian, lava blowing up soul sand), so a load would not give back the
// world that was saved.
Country* restore_tile(GameManager& game, int dim, GridPos pos, ResourceType type) {
    CountriesRoot* root = game.countries_root();
    if (!root || !game.grid().is_cell_empty_in_dim(dim, pos)) return nullptr;
    auto tile = std::make_unique<Country>(game, dim);
    tile->setup_resource(pos, type);
    Country* c = root->add(std::move(tile));
    game.grid().set_cell_in_dim(dim, pos.x, pos.y, c);
    return c;
}

// Returns the largest nation id among the cells placed, -1 when none.
int restore_cells(GameManager& game, const JsonValue& v, int faction_count) {
    int top = -1;
    if (!v.is_array()) return top;
    GridManager& grid = game.grid();
    for (const JsonValue r : v.elements()) {
        if (!r.is_object()) continue;
        const std::optional<int> dim = dim_or_overworld(r.value("dim"));
        const std::optional<int> x = coord_or_zero(r.value("x"));
        const std::optional<int> y = coord_or_zero(r.value("y"));
        if (!dim || !x || !y) continue;
        if (*dim != grid.current_dimension()) grid.switch_dimension(*dim);
        const GridPos pos(*x, *y);

        if (r.value("is_resource").to_bool(false)) {
            const bool lava = r.value("resource_type").equals("lava");
            restore_tile(game, *dim, pos, lava ? ResourceType::Lava : ResourceType::Water);
            continue;
        }
        const int fid = int_or(r.value("faction_id"), 0, 0, faction_count - 1);
        const int nid = int_or(r.value("nation_id"), 0, 0, SaveManager::MAX_NATION_ID);
        Country* c = game.spawn_country(pos, faction_from_id(fid), nid);
        if (!c) continue;
        top = std::max(top, nid);
        c->set_population(
            as_real(r.value("population"), SaveManager::MAX_POPULATION).value_or(tune::growth::START_POPULATION));
        c->set_oxidation_level(int_or(r.value("oxidation_level"), 0, 0, tune::passives::MAX_OXIDATION));
        if (c->faction() == Faction::Copper) c->update_copper_visual();
        c->update_label();
    }
    if (grid.current_dimension() != OVERWORLD) grid.switch_dimension(OVERWORLD);
    return top;
}

// A forced pair on top of another structure would orphan the one beneath:
// the grid keeps only the newest, and the older pair could never be cleared.
bool footprint_free(GridManager& grid, GridPos pos, int w, int h, int partner_dim) {
    for (int gx = 0; gx < w; ++gx)
        for (int gy = 0; gy < h; ++gy) {
            const GridPos p = pos + GridPos(gx, gy);
            if (grid.is_cell_structure_in_dim(OVERWORLD, p.x, p.y) ||
                grid.is_cell_structure_in_dim(partner_dim, p.x, p.y))
                return false;
        }
    return true;
}

void restore_structures(GridManager& grid, StructuresRoot* root, const JsonValue& o) {
    for (const GridPos& p : position_list(o.value("portals"), SaveManager::MAX_PORTALS))
        if (footprint_free(grid, p, NetherPortal::WIDTH, NetherPortal::HEIGHT, GridManager::DIM_NETHER))
            grid.spawn_portal_pair(p, root, true);
    for (const GridPos& p : position_list(o.value("end_portals"), SaveManager::MAX_PORTALS))
        if (footprint_free(grid, p, EndPortal::WIDTH, EndPortal::HEIGHT, GridManager::DIM_END))
            grid.spawn_end_portal_pair(p, root, true);

    int taken = 0;
    for (const JsonValue e : o.value("piglins").elements()) {
        if (taken >= SaveManager::MAX_PIGLINS) break;
        const std::optional<GridPos> pos = as_pos(e);
        if (!pos) continue;
        // Two elements: a save from before the piglins had dimensions.
        const std::optional<int> dim = dim_or_overworld(e.at(2));
        if (!dim) continue;
        ++taken;
        if (*dim != grid.current_dimension()) grid.switch_dimension(*dim);
        // One piglin a square: a second would outlive its registry entry.
        if (grid.get_piglins_for_dim(*dim).contains(*pos)) continue;
        grid.spawn_piglin(*pos, root, true);
    }
    if (grid.current_dimension() != OVERWORLD) grid.switch_dimension(OVERWORLD);
}

}  // namespace

SaveManager::ReadError SaveManager::read_file(const QString& relative, JsonReader& out) const {
    if (relative.isEmpty()) return ReadError::Open;
    QFile file(services_.user_data().path(relative));
    if (!file.open(QIODevice::ReadOnly)) return ReadError::Open;
    if (file.size() > MAX_FILE_BYTES) return ReadError::Format;
    // Read with a ceiling as well: a device file reports no size. The room
    // the reader looks into past the end comes with the buffer.
    const std::optional<QByteArray> bytes = UserData::read_capped(file, MAX_FILE_BYTES, JsonReader::PADDING);
    if (!bytes) return ReadError::Format;
    if (!text_refusal(*bytes).isEmpty()) return ReadError::Format;
    if (!out.parse(*bytes) || !out.root().is_object()) return ReadError::Format;
    return ReadError::None;
}

SlotSummary SaveManager::summary_from(const JsonValue& o) {
    SlotSummary s;
    const JsonValue at = o.value("saved_at");
    s.saved_at = at.is_string() ? at.to_string().left(MAX_TEXT_LENGTH) : QStringLiteral("?");
    s.cycle_number = int_or(o.value("cycle_number"), 1);
    s.grid_width = int_or(o.value("grid_width"), 20, 1, MAX_GRID_SIDE);
    s.grid_height = int_or(o.value("grid_height"), 20, 1, MAX_GRID_SIDE);
    // begin_load builds this rectangle in all three dimensions.
    if (std::int64_t(s.grid_width) * s.grid_height > MAX_LAND_PER_DIM) s.grid_width = s.grid_height = 20;
    s.nation_count = int_or(o.value("nation_count"), 0, 0, INT_MAX);
    return s;
}

std::optional<SlotSummary> SaveManager::summary_of(const QString& relative) const {
    // The slot list asks this of every slot and backup: the file is checked
    // as a load would read it, but skimmed in pieces, and only the summary's
    // fields are kept (a parse holds some five times a large file).
    if (relative.isEmpty()) return std::nullopt;
    QFile file(services_.user_data().path(relative));
    if (!file.open(QIODevice::ReadOnly) || file.size() > MAX_FILE_BYTES) return std::nullopt;
    TextCounts counts;
    // Six bytes at most for each character of the longest text kept.
    JsonSkim skim({"cycle_number", "grid_height", "grid_width", "nation_count", "saved_at"}, 6 * MAX_TEXT_LENGTH);
    const bool read = skim.object([&file, &counts](char* into, std::int64_t room) -> std::int64_t {
        const qint64 n = file.read(into, room);
        if (n > 0) counts.add(into, n);
        return counts.bytes > MAX_FILE_BYTES ? -1 : n;
    });
    JsonReader doc;
    if (!read || !counts.refusal().isEmpty() || !doc.parse(skim.kept()) || !doc.root().is_object())
        return std::nullopt;
    return summary_from(doc.root());
}

void SaveManager::load_into_game(int slot) {
    Log& log = services_.log();
    // The document begin_load read, while the file is still the one it read.
    KeptRead kept = std::exchange(kept_read_, KeptRead{});
    std::unique_ptr<JsonReader> doc;
    if (kept.doc && kept.slot == slot && file_stamp(slot) == kept.stamp) doc = std::move(kept.doc);
    kept.doc.reset();
    if (!doc) {
        doc = std::make_unique<JsonReader>();
        switch (read_slot(slot, *doc)) {
            case ReadError::Open:
                log.warn(QStringLiteral("读档失败,存档文件打不开"));
                return;
            case ReadError::Format:
                log.warn(QStringLiteral("读档失败,存档格式不对"));
                return;
            case ReadError::None:
                break;
        }
    }
    const JsonValue o = doc->root();

    GridManager& grid = services_.grid();
    GameManager& game = services_.game();
    const int faction_count = services_.factions().get_faction_count();
    if (grid.current_dimension() != OVERWORLD) grid.switch_dimension(OVERWORLD);

    game.reset_game_state();
    services_.settings().set_cycle_number(int_or(o.value("cycle_number"), 1));

    restore_overworld(grid, o);
    for (const auto& [dim, key] : {std::pair{GridManager::DIM_NETHER, "nether_valid_cells"},
                                   std::pair{GridManager::DIM_END, "end_valid_cells"}}) {
        const std::vector<GridPos> land = position_list(o.value(key), MAX_LAND_PER_DIM);
        if (!land.empty()) restore_land_of(grid, dim, land);
    }

    // Anything unusable leaves the reset to the rectangle of the bounds, as
    // for a plain world.
    if (const std::optional<LandRecipe> recipe = land_recipe(o.value("land")))
        services_.new_world().adopt(*recipe);
    else
        services_.new_world().forget();

    const int table_top = restore_nation_tables(game, o, faction_count);
    game.nations().set_next_nation_id(int_or(o.value("next_nation_id"), 0, 0, MAX_NATION_ID));
    const int cell_top = restore_cells(game, o.value("cells"), faction_count);
    // A file that lost its counter must not hand out an id already in use:
    // the next nation placed would merge with an old one.
    game.nations().set_next_nation_id(std::max(game.nations().next_nation_id(), std::max(table_top, cell_top) + 1));

    if (StructuresRoot* root = game.structures_root()) restore_structures(grid, root, o);
    // Last: the world is whole whatever the history holds.
    if (const QString why = HistorySave::read(o.value("history"), services_.history()); !why.isEmpty())
        log.warn(QStringLiteral("读档: 存档里的历史记录不对(") + why + QStringLiteral("),历史从这次读档重新开始记录"));
    // A file from before the chronicle has none: its chronicle starts here.
    services_.chronicle().read(o.value("chronicle"));
    if (const QString why = ReplaySave::read(o.value("replay"), services_.replay()); !why.isEmpty())
        log.warn(QStringLiteral("读档: 存档里的回放不对(") + why + QStringLiteral("),回放从这次读档重新开始记录"));

    log.info(slot == AUTOSAVE_SLOT
                 ? QStringLiteral("[存档] 已从自动存档读取存档")
                 : QStringLiteral("[存档] 已从槽位") + QString::number(slot) + QStringLiteral("读取存档"));
}
