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

void Scheduler::Queue::widen(std::int64_t c) {
    std::int64_t span = span_;
    while (span < kRing && c >= next_coarse_ + span) span *= 2;
    if (span == span_) return;
    // Every bucket of the ring lies in [next_coarse_, next_coarse_ +
    // span_): each moves to its place in the wider ring, storage and all.
    std::vector<std::vector<Entry>> wider(static_cast<std::size_t>(span));
    for (std::int64_t n = next_coarse_; n < next_coarse_ + span_; ++n)
        wider[static_cast<std::size_t>(n & (span - 1))] = std::move(ring_[slot_of(n)]);
    ring_ = std::move(wider);
    span_ = span;
    pull_far();
}

void Scheduler::Queue::push(const Entry& e) {
    ++count_;
    const std::int64_t b = bucket_of(e.due);
    if (b <= cur_) {
        // Due in the current bucket, or before it: into its sorted run. An
        // entry due before everything left takes the place just fired.
        std::vector<Entry>& now = fine(cur_);
        const auto first = now.begin() + static_cast<std::ptrdiff_t>(head_);
        if (head_ > 0 && (first == now.end() || e < *first)) {
            now[--head_] = e;
        } else {
            now.insert(std::upper_bound(first, now.end(), e), e);
        }
        ++in_ring_;
        return;
    }
    file(e, b);
}

void Scheduler::Queue::file(const Entry& e, std::int64_t b) {
    if (b < open_end()) {
        fine(b).push_back(e);
        ++in_ring_;
        return;
    }
    // Most entries come here, due a period ahead: into one of the few
    // dozen coarse buckets being filled, whose ends stay in the cache,
    // where a fine bucket of its own for each was one of hundreds.
    const std::int64_t c = b >> kFineBits;
    if (c < next_coarse_ + span_ || (c < next_coarse_ + kRing && far_.size() >= kFarBeforeWidening)) {
        if (c >= next_coarse_ + span_) widen(c);
        append(coarse(c), e);
        ++in_ring_;
    } else {
        far_.push_back(e);
        std::push_heap(far_.begin(), far_.end(), std::greater<Entry>());
    }
}

void Scheduler::Queue::catch_up(double now) {
    // After a quiet spell (the title screen, with no world) the queue has
    // jumped over empty buckets to the few long timers still waiting, and
    // the bucket at hand lies ahead of the clock. A world loaded then arms
    // all its cells at once, due before that bucket: each went into its
    // sorted run, moving everything after it, and 262,144 of them took
    // some ten seconds. While the queue holds only a few entries, it goes
    // back to the clock's own bucket instead, and what is armed next is
    // filed into its own bucket.
    const std::int64_t at = bucket_of(now);
    if (at >= cur_ || head_ != 0 || in_ring_ > kFarBeforeWidening) return;
    auto to_heap = [this](std::vector<Entry>& from) {
        for (const Entry& x : from) {
            far_.push_back(x);
            std::push_heap(far_.begin(), far_.end(), std::greater<Entry>());
        }
        from.clear();
    };
    for (std::int64_t f = cur_; f < open_end(); ++f) to_heap(fine(f));
    for (std::int64_t c = next_coarse_; c < next_coarse_ + span_; ++c) to_heap(coarse(c));
    in_ring_ = 0;
    cur_ = at;
    next_coarse_ = (at >> kFineBits) + 1;
    while (open_end() <= cur_ + kFinePerCoarse) open_next();
    pull_far();
    std::vector<Entry>& first = fine(cur_);
    std::sort(first.begin(), first.end());
    head_ = 0;
}

void Scheduler::Queue::pull_far() {
    while (!far_.empty() && (bucket_of(far_.front().due) >> kFineBits) < next_coarse_ + span_) {
        const Entry e = far_.front();
        std::pop_heap(far_.begin(), far_.end(), std::greater<Entry>());
        far_.pop_back();
        // Only ever pulled before the bucket at hand is sorted, or past it.
        file(e, std::max(bucket_of(e.due), cur_));
    }
}

void Scheduler::Queue::open_next() {
    std::vector<Entry>& opened = coarse(next_coarse_);
    // The buckets are filled in order of arming, which a bucket's sort
    // then breaks its ties by.
    for (const Entry& e : opened) fine(std::max(bucket_of(e.due), cur_)).push_back(e);
    recycle(opened);
    ++next_coarse_;
}

void Scheduler::Queue::recycle(std::vector<Entry>& opened) {
    // A handful of spares covers a steady world; a burst that filled many
    // buckets at once gives the rest back to the heap.
    constexpr std::size_t kMaxSpare = 64;
    opened.clear();
    if (spare_.size() < kMaxSpare) spare_.push_back(std::move(opened));
    opened = std::vector<Entry>();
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
    const std::vector<Entry>& now = fine(cur_);
    for (std::size_t i = head_; i < now.size(); ++i)
        if (match(now[i])) return &now[i];
    for (std::int64_t b = cur_ + 1; b < open_end(); ++b)
        for (const Entry& e : fine(b))
            if (match(e)) return &e;
    for (std::int64_t c = next_coarse_; c < next_coarse_ + span_; ++c)
        for (const Entry& e : ring_[slot_of(c)])
            if (match(e)) return &e;
    for (const Entry& e : far_)
        if (match(e)) return &e;
    return nullptr;
}

void Scheduler::Queue::prune(const std::function<bool(const Entry&)>& keep) {
    // A fresh queue at the same place: every entry kept goes where a push
    // puts it, and fires by its due time and arming order as before.
    Queue fresh;
    fresh.cur_ = cur_;
    fresh.next_coarse_ = next_coarse_;
    const auto take = [&](const Entry& e) {
        if (keep(e)) fresh.push(e);
    };
    const std::vector<Entry>& now = fine(cur_);
    for (std::size_t i = head_; i < now.size(); ++i) take(now[i]);
    for (std::int64_t b = cur_ + 1; b < open_end(); ++b)
        for (const Entry& e : fine(b)) take(e);
    for (std::int64_t c = next_coarse_; c < next_coarse_ + span_; ++c)
        for (const Entry& e : ring_[slot_of(c)]) take(e);
    for (const Entry& e : far_) take(e);
    *this = std::move(fresh);
}

void Scheduler::trim() {
    if (stepping_) return;
    for (Queue& q : queues_) q.prune([this](const Entry& e) { return live_[e.id] == e.generation; });
    // No entry names a free slot now: those past the last one in use go.
    while (!slots_.empty() && !slots_.back().in_use) {
        slots_.pop_back();
        live_.pop_back();
    }
    const auto end = static_cast<TimerId>(slots_.size());
    std::erase_if(free_, [end](TimerId id) { return id >= end; });
    // The lowest ids are handed out first, so what is made from now on
    // keeps to the front and a later trim finds more to give back.
    std::sort(free_.begin(), free_.end(), std::greater<TimerId>());
    slots_.shrink_to_fit();
    live_.shrink_to_fit();
    free_.shrink_to_fit();
}

void Scheduler::Queue::settle() {
    while (fine(cur_).empty()) {
        if (in_ring_ == 0) {
            if (far_.empty()) return;
            // Nothing in the buckets: on to the heap's earliest, whose
            // coarse bucket (and the next) open there.
            cur_ = std::max(cur_ + 1, bucket_of(far_.front().due));
            next_coarse_ = std::max(next_coarse_, cur_ >> kFineBits);
        } else {
            ++cur_;
        }
        while (open_end() <= cur_ + kFinePerCoarse) open_next();
        // The coarse bucket to open next was filled over the last seconds
        // and has left the nearer caches: a sixteenth of it is fetched at
        // each fine bucket until it opens.
        const std::vector<Entry>& next = coarse(next_coarse_);
        constexpr auto kParts = static_cast<std::size_t>(kFinePerCoarse);
        const std::size_t bytes = next.size() * sizeof(Entry);
        const std::size_t part = static_cast<std::size_t>(cur_) % kParts;
        const char* from = reinterpret_cast<const char*>(next.data());
        for (std::size_t at = (bytes * part / kParts) & ~std::size_t{63}; at < bytes * (part + 1) / kParts; at += 64)
            __builtin_prefetch(from + at);
        pull_far();
        std::vector<Entry>& now = fine(cur_);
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

Scheduler::Kind Scheduler::kind_of(Call call, Call warm) {
    for (std::size_t k = 1; k < kinds_.size(); ++k)
        if (kinds_[k].call == call && kinds_[k].warm == warm) return static_cast<Kind>(k);
    if (kinds_.size() == (std::size_t{1} << kKindBits)) return 0;
    kinds_.push_back(CallKind{call, warm});
    return static_cast<Kind>(kinds_.size() - 1);
}

Scheduler::TimerId Scheduler::create(Clock clock, std::function<void()> fn) {
    const TimerId id = new_slot(clock);
    Slot& s = slots_[id];
    s.fn = std::move(fn);
    s.owner = nullptr;
    s.kind = 0;
    return id;
}

Scheduler::TimerId Scheduler::create(Clock clock, Call call, void* owner, Call warm) {
    const Kind kind = call ? kind_of(call, warm) : 0;
    if (call && kind == 0) {
        // The table is full (no game comes near): such a timer is called
        // through a function instead, without its warm-up.
        return create(clock, std::function<void()>([call, owner] { call(owner); }));
    }
    const TimerId id = new_slot(clock);
    Slot& s = slots_[id];
    s.fn = nullptr;
    s.owner = call ? owner : nullptr;
    s.kind = kind;
    return id;
}

void Scheduler::destroy(TimerId id) {
    Slot& s = slots_[id];
    if (!s.in_use) return;
    s.fn = nullptr;
    s.owner = nullptr;
    s.kind = 0;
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
    const int clock = static_cast<int>(s.clock);
    ++armings_[clock];
    queues_[clock].catch_up(now(s.clock));
    queues_[clock].push(Entry{due, beat, (seq_++ << kKindBits) | s.kind, s.owner, id, s.generation});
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

double Scheduler::next_within(int clock, const std::array<double, kClockCount>& start,
                              const std::array<double, kClockCount>& end) {
    if (!top_valid(clock)) return std::numeric_limits<double>::infinity();
    const Entry& e = queues_[clock].top();
    if (e.due > end[clock] + kDueSlack) return std::numeric_limits<double>::infinity();
    const double d = end[clock] - start[clock];
    return d > 0.0 ? std::max(0.0, (e.due - start[clock]) / d) : 0.0;
}

void Scheduler::fire(int clock) {
    Queue& q = queues_[clock];
    const Entry e = q.top();
    now_[clock] = std::max(now_[clock], e.due);

    if (e.period > 0.0) {
        Entry next = e;
        next.due = e.due + e.period;
        next.order = (seq_++ << kKindBits) | e.kind();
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
    if (q.current_bucket() != fetched_after_[clock]) {
        fetched_after_[clock] = q.current_bucket();
        for (const Entry* now = q.current_begin(); now != q.current_end(); ++now)
            // Only a timer still armed: a cancelled one's owner may be gone.
            if (const Call warm = kinds_[now->kind()].warm; warm && live_[now->id] == now->generation) warm(now->owner);
        for (const Entry& next : q.following()) fetch_ahead(next);
        // Its entries were written over the last half second and have left
        // the nearer caches since: the bucket after it is fetched now, so
        // that reading it when this one is done finds it there. The
        // buckets' storage lies apart, where no hardware prefetcher
        // follows.
        const std::vector<Entry>& later = q.following(2);
        const char* bytes = reinterpret_cast<const char*>(later.data());
        for (std::size_t at = 0; at < later.size() * sizeof(Entry); at += 64) __builtin_prefetch(bytes + at);
    }
    if (const Call call = kinds_[e.kind()].call) {
        call(e.owner);
        return;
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

void Scheduler::advance(const std::array<double, kClockCount>& delta) {
    stepping_ = true;
    std::array<double, kClockCount> start = now_;
    std::array<double, kClockCount> end{};
    for (int c = 0; c < kClockCount; ++c) end[c] = start[c] + std::max(0.0, delta[c]);

    for (;;) {
        // The entry, across all clocks, that falls due earliest within
        // this step, measured as a fraction of the step; on a tie the
        // first clock's.
        std::array<double, kClockCount> next{};
        int best = -1;
        double at = std::numeric_limits<double>::infinity();
        for (int c = 0; c < kClockCount; ++c) {
            next[c] = next_within(c, start, end);
            if (next[c] < at) {
                at = next[c];
                best = c;
            }
        }
        if (best < 0) break;
        // That clock fires on, without asking the others again, while its
        // next firing comes before theirs (at the same time only before a
        // later clock's) and none of them was armed anew. One cancelled
        // meanwhile only fires later, so asking again could not choose
        // otherwise.
        double before = std::numeric_limits<double>::infinity();
        double by = std::numeric_limits<double>::infinity();
        for (int c = 0; c < best; ++c) before = std::min(before, next[c]);
        for (int c = best + 1; c < kClockCount; ++c) by = std::min(by, next[c]);
        const std::array<std::uint64_t, kClockCount> armed = armings_;
        for (;;) {
            for (int c = 0; c < kClockCount; ++c) now_[c] = std::max(now_[c], start[c] + at * (end[c] - start[c]));
            fire(best);
            bool others_armed = false;
            for (int c = 0; c < kClockCount; ++c) others_armed |= c != best && armings_[c] != armed[c];
            if (others_armed) break;
            at = next_within(best, start, end);
            if (!(at < before && at <= by)) break;
        }
    }
    now_ = end;
    stepping_ = false;
}
