/*
 * Keeps the timelapse as a list of compressed frames. A tick captures the owners and appends a
 * frame without its payload, while a worker thread compresses that payload against the raster
 * before it. The work is collected by finish(), which fills in the payload, counts its bytes,
 * takes the raster back for the next comparison and thins the list. Readers reach the frames
 * through settle(), so they see them finished. Rebuilding a moment walks back to a key frame and
 * applies each frame after it in order, which is why changes can only be dropped up to the next
 * key frame.
 */
#include "world/ReplayRecorder.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

#include "world/CountriesRoot.h"
#include "world/Country.h"
#include "world/GameManager.h"
#include "world/GridManager.h"

namespace {

constexpr int DIMS = GridManager::DIM_COUNT;

// qCompress puts the payload's size in front, big-endian; reading it first
// keeps a forged size from asking for gigabytes.
std::uint32_t declared_size(const QByteArray& data) {
    return data.size() < 4 ? 0 : qFromBigEndian<std::uint32_t>(data.constData());
}

// More than four bytes are required, since the first four are only the size and a payload must
// follow.
bool declared_size_is(const QByteArray& data, std::size_t n) {
    return data.size() > 4 && declared_size(data) == n;
}

// A change is eight bytes, an index and an owner, and a square changes at most once a frame. A 1
// by 1 box has 3 squares over the dimensions, so it allows up to 24 bytes. Zero is refused because
// a frame without changes has an empty payload instead.
bool declared_changes_fit(const QByteArray& data, std::size_t squares) {
    const std::uint32_t n = declared_size(data);
    return data.size() > 4 && n > 0 && n % 8 == 0 && n <= squares * 8;
}

// Values are written little-endian whatever the machine, so saved payloads read the same
// everywhere. Level 1 favours speed over size.
QByteArray pack(const std::vector<std::int32_t>& values) {
    QByteArray raw(qsizetype(values.size() * 4), Qt::Uninitialized);
    char* out = raw.data();
    for (std::size_t i = 0; i < values.size(); ++i) qToLittleEndian<std::int32_t>(values[i], out + 4 * i);
    QByteArray packed = qCompress(raw, 1);
    // qCompress leaves room for the worst case, the raw size and more.
    packed.squeeze();
    return packed;
}

}  // namespace

std::int32_t ReplayRaster::owner(int dim, int x, int y) const {
    const int lx = x - min_x, ly = y - min_y;
    if (dim < 0 || dim >= DIMS || lx < 0 || ly < 0 || lx >= width || ly >= height) return -1;
    // Dimension first, then row, then column: in a box 10 wide and 5 high, dimension 1 at column
    // 3, row 2 is 50 + 20 + 3 = 73. The capture and the change indices use the same order.
    return owners[std::size_t(dim) * squares_per_dim() + std::size_t(ly) * std::size_t(width) + std::size_t(lx)];
}

ReplayRecorder::ReplayRecorder(GameManager& game) : game_(game) {}

double ReplayRecorder::now() const {
    return origin_ + game_.clock().seconds();
}

// One box serves all dimensions, so it grows to the outermost edge of any of them. Both edges
// belong to it, hence the + 1: from -2 to 2 is 5 squares.
ReplayRaster ReplayRaster::box_of(const GridManager& grid) {
    int x0 = grid.min_x(), y0 = grid.min_y(), x1 = grid.max_x(), y1 = grid.max_y();
    for (int d = 0; d < DIMS; ++d) {
        if (const std::optional<GridManager::Bounds> b = grid.bounds_for_dim(d)) {
            x0 = std::min(x0, b->min_x);
            y0 = std::min(y0, b->min_y);
            x1 = std::max(x1, b->max_x);
            y1 = std::max(y1, b->max_y);
        }
    }
    ReplayRaster r;
    r.min_x = x0;
    r.min_y = y0;
    r.width = std::max(1, x1 - x0 + 1);
    r.height = std::max(1, y1 - y0 + 1);
    return r;
}

ReplayRaster ReplayRecorder::capture(GameManager& game) {
    GridManager& grid = game.grid();
    ReplayRaster r = ReplayRaster::box_of(grid);
    // Squares start as nobody's, so those without a living country of a nation stay at -1.
    r.owners.assign(r.squares_per_dim() * DIMS, -1);
    if (const CountriesRoot* root = game.cells().countries_root()) {
        root->for_each([&](const Country* c) {
            if (!c->is_alive() || c->nation_id() < 0) return;
            const int lx = c->grid_pos().x - r.min_x, ly = c->grid_pos().y - r.min_y;
            if (c->dimension() < 0 || c->dimension() >= DIMS || lx < 0 || ly < 0 || lx >= r.width || ly >= r.height)
                return;
            r.owners[std::size_t(c->dimension()) * r.squares_per_dim() + std::size_t(ly) * std::size_t(r.width) +
                     std::size_t(lx)] = c->nation_id();
        });
    }
    return r;
}

QByteArray ReplayRecorder::encode_key(const ReplayRaster& r) {
    return pack(r.owners);
}

// Compares by index alone, so both rasters must have the same box; record() makes a key frame
// whenever the box differs.
QByteArray ReplayRecorder::encode_changes(const ReplayRaster& before, const ReplayRaster& after) {
    std::vector<std::int32_t> changes;
    for (std::size_t i = 0; i < after.owners.size(); ++i) {
        if (before.owners[i] == after.owners[i]) continue;
        changes.push_back(static_cast<std::int32_t>(i));
        changes.push_back(after.owners[i]);
    }
    // Nothing changed: no payload at all.
    return changes.empty() ? QByteArray() : pack(changes);
}

// Frames must be applied in order onto the raster the frame before left. A key frame needs no
// earlier state, and so is where a rebuild starts.
bool ReplayRecorder::apply(const ReplayFrame& f, ReplayRaster& r) {
    if (f.width <= 0 || f.height <= 0) return false;
    const std::size_t squares = std::size_t(f.width) * std::size_t(f.height) * DIMS;
    if (f.key) {
        // The stated size is checked before inflating and the real size after, so the loop below
        // reads exactly four bytes for each square.
        if (!declared_size_is(f.data, squares * 4)) return false;
        const QByteArray raw = qUncompress(f.data);
        if (std::size_t(raw.size()) != squares * 4) return false;
        r.min_x = f.min_x;
        r.min_y = f.min_y;
        r.width = f.width;
        r.height = f.height;
        r.owners.resize(squares);
        for (std::size_t i = 0; i < squares; ++i)
            r.owners[i] = qFromLittleEndian<std::int32_t>(raw.constData() + 4 * i);
        return true;
    }
    // Change indices only mean the right squares in the box they were made for. A fresh raster has
    // no width and fails here, so changes cannot come before a key frame.
    if (r.min_x != f.min_x || r.min_y != f.min_y || r.width != f.width || r.height != f.height ||
        r.owners.size() != squares)
        return false;
    if (f.data.isEmpty()) return true;
    if (!declared_changes_fit(f.data, squares)) return false;
    const QByteArray raw = qUncompress(f.data);
    if (raw.isEmpty() || raw.size() % 8 != 0) return false;
    for (qsizetype at = 0; at < raw.size(); at += 8) {
        const std::int32_t i = qFromLittleEndian<std::int32_t>(raw.constData() + at);
        const std::int32_t owner = qFromLittleEndian<std::int32_t>(raw.constData() + at + 4);
        // The index is checked before it is used to write; -1 is allowed as an owner because a
        // square can fall back to nobody.
        if (i < 0 || std::size_t(i) >= squares || owner < -1) return false;
        r.owners[std::size_t(i)] = owner;
    }
    return true;
}

void ReplayRecorder::record() {
    if (!recording_ || !game_.cells().countries_root()) return;
    // The moment before must be finished first: its raster is with the worker until then, and the
    // box comparison and the next changes need it in last_.
    finish();
    ReplayRaster now_raster = capture(game_);
    ReplayFrame f;
    f.time = now();
    f.min_x = now_raster.min_x;
    f.min_y = now_raster.min_y;
    f.width = now_raster.width;
    f.height = now_raster.height;
    // With KEY_EVERY at 4, a key frame sets the count to 0 and the next three frames raise it to
    // 3; the one after sees 3 + 1 >= 4 and is a key frame again.
    f.key = frames_.empty() || since_key_ + 1 >= KEY_EVERY || !now_raster.same_box(last_);
    since_key_ = f.key ? 0 : since_key_ + 1;
    // The frame goes in without its payload, which finish() puts into the last frame of the list.
    frames_.push_back(std::move(f));
    ++revision_;
    // The budget is the land's as it is now, whenever the thinning runs.
    Pending p;
    p.budget = budget_bytes();
    p.hard_limit = hard_limit_;
    // The worker owns both rasters and a copy of the key flag and touches no member, so the game
    // can go on changing while it compresses.
    p.encoded = std::async(std::launch::async, [key = frames_.back().key, before = std::move(last_),
                                                now = std::move(now_raster)]() mutable {
        Encoded e;
        e.data = key ? encode_key(now) : encode_changes(before, now);
        e.raster = std::move(now);
        return e;
    });
    last_ = {};
    pending_ = std::move(p);
}

void ReplayRecorder::settle() const {
    // Reading is what a moment is finished for; it changes nothing a
    // reader could tell from a moment finished at once.
    if (pending_) const_cast<ReplayRecorder*>(this)->finish();
}

void ReplayRecorder::finish() {
    if (!pending_) return;
    Pending p = std::move(*pending_);
    pending_.reset();
    // Waits for the worker if it is still compressing.
    Encoded e = p.encoded.get();
    // Still the pending frame, since record(), clear() and restore() finish it before they alter
    // the list.
    ReplayFrame& f = frames_.back();
    f.data = std::move(e.data);
    // The count takes the record as well as the payload; thinning must subtract the same sum for
    // each frame it drops.
    kept_bytes_ += sizeof(ReplayFrame) + std::size_t(f.data.size());
    last_ = std::move(e.raster);
    thin(p.budget, p.hard_limit);
}

// Works in two stages: whole runs of changes go first, oldest first, until the budget is met, then
// old key frames go if the hard limit is still passed. A count above the budget implies at least
// one frame, so the first and last exist.
void ReplayRecorder::thin(std::size_t budget, std::size_t hard_limit) {
    if (kept_bytes_ <= budget) return;
    // The newest quarter of the game keeps every moment.
    const double recent = frames_.front().time + 0.75 * (frames_.back().time - frames_.front().time);
    // The number of frames before the recent part: for a game from 0 to 400, those earlier than
    // 300.
    const std::size_t older = std::size_t(std::lower_bound(frames_.begin(), frames_.end(), recent,
                                                           [](const ReplayFrame& f, double t) { return f.time < t; }) -
                                          frames_.begin());
    std::vector<ReplayFrame> kept;
    kept.reserve(frames_.size());
    std::size_t i = 0;
    while (i < frames_.size()) {
        const ReplayFrame& f = frames_[i];
        kept.push_back(f);
        ++i;
        if (!f.key) continue;
        // The changes after this key frame can go when the next key frame
        // follows them inside the older part and the budget still wants room.
        std::size_t next = i;
        while (next < frames_.size() && !frames_[next].key) ++next;
        // The run goes whole or not at all, because each set of changes builds on the one before
        // it. The byte count falls as runs go, so later runs stay once the budget is met.
        if (kept_bytes_ > budget && next < older && next < frames_.size()) {
            for (std::size_t j = i; j < next; ++j)
                kept_bytes_ -= sizeof(ReplayFrame) + std::size_t(frames_[j].data.size());
            i = next;
        }
    }
    if (kept.size() != frames_.size()) {
        frames_ = std::move(kept);
        ++revision_;
    }
    // Still past what a save may hold once the older changes are gone:
    // every second old key frame goes (with any changes after it), the
    // first one staying, so the world can always be saved.
    while (kept_bytes_ > hard_limit) {
        std::size_t at = 0, old_keys = 0;
        bool dropping = false;
        const std::size_t before = frames_.size();
        for (std::size_t j = 0; j < frames_.size(); ++j) {
            // The first frame is not counted, so of old key frames K0 to K4 a pass drops K2 and
            // K4, the next drops K3, and K0 and K1 remain. The flag holds until the next key
            // frame, taking the changes between along.
            if (frames_[j].key) dropping = j > 0 && frames_[j].time < recent && (old_keys++ % 2) == 1;
            if (dropping) {
                kept_bytes_ -= sizeof(ReplayFrame) + std::size_t(frames_[j].data.size());
                continue;
            }
            // Kept frames close up toward the front in their order, and the resize cuts off the
            // rest.
            frames_[at++] = std::move(frames_[j]);
        }
        frames_.resize(at);
        // A pass that drops nothing would repeat without end, so the loop stops even above the
        // limit.
        if (frames_.size() == before) break;
        ++revision_;
    }
}

bool ReplayRecorder::state_at(double time, ReplayRaster& out) const {
    settle();
    // The last frame at or before `time`, and the key frame it builds on.
    auto after = std::upper_bound(frames_.begin(), frames_.end(), time,
                                  [](double t, const ReplayFrame& f) { return t < f.time; });
    if (after == frames_.begin()) return false;
    // With frames at 0, 8 and 16, time 10 finds 16 as the first later one and gives index 1. Among
    // equal times the last frame wins.
    const std::size_t last = std::size_t(after - frames_.begin()) - 1;
    std::size_t key = last;
    while (key > 0 && !frames_[key].key) --key;
    if (!frames_[key].key) return false;
    // Built apart, so that a frame failing halfway leaves the caller's raster as it was.
    ReplayRaster r;
    for (std::size_t i = key; i <= last; ++i)
        if (!apply(frames_[i], r)) return false;
    out = std::move(r);
    return true;
}

void ReplayRecorder::clear() {
    // The pending moment must be collected while its frame still exists, as finish() writes into
    // the last one.
    finish();
    frames_ = {};
    last_ = {};
    origin_ = 0.0;
    since_key_ = 0;
    kept_bytes_ = 0;
    // The revision goes on rising rather than returning to 0, so a cursor notices that its frame
    // is gone. The budget, limit and recording switch also stay as set.
    ++revision_;
}

std::size_t ReplayRecorder::budget_bytes() const {
    if (budget_override_ > 0) return budget_override_;
    const GridManager::Bounds& b = game_.grid().bounds();
    const std::size_t squares = std::size_t(std::max(1, b.width)) * std::size_t(std::max(1, b.height));
    // A 300 by 300 box gets 90,000 × 384 = 34,560,000 bytes; 100 by 100 is raised to the 16 MiB
    // minimum and 1000 by 1000 held to the 96 MiB maximum.
    return std::clamp(squares * BUDGET_BYTES_PER_SQUARE, MIN_BUDGET_BYTES, MAX_BUDGET_BYTES);
}

// Counts capacity rather than size, so it can exceed kept_bytes().
std::size_t ReplayRecorder::memory_bytes() const {
    settle();
    std::size_t bytes = frames_.capacity() * sizeof(ReplayFrame) + last_.owners.capacity() * sizeof(std::int32_t);
    for (const ReplayFrame& f : frames_) bytes += std::size_t(f.data.capacity());
    return bytes;
}

// Checks everything before assigning anything, so a refusal keeps the present frames. An empty
// list is accepted. Nothing is thinned here; the budget applies again when the next recorded
// moment is finished.
bool ReplayRecorder::restore(std::vector<ReplayFrame> frames, double origin) {
    finish();
    // The shape alone: decoding every key frame of a long game on a large
    // land would cost the load seconds. A payload that does not inflate to
    // what its header says fails when its moment is rebuilt (state_at).
    if (!frames.empty() && !frames.front().key) return false;
    const ReplayFrame* key = nullptr;
    std::size_t bytes = 0;
    for (const ReplayFrame& f : frames) {
        if (f.width <= 0 || f.height <= 0 || false) return false;
        const std::size_t squares = std::size_t(f.width) * std::size_t(f.height) * DIMS;
        if (f.key) {
            if (!declared_size_is(f.data, squares * 4)) return false;
            key = &f;
        } else {
            // A key frame has been seen by now, since the first frame had to be one.
            if (key->min_x != f.min_x || key->min_y != f.min_y || key->width != f.width || key->height != f.height)
                return false;
            if (!f.data.isEmpty() && !declared_changes_fit(f.data, squares)) return false;
        }
        bytes += sizeof(ReplayFrame) + std::size_t(f.data.size());
    }
    // Equal times pass. Written as a negated >= so that a NaN time is refused too; the searches by
    // time need a sorted list.
    for (std::size_t i = 1; i < frames.size(); ++i)
        if (!(frames[i].time >= frames[i - 1].time)) return false;
    frames_ = std::move(frames);
    origin_ = origin;
    kept_bytes_ = bytes;
    // The next moment is a key frame: the world after a load is compared
    // with nothing older.
    last_ = {};
    since_key_ = KEY_EVERY;
    ++revision_;
    return true;
}
