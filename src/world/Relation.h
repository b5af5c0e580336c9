#pragma once

#include <QString>

#include <cstdint>

// How two nations stand. `Unknown` until they meet; `Self` is a nation
// asked about itself. Only the save file and the editor's log line spell
// a relation out (relation_key); the rules compare this type.
enum class Relation : std::uint8_t { Unknown, Self, Ally, Neutral, War };

// "ally", "neutral", "war", "unknown" or "self".
QString relation_key(Relation r);

// A pair of nations, either way round, as one number: the smaller id in
// the high half. Per-pair tables are keyed by it.
using PairKey = std::uint64_t;
constexpr PairKey pair_key(int a, int b) {
    const auto lo = static_cast<std::uint32_t>(a < b ? a : b);
    const auto hi = static_cast<std::uint32_t>(a < b ? b : a);
    return (static_cast<PairKey>(lo) << 32) | hi;
}
