#pragma once

#include <memory>

#include "world/WorldEvent.h"

class GameManager;
class Log;
class WorldEventSubscription;
class WorldEvents;

// Writes the console lines of the world's events: first contact, surrender,
// peace and ceded land, the iron crisis, the ending, travel, cleared portals
// and the wars the rules of diplomacy declare. The lines are written the
// moment the event happens, so they keep their place among the lines the
// rules write themselves.
class WorldEventLog {
public:
    WorldEventLog(WorldEvents& events, GameManager& game, Log& log);
    ~WorldEventLog();

private:
    void write(const WorldEvent& e);
    void war_line(const WorldEvent& e);

    GameManager& game_;
    Log& log_;
    std::unique_ptr<WorldEventSubscription> subscription_;
};
