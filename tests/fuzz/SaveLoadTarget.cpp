#include "SaveLoadTarget.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "world/CountriesRoot.h"
#include "world/Country.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/SaveManager.h"
#include "world/Services.h"
#include "world/StructuresRoot.h"

namespace {

[[noreturn]] void disagree(const char* what, int dim, GridPos p) {
    std::fprintf(stderr, "grid and cells disagree: %s (dimension %d, square %d, %d)\n", what, dim, p.x, p.y);
    std::fflush(stderr);
    std::abort();
}

// Every live cell stands on land of its own dimension and is what the grid
// names there, through the fast occupants and the map alike; every handle
// of the grid's maps that still names a live cell names one of the
// container, on that square; and every nation's index holds exactly its
// live cells.
void check_agreement(GridManager& grid, CountriesRoot& root) {
    std::vector<Country*> live;
    std::unordered_map<int, std::size_t> per_nation;
    root.for_each([&](Country* c) { live.push_back(c); });
    if (live.size() != root.size()) disagree("the container's count is not its cells", -1, {});

    std::size_t named = 0;
    for (int dim = 0; dim < GridManager::DIM_COUNT; ++dim) {
        for (const auto& [pos, handle] : grid.get_grid_for_dim(dim)) {
            Country* c = handle.get();
            if (!c) continue;  // a stale handle reads as gone, as it should
            ++named;
            if (!root.contains(c)) disagree("the grid names a cell outside the container", dim, pos);
            if (c->dimension() != dim || !(c->grid_pos() == pos))
                disagree("the grid names a cell of another square", dim, pos);
        }
    }
    if (named != live.size()) disagree("the grid names more or fewer cells than live", -1, {});

    for (Country* c : live) {
        const int dim = c->dimension();
        const GridPos p = c->grid_pos();
        if (c->is_gone()) disagree("a gone cell is still in the container", dim, p);
        if (!GridManager::is_dimension(dim)) disagree("a cell outside every dimension", dim, p);
        if (!grid.is_valid_cell_in_dim(dim, p.x, p.y)) disagree("a cell off the land", dim, p);
        const int known = grid.known_nation_in_dim(dim, p);
        if (known != -1 && known != c->nation_id()) disagree("the occupants hold another nation", dim, p);
        if (known != -1 && grid.known_faction_in_dim(dim, p) != (c->is_resource() ? Faction::None : c->faction()))
            disagree("the occupants hold another faction", dim, p);
        if (grid.get_cell_in_dim(dim, p) != c) disagree("the lookup finds another cell", dim, p);
        if (!c->is_resource()) ++per_nation[c->nation_id()];
    }
    for (const auto& [nation, count] : per_nation)
        if (root.nation_cell_count(nation) != count) disagree("a nation's index lost or kept cells", -1, {});

    // The occupants name no nation where no live cell stands.
    for (int dim = 0; dim < GridManager::DIM_COUNT; ++dim) {
        std::vector<GridPos> land = grid.get_valid_cells_for_dim(dim).to_vector();
        for (const GridPos& p : land) {
            const int known = grid.known_nation_in_dim(dim, p);
            if (known == -1) continue;
            const Country* c = grid.get_cell_in_dim(dim, p);
            if (!c || c->nation_id() != known) disagree("the occupants name a nation on a square without it", dim, p);
        }
    }
}

// One folder for every input: the world only ever reads slot 1 from it. In
// memory where the system has a place for it: on a disk, rewriting the
// same file for every input had the file system write it out each time,
// and the fuzzer spent most of its wall time waiting on that.
QString folder_template() {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? QStringLiteral("/dev/shm/ostrevane-fuzz-XXXXXX") : QString();
}

const QTemporaryDir& user_folder() {
    static const QTemporaryDir dir = folder_template().isEmpty() ? QTemporaryDir() : QTemporaryDir(folder_template());
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        std::abort();
    }
    return dir;
}

}  // namespace

void load_and_check(const QByteArray& bytes) {
    const UserData data(user_folder().path());
    // A plain write: the game's own goes through a synced temporary file,
    // which would cost more than the whole load of a small input.
    QFile slot(data.path(SaveManager::slot_path(1)));
    if (!data.make_dir(QStringLiteral("saves")) || !slot.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        slot.write(bytes) != bytes.size() || !slot.flush()) {
        std::fprintf(stderr, "cannot write the slot file\n");
        std::abort();
    }
    slot.close();
    auto services =
        std::make_unique<Services>(std::make_unique<Random>(1), Resources(QStringLiteral(OSTREVANE_SOURCE_DIR)), data);
    services->log().set_echo(false);
    GameManager& game = services->game();
    auto root = std::make_unique<CountriesRoot>();
    auto structures = std::make_unique<StructuresRoot>(game);
    game.reset_game_state();
    game.cells().set_countries_root(root.get());
    game.cells().set_structures_root(structures.get());

    SaveManager& saves = services->save_manager();
    // The slot list's summary only skims the file: it must still tell a
    // file that loads from one that does not.
    const bool listed = saves.get_slot_summary(1).has_value();
    const bool began = saves.begin_load(1);
    if (listed != began) {
        std::fprintf(stderr, "the slot's summary %s, its load %s\n", listed ? "reads" : "fails",
                     began ? "reads" : "fails");
        std::abort();
    }
    if (began) saves.load_pending();
    check_agreement(services->grid(), *root);
    // Every cell ticks at least once in 2.3 s; coarse frames keep it cheap.
    services->engine().run_for(2.4, 0.3);
    check_agreement(services->grid(), *root);

    // Cells and piglins hold timers on the engine: they go first.
    structures.reset();
    root.reset();
}
