/*
 * Checks that a generated world with a quick start survives the hand-over from the title screen to
 * the world screen. The fixture records the land choice through NewWorld, which lays the cells and
 * leaves the quick start pending; the world screen built afterwards places the nations. The second
 * test then resets that world and compares its land with a fresh run of LandGenerator on the same
 * numbers.
 */
#include <gtest/gtest.h>

#include "screens/ScreenFixture.h"
#include "ui/RightPanel.h"
#include "view/WorldResetOverlay.h"
#include "world/CountriesRoot.h"
#include "world/LandGenerator.h"
#include "world/NewWorld.h"
#include "world/Services.h"

namespace {

// A world screen opened on a world the title screen began: islands and a
// quick start of five nations at war.
class GeneratedWorld : public ::testing::Test, public WorldScreen {
protected:
    GeneratedWorld() {
        // The screen WorldScreen built goes first, and the new one is made only after
        // begin_choice, so that it finds the quick start pending when it starts.
        screen.reset();
        NewWorld& world = w.services().new_world();
        world.choice = {LandKind::Islands, 0, 0, 0.45, 31};
        world.quick_start.nations = 5;
        world.quick_start.war = true;
        game().reset_game_state();
        EXPECT_TRUE(world.begin_choice(grid(), 48, 36));
        screen = std::make_unique<Main>(w.services(), *ui, *scenes);
        screen->resize(1280, 800);
        screen->show();
        QCoreApplication::processEvents();
    }
    std::vector<GridPos> land(int dim) { return grid().get_valid_cells_for_dim(dim).to_vector(); }
};

}  // namespace

TEST_F(GeneratedWorld, TheQuickStartIsPlacedOnceTheScreenHoldsTheCells) {
    const std::vector<int> nations = game().get_active_nation_ids();
    ASSERT_EQ(nations.size(), 5u);
    EXPECT_EQ(screen->countries_root()->size(), 5u);
    for (std::size_t i = 0; i < nations.size(); ++i)
        for (std::size_t j = i + 1; j < nations.size(); ++j)
            EXPECT_EQ(game().diplomacy().relation(nations[i], nations[j]), Relation::War);
    EXPECT_FALSE(w.services().new_world().has_pending_quick_start());
    // The camera starts over the middle of the whole map.
    EXPECT_EQ(grid().bounds(), (GridManager::Bounds{0, 0, 47, 35, 48, 36}));
}

TEST_F(GeneratedWorld, AResetLaysTheSameGeneratedLandAgain) {
    const std::array<LandMask, 3> made = LandGenerator::world({LandKind::Islands, 48, 36, 0.45, 31});
    // Cell (60, 60) lies outside the 48 by 36 map, so the comparisons below pass only if the reset
    // drops it.
    grid().expand_cells({{60, 60}});
    emit screen->right_panel()->reset_world_requested();
    w.engine().run_for(6.5);
    EXPECT_EQ(screen->countries_root()->size(), 0u) << "a reset empties the world; the quick start is not repeated";
    for (int dim : {0, 1, 2}) EXPECT_EQ(land(dim), made[static_cast<std::size_t>(dim)].positions());
    EXPECT_EQ(grid().grid_width(), 48);
    EXPECT_EQ(w.settings().cycle_number(), 2);
}
