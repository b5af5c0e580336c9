#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Timer.h"
#include "screens/Main.h"
#include "ui/CountryDetailPanel.h"
#include "ui/EditHistory.h"
#include "ui/EndingOverlay.h"
#include "ui/EventBanner.h"
#include "ui/RightPanel.h"
#include "ui/SceneManager.h"
#include "ui/SceneTransition.h"
#include "ui/UiServices.h"
#include "view/WorldResetOverlay.h"
#include "view/WorldView.h"
#include "world/CountriesRoot.h"
#include "world/Country.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/NewWorld.h"
#include "world/Services.h"
#include "world/Settings.h"
#include "world/StructuresRoot.h"

namespace {
constexpr double ENDING_TIME = 10.0;
}  // namespace

void Main::build_reset_overlay() {
    reset_overlay_ =
        new WorldResetOverlay(services_.engine(), services_.grid(), view_->camera(), view_->textures(), this);
    reset_overlay_->setGeometry(rect());
}

void Main::connect_endings() {
    connect(palette_, &RightPanel::reset_world_requested, this, [this] { _on_reset_world_requested(); });
    connect(&services_.game().crises(), &Crises::lapis_redstone_ending_triggered, this,
            [this] { _on_lapis_redstone_ending(); });
}

// --- world reset --------------------------------------------------------------

void Main::_on_reset_world_requested() {
    // A second request while the cover is up finds the step already waiting
    // and the cover already running: the world resets once.
    if (!reset_subscribed_) {
        reset_subscribed_ = true;
        connect(
            reset_overlay_, &WorldResetOverlay::reset_ready, this,
            [this] {
                reset_subscribed_ = false;
                _reset_world_step();
            },
            Qt::SingleShotConnection);
    }
    reset_overlay_->play_reset_sequence();
}

void Main::_reset_world_step() {
    // A screen already left has no world of its own to reset.
    if (!countries_root_) return;
    GridManager& grid = services_.grid();
    GameManager& game = services_.game();
    countries_root_->clear();
    structures_root_->clear();
    game.reset_game_state();
    history_->clear();
    if (grid.current_dimension() != GridManager::DIM_OVERWORLD) grid.switch_dimension(GridManager::DIM_OVERWORLD);
    // A generated world comes back as it was made, same generator, same
    // seed. Otherwise the overworld's box becomes the new map in all three
    // dimensions, grown land included, holes filled, moved to the origin.
    services_.new_world().rebuild(grid);
    // The detail panel goes without its closing animation.
    if (detail_panel_) detail_panel_->hide_immediately();
    // News of the wiped world would read as the new one's.
    if (event_banner_) event_banner_->clear_banners();
    palette_->select_faction_button(selected_faction);
    Settings& settings = services_.settings();
    settings.set_cycle_number(settings.cycle_number() + 1);
    _refresh_dimension_view();
    services_.log().info(tr("[轮回] 世界已重置,进入第%1次轮回").arg(settings.cycle_number()));
}

// --- the lapis and redstone ending ----------------------------------------------

void Main::_on_lapis_redstone_ending() {
    Engine& engine = services_.engine();
    engine.set_paused(true);
    delete ending_overlay_;
    ending_overlay_ = new EndingOverlay(engine, services_.resources(), ui_.textures(), this, ending_voices);
    ending_overlay_->setGeometry(rect());
    ending_overlay_->begin();
    // Game time that goes on while the game is paused: the speed bar still
    // shortens the card, the pause does not hold it.
    ending_timer_ = std::make_unique<Timer>(engine, Clock::GameUnpaused, [this] { leave_ending(); });
    ending_timer_->set_one_shot(true);
    ending_timer_->start(ENDING_TIME);
}

void Main::leave_ending() {
    if (ending_overlay_) ending_overlay_->stop_music();
    services_.engine().set_paused(false);
    SceneTransition& fade = ui_.transition();
    // Without a window to cover there is nothing to fade.
    if (fade.cover())
        fade.change_scene_with_fade(SceneId::Title);
    else
        scenes_.change_to(SceneId::Title);
}
