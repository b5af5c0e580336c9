// SaveManager: writing the world to a slot.

#include <QDateTime>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "engine/JsonWriter.h"
#include "world/Chronicle.h"
#include "world/CountriesRoot.h"
#include "world/Country.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/HistoryRecorder.h"
#include "world/NewWorld.h"
#include "world/ReplaySave.h"
#include "world/SaveManager.h"
#include "world/Services.h"
#include "world/Settings.h"

// The text is written straight out, key by key: every object's keys stand
// in sorted order here, as the format asks and as QJsonObject wrote them.

namespace {

void positions(JsonWriter& w, const char* key, const std::vector<GridPos>& list) {
    w.key(key);
    w.begin_array();
    for (const GridPos& p : list) {
        w.begin_array();
        w.value(p.x);
        w.value(p.y);
        w.end_array();
    }
    w.end_array();
}

void cell_record(JsonWriter& w, const Country& c) {
    w.begin_object();
    w.field("dim", c.dimension());
    if (c.is_resource()) {
        w.field("is_resource", true);
        w.field("resource_type", resource_key(c.resource_type()));
    } else {
        w.field("faction_id", faction_id(c.faction()));
        w.field("is_resource", false);
        w.field("nation_id", c.nation_id());
        w.field("oxidation_level", c.oxidation_level());
        w.field("population", c.population());
    }
    w.field("x", c.grid_pos().x);
    w.field("y", c.grid_pos().y);
    w.end_object();
}

int id_of(int id) {
    return id;
}
int id_of(Faction f) {
    return faction_id(f);
}

// Integer ids travel as decimal text, which sorts "10" before "2".
template <typename K, typename V>
std::vector<std::pair<std::string, const V*>> by_id_text(const OrderedMap<K, V>& map) {
    std::vector<std::pair<std::string, const V*>> entries;
    entries.reserve(map.size());
    for (const auto& kv : map) entries.emplace_back(std::to_string(id_of(kv.first)), &kv.second);
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

template <typename K, typename V, typename F>
void id_map(JsonWriter& w, const char* key, const OrderedMap<K, V>& map, F&& write_value) {
    w.key(key);
    w.begin_object();
    for (const auto& [id, value] : by_id_text(map)) {
        w.key(id);
        write_value(*value);
    }
    w.end_object();
}

// One of the nations' tables: every record, in the order of its id's text,
// and `write_entry` writes the key and value of those that hold the field.
using NationRows = std::vector<std::pair<std::string, const NationState*>>;

template <typename F>
void nation_table(JsonWriter& w, const char* key, const NationRows& rows, F&& write_entry) {
    w.key(key);
    w.begin_object();
    for (const auto& [id, state] : rows) write_entry(id, *state);
    w.end_object();
}

// The generator that made the land, so that a reset after a load lays the
// same land again. The seed travels as decimal text: a JSON number would lose
// the low bits of a large 64-bit seed.
void land_recipe(JsonWriter& w, const LandRecipe& r) {
    w.key("land");
    w.begin_object();
    w.field("height", r.height);
    w.field("kind", LandGenerator::kind_name(r.kind));
    w.field("seed", QString::number(r.seed));
    w.field("share", r.share);
    w.field("width", r.width);
    w.end_object();
}

}  // namespace

QByteArray SaveManager::build_save_bytes() const {
    GridManager& grid = services_.grid();
    const GameManager& game = services_.game();
    const Nations& nations = game.nations();
    const NationRows rows = by_id_text(nations.records());

    // The top-level size and bounds always describe the overworld; while
    // another dimension is in view its stored bounds are the live ones.
    const GridManager::Bounds over = grid.bounds_for_dim(GridManager::DIM_OVERWORLD).value_or(GridManager::Bounds{});
    auto land = [&grid](int dim) { return grid.get_valid_cells_for_dim(dim).to_vector(); };

    JsonWriter w;
    const auto plain = [&w](const auto& v) { w.value(v); };
    // About 140 bytes a cell and 10 a square of land, in three dimensions.
    const CountriesRoot* root = game.countries_root();
    w.reserve(4096 + 140 * (root ? root->size() : 0) + 10 * 3 * grid.get_valid_cells_for_dim(0).size());
    w.begin_object();
    w.key("cells");
    w.begin_array();
    for (int dim = 0; dim < GridManager::DIM_COUNT; ++dim)
        for (const auto& kv : grid.get_grid_for_dim(dim))
            if (const Country* c = kv.second.get()) cell_record(w, *c);
    w.end_array();
    w.key("chronicle");
    services_.chronicle().write(w);
    w.field("cycle_number", services_.settings().cycle_number());
    nation_table(w, "emerald_wealth", rows, [&w](const std::string& id, const NationState& s) {
        if (s.wealth) w.field(id, *s.wealth);
    });
    positions(w, "end_portals", grid.collect_end_portal_positions());
    positions(w, "end_valid_cells", land(GridManager::DIM_END));
    id_map(w, "faction_nation", nations.faction_nations(), plain);
    w.field("grid_height", over.height);
    w.field("grid_width", over.width);
    HistorySave::write(w, services_.history());
    // Absent for a plain world, whose file stays as it always was, and for a
    // picture's, whose picture is not in the file.
    if (const std::optional<LandRecipe>& r = services_.new_world().current(); r && NewWorld::is_generated(r->kind))
        land_recipe(w, *r);
    w.field("max_x", over.max_x);
    w.field("max_y", over.max_y);
    w.field("min_x", over.min_x);
    w.field("min_y", over.min_y);
    w.field("nation_count", static_cast<int>(nations.registered_count()));
    nation_table(w, "nation_faction", rows, [&w](const std::string& id, const NationState& s) {
        if (s.registered) w.field(id, faction_id(s.faction));
    });
    nation_table(w, "nation_names", rows, [&w](const std::string& id, const NationState& s) {
        if (s.name) w.field(id, *s.name);
    });
    positions(w, "nether_valid_cells", land(GridManager::DIM_NETHER));
    w.field("next_nation_id", nations.next_nation_id());
    w.key("piglins");
    w.begin_array();
    for (const GridManager::PiglinPlace& p : grid.collect_piglin_positions()) {
        w.begin_array();
        w.value(p.pos.x);
        w.value(p.pos.y);
        w.value(p.dim);
        w.end_array();
    }
    w.end_array();
    positions(w, "portals", grid.collect_portal_positions());
    id_map(w, "relations", game.diplomacy().table(), [&w](const OrderedMap<int, Relation>& row) {
        w.begin_object();
        for (const auto& [id, r] : by_id_text(row)) w.field(id, relation_key(*r));
        w.end_object();
    });
    ReplaySave::write(w, services_.replay());
    w.field("saved_at", QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")));
    positions(w, "valid_cells", land(GridManager::DIM_OVERWORLD));
    w.field("version", VERSION);
    w.end_object();
    return w.take();
}

QString SaveManager::save_refusal(const QByteArray& bytes) const {
    const QString why = world_refusal();
    return why.isEmpty() ? text_refusal(bytes) : why;
}

QString SaveManager::world_refusal() const {
    GridManager& grid = services_.grid();
    const GameManager& game = services_.game();
    static const char* const land_names[GridManager::DIM_COUNT] = {"主世界", "下界", "末地"};
    for (int dim = 0; dim < GridManager::DIM_COUNT; ++dim) {
        const PosSet& land = grid.get_valid_cells_for_dim(dim);
        if (land.size() > std::size_t(MAX_LAND_PER_DIM))
            return QStringLiteral("%1的土地有%2格,最多%3")
                .arg(QString::fromUtf8(land_names[dim]))
                .arg(land.size())
                .arg(MAX_LAND_PER_DIM);
        bool far = false;
        land.for_each(
            [&far](const GridPos& p) { far = far || std::abs(p.x) > MAX_COORD || std::abs(p.y) > MAX_COORD; });
        if (far) return QStringLiteral("%1的土地离原点超过%2格").arg(QString::fromUtf8(land_names[dim])).arg(MAX_COORD);
    }
    const auto over = [](std::size_t count, std::int64_t limit, const char* what) {
        return count > std::size_t(limit)
                   ? QStringLiteral("%1有%2个,最多%3").arg(QString::fromUtf8(what)).arg(count).arg(limit)
                   : QString();
    };
    const Nations& nations = game.nations();
    std::size_t named = 0, wealthy = 0;
    for (const auto& kv : nations.records()) {
        named += kv.second.name.has_value();
        wealthy += kv.second.wealth.has_value();
    }
    std::size_t relation_entries = 0, widest_row = 0;
    for (const auto& kv : game.diplomacy().table()) {
        relation_entries += kv.second.size();
        widest_row = std::max(widest_row, kv.second.size());
    }
    for (const QString& why :
         {over(grid.collect_portal_positions().size(), MAX_PORTALS, "下界传送门"),
          over(grid.collect_end_portal_positions().size(), MAX_PORTALS, "末地传送门"),
          over(grid.collect_piglin_positions().size(), MAX_PIGLINS, "猪灵"),
          over(std::max({nations.registered_count(), named, nations.faction_nations().size(),
                         game.diplomacy().table().size(), wealthy, widest_row}),
               MAX_NATION_ENTRIES, "国家记录"),
          over(relation_entries, MAX_RELATION_ENTRIES, "国家关系"), HistorySave::refusal(services_.history()),
          over(services_.chronicle().entries().size(), MAX_CHRONICLE_ENTRIES, "编年史条目"),
          ReplaySave::refusal(services_.replay())})
        if (!why.isEmpty()) return why;
    return QString();
}

void SaveManager::make_saves_folder() const {
    // The save still goes on: the write reports what matters.
    std::error_code ec;
    std::filesystem::create_directories(
        QFile::encodeName(services_.user_data().path(QStringLiteral("saves"))).toStdString(), ec);
    if (ec && ec != std::errc::file_exists)
        services_.log().warn(QStringLiteral("创建存档目录失败: ") + QString::number(ec.value()));
}

bool SaveManager::save_game(int slot) {
    Log& log = services_.log();

    make_saves_folder();
    tidy_leftovers();
    const QByteArray bytes = build_save_bytes();
    // A file the reader would refuse or cut must not replace a loadable one.
    if (const QString why = save_refusal(bytes); !why.isEmpty()) {
        log.warn(QStringLiteral("存档失败,世界超出了存档能读回的大小(") + why + QStringLiteral("),原来的存档保持不变"));
        return false;
    }

    if (!is_slot(slot)) {
        log.warn(QStringLiteral("存档写入失败: ") + QString::number(QFileDevice::OpenError));
        return false;
    }
    QStringList warnings;
    const bool ok = write_slot(slot, bytes, warnings);
    for (const QString& w : warnings) log.warn(w);
    if (!ok) return false;
    log.info(QStringLiteral("[存档] 已保存到槽位") + QString::number(slot));
    return true;
}

bool SaveManager::write_slot(int slot, const QByteArray& bytes, QStringList& warnings) const {
    const UserData& data = services_.user_data();
    const auto step = [this] {
        if (write_step_) write_step_();
    };
    // Written beside the slot and renamed over it only once complete, so a
    // crash or a full disk mid-write leaves the previous save whole.
    const QString relative = slot_path(slot);
    const QString path = data.path(relative);
    if (relative.isEmpty() || path.isEmpty()) {
        warnings << QStringLiteral("存档写入失败: ") + QString::number(QFileDevice::OpenError);
        return false;
    }
    const bool replacing = has_save(slot);
    QSaveFile file(path);
    QFileDevice::FileError failure = QFileDevice::NoError;
    auto failed_with = [&file](QFileDevice::FileError fallback) {
        return file.error() != QFileDevice::NoError ? file.error() : fallback;
    };
    // In pieces, each written through: a disk that fills up shows as a short
    // write here, since QSaveFile commits a cut-off file when only its final
    // flush fails.
    constexpr qsizetype PIECE = 64 * 1024;
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (!written) failure = failed_with(QFileDevice::OpenError);
    for (qsizetype at = 0; written && at < bytes.size(); at += PIECE) {
        const qsizetype n = std::min(PIECE, bytes.size() - at);
        written = file.write(bytes.constData() + at, n) == n;
        step();
    }
    if (failure == QFileDevice::NoError && (!written || !file.flush())) {
        failure = failed_with(QFileDevice::WriteError);
        file.cancelWriting();
    } else if (failure == QFileDevice::NoError) {
        // The file being replaced stays where it is until the rename: a
        // second name for it (a hard link, else a copy) becomes the newest
        // backup, so at every moment the slot or its backup holds a whole save.
        if (replacing) {
            shift_backups(slot);
            step();
            std::error_code ec;
            const std::filesystem::path from = QFile::encodeName(path).toStdString();
            const std::filesystem::path to = QFile::encodeName(data.path(backup_path(slot, 1))).toStdString();
            std::filesystem::create_hard_link(from, to, ec);
            if (ec) {
                ec.clear();
                std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
            }
            if (ec) warnings << QStringLiteral("存档备份失败: ") + QString::number(ec.value());
            step();
        }
        if (!file.commit()) failure = failed_with(QFileDevice::RenameError);
        step();
    }
    if (failure != QFileDevice::NoError) {
        warnings << QStringLiteral("存档写入失败: ") + QString::number(failure);
        return false;
    }
    // A slot saved into after it was deleted starts afresh: the deleted
    // file was kept only until now.
    if (!replacing)
        for (int n = 1; n <= BACKUP_COUNT; ++n) data.remove(backup_path(slot, n));
    return true;
}
