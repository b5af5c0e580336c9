#include <gtest/gtest.h>

#include "screens/ScreenFixture.h"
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

    EXPECT_EQ(saves.pending_load_slot, -1);
    EXPECT_EQ(game.get_nation_cell_count(game.nations().nation_of_faction(Faction::Diamond)), 1);
    EXPECT_EQ(game.get_nation_cell_count(game.nations().nation_of_faction(Faction::Coal)), 1);
    ASSERT_NE(game.countries_root(), nullptr);
    EXPECT_EQ(game.countries_root()->cells().size(), 2u);
    EXPECT_EQ(game.countries_root(), screen->countries_root());  // the world's, for this screen

    // A second screen finds nothing pending and starts empty.
    screen.reset();
    auto again = std::make_unique<Main>(w.services(), ui, scenes);
    EXPECT_EQ(saves.pending_load_slot, -1);
    EXPECT_TRUE(game.countries_root()->cells().empty());
}
