#include "world/SaveManager.h"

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
