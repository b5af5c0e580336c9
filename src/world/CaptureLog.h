#pragma once

#include <cmath>

#include "engine/OrderedMap.h"
#include "world/SimClock.h"
#include "world/Tunables.h"

// How many squares were captured in each whole second of the clock, for the
// last tune::combat::CAPTURE_LOG_KEEP_SECONDS of them: the sculk catalyst
// counts recent captures.
class CaptureLog {
public:
    explicit CaptureLog(const SimClock& clock) : clock_(clock) {}

    void record(int count = 1) {
        const int second = static_cast<int>(std::trunc(clock_.seconds()));
        buckets_[second] += count;
        const int oldest = second - static_cast<int>(tune::combat::CAPTURE_LOG_KEEP_SECONDS);
        for (int s : buckets_.keys())
            if (s < oldest) buckets_.erase(s);
    }
    // Captures from the whole second `seconds` before now's to now's; a
    // query drops nothing.
    int in_window(double seconds) const {
        const int second = static_cast<int>(std::trunc(clock_.seconds()));
        const int from = second - static_cast<int>(std::trunc(seconds));
        int total = 0;
        for (const auto& kv : buckets_)
            if (kv.first >= from) total += kv.second;
        return total;
    }
    // Second -> captures, oldest second first.
    const OrderedMap<int, int>& buckets() const { return buckets_; }
    void clear() { buckets_.clear(); }

private:
    const SimClock& clock_;
    OrderedMap<int, int> buckets_;
};
