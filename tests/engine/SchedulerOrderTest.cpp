#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/Random.h"
#include "engine/Scheduler.h"

// The scheduler sorts due times into buckets; whatever the bucket, the ring
// or the far heap, timers must fire exactly by due time and then by the
// order of arming. A plain reference that searches every timer for the
// earliest one plays the same random script, and the two firing logs must
// be equal: delays on bucket edges, beyond the ring, endless ones, one-shots
// and repeats, cancels and re-arms from inside callbacks, and steps from a
// sliver of a bucket to many laps of the ring.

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

// The reference: every timer's next due time and arming order, searched in
// full for the earliest; the same clock arithmetic as the scheduler's.
class Reference {
public:
    explicit Reference(int timers) : due_(timers), seq_(timers), period_(timers), armed_(timers, false) {}
    void arm(int id, double delay, double period) {
        armed_[id] = true;
        period_[id] = period > 0.0 ? std::max(period, 1e-6) : 0.0;
        due_[id] = now_ + std::max(0.0, delay);
        seq_[id] = next_seq_++;
    }
    void disarm(int id) { armed_[id] = false; }
    double now() const { return now_; }
    template <typename F>
    void advance(double delta, F&& on_fire) {
        const double start = now_, end = now_ + delta;
        for (;;) {
            int best = -1;
            for (int i = 0; i < static_cast<int>(due_.size()); ++i) {
                if (!armed_[i] || due_[i] > end + 1e-9) continue;
                if (best < 0 || due_[i] < due_[best] || (due_[i] == due_[best] && seq_[i] < seq_[best])) best = i;
            }
            if (best < 0) break;
            const double f = delta > 0.0 ? std::max(0.0, (due_[best] - start) / delta) : 0.0;
            now_ = std::max(now_, start + f * delta);
            now_ = std::max(now_, due_[best]);
            if (period_[best] > 0.0) {
                due_[best] += period_[best];
                seq_[best] = next_seq_++;
            } else {
                armed_[best] = false;
            }
            on_fire(best);
        }
        now_ = end;
    }

private:
    std::vector<double> due_;
    std::vector<std::uint64_t> seq_;
    std::vector<double> period_;
    std::vector<bool> armed_;
    double now_ = 0.0;
    std::uint64_t next_seq_ = 0;
};

// Runs the script on either implementation through the same three calls.
template <typename Arm, typename Disarm, typename Advance, typename Now>
Log play(std::uint64_t seed, int timers, Arm arm, Disarm disarm, Advance advance, Now now) {
    Random rnd(seed);
    Log log;
    auto on_fire = [&](int id) {
        log.emplace_back(id, now());
        // Callbacks change the plan as the world's cells do.
        const double r = rnd.randf();
        const int other = static_cast<int>(rnd.randi_range(0, timers - 1));
        if (r < 0.2) {
            arm(other, draw_delay(rnd), rnd.chance(0.5) ? rnd.randf_range(0.5, 4.0) : 0.0);
        } else if (r < 0.3) {
            disarm(other);
        } else if (r < 0.35) {
            arm(id, 0.0, 0.0);  // again at once, in this same step
        }
    };
    for (int i = 0; i < timers; ++i) arm(i, draw_delay(rnd), rnd.chance(0.7) ? rnd.randf_range(1.7, 2.3) : 0.0);
    // An endless wait stays queued and never fires.
    arm(timers - 1, std::numeric_limits<double>::infinity(), 0.0);
    for (int frame = 0; frame < 400; ++frame) {
        const double step = frame % 50 == 49 ? rnd.randf_range(10.0, 40.0) : rnd.randf_range(0.001, 0.3);
        advance(step, on_fire);
    }
    return log;
}

}  // namespace

TEST(SchedulerOrder, FiresByDueTimeThenArmingOrderLikeAFullSearch) {
    constexpr int kTimers = 120;
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        Reference ref(kTimers);
        const Log expected = play(
            seed, kTimers, [&](int id, double d, double p) { ref.arm(id, d, p); }, [&](int id) { ref.disarm(id); },
            [&](double step, auto& fire) { ref.advance(step, fire); }, [&] { return ref.now(); });

        Scheduler sched;
        std::vector<Scheduler::TimerId> ids;
        std::function<void(int)>* fire_hook = nullptr;
        for (int i = 0; i < kTimers; ++i) ids.push_back(sched.create(Clock::Game, [&, i] { (*fire_hook)(i); }));
        const Log actual = play(
            seed, kTimers, [&](int id, double d, double p) { sched.arm(ids[id], d, p); },
            [&](int id) { sched.disarm(ids[id]); },
            [&](double step, auto& fire) {
                std::function<void(int)> hook = fire;
                fire_hook = &hook;
                sched.advance({step, step, step});
            },
            [&] { return sched.now(Clock::Game); });

        ASSERT_GT(expected.size(), 2000u);
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(actual[i].first, expected[i].first) << "firing " << i;
            ASSERT_DOUBLE_EQ(actual[i].second, expected[i].second) << "firing " << i;
        }
    }
}
