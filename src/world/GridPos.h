#pragma once

#include <QString>

#include <cstddef>
#include <functional>

// A square of the grid. Land may grow into negative coordinates.
struct GridPos {
    int x = 0;
    int y = 0;

    constexpr GridPos() = default;
    constexpr GridPos(int x_, int y_) : x(x_), y(y_) {}

    constexpr bool operator==(const GridPos&) const = default;
    constexpr GridPos operator+(const GridPos& o) const { return {x + o.x, y + o.y}; }
    constexpr GridPos operator-(const GridPos& o) const { return {x - o.x, y - o.y}; }

    // How a square prints in log lines: "(x, y)".
    QString to_string() const { return QStringLiteral("(%1, %2)").arg(x).arg(y); }
};

struct GridPosHash {
    std::size_t operator()(const GridPos& p) const noexcept {
        // Mix both halves so neighbouring squares land in different buckets.
        const auto ux = static_cast<std::size_t>(static_cast<unsigned int>(p.x));
        const auto uy = static_cast<std::size_t>(static_cast<unsigned int>(p.y));
        std::size_t h = ux * 0x9E3779B97F4A7C15ull ^ (uy + 0x7F4A7C159E3779B9ull + (ux << 6) + (ux >> 2));
        return h ^ (h >> 29);
    }
};

template <>
struct std::hash<GridPos> : GridPosHash {};
