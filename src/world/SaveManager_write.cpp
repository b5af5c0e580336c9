// SaveManager: writing the world to a slot.

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

#include "world/Country.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/SaveManager.h"
#include "world/Services.h"
#include "world/Settings.h"

namespace {

QString key_of(int id) {
    return QString::number(id);
}

QJsonArray pair(const GridPos& p) {
    return QJsonArray{p.x, p.y};
}

QJsonArray positions(const std::vector<GridPos>& list) {
    QJsonArray out;
    for (const GridPos& p : list) out.append(pair(p));
    return out;
}

QJsonObject cell_record(const Country& c) {
    QJsonObject o;
    o.insert(QStringLiteral("x"), c.grid_pos.x);
    o.insert(QStringLiteral("y"), c.grid_pos.y);
    o.insert(QStringLiteral("dim"), c.dimension);
    o.insert(QStringLiteral("is_resource"), c.is_resource);
    if (c.is_resource) {
        o.insert(QStringLiteral("resource_type"), c.resource_type);
    } else {
        o.insert(QStringLiteral("faction_id"), c.faction_id);
        o.insert(QStringLiteral("nation_id"), c.nation_id());
        o.insert(QStringLiteral("population"), c.population);
        o.insert(QStringLiteral("oxidation_level"), c.oxidation_level);
    }
    return o;
}

template <typename V, typename F>
QJsonObject id_map(const OrderedMap<int, V>& map, F&& value) {
    QJsonObject o;
    for (const auto& kv : map) o.insert(key_of(kv.first), value(kv.second));
    return o;
}

}  // namespace

QJsonObject SaveManager::build_save_object() const {
    GridManager& grid = services_.grid();
    const GameManager& game = services_.game();

    // The top-level size and bounds always describe the overworld; while
    // another dimension is in view its stored bounds are the live ones.
    const GridManager::Bounds over = grid.bounds_for_dim(GridManager::DIM_OVERWORLD).value_or(GridManager::Bounds{});

    QJsonArray cells;
    for (int dim = 0; dim < GridManager::DIM_COUNT; ++dim) {
        for (const auto& kv : grid.get_grid_for_dim(dim)) {
            const Country* c = kv.second.get();
            if (c) cells.append(cell_record(*c));
        }
    }

    QJsonArray piglins;
    for (const GridManager::PiglinPlace& p : grid.collect_piglin_positions())
        piglins.append(QJsonArray{p.pos.x, p.pos.y, p.dim});

    QJsonObject relations;
    for (const auto& kv : game.relations)
        relations.insert(key_of(kv.first), id_map(kv.second, [](const QString& r) { return QJsonValue(r); }));

    QJsonObject o;
    o.insert(QStringLiteral("version"), VERSION);
    o.insert(QStringLiteral("saved_at"),
             QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")));
    o.insert(QStringLiteral("grid_width"), over.width);
    o.insert(QStringLiteral("grid_height"), over.height);
    o.insert(QStringLiteral("min_x"), over.min_x);
    o.insert(QStringLiteral("min_y"), over.min_y);
    o.insert(QStringLiteral("max_x"), over.max_x);
    o.insert(QStringLiteral("max_y"), over.max_y);
    o.insert(QStringLiteral("valid_cells"),
             positions(grid.get_valid_cells_for_dim(GridManager::DIM_OVERWORLD).to_vector()));
    o.insert(QStringLiteral("nether_valid_cells"),
             positions(grid.get_valid_cells_for_dim(GridManager::DIM_NETHER).to_vector()));
    o.insert(QStringLiteral("end_valid_cells"),
             positions(grid.get_valid_cells_for_dim(GridManager::DIM_END).to_vector()));
    o.insert(QStringLiteral("portals"), positions(grid.collect_portal_positions()));
    o.insert(QStringLiteral("end_portals"), positions(grid.collect_end_portal_positions()));
    o.insert(QStringLiteral("piglins"), piglins);
    o.insert(QStringLiteral("cycle_number"), services_.settings().cycle_number());
    o.insert(QStringLiteral("nation_count"), static_cast<int>(game.nation_faction.size()));
    o.insert(QStringLiteral("next_nation_id"), game.next_nation_id);
    o.insert(QStringLiteral("nation_faction"), id_map(game.nation_faction, [](int v) { return QJsonValue(v); }));
    o.insert(QStringLiteral("nation_names"), id_map(game.nation_names, [](const QString& v) { return QJsonValue(v); }));
    o.insert(QStringLiteral("faction_nation"), id_map(game.faction_nation, [](int v) { return QJsonValue(v); }));
    o.insert(QStringLiteral("relations"), relations);
    o.insert(QStringLiteral("emerald_wealth"), id_map(game.emerald_wealth, [](double v) { return QJsonValue(v); }));
    o.insert(QStringLiteral("cells"), cells);
    return o;
}

QByteArray SaveManager::build_save_bytes() const {
    // QJsonObject keeps its keys sorted, so the compact text comes out in
    // key order at every level.
    return QJsonDocument(build_save_object()).toJson(QJsonDocument::Compact);
}

bool SaveManager::save_game(int slot) {
    const UserData& data = services_.user_data();
    Log& log = services_.log();

    // The save still goes on: the write below reports what matters.
    std::error_code ec;
    std::filesystem::create_directories(QFile::encodeName(data.path(QStringLiteral("saves"))).toStdString(), ec);
    if (ec && ec != std::errc::file_exists)
        log.warn(QStringLiteral("创建存档目录失败: ") + QString::number(ec.value()));

    const QByteArray bytes = build_save_bytes();

    // Written beside the slot and renamed over it only once complete, so a
    // crash or a full disk mid-write leaves the previous save whole.
    const QString path = is_slot(slot) ? data.path(slot_path(slot)) : QString();
    if (path.isEmpty()) {
        log.warn(QStringLiteral("存档写入失败: ") + QString::number(QFileDevice::OpenError));
        return false;
    }
    QSaveFile file(path);
    QFileDevice::FileError failure = QFileDevice::NoError;
    auto failed_with = [&file](QFileDevice::FileError fallback) {
        return file.error() != QFileDevice::NoError ? file.error() : fallback;
    };
    // Unbuffered, so a disk that fills up shows as a short write here:
    // QSaveFile commits a cut-off file when only its final flush fails.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        failure = failed_with(QFileDevice::OpenError);
    } else if (file.write(bytes) != bytes.size() || !file.flush()) {
        failure = failed_with(QFileDevice::WriteError);
        file.cancelWriting();
    } else if (!file.commit()) {
        failure = failed_with(QFileDevice::RenameError);
    }
    if (failure != QFileDevice::NoError) {
        log.warn(QStringLiteral("存档写入失败: ") + QString::number(failure));
        return false;
    }
    log.info(QStringLiteral("[存档] 已保存到槽位") + QString::number(slot));
    return true;
}
