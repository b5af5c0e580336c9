#pragma once

#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/UserData.h"
#include "world/CellFeedback.h"
#include "world/WorldEvents.h"

class FactionData;
class GameManager;
class GridManager;
class HistoryRecorder;
class ReplayRecorder;
class NewWorld;
class SaveManager;
class Settings;
class Chronicle;
class Weather;
class WorldEventLog;

// Owns the platform services and the world's global services for the whole
// run. Created once before the first screen; screens and modules receive the
// parts they need by reference.
class Services {
public:
    Services(std::unique_ptr<Random> rules_random, Resources resources, UserData user_data);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    Engine& engine() { return engine_; }
    Log& log() { return log_; }
    // The draws of the rules. Decoration draws from cosmetic_random() so a
    // seeded world plays out the same whatever the screen shows.
    Random& random() { return *random_; }
    Random& cosmetic_random() { return cosmetic_random_; }
    const Resources& resources() const { return resources_; }
    const UserData& user_data() const { return user_data_; }

    GridManager& grid() { return *grid_; }
    const FactionData& factions() const { return *factions_; }
    Settings& settings() { return *settings_; }
    GameManager& game() { return *game_; }
    Weather& weather() { return *weather_; }
    SaveManager& save_manager() { return *save_manager_; }
    // Samples of every nation over the game, for the charts and the save.
    HistoryRecorder& history() { return *history_; }
    // Who held every square over the game, for the replay and the save.
    ReplayRecorder& replay() { return *replay_; }
    // The land and quick start of the world in play and of the next one.
    NewWorld& new_world() { return *new_world_; }

    // Where the world announces what a cell shows; shows nothing until the
    // view (or a test's recorder) plugs in. nullptr restores the default.
    CellFeedback& feedback() { return *feedback_; }
    void set_feedback(CellFeedback* feedback) { feedback_ = feedback ? feedback : &null_feedback_; }

    // What happens in the world, for whoever listens (world/WorldEvents.h).
    WorldEvents& events() { return events_; }
    // Everything that happened in this world, kept for its history.
    Chronicle& chronicle() { return *chronicle_; }

private:
    Engine engine_;
    Log log_;
    WorldEvents events_;
    std::unique_ptr<Random> random_;
    Random cosmetic_random_;
    Resources resources_;
    UserData user_data_;
    NullCellFeedback null_feedback_;
    CellFeedback* feedback_ = &null_feedback_;
    std::unique_ptr<FactionData> factions_;
    std::unique_ptr<GridManager> grid_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<NewWorld> new_world_;
    std::unique_ptr<Weather> weather_;
    // Last: it reaches the others while it lives.
    std::unique_ptr<GameManager> game_;
    std::unique_ptr<SaveManager> save_manager_;
    std::unique_ptr<HistoryRecorder> history_;
    std::unique_ptr<ReplayRecorder> replay_;
    std::unique_ptr<WorldEventLog> event_log_;
    std::unique_ptr<Chronicle> chronicle_;
};
