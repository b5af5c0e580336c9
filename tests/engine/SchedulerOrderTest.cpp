#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include "engine/Random.h"
#include "engine/Scheduler.h"

// The scheduler sorts due times into buckets; whatever the bucket, the ring
// or the far heap, timers must fire exactly by due time and then by the
// order of arming. A plain reference that searches every timer for the
// earliest one plays the same random script, and the two firing logs must
// be equal: delays on bucket edges, beyond the ring, endless ones, one-shots
// and repeats, cancels, re-arms and new periods from inside callbacks, and
// steps from a sliver of a bucket to many laps of the ring, with few timers
// (the ring stays narrow and most wait in the heap) and with many (it
// widens while they wait, and every bucket holds some). The time left of
// some timer is logged at every firing too: the scheduler finds it in its
// queue, where the firings keep it.
// Timers spread over the three clocks, each moving at its own rate, fire by
// how far into the step they fall, the first clock's on a tie; and timers
// made with a plain call (as cells are) keep their place among the others.

namespace {

struct Plan {
    std::vector<double> delays;
    std::vector<double> periods;
};

double draw_delay(Random& rnd) {
    switch (rnd.randi_range(0, 7)) {
        case 0:
            return 0.0;
        case 1:
            return static_cast<double>(rnd.randi_range(0, 64)) / 32.0;  // on bucket edges
        case 2:
            return rnd.randf_range(15.5, 16.5);  // the ring's end
        case 3:
            return rnd.randf_range(16.0, 200.0);  // the far heap
        default:
            return rnd.randf_range(0.0, 3.0);
    }
}

// The events of one run: which timer fired, at which clock time.
using Log = std::vector<std::pair<int, double>>;

// How fast each clock moves against the step: ties of the step's fraction
// between clocks come up at bucket edges.
constexpr double kRate[kClockCount] = {1.0, 0.5, 2.0};

// The reference: every timer's next due time and arming order, searched in
// full for the earliest of each clock, and the clocks compared by how far
// into the step that falls; the same clock arithmetic as the scheduler's.
class Reference {
public:
    Reference(int timers, int clocks)
        : due_(timers), seq_(timers), period_(timers), armed_(timers, false), clocks_(clocks) {}
    int clock_of(int id) const { return id % clocks_; }
    void arm(int id, double delay, double period) {
        armed_[id] = true;
        period_[id] = period > 0.0 ? std::max(period, 1e-6) : 0.0;
        due_[id] = now_[clock_of(id)] + std::max(0.0, delay);
        seq_[id] = next_seq_++;
    }
    void disarm(int id) { armed_[id] = false; }
    void set_period(int id, double period) {
        if (armed_[id]) period_[id] = period > 0.0 ? std::max(period, 1e-6) : 0.0;
    }
    double time_left(int id) const { return armed_[id] ? std::max(0.0, due_[id] - now_[clock_of(id)]) : 0.0; }
    double now(int id) const { return now_[clock_of(id)]; }
    template <typename F>
    void advance(double step, F&& on_fire) {
        double start[kClockCount], end[kClockCount];
        for (int c = 0; c < kClockCount; ++c) start[c] = now_[c], end[c] = now_[c] + step * kRate[c];
        for (;;) {
            int best = -1;
            double best_f = 0.0;
            for (int c = 0; c < kClockCount; ++c) {
                int first = -1;
                for (int i = 0; i < static_cast<int>(due_.size()); ++i) {
                    if (clock_of(i) != c || !armed_[i] || due_[i] > end[c] + 1e-9) continue;
                    if (first < 0 || due_[i] < due_[first] || (due_[i] == due_[first] && seq_[i] < seq_[first]))
                        first = i;
                }
                if (first < 0) continue;
                const double d = end[c] - start[c];
                const double f = d > 0.0 ? std::max(0.0, (due_[first] - start[c]) / d) : 0.0;
                if (best < 0 || f < best_f) best = first, best_f = f;
            }
            if (best < 0) break;
            for (int c = 0; c < kClockCount; ++c) now_[c] = std::max(now_[c], start[c] + best_f * (end[c] - start[c]));
            now_[clock_of(best)] = std::max(now_[clock_of(best)], due_[best]);
            if (period_[best] > 0.0) {
                due_[best] += period_[best];
                seq_[best] = next_seq_++;
            } else {
                armed_[best] = false;
            }
            on_fire(best);
        }
        for (int c = 0; c < kClockCount; ++c) now_[c] = end[c];
    }

private:
    std::vector<double> due_;
    std::vector<std::uint64_t> seq_;
    std::vector<double> period_;
    std::vector<bool> armed_;
    int clocks_;
    double now_[kClockCount]{};
    std::uint64_t next_seq_ = 0;
};

// The calls the script makes, on either implementation.
struct Calls {
    std::function<void(int, double, double)> arm;
    std::function<void(int)> disarm;
    std::function<void(int, double)> set_period;
    std::function<double(int)> time_left;
    std::function<void(double, std::function<void(int)>&)> advance;
    std::function<double(int)> now;  // of the timer's clock
};

// A firing logs (id, clock); a question about the time left logs
// (-1 - id, answer).
Log play(std::uint64_t seed, int timers, const Calls& c) {
    Random rnd(seed);
    Log log;
    std::function<void(int)> on_fire = [&](int id) {
        log.emplace_back(id, c.now(id));
        // Callbacks change the plan as the world's cells do.
        const double r = rnd.randf();
        const int other = static_cast<int>(rnd.randi_range(0, timers - 1));
        if (r < 0.2) {
            c.arm(other, draw_delay(rnd), rnd.chance(0.5) ? rnd.randf_range(0.5, 4.0) : 0.0);
        } else if (r < 0.3) {
            c.disarm(other);
        } else if (r < 0.35) {
            c.arm(id, 0.0, 0.0);  // again at once, in this same step
        } else if (r < 0.4) {
            c.set_period(rnd.chance(0.5) ? id : other, rnd.randf_range(0.5, 4.0));
        }
        const int asked = static_cast<int>(rnd.randi_range(0, timers - 1));
        log.emplace_back(-1 - asked, c.time_left(asked));
    };
    for (int i = 0; i < timers; ++i) c.arm(i, draw_delay(rnd), rnd.chance(0.7) ? rnd.randf_range(1.7, 2.3) : 0.0);
    // An endless wait stays queued and never fires.
    c.arm(timers - 1, std::numeric_limits<double>::infinity(), 0.0);
    for (int frame = 0; frame < 400; ++frame) {
        const double step = frame % 50 == 49 ? rnd.randf_range(10.0, 40.0) : rnd.randf_range(0.001, 0.3);
        c.advance(step, on_fire);
    }
    return log;
}

}  // namespace

namespace {
// A timer made with a plain call and an owner, as a cell's tick is.
struct Owner {
    int index;
    std::function<void(int)>** hook;
};
}  // namespace

TEST(SchedulerOrder, FiresByDueTimeThenArmingOrderLikeAFullSearch) {
    struct Case {
        int timers;
        unsigned seed;
        int clocks;
    };
    for (const auto& [kTimers, seed, clocks] :
         {Case{12, 1u, 1}, Case{12, 2u, 1}, Case{120, 1u, 1}, Case{120, 2u, 1}, Case{120, 3u, 1}, Case{120, 4u, 1},
          Case{12, 5u, 3}, Case{120, 5u, 3}, Case{120, 6u, 3}, Case{120, 7u, 2},
          // Enough for every coarse bucket to hold some, as in a world.
          Case{1500, 8u, 1}, Case{1500, 9u, 3}}) {
        SCOPED_TRACE(testing::Message() << kTimers << " timers on " << clocks << " clocks, seed " << seed);
        Reference ref(kTimers, clocks);
        const Log expected =
            play(seed, kTimers,
                 Calls{[&](int id, double d, double p) { ref.arm(id, d, p); }, [&](int id) { ref.disarm(id); },
                       [&](int id, double p) { ref.set_period(id, p); }, [&](int id) { return ref.time_left(id); },
                       [&](double step, std::function<void(int)>& fire) { ref.advance(step, fire); },
                       [&](int id) { return ref.now(id); }});

        // Twice: the second time the queues are trimmed of cancelled armings
        // between steps, which must not change a firing.
        for (const bool trimming : {false, true}) {
            SCOPED_TRACE(trimming ? "trimmed between steps" : "never trimmed");
            Scheduler sched;
            int steps = 0;
            std::vector<Scheduler::TimerId> ids;
            std::function<void(int)>* fire_hook = nullptr;
            std::vector<Owner> owners;
            owners.reserve(static_cast<std::size_t>(kTimers));
            for (int i = 0; i < kTimers; ++i) {
                const auto clock = static_cast<Clock>(ref.clock_of(i));
                if (i % 2 == 0) {
                    ids.push_back(sched.create(clock, [&, i] { (*fire_hook)(i); }));
                    continue;
                }
                owners.push_back(Owner{i, &fire_hook});
                ids.push_back(sched.create(
                    clock, [](void* o) { (**static_cast<Owner*>(o)->hook)(static_cast<Owner*>(o)->index); },
                    &owners.back(), [](void*) {}));
            }
            const Log actual = play(
                seed, kTimers,
                Calls{[&](int id, double d, double p) { sched.arm(ids[id], d, p); },
                      [&](int id) { sched.disarm(ids[id]); }, [&](int id, double p) { sched.set_period(ids[id], p); },
                      [&](int id) { return sched.time_left(ids[id]); },
                      [&](double step, std::function<void(int)>& fire) {
                          fire_hook = &fire;
                          sched.advance({step * kRate[0], step * kRate[1], step * kRate[2]});
                          if (trimming && ++steps % 3 == 0) sched.trim();
                      },
                      [&](int id) { return sched.now(sched.clock_of(ids[id])); }});

            ASSERT_GT(expected.size(), 16u * kTimers);
            ASSERT_EQ(actual.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i) {
                ASSERT_EQ(actual[i].first, expected[i].first) << "entry " << i;
                // A time left is a difference of two clock readings, which
                // the two compute in ways that may differ in the last bits.
                if (actual[i].first < 0 && actual[i].second != expected[i].second) {
                    ASSERT_NEAR(actual[i].second, expected[i].second, 1e-9) << "entry " << i;
                } else {
                    ASSERT_DOUBLE_EQ(actual[i].second, expected[i].second) << "entry " << i;
                }
            }
        }
    }
}

// A trim after most timers are gone gives back the slots past the last one
// alive; the survivors fire as before, new timers take the lowest free ids,
// and a trim inside a step does nothing.
TEST(SchedulerOrder, ATrimGivesBackTheSlotsOfTimersGone) {
    Scheduler sched;
    std::vector<int> fired;
    std::vector<Scheduler::TimerId> ids;
    for (int i = 0; i < 1000; ++i) {
        ids.push_back(sched.create(Clock::Game, [&fired, i] { fired.push_back(i); }));
        sched.arm(ids.back(), 0.5 + i * 0.001, 1.0);
    }
    sched.advance({0.25, 0.0, 0.0});
    for (int i = 0; i < 1000; ++i)
        if (i != 10 && i != 500) sched.destroy(ids[static_cast<std::size_t>(i)]);
    ASSERT_EQ(sched.slot_count(), 1000u);
    sched.trim();
    EXPECT_EQ(sched.slot_count(), 501u);
    const Scheduler::TimerId fresh = sched.create(Clock::Game, [&fired] { fired.push_back(-1); });
    EXPECT_EQ(fresh, 0u);
    sched.arm(fresh, 0.1, 0.0);
    const Scheduler::TimerId inside = sched.create(Clock::Game, [&sched] { sched.trim(); });
    sched.arm(inside, 0.3, 0.0);
    sched.advance({2.0, 0.0, 0.0});
    EXPECT_EQ(fired, (std::vector<int>{-1, 10, 500, 10, 500}));
}
