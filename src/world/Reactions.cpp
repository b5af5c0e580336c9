/*
 * Swaps or clears cells when the land itself changes them, and logs what happened. A new water or
 * lava tile is tested against its neighbours and may end in an explosion or an obsidian cell. The
 * other conversions hand a cell to replace_cell_in_own_dimension together with the nation that
 * nation_for_faction gives for the new faction. After a replacement the code works with the
 * returned cell and leaves the old pointer alone.
 */
#include "world/Reactions.h"

#include <QCoreApplication>

#include "engine/Log.h"
#include "world/CachedText.h"
#include "world/CellHandle.h"
#include "world/Country.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/Services.h"
#include "world/Tunables.h"

// result is written only when the answer is true; on false the caller's value is untouched and the
// tile can be laid as usual.
bool Reactions::resource_tile_reaction(int dim, GridPos grid_pos, ResourceType resource_type, Country*& result) {
    GridManager& g = game_.grid();
    const std::vector<GridPos> neighbors = g.get_neighbors_in_dim(dim, grid_pos.x, grid_pos.y);

    // Soul fire first: lava touching soul-sand land blows up instead of
    // settling, whatever water lies next to it.
    if (resource_type == ResourceType::Lava) {
        for (const GridPos& n : neighbors) {
            const Country* c = g.get_cell_in_dim(dim, n);
            // Goes by the faction of the owning nation. Resource tiles are passed over first, so
            // only a nation's land sets off the blast.
            if (c && !c->is_resource() && game_.nations().faction_of(c->nation_id()) == Faction::SoulSand) {
                soul_fire_explosion(dim, grid_pos);
                result = nullptr;
                return true;
            }
        }
    }

    const ResourceType opposite = opposite_resource(resource_type);
    for (const GridPos& n : neighbors) {
        const Country* c = g.get_cell_in_dim(dim, n);
        if (!c || !c->is_resource() || c->resource_type() != opposite) continue;
        game_.services().log().info(
            QCoreApplication::translate("Reactions", "[反应] 岩浆与水在%1相遇,生成了新的黑曜石地块")
                .arg(grid_pos.to_string()));
        const int obsidian = game_.nation_for_faction(Faction::Obsidian);
        // The other tile stays until its own lifetime ends.
        result = game_.cells().spawn_country_in_dim(dim, grid_pos, Faction::Obsidian, obsidian);
        // Returns at the first opposite tile, so several of them around the square still make one
        // obsidian cell.
        return true;
    }
    return false;
}

int Reactions::soul_fire_explosion(int dim, GridPos center) {
    GridManager& g = game_.grid();
    int cleared = 0;
    // A 4 x 4 block with the lava square in its third row and column, so the
    // coal cell that dropped the lava is always caught in it.
    constexpr int before = tune::reactions::SOUL_FIRE_BLOCK / 2;
    // The square itself accounts for the 1. A block of 4 gives 2 before and 1 after, so a centre
    // at x = 10 covers 8 to 11.
    constexpr int after = tune::reactions::SOUL_FIRE_BLOCK - before - 1;
    for (int y = center.y - before; y <= center.y + after; ++y) {
        for (int x = center.x - before; x <= center.x + after; ++x) {
            if (!g.is_valid_cell_in_dim(dim, x, y)) continue;
            // Looked up afresh for every square, so no cell pointer is held across a die() call.
            // Nation cells and resource tiles are cleared alike; squares off the map or empty do
            // not count.
            Country* c = g.get_cell_in_dim(dim, x, y);
            if (!c) continue;
            c->die();
            ++cleared;
        }
    }
    game_.services().log().info(QCoreApplication::translate(
        "Reactions", "[反应] 灵魂沙的领土与煤炭的岩浆相遇,剧烈爆炸!周围4×4范围内%n格地块被夷平", nullptr, cleared));
    return cleared;
}

// Does not check that the cell is obsidian; choosing the right cells is up to the caller.
void Reactions::convert_obsidian_to_crying(Country* cell) {
    if (!cell || cell->is_gone() || cell->is_resource()) return;
    const int crying = game_.nation_for_faction(Faction::CryingObsidian);
    Country* fresh = game_.cells().replace_cell_in_own_dimension(cell, Faction::CryingObsidian, crying);
    if (!fresh) return;
    static const CachedText weeps("Reactions", QT_TRANSLATE_NOOP("Reactions", "😭 黑曜石在雨中渐渐化为哭泣的黑曜石!"));
    // Built once, on the first conversion. The %1 and %2 stay in the cached text and are filled in
    // for each log line.
    static const CachedText soaked(
        "Reactions", QT_TRANSLATE_NOOP("Reactions", "[天气] 黑曜石在%1 被雨水浸润,质变成了哭泣的黑曜石,并入国家%2"));
    fresh->spawn_floating_text(weeps.get(), Rgb{0.5, 0.65, 1.0});
    game_.services().log().info(soaked.get().arg(fresh->grid_pos().to_string()).arg(crying));
}

int Reactions::revert_crying_obsidian_nation(int crying_nation_id) {
    const std::vector<Country*> cells = game_.cells().nation_cells(crying_nation_id);
    // Leaves before nation_for_faction is asked and before anything is logged.
    if (cells.empty()) return 0;
    // Handles are taken for the whole nation before the first replacement, because the loop
    // changes the very cells it walks over. One whose cell is gone by its turn gives null and is
    // skipped.
    std::vector<CellHandle> handles(cells.begin(), cells.end());
    const int obsidian = game_.nation_for_faction(Faction::Obsidian);
    int handled = 0;
    for (const CellHandle& h : handles) {
        Country* c = h.get();
        if (!c) continue;
        game_.cells().replace_cell_in_own_dimension(c, Faction::Obsidian, obsidian);
        ++handled;
    }
    game_.services().log().info(
        QCoreApplication::translate(
            "Reactions", "[反应] 哭泣的黑曜石国家%1 被煤炭的烈焰重新点燃,全境%n格瞬间打回原形,变回普通黑曜石国家%2",
            nullptr, handled)
            .arg(crying_nation_id)
            .arg(obsidian));
    return handled;
}

// Follows the same steps as convert_obsidian_to_crying. The dimension is not checked here, so the
// caller must pick cells that are in the nether.
void Reactions::convert_coal_to_diamond_in_nether(Country* cell) {
    if (!cell || cell->is_gone() || cell->is_resource()) return;
    const int diamond = game_.nation_for_faction(Faction::Diamond);
    Country* fresh = game_.cells().replace_cell_in_own_dimension(cell, Faction::Diamond, diamond);
    if (!fresh) return;
    static const CachedText glitters("Reactions", QT_TRANSLATE_NOOP("Reactions", "💎 煤炭在地狱渐渐化为钻石!"));
    static const CachedText baked(
        "Reactions",
        QT_TRANSLATE_NOOP("Reactions", "[地狱] 煤炭块在%1 经过地狱高温洗礼,质变成了钻石块,并入钻石国家%2"));
    fresh->spawn_floating_text(glitters.get(), Rgb{0.55, 0.9, 1.0});
    game_.services().log().info(baked.get().arg(fresh->grid_pos().to_string()).arg(diamond));
}
