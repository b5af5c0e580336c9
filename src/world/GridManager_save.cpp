// GridManager: the land of the three dimensions and the overworld's size and
// bounds in the save file.

#include "engine/JsonValue.h"
#include "world/GridManager.h"
#include "world/SaveFieldRead.h"
#include "world/SaveManager.h"
#include "world/SaveSections.h"

namespace {

constexpr int OVERWORLD = GridManager::DIM_OVERWORLD;

// The overworld from its list, else from the bounds rectangle that files
// without a list carry, else the rectangle begin_load made stays.
void restore_overworld(GridManager& grid, const JsonValue& o) {
    using namespace save_read;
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

}  // namespace

void GridManager::save(SaveSections& out) {
    // The top-level size and bounds always describe the overworld; while
    // another dimension is in view its stored bounds are the live ones.
    const Bounds over = bounds_for_dim(OVERWORLD).value_or(Bounds{});
    const auto land = [this](int dim) {
        return [this, dim](JsonWriter& w) { save_write::positions(w, get_valid_cells_for_dim(dim).to_vector()); };
    };
    out.add("end_valid_cells", land(DIM_END));
    out.add_value("grid_height", over.height);
    out.add_value("grid_width", over.width);
    out.add_value("max_x", over.max_x);
    out.add_value("max_y", over.max_y);
    out.add_value("min_x", over.min_x);
    out.add_value("min_y", over.min_y);
    out.add("nether_valid_cells", land(DIM_NETHER));
    out.add("valid_cells", land(OVERWORLD));
}

void GridManager::load_land(const JsonValue& o) {
    if (current_dimension() != OVERWORLD) switch_dimension(OVERWORLD);
    restore_overworld(*this, o);
    for (const auto& [dim, key] :
         {std::pair{DIM_NETHER, "nether_valid_cells"}, std::pair{DIM_END, "end_valid_cells"}}) {
        const std::vector<GridPos> land = save_read::position_list(o.value(key), SaveManager::MAX_LAND_PER_DIM);
        if (land.empty()) continue;
        switch_dimension(dim);
        restore_valid_cells(land);
        switch_dimension(OVERWORLD);
    }
}
