#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "world/GridPos.h"

// Which squares of a width x height rectangle are land, one byte a square,
// row after row. The plain form every land maker hands over: a generator, a
// picture read by the interface, a test's drawing.
class LandMask {
public:
    LandMask() = default;
    LandMask(int width, int height, bool land = false)
        : width_(width > 0 ? width : 0),
          height_(height > 0 ? height : 0),
          cells_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), land ? 1 : 0) {}

    int width() const { return width_; }
    int height() const { return height_; }
    std::size_t area() const { return cells_.size(); }
    bool empty() const { return cells_.empty(); }

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    bool at(int x, int y) const { return contains(x, y) && cells_[index(x, y)] != 0; }
    void set(int x, int y, bool land) {
        if (contains(x, y)) cells_[index(x, y)] = land ? 1 : 0;
    }
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    std::uint8_t* data() { return cells_.data(); }
    const std::uint8_t* data() const { return cells_.data(); }

    std::size_t count() const {
        std::size_t n = 0;
        for (std::uint8_t c : cells_) n += c != 0;
        return n;
    }
    double share() const { return cells_.empty() ? 0.0 : static_cast<double>(count()) / static_cast<double>(area()); }

    // The land squares, x in the outer loop and y in the inner one: the
    // order a plain rectangle of land is laid down in, so a save of any
    // world walks its land the same way.
    std::vector<GridPos> positions() const {
        std::vector<GridPos> out;
        out.reserve(count());
        for (int x = 0; x < width_; ++x)
            for (int y = 0; y < height_; ++y)
                if (cells_[index(x, y)]) out.push_back({x, y});
        return out;
    }

    bool operator==(const LandMask&) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> cells_;
};
