/*
 * Checks the keyboard shortcuts of the world screen by sending key clicks to it and reading the
 * outcome from the screen, its panels, the camera and the save manager. The Keys fixture owns the
 * screen, sends each key to whichever widget has the focus, and condenses what the keys can alter
 * into one string, so that a test can also show that nothing happened. Effects that need time are
 * given it through the engine's run_for() before they are checked. Keys pressed within a test
 * build on one another, so their order matters. The shortcut table is checked on its own, without
 * a screen.
 */
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

#include "screens/ScreenFixture.h"
#include "ui/ChronicleList.h"
#include "ui/CountryDetailPanel.h"
#include "ui/DiplomacyPanel.h"
#include "ui/EventBanner.h"
#include "ui/HistoryChartsPanel.h"
#include "ui/HudRow.h"
#include "ui/Notice.h"
#include "ui/PauseMenu.h"
#include "ui/RightPanel.h"
#include "ui/ShortcutHelp.h"
#include "ui/Shortcuts.h"
#include "ui/TimeControlBar.h"
#include "view/WorldView.h"
#include "world/FactionData.h"
#include "world/SaveManager.h"

namespace {

// WorldScreen is a base class, so the world and its shown screen already exist when the
// constructor body below runs, and each test gets its own.
class Keys : public ::testing::Test, public WorldScreen {
protected:
    Keys() {
        // Qt gives keyboard focus only within the active window, and key() depends on that focus
        // to find its target.
        QApplication::setActiveWindow(screen.get());
        screen->setFocus();
        // Screenshots go to the temporary folder, which lets the tests count them from zero and
        // leaves the user's own pictures alone.
        screen->pictures_folder = [this] { return pictures.path(); };
        // The palette and the panels come to rest.
        w.engine().run_for(1.0);
    }
    // Goes to the focused widget first, as typing would, so a focused text field gets the chance
    // to keep the key for itself. Without any focus the screen receives it directly.
    void key(QKeyCombination k) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen.get(), k.key(),
                        k.keyboardModifiers());
    }
    Camera& camera() { return screen->world_view()->camera(); }
    // A faction whose record names no group counts as "ore", so every faction has a group to
    // compare.
    QString faction_group(Faction faction) {
        const FactionRecord& r = w.services().factions().get_faction(faction);
        return r.has_group() ? r.group : QStringLiteral("ore");
    }
    // A fingerprint of what the keys can change, to see that a key did nothing.
    QString state() {
        // The last field packs two facts into one number: the count of pictures, plus 100 once
        // slot 1 holds a save. Two pictures and a save give 102. This stays unambiguous while a
        // test takes fewer than 100 pictures.
        return QStringLiteral("%1|%2|%3|%4|%5,%6|%7|%8|%9")
            .arg(static_cast<int>(screen->current_mode))
            .arg(faction_id(screen->selected_faction))
            .arg(screen->brush_size)
            .arg(screen->speed_bar()->selected())
            .arg(camera().position().x())
            .arg(camera().position().y())
            .arg(camera().zoom())
            .arg(screen->help_overlay()->is_open())
            .arg(QDir(pictures.path()).entryList(QDir::Files).size() +
                 (w.services().save_manager().has_save(1) ? 100 : 0));
    }
    QTemporaryDir pictures;
};

}  // namespace

// The rows form one long session: each starts from what the row before left behind. The first
// Space expects speed 0 and the second expects 1 again, so moving, adding or removing a row can
// break those after it.
TEST_F(Keys, EachKeyDoesWhatItsControlDoes) {
    struct Case {
        QKeyCombination key;
        std::function<bool()> done;
    };
    // Taken before any key, so the pans can be checked as offsets. Each pan of 160 is followed by
    // its opposite, which must land exactly here again.
    const QPointF at = camera().position();
    const Case cases[] = {
        {Qt::Key_Space, [&] { return screen->speed_bar()->selected() == 0; }},
        {Qt::Key_Space, [&] { return screen->speed_bar()->selected() == 1; }},
        {Qt::Key_5, [&] { return screen->speed_bar()->selected() == 5; }},
        {Qt::Key_Comma, [&] { return screen->speed_bar()->selected() == 4; }},
        {Qt::Key_3, [&] { return screen->speed_bar()->selected() == 3; }},
        {Qt::Key_Period, [&] { return screen->speed_bar()->selected() == 4; }},
        {Qt::Key_Equal, [&] { return camera().zoom() == 1.25; }},
        {Qt::Key_Minus, [&] { return camera().zoom() == 1.0; }},
        {Qt::Key_D, [&] { return camera().position() == at + QPointF(160, 0); }},
        {Qt::Key_Left, [&] { return camera().position() == at; }},
        {Qt::Key_S, [&] { return camera().position() == at + QPointF(0, 160); }},
        {Qt::Key_Up, [&] { return camera().position() == at; }},
        {Qt::Key_E, [&] { return screen->current_mode == ToolMode::Erase; }},
        {Qt::Key_G, [&] { return screen->current_mode == ToolMode::Grass; }},
        {Qt::SHIFT | Qt::Key_G, [&] { return screen->current_mode == ToolMode::GrassRemove; }},
        {Qt::Key_P, [&] { return screen->current_mode == ToolMode::NetherPortal; }},
        {Qt::SHIFT | Qt::Key_P, [&] { return screen->current_mode == ToolMode::EndPortal; }},
        {Qt::Key_I, [&] { return screen->current_mode == ToolMode::Piglin; }},
        // From a tool, the first step of the list comes back to the chosen faction.
        {Qt::SHIFT | Qt::Key_Down,
         [&] { return screen->current_mode == ToolMode::Place && screen->selected_faction == Faction::Diamond; }},
        {Qt::SHIFT | Qt::Key_Down, [&] { return screen->selected_faction == Faction::Coal; }},
        {Qt::SHIFT | Qt::Key_Up, [&] { return screen->selected_faction == Faction::Diamond; }},
        {Qt::Key_N, [&] { return faction_group(screen->selected_faction) == "nether"; }},
        {Qt::Key_BracketRight,
         [&] { return screen->brush_size == 2 && screen->right_panel()->brush_slider()->value() == 2; }},
        {Qt::Key_BracketLeft, [&] { return screen->brush_size == 1; }},
        {Qt::Key_J, [&] { return !screen->diplomacy_panel()->is_open(); }},
        {Qt::Key_Y, [&] { return screen->_picking_play_nation; }},
        {Qt::CTRL | Qt::Key_S,
         [&] { return w.services().save_manager().has_save(1) && screen->notice()->isVisible(); }},
        {Qt::Key_F12,
         [&] {
             // Exactly one picture, since the folder starts empty and F12 occurs once in the
             // table. The notice must also tell the user where it went.
             return QDir(pictures.path()).entryList({"*.png"}, QDir::Files).size() == 1 &&
                    screen->notice()->text().contains(pictures.path());
         }},
        {Qt::Key_F1, [&] { return screen->help_overlay()->is_open(); }},
        // The help takes every key while it shows, and its own close it.
        {Qt::Key_E, [&] { return screen->help_overlay()->is_open() && screen->current_mode == ToolMode::Place; }},
        {Qt::Key_Escape, [&] { return !screen->help_overlay()->is_open() && !screen->pause_menu()->is_open(); }},
        {Qt::Key_Question, [&] { return screen->help_overlay()->is_open(); }},
        {Qt::Key_F1, [&] { return !screen->help_overlay()->is_open(); }},
        {Qt::Key_H, [&] { return screen->findChild<ChronicleList*>()->is_open(); }},
    };
    // A failed row does not stop the loop, so one broken key may also fail the rows that build on
    // it. The first failure is the one to look at.
    for (const Case& c : cases) {
        key(c.key);
        w.engine().run_for(0.5);
        EXPECT_TRUE(c.done()) << QKeySequence(c.key).toString().toStdString();
    }
    // Step by step the group key goes round its own group only.
    screen->findChild<ChronicleList*>()->close_list();
    // Staying in the group is not enough, as a key that did nothing would pass that too. The
    // distinct ids show that the selection really moves.
    std::set<int> seen;
    for (int i = 0; i < 8; ++i) {
        key(Qt::Key_N);
        EXPECT_EQ(faction_group(screen->selected_faction), "nether");
        seen.insert(faction_id(screen->selected_faction));
    }
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(Keys, QuickLoadOpensSlotOneAgainAndSaysSoWhenItIsEmpty) {
    key(Qt::CTRL | Qt::Key_L);
    EXPECT_TRUE(screen->notice()->text().contains(QStringLiteral("存档 1")));
    // A pending slot of -1 means that no load has been requested, so the empty slot was refused.
    EXPECT_EQ(w.services().save_manager().pending_load_slot(), -1);
    key(Qt::CTRL | Qt::Key_S);
    key(Qt::CTRL | Qt::Key_L);
    EXPECT_EQ(w.services().save_manager().pending_load_slot(), 1);
    // The fixture's scene factory returns no widget, so the change of scene is read from the
    // manager's current id.
    EXPECT_EQ(scenes->current_id(), SceneId::World);
}

TEST_F(Keys, ShiftQuickLoadOpensTheAutosaveAndSaysSoWhenThereIsNone) {
    SaveManager& saves = w.services().save_manager();
    key(Qt::CTRL | Qt::SHIFT | Qt::Key_L);
    EXPECT_EQ(screen->notice()->text(), QStringLiteral("还没有自动存档"));
    EXPECT_EQ(saves.pending_load_slot(), -1);
    // A damaged autosave points to its backup.
    ASSERT_TRUE(saves.autosave_now());
    // The second autosave leaves an earlier version behind the newest one, which restore_backup()
    // needs further down.
    ASSERT_TRUE(saves.autosave_now());
    // Overwrites only the autosave itself with text that cannot be read as a save; the backup
    // stays intact.
    ASSERT_TRUE(w.services().user_data().write(SaveManager::slot_path(SaveManager::AUTOSAVE_SLOT), "{"));
    key(Qt::CTRL | Qt::SHIFT | Qt::Key_L);
    EXPECT_EQ(screen->notice()->text(), QStringLiteral("⚠ 自动存档读不出来,可在存档选择里恢复上一个版本"));
    EXPECT_EQ(saves.pending_load_slot(), -1);
    // With the backup back in place the same key must now succeed, which shows that the refusal
    // came from the damaged file alone.
    ASSERT_TRUE(saves.restore_backup(SaveManager::AUTOSAVE_SLOT));
    key(Qt::CTRL | Qt::SHIFT | Qt::Key_L);
    EXPECT_EQ(saves.pending_load_slot(), SaveManager::AUTOSAVE_SLOT);
    EXPECT_EQ(scenes->current_id(), SceneId::World);
}

// A quick load first lets go of the view's pictures, for the memory the
// reading takes; refused, it leaves the world drawn as it was.
TEST_F(Keys, ARefusedQuickLoadLeavesTheWorldDrawnAsBefore) {
    game().place_new_country_at({5, 5}, Faction::Diamond);
    WorldView* view = screen->world_view();
    view->resize(400, 300);
    // The test runs no engine time between this picture and the second one, so a difference points
    // to the refused load and not to the world moving on.
    const QImage before = view->render_image();
    ASSERT_TRUE(w.services().user_data().write(SaveManager::slot_path(1), "{"));
    key(Qt::CTRL | Qt::Key_L);
    EXPECT_EQ(w.services().save_manager().pending_load_slot(), -1);
    EXPECT_EQ(view->render_image(), before);
}

TEST_F(Keys, NoKeyActsWhileTextIsTypedOrADialogIsOpen) {
    // Each of these alters a part of state() when nothing blocks it: F12 adds 1 to the last field,
    // for example, and Ctrl+S adds 100. F1 appears once only, because a second press would close
    // the help again and hide the change.
    const QKeyCombination keys[] = {Qt::Key_E,   Qt::Key_Space,        Qt::Key_5,           Qt::Key_D, Qt::Key_F1,
                                    Qt::Key_F12, Qt::CTRL | Qt::Key_S, Qt::Key_BracketRight};
    struct Blocker {
        const char* name;
        std::function<void()> open, close;
    };
    // The detail card blocker needs a nation to show, and looks it up at this cell.
    game().place_new_country_at({5, 5}, Faction::Diamond);
    const Blocker blockers[] = {
        {"cycle field", [&] { screen->_top_left_row->cycle_edit()->setFocus(); }, [&] { screen->setFocus(); }},
        {"pause menu", [&] { screen->pause_menu()->_open_pause(); }, [&] { screen->pause_menu()->_close_pause(); }},
        {"detail card",
         [&] {
             screen->detail_panel()->show_nation(grid().get_cell({5, 5})->nation_id());
         },
         [&] { screen->detail_panel()->hide_panel(); }},
    };
    for (const Blocker& b : blockers) {
        b.open();
        w.engine().run_for(0.5);
        // Taken once the blocker is open and settled, so that anything the opening itself changes
        // is not blamed on the keys.
        const QString before = state();
        for (QKeyCombination k : keys) key(k);
        w.engine().run_for(0.5);
        EXPECT_EQ(state(), before) << b.name;
        b.close();
        w.engine().run_for(1.0);
    }
    // With nothing in the way the same keys act again.
    const QString before = state();
    // Guards against an empty success: if the clicks reached nothing at all, every blocker above
    // would seem to work.
    key(Qt::Key_E);
    EXPECT_NE(state(), before);
}

TEST_F(Keys, EscClosesTheChartsOrTheHistoryListAndNotThePauseMenuUnderThem) {
    HistoryChartsPanel* charts = screen->charts_panel();
    ChronicleList* list = screen->findChild<ChronicleList*>();
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<bool()> is_open;
    };
    const Case cases[] = {
        {"charts", [&] { charts->open(); }, [&] { return charts->is_open(); }},
        {"history list", [&] { screen->findChild<EventBanner*>()->history_button()->click(); },
         [&] { return list->is_open(); }},
    };
    for (const Case& c : cases) {
        c.open();
        w.engine().run_for(0.5);
        // Stops here if the panel did not open, since Escape would then go to the pause menu and
        // the checks below would mean nothing.
        ASSERT_TRUE(c.is_open()) << c.name;
        key(Qt::Key_Escape);
        w.engine().run_for(0.5);
        EXPECT_FALSE(c.is_open()) << c.name;
        EXPECT_FALSE(screen->pause_menu()->is_open()) << c.name;
        // Closed, the key is the pause menu's again.
        key(Qt::Key_Escape);
        w.engine().run_for(0.5);
        EXPECT_TRUE(screen->pause_menu()->is_open()) << c.name;
        // Besides checking that Escape closes the menu too, this clears the screen for the next
        // case.
        key(Qt::Key_Escape);
        w.engine().run_for(0.5);
        EXPECT_FALSE(screen->pause_menu()->is_open()) << c.name;
    }
}

TEST(ShortcutTable, EveryCommandHasOneRowAndNoKeyServesTwo) {
    std::set<QString> keys;
    std::set<int> commands;
    for (const Shortcut& s : Shortcuts::table()) {
        // insert() reports false in second for a value already in the set, so a command with two
        // rows fails here. Keys are compared below in the same way, by their text form.
        EXPECT_TRUE(commands.insert(static_cast<int>(s.command)).second) << s.what;
        EXPECT_FALSE(s.keys.isEmpty()) << s.what;
        for (const QKeySequence& k : s.keys)
            EXPECT_TRUE(keys.insert(k.toString()).second) << k.toString().toStdString();
    }
    // With duplicates ruled out above, the count shows that no command lacks a row. This holds
    // only while Screenshot is the last Command and the values run from 0 without gaps; a command
    // added after it must replace it here.
    EXPECT_EQ(commands.size(), static_cast<std::size_t>(Command::Screenshot) + 1);
    EXPECT_EQ(Shortcuts::tip(QStringLiteral("快速保存"), Command::QuickSave),
              QStringLiteral("快速保存(快捷键 Ctrl+S)"));
}

TEST_F(Keys, PlayModeKeysCommandTheNationAndLeave) {
    game().place_new_country_at({8, 8}, Faction::Lapis);
    // Takes command of the nation just placed, found through the cell it was founded on.
    game().player().enter(grid().get_cell({8, 8})->nation_id());
    w.engine().run_for(1.0);
    ASSERT_TRUE(game().player().active());
    // Q is a toggle: the first press arms the attack and the second disarms it.
    key(Qt::Key_Q);
    EXPECT_TRUE(screen->_attack_armed);
    key(Qt::Key_Q);
    EXPECT_FALSE(screen->_attack_armed);
    // Tool letters of the editor do nothing while a nation is commanded.
    key(Qt::Key_E);
    // Place is the mode from before the key; outside play mode E would have switched to Erase.
    EXPECT_EQ(screen->current_mode, ToolMode::Place);
    // The same key that starts picking a nation in the editor leaves play mode here.
    key(Qt::Key_Y);
    EXPECT_FALSE(game().player().active());
}
