#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Clock.h"

// One priority queue of due times per clock. Timers are slots addressed by id;
// each arming has its own generation, and a queue entry of an arming that was
// cancelled or replaced is skipped.
//
// A world holds tens of thousands of cell timers that all fall due within
// the next few seconds. Each queue is therefore a calendar: due times are
// sorted into buckets of 1/256 s, and only the bucket at hand is sorted, once,
// when its turn comes; a firing then just steps to the next entry instead of
// walking down one heap of every timer. Times beyond the calendar's 16 s wait
// in an ordinary heap until their bucket comes near. The order is exact:
// by due time, then by the order of arming.
//
// Because the bucket at hand is a sorted run, the timers about to fire are
// known a few firings ahead: what a firing reads of them, and the owner of a
// timer made with a plain call, are fetched early so the misses overlap with
// the work between. A firing reads only a small record per timer (due time,
// period, arming) and its queue entry; the callback itself lies apart.
class Scheduler {
public:
    using TimerId = std::uint32_t;
    // A callback without state of its own: called with the owner it was
    // made with, which is also fetched into the cache just before.
    using Call = void (*)(void* owner);

    TimerId create(Clock clock, std::function<void()> fn);
    // The owner must outlive the timer.
    TimerId create(Clock clock, Call call, void* owner);
    void destroy(TimerId id);

    // Arms the timer to fire `delay` seconds from now on its clock; with
    // `period` > 0 it then repeats every `period` seconds.
    void arm(TimerId id, double delay, double period);
    void disarm(TimerId id);
    bool armed(TimerId id) const;
    double time_left(TimerId id) const;
    void set_period(TimerId id, double period);
    Clock clock_of(TimerId id) const { return slots_[id].clock; }

    double now(Clock clock) const { return now_[static_cast<int>(clock)]; }
    std::size_t live_timers() const { return live_; }

    // Moves every clock forward by its delta, firing due timers across all
    // clocks in the order in which they fall due within the step. During a
    // firing each clock reads the time of that moment.
    void advance(const std::array<double, kClockCount>& delta);

private:
    // What a firing reads of its timer, kept small and apart from the rest.
    struct Beat {
        double due = 0.0;
        double period = 0.0;
        std::uint32_t live = 0;  // the arming in force; 0 while not armed
    };
    struct Slot {
        std::function<void()> fn;
        Call call = nullptr;
        void* owner = nullptr;
        std::uint32_t generation = 0;   // the last arming handed out (never 0)
        std::uint32_t incarnation = 0;  // bumped when the slot is freed
        Clock clock = Clock::Game;
        bool in_use = false;
    };
    struct Entry {
        double due;
        std::uint64_t seq;  // ties fire in the order they were armed
        TimerId id;
        std::uint32_t generation;
        Call call;
        void* owner;
        bool operator>(const Entry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
        bool operator<(const Entry& o) const { return due != o.due ? due < o.due : seq < o.seq; }
    };
    class Queue {
    public:
        Queue();
        bool empty() const { return count_ == 0; }
        // The earliest entry; the queue must not be empty. Most calls find
        // it in the bucket at hand and never leave the header.
        const Entry& top() {
            if (bucket(cur_).empty()) settle();
            return bucket(cur_)[head_];
        }
        void push(const Entry& e);
        // Takes the earliest entry out; the queue must not be empty.
        void pop() {
            if (bucket(cur_).empty()) settle();
            std::vector<Entry>& now = bucket(cur_);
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
            const std::vector<Entry>& now = ring_[static_cast<std::size_t>(cur_ & (kRing - 1))];
            return head_ + ahead < now.size() ? &now[head_ + ahead] : nullptr;
        }
        // Pops the top and pushes `e`.
        void replace_top(const Entry& e) {
            pop();
            push(e);
        }

    private:
        static std::int64_t bucket_of(double due);
        std::vector<Entry>& bucket(std::int64_t b) { return ring_[static_cast<std::size_t>(b & (kRing - 1))]; }
        // Makes the current bucket the one holding the earliest entry, and
        // sorts it when it becomes current.
        void settle();
        void pull_far();

        static constexpr std::int64_t kRing = 4096;  // a power of two
        std::vector<std::vector<Entry>> ring_;
        std::vector<Entry> far_;  // a heap of the entries past the ring
        std::int64_t cur_ = 0;    // the current bucket, kept sorted from head_ on
        std::size_t head_ = 0;    // the current bucket's next entry
        std::size_t count_ = 0;
        std::size_t in_ring_ = 0;
    };

    void push(TimerId id);
    bool top_valid(int clock);

    TimerId new_slot(Clock clock);

    std::vector<Slot> slots_;
    std::vector<Beat> beats_;  // by timer id, beside the slots
    std::vector<TimerId> free_;
    std::array<Queue, kClockCount> queues_;
    std::array<double, kClockCount> now_{};
    std::uint64_t seq_ = 0;
    std::size_t live_ = 0;
};
