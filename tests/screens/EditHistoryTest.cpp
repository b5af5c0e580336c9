/*
 * Drives the world screen's editing tools and checks that edits can be taken back and made again.
 * Clicks go through the screen's own click handler, which changes the grid and records steps; the
 * tests then work the history directly, by key or by palette button, and read the result from the
 * grid. State carries over within a test, so each edit must be made and undone in the written
 * order. Other tests cover refused steps, brush strokes that count as one step, and what empties
 * the history.
 */
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include "screens/ScreenFixture.h"
#include "ui/DiplomacyPanel.h"
#include "ui/EditHistory.h"
#include "ui/RightPanel.h"
#include "world/Country.h"
#include "world/Piglin.h"
#include "world/SaveManager.h"

namespace {

class Edits : public ::testing::Test, public WorldScreen {
protected:
    // Asks the current screen on each call, so it stays right after a test replaces the screen.
    EditHistory& history() { return *screen->edit_history(); }
    // A click of the tool on a square, well after any earlier one (no double click).
    void tool(ToolMode mode, GridPos c, int brush = 1) {
        screen->current_mode = mode;
        screen->brush_size = brush;
        w.engine().advance(1.0);
        // Aims at the middle of a 32-pixel square: {5, 5} becomes (176, 176).
        screen->_handle_click(QPointF(c.x * 32 + 16, c.y * 32 + 16));
    }
    // Gives -1 when there is no cell, so a result of -1 alone does not tell bare land from void.
    int nation_at(GridPos c) {
        const Country* cell = grid().get_cell(c);
        return cell ? cell->nation_id() : -1;
    }
    // Counts nodes, not portals: one click of a portal tool adds two.
    std::size_t portals() { return grid().get_all_portal_nodes().size(); }
    int occupied_count(GridPos corner, int size) {
        int n = 0;
        for (int dx = 0; dx < size; ++dx)
            for (int dy = 0; dy < size; ++dy) n += nation_at(corner + GridPos(dx, dy)) != -1;
        return n;
    }
    QString last_line() { return log_lines().isEmpty() ? QString() : log_lines().back(); }
};

}  // namespace

TEST_F(Edits, EachKindOfEditIsUndoneAndRedone) {
    // A world with a nation to work on.
    game().place_new_country_at({10, 10}, Faction::Diamond);
    game().place_new_country_at({20, 20}, Faction::Gold);
    // The ids are taken before any edit; the lambdas below hold them by reference and compare
    // against them after each undo.
    const int a = nation_at({10, 10}), b = nation_at({20, 20});
    double erased_population = 0;
    struct Case {
        const char* name;
        std::function<void()> edit;
        std::function<bool()> edited;  // true after the edit, false once undone
    };
    const Case cases[] = {
        {"place",
         [&] {
             // A brush of 2 on {5, 5} reaches up and left, covering {4, 4} to {5, 5}, hence the
             // corner used in the check.
             tool(ToolMode::Place, {5, 5}, 2);
         },
         [&] {
             return occupied_count({4, 4}, 2) == 4;
         }},
        {"erase",
         [&] {
             // Spelled out instead of calling tool() because the population must be read between
             // the time step and the click; read earlier, it could miss what that second changed.
             w.engine().advance(1.0);
             erased_population = grid().get_cell({10, 10})->population();
             screen->current_mode = ToolMode::Erase;
             screen->_handle_click(QPointF(10 * 32 + 16, 10 * 32 + 16));
         },
         [&] {
             return nation_at({10, 10}) == -1;
         }},
        {"grass beyond the land",
         [&] {
             tool(ToolMode::Grass, {41, 5});
         },
         [&] {
             return grid().is_valid_cell({41, 5});
         }},
        {"grass on a nation",
         [&] {
             tool(ToolMode::Grass, {20, 20});
         },
         [&] {
             return nation_at({20, 20}) == -1;
         }},
        {"cut land",
         [&] {
             tool(ToolMode::GrassRemove, {0, 0});
         },
         [&] {
             return !grid().is_valid_cell({0, 0});
         }},
        {"nether portal",
         [&] {
             // Close enough to the edge that the portal has to make land at {41, 33}, which the
             // loop checks is gone after the undo.
             tool(ToolMode::NetherPortal, {38, 30});
         },
         [&] { return portals() == 2; }},
        {"piglin",
         [&] {
             // Uses the first nation's square, which is occupied again only because the erase case
             // ended undone.
             tool(ToolMode::Piglin, {10, 10});
         },
         [&] { return grid().has_piglin(10, 10); }},
        {"forced relation",
         [&] {
             // The pickers must list both nations first: findData returns -1 for a missing id, and
             // setting that index would clear the choice.
             screen->diplomacy_panel()->refresh_lists();
             auto* pa = screen->diplomacy_panel()->picker_a();
             auto* pb = screen->diplomacy_panel()->picker_b();
             pa->setCurrentIndex(pa->findData(a));
             pb->setCurrentIndex(pb->findData(b));
             screen->diplomacy_panel()->war_button()->click();
         },
         [&] { return game().diplomacy().relation(a, b) == Relation::War; }},
    };
    // The cases share one world, so a failed ASSERT ends the whole test instead of running later
    // cases on a half-undone map.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.edit();
        ASSERT_TRUE(c.edited());
        EXPECT_TRUE(history().can_undo());
        // From the second case on, the case before left an undone step behind, so this also shows
        // that a new edit drops what could be redone.
        EXPECT_FALSE(history().can_redo());
        ASSERT_TRUE(history().undo());
        EXPECT_FALSE(c.edited());
        ASSERT_TRUE(history().redo());
        EXPECT_TRUE(c.edited());
        ASSERT_TRUE(history().undo());
        EXPECT_FALSE(c.edited());
        // Made a std::string so that the characters are compared, not the pointers.
        if (c.name == std::string("erase")) {
            // The cell comes back as it was: its nation and its population.
            EXPECT_EQ(nation_at({10, 10}), a);
            EXPECT_EQ(grid().get_cell({10, 10})->population(), erased_population);
        }
        if (c.name == std::string("nether portal")) {
            // The land the portal made out of the void goes back to it.
            EXPECT_FALSE(grid().is_valid_cell({41, 33}));
        }
        // One more round trip that ends undone, handing the next case the starting world.
        history().redo();
        history().undo();
    }
}

TEST_F(Edits, OneStrokeOfTheBrushIsOneStepAndClearingPortalsComesBackWhole) {
    tool(ToolMode::Place, {10, 10}, 3);
    EXPECT_EQ(occupied_count({9, 9}, 3), 9);
    // Nine squares, {9, 9} to {11, 11}, yet a single step.
    EXPECT_EQ(history().count(), 1);
    history().undo();
    EXPECT_EQ(occupied_count({9, 9}, 3), 0);

    tool(ToolMode::NetherPortal, {2, 2});
    tool(ToolMode::EndPortal, {25, 2});
    ASSERT_EQ(portals(), 4u);
    // Removes both pairs of nodes at once; the single undo below has to bring back all four.
    screen->_clear_portals();
    EXPECT_EQ(portals(), 0u);
    history().undo();
    EXPECT_EQ(portals(), 4u);
    history().redo();
    EXPECT_EQ(portals(), 0u);
}

TEST_F(Edits, AStepIsRefusedWhenItsSquaresChangedHandsSince) {
    tool(ToolMode::Place, {10, 10});
    const int placed = nation_at({10, 10});
    // The square is taken by another nation before the undo.
    game().cells().erase_cell({10, 10});
    // Changed through the game rather than by a tool click, so the newest step is still the
    // placement, which remembers the former nation.
    game().place_new_country_at({10, 10}, Faction::Redstone);
    const int other = nation_at({10, 10});
    ASSERT_NE(other, placed);
    EXPECT_FALSE(history().undo());
    EXPECT_EQ(nation_at({10, 10}), other);
    EXPECT_TRUE(last_line().startsWith(QStringLiteral("[撤销] (10, 10) 之后已经易主"))) << last_line().toStdString();
    // A refused step is kept, not dropped.
    EXPECT_TRUE(history().can_undo());

    // Growth alone is no change of hands: the undo goes through.
    tool(ToolMode::Place, {30, 30});
    // Stands in for growth: the population differs from the recorded one, but the owner is the
    // same.
    grid().get_cell({30, 30})->set_population(500);
    EXPECT_TRUE(history().undo());
    EXPECT_EQ(nation_at({30, 30}), -1);

    // A piglin that moved on is not there to take back.
    game().place_new_country_at({5, 5}, Faction::Diamond);
    tool(ToolMode::Piglin, {5, 5});
    grid().move_piglin({5, 5}, {5, 6});
    EXPECT_FALSE(history().undo());
}

TEST_F(Edits, KeysAndPaletteButtonsUndoAndRedo) {
    // Qt matches window shortcuts only in the active window, so the screen is activated and
    // focused before keys are sent.
    QApplication::setActiveWindow(screen.get());
    screen->setFocus();
    RightPanel* palette = screen->right_panel();
    EXPECT_FALSE(palette->undo_button()->isEnabled());
    tool(ToolMode::Place, {10, 10});
    EXPECT_TRUE(palette->undo_button()->isEnabled());
    EXPECT_FALSE(palette->redo_button()->isEnabled());
    QTest::keyClick(screen.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(nation_at({10, 10}), -1);
    EXPECT_TRUE(palette->redo_button()->isEnabled());
    QTest::keyClick(screen.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_NE(nation_at({10, 10}), -1);
    palette->undo_button()->click();
    EXPECT_EQ(nation_at({10, 10}), -1);
    // Ctrl+Shift+Z is a second key for redo, beside Ctrl+Y.
    QTest::keyClick(screen.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_NE(nation_at({10, 10}), -1);
    palette->undo_button()->click();
    palette->redo_button()->click();
    EXPECT_NE(nation_at({10, 10}), -1);
}

TEST_F(Edits, AResetPlayModeAndALoadLeaveNothingToUndo) {
    tool(ToolMode::Place, {10, 10});
    ASSERT_TRUE(history().can_undo());
    // Entering play mode empties the history at once, before any further edit.
    game().player().enter(nation_at({10, 10}));
    EXPECT_FALSE(history().can_undo());
    // Edits in play mode are the game's, not the editor's.
    tool(ToolMode::Piglin, {10, 10});
    EXPECT_FALSE(history().can_undo());
    // Back to the editor, so that the next click is recorded again.
    game().player().exit();

    tool(ToolMode::Place, {20, 20});
    ASSERT_TRUE(history().can_undo());
    screen->_reset_world_step();
    EXPECT_FALSE(history().can_undo());
    EXPECT_FALSE(screen->right_panel()->undo_button()->isEnabled());

    // A load opens a new world screen, which starts with no steps.
    tool(ToolMode::Place, {5, 5});
    ASSERT_TRUE(w.services().save_manager().save_game(1));
    ASSERT_TRUE(w.services().save_manager().begin_load(1));
    // The new screen is built before the old one is destroyed, and picks up the load begun above.
    screen = std::make_unique<Main>(w.services(), *ui, *scenes);
    // Proves the saved world was really loaded, so the empty history is not just that of a blank
    // map.
    EXPECT_NE(nation_at({5, 5}), -1);
    EXPECT_FALSE(history().can_undo());
}
