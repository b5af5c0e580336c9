#include "engine/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// A repeating timer never fires more often than this, so a zero or negative
// period cannot spin a step forever.
constexpr double kMinPeriod = 1e-6;
// Frames of 1/60 s never add up to whole seconds exactly; a timer due within
// this much of the end of a step fires in that step, not one frame late.
constexpr double kDueSlack = 1e-9;
// How many firings ahead a timer's owner is fetched (its first cache line:
// a cell puts what its tick reads there).
constexpr std::size_t kPrefetchAhead = 4;
}  // namespace

Scheduler::Queue::Queue() : ring_(static_cast<std::size_t>(kFirstSpan)) {}

void Scheduler::Queue::widen(std::int64_t b) {
    std::int64_t span = span_;
    while (span < kRing && b >= cur_ + span) span *= 2;
    if (span == span_) return;
    // Every bucket of the ring lies in [cur_, cur_ + span_): each moves to
    // its place in the wider ring, storage and all.
    std::vector<std::vector<Entry>> wider(static_cast<std::size_t>(span));
    for (std::int64_t n = cur_; n < cur_ + span_; ++n)
        wider[static_cast<std::size_t>(n & (span - 1))] = std::move(ring_[slot_of(n)]);
    ring_ = std::move(wider);
    span_ = span;
    pull_far();
}

std::int64_t Scheduler::Queue::bucket_of(double due) {
    constexpr double kBucketsPerSecond = 1024.0;
    // Far enough for any game; also where an endless wait goes.
    constexpr double kLimit = 4.0e15;
    const double b = std::floor(due * kBucketsPerSecond);
    if (!(b < kLimit)) return static_cast<std::int64_t>(kLimit);
    if (!(b > -kLimit)) return -static_cast<std::int64_t>(kLimit);
    return static_cast<std::int64_t>(b);
}

void Scheduler::Queue::push(const Entry& e) {
    ++count_;
    const std::int64_t b = bucket_of(e.due);
    if (b <= cur_) {
        // Due in the current bucket, or before it: into its sorted run. An
        // entry due before everything left takes the place just fired.
        std::vector<Entry>& now = bucket(cur_);
        const auto first = now.begin() + static_cast<std::ptrdiff_t>(head_);
        if (head_ > 0 && (first == now.end() || e < *first)) {
            now[--head_] = e;
        } else {
            now.insert(std::upper_bound(first, now.end(), e), e);
        }
        ++in_ring_;
    } else if (b < cur_ + span_ || (b < cur_ + kRing && far_.size() >= kFarBeforeWidening)) {
        if (b >= cur_ + span_) widen(b);
        append(bucket(b), e);
        ++in_ring_;
    } else {
        far_.push_back(e);
        std::push_heap(far_.begin(), far_.end(), std::greater<Entry>());
    }
}

void Scheduler::Queue::pull_far() {
    while (!far_.empty() && bucket_of(far_.front().due) < cur_ + span_) {
        const Entry e = far_.front();
        std::pop_heap(far_.begin(), far_.end(), std::greater<Entry>());
        far_.pop_back();
        append(bucket(std::max(bucket_of(e.due), cur_)), e);
        ++in_ring_;
    }
}

void Scheduler::Queue::recycle(std::vector<Entry>& fired) {
    // A handful of spares covers a steady world; a burst that filled many
    // buckets at once gives the rest back to the heap.
    constexpr std::size_t kMaxSpare = 64;
    fired.clear();
    if (spare_.size() < kMaxSpare) spare_.push_back(std::move(fired));
    fired = std::vector<Entry>();
}

void Scheduler::Queue::append(std::vector<Entry>& to, const Entry& e) {
    if (to.capacity() == 0 && !spare_.empty()) {
        to = std::move(spare_.back());
        spare_.pop_back();
    }
    to.push_back(e);
}

const Scheduler::Entry* Scheduler::Queue::find(TimerId id, std::uint32_t generation) const {
    auto match = [&](const Entry& e) { return e.id == id && e.generation == generation; };
    auto in = [&](std::int64_t b) -> const std::vector<Entry>& { return ring_[slot_of(b)]; };
    const std::vector<Entry>& now = in(cur_);
    for (std::size_t i = head_; i < now.size(); ++i)
        if (match(now[i])) return &now[i];
    for (std::int64_t b = cur_ + 1; b < cur_ + span_; ++b)
        for (const Entry& e : in(b))
            if (match(e)) return &e;
    for (const Entry& e : far_)
        if (match(e)) return &e;
    return nullptr;
}

void Scheduler::Queue::settle() {
    while (bucket(cur_).empty()) {
        if (in_ring_ == 0) {
            if (far_.empty()) return;
            cur_ = std::max(cur_ + 1, bucket_of(far_.front().due));
        } else {
            ++cur_;
        }
        pull_far();
        std::vector<Entry>& now = bucket(cur_);
        std::sort(now.begin(), now.end());
        head_ = 0;
    }
}

Scheduler::TimerId Scheduler::new_slot(Clock clock) {
    TimerId id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = static_cast<TimerId>(slots_.size());
        slots_.emplace_back();
        live_.push_back(0);
    }
    Slot& s = slots_[id];
    s.clock = clock;
    s.in_use = true;
    live_[id] = 0;
    ++live_count_;
    return id;
}

Scheduler::TimerId Scheduler::create(Clock clock, std::function<void()> fn) {
    const TimerId id = new_slot(clock);
    Slot& s = slots_[id];
    s.fn = std::move(fn);
    s.call = nullptr;
    s.owner = nullptr;
    s.warm = nullptr;
    return id;
}

Scheduler::TimerId Scheduler::create(Clock clock, Call call, void* owner, Call warm) {
    const TimerId id = new_slot(clock);
    Slot& s = slots_[id];
    s.fn = nullptr;
    s.call = call;
    s.owner = owner;
    s.warm = warm;
    return id;
}

void Scheduler::destroy(TimerId id) {
    Slot& s = slots_[id];
    if (!s.in_use) return;
    s.fn = nullptr;
    s.call = nullptr;
    s.owner = nullptr;
    s.warm = nullptr;
    s.in_use = false;
    ++s.incarnation;
    live_[id] = 0;
    free_.push_back(id);
    --live_count_;
}

void Scheduler::arm(TimerId id, double delay, double period) {
    Slot& s = slots_[id];
    // A new arming: any earlier one still in the queue no longer matches.
    if (++s.generation == 0) s.generation = 1;
    live_[id] = s.generation;
    const double due = now(s.clock) + std::max(0.0, delay);
    const double beat = period > 0.0 ? std::max(period, kMinPeriod) : 0.0;
    queues_[static_cast<int>(s.clock)].push(Entry{due, beat, seq_++, id, s.generation, s.call, s.owner, s.warm});
}

void Scheduler::disarm(TimerId id) {
    live_[id] = 0;
}

double Scheduler::time_left(TimerId id) const {
    if (live_[id] == 0) return 0.0;
    const Entry* e = queues_[static_cast<int>(slots_[id].clock)].find(id, live_[id]);
    return e ? std::max(0.0, e->due - now(slots_[id].clock)) : 0.0;
}

void Scheduler::set_period(TimerId id, double period) {
    if (live_[id] == 0) return;
    if (Entry* e = queues_[static_cast<int>(slots_[id].clock)].find(id, live_[id]))
        e->period = period > 0.0 ? std::max(period, kMinPeriod) : 0.0;
}

[[gnu::always_inline]] inline void Scheduler::fetch_ahead(const Entry& e) const {
    __builtin_prefetch(&live_[e.id]);
    if (e.owner) __builtin_prefetch(e.owner);
}

bool Scheduler::top_valid(int clock) {
    Queue& q = queues_[clock];
    while (!q.empty()) {
        const Entry& e = q.top();
        if (live_[e.id] == e.generation) return true;
        q.pop();
    }
    return false;
}

void Scheduler::advance(const std::array<double, kClockCount>& delta) {
    std::array<double, kClockCount> start = now_;
    std::array<double, kClockCount> end{};
    for (int c = 0; c < kClockCount; ++c) end[c] = start[c] + std::max(0.0, delta[c]);

    for (;;) {
        // Pick the entry, across all clocks, that falls due earliest within
        // this step, measured as a fraction of the step.
        int best = -1;
        double best_f = std::numeric_limits<double>::infinity();
        for (int c = 0; c < kClockCount; ++c) {
            if (!top_valid(c)) continue;
            const Entry& e = queues_[c].top();
            if (e.due > end[c] + kDueSlack) continue;
            const double d = end[c] - start[c];
            const double f = d > 0.0 ? std::max(0.0, (e.due - start[c]) / d) : 0.0;
            if (f < best_f) {
                best_f = f;
                best = c;
            }
        }
        if (best < 0) break;

        for (int c = 0; c < kClockCount; ++c) {
            now_[c] = std::max(now_[c], start[c] + best_f * (end[c] - start[c]));
        }
        Queue& q = queues_[best];
        const Entry e = q.top();
        now_[best] = std::max(now_[best], e.due);

        if (e.period > 0.0) {
            Entry next = e;
            next.due = e.due + e.period;
            next.seq = seq_++;
            q.replace_top(next);
        } else {
            q.pop();
            live_[e.id] = 0;
        }
        // In a large world the owner of each timer is a cache miss; fetching
        // those of the timers a few places ahead overlaps the misses with the
        // work of the firings in between. A bucket holds only a few entries,
        // so the next one is fetched as this one starts.
        if (const Entry* ahead = q.peek(kPrefetchAhead)) fetch_ahead(*ahead);
        if (q.current_bucket() != fetched_after_[best]) {
            fetched_after_[best] = q.current_bucket();
            for (const Entry* now = q.current_begin(); now != q.current_end(); ++now)
                // Only a timer still armed: a cancelled one's owner may be gone.
                if (now->warm && live_[now->id] == now->generation) now->warm(now->owner);
            for (const Entry& next : q.following()) fetch_ahead(next);
        }
        if (e.call) {
            e.call(e.owner);
            continue;
        }
        Slot& s = slots_[e.id];
        const std::uint32_t incarnation = s.incarnation;
        std::function<void()> fn = std::move(s.fn);
        if (fn) fn();
        // The callback may have created timers (moving the slots) or destroyed
        // this one; only hand the function back to the timer it came from.
        Slot& after = slots_[e.id];
        if (after.in_use && after.incarnation == incarnation) after.fn = std::move(fn);
    }
    now_ = end;
}
