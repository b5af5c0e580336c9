/*
 * Keeps a running world's history in two stores fed by one event subscription: a list of entries,
 * and a small ring of recent changes for each captured square. record() shifts an event onto the
 * saved clock, then a capture goes into its square's ring and, for most causes, into a counted
 * entry, while other kinds become entries of their own. Ring changes hold indices into shared
 * tables of times and nations, so whatever sweeps or sorts those tables must rewrite the rings
 * too. Packing a change can trigger such a sweep, so it comes before a square's reference is
 * taken. write() and read() carry both stores through the save file.
 */
#include "world/Chronicle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/JsonReader.h"
#include "engine/JsonValue.h"
#include "engine/JsonWriter.h"
#include "world/CountriesRoot.h"
#include "world/Country.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/SaveManager.h"
#include "world/WorldEvents.h"

// The chronicle and the save manager each state these limits; changing one alone stops the build
// here.
static_assert(Chronicle::MAX_SAVED_ENTRIES == SaveManager::MAX_CHRONICLE_ENTRIES);
static_assert(Chronicle::MAX_SQUARES == SaveManager::MAX_CHRONICLE_SQUARES);

namespace {

using K = WorldEventKind;

// Taker in the high half, loser in the low. The step through uint32_t keeps a loser of -1 from
// sign-extending over the taker: (5, -1) gives 0x00000005FFFFFFFF.
std::uint64_t pair_of(int taker, int loser) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(taker)) << 32) | static_cast<std::uint32_t>(loser);
}

// Searches by writing each relation's own key, so reading cannot drift from relation_key(). A
// relation left out of this list would be written but never read back.
std::optional<Relation> relation_from_key(const QString& key) {
    for (Relation r : {Relation::Unknown, Relation::Self, Relation::Ally, Relation::Neutral, Relation::War})
        if (relation_key(r) == key) return r;
    return std::nullopt;
}

constexpr double MAX_TIME_MS = 1e13;  // some three hundred years of play

// Out-of-range times are refused, not clamped; zero is accepted.
std::optional<double> time_of(const JsonValue& v) {
    if (!v.is_double()) return std::nullopt;
    const double t = v.to_double();
    if (!std::isfinite(t) || t < 0.0 || t > MAX_TIME_MS) return std::nullopt;
    return t;
}

// A nation id, or -1 for none.
std::optional<int> nation_of(const JsonValue& v) {
    if (!v.is_double()) return std::nullopt;
    const double d = std::trunc(v.to_double());
    // The range is tested in the positive and then negated so that NaN, which fails both
    // comparisons, is refused before the cast to int. The fraction is already cut: -1.9 reads as
    // -1, and -0.5 as nation 0.
    if (!(d >= -1.0 && d <= SaveManager::MAX_NATION_ID)) return std::nullopt;
    return static_cast<int>(d);
}

// Both bounds are inclusive and apply after the fraction is cut, so 3.9 passes a range of 0 to 3
// and gives 3.
std::optional<int> int_in(const JsonValue& v, int lo, int hi) {
    if (!v.is_double()) return std::nullopt;
    const double d = std::trunc(v.to_double());
    if (!(d >= lo && d <= hi)) return std::nullopt;
    return static_cast<int>(d);
}

// The fields of an entry, by their keys in the file (sorted, as the writer
// puts them).
std::optional<WorldEvent> entry_of(const JsonValue& o) {
    if (!o.is_object()) return std::nullopt;
    const std::optional<WorldEventKind> kind = world_event_kind_from_key(o.value("k").to_string());
    const std::optional<double> time = time_of(o.value("t"));
    // Kind and time are the two fields an entry cannot do without. A known kind outside the
    // RECORDED mask is refused as well, since the subscription asks for none of those.
    if (!kind || !time || !(Chronicle::RECORDED & WorldEvents::bit(*kind))) return std::nullopt;
    WorldEvent e;
    e.kind = *kind;
    e.time_ms = *time;
    // An absent key counts as success and leaves the default, because write_entry() omits fields
    // that hold it. A key that is present but unreadable fails the whole entry.
    const auto nation_or = [&](const char* key, int& field) {
        const JsonValue v = o.value(key);
        if (v.is_undefined()) return true;
        const std::optional<int> n = nation_of(v);
        if (n) field = *n;
        return n.has_value();
    };
    const auto int_or = [&](const char* key, int& field, int lo, int hi) {
        const JsonValue v = o.value(key);
        if (v.is_undefined()) return true;
        const std::optional<int> n = int_in(v, lo, hi);
        if (n) field = *n;
        return n.has_value();
    };
    if (!nation_or("n", e.nation) || !nation_or("o", e.other) || !nation_or("a", e.alliance)) return std::nullopt;
    const int dims = GridManager::DIM_COUNT - 1;
    if (!int_or("d", e.dim, 0, dims) || !int_or("td", e.to_dim, 0, dims)) return std::nullopt;
    if (!int_or("x", e.pos.x, -SaveManager::MAX_COORD, SaveManager::MAX_COORD) ||
        !int_or("y", e.pos.y, -SaveManager::MAX_COORD, SaveManager::MAX_COORD))
        return std::nullopt;
    if (!int_or("c", e.count, 0, static_cast<int>(SaveManager::MAX_CELLS)) ||
        !int_or("p", e.peak, 0, static_cast<int>(SaveManager::MAX_CELLS)))
        return std::nullopt;
    // Held as a plain number until checked; an absent key leaves it at -1.
    int faction = -1;
    if (!int_or("f", faction, -1, FACTION_COUNT - 1)) return std::nullopt;
    e.faction = faction_from_id(faction);
    // A word that does not read keeps the field's default.
    if (const JsonValue v = o.value("r"); v.is_string())
        e.relation = relation_from_key(v.to_string()).value_or(Relation::Unknown);
    if (const JsonValue v = o.value("or"); v.is_string())
        e.old_relation = relation_from_key(v.to_string()).value_or(Relation::Unknown);
    if (const JsonValue v = o.value("cc"); v.is_string())
        e.capture = capture_cause_from_key(v.to_string()).value_or(CaptureCause::Battle);
    if (const JsonValue v = o.value("rc"); v.is_string())
        e.cause = relation_cause_from_key(v.to_string()).value_or(RelationCause::None);
    if (const JsonValue v = o.value("pt"); v.is_string())
        e.terms = peace_terms_from_key(v.to_string()).value_or(PeaceTerms::Wealth);
    // Long text is cut to the limit, not a reason to refuse the entry.
    if (const JsonValue v = o.value("s"); v.is_string()) e.text = v.to_string().left(SaveManager::MAX_TEXT_LENGTH);
    return e;
}

// Fields equal to those of a default WorldEvent are left out, and entry_of() fills them from the
// same defaults; changing a default therefore changes what existing files mean. Kind and time are
// written unconditionally because reading requires them. Keys go out in alphabetical order by the
// order of these lines, so a new field has to be slotted into its place.
void write_entry(JsonWriter& w, const WorldEvent& e) {
    const WorldEvent none;
    w.begin_object();
    if (e.alliance != none.alliance) w.field("a", e.alliance);
    if (e.count != none.count) w.field("c", e.count);
    if (e.capture != none.capture) w.field("cc", capture_cause_key(e.capture));
    if (e.dim != none.dim) w.field("d", e.dim);
    if (e.faction != none.faction) w.field("f", faction_id(e.faction));
    w.field("k", world_event_kind_key(e.kind));
    if (e.nation != none.nation) w.field("n", e.nation);
    if (e.other != none.other) w.field("o", e.other);
    if (e.old_relation != none.old_relation) w.field("or", relation_key(e.old_relation));
    if (e.peak != none.peak) w.field("p", e.peak);
    if (e.terms != none.terms) w.field("pt", peace_terms_key(e.terms));
    if (e.relation != none.relation) w.field("r", relation_key(e.relation));
    if (e.cause != none.cause) w.field("rc", relation_cause_key(e.cause));
    if (!e.text.isEmpty()) w.field("s", e.text);
    w.field("t", e.time_ms);
    if (e.to_dim != none.to_dim) w.field("td", e.to_dim);
    if (e.pos.x != 0) w.field("x", e.pos.x);
    if (e.pos.y != 0) w.field("y", e.pos.y);
    w.end_object();
}

}  // namespace

namespace {

// Marks a free bucket in the square index and, during a sweep, a table entry nothing refers to.
// Real slots stay far below it, since squares and tables are bounded.
constexpr std::uint32_t EMPTY_SLOT = ~std::uint32_t(0);
// What the packed fields can index, less a margin for the change at hand.
constexpr std::size_t MAX_TIMES = (std::size_t(1) << 21) - 2;
constexpr std::size_t MAX_NATIONS = (std::size_t(1) << 20) - 2;
// Every change kept fits the tables whatever the nations and times.
static_assert(Chronicle::MAX_SQUARES * Chronicle::SQUARE_CHANGES < MAX_TIMES);

// Spreads a key's high bits into the low ones. The square index masks off the low bits, where a
// key holds only y; unmixed, all squares of one y would start at the same bucket.
std::uint64_t mix(std::uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    return k;
}

}  // namespace

// While the ring fills, changes go after the last one and start stays put. Readers step through
// (start + i) % SQUARE_CHANGES to get oldest first.
void Chronicle::SquareLog::push(const PackedChange& c) {
    if (size < SQUARE_CHANGES) {
        ring[(start + size) % SQUARE_CHANGES] = c;
        ++size;
        return;
    }
    // Full: the oldest change is overwritten and the one after it becomes the oldest. With start
    // at 0, the new change lands in slot 0 and start moves to 1, so slot 0 is now read last.
    ring[start] = c;
    start = static_cast<std::uint8_t>((start + 1) % SQUARE_CHANGES);
    ++forgotten;
}

Chronicle::Chronicle(WorldEvents& events, GameManager& game) : events_(events), game_(game) {
    set_recording(true);
}

Chronicle::~Chronicle() = default;

// The subscription itself is the switch. Asking for the present state does nothing, so no second
// subscription can count events twice. The callback holds `this`, so the chronicle has to stay at
// one address while recording. Switching off keeps what was gathered.
void Chronicle::set_recording(bool on) {
    if (on == recording()) return;
    if (on)
        subscription_ = events_.subscribe([this](const WorldEvent& e) { record(e); }, RECORDED);
    else
        subscription_.reset();
}

// Tells thin() what it may drop from the older half of the entries. A new kind lasts unless it is
// named here.
bool Chronicle::is_lasting(WorldEventKind kind) {
    switch (kind) {
        case K::CellTaken:
        case K::NationTravelled:
        case K::AllianceRenamed:
        case K::PortalsCleared:
            return false;
        default:
            return true;
    }
}

Chronicle::PackedChange Chronicle::pack(const SquareChange& c) {
    // Both indices first: taking one may sweep the tables.
    const std::uint32_t time = time_index(c.time_ms);
    const std::uint32_t from = nation_index(c.from);
    const std::uint32_t to = nation_index(c.to);
    const bool stale =
        time >= times_.size() || times_[time] != c.time_ms || from >= nations_.size() || nations_[from] != c.from;
    // A sweep run by nation_index() drops a time just added, as no ring refers to it yet, and may
    // move `from` when `to` is looked up. The values are compared, not just the bounds, since an
    // old index may now name something else. `to` needs no check, being taken last. The sweep made
    // room, so the second attempt rarely meets another.
    if (stale) return pack(c);
    return PackedChange::of(time, static_cast<std::uint32_t>(c.cause), from, to);
}

// Copies the values out, so the result outlives later sweeps, which the packed indices do not.
SquareChange Chronicle::unpack(const PackedChange& c) const {
    return {times_[c.time()], nations_[c.from()], nations_[c.to()], static_cast<CaptureCause>(c.cause())};
}

// Only the newest time is compared, so times arriving out of order can enter the table more than
// once; sort_times() merges those after a load.
std::uint32_t Chronicle::time_index(double time_ms) {
    // The clock only moves forward while the world runs: the newest time
    // is nearly always the one at hand.
    if (!times_.empty() && times_.back() == time_ms) return static_cast<std::uint32_t>(times_.size() - 1);
    // The sweep comes before the append, so the index returned is right for the table as it then
    // stands.
    if (times_.size() >= compact_times_at_) compact_tables();
    // Doubling, but not past the next sweep.
    if (times_.size() == times_.capacity())
        times_.reserve(std::min(std::max<std::size_t>(64, 2 * times_.capacity()), compact_times_at_ + 1));
    times_.push_back(time_ms);
    return static_cast<std::uint32_t>(times_.size() - 1);
}

std::uint32_t Chronicle::nation_index(int nation) {
    // Slot 0 stands for -1, no nation. It is answered without the map and never entered in it.
    if (nations_.empty()) nations_.push_back(-1);
    if (nation == -1) return 0;
    if (const auto it = nation_slots_.find(nation); it != nation_slots_.end()) return it->second;
    if (nations_.size() >= compact_nations_at_) compact_tables();
    nations_.push_back(nation);
    const auto slot = static_cast<std::uint32_t>(nations_.size() - 1);
    nation_slots_.emplace(nation, slot);
    return slot;
}

// Drops table entries that no ring refers to and rewrites the rings to match. Indices held outside
// the rings are not updated, which is why pack() checks its own afterwards.
void Chronicle::compact_tables() {
    for (;;) {
        // Times and nations of changes overwritten in a ring or of squares
        // let go linger: keep those still referred to, in their order.
        std::vector<std::uint32_t> time_map(times_.size(), EMPTY_SLOT), nation_map(nations_.size(), EMPTY_SLOT);
        // Slot 0 is kept even when unused, since nation_index() returns it without looking.
        if (!nation_map.empty()) nation_map[0] = 0;
        for (const SquareLog& log : squares_)
            for (int i = 0; i < log.size; ++i) {
                const PackedChange& c = log.ring[(log.start + i) % SQUARE_CHANGES];
                // Zero is only a mark here, meaning in use; the real new index is given in the
                // next pass.
                time_map[c.time()] = 0;
                nation_map[c.from()] = 0;
                nation_map[c.to()] = 0;
            }
        // Kept values slide down in place, which works because the write position never passes the
        // read position. With times 10, 20, 30, 40 and only 20 and 40 in use, the table becomes
        // 20, 40, and a change that held index 3 gets index 1.
        std::size_t times = 0, nations = 0;
        for (std::size_t i = 0; i < times_.size(); ++i)
            if (time_map[i] != EMPTY_SLOT) {
                time_map[i] = static_cast<std::uint32_t>(times);
                times_[times++] = times_[i];
            }
        for (std::size_t i = 0; i < nations_.size(); ++i)
            if (nation_map[i] != EMPTY_SLOT) {
                nation_map[i] = static_cast<std::uint32_t>(nations);
                nations_[nations++] = nations_[i];
            }
        times_.resize(times);
        nations_.resize(nations);
        // Slots have moved, so the reverse map is built anew, from 1 because slot 0 stays out of
        // it.
        nation_slots_.clear();
        for (std::size_t i = 1; i < nations_.size(); ++i)
            nation_slots_.emplace(nations_[i], static_cast<std::uint32_t>(i));
        for (SquareLog& log : squares_)
            for (int i = 0; i < log.size; ++i) {
                PackedChange& c = log.ring[(log.start + i) % SQUARE_CHANGES];
                c = PackedChange::of(time_map[c.time()], c.cause(), nation_map[c.from()], nation_map[c.to()]);
            }
        // The next sweep waits until the table has grown by a quarter, so its cost is spread over
        // many additions: 100,000 kept times put it at 125,000, unless the lower or upper bound
        // takes over.
        compact_times_at_ = std::min(MAX_TIMES, std::max(MIN_TIMES, times + times / 4));
        compact_nations_at_ = std::min(MAX_NATIONS, std::max(MIN_TIMES, nations + nations / 4));
        if (times < MAX_TIMES && nations < MAX_NATIONS) return;
        // A world of over a million nations: the squares must make room.
        forget_oldest_squares();
    }
}

// Linear probing from the key's mixed bucket. The mask needs a power-of-two index, and the loop
// ends because square_for() keeps some buckets empty. Squares are never removed singly: forgetting
// rebuilds the index, so an empty bucket really means the key is absent.
const Chronicle::SquareLog* Chronicle::find_square(std::uint64_t key) const {
    if (square_index_.empty()) return nullptr;
    const std::size_t mask = square_index_.size() - 1;
    for (std::size_t i = mix(key) & mask;; i = (i + 1) & mask) {
        const std::uint32_t slot = square_index_[i];
        if (slot == EMPTY_SLOT) return nullptr;
        if (squares_[slot].key == key) return &squares_[slot];
    }
}

// Finds the square's log or makes an empty one. The reference holds only until another square is
// added or squares are forgotten. The caller must push a change at once, because
// forget_oldest_squares() reads the latest change of every log.
Chronicle::SquareLog& Chronicle::square_for(std::uint64_t key) {
    if (const SquareLog* found = find_square(key)) return const_cast<SquareLog&>(*found);
    // Grown by doubling, but never past the bound and the one square that
    // sets off the forgetting: the logs are most of the chronicle's memory.
    if (squares_.size() == squares_.capacity())
        squares_.reserve(std::min(std::max<std::size_t>(64, 2 * squares_.capacity()), MAX_SQUARES + 1));
    squares_.emplace_back().key = key;
    // Keeps the index at most seven tenths full. With 64 buckets the 44th square still fits (440
    // against 448), while the 45th (450) has the index rebuilt at 128. The first square lands here
    // too, as the index is still empty.
    if (10 * squares_.size() > 7 * square_index_.size())
        reindex_squares();
    else
        insert_slot(static_cast<std::uint32_t>(squares_.size() - 1));
    return squares_.back();
}

// Expects a key that is not yet in the index and at least one empty bucket; it checks for neither.
void Chronicle::insert_slot(std::uint32_t slot) {
    const std::size_t mask = square_index_.size() - 1;
    std::size_t i = mix(squares_[slot].key) & mask;
    while (square_index_[i] != EMPTY_SLOT) i = (i + 1) & mask;
    square_index_[i] = slot;
}

// Picks the smallest power of two, from 64 up, that leaves room for one square more than there are
// now, so the next addition does not rebuild at once.
void Chronicle::reindex_squares() {
    std::size_t size = 64;
    while (7 * size < 10 * squares_.size() + 10) size *= 2;
    square_index_.assign(size, EMPTY_SLOT);
    for (std::size_t s = 0; s < squares_.size(); ++s) insert_slot(static_cast<std::uint32_t>(s));
}

void Chronicle::sort_times() {
    // A file lists its squares by place, not by time: one table entry per
    // distinct time, in time order, as the world would have made it.
    std::vector<double> sorted = times_;
    // Times 30, 10, 30, 20 become 10, 20, 30. Changes holding index 0 or 2 both meant 30 and both
    // get index 2. The search below finds an exact match, since the sorted list was made from the
    // same table.
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (SquareLog& log : squares_)
        for (int i = 0; i < log.size; ++i) {
            PackedChange& c = log.ring[(log.start + i) % SQUARE_CHANGES];
            const auto t = std::lower_bound(sorted.begin(), sorted.end(), times_[c.time()]) - sorted.begin();
            c = PackedChange::of(static_cast<std::uint32_t>(t), c.cause(), c.from(), c.to());
        }
    // Replaced only after the loop, which still looks up old times through the old indices.
    times_ = std::move(sorted);
    compact_times_at_ = std::min(MAX_TIMES, std::max(MIN_TIMES, times_.size() + times_.size() / 4));
}

// Dimension on top, then x, then y, 28 bits each. The masks stop a negative coordinate from
// spilling into its neighbour: dimension 1, x -1, y 2 gives 0x01FFFFFFF0000002. write() takes the
// key apart again, so the two layouts must agree.
std::uint64_t Chronicle::square_key(int dim, GridPos pos) {
    // Coordinates stay well inside 28 bits either way of the origin.
    const auto x = static_cast<std::uint64_t>(static_cast<std::uint32_t>(pos.x) & 0x0FFFFFFFu);
    const auto y = static_cast<std::uint64_t>(static_cast<std::uint32_t>(pos.y) & 0x0FFFFFFFu);
    return (static_cast<std::uint64_t>(dim) << 56) | (x << 28) | y;
}

// An unrecorded square gives an empty history. The forgotten count tells how many older changes
// the ring has overwritten.
Chronicle::SquareHistory Chronicle::square_history(int dim, GridPos pos) const {
    SquareHistory out;
    const SquareLog* found = find_square(square_key(dim, pos));
    if (!found) return out;
    const SquareLog& log = *found;
    for (int i = 0; i < log.size; ++i) out.changes.push_back(unpack(log.ring[(log.start + i) % SQUARE_CHANGES]));
    out.forgotten = log.forgotten;
    return out;
}

// Finds where to point for an entry. A capture has its own place; otherwise the capture nearest in
// time between the two nations is used, then the nearest involving the first nation at all, then a
// cell that nation holds now. An entry with no nation has no place.
std::optional<Chronicle::Place> Chronicle::place_of(const WorldEvent& e) const {
    if (e.kind == K::CellTaken) return Place{e.dim, e.pos};
    if (e.nation < 0) return std::nullopt;
    // Asked on a click, not per event: a walk over the entries is cheap
    // there and costs the running world nothing.
    const WorldEvent* pair = nullptr;
    const WorldEvent* alone = nullptr;
    // Strictly nearer, so of two captures equally far off in time the earlier entry wins. A folded
    // entry carries the time and place of the first capture in its window.
    const auto nearer = [&](const WorldEvent* best, const WorldEvent& c) {
        return !best || std::abs(c.time_ms - e.time_ms) < std::abs(best->time_ms - e.time_ms);
    };
    for (const WorldEvent& c : entries_) {
        if (c.kind != K::CellTaken || (c.nation != e.nation && c.other != e.nation)) continue;
        const bool both = e.other >= 0 && (c.nation == e.other || c.other == e.other);
        if (both && nearer(pair, c)) pair = &c;
        if (nearer(alone, c)) alone = &c;
    }
    if (const WorldEvent* c = pair ? pair : alone) return Place{c->dim, c->pos};
    if (const CountriesRoot* root = game_.cells().countries_root()) {
        std::optional<Place> held;
        root->for_each_nation_cell(e.nation, [&](const Country* c) {
            // The first cell visited is kept; the rest of the walk changes nothing.
            if (!held) held = Place{c->dimension(), c->grid_pos()};
        });
        return held;
    }
    return std::nullopt;
}

// A registered nation's current name wins, so renames show. The stored name serves nations that
// are no longer registered.
QString Chronicle::nation_name(int nation) const {
    if (game_.nations().is_registered(nation)) return game_.get_nation_display_name(nation);
    if (const QString* name = names_.find(nation)) return *name;
    return game_.get_nation_display_name(nation);
}

// An estimate. Vectors count by capacity, as reserved room is memory too; each hash map node is
// charged four pointers and each stored name 32 characters.
std::size_t Chronicle::memory_bytes() const {
    std::size_t bytes = entries_.capacity() * sizeof(WorldEvent);
    for (const WorldEvent& e : entries_) bytes += static_cast<std::size_t>(e.text.capacity()) * sizeof(QChar);
    bytes += squares_.capacity() * sizeof(SquareLog) + square_index_.capacity() * sizeof(std::uint32_t) +
             times_.capacity() * sizeof(double) + nations_.capacity() * sizeof(int) +
             nation_slots_.bucket_count() * sizeof(void*) + nation_slots_.size() * 4 * sizeof(void*);
    bytes += window_.bucket_count() * sizeof(void*) + window_.size() * 4 * sizeof(void*);
    bytes += names_.size() * (sizeof(int) + sizeof(QString) + 32 * sizeof(QChar));
    return bytes;
}

void Chronicle::clear() {
    entries_.clear();
    entries_.shrink_to_fit();
    squares_ = {};
    square_index_ = {};
    times_ = {};
    nations_ = {};
    nation_slots_ = {};
    compact_times_at_ = MIN_TIMES;
    compact_nations_at_ = MIN_TIMES;
    names_.clear();
    window_.clear();
    // Matches no real window, because times are never negative, so the next capture starts a fresh
    // entry.
    window_index_ = -1;
    thin_at_ = MAX_ENTRIES;
    base_ms_ = 0.0;
    // Raised, not reset, so anyone comparing revisions sees the emptying as a change.
    ++revision_;
}

// The chronicle's time runs on across loads: the base makes up the gap between the saved time and
// the world's clock.
double Chronicle::now_ms() const {
    return base_ms_ + game_.clock().ms();
}

void Chronicle::record(const WorldEvent& event) {
    WorldEvent e = event;
    // Events carry the world's clock; stored times are on the chronicle's. The shift is made on
    // the copy, before the time is used.
    e.time_ms += base_ms_;
    switch (e.kind) {
        case K::WorldReset:
            clear();
            return;
        case K::CellTaken: {
            // Packed first: taking a time or a nation may let squares go.
            const PackedChange c = pack({e.time_ms, e.other, e.nation, e.capture});
            square_for(square_key(e.dim, e.pos)).push(c);
            // Checked after the push, so the newest square already has a change to be judged by,
            // and by then the reference is no longer needed.
            if (squares_.size() > MAX_SQUARES) forget_oldest_squares();
            // The cession's and the crisis's own entries tell these.
            if (e.capture != CaptureCause::Cession && e.capture != CaptureCause::Crisis) fold_capture(e);
            ++revision_;
            return;
        }
        case K::ContactMade:
            return;
        case K::NationFounded:
            // Stored at founding so that the name can still be found when the nation is gone.
            names_.set(e.nation, game_.get_nation_display_name(e.nation));
            break;
        case K::NationEliminated:
            // The event's own text replaces the founding name, so nation_name() later falls back
            // on the name carried at the end.
            names_.set(e.nation, e.text);
            break;
        default:
            break;
    }
    add(e);
}

// Gathers captures by one nation from another into a single counted entry per time window. Windows
// sit on multiples of CAPTURE_WINDOW_MS, so two captures moments apart on either side of a
// boundary make two entries. Direction matters: A taking from B and B taking from A are counted
// apart.
void Chronicle::fold_capture(const WorldEvent& e) {
    const auto window = static_cast<long long>(std::floor(e.time_ms / CAPTURE_WINDOW_MS));
    if (window != window_index_) {
        window_.clear();
        window_index_ = window;
    }
    const std::uint64_t key = pair_of(e.nation, e.other);
    if (const auto it = window_.find(key); it != window_.end()) {
        ++entries_[it->second].count;
        return;
    }
    WorldEvent folded = e;
    folded.count = 1;
    add(folded);
    // Set after add(), which may thin the list, empty the window map and move every index. The new
    // entry is the last one either way.
    window_[key] = entries_.size() - 1;
}

void Chronicle::add(const WorldEvent& e) {
    entries_.push_back(e);
    ++revision_;
    if (entries_.size() > thin_at_) thin();
}

// Drops passing entries from the older half only, keeping order. Of ten entries with three passing
// ones among the first five, seven remain.
void Chronicle::thin() {
    const std::size_t half = entries_.size() / 2;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (i < half && !is_lasting(entries_[i].kind)) continue;
        // Skips moving an entry onto itself, which could lose its text.
        if (kept != i) entries_[kept] = std::move(entries_[i]);
        ++kept;
    }
    entries_.resize(kept);
    // Indices moved: captures start a fresh entry.
    window_.clear();
    window_index_ = -1;
    // Lasting entries alone may stay above the bound; the next thinning
    // waits for another half of it.
    thin_at_ = std::max(MAX_ENTRIES, entries_.size() + MAX_ENTRIES / 2);
}

// Drops the quarter of the squares whose latest change is oldest. A quarter at a time spreads the
// cost of the walk and the new index over many later captures. Their times and nations stay in the
// tables until the next sweep.
void Chronicle::forget_oldest_squares() {
    std::vector<std::pair<double, std::uint32_t>> last;
    last.reserve(squares_.size());
    for (std::size_t i = 0; i < squares_.size(); ++i)
        last.emplace_back(times_[squares_[i].latest().time()], static_cast<std::uint32_t>(i));
    const std::size_t drop = squares_.size() / 4;
    // Only the split matters, not the order within it: the `drop` oldest end up in front without a
    // full sort. Equal times fall back on the slot number.
    std::nth_element(last.begin(), last.begin() + static_cast<std::ptrdiff_t>(drop), last.end());
    std::vector<bool> dropped(squares_.size(), false);
    for (std::size_t i = 0; i < drop; ++i) dropped[last[i].second] = true;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < squares_.size(); ++i)
        if (!dropped[i]) squares_[kept++] = squares_[i];
    squares_.resize(kept);
    reindex_squares();
}

QByteArray Chronicle::entry_json(const WorldEvent& e) {
    JsonWriter w;
    write_entry(w, e);
    return w.bytes();
}

void Chronicle::write(JsonWriter& w) const {
    w.begin_object();
    w.field("clock_ms", now_ms());
    w.key("entries");
    w.begin_array();
    for (const WorldEvent& e : entries_) write_entry(w, e);
    w.end_array();
    w.key("names");
    w.begin_object();
    std::vector<std::pair<std::string, const QString*>> names;
    for (const auto& [id, name] : names_) names.emplace_back(std::to_string(id), &name);
    // Sorted as text, so "10" comes before "9". The order in the file does not depend on the
    // map's.
    std::sort(names.begin(), names.end());
    for (const auto& [id, name] : names) w.field(id, *name);
    w.end_object();
    // One flat array a square: dim, x, y, changes forgotten, then time,
    // from, to and cause of each change kept, oldest first.
    w.key("squares");
    w.begin_array();
    std::vector<std::pair<std::uint64_t, std::uint32_t>> keys;
    keys.reserve(squares_.size());
    for (std::size_t i = 0; i < squares_.size(); ++i) keys.emplace_back(squares_[i].key, static_cast<std::uint32_t>(i));
    // Key order, not slot order, so squares come by dimension, then x, then y. Negative
    // coordinates follow the positive ones, as their bits compare as unsigned.
    std::sort(keys.begin(), keys.end());
    for (const auto& [key, slot] : keys) {
        const SquareLog& log = squares_[slot];
        w.begin_array();
        const int dim = static_cast<int>(key >> 56);
        // Sign-extend the 28-bit halves back.
        const auto coord = [](std::uint64_t bits) {
            // Moves bit 27, the sign, up to bit 31, then shifts back arithmetically: 0x0FFFFFFF
            // becomes 0xFFFFFFF0, which is -16, and then -1.
            const auto v = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits << 4)) >> 4;
            return static_cast<int>(v);
        };
        w.value(dim);
        w.value(coord((key >> 28) & 0x0FFFFFFFu));
        w.value(coord(key & 0x0FFFFFFFu));
        w.value(log.forgotten);
        for (int i = 0; i < log.size; ++i) {
            const SquareChange c = unpack(log.ring[(log.start + i) % SQUARE_CHANGES]);
            w.value(c.time_ms);
            w.value(c.from);
            w.value(c.to);
            // Causes are stored by number, so the order of the enumerators is part of the file
            // format.
            w.value(static_cast<int>(c.cause));
        }
        w.end_array();
    }
    w.end_array();
    w.end_object();
}

// Replaces everything held with what the file gives, passing over items that do not read. The
// result counts entries only, not names or squares.
int Chronicle::read(const JsonValue& v) {
    clear();
    // Set so that now_ms() resumes at the saved time: 50,000 saved with the clock at 2,000 gives a
    // base of 48,000. A missing time counts as 0, and the base never goes below zero. It has to
    // follow clear(), which zeroes it.
    base_ms_ = std::max(0.0, time_of(v.value("clock_ms")).value_or(0.0) - game_.clock().ms());
    int taken = 0;
    for (const JsonValue item : v.value("entries").elements()) {
        if (taken >= MAX_SAVED_ENTRIES) break;
        if (std::optional<WorldEvent> e = entry_of(item)) {
            // Added directly, not through add(), so loading neither thins the list nor raises the
            // revision for each entry.
            entries_.push_back(std::move(*e));
            ++taken;
        }
    }
    const JsonValue names = v.value("names");
    int named = 0;
    for (auto it = names.members().begin(); it != names.members().end() && named < MAX_SAVED_ENTRIES; ++it) {
        bool ok = false;
        const int id = it.key().toInt(&ok, 10);
        const JsonValue name = it.value();
        if (!ok || id < 0 || id > SaveManager::MAX_NATION_ID || !name.is_string()) continue;
        names_.set(id, name.to_string().left(SaveManager::MAX_TEXT_LENGTH));
        ++named;
    }
    int squares = 0;
    // The highest cause number accepted. An enumerator placed after Reaction would be refused on
    // load until this names it.
    constexpr int kCauses = static_cast<int>(CaptureCause::Reaction);
    for (const JsonValue s : v.value("squares").elements()) {
        if (static_cast<std::size_t>(squares) >= MAX_SQUARES) break;
        // Four leading values, then four for each change: 12 values hold two changes, while 13 are
        // refused. So is a list with more changes than a ring can hold.
        if (!s.is_array() || s.size() < 4 || (s.size() - 4) % 4 != 0 || s.size() > 4 + 4 * SQUARE_CHANGES) continue;
        const std::optional<int> dim = int_in(s.at(0), 0, GridManager::DIM_COUNT - 1);
        const std::optional<int> x = int_in(s.at(1), -SaveManager::MAX_COORD, SaveManager::MAX_COORD);
        const std::optional<int> y = int_in(s.at(2), -SaveManager::MAX_COORD, SaveManager::MAX_COORD);
        const std::optional<int> forgotten = int_in(s.at(3), 0, INT32_MAX);
        if (!dim || !x || !y || !forgotten) continue;
        std::vector<PackedChange> changes;
        bool ok = true;
        for (int i = 4; i < s.size() && ok; i += 4) {
            const std::optional<double> t = time_of(s.at(i));
            const std::optional<int> from = nation_of(s.at(i + 1));
            const std::optional<int> to = nation_of(s.at(i + 2));
            const std::optional<int> cause = int_in(s.at(i + 3), 0, kCauses);
            ok = t && from && to && cause;
            if (ok) changes.push_back(pack({*t, *from, *to, static_cast<CaptureCause>(*cause)}));
        }
        if (!ok || changes.empty()) continue;
        // A square the file names twice keeps the last, as before.
        SquareLog& log = square_for(square_key(*dim, {*x, *y}));
        // The key is carried over because the index finds the log by it; the ring starts again
        // from empty.
        log = SquareLog{log.key, {}, 0, 0, 0};
        for (const PackedChange& c : changes) log.push(c);
        // Set after the pushes. The length check above means they cannot overflow the ring, so the
        // file's count stands as it is.
        log.forgotten = *forgotten;
        ++squares;
    }
    sort_times();
    ++revision_;
    return taken;
}
