/*
 * Keeps a time series of the nations' cells, population, wars and allies within a memory budget.
 * Each sampling appends to one flat list of samples and adds a frame that names its slice of it,
 * while relation events become marks on the same time line. When either series outgrows its limit,
 * its older part is thinned and the newest quarter stays whole. Names and factions are held apart
 * by nation id, and dropped after thinning once no sample or mark refers to them. The revision
 * number goes up whenever recorded data is added, cleared or restored.
 */
#include "world/HistoryRecorder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "world/CountriesRoot.h"
#include "world/Country.h"
#include "world/Diplomacy.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/Services.h"
#include "world/WorldEvents.h"

namespace {

// Clamps instead of wrapping: 70000 becomes 65535, where a bare cast would give 4464.
std::uint16_t saturate16(std::size_t n) {
    return static_cast<std::uint16_t>(std::min<std::size_t>(n, std::numeric_limits<std::uint16_t>::max()));
}

// Grows storage by doubling, but never past `limit` elements (unless more are
// needed), so the budget bounds the memory and not half of it.
template <typename T>
void make_room(std::vector<T>& v, std::size_t extra, std::size_t limit) {
    const std::size_t need = v.size() + extra;
    if (need <= v.capacity()) return;
    // With size and capacity 100, one extra and a limit of 150, doubling asks for 200, the limit
    // cuts that to 150, and 150 is reserved.
    v.reserve(std::max(need, std::min(std::max<std::size_t>(2 * v.capacity(), 16), limit)));
}

// The newest quarter of a series stays whole when its older part thins.
std::size_t older_part(std::size_t size) {
    // 100 entries give 75 older ones, 3 give 2 and 1 gives 0, so the newest entry is never in the
    // older part.
    return size - std::max<std::size_t>(1, size / 4);
}

}  // namespace

HistoryRecorder::HistoryRecorder(GameManager& game) : game_(game) {
    // The handler captures `this`, so the subscription must not outlive the recorder.
    relation_watch_ = game_.services().events().subscribe(
        [this](const WorldEvent& e) { note_relation(e.nation, e.other, e.relation, e.old_relation, e.time_ms); },
        WorldEvents::bit(WorldEventKind::RelationChanged));
}

HistoryRecorder::~HistoryRecorder() = default;

double HistoryRecorder::now() const {
    // note_relation adds the same origin_ to its event times, which keeps frames and marks on one
    // time line.
    return origin_ + game_.clock().seconds();
}

std::size_t HistoryRecorder::budget_bytes() const {
    // An override is used as it is, without the clamp; otherwise the budget follows the
    // overworld's land alone.
    if (budget_override_ > 0) return budget_override_;
    const std::size_t land = game_.grid().get_valid_cells_for_dim(GridManager::DIM_OVERWORLD).size();
    return std::clamp(land * BUDGET_BYTES_PER_SQUARE, MIN_BUDGET_BYTES, MAX_BUDGET_BYTES);
}

void HistoryRecorder::sample() {
    const CountriesRoot* root = game_.cells().countries_root();
    if (!root || !recording_) return;
    const std::size_t budget = budget_bytes();
    // A frame holds one sample at least, so frames take at most half of
    // what the samples may.
    const std::size_t nations = game_.nations().registered_count();
    // Thinning runs only after the new frame is in, so the limit leaves room for one frame beyond
    // the budget.
    make_room(samples_, nations, budget / sizeof(HistorySample) + nations);
    make_room(frames_, 1, budget / (sizeof(HistoryFrame) + sizeof(HistorySample)) + 1);
    const std::size_t first = samples_.size();
    for (const auto& [id, state] : game_.nations().records()) {
        if (!state.registered) continue;
        HistorySample s;
        s.nation_id = id;
        double population = 0.0;
        root->for_each_nation_cell(id, [&](const Country* c) {
            const int dim = c->dimension();
            if (dim >= 0 && dim < 3) ++s.cells[dim];
            population += c->population();
        });
        // A nation without cells gets no sample, so its series simply has a gap here.
        if (s.total_cells() == 0) continue;
        // Summed as double and narrowed once, so float rounding does not build up cell by cell.
        s.population = static_cast<float>(population);
        std::size_t wars = 0, allies = 0;
        if (const OrderedMap<int, Relation>* row = game_.diplomacy().table().find(id)) {
            for (const auto& [other, rel] : *row) {
                // Relations with nations that are no longer registered do not count.
                if (!game_.nations().is_registered(other)) continue;
                wars += rel == Relation::War;
                allies += rel == Relation::Ally;
            }
        }
        s.wars = saturate16(wars);
        s.allies = saturate16(allies);
        samples_.push_back(s);
        remember(id);
    }
    const std::size_t count = samples_.size() - first;
    if (count == 0) return;
    // A frame keeps its tick for good, even as its index shifts, which is what lets thin_frames
    // pick by stride again and again.
    frames_.push_back({now(), static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(count), next_tick_++});
    ++revision_;
    thin_frames();
}

void HistoryRecorder::note_relation(int a, int b, Relation now_rel, Relation was, double time_ms) {
    const auto counts = [](Relation r) { return r == Relation::War || r == Relation::Ally; };
    // Only changes into or out of war or alliance leave a mark.
    if (!counts(now_rel) && !counts(was)) return;
    make_room(marks_, 1, MAX_MARKS + 1);
    marks_.push_back({origin_ + time_ms / 1000.0, a, b, now_rel, was});
    remember(a);
    remember(b);
    ++revision_;
    if (marks_.size() > MAX_MARKS) thin_marks();
}

void HistoryRecorder::remember(int nation_id) {
    // The name and faction first noted stay; later calls for the same nation change nothing.
    if (nations_.contains(nation_id)) return;
    nations_.set(nation_id, {game_.nations().faction_of(nation_id), game_.get_nation_display_name(nation_id)});
}

void HistoryRecorder::thin_frames() {
    const std::size_t budget = budget_bytes();
    bool thinned = false;
    while (kept_bytes() > budget) {
        const std::size_t older = older_part(frames_.size());
        // Only the start is left of the older part: the present stays too,
        // even when one frame alone outgrows the budget.
        if (older <= 1) break;
        std::size_t kept = 0, at = 0;
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            HistoryFrame f = frames_[i];
            // With ticks 0 to 11 and stride 1 the older part is 9 frames, and all lie on the
            // stride. At stride 2 the ticks 1, 3, 5 and 7 go and 8 frames remain.
            if (i < older && f.tick % stride_ != 0) continue;
            // Samples slide towards the front in place. Slices lie in frame order without gaps, so
            // `at` never passes f.first and no sample is overwritten before it has been read.
            std::copy(samples_.begin() + f.first, samples_.begin() + f.first + f.count, samples_.begin() + at);
            f.first = static_cast<std::uint32_t>(at);
            at += f.count;
            frames_[kept++] = f;
        }
        if (kept == frames_.size()) {
            // Everything older already lies on the stride: coarsen it.
            if (stride_ > std::numeric_limits<std::uint32_t>::max() / 2) break;
            // Doubling keeps the thinning even, since each multiple of the new stride was also one
            // of the old.
            stride_ *= 2;
            continue;
        }
        frames_.resize(kept);
        samples_.resize(at);
        thinned = true;
    }
    if (thinned) forget_unreferenced_nations();
}

void HistoryRecorder::thin_marks() {
    // Zero means no span chosen yet; once widened, the span stays so for later calls until clear()
    // or restore().
    if (mark_span_ <= 0.0) mark_span_ = FIRST_MARK_SPAN;
    while (marks_.size() > MAX_MARKS) {
        const std::size_t older = older_part(marks_.size());
        std::size_t kept = 0;
        double bucket = -1.0;
        for (std::size_t i = 0; i < marks_.size(); ++i) {
            const HistoryMark& m = marks_[i];
            if (i < older) {
                const double b = std::floor(m.time / mark_span_);
                // The first mark of each span stays. With a span of 60 s, marks at 5, 50 and 70 s
                // fall into buckets 0, 0 and 1, so the one at 50 goes. Comparing with the previous
                // bucket alone relies on marks being in time order.
                if (b == bucket) continue;
                bucket = b;
            }
            marks_[kept++] = m;
        }
        if (kept == marks_.size()) {
            // Gives up when there is nothing left to merge or the span has grown past any useful
            // size, so the loop ends.
            if (older <= 1 || mark_span_ > 1e12) break;
            mark_span_ *= 2.0;
            continue;
        }
        marks_.resize(kept);
    }
    forget_unreferenced_nations();
}

void HistoryRecorder::forget_unreferenced_nations() {
    std::unordered_set<int> used;
    for (const HistorySample& s : samples_) used.insert(s.nation_id);
    for (const HistoryMark& m : marks_) {
        used.insert(m.a);
        used.insert(m.b);
    }
    for (int id : nations_.keys())
        if (!used.contains(id)) nations_.erase(id);
}

// Recording state and budget override are left as they are; only the data and its thinning state
// start over.
void HistoryRecorder::clear() {
    frames_ = {};
    samples_ = {};
    marks_ = {};
    nations_.clear();
    origin_ = 0.0;
    next_tick_ = 0;
    stride_ = 1;
    mark_span_ = 0.0;
    ++revision_;
}

std::size_t HistoryRecorder::memory_bytes() const {
    // Counts capacity, not size, so reserved but unused room is included.
    std::size_t bytes = frames_.capacity() * sizeof(HistoryFrame) + samples_.capacity() * sizeof(HistorySample) +
                        marks_.capacity() * sizeof(HistoryMark);
    // A map entry: its slot, its index entry and the name's characters.
    for (const auto& [id, n] : nations_)
        bytes += sizeof(std::pair<int, HistoryNation>) + 32 + std::size_t(n.name.capacity()) * sizeof(QChar);
    return bytes;
}

bool HistoryRecorder::restore(std::vector<HistoryFrame> frames, std::vector<HistorySample> samples,
                              std::vector<HistoryMark> marks, OrderedMap<int, HistoryNation> nations, double origin,
                              std::uint32_t stride) {
    std::size_t at = 0;
    double last = -std::numeric_limits<double>::infinity();
    std::int64_t last_tick = -1;
    for (const HistoryFrame& f : frames) {
        // Slices must follow on without gaps: after first 0 and count 3 comes first 3. Ticks must
        // rise strictly, while times may repeat; the negated comparison also turns away NaN.
        if (f.first != at || f.count == 0 || !(f.time >= last) || std::int64_t(f.tick) <= last_tick) return false;
        at += f.count;
        last = f.time;
        last_tick = f.tick;
    }
    // Every sample must belong to a frame, and a zero stride would make thin_frames divide by
    // zero.
    if (at != samples.size() || stride == 0) return false;
    // A last tick at the maximum would wrap next_tick_ to 0.
    if (!frames.empty() && frames.back().tick == std::numeric_limits<std::uint32_t>::max()) return false;
    // Members change only after all checks have passed, so a refused restore leaves the old
    // history intact.
    frames_ = std::move(frames);
    samples_ = std::move(samples);
    marks_ = std::move(marks);
    nations_ = std::move(nations);
    origin_ = origin;
    next_tick_ = frames_.empty() ? 0 : frames_.back().tick + 1;
    stride_ = stride;
    mark_span_ = 0.0;
    ++revision_;
    return true;
}
