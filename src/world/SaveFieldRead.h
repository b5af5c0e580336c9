#pragma once

#include <cmath>
#include <optional>

#include "engine/JsonValue.h"

// The range checks the readers of the save's optional parts (history, replay)
// share: a value outside its range refuses the whole part, never a guess.
namespace save_read {

// A whole number within [lo, hi], as the file writes counts, ids and times.
inline std::optional<double> whole(const JsonValue& v, double lo, double hi) {
    if (!v.is_double()) return std::nullopt;
    const double d = v.to_double();
    if (!(d >= lo && d <= hi) || d != std::trunc(d)) return std::nullopt;
    return d;
}

// A finite number within [lo, hi].
inline std::optional<double> real(const JsonValue& v, double lo, double hi) {
    if (!v.is_double()) return std::nullopt;
    const double d = v.to_double();
    if (!std::isfinite(d) || !(d >= lo && d <= hi)) return std::nullopt;
    return d;
}

}  // namespace save_read
