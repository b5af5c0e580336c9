/*
 * Turns the recorder's history into one JSON object and back, refusing input that breaks its shape
 * or limits. Fields inside the arrays are found by position alone, so writer and reader must
 * change together. Reading clears the recorder, builds the pieces in local containers and hands
 * them over in one restore call at the end, so a refusal leaves an empty history. The refusal
 * check applies the reader's size limits to a live recorder.
 */
#include "world/HistorySave.h"

#include <QCoreApplication>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/JsonValue.h"
#include "engine/JsonWriter.h"
#include "world/SaveFieldRead.h"

namespace {

constexpr int SAMPLE_FIELDS = 7;  // id, three dimensions' cells, population, wars, allies
constexpr double MAX_ID = 1'000'000'000;
constexpr double MAX_CELLS_PER_DIM = 1'000'000;
constexpr int MAX_NAME_LENGTH = 256;

// The float's own shortest digits, as a double that prints the same: a
// float widened as it is prints a dozen digits more and reads back the same.
double short_double(float f) {
    // Writes the shortest decimal that identifies the float, then parses it as a double: 0.1f
    // gives "0.1" and so 0.1, where plain widening gives 0.10000000149011612.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0.0;
    std::from_chars(buf, r.ptr, d);
    return d;
}

using save_read::real;
using save_read::whole;

// Compares against relation_key, which the writer also uses, so both sides share one set of words.
// Text outside the listed relations gives nullopt, and the mark is refused.
std::optional<Relation> relation_of(const JsonValue& v) {
    for (Relation r : {Relation::Unknown, Relation::Self, Relation::Ally, Relation::Neutral, Relation::War})
        if (v.equals(relation_key(r).toStdString())) return r;
    return std::nullopt;
}

QString at_entry(const char* list, std::size_t i) {
    return QCoreApplication::translate("HistorySave", "%1 第%2项").arg(QString::fromLatin1(list)).arg(i + 1);
}

QString too_many(const char* list) {
    return QCoreApplication::translate("HistorySave", "%1 太多").arg(QString::fromLatin1(list));
}

}  // namespace

void HistorySave::write(JsonWriter& w, const HistoryRecorder& h) {
    w.begin_object();
    // The reader takes this value as the upper bound of every frame and mark time, and as the
    // origin of the restored axis.
    w.field("elapsed", h.now());
    w.key("frames");
    w.begin_array();
    for (const HistoryFrame& f : h.frames()) {
        // A frame is one flat array, tick and time followed by seven numbers per sample: two
        // samples make 2 + 14 = 16 entries.
        w.begin_array();
        w.value(std::int64_t(f.tick));
        w.value(f.time);
        for (const HistorySample& s : h.samples(f)) {
            w.value(s.nation_id);
            for (std::uint32_t c : s.cells) w.value(std::int64_t(c));
            w.value(short_double(s.population));
            w.value(int(s.wars));
            w.value(int(s.allies));
        }
        w.end_array();
    }
    w.end_array();
    w.key("marks");
    w.begin_array();
    for (const HistoryMark& m : h.marks()) {
        w.begin_array();
        w.value(m.time);
        w.value(m.a);
        w.value(m.b);
        w.value(relation_key(m.now));
        w.value(relation_key(m.was));
        w.end_array();
    }
    w.end_array();
    // Ids as decimal text, sorted as text like every id-keyed object.
    std::vector<std::pair<std::string, const HistoryNation*>> nations;
    nations.reserve(h.nations().size());
    for (const auto& [id, n] : h.nations()) nations.emplace_back(std::to_string(id), &n);
    std::sort(nations.begin(), nations.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    w.key("nations");
    w.begin_object();
    for (const auto& [id, n] : nations) {
        w.key(id);
        w.begin_array();
        w.value(faction_id(n->faction));
        w.value(n->name);
        w.end_array();
    }
    w.end_object();
    w.field("stride", std::int64_t(h.stride()));
    w.end_object();
}

QString HistorySave::refusal(const HistoryRecorder& h) {
    // These three tests mirror the limits in read and must change with them. Marks are not tested;
    // their limit there equals the recorder's own MAX_MARKS.
    if (h.frames().size() > MAX_FRAMES)
        return QCoreApplication::translate("HistorySave", "历史记录有%1帧,最多%2")
            .arg(h.frames().size())
            .arg(MAX_FRAMES);
    if (h.all_samples().size() > MAX_SAMPLES)
        return QCoreApplication::translate("HistorySave", "历史记录有%1条,最多%2")
            .arg(h.all_samples().size())
            .arg(MAX_SAMPLES);
    if (h.nations().size() > MAX_NATIONS)
        return QCoreApplication::translate("HistorySave", "历史记录里的国家有%1个,最多%2")
            .arg(h.nations().size())
            .arg(MAX_NATIONS);
    return QString();
}

QString HistorySave::read(const JsonValue& v, HistoryRecorder& h) {
    // Clearing comes first so that each early return below leaves an empty recorder, not the
    // history it held before.
    h.clear();
    if (v.is_undefined()) return QString();
    if (!v.is_object()) return QCoreApplication::translate("HistorySave", "不是对象");

    const std::optional<double> elapsed = real(v.value("elapsed"), 0.0, MAX_TIME);
    if (!elapsed) return QStringLiteral("elapsed");
    const std::optional<double> stride = whole(v.value("stride"), 1, double(std::uint32_t(1) << 31));
    if (!stride) return QStringLiteral("stride");

    const JsonValue frame_list = v.value("frames");
    if (!frame_list.is_array()) return QStringLiteral("frames");
    if (std::size_t(frame_list.size()) > MAX_FRAMES) return too_many("frames");
    std::vector<HistoryFrame> frames;
    std::vector<HistorySample> samples;
    frames.reserve(std::size_t(frame_list.size()));
    std::size_t i = 0;
    for (const JsonValue f : frame_list.elements()) {
        const int n = f.size();
        // At least one whole sample is required: 9 or 16 entries pass, 2 or 15 are refused.
        if (!f.is_array() || n < 2 + SAMPLE_FIELDS || (n - 2) % SAMPLE_FIELDS != 0) return at_entry("frames", i);
        // The top tick is one short of the 32-bit maximum, so the tick after it still fits.
        const std::optional<double> tick = whole(f.at(0), 0, double(std::numeric_limits<std::uint32_t>::max() - 1));
        const std::optional<double> time = real(f.at(1), 0.0, *elapsed);
        if (!tick || !time) return at_entry("frames", i);
        const std::size_t count = std::size_t(n - 2) / SAMPLE_FIELDS;
        // Tested before appending, so samples never passes MAX_SAMPLES and the 32-bit casts below
        // are exact.
        if (samples.size() + count > MAX_SAMPLES)
            return QCoreApplication::translate("HistorySave", "%1 的记录太多").arg(QStringLiteral("frames"));
        // The start index is taken before this frame's samples are appended, which keeps them
        // contiguous: after a first frame of two samples, the second frame starts at 2.
        frames.push_back({*time, static_cast<std::uint32_t>(samples.size()), static_cast<std::uint32_t>(count),
                          static_cast<std::uint32_t>(*tick)});
        for (int at = 2; at < n; at += SAMPLE_FIELDS) {
            HistorySample s;
            const std::optional<double> id = whole(f.at(at), 0, MAX_ID);
            const std::optional<double> population = real(f.at(at + 4), -MAX_POPULATION, MAX_POPULATION);
            const std::optional<double> wars = whole(f.at(at + 5), 0, 65535);
            const std::optional<double> allies = whole(f.at(at + 6), 0, 65535);
            if (!id || !population || !wars || !allies) return at_entry("frames", i);
            for (int d = 0; d < 3; ++d) {
                const std::optional<double> c = whole(f.at(at + 1 + d), 0, MAX_CELLS_PER_DIM);
                if (!c) return at_entry("frames", i);
                s.cells[d] = static_cast<std::uint32_t>(*c);
            }
            // The recorder samples only nations that hold cells, so a row with three zero counts
            // is refused.
            if (s.total_cells() == 0) return at_entry("frames", i);
            s.nation_id = static_cast<int>(*id);
            s.population = static_cast<float>(*population);
            s.wars = static_cast<std::uint16_t>(*wars);
            s.allies = static_cast<std::uint16_t>(*allies);
            samples.push_back(s);
        }
        ++i;
    }

    const JsonValue mark_list = v.value("marks");
    if (!mark_list.is_array()) return QStringLiteral("marks");
    if (std::size_t(mark_list.size()) > MAX_MARKS) return too_many("marks");
    std::vector<HistoryMark> marks;
    marks.reserve(std::size_t(mark_list.size()));
    i = 0;
    for (const JsonValue m : mark_list.elements()) {
        // The previous mark's time is the lower bound, so times may repeat but not go back: after
        // 12.5, a mark at 12.0 is refused.
        const std::optional<double> time = real(m.at(0), marks.empty() ? 0.0 : marks.back().time, *elapsed);
        const std::optional<double> a = whole(m.at(1), 0, MAX_ID);
        const std::optional<double> b = whole(m.at(2), 0, MAX_ID);
        const std::optional<Relation> now = relation_of(m.at(3));
        const std::optional<Relation> was = relation_of(m.at(4));
        // The fields are parsed before the shape is tested, so every optional must pass here
        // before the next line dereferences it.
        if (!m.is_array() || m.size() != 5 || !time || !a || !b || !now || !was) return at_entry("marks", i);
        marks.push_back({*time, static_cast<int>(*a), static_cast<int>(*b), *now, *was});
        ++i;
    }

    const JsonValue nation_map = v.value("nations");
    if (!nation_map.is_object()) return QStringLiteral("nations");
    if (std::size_t(nation_map.size()) > MAX_NATIONS) return too_many("nations");
    OrderedMap<int, HistoryNation> nations;
    const JsonValue::Range members = nation_map.members();
    for (auto it = members.begin(); it != members.end(); ++it) {
        bool ok = false;
        const QString key = it.key();
        const int id = key.toInt(&ok, 10);
        const JsonValue e = it.value();
        const std::optional<double> faction = whole(e.at(0), -1, FACTION_COUNT - 1);
        // toInt gives 0 on failure, so ok must be tested too: otherwise a key that is no number
        // would pass as nation 0.
        if (!ok || id < 0 || id > MAX_ID || !e.is_array() || e.size() != 2 || !faction || !e.at(1).is_string())
            return QStringLiteral("nations %1").arg(key.left(MAX_NAME_LENGTH));
        // An overlong name is shortened, not refused.
        nations.set(id, {faction_from_id(static_cast<int>(*faction)), e.at(1).to_string().left(MAX_NAME_LENGTH)});
    }

    // The clock starts at 0 after a load: the history's axis goes on from
    // where the save left it.
    if (!h.restore(std::move(frames), std::move(samples), std::move(marks), std::move(nations), *elapsed,
                   static_cast<std::uint32_t>(*stride)))
        return QCoreApplication::translate("HistorySave", "%1 的顺序").arg(QStringLiteral("frames"));
    return QString();
}
