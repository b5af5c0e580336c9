#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

// Which block of 8 x 8 squares has which number, for the grid's block
// stores. Land of ordinary shape lies in a window of blocks read straight
// from an array; a block far outside it (land grown to far coordinates, a
// hostile save) goes to a hash map instead, so the window never grows past
// a few megabytes.
class GridBlockDirectory {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    std::uint32_t find(int bx, int by) const {
        if (in_window(bx, by)) return dense_[index(bx, by)];
        if (sparse_.empty()) return kNone;
        auto it = sparse_.find(key(bx, by));
        return it == sparse_.end() ? kNone : it->second;
    }
    void add(int bx, int by, std::uint32_t block) {
        if (!in_window(bx, by)) widen(bx, by);
        if (in_window(bx, by)) {
            dense_[index(bx, by)] = block;
        } else {
            sparse_.emplace(key(bx, by), block);
        }
    }
    void clear() {
        dense_.clear();
        sparse_.clear();
        w_ = h_ = 0;
    }

private:
    static constexpr long long kMaxWindow = 1 << 20;  // blocks: 64 M squares
    static constexpr int kSlack = 4;

    static std::uint64_t key(int bx, int by) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(bx)) << 32) | static_cast<std::uint32_t>(by);
    }
    bool in_window(int bx, int by) const {
        return static_cast<long long>(bx) - x0_ >= 0 && static_cast<long long>(bx) - x0_ < w_ &&
               static_cast<long long>(by) - y0_ >= 0 && static_cast<long long>(by) - y0_ < h_;
    }
    std::size_t index(int bx, int by) const {
        return static_cast<std::size_t>((static_cast<long long>(by) - y0_) * w_ + (static_cast<long long>(bx) - x0_));
    }
    // Grows the window to take (bx, by) in with some room to spare, unless
    // that would make it too large; blocks already in the window keep their
    // numbers.
    void widen(int bx, int by) {
        long long x0 = w_ > 0 ? std::min<long long>(x0_, bx) : bx;
        long long y0 = h_ > 0 ? std::min<long long>(y0_, by) : by;
        long long x1 = w_ > 0 ? std::max<long long>(x0_ + w_ - 1, bx) : bx;
        long long y1 = h_ > 0 ? std::max<long long>(y0_ + h_ - 1, by) : by;
        x0 -= kSlack, y0 -= kSlack, x1 += kSlack, y1 += kSlack;
        const long long w = x1 - x0 + 1, h = y1 - y0 + 1;
        if (w * h > kMaxWindow) return;
        std::vector<std::uint32_t> grown(static_cast<std::size_t>(w * h), kNone);
        for (long long y = 0; y < h_; ++y)
            for (long long x = 0; x < w_; ++x)
                grown[static_cast<std::size_t>((y0_ + y - y0) * w + (x0_ + x - x0))] =
                    dense_[static_cast<std::size_t>(y * w_ + x)];
        dense_ = std::move(grown);
        x0_ = x0, y0_ = y0, w_ = w, h_ = h;
        // Blocks that had to wait outside may now fit.
        for (auto it = sparse_.begin(); it != sparse_.end();) {
            const int sx = static_cast<int>(static_cast<std::uint32_t>(it->first >> 32));
            const int sy = static_cast<int>(static_cast<std::uint32_t>(it->first));
            if (in_window(sx, sy)) {
                dense_[index(sx, sy)] = it->second;
                it = sparse_.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::vector<std::uint32_t> dense_;
    long long x0_ = 0, y0_ = 0, w_ = 0, h_ = 0;
    std::unordered_map<std::uint64_t, std::uint32_t> sparse_;
};
