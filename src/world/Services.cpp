#include "world/Services.h"

#include "world/Chronicle.h"
#include "world/FactionData.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/HistoryRecorder.h"
#include "world/NewWorld.h"
#include "world/ReplayRecorder.h"
#include "world/SaveManager.h"
#include "world/Settings.h"
#include "world/Weather.h"
#include "world/WorldEventLog.h"

Services::Services(std::unique_ptr<Random> rules_random, Resources resources, UserData user_data)
    : random_(rules_random ? std::move(rules_random) : std::make_unique<Random>()),
      resources_(std::move(resources)),
      user_data_(std::move(user_data)),
      factions_(std::make_unique<FactionData>()),
      grid_(std::make_unique<GridManager>()),
      settings_(std::make_unique<Settings>()),
      new_world_(std::make_unique<NewWorld>()),
      weather_(std::make_unique<Weather>(engine_, *random_)) {
    game_ = std::make_unique<GameManager>(*this);
    save_manager_ = std::make_unique<SaveManager>(*this);
    history_ = std::make_unique<HistoryRecorder>(*game_);
    replay_ = std::make_unique<ReplayRecorder>(*game_);
    event_log_ = std::make_unique<WorldEventLog>(events_, *game_, log_);
    chronicle_ = std::make_unique<Chronicle>(events_, *game_);
}

Services::~Services() {
    // The game manager goes first: it still holds timers on the engine and
    // may see cells whose squares live in the grid. Its history, the
    // chronicle and the event log go before it.
    chronicle_.reset();
    event_log_.reset();
    replay_.reset();
    history_.reset();
    game_.reset();
}
