/*
 * Follows the files of a save slot through saving, restoring, damage and deletion. Each save gets
 * its own cycle number, and the tests read those numbers back from the slot and its backups, so a
 * list such as {5, 4, 3} shows which version lies where. The backups are numbered from 1, the
 * newest, up to BACKUP_COUNT.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "support/WorldFixture.h"
#include "world/SaveManager.h"

namespace {

// A world whose cycle number tells its saves apart.
struct BackedUpWorld {
    BackedUpWorld() : w(8) {}
    SaveManager& saves() { return w.services().save_manager(); }
    const UserData& data() { return w.services().user_data(); }
    // The number must be in the settings before the save, as that is where the file gets it from.
    bool save_cycle(int cycle, int slot = 1) {
        w.settings().set_cycle_number(cycle);
        return saves().save_game(slot);
    }
    // Reads the number from the file on disk, not from the settings. It is empty both for a
    // missing slot and for one that cannot be read.
    std::optional<int> cycle(int slot = 1) {
        const auto s = saves().get_slot_summary(slot);
        return s ? std::optional<int>(s->cycle_number) : std::nullopt;
    }
    std::optional<int> backup_cycle(int slot, int n) {
        const auto s = saves().backup_summary(slot, n);
        return s ? std::optional<int>(s->cycle_number) : std::nullopt;
    }
    std::vector<std::optional<int>> backups(int slot = 1) {
        std::vector<std::optional<int>> out;
        for (int n = 1; n <= SaveManager::BACKUP_COUNT; ++n) out.push_back(backup_cycle(slot, n));
        return out;
    }
    WorldFixture w;
};

using Cycles = std::vector<std::optional<int>>;
constexpr std::nullopt_t none = std::nullopt;

}  // namespace

TEST(SaveBackups, EachSaveKeepsThePreviousFileAndOnlyTheLastThree) {
    BackedUpWorld s;
    ASSERT_TRUE(s.save_cycle(1));
    EXPECT_EQ(s.backups(), (Cycles{none, none, none}));
    // Backup numbers start at 1, so 0 says that there is none to offer.
    EXPECT_EQ(s.saves().newest_readable_backup(1), 0);
    // The save of cycle 6 pushes 5 into first place behind 4 and 3; cycles 1 and 2 have dropped
    // off the end by then.
    for (int cycle = 2; cycle <= 6; ++cycle) ASSERT_TRUE(s.save_cycle(cycle));
    EXPECT_EQ(s.cycle(), 6);
    EXPECT_EQ(s.backups(), (Cycles{5, 4, 3}));
    EXPECT_EQ(s.data().list("saves/backup"), (QStringList{"slot_1.1.json", "slot_1.2.json", "slot_1.3.json"}));
    // Other slots keep their own line of backups.
    ASSERT_TRUE(s.save_cycle(9, 2));
    EXPECT_EQ(s.backups(2), (Cycles{none, none, none}));
    EXPECT_EQ(s.backups(1), (Cycles{5, 4, 3}));
}

TEST(SaveBackups, RestoreBringsBackThePreviousVersionAndCanBeUndone) {
    BackedUpWorld s;
    for (int cycle = 1; cycle <= 3; ++cycle) ASSERT_TRUE(s.save_cycle(cycle));
    // Slot and backup trade places: 3 with {2, 1} becomes 2 with {3, 1}. The second restore trades
    // them back, which is what makes it an undo.
    ASSERT_TRUE(s.saves().restore_backup(1));
    EXPECT_EQ(s.cycle(), 2);
    EXPECT_EQ(s.backups(), (Cycles{3, 1, none}));
    EXPECT_EQ(s.w.log().lines().last(), "[存档] 槽位1已恢复上一个版本");
    ASSERT_TRUE(s.saves().restore_backup(1));
    EXPECT_EQ(s.cycle(), 3);
    EXPECT_EQ(s.backups(), (Cycles{2, 1, none}));
    // Nothing to restore: nothing changes.
    EXPECT_FALSE(s.saves().restore_backup(4));
    EXPECT_FALSE(s.saves().has_save(4));
}

TEST(SaveBackups, AnUnreadableSlotOffersItsNewestReadableBackup) {
    BackedUpWorld s;
    for (int cycle = 1; cycle <= 3; ++cycle) ASSERT_TRUE(s.save_cycle(cycle));
    // Damage outside the game: the slot and its newest backup.
    ASSERT_TRUE(s.data().write(SaveManager::slot_path(1), "{\"cells\":[{"));
    ASSERT_TRUE(s.data().write(SaveManager::backup_path(1, 1), "garbage"));
    EXPECT_TRUE(s.saves().has_save(1));
    EXPECT_EQ(s.cycle(), none);
    EXPECT_EQ(s.saves().newest_readable_backup(1), 2);
    ASSERT_TRUE(s.saves().restore_backup(1));
    EXPECT_EQ(s.cycle(), 1);
    // The damaged file is kept in the backup's place, not thrown away.
    EXPECT_EQ(s.data().read(SaveManager::backup_path(1, 2), 100).value_or(""), "{\"cells\":[{");
    ASSERT_TRUE(s.saves().begin_load(1));
    ASSERT_TRUE(s.saves().load_pending());
    // The settings still held 3 from the last save, so 1 can only have come from the loaded file.
    EXPECT_EQ(s.w.settings().cycle_number(), 1);
}

TEST(SaveBackups, ADeletedSlotKeepsItsFileAsABackupUntilTheNextSaveThere) {
    BackedUpWorld s;
    ASSERT_TRUE(s.save_cycle(1, 3));
    ASSERT_TRUE(s.save_cycle(2, 3));
    s.saves().delete_save(3);
    EXPECT_FALSE(s.saves().has_save(3));
    EXPECT_EQ(s.saves().get_slot_summary(3), std::nullopt);
    EXPECT_EQ(s.backups(3), (Cycles{2, 1, none}));
    EXPECT_EQ(s.w.log().lines().last(), "[存档] 已删除槽位3");

    // Brought back by mistake's undo ...
    ASSERT_TRUE(s.saves().restore_backup(3));
    EXPECT_EQ(s.cycle(3), 2);
    EXPECT_EQ(s.backups(3), (Cycles{1, none, none}));

    // ... or let go: a failed save keeps it, the next save there drops it.
    s.saves().delete_save(3);
    // A directory on the slot's path makes the write fail. It has to go again before the save that
    // is meant to succeed.
    ASSERT_TRUE(s.data().make_dir("saves/slot_3.json"));
    EXPECT_FALSE(s.save_cycle(7, 3));
    EXPECT_EQ(s.backups(3), (Cycles{2, 1, none}));
    ASSERT_TRUE(QDir(s.data().path("saves/slot_3.json")).removeRecursively());
    ASSERT_TRUE(s.save_cycle(7, 3));
    EXPECT_EQ(s.cycle(3), 7);
    EXPECT_EQ(s.backups(3), (Cycles{none, none, none}));
}
