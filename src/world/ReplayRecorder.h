#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <future>
#include <optional>
#include <span>
#include <vector>

class GameManager;
class GridManager;

// The owner of every square of the three dimensions at one moment: a box
// that encloses the land of all three, one nation id a square (-1: nobody),
// the overworld's rows first, then the nether's, then the end's.
struct ReplayRaster {
    int min_x = 0;
    int min_y = 0;
    int width = 0;
    int height = 0;
    std::vector<std::int32_t> owners;

    std::size_t squares_per_dim() const { return std::size_t(width) * std::size_t(height); }
    // The box every moment is kept in: the land of the three dimensions
    // together, at least one square each way. Its owners are left empty.
    static ReplayRaster box_of(const GridManager& grid);
    // -1 outside the box.
    std::int32_t owner(int dim, int x, int y) const;
    bool same_box(const ReplayRaster& o) const {
        return min_x == o.min_x && min_y == o.min_y && width == o.width && height == o.height;
    }
    bool operator==(const ReplayRaster&) const = default;
};

// One recorded moment. A key frame holds the whole raster; the others hold
// the squares that changed since the frame before, in the box of the key
// frame they follow. Either way the payload is zlib-compressed (qCompress).
struct ReplayFrame {
    double time = 0.0;
    bool key = false;
    int min_x = 0;
    int min_y = 0;
    int width = 0;
    int height = 0;
    QByteArray data;
    bool operator==(const ReplayFrame&) const = default;
};

// The world's timelapse: who held each square of each dimension over the
// game, for the replay view and the save.
//
// Each diplomacy tick (which calls record()) the owners of all squares are
// read and compared with the moment before; every KEY_EVERY-th moment, and
// whenever the land's box changes, a key frame stores the whole raster, so
// rebuilding any moment costs one key frame and at most KEY_EVERY - 1 sets
// of changes.
//
// Recording only reads the world: no random draw and no timer of its own,
// so a seeded world plays out the same with or without it.
//
// Memory is bounded by a budget that grows with the land. Over it, the
// oldest changes go first (their moments then show the key frame before
// them), a span of key frames at a time, while the newest quarter of the
// game's time keeps every moment; key frames are kept unless the whole
// outgrows what a save holds (HARD_LIMIT_BYTES).
//
// Times are on the history's axis: the world's clock plus the span recorded
// before the last load.
class ReplayRecorder {
public:
    static constexpr int KEY_EVERY = 4;  // a key frame every 32 s of game time
    static constexpr std::size_t MIN_BUDGET_BYTES = std::size_t(16) << 20;
    static constexpr std::size_t MAX_BUDGET_BYTES = std::size_t(96) << 20;
    static constexpr std::size_t BUDGET_BYTES_PER_SQUARE = 384;  // of the box, per dimension
    // Past this even old key frames thin, one in two, so that a game of
    // many hours on a large land still fits a save (ReplaySave's limit).
    static constexpr std::size_t HARD_LIMIT_BYTES = std::size_t(120) << 20;

    explicit ReplayRecorder(GameManager& game);
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Records the moment; called by the diplomacy tick.
    void record();
    // Forgets everything (a new world, a reset, a load); the axis starts at 0.
    void clear();

    double now() const;
    double origin() const { return origin_; }

    std::span<const ReplayFrame> frames() const {
        settle();
        return frames_;
    }
    bool empty() const { return frames_.empty(); }
    // Changes with every frame, thinning, clear and restore.
    std::uint64_t revision() const {
        settle();
        return revision_;
    }

    // The owners at `time`: those of the last moment kept at or before it.
    // False (and `out` untouched) before the first moment or when a frame
    // does not decode.
    bool state_at(double time, ReplayRaster& out) const;
    // The owners of the world as it stands.
    static ReplayRaster capture(GameManager& game);

    std::size_t budget_bytes() const;
    void set_budget_bytes(std::size_t bytes) { budget_override_ = bytes; }
    void set_hard_limit_bytes(std::size_t bytes) { hard_limit_ = bytes; }
    // The frames' compressed payloads and records, what the budget counts.
    std::size_t kept_bytes() const {
        settle();
        return kept_bytes_;
    }
    // Everything held, the last raster for the comparison included.
    std::size_t memory_bytes() const;
    // Off, record() takes nothing: the benchmarks' paired run.
    void set_recording(bool on) { recording_ = on; }

    // Puts saved frames in place: in time order, starting with a key frame,
    // the changes in their key frame's box, each payload's stated size what
    // its box holds. The clock's 0 falls at `origin`. False, and nothing
    // changes, when they are not.
    bool restore(std::vector<ReplayFrame> frames, double origin);

    // The payloads, for the loader's check and the tests.
    static QByteArray encode_key(const ReplayRaster& r);
    static QByteArray encode_changes(const ReplayRaster& before, const ReplayRaster& after);
    // Applies a frame to `r` (a key frame replaces it). False when the
    // payload is malformed or does not fit the box; `r` may be half done then.
    static bool apply(const ReplayFrame& f, ReplayRaster& r);

private:
    // The payload of the moment recorded last is compressed on a thread of
    // its own: a key frame of a large land is megabytes for zlib, more than
    // a frame's time, in the tick that also settles the world's wars. The
    // moment is finished (payload, count, thinning) before anything reads
    // the frames and before the next moment, so what is kept is the same
    // as if it were done at once.
    struct Encoded {
        QByteArray data;
        ReplayRaster raster;  // the moment's, the next one's comparison
    };
    struct Pending {
        std::future<Encoded> encoded;
        std::size_t budget = 0;
        std::size_t hard_limit = 0;
    };
    void settle() const;
    void finish();
    void thin(std::size_t budget, std::size_t hard_limit);

    GameManager& game_;
    std::vector<ReplayFrame> frames_;
    ReplayRaster last_;
    std::optional<Pending> pending_;
    double origin_ = 0.0;
    int since_key_ = 0;
    std::size_t kept_bytes_ = 0;
    std::size_t budget_override_ = 0;
    std::size_t hard_limit_ = HARD_LIMIT_BYTES;
    std::uint64_t revision_ = 0;
    bool recording_ = true;
};
