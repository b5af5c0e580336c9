#include "world/SaveManager.h"

#include <QRegularExpression>

#include "world/GridManager.h"
#include "world/Services.h"

SaveManager::SaveManager(Services& services) : services_(services) {}

QString SaveManager::slot_path(int slot) {
    if (!is_slot(slot)) return QString();
    return QStringLiteral("saves/slot_%1.json").arg(slot);
}

bool SaveManager::has_save(int slot) const {
    return is_slot(slot) && services_.user_data().exists(slot_path(slot));
}

void SaveManager::delete_save(int slot) {
    if (!has_save(slot)) return;
    if (services_.user_data().remove(slot_path(slot)))
        services_.log().info(QStringLiteral("[存档] 已删除槽位") + QString::number(slot));
}

bool SaveManager::begin_load(int slot) {
    const std::optional<SlotSummary> summary = get_slot_summary(slot);
    if (!summary) return false;
    services_.grid().configure(summary->grid_width, summary->grid_height);
    pending_load_slot = slot;
    return true;
}

bool SaveManager::load_pending() {
    if (pending_load_slot < 0) return false;
    const int slot = pending_load_slot;
    pending_load_slot = -1;
    load_into_game(slot);
    return true;
}

QString SaveManager::text_refusal(const QByteArray& bytes) {
    if (bytes.size() > MAX_FILE_BYTES)
        return QStringLiteral("存档有%1字节,最多%2").arg(bytes.size()).arg(MAX_FILE_BYTES);
    std::int64_t containers = 0, commas = 0;
    for (const char c : bytes) {
        containers += c == '{' || c == '[';
        commas += c == ',';
    }
    if (containers > MAX_CONTAINERS)
        return QStringLiteral("存档有%1个对象和数组,最多%2").arg(containers).arg(MAX_CONTAINERS);
    if (commas > MAX_COMMAS) return QStringLiteral("存档有%1个逗号,最多%2").arg(commas).arg(MAX_COMMAS);
    return QString();
}

void SaveManager::tidy_leftovers() const {
    // QSaveFile names its temporary "<slot file>.XXXXXX"; nothing else of
    // ours looks like that, and a save in progress is never running here.
    static const QRegularExpression leftover(QStringLiteral("^slot_[1-%1]\\.json\\.[A-Za-z0-9]{6}$").arg(SLOT_COUNT));
    const UserData& data = services_.user_data();
    for (const QString& name : data.list(QStringLiteral("saves")))
        if (leftover.match(name).hasMatch()) data.remove(QStringLiteral("saves/") + name);
}
