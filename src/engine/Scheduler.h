#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Clock.h"

// One priority queue of due times per clock. Timers are slots addressed by id;
// each arming has its own generation, and a queue entry of an arming that was
// cancelled or replaced is skipped.
//
// A world holds tens of thousands of cell timers that all fall due within
// the next few seconds. Each queue is therefore a calendar: due times are
// sorted into buckets of 1/1024 s, and only the bucket at hand is sorted,
// once, when its turn comes; a firing then just steps to the next entry
// instead of walking down one heap of every timer. The buckets are narrow so
// that a large world still puts only a few dozen entries in each, where a
// sort costs little per entry. Times beyond the calendar's 16 s wait in an
// ordinary heap until their bucket comes near. The order is exact: by due
// time, then by the order of arming.
//
// The buckets come in two sizes. A firing files its next arming about a
// period ahead, and with periods spread over 1.7 - 2.3 s a bucket of 1/1024 s
// each would spread those writes over some 600 buckets, each written again
// only every few hundred firings, long after it left the nearer caches. The
// entries therefore go into coarse buckets of 1/64 s (a few dozen being
// filled at a time, whose ends stay in the cache), and a coarse bucket is
// handed to its sixteen fine buckets, in order, a coarse bucket before its
// time: the fine buckets of the coarse bucket at hand and of the next are
// open. The fine buckets keep their storage; a coarse bucket gives its own
// back once opened, and the next to be filled takes it, so the entries in
// flight keep to the same memory instead of every bucket of the ring
// keeping its own.
//
// A queue entry is 40 bytes: the due time, the period, the owner, the id
// and arming, and one word of arming order whose low byte names the
// timer's kind of call, a pair of plain functions from a small table (a
// world's cells all share one), where the entry used to carry both
// pointers. A world's cells keep one entry each in flight, so the entries
// of a 100 x 100 world fit the per-core cache at this size.
//
// A firing reads its queue entry, which carries the period, and one word of
// its timer, the arming in force, from a dense array; it writes nothing of
// the timer unless a one-shot ends. The time left of a timer is therefore
// only in its queue entry, and the few questions about it (the time left,
// a period changed while running) search the queue.
//
// The timers about to fire are known ahead: a few places down the sorted
// run of the bucket at hand, and all of the next bucket as soon as this one
// comes up. The owner of a timer made with a plain call is fetched early,
// so the misses overlap with the work between; when a bucket comes up, the
// owners of its timers are asked to warm up what else they will read.
class Scheduler {
public:
    using TimerId = std::uint32_t;
    // A callback without state of its own: called with the owner it was
    // made with, which is also fetched into the cache just before.
    using Call = void (*)(void* owner);

    TimerId create(Clock clock, std::function<void()> fn);
    // The owner must outlive the timer. `warm`, if given, is called with the
    // owner when the bucket of the timer's next firing comes up, by when the
    // owner's first cache line has been fetched: the owner fetches what its
    // call will read beyond that line. It must not change anything.
    TimerId create(Clock clock, Call call, void* owner, Call warm = nullptr);
    void destroy(TimerId id);

    // Arms the timer to fire `delay` seconds from now on its clock; with
    // `period` > 0 it then repeats every `period` seconds.
    void arm(TimerId id, double delay, double period);
    void disarm(TimerId id);
    bool armed(TimerId id) const { return live_[id] != 0; }
    // Searches the queue: for tests and the odd question, not for every frame.
    double time_left(TimerId id) const;
    // A running timer keeps its due time and repeats with the new period
    // from its next firing on. Searches the queue while the timer runs.
    void set_period(TimerId id, double period);
    Clock clock_of(TimerId id) const { return slots_[id].clock; }

    double now(Clock clock) const { return now_[static_cast<int>(clock)]; }
    std::size_t live_timers() const { return live_count_; }

    // Moves every clock forward by its delta, firing due timers across all
    // clocks in the order in which they fall due within the step. During a
    // firing each clock reads the time of that moment.
    void advance(const std::array<double, kClockCount>& delta);
    // Gives back what a crowd of timers now gone left behind (a closed
    // world's cells): the queue entries of their armings, the buckets'
    // storage and the slots past the last timer alive. Nothing fires
    // otherwise than it would have; not while a step runs.
    void trim();
    std::size_t slot_count() const { return slots_.size(); }

private:
    // The kind of call of a timer: an index into kinds_, 0 for one with a
    // std::function.
    using Kind = std::uint8_t;
    static constexpr int kKindBits = 8;
    struct Slot {
        std::function<void()> fn;
        void* owner = nullptr;
        Kind kind = 0;
        std::uint32_t generation = 0;   // the last arming handed out (never 0)
        std::uint32_t incarnation = 0;  // bumped when the slot is freed
        Clock clock = Clock::Game;
        bool in_use = false;
    };
    struct Entry {
        double due;
        double period;  // 0 for a one-shot
        // The order of arming above the kind: ties fire in the order they
        // were armed, and the kind never decides (the order is unique).
        std::uint64_t order;
        void* owner;
        TimerId id;
        std::uint32_t generation;
        Kind kind() const { return static_cast<Kind>(order); }
        bool operator>(const Entry& o) const { return due != o.due ? due > o.due : order > o.order; }
        bool operator<(const Entry& o) const { return due != o.due ? due < o.due : order < o.order; }
    };
    struct CallKind {
        Call call = nullptr;
        Call warm = nullptr;
    };
    class Queue {
    public:
        Queue();
        bool empty() const { return count_ == 0; }
        // The earliest entry; the queue must not be empty. Most calls find
        // it in the bucket at hand and never leave the header.
        const Entry& top() {
            if (fine(cur_).empty()) settle();
            return fine(cur_)[head_];
        }
        void push(const Entry& e);
        // Before an arming at clock time `now`: a queue of a few entries
        // whose bucket at hand lies ahead of the clock goes back to the
        // clock's bucket.
        void catch_up(double now);
        // Takes the earliest entry out; the queue must not be empty.
        void pop() {
            if (fine(cur_).empty()) settle();
            std::vector<Entry>& now = fine(cur_);
            if (++head_ == now.size()) {
                now.clear();
                head_ = 0;
            }
            --in_ring_;
            --count_;
        }
        // The entry `ahead` places behind the top in the bucket at hand,
        // without looking further; none past that bucket's end. Only valid
        // right after top().
        const Entry* peek(std::size_t ahead) const {
            const std::vector<Entry>& now = fine(cur_);
            return head_ + ahead < now.size() ? &now[head_ + ahead] : nullptr;
        }
        // The bucket at hand, by number, its entries still to fire, and
        // the entries of the bucket after it, in no particular order (a
        // bucket is sorted when its turn comes): what the scheduler fetches
        // ahead.
        std::int64_t current_bucket() const { return cur_; }
        const Entry* current_begin() const { return fine(cur_).data() + head_; }
        const Entry* current_end() const {
            const std::vector<Entry>& now = fine(cur_);
            return now.data() + now.size();
        }
        // The bucket `ahead` places after the one at hand (at most
        // kFineOpen ahead: the open ones).
        const std::vector<Entry>& following(std::int64_t ahead = 1) const { return fine(cur_ + ahead); }
        // Pops the top and pushes `e`.
        void replace_top(const Entry& e) {
            pop();
            push(e);
        }
        // The queued entry of this arming, or none; walks the whole queue.
        const Entry* find(TimerId id, std::uint32_t generation) const;
        // Keeps only the entries `keep` says yes to, filed afresh from the
        // bucket at hand on, with no more storage than they need.
        void prune(const std::function<bool(const Entry&)>& keep);
        Entry* find(TimerId id, std::uint32_t generation) {
            return const_cast<Entry*>(std::as_const(*this).find(id, generation));
        }

    private:
        // Buckets of 1/1024 s, numbered from time 0; a coarse bucket is
        // kFinePerCoarse of them in a row (1/64 s).
        static constexpr int kFineBits = 4;
        static constexpr std::int64_t kFinePerCoarse = std::int64_t{1} << kFineBits;
        // The fine buckets open at a time: the rest of the coarse bucket at
        // hand and all of the next, so the buckets fetched ahead are open.
        static constexpr std::int64_t kFineOpen = 2 * kFinePerCoarse;
        static std::int64_t bucket_of(double due) {
            constexpr double kBucketsPerSecond = 1024.0;
            // Far enough for any game; also where an endless wait (and a
            // NaN) goes. Within it the truncation is exact, and stepping
            // down a negative one that was rounded up is the floor.
            constexpr double kLimit = 4.0e15;
            const double x = due * kBucketsPerSecond;
            if (!(x < kLimit)) return static_cast<std::int64_t>(kLimit);
            if (!(x > -kLimit)) return -static_cast<std::int64_t>(kLimit);
            const auto b = static_cast<std::int64_t>(x);
            return static_cast<double>(b) > x ? b - 1 : b;
        }
        std::vector<Entry>& fine(std::int64_t b) { return fine_[static_cast<std::size_t>(b & (kFineOpen - 1))]; }
        const std::vector<Entry>& fine(std::int64_t b) const {
            return fine_[static_cast<std::size_t>(b & (kFineOpen - 1))];
        }
        std::size_t slot_of(std::int64_t c) const { return static_cast<std::size_t>(c & (span_ - 1)); }
        std::vector<Entry>& coarse(std::int64_t c) { return ring_[slot_of(c)]; }
        // The first fine bucket that is not open: the first of coarse
        // bucket next_coarse_.
        std::int64_t open_end() const { return next_coarse_ << kFineBits; }
        // Widens the ring to hold coarse bucket `c` (at most kRing
        // ahead), each bucket keeping its entries, and takes in what of
        // the heap it now covers.
        void widen(std::int64_t c);
        // Makes the current bucket the one holding the earliest entry, and
        // sorts it when it becomes current.
        void settle();
        // Hands the entries of coarse bucket next_coarse_ to its fine
        // buckets.
        void open_next();
        void pull_far();
        // Files an entry due after the bucket at hand into its bucket, fine
        // or coarse.
        void file(const Entry& e, std::int64_t b);
        // A coarse bucket's storage, once opened, kept for the next coarse
        // bucket to be filled.
        void recycle(std::vector<Entry>& opened);
        void append(std::vector<Entry>& to, const Entry& e);

        // The ring of coarse buckets covers at most kRing of them ahead
        // (16 s). It starts with a few and widens only once many entries
        // wait beyond it, so a new world sets up and tears down a few
        // dozen buckets per clock; a lone long timer waits in the heap.
        static constexpr std::int64_t kRing = 1024;  // a power of two
        static constexpr std::int64_t kFirstSpan = 16;
        static constexpr std::size_t kFarBeforeWidening = 64;
        std::array<std::vector<Entry>, kFineOpen> fine_;
        std::vector<std::vector<Entry>> ring_;
        std::int64_t span_ = kFirstSpan;         // ring_.size(), a power of two
        std::vector<std::vector<Entry>> spare_;  // empty, with their storage
        std::vector<Entry> far_;                 // a heap of the entries past the ring's span
        std::int64_t cur_ = 0;                   // the current fine bucket, kept sorted from head_ on
        std::size_t head_ = 0;                   // the current bucket's next entry
        // The first coarse bucket not yet opened; the fine buckets from
        // cur_ up to its start are open. Starts with two open.
        std::int64_t next_coarse_ = 2;
        std::size_t count_ = 0;
        std::size_t in_ring_ = 0;  // in the fine buckets and the ring
    };

    bool top_valid(int clock);
    void fetch_ahead(const Entry& e) const;
    // How far into the step from `start` to `end` the next firing of the
    // clock falls, as a fraction of its step; infinity for none within it.
    double next_within(int clock, const std::array<double, kClockCount>& start,
                       const std::array<double, kClockCount>& end);
    // Fires the top of `clock`'s queue.
    void fire(int clock);

    TimerId new_slot(Clock clock);
    Kind kind_of(Call call, Call warm);

    std::vector<Slot> slots_;
    // By timer id: the arming in force, 0 while not armed. The one word of
    // the timer a firing reads, kept dense so it stays in the cache.
    std::vector<std::uint32_t> live_;
    std::vector<TimerId> free_;
    // kinds_[0] is the std::function timer's; at most 256 kinds.
    std::vector<CallKind> kinds_{CallKind{}};
    std::array<Queue, kClockCount> queues_;
    // Per clock, the armings so far: firings of one clock run on while no
    // other clock got a new arming, which could fall due sooner.
    std::array<std::uint64_t, kClockCount> armings_{};
    // Per clock, the bucket whose following bucket was last fetched ahead.
    std::array<std::int64_t, kClockCount> fetched_after_{};
    std::array<double, kClockCount> now_{};
    std::uint64_t seq_ = 0;
    std::size_t live_count_ = 0;
    bool stepping_ = false;  // inside advance(), where trim() must not run
};
