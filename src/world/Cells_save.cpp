// Cells: the cells, water and lava tiles, portals and piglins of the save
// file.

#include <algorithm>
#include <memory>

#include "engine/JsonValue.h"
#include "world/Cells.h"
#include "world/CountriesRoot.h"
#include "world/Country.h"
#include "world/EndPortal.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/NetherPortal.h"
#include "world/SaveFieldRead.h"
#include "world/SaveManager.h"
#include "world/SaveSections.h"
#include "world/StructuresRoot.h"
#include "world/Tunables.h"

namespace {

constexpr int OVERWORLD = GridManager::DIM_OVERWORLD;

void cell_record(JsonWriter& w, const Country& c) {
    w.begin_object();
    w.field("dim", c.dimension());
    if (c.is_resource()) {
        w.field("is_resource", true);
        w.field("resource_type", resource_key(c.resource_type()));
    } else {
        w.field("faction_id", faction_id(c.faction()));
        w.field("is_resource", false);
        w.field("nation_id", c.nation_id());
        w.field("oxidation_level", c.oxidation_level());
        w.field("population", c.population());
    }
    w.field("x", c.grid_pos().x);
    w.field("y", c.grid_pos().y);
    w.end_object();
}

// A missing or non-numeric coordinate is 0; one out of range has no land.
std::optional<int> coord_or_zero(const JsonValue& v) {
    return v.is_double() ? save_read::as_coord(v) : 0;
}
std::optional<int> dim_or_overworld(const JsonValue& v) {
    return v.is_double() ? save_read::as_int(v, 0, GridManager::DIM_COUNT - 1) : OVERWORLD;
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

}  // namespace

void Cells::save(SaveSections& out) const {
    GridManager& grid = game_.grid();
    out.add("cells", [&grid](JsonWriter& w) {
        w.begin_array();
        for (int dim = 0; dim < GridManager::DIM_COUNT; ++dim)
            for (const auto& kv : grid.get_grid_for_dim(dim))
                if (const Country* c = kv.second.get()) cell_record(w, *c);
        w.end_array();
    });
    out.add("end_portals", [&grid](JsonWriter& w) { save_write::positions(w, grid.collect_end_portal_positions()); });
    out.add("piglins", [&grid](JsonWriter& w) {
        w.begin_array();
        for (const GridManager::PiglinPlace& p : grid.collect_piglin_positions()) {
            w.begin_array();
            w.value(p.pos.x);
            w.value(p.pos.y);
            w.value(p.dim);
            w.end_array();
        }
        w.end_array();
    });
    out.add("portals", [&grid](JsonWriter& w) { save_write::positions(w, grid.collect_portal_positions()); });
}

// A water or lava tile placed as it was saved. The ordinary placement would
// let it react with the cells restored around it (water and lava turning to
// obsidian, lava blowing up soul sand), so a load would not give back the
// world that was saved.
Country* Cells::restore_tile(int dim, GridPos pos, ResourceType type) {
    std::unique_ptr<Country> tile = make_cell(dim, pos);
    if (!tile) return nullptr;
    tile->setup_resource(pos, type);
    Country* c = countries_root_->add(std::move(tile));
    game_.grid().set_cell_in_dim(dim, pos.x, pos.y, c);
    return c;
}

int Cells::load(const JsonValue& o, int faction_count) {
    const int top = load_cells(o.value("cells"), faction_count);
    if (structures_root_) load_structures(o);
    return top;
}

int Cells::load_cells(const JsonValue& v, int faction_count) {
    using namespace save_read;
    int top = -1;
    if (!v.is_array()) return top;
    GridManager& grid = game_.grid();
    // The reading of the cells built goes back every few thousand, so the
    // world grows as the document shrinks, not on top of all of it.
    constexpr int FORGET_EVERY = 4096;
    JsonValue unforgotten;
    int since = 0;
    for (const JsonValue r : v.elements()) {
        if (since == 0) unforgotten = r;
        if (++since > FORGET_EVERY) {
            v.forget(unforgotten, r);
            unforgotten = r;
            since = 1;
        }
        if (!r.is_object()) continue;
        const std::optional<int> dim = dim_or_overworld(r.value("dim"));
        const std::optional<int> x = coord_or_zero(r.value("x"));
        const std::optional<int> y = coord_or_zero(r.value("y"));
        if (!dim || !x || !y) continue;
        if (*dim != grid.current_dimension()) grid.switch_dimension(*dim);
        const GridPos pos(*x, *y);

        if (r.value("is_resource").to_bool(false)) {
            const bool lava = r.value("resource_type").equals("lava");
            restore_tile(*dim, pos, lava ? ResourceType::Lava : ResourceType::Water);
            continue;
        }
        const int fid = int_or(r.value("faction_id"), 0, 0, faction_count - 1);
        const int nid = int_or(r.value("nation_id"), 0, 0, SaveManager::MAX_NATION_ID);
        Country* c = spawn_country(pos, faction_from_id(fid), nid);
        if (!c) continue;
        top = std::max(top, nid);
        c->set_population(
            as_real(r.value("population"), SaveManager::MAX_POPULATION).value_or(tune::growth::START_POPULATION));
        c->set_oxidation_level(int_or(r.value("oxidation_level"), 0, 0, tune::passives::MAX_OXIDATION));
        if (c->faction() == Faction::Copper) c->update_copper_visual();
        c->update_label();
    }
    if (since > 0) v.forget(unforgotten);
    if (grid.current_dimension() != OVERWORLD) grid.switch_dimension(OVERWORLD);
    return top;
}

void Cells::load_structures(const JsonValue& o) {
    using namespace save_read;
    GridManager& grid = game_.grid();
    StructuresRoot* root = structures_root_.data();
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
