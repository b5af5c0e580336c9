#include <gtest/gtest.h>

#include "screens/ScreenFixture.h"
#include "view/WorldView.h"
#include "world/CellHandle.h"
#include "world/CountriesRoot.h"
#include "world/SaveManager.h"

// A slot picked on the title screen is restored when the world screen starts,
// into the screen's own containers, and only once.
TEST(WorldScreenStart, RestoresThePendingSlotOnce) {
    WorldFixture w;
    GameManager& game = w.services().game();
    SaveManager& saves = w.services().save_manager();
    w.place({3, 3}, Faction::Diamond);
    w.place({10, 12}, Faction::Coal);
    ASSERT_TRUE(saves.save_game(2));

    game.reset_game_state();
    ASSERT_TRUE(saves.begin_load(2));
    SoundLog sounds;
    UiServices ui(w.engine(), w.services().resources(), sounds.factory());
    QWidget host;
    SceneManager scenes(&host, [](SceneId, SceneManager&) -> QWidget* { return nullptr; });
    auto screen = std::make_unique<Main>(w.services(), ui, scenes);

    EXPECT_EQ(saves.pending_load_slot(), -1);
    EXPECT_EQ(game.cells().nation_cell_count(game.nations().nation_of_faction(Faction::Diamond)), 1);
    EXPECT_EQ(game.cells().nation_cell_count(game.nations().nation_of_faction(Faction::Coal)), 1);
    ASSERT_NE(game.cells().countries_root(), nullptr);
    EXPECT_EQ(game.cells().countries_root()->cells().size(), 2u);
    EXPECT_EQ(game.cells().countries_root(), screen->countries_root());  // the world's, for this screen

    // A second screen finds nothing pending and starts empty.
    screen.reset();
    auto again = std::make_unique<Main>(w.services(), ui, scenes);
    EXPECT_EQ(saves.pending_load_slot(), -1);
    EXPECT_TRUE(game.cells().countries_root()->cells().empty());
}

// A load over a running world: the old screen's cells and pictures are gone
// before the new screen builds its world, so the two never stand in memory
// together (a large world would otherwise need twice its size for a moment).
TEST(WorldScreenStart, ALoadOverARunningWorldLetsTheOldOneGoFirst) {
    WorldFixture w;
    GameManager& game = w.services().game();
    SaveManager& saves = w.services().save_manager();
    SoundLog sounds;
    UiServices ui(w.engine(), w.services().resources(), sounds.factory());
    QWidget host;
    Main* old_screen = nullptr;
    CellHandle old_cell;
    bool old_gone_first = false;
    SceneManager scenes(&host, [&](SceneId, SceneManager& sm) -> QWidget* {
        if (old_screen)
            old_gone_first = !old_cell && old_screen->countries_root() == nullptr &&
                             old_screen->world_view()->cells().visual_count() == 0 &&
                             old_screen->world_view()->cells().cached_bytes() == 0;
        return new Main(w.services(), ui, sm);
    });
    scenes.change_to(SceneId::World);
    old_screen = qobject_cast<Main*>(scenes.current());
    ASSERT_NE(old_screen, nullptr);
    old_cell = w.place({3, 3}, Faction::Diamond);
    w.place({10, 12}, Faction::Coal);
    old_screen->world_view()->resize(400, 300);
    old_screen->world_view()->render_image();
    ASSERT_GT(old_screen->world_view()->cells().cached_bytes(), 0);
    ASSERT_TRUE(saves.save_game(2));

    ASSERT_TRUE(saves.begin_load(2));
    scenes.change_to(SceneId::World);
    EXPECT_TRUE(old_gone_first);
    const auto* now = qobject_cast<Main*>(scenes.current());
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(game.cells().countries_root(), now->countries_root());
    EXPECT_EQ(game.cells().countries_root()->cells().size(), 2u);
}
