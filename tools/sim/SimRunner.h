#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "world/Faction.h"
#include "world/GridPos.h"
#include "world/LandGenerator.h"

class CountriesRoot;
class Services;
class StructuresRoot;

// A seed cell for one faction; a random free square when no spot is given.
struct FactionPlacement {
    Faction faction = Faction::Diamond;
    std::optional<GridPos> pos;
};

struct SimOptions {
    int width = 50;
    int height = 50;
    // Empty on a new world means every faction at a random spot.
    std::vector<FactionPlacement> factions;
    // None: drawn from the system and reported, so the run can be repeated.
    std::optional<std::uint64_t> seed;
    double duration = 60.0;  // game seconds
    double step = 0.1;       // game seconds per frame
    // Every free square goes to the nearest seed cell's nation.
    bool fill = false;
    // Every pair of nations starts at war.
    bool war = false;
    QString load_path;
    QString save_path;
    // The chronicle at the end of the run, one entry a line: as text, or
    // as JSON objects (JSON lines).
    QString chronicle_path;
    bool chronicle_json = false;
    bool echo_log = false;
    bool size_given = false;
    // Land made by a generator (or from a picture) instead of the plain
    // rectangle; its seed is the run's seed.
    std::optional<LandKind> land;
    double land_share = 0.6;
    QString land_image;
    // After the run, the history's samples (every nation every 8 game s) as CSV.
    QString history_csv;
    // Batch mode: that many worlds of consecutive seeds from `seed`, on
    // `jobs` threads, tallied per faction (see SimBatch).
    int runs = 0;
    int jobs = 1;
    QString runs_csv;
    // After the run, a video of it from its timelapse (.mp4, .webm or .gif),
    // at that size and rate; its length 0: one game minute a second.
    QString timelapse;
    int timelapse_fps = 30;
    int timelapse_width = 1280;
    int timelapse_height = 720;
    double timelapse_seconds = 0.0;
};

struct ParsedArguments {
    std::optional<SimOptions> options;  // none on an error or for --help
    bool show_help = false;
    QString help_text;
    QString error;  // one line, for the user
};

// Reads the command line (program name first). Never exits the process.
ParsedArguments parse_sim_arguments(const QStringList& arguments);

struct NationSummary {
    int id = -1;
    QString name;
    QString faction_key;
    int cells = 0;
    double population = 0.0;
};

struct EliminationRecord {
    int id = -1;
    QString name;
    double at_seconds = 0.0;  // world clock
};

struct SimSummary {
    std::uint64_t seed = 0;
    int width = 0;
    int height = 0;
    double game_seconds = 0.0;   // run by this simulation
    double world_seconds = 0.0;  // the world's clock at the end
    double step = 0.0;
    double wall_seconds = 0.0;
    double cpu_seconds = 0.0;
    std::vector<NationSummary> nations;  // alive, most cells first
    int land_squares = 0;
    int held_squares = 0;
    int resource_tiles = 0;
    int wars_declared = 0;
    int wars_ended = 0;
    int wars_now = 0;
    int alliances_formed = 0;
    int alliances_broken = 0;
    int allied_pairs_now = 0;
    int alliance_groups_now = 0;
    long long captures = 0;
    std::vector<EliminationRecord> eliminations;
};

// One headless world: built from options or a save, run, summarised, saved.
class SimRunner {
public:
    explicit SimRunner(SimOptions options);
    ~SimRunner();
    SimRunner(const SimRunner&) = delete;
    SimRunner& operator=(const SimRunner&) = delete;

    // Builds the world (or loads it) and places the factions. False with a
    // message for the user when the options cannot be carried out.
    bool setup(QString* error);
    // Runs the options' span of game time, in the options' frames.
    void run();
    // Runs `seconds` more of game time without timing it (for tests).
    void advance(double seconds);
    SimSummary summary() const;
    // Writes the world to the options' save path.
    bool save(QString* error);
    // Writes the chronicle to the options' chronicle path.
    bool write_chronicle(QString* error);
    // Writes the history's samples to the options' history CSV path.
    bool write_history_csv(QString* error);

    // A seed from the system, for a run that names none.
    static std::uint64_t drawn_seed();

    Services& services() { return *services_; }
    CountriesRoot& root() { return *root_; }
    std::uint64_t seed() const { return seed_; }

private:
    bool load(QString* error);
    bool lay_land(QString* error);
    bool place_factions(QString* error);
    void fill_land();
    void declare_all_wars();
    void count_new_captures(bool final_count);

    SimOptions options_;
    std::uint64_t seed_ = 0;
    QTemporaryDir user_dir_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<StructuresRoot> structures_;
    std::unique_ptr<CountriesRoot> root_;
    std::unique_ptr<class FrameHandle> capture_frame_;
    std::vector<GridPos> seeds_;
    std::vector<int> seed_nations_;

    double ran_seconds_ = 0.0;
    double wall_seconds_ = 0.0;
    double cpu_seconds_ = 0.0;
    int wars_declared_ = 0;
    int wars_ended_ = 0;
    int alliances_formed_ = 0;
    int alliances_broken_ = 0;
    long long captures_ = 0;
    int captures_counted_until_ = 0;  // world second
    std::vector<EliminationRecord> eliminations_;
};

// The summary as the simulator prints it.
QString format_summary(const SimSummary& summary);
