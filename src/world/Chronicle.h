#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/OrderedMap.h"
#include "world/WorldEvent.h"
#include "world/WorldEvents.h"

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
// The squares are the bulk on a large land, so a change is packed into 8
// bytes: its time is an index into a table of the distinct times (the clock
// moves once a frame, and every capture of a frame shares its time), its
// nations indices into a table of the nations named. Once the clock is
// the same, the chronicle costs its world nothing in draws or order: it
// only listens.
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
    // The time and nation tables are swept of what no change refers to
    // when they grow past this, or a quarter past what the last sweep kept.
    static constexpr std::size_t MIN_TIMES = std::size_t(1) << 16;
    // Every kind but a rule's declaration of war: the war itself is the
    // relation change it begins with, already an entry. Read back likewise.
    static constexpr WorldEvents::KindMask RECORDED = WorldEvents::ALL & ~WorldEvents::bit(WorldEventKind::WarDeclared);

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
    // A square to show for an entry: a capture's own; for an entry about a
    // nation, the square of the capture nearest in time between its two
    // nations (else of the nation alone), else a square the nation holds
    // now. None for an entry about no nation or one that left no trace.
    struct Place {
        int dim = 0;
        GridPos pos{};
        bool operator==(const Place&) const = default;
    };
    std::optional<Place> place_of(const WorldEvent& e) const;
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
    // A change in 8 bytes: its time and its two nations as indices into
    // times_ and nations_, and its cause.
    struct PackedChange {
        static constexpr int TIME_BITS = 21, CAUSE_BITS = 3, NATION_BITS = 20;
        std::uint64_t bits = 0;
        std::uint32_t time() const { return static_cast<std::uint32_t>(bits >> 43); }
        std::uint32_t cause() const { return static_cast<std::uint32_t>(bits >> 40) & 7u; }
        std::uint32_t from() const { return static_cast<std::uint32_t>(bits >> 20) & 0xFFFFFu; }
        std::uint32_t to() const { return static_cast<std::uint32_t>(bits) & 0xFFFFFu; }
        static PackedChange of(std::uint32_t time, std::uint32_t cause, std::uint32_t from, std::uint32_t to) {
            return {std::uint64_t(time) << 43 | std::uint64_t(cause) << 40 | std::uint64_t(from) << 20 | to};
        }
    };
    struct SquareLog {
        std::uint64_t key = 0;
        PackedChange ring[SQUARE_CHANGES];
        std::int32_t forgotten = 0;
        std::uint8_t size = 0;
        std::uint8_t start = 0;
        void push(const PackedChange& c);
        const PackedChange& latest() const { return ring[(start + size - 1) % SQUARE_CHANGES]; }
    };
    static std::uint64_t square_key(int dim, GridPos pos);
    PackedChange pack(const SquareChange& c);
    SquareChange unpack(const PackedChange& c) const;
    std::uint32_t time_index(double time_ms);
    std::uint32_t nation_index(int nation);
    // Sweeps the time and nation tables of what no kept change refers to;
    // past their hard limits the squares changed longest ago go first.
    void compact_tables();
    const SquareLog* find_square(std::uint64_t key) const;
    // The square's log, made empty when it has none.
    SquareLog& square_for(std::uint64_t key);
    void insert_slot(std::uint32_t slot);
    void reindex_squares();
    void sort_times();

    void record(const WorldEvent& e);
    void fold_capture(const WorldEvent& e);
    void add(const WorldEvent& e);
    void thin();
    void forget_oldest_squares();

    WorldEvents& events_;
    GameManager& game_;
    std::unique_ptr<WorldEventSubscription> subscription_;
    std::vector<WorldEvent> entries_;
    // The squares' logs, and an open-addressed index into them by key
    // (all ones where none; at most 70 % full).
    std::vector<SquareLog> squares_;
    std::vector<std::uint32_t> square_index_;
    // Every time and nation a kept change refers to, in the order first
    // seen (nation 0 is nobody), and the nations' indices.
    std::vector<double> times_;
    std::vector<int> nations_;
    std::unordered_map<int, std::uint32_t> nation_slots_;
    std::size_t compact_times_at_ = MIN_TIMES;
    std::size_t compact_nations_at_ = MIN_TIMES;
    OrderedMap<int, QString> names_;
    // The folded captures of the window at hand: (taker, loser) -> entry.
    std::unordered_map<std::uint64_t, std::size_t> window_;
    long long window_index_ = -1;
    std::size_t thin_at_ = MAX_ENTRIES;
    std::uint64_t revision_ = 0;
    // Game time before the simulated clock last started from 0.
    double base_ms_ = 0.0;
};
