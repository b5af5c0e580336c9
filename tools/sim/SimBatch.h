#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

#include "SimRunner.h"
#include "world/Faction.h"

// What became of one faction over a batch of runs.
struct FactionTally {
    int runs = 0;        // runs it took part in (held land after the set-up)
    int survived = 0;    // of those, runs it still held land at the end
    double wins = 0.0;   // runs it held the most land at the end; a tie shares the win
    double share = 0.0;  // sum over its runs of its share of all nations' land at the end
};

struct BatchResult {
    std::uint64_t first_seed = 0;
    int runs = 0;
    int jobs = 1;
    double game_seconds = 0.0;  // per run
    double wall_seconds = 0.0;
    std::array<FactionTally, FACTION_COUNT> factions{};
    QString error;  // the first run that could not be set up, for the user
};

// N seeded worlds (seeds first_seed, first_seed + 1, …) run on J threads,
// each world on its own services; every run is tallied in seed order, so
// the table does not depend on J.
class SimBatch {
public:
    static BatchResult run(const SimOptions& options, std::uint64_t first_seed, int runs, int jobs);
    static QString format(const BatchResult& result);
    // faction,runs,survived,wins,mean_share (rates as fractions), one line a faction.
    static QByteArray csv(const BatchResult& result);
};
