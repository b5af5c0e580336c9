#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "world/LandMask.h"

// Grows land outward from seed squares, the highest-priority square on the
// coast first, one square at a time until a count is reached. A piece grown
// this way is one 4-connected piece by construction, and the count is exact,
// so the land share asked for is the share given.
//
// Squares carry a label: -1 for sea, else the piece they belong to. Kept
// apart, a piece never takes a square that touches another piece, corners
// included, so pieces stay a strait apart and what looks separate is
// separate for a nation's growth too.
class LandFlood {
public:
    static constexpr int SEA = -1;
    static constexpr int NO_BUDGET = std::numeric_limits<int>::max();
    // Priorities are whole numbers; the queue keeps them in this range.
    static constexpr int PRIORITY_MIN = -(1 << 18);
    static constexpr int PRIORITY_MAX = (1 << 18) - 1;

    LandFlood(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    int land() const { return land_; }
    int label(int index) const { return labels_[static_cast<std::size_t>(index)]; }
    int piece_size(int label) const;

    // A new piece that may grow to `budget` squares; its number is returned.
    int add_piece(int budget = NO_BUDGET);
    // Grows the given pieces from their seeds (square index, piece) until the
    // whole land holds `target` squares, the queue runs dry or every piece
    // is at its budget. `priority(index, label)` ranks the coast. Returns
    // the land count afterwards.
    template <typename Priority>
    int grow(const std::vector<std::pair<int, int>>& seeds, int target, bool keep_apart, Priority&& priority);
    // Grows every existing piece at once, merging allowed, from its whole
    // coast: the way to top the land up once kept-apart pieces are stuck.
    template <typename Priority>
    int grow_all(int target, Priority&& priority);

    // Fills one of the two open corners of every 2 x 2 block where land
    // touches land only at a corner, so no two squares that touch are
    // apart for growth. Returns how many squares it added.
    int close_corner_gaps(const std::vector<std::int32_t>& height_field);

    LandMask mask() const;

private:
    struct Entry {
        int index;
        int label;
    };
    // A max-priority queue over a bounded range of whole numbers, first in
    // first out within one priority: no sort, no heap.
    class Queue {
    public:
        Queue();
        void push(int priority, Entry e);
        bool pop(Entry* out);
        void clear();

    private:
        static constexpr int SHIFT = 4;
        static int bucket_of(int priority);
        std::vector<std::vector<Entry>> buckets_;
        std::vector<std::size_t> heads_;
        int top_ = -1;
    };

    bool may_take(int index, int label, bool keep_apart) const;
    void take(int index, int label);
    template <typename Priority>
    void push_coast(int index, int label, Priority& priority);
    template <typename Priority>
    int drain(int target, bool keep_apart, Priority& priority);

    int width_;
    int height_;
    int land_ = 0;
    std::vector<std::int16_t> labels_;
    // The last piece that queued a square, so one piece queues it once.
    std::vector<std::int16_t> queued_by_;
    std::vector<int> sizes_;
    std::vector<int> budgets_;
    Queue queue_;
};

template <typename Priority>
void LandFlood::push_coast(int index, int label, Priority& priority) {
    const int x = index % width_, y = index / width_;
    const int around[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
    for (const auto& p : around) {
        if (p[0] < 0 || p[1] < 0 || p[0] >= width_ || p[1] >= height_) continue;
        const int n = p[1] * width_ + p[0];
        const auto ni = static_cast<std::size_t>(n);
        if (labels_[ni] != SEA || queued_by_[ni] == label) continue;
        queued_by_[ni] = static_cast<std::int16_t>(label);
        queue_.push(priority(n, label), {n, label});
    }
}

template <typename Priority>
int LandFlood::drain(int target, bool keep_apart, Priority& priority) {
    Entry e{};
    while (land_ < target && queue_.pop(&e)) {
        if (!may_take(e.index, e.label, keep_apart)) continue;
        take(e.index, e.label);
        push_coast(e.index, e.label, priority);
    }
    queue_.clear();
    return land_;
}

template <typename Priority>
int LandFlood::grow(const std::vector<std::pair<int, int>>& seeds, int target, bool keep_apart, Priority&& priority) {
    // Seeds wait their turn in the same queue as every coast: a seed lower
    // than the sea the count leaves never surfaces as a speck.
    for (auto [index, label] : seeds) {
        if (index < 0 || index >= width_ * height_ || label < 0 || label >= static_cast<int>(sizes_.size())) continue;
        queued_by_[static_cast<std::size_t>(index)] = static_cast<std::int16_t>(label);
        queue_.push(priority(index, label), {index, label});
    }
    return drain(target, keep_apart, priority);
}

template <typename Priority>
int LandFlood::grow_all(int target, Priority&& priority) {
    std::fill(queued_by_.begin(), queued_by_.end(), static_cast<std::int16_t>(SEA));
    for (int i = 0; i < width_ * height_; ++i) {
        const int l = labels_[static_cast<std::size_t>(i)];
        if (l != SEA) push_coast(i, l, priority);
    }
    // Budgets were for the shapes; the share comes first now.
    std::fill(budgets_.begin(), budgets_.end(), NO_BUDGET);
    return drain(target, false, priority);
}
