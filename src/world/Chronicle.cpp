#include "world/Chronicle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/JsonReader.h"
#include "engine/JsonValue.h"
#include "engine/JsonWriter.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/SaveManager.h"
#include "world/WorldEvents.h"

static_assert(Chronicle::MAX_SAVED_ENTRIES == SaveManager::MAX_CHRONICLE_ENTRIES);
static_assert(Chronicle::MAX_SQUARES == SaveManager::MAX_CHRONICLE_SQUARES);

namespace {

using K = WorldEventKind;

std::uint64_t pair_of(int taker, int loser) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(taker)) << 32) | static_cast<std::uint32_t>(loser);
}

std::optional<Relation> relation_from_key(const QString& key) {
    for (Relation r : {Relation::Unknown, Relation::Self, Relation::Ally, Relation::Neutral, Relation::War})
        if (relation_key(r) == key) return r;
    return std::nullopt;
}

constexpr double MAX_TIME_MS = 1e13;  // some three hundred years of play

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
    if (!(d >= -1.0 && d <= SaveManager::MAX_NATION_ID)) return std::nullopt;
    return static_cast<int>(d);
}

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
    if (!kind || !time) return std::nullopt;
    WorldEvent e;
    e.kind = *kind;
    e.time_ms = *time;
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
    if (const JsonValue v = o.value("s"); v.is_string()) e.text = v.to_string().left(SaveManager::MAX_TEXT_LENGTH);
    return e;
}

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

void Chronicle::SquareLog::push(const SquareChange& c) {
    if (size < SQUARE_CHANGES) {
        ring[(start + size) % SQUARE_CHANGES] = c;
        ++size;
        return;
    }
    ring[start] = c;
    start = static_cast<std::uint8_t>((start + 1) % SQUARE_CHANGES);
    ++forgotten;
}

Chronicle::Chronicle(WorldEvents& events, GameManager& game) : events_(events), game_(game) {
    set_recording(true);
}

Chronicle::~Chronicle() = default;

void Chronicle::set_recording(bool on) {
    if (on == recording()) return;
    if (on)
        subscription_ = events_.subscribe([this](const WorldEvent& e) { record(e); });
    else
        subscription_.reset();
}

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

std::uint64_t Chronicle::square_key(int dim, GridPos pos) {
    // Coordinates stay well inside 28 bits either way of the origin.
    const auto x = static_cast<std::uint64_t>(static_cast<std::uint32_t>(pos.x) & 0x0FFFFFFFu);
    const auto y = static_cast<std::uint64_t>(static_cast<std::uint32_t>(pos.y) & 0x0FFFFFFFu);
    return (static_cast<std::uint64_t>(dim) << 56) | (x << 28) | y;
}

Chronicle::SquareHistory Chronicle::square_history(int dim, GridPos pos) const {
    SquareHistory out;
    const auto it = squares_.find(square_key(dim, pos));
    if (it == squares_.end()) return out;
    const SquareLog& log = it->second;
    for (int i = 0; i < log.size; ++i) out.changes.push_back(log.ring[(log.start + i) % SQUARE_CHANGES]);
    out.forgotten = log.forgotten;
    return out;
}

QString Chronicle::nation_name(int nation) const {
    if (game_.is_registered(nation)) return game_.get_nation_display_name(nation);
    if (const QString* name = names_.find(nation)) return *name;
    return game_.get_nation_display_name(nation);
}

std::size_t Chronicle::memory_bytes() const {
    std::size_t bytes = entries_.capacity() * sizeof(WorldEvent);
    for (const WorldEvent& e : entries_) bytes += static_cast<std::size_t>(e.text.capacity()) * sizeof(QChar);
    // A node of the square map: the pair, the link and the cached hash,
    // plus the bucket that points at it.
    bytes += squares_.size() * (sizeof(std::pair<const std::uint64_t, SquareLog>) + 2 * sizeof(void*)) +
             squares_.bucket_count() * sizeof(void*);
    bytes += names_.size() * (sizeof(int) + sizeof(QString) + 32 * sizeof(QChar));
    return bytes;
}

void Chronicle::clear() {
    entries_.clear();
    entries_.shrink_to_fit();
    squares_.clear();
    names_.clear();
    window_.clear();
    window_index_ = -1;
    thin_at_ = MAX_ENTRIES;
    base_ms_ = 0.0;
    ++revision_;
}

double Chronicle::now_ms() const {
    return base_ms_ + game_.sim_time_ms();
}

void Chronicle::record(const WorldEvent& event) {
    WorldEvent e = event;
    e.time_ms += base_ms_;
    switch (e.kind) {
        case K::WorldReset:
            clear();
            return;
        case K::CellTaken:
            squares_[square_key(e.dim, e.pos)].push({e.time_ms, e.other, e.nation, e.capture});
            if (squares_.size() > MAX_SQUARES) forget_oldest_squares();
            // The cession's and the crisis's own entries tell these.
            if (e.capture != CaptureCause::Cession && e.capture != CaptureCause::Crisis) fold_capture(e);
            ++revision_;
            return;
        case K::ContactMade:
            return;
        case K::NationFounded:
            names_.set(e.nation, game_.get_nation_display_name(e.nation));
            break;
        case K::NationEliminated:
            names_.set(e.nation, e.text);
            break;
        default:
            break;
    }
    add(e);
}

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
    window_[key] = entries_.size() - 1;
}

void Chronicle::add(const WorldEvent& e) {
    entries_.push_back(e);
    ++revision_;
    if (entries_.size() > thin_at_) thin();
}

void Chronicle::thin() {
    const std::size_t half = entries_.size() / 2;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (i < half && !is_lasting(entries_[i].kind)) continue;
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

void Chronicle::forget_oldest_squares() {
    std::vector<std::pair<double, std::uint64_t>> last;
    last.reserve(squares_.size());
    for (const auto& [key, log] : squares_)
        last.emplace_back(log.ring[(log.start + log.size - 1) % SQUARE_CHANGES].time_ms, key);
    const std::size_t drop = squares_.size() / 4;
    std::nth_element(last.begin(), last.begin() + static_cast<std::ptrdiff_t>(drop), last.end());
    for (std::size_t i = 0; i < drop; ++i) squares_.erase(last[i].second);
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
    std::sort(names.begin(), names.end());
    for (const auto& [id, name] : names) w.field(id, *name);
    w.end_object();
    // One flat array a square: dim, x, y, changes forgotten, then time,
    // from, to and cause of each change kept, oldest first.
    w.key("squares");
    w.begin_array();
    std::vector<std::uint64_t> keys;
    keys.reserve(squares_.size());
    for (const auto& kv : squares_) keys.push_back(kv.first);
    std::sort(keys.begin(), keys.end());
    for (std::uint64_t key : keys) {
        const SquareLog& log = squares_.at(key);
        w.begin_array();
        const int dim = static_cast<int>(key >> 56);
        // Sign-extend the 28-bit halves back.
        const auto coord = [](std::uint64_t bits) {
            const auto v = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits << 4)) >> 4;
            return static_cast<int>(v);
        };
        w.value(dim);
        w.value(coord((key >> 28) & 0x0FFFFFFFu));
        w.value(coord(key & 0x0FFFFFFFu));
        w.value(log.forgotten);
        for (int i = 0; i < log.size; ++i) {
            const SquareChange& c = log.ring[(log.start + i) % SQUARE_CHANGES];
            w.value(c.time_ms);
            w.value(c.from);
            w.value(c.to);
            w.value(static_cast<int>(c.cause));
        }
        w.end_array();
    }
    w.end_array();
    w.end_object();
}

int Chronicle::read(const JsonValue& v) {
    clear();
    base_ms_ = std::max(0.0, time_of(v.value("clock_ms")).value_or(0.0) - game_.sim_time_ms());
    int taken = 0;
    for (const JsonValue item : v.value("entries").elements()) {
        if (taken >= MAX_SAVED_ENTRIES) break;
        if (std::optional<WorldEvent> e = entry_of(item)) {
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
    constexpr int kCauses = static_cast<int>(CaptureCause::Reaction);
    for (const JsonValue s : v.value("squares").elements()) {
        if (static_cast<std::size_t>(squares) >= MAX_SQUARES) break;
        if (!s.is_array() || s.size() < 4 || (s.size() - 4) % 4 != 0 || s.size() > 4 + 4 * SQUARE_CHANGES) continue;
        const std::optional<int> dim = int_in(s.at(0), 0, GridManager::DIM_COUNT - 1);
        const std::optional<int> x = int_in(s.at(1), -SaveManager::MAX_COORD, SaveManager::MAX_COORD);
        const std::optional<int> y = int_in(s.at(2), -SaveManager::MAX_COORD, SaveManager::MAX_COORD);
        const std::optional<int> forgotten = int_in(s.at(3), 0, INT32_MAX);
        if (!dim || !x || !y || !forgotten) continue;
        SquareLog log;
        bool ok = true;
        for (int i = 4; i < s.size() && ok; i += 4) {
            const std::optional<double> t = time_of(s.at(i));
            const std::optional<int> from = nation_of(s.at(i + 1));
            const std::optional<int> to = nation_of(s.at(i + 2));
            const std::optional<int> cause = int_in(s.at(i + 3), 0, kCauses);
            ok = t && from && to && cause;
            if (ok) log.push({*t, *from, *to, static_cast<CaptureCause>(*cause)});
        }
        if (!ok || log.size == 0) continue;
        log.forgotten = *forgotten;
        squares_[square_key(*dim, {*x, *y})] = log;
        ++squares;
    }
    ++revision_;
    return taken;
}
