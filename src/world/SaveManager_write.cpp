// SaveManager: writing the world to a slot.

#include <QCoreApplication>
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
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/HistoryRecorder.h"
#include "world/NewWorld.h"
#include "world/ReplaySave.h"
#include "world/SaveManager.h"
#include "world/SaveSections.h"
#include "world/Services.h"
#include "world/Settings.h"

// The text is written straight out, member by member: each part adds the
// members it owns and the file writes them with every object's keys in
// sorted order, as the format asks and as QJsonObject wrote them.

namespace {

// The error's number is what a bug report needs; its words are the player's.
QString write_failed(int file_error) {
    return QCoreApplication::translate("SaveManager", "存档写入失败: %1").arg(file_error);
}

}  // namespace

QByteArray SaveManager::build_save_bytes() const {
    GridManager& grid = services_.grid();
    const GameManager& game = services_.game();

    SaveSections file;
    grid.save(file);
    services_.new_world().save(file);
    game.nations().save(file);
    game.diplomacy().save(file);
    game.cells().save(file);
    file.add("chronicle", [this](JsonWriter& w) { services_.chronicle().write(w); });
    file.add("history", [this](JsonWriter& w) { HistorySave::write(w, services_.history()); });
    file.add("replay", [this](JsonWriter& w) { ReplaySave::write(w, services_.replay()); });
    // The frame: what the slot list reads besides the parts' own, and the
    // format's version.
    file.add_value("cycle_number", services_.settings().cycle_number());
    file.add_value("saved_at", QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")));
    file.add_value("version", VERSION);

    JsonWriter w;
    // About 140 bytes a cell and 10 a square of land, in three dimensions.
    const CountriesRoot* root = game.cells().countries_root();
    w.reserve(4096 + 140 * (root ? root->size() : 0) + 10 * 3 * grid.get_valid_cells_for_dim(0).size());
    w.begin_object();
    file.write_members(w);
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
    static const char* const land_names[GridManager::DIM_COUNT] = {QT_TRANSLATE_NOOP("SaveManager", "主世界"),
                                                                   QT_TRANSLATE_NOOP("SaveManager", "下界"),
                                                                   QT_TRANSLATE_NOOP("SaveManager", "末地")};
    const auto land_name = [](int dim) { return QCoreApplication::translate("SaveManager", land_names[dim]); };
    for (int dim = 0; dim < GridManager::DIM_COUNT; ++dim) {
        const PosSet& land = grid.get_valid_cells_for_dim(dim);
        if (land.size() > std::size_t(MAX_LAND_PER_DIM))
            return QCoreApplication::translate("SaveManager", "%1的土地有%2格,最多%3")
                .arg(land_name(dim))
                .arg(land.size())
                .arg(MAX_LAND_PER_DIM);
        bool far = false;
        land.for_each(
            [&far](const GridPos& p) { far = far || std::abs(p.x) > MAX_COORD || std::abs(p.y) > MAX_COORD; });
        if (far)
            return QCoreApplication::translate("SaveManager", "%1的土地离原点超过%2格")
                .arg(land_name(dim))
                .arg(MAX_COORD);
    }
    const auto over = [](std::size_t count, std::int64_t limit, const char* what) {
        return count > std::size_t(limit) ? QCoreApplication::translate("SaveManager", "%1有%2个,最多%3")
                                                .arg(QCoreApplication::translate("SaveManager", what))
                                                .arg(count)
                                                .arg(limit)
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
         {over(grid.collect_portal_positions().size(), MAX_PORTALS, QT_TRANSLATE_NOOP("SaveManager", "下界传送门")),
          over(grid.collect_end_portal_positions().size(), MAX_PORTALS, QT_TRANSLATE_NOOP("SaveManager", "末地传送门")),
          over(grid.collect_piglin_positions().size(), MAX_PIGLINS, QT_TRANSLATE_NOOP("SaveManager", "猪灵")),
          over(std::max({nations.registered_count(), named, nations.faction_nations().size(),
                         game.diplomacy().table().size(), wealthy, widest_row}),
               MAX_NATION_ENTRIES, QT_TRANSLATE_NOOP("SaveManager", "国家记录")),
          over(relation_entries, MAX_RELATION_ENTRIES, QT_TRANSLATE_NOOP("SaveManager", "国家关系")),
          HistorySave::refusal(services_.history()),
          over(services_.chronicle().entries().size(), MAX_CHRONICLE_ENTRIES,
               QT_TRANSLATE_NOOP("SaveManager", "编年史条目")),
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
        services_.log().warn(QCoreApplication::translate("SaveManager", "创建存档目录失败: %1").arg(ec.value()));
}

bool SaveManager::save_game(int slot) {
    Log& log = services_.log();

    make_saves_folder();
    tidy_leftovers();
    const QByteArray bytes = build_save_bytes();
    // A file the reader would refuse or cut must not replace a loadable one.
    if (const QString why = save_refusal(bytes); !why.isEmpty()) {
        log.warn(
            QCoreApplication::translate("SaveManager", "存档失败,世界超出了存档能读回的大小(%1),原来的存档保持不变")
                .arg(why));
        return false;
    }

    if (!is_slot(slot)) {
        log.warn(write_failed(QFileDevice::OpenError));
        return false;
    }
    QStringList warnings;
    const bool ok = write_slot(slot, bytes, warnings);
    for (const QString& w : warnings) log.warn(w);
    if (!ok) return false;
    log.info(QCoreApplication::translate("SaveManager", "[存档] 已保存到槽位%1").arg(slot));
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
        warnings << write_failed(QFileDevice::OpenError);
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
            if (ec) warnings << QCoreApplication::translate("SaveManager", "存档备份失败: %1").arg(ec.value());
            step();
        }
        if (!file.commit()) failure = failed_with(QFileDevice::RenameError);
        step();
    }
    if (failure != QFileDevice::NoError) {
        warnings << write_failed(failure);
        return false;
    }
    // A slot saved into after it was deleted starts afresh: the deleted
    // file was kept only until now.
    if (!replacing)
        for (int n = 1; n <= BACKUP_COUNT; ++n) data.remove(backup_path(slot, n));
    return true;
}
