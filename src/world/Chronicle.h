#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/OrderedMap.h"
#include "world/WorldEvent.h"

class GameManager;
class JsonValue;
class JsonWriter;
class WorldEventSubscription;
class WorldEvents;

// One change of hands of a square.
struct SquareChange {
    double time_ms = 0.0;
    int from = -1;  // -1: nobody held it
    int to = -1;
    CaptureCause cause = CaptureCause::Battle;
    bool operator==(const SquareChange&) const = default;
};

// The world's memory of what happened: every world event with its game
// time, and for every square the changes of hands that made its border.
//
// Captures are folded into one entry per taker, loser and 8 s window (its
// count the cells, its place the first square), so a long war reads as a
// few lines. Captures by cession and by the iron crisis have no line of
// their own: the cession's and the crisis's entries say it. First contact
// is told by the relation change it makes.
//
// Memory is bounded. Past MAX_ENTRIES the oldest half loses its folded
// captures, travels, renames and cleared portals; an entry that changed a
// relation, an alliance or a nation's existence is never dropped. A square
// keeps its latest SQUARE_CHANGES changes and a count of the older ones.
// Once the clock is the same, the chronicle costs its world nothing in
// draws or order: it only listens.
class Chronicle {
public:
    static constexpr double CAPTURE_WINDOW_MS = 8000.0;
    static constexpr std::size_t MAX_ENTRIES = 16384;
    static constexpr int SQUARE_CHANGES = 6;
    // Squares with a history, at most: past it, the quarter whose latest
    // change is oldest is let go (a 512 x 512 land fits whole).
    static constexpr std::size_t MAX_SQUARES = 1 << 18;
    // Entries a save may hold; the writer refuses a world with more, the
    // reader takes no more.
    static constexpr int MAX_SAVED_ENTRIES = 1 << 17;

    struct SquareHistory {
        // The latest changes, oldest first.
        std::vector<SquareChange> changes;
        // Changes older than these that were let go.
        int forgotten = 0;
    };

    Chronicle(WorldEvents& events, GameManager& game);
    ~Chronicle();
    Chronicle(const Chronicle&) = delete;
    Chronicle& operator=(const Chronicle&) = delete;

    // Recording on (the default) or off; off keeps what was recorded.
    void set_recording(bool on);
    bool recording() const { return subscription_ != nullptr; }

    const std::vector<WorldEvent>& entries() const { return entries_; }
    // Whether an entry is kept whatever the bound.
    static bool is_lasting(WorldEventKind kind);
    // Empty when the square never changed hands since the records began.
    SquareHistory square_history(int dim, GridPos pos) const;
    std::size_t square_count() const { return squares_.size(); }
    // The name a nation had, also after it fell; the world's name for a
    // nation the chronicle never heard of.
    QString nation_name(int nation) const;
    // Bytes held, roughly: what the bound is measured by.
    std::size_t memory_bytes() const;
    // The chronicle's clock: game time since the world began, across loads
    // (the simulated clock starts at 0 after each load; the chronicle's time
    // goes on from where the save left it).
    double now_ms() const;
    // Grows by one with every change, so a view knows when to read again.
    std::uint64_t revision() const { return revision_; }

    void clear();
    // One entry as a compact JSON object, with the keys of the save.
    static QByteArray entry_json(const WorldEvent& e);
    // The chronicle's part of a save: one object.
    void write(JsonWriter& w) const;
    // Replaces the chronicle with what `v` holds; what does not read is
    // left out. Returns how many entries were taken.
    int read(const JsonValue& v);

private:
    struct SquareLog {
        SquareChange ring[SQUARE_CHANGES];
        std::uint8_t size = 0;
        std::uint8_t start = 0;
        int forgotten = 0;
        void push(const SquareChange& c);
    };
    static std::uint64_t square_key(int dim, GridPos pos);

    void record(const WorldEvent& e);
    void fold_capture(const WorldEvent& e);
    void add(const WorldEvent& e);
    void thin();
    void forget_oldest_squares();

    WorldEvents& events_;
    GameManager& game_;
    std::unique_ptr<WorldEventSubscription> subscription_;
    std::vector<WorldEvent> entries_;
    std::unordered_map<std::uint64_t, SquareLog> squares_;
    OrderedMap<int, QString> names_;
    // The folded captures of the window at hand: (taker, loser) -> entry.
    std::unordered_map<std::uint64_t, std::size_t> window_;
    long long window_index_ = -1;
    std::size_t thin_at_ = MAX_ENTRIES;
    std::uint64_t revision_ = 0;
    // Game time before the simulated clock last started from 0.
    double base_ms_ = 0.0;
};
