#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/OrderedMap.h"
#include "world/Faction.h"
#include "world/Relation.h"

class GameManager;
class WorldEventSubscription;

// One nation at one moment of the world's history.
struct HistorySample {
    int nation_id = -1;
    std::uint32_t cells[3] = {0, 0, 0};  // per dimension: overworld, nether, end
    float population = 0.0f;
    std::uint16_t wars = 0;
    std::uint16_t allies = 0;

    std::uint64_t total_cells() const { return std::uint64_t(cells[0]) + cells[1] + cells[2]; }
    bool operator==(const HistorySample&) const = default;
};

// Every nation's sample taken at one moment, on the recorder's time axis.
struct HistoryFrame {
    double time = 0.0;
    std::uint32_t first = 0;  // index of the frame's first sample
    std::uint32_t count = 0;
    std::uint32_t tick = 0;  // frames taken before this one since the history began
    bool operator==(const HistoryFrame&) const = default;
};

// A relation that began or ended: a war, an alliance, a peace.
struct HistoryMark {
    double time = 0.0;
    int a = -1;
    int b = -1;
    Relation now = Relation::Unknown;
    Relation was = Relation::Unknown;
    bool operator==(const HistoryMark&) const = default;
};

// What the history remembers of a nation after it is gone.
struct HistoryNation {
    Faction faction = Faction::None;
    QString name;
    bool operator==(const HistoryNation&) const = default;
};

// The world's history for the charts: every diplomacy tick, a sample of each
// living nation (its cells in each dimension, population, wars and allies),
// and a mark at every war and alliance that began or ended (from the world's
// event stream, as it tells each change of a relation).
//
// Memory is bounded by a budget of bytes for frames and samples that grows
// with the land (a larger land holds more nations). Over the budget, the older span (all but the
// newest quarter of the frames) keeps only the frames whose tick is a
// multiple of a stride, and the stride doubles whenever that is not enough:
// the whole game stays in view at an even, coarser resolution, the recent
// past at full resolution, and the first frame (tick 0) is never dropped.
// Marks beyond their cap keep one mark per span of time in their older part,
// the span doubling the same way.
//
// Sampling only reads the world: no random draw, no timer of its own (the
// diplomacy tick calls sample()), so a seeded world plays out the same with
// or without a recorder.
//
// Times are seconds on the history's own axis: the world's clock plus the
// span recorded before the last load, since a load starts the clock at 0.
class HistoryRecorder {
public:
    // Bytes of frames and samples. With the marks' cap and the names this
    // keeps the recorder under 4 MB on land of 100 x 100 and under 32 MB on
    // 512 x 512 (see bench/README.md).
    static constexpr std::size_t MIN_BUDGET_BYTES = std::size_t(2) << 20;
    static constexpr std::size_t MAX_BUDGET_BYTES = std::size_t(16) << 20;
    static constexpr std::size_t BUDGET_BYTES_PER_SQUARE = 64;  // of overworld land
    static constexpr std::size_t MAX_MARKS = std::size_t(1) << 14;
    // The first span of time the marks' thinning keeps one mark of.
    static constexpr double FIRST_MARK_SPAN = 8.0;

    explicit HistoryRecorder(GameManager& game);
    ~HistoryRecorder();
    HistoryRecorder(const HistoryRecorder&) = delete;
    HistoryRecorder& operator=(const HistoryRecorder&) = delete;

    // One frame of every registered nation that holds cells; called by the
    // diplomacy tick.
    void sample();
    // Forgets everything (a new world, a reset, a load); the axis starts at 0.
    void clear();

    // The history's time now.
    double now() const;
    // The history's time at the world clock's 0.
    double origin() const { return origin_; }

    std::span<const HistoryFrame> frames() const { return frames_; }
    std::span<const HistorySample> samples(const HistoryFrame& f) const {
        return std::span<const HistorySample>(samples_).subspan(f.first, f.count);
    }
    std::span<const HistorySample> all_samples() const { return samples_; }
    std::span<const HistoryMark> marks() const { return marks_; }
    const OrderedMap<int, HistoryNation>& nations() const { return nations_; }
    const HistoryNation* nation(int id) const { return nations_.find(id); }
    bool empty() const { return frames_.empty() && marks_.empty(); }

    // Changes with every frame, mark, clear and restore, so a reader can tell
    // whether it has seen everything.
    std::uint64_t revision() const { return revision_; }
    // Bytes held by the recorder's storage.
    std::size_t memory_bytes() const;

    // Older frames are kept at ticks that are multiples of this.
    std::uint32_t stride() const { return stride_; }

    // The budget in force: from the land unless a test sets one (0 returns to the land's).
    std::size_t budget_bytes() const;
    void set_budget_bytes(std::size_t bytes) { budget_override_ = bytes; }
    // What the budget counts: the frames and samples kept. Their storage
    // stays within one and a half budgets and one frame.
    std::size_t kept_bytes() const {
        return frames_.size() * sizeof(HistoryFrame) + samples_.size() * sizeof(HistorySample);
    }
    // Off, sample() takes nothing: the benchmarks' paired run without a recorder.
    void set_recording(bool on) { recording_ = on; }

    // Puts a saved history in place (the loader has checked its shape): the
    // frames in time order, each frame's samples contiguous in `samples`.
    // The clock's 0 falls at `origin`. False, and nothing changes, when the
    // pieces do not fit together.
    bool restore(std::vector<HistoryFrame> frames, std::vector<HistorySample> samples, std::vector<HistoryMark> marks,
                 OrderedMap<int, HistoryNation> nations, double origin, std::uint32_t stride);

private:
    void note_relation(int a, int b, Relation now, Relation was, double time_ms);
    void remember(int nation_id);
    void thin_frames();
    void thin_marks();
    void forget_unreferenced_nations();

    GameManager& game_;
    std::unique_ptr<WorldEventSubscription> relation_watch_;
    std::vector<HistoryFrame> frames_;
    std::vector<HistorySample> samples_;
    std::vector<HistoryMark> marks_;
    OrderedMap<int, HistoryNation> nations_;
    double origin_ = 0.0;
    std::uint32_t next_tick_ = 0;
    std::uint32_t stride_ = 1;
    double mark_span_ = 0.0;
    std::uint64_t revision_ = 0;
    std::size_t budget_override_ = 0;
    bool recording_ = true;
};
