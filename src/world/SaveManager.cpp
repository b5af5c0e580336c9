#include "world/SaveManager.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/JsonReader.h"
#include "world/GridManager.h"
#include "world/NewWorld.h"
#include "world/Services.h"

SaveManager::SaveManager(Services& services) : services_(services) {}

namespace {

QString stem(int slot) {
    return slot == SaveManager::AUTOSAVE_SLOT ? QStringLiteral("autosave") : QStringLiteral("slot_%1").arg(slot);
}

std::filesystem::path fs_path(const UserData& data, const QString& relative) {
    return std::filesystem::path(QFile::encodeName(data.path(relative)).toStdString());
}

// A rename that replaces what stands at `to`; false (and nothing moved)
// when `from` is missing or the system refuses.
bool move_file(const UserData& data, const QString& from, const QString& to) {
    std::error_code ec;
    std::filesystem::rename(fs_path(data, from), fs_path(data, to), ec);
    return !ec;
}

// Lanes of eight bytes at once: a loop over single bytes was a tenth of a
// large load. Each lane counts up to 255 before the sums are taken.
struct Counts {
    std::int64_t containers = 0, commas = 0;
};
Counts count_brackets_and_commas(const char* text, std::int64_t size) {
    constexpr std::uint64_t ONES = 0x0101010101010101ull, LOW7 = 0x7f7f7f7f7f7f7f7full;
    // 1 in each lane of w that holds the byte of `pattern`, 0 elsewhere.
    const auto equal = [](std::uint64_t w, std::uint64_t pattern) {
        const std::uint64_t v = w ^ pattern;
        return (~(((v & LOW7) + LOW7) | v) >> 7) & ONES;
    };
    // The eight lanes' counts added up.
    const auto lane_sum = [](std::uint64_t lanes) {
        const std::uint64_t pairs = (lanes & 0x00ff00ff00ff00ffull) + ((lanes >> 8) & 0x00ff00ff00ff00ffull);
        return static_cast<std::int64_t>((pairs * 0x0001000100010001ull) >> 48);
    };
    Counts out;
    const char* p = text;
    const char* end = p + size;
    while (end - p >= 8) {
        // Two brackets a lane each step at most: 127 steps stay within a lane.
        std::uint64_t containers = 0, commas = 0;
        for (int step = 0; step < 127 && end - p >= 8; ++step, p += 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            containers += equal(w, '{' * ONES) + equal(w, '[' * ONES);
            commas += equal(w, ',' * ONES);
        }
        out.containers += lane_sum(containers);
        out.commas += lane_sum(commas);
    }
    for (; p < end; ++p) {
        out.containers += *p == '{' || *p == '[';
        out.commas += *p == ',';
    }
    return out;
}

}  // namespace

QString SaveManager::slot_path(int slot) {
    if (!has_file(slot)) return QString();
    return QStringLiteral("saves/%1.json").arg(stem(slot));
}

QString SaveManager::backup_path(int slot, int n) {
    if (!has_file(slot) || n < 1 || n > BACKUP_COUNT) return QString();
    return QStringLiteral("saves/backup/%1.%2.json").arg(stem(slot)).arg(n);
}

bool SaveManager::has_save(int slot) const {
    return has_file(slot) && services_.user_data().exists(slot_path(slot));
}

void SaveManager::shift_backups(int slot) const {
    const UserData& data = services_.user_data();
    data.make_dir(QStringLiteral("saves/backup"));
    data.remove(backup_path(slot, BACKUP_COUNT));
    for (int n = BACKUP_COUNT - 1; n >= 1; --n) move_file(data, backup_path(slot, n), backup_path(slot, n + 1));
}

void SaveManager::delete_save(int slot) {
    if (!has_save(slot)) return;
    shift_backups(slot);
    const UserData& data = services_.user_data();
    // Kept as the newest backup, so a slot deleted by mistake can come back.
    if (move_file(data, slot_path(slot), backup_path(slot, 1)) || data.remove(slot_path(slot)))
        services_.log().info(QCoreApplication::translate("SaveManager", "[存档] 已删除槽位%1").arg(slot));
}

std::optional<SlotSummary> SaveManager::get_slot_summary(int slot) const {
    if (!has_file(slot)) return std::nullopt;
    return summary_of(slot_path(slot));
}

std::optional<SlotSummary> SaveManager::backup_summary(int slot, int n) const {
    const QString path = backup_path(slot, n);
    if (path.isEmpty()) return std::nullopt;
    return summary_of(path);
}

int SaveManager::newest_readable_backup(int slot) const {
    for (int n = 1; n <= BACKUP_COUNT; ++n)
        if (backup_summary(slot, n)) return n;
    return 0;
}

bool SaveManager::restore_backup(int slot) {
    const int n = newest_readable_backup(slot);
    if (n == 0) return false;
    const UserData& data = services_.user_data();
    const QString file = slot_path(slot), backup = backup_path(slot, n);
    bool ok = false;
    if (has_save(slot)) {
        // A swap through a third name: each file is always under one name or another.
        const QString aside = QStringLiteral("saves/backup/%1.swap.json").arg(stem(slot));
        if (move_file(data, file, aside)) {
            ok = move_file(data, backup, file);
            move_file(data, aside, ok ? backup : file);
        }
    } else {
        ok = move_file(data, backup, file);
        for (int k = n + 1; ok && k <= BACKUP_COUNT; ++k)
            move_file(data, backup_path(slot, k), backup_path(slot, k - 1));
    }
    if (ok)
        services_.log().info(QCoreApplication::translate("SaveManager", "[存档] 槽位%1已恢复上一个版本").arg(slot));
    else
        services_.log().warn(QCoreApplication::translate("SaveManager", "恢复存档失败: 槽位%1").arg(slot));
    return ok;
}

std::optional<SaveManager::FileStamp> SaveManager::file_stamp(int slot) const {
    std::error_code ec;
    const std::filesystem::path path = fs_path(services_.user_data(), slot_path(slot));
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    const std::filesystem::file_time_type changed = std::filesystem::last_write_time(path, ec);
    if (ec) return std::nullopt;
    return FileStamp{size, static_cast<std::int64_t>(changed.time_since_epoch().count())};
}

bool SaveManager::begin_load(int slot, ReadWhole when) {
    kept_read_ = KeptRead{};
    if (!has_file(slot)) return false;
    KeptRead read;
    SlotSummary summary;
    if (when == ReadWhole::Now) {
        // The whole file is read and checked here, once: the load takes this
        // document instead of reading the slot a second time.
        read = KeptRead{slot, file_stamp(slot).value_or(FileStamp{}), std::make_unique<JsonReader>()};
        if (read_slot(slot, *read.doc) != ReadError::None) return false;
        summary = summary_from(read.doc->root());
    } else if (const std::optional<SlotSummary> skimmed = get_slot_summary(slot)) {
        summary = *skimmed;
    } else {
        return false;
    }
    services_.grid().configure(summary.grid_width, summary.grid_height);
    // The grid holds no recipe's land any more; the load names its own.
    services_.new_world().forget();
    kept_read_ = std::move(read);
    pending_load_slot_ = slot;
    return true;
}

bool SaveManager::load_pending() {
    if (pending_load_slot_ < 0) return false;
    const int slot = pending_load_slot_;
    pending_load_slot_ = -1;
    load_into_game(slot);
    return true;
}

QString SaveManager::text_refusal(const QByteArray& bytes) {
    TextCounts counts;
    counts.add(bytes.constData(), bytes.size());
    return counts.refusal();
}

void SaveManager::TextCounts::add(const char* text, std::int64_t size) {
    const Counts c = count_brackets_and_commas(text, size);
    bytes += size;
    containers += c.containers;
    commas += c.commas;
}

QString SaveManager::TextCounts::refusal() const {
    if (bytes > MAX_FILE_BYTES)
        return QCoreApplication::translate("SaveManager", "存档有%1字节,最多%2").arg(bytes).arg(MAX_FILE_BYTES);
    if (containers > MAX_CONTAINERS)
        return QCoreApplication::translate("SaveManager", "存档有%1个对象和数组,最多%2")
            .arg(containers)
            .arg(MAX_CONTAINERS);
    if (commas > MAX_COMMAS)
        return QCoreApplication::translate("SaveManager", "存档有%1个逗号,最多%2").arg(commas).arg(MAX_COMMAS);
    return QString();
}

void SaveManager::tidy_leftovers() const {
    // QSaveFile names its temporary "<slot file>.XXXXXX"; nothing else of
    // ours looks like that.
    static const QRegularExpression leftover(
        QStringLiteral("^(slot_[1-%1]|autosave)\\.json\\.[A-Za-z0-9]{6}$").arg(SLOT_COUNT));
    const UserData& data = services_.user_data();
    // The autosave's own temporary is in use while it is being written.
    const bool autosaving = autosave_running();
    for (const QString& name : data.list(QStringLiteral("saves")))
        if (leftover.match(name).hasMatch() && !(autosaving && name.startsWith(QStringLiteral("autosave."))))
            data.remove(QStringLiteral("saves/") + name);
}
