/*
 * Keeps the labelled grid behind land growth: a bucket queue ranks coast squares, may_take decides
 * whether a popped square can still join its piece, and take records it. The header's templates
 * drive that loop and queue the neighbours of each square taken. Pieces must be added before seeds
 * name them. Closing corner gaps works on the labels growth leaves, and the mask reduces them to
 * land or sea.
 */
#include "world/LandFlood.h"

namespace {
// The shift of 4 must equal Queue::SHIFT, or bucket_of could index past the end: 524287 >> 4 is
// 32767, so there are 32768 buckets.
constexpr int BUCKETS = ((LandFlood::PRIORITY_MAX - LandFlood::PRIORITY_MIN) >> 4) + 1;
}  // namespace

LandFlood::Queue::Queue() : buckets_(BUCKETS), heads_(BUCKETS, 0) {}

// Sixteen neighbouring priorities share a bucket and leave it in arrival order: 0 and 15 both land
// in 16384, 16 in 16385. Out-of-range values are clamped into the end buckets.
int LandFlood::Queue::bucket_of(int priority) {
    if (priority < PRIORITY_MIN) priority = PRIORITY_MIN;
    if (priority > PRIORITY_MAX) priority = PRIORITY_MAX;
    return (priority - PRIORITY_MIN) >> SHIFT;
}

void LandFlood::Queue::push(int priority, Entry e) {
    const int b = bucket_of(priority);
    buckets_[static_cast<std::size_t>(b)].push_back(e);
    if (b > top_) top_ = b;
}

bool LandFlood::Queue::pop(Entry* out) {
    while (top_ >= 0) {
        const auto b = static_cast<std::size_t>(top_);
        std::vector<Entry>& bucket = buckets_[b];
        // The head index moves on instead of erasing, so a pop shifts nothing. A bucket is reset
        // once read through, which leaves every bucket above top_ empty.
        if (heads_[b] < bucket.size()) {
            *out = bucket[heads_[b]++];
            return true;
        }
        bucket.clear();
        heads_[b] = 0;
        --top_;
    }
    return false;
}

// Growth can stop at its target with entries still queued; they must not leak into the next
// growth.
void LandFlood::Queue::clear() {
    for (std::size_t b = 0; b < buckets_.size(); ++b) {
        buckets_[b].clear();
        heads_[b] = 0;
    }
    top_ = -1;
}

// Members initialise in declaration order, so width_ and height_ must stay declared before
// labels_, and labels_ before queued_by_.
LandFlood::LandFlood(int width, int height)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      labels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), static_cast<std::int16_t>(SEA)),
      queued_by_(labels_.size(), static_cast<std::int16_t>(SEA)) {}

int LandFlood::add_piece(int budget) {
    sizes_.push_back(0);
    budgets_.push_back(budget);
    return static_cast<int>(sizes_.size()) - 1;
}

int LandFlood::piece_size(int label) const {
    return label >= 0 && label < static_cast<int>(sizes_.size()) ? sizes_[static_cast<std::size_t>(label)] : 0;
}

bool LandFlood::may_take(int index, int label, bool keep_apart) const {
    // Tested when popped, not when queued: another piece may have taken the square, or land beside
    // it, in the meantime.
    if (labels_[static_cast<std::size_t>(index)] != SEA) return false;
    if (sizes_[static_cast<std::size_t>(label)] >= budgets_[static_cast<std::size_t>(label)]) return false;
    if (!keep_apart) return true;
    const int x = index % width_, y = index / width_;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
            const int l = labels_[static_cast<std::size_t>(ny * width_ + nx)];
            if (l != SEA && l != label) return false;
        }
    }
    return true;
}

void LandFlood::take(int index, int label) {
    labels_[static_cast<std::size_t>(index)] = static_cast<std::int16_t>(label);
    ++sizes_[static_cast<std::size_t>(label)];
    ++land_;
}

int LandFlood::close_corner_gaps(const std::vector<std::int32_t>& height_field) {
    int added = 0;
    const auto land = [&](int x, int y) { return labels_[static_cast<std::size_t>(y * width_ + x)] != SEA; };
    // A filled corner can open a new corner touch beside it; a few sweeps
    // settle it, each adding only squares, so it ends.
    for (bool changed = true; changed;) {
        changed = false;
        for (int y = 0; y + 1 < height_; ++y) {
            for (int x = 0; x + 1 < width_; ++x) {
                const bool a = land(x, y), b = land(x + 1, y), c = land(x, y + 1), d = land(x + 1, y + 1);
                int fill_x = -1, fill_y = -1, from = -1;
                if (a && d && !b && !c) {
                    from = y * width_ + x;
                    // The higher of the two open corners becomes land.
                    const bool right = height_field[static_cast<std::size_t>(y * width_ + x + 1)] >=
                                       height_field[static_cast<std::size_t>((y + 1) * width_ + x)];
                    // With heights 5 on the right and 3 below, the right corner is filled; a tie
                    // also goes right.
                    fill_x = right ? x + 1 : x;
                    fill_y = right ? y : y + 1;
                } else if (b && c && !a && !d) {
                    from = y * width_ + x + 1;
                    const bool top = height_field[static_cast<std::size_t>(y * width_ + x)] >=
                                     height_field[static_cast<std::size_t>((y + 1) * width_ + x + 1)];
                    fill_x = top ? x : x + 1;
                    fill_y = top ? y : y + 1;
                }
                if (from < 0) continue;
                // The fill ignores budgets and straits, and takes the upper land square's label
                // even if the lower one belongs to another piece.
                const int l = labels_[static_cast<std::size_t>(from)];
                labels_[static_cast<std::size_t>(fill_y * width_ + fill_x)] = static_cast<std::int16_t>(l);
                ++sizes_[static_cast<std::size_t>(l)];
                ++land_;
                ++added;
                changed = true;
            }
        }
    }
    return added;
}

LandMask LandFlood::mask() const {
    LandMask m(width_, height_);
    std::uint8_t* out = m.data();
    for (std::size_t i = 0; i < labels_.size(); ++i) out[i] = labels_[i] != SEA ? 1 : 0;
    return m;
}
