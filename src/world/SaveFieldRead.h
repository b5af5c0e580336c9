#pragma once

#include <QString>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/JsonValue.h"
#include "world/GridPos.h"
#include "world/SaveManager.h"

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

// The world's own members (land, cells, structures, nations, relations) are
// read leniently instead: a value of the wrong type reads as missing and
// takes its default, a number outside its limits (SaveManager.h) the same,
// and only a position out of range drops its record, since no land can lie
// there.

// Every number is a real, cut toward zero where an integer is meant.
inline std::optional<int> as_int(const JsonValue& v, double lo, double hi) {
    if (!v.is_double()) return std::nullopt;
    const double d = std::trunc(v.to_double());
    if (!(d >= lo && d <= hi)) return std::nullopt;
    return static_cast<int>(d);
}

inline int int_or(const JsonValue& v, int fallback, double lo = INT_MIN, double hi = INT_MAX) {
    return as_int(v, lo, hi).value_or(fallback);
}

inline std::optional<double> as_real(const JsonValue& v, double limit) {
    if (!v.is_double()) return std::nullopt;
    const double d = v.to_double();
    if (!std::isfinite(d) || std::abs(d) > limit) return std::nullopt;
    return d;
}

// Integer ids travel as decimal text in object keys.
inline std::optional<int> as_key(const QString& key, int lo, int hi) {
    bool ok = false;
    const int v = key.toInt(&ok, 10);
    if (!ok || v < lo || v > hi) return std::nullopt;
    return v;
}

inline std::optional<int> as_coord(const JsonValue& v) {
    return as_int(v, -SaveManager::MAX_COORD, SaveManager::MAX_COORD);
}

inline std::optional<GridPos> as_pos(const JsonValue& v) {
    if (!v.is_array() || v.size() < 2) return std::nullopt;
    const std::optional<int> x = as_coord(v.at(0));
    const std::optional<int> y = as_coord(v.at(1));
    if (!x || !y) return std::nullopt;
    return GridPos(*x, *y);
}

// The well-formed [x, y] entries of an array, at most `cap` of them.
inline std::vector<GridPos> position_list(const JsonValue& v, int cap) {
    std::vector<GridPos> out;
    if (v.is_array()) out.reserve(static_cast<std::size_t>(std::min(v.size(), cap)));
    for (const JsonValue e : v.elements()) {
        if (static_cast<int>(out.size()) >= cap) break;
        if (const std::optional<GridPos> p = as_pos(e)) out.push_back(*p);
    }
    return out;
}

// Walks an object's entries whose key is an id in [lo, hi], at most `cap`
// of them taken (`fn` answers whether it took the entry).
template <typename F>
void for_each_id(const JsonValue& v, int lo, int hi, int cap, F&& fn) {
    const JsonValue::Range members = v.members();
    int taken = 0;
    for (auto it = members.begin(); it != members.end() && taken < cap; ++it) {
        const std::optional<int> id = as_key(it.key(), lo, hi);
        if (!id) continue;
        if (fn(*id, it.value())) ++taken;
    }
}

}  // namespace save_read
