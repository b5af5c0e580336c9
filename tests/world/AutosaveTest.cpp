/*
 * Runs autosaves of a small world to disk and checks when they fall due, what they contain and
 * what survives a failed or interrupted write. A save passes through three calls in order:
 * start_autosave takes the copy, wait_autosave lets the write finish, and take_autosave_result
 * hands over the outcome. The cycle number serves as a stamp, set before a save and read back from
 * the slot or a backup to tell which save is there. Loading is checked in a second world that
 * receives the file's bytes. Failures are real ones: an oversized world, a folder in the file's
 * place, a file size limit and a killed child process.
 */
#include <gtest/gtest.h>

#include <QDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>

#include "support/WorldFixture.h"
#include "world/SaveManager.h"
#include "world/StructuresRoot.h"

namespace {

constexpr int AUTO = SaveManager::AUTOSAVE_SLOT;

// structures is built from w.game(), so w must stay declared before it.
struct AutosavedWorld {
    explicit AutosavedWorld(int size = 10) : w(size), structures(w.game()) {
        w.game().cells().set_structures_root(&structures);
        w.game().diplomacy().timer().stop();
    }
    SaveManager& saves() { return w.services().save_manager(); }
    const UserData& data() { return w.services().user_data(); }
    // A file that can't be read comes back as an empty array, so comparing two unreadable files
    // would pass.
    QByteArray file(const QString& relative) {
        return data().read(relative, SaveManager::MAX_FILE_BYTES).value_or(QByteArray());
    }
    std::optional<int> cycle(int slot = AUTO) {
        const auto s = saves().get_slot_summary(slot);
        return s ? std::optional<int>(s->cycle_number) : std::nullopt;
    }
    // An autosave of the world at that cycle, written through.
    std::optional<bool> autosave_at(int cycle) {
        w.settings().set_cycle_number(cycle);
        // Three outcomes: nullopt when the save did not start, false when it started but the write
        // failed, true when it was written.
        if (!saves().start_autosave()) return std::nullopt;
        saves().wait_autosave();
        return saves().take_autosave_result();
    }
    WorldFixture w;
    StructuresRoot structures;
};

}  // namespace

TEST(Autosave, FallsDueAfterItsMinutesOfPlayAndCanBeSwitchedOff) {
    AutosavedWorld s;
    SaveManager& saves = s.saves();
    EXPECT_EQ(saves.autosave_minutes(), SaveManager::AUTOSAVE_DEFAULT_MINUTES);
    // Play is counted in seconds: 299 + 1 reaches the default of five minutes exactly, and
    // reaching it is enough.
    EXPECT_FALSE(saves.count_play(299.0));
    EXPECT_TRUE(saves.count_play(1.0));
    // The count starts again after each.
    EXPECT_FALSE(saves.count_play(299.0));
    // Drops the 299 seconds gathered so far; without this the next 299 would make 598 and fall
    // due.
    saves.restart_play_count();
    EXPECT_FALSE(saves.count_play(299.0));

    saves.set_autosave_minutes(1);
    saves.restart_play_count();
    EXPECT_FALSE(saves.count_play(59.5));
    EXPECT_TRUE(saves.count_play(0.5));
    saves.set_autosave_minutes(0);
    EXPECT_FALSE(saves.count_play(1e6));
    saves.set_autosave_minutes(99);
    EXPECT_EQ(saves.autosave_minutes(), SaveManager::AUTOSAVE_MAX_MINUTES);

    // The choice outlives the run; a file that makes no sense gives the default.
    saves.set_autosave_minutes(12);
    EXPECT_EQ(SaveManager(s.w.services()).autosave_minutes(), 12);
    for (const char* text :
         {"[General]\nminutes=abc\n", "[General]\nminutes=31\n", "[General]\nminutes=-2\n", "\xff\xfe"}) {
        // Out of range in the file means the default, unlike the setter above, which clamps 99 to
        // the maximum.
        ASSERT_TRUE(s.data().write("autosave.ini", text));
        EXPECT_EQ(SaveManager(s.w.services()).autosave_minutes(), SaveManager::AUTOSAVE_DEFAULT_MINUTES) << text;
    }
}

TEST(Autosave, WritesItsOwnSlotFromACopyTakenAtTheStart) {
    AutosavedWorld s;
    s.w.spawn({1, 1}, Faction::Iron);
    s.w.settings().set_cycle_number(3);
    ASSERT_TRUE(s.saves().start_autosave());
    // The world goes on while the file is written: the file keeps the moment it began.
    s.w.settings().set_cycle_number(4);
    s.w.spawn({5, 5}, Faction::Gold);
    s.saves().wait_autosave();
    EXPECT_EQ(s.saves().take_autosave_result(), true);
    // A result can be taken once; after that there is none until another autosave ends.
    EXPECT_EQ(s.saves().take_autosave_result(), std::nullopt);
    EXPECT_EQ(s.w.log().lines().last(), "[存档] 已自动保存");
    EXPECT_EQ(s.cycle(), 3);
    EXPECT_EQ(s.saves().get_slot_summary(AUTO)->nation_count, 1);
    for (int slot = 1; slot <= SaveManager::SLOT_COUNT; ++slot) EXPECT_FALSE(s.saves().has_save(slot)) << slot;
    // Never a manual target.
    EXPECT_FALSE(s.saves().save_game(AUTO));
    // The live world is at cycle 4 by now, so a 3 here shows that the refused save wrote nothing.
    EXPECT_EQ(s.cycle(), 3);

    // Its backups rotate like any slot's, and it loads like any slot.
    ASSERT_EQ(s.autosave_at(5), true);
    EXPECT_EQ(s.cycle(), 5);
    EXPECT_EQ(s.saves().backup_summary(AUTO, 1)->cycle_number, 3);
    AutosavedWorld b;
    ASSERT_TRUE(b.data().write(SaveManager::slot_path(AUTO), s.file(SaveManager::slot_path(AUTO))));
    ASSERT_TRUE(b.saves().begin_load(AUTO));
    ASSERT_TRUE(b.saves().load_pending());
    EXPECT_EQ(b.w.settings().cycle_number(), 5);
    // Iron and gold: the gold cell missed the first autosave but is part of the one at cycle 5.
    EXPECT_EQ(b.w.root().size(), 2u);
    EXPECT_EQ(b.w.log().lines().last(), "[存档] 已从自动存档读取存档");
}

TEST(Autosave, AFailureWarnsAndKeepsThePreviousAutosave) {
    const struct {
        const char* name;
        const char* warning;
        bool starts;
        void (*breaks)(AutosavedWorld&);
    } cases[] = {
        {"too large to read back", "自动存档失败,世界超出了存档能读回的大小(", false,
         [](AutosavedWorld& s) {
             // The <= places one piglin more than the limit, in rows of 140 to match the world
             // size the loop below uses.
             for (int i = 0; i <= SaveManager::MAX_PIGLINS; ++i)
                 ASSERT_NE(s.w.grid().spawn_piglin({i % 140, i / 140}, &s.structures, true), nullptr);
         }},
        {"a folder where the file goes", "存档写入失败: ", true,
         [](AutosavedWorld& s) {
             ASSERT_TRUE(QFile::remove(s.data().path(SaveManager::slot_path(AUTO))));
             ASSERT_TRUE(s.data().make_dir(SaveManager::slot_path(AUTO)));
         }},
    };
    for (const auto& c : cases) {
        AutosavedWorld s(140);
        s.w.spawn({1, 1}, Faction::Iron);
        // Two saves leave cycle 3 in the slot and 2 in the first backup. A failed attempt that
        // still rotated would change that backup or create a second one, which the last two checks
        // would catch.
        ASSERT_EQ(s.autosave_at(2), true) << c.name;
        ASSERT_EQ(s.autosave_at(3), true) << c.name;
        const QByteArray backup = s.file(SaveManager::backup_path(AUTO, 1));
        c.breaks(s);
        s.w.log().clear();
        EXPECT_EQ(s.saves().start_autosave(), c.starts) << c.name;
        s.saves().wait_autosave();
        // A save refused at the start leaves no result to take, while one that fails during the
        // write reports false.
        EXPECT_EQ(s.saves().take_autosave_result(), c.starts ? std::optional<bool>(false) : std::nullopt) << c.name;
        ASSERT_FALSE(s.w.log().warnings().isEmpty()) << c.name;
        EXPECT_TRUE(s.w.log().warnings().last().startsWith(QString::fromUtf8(c.warning))) << c.name;
        EXPECT_TRUE(s.w.log().lines_starting("[存档]").isEmpty()) << c.name;
        EXPECT_EQ(s.file(SaveManager::backup_path(AUTO, 1)), backup) << c.name;
        EXPECT_EQ(s.saves().backup_summary(AUTO, 2), std::nullopt) << c.name;
    }
}

TEST(Autosave, AWriteThatRunsOutOfRoomLeavesThePreviousAutosaveWhole) {
    AutosavedWorld s;
    ASSERT_EQ(s.autosave_at(2), true);
    const QByteArray before = s.file(SaveManager::slot_path(AUTO));
    // Adds 80 cells so the next save outgrows the 64 spare bytes allowed below.
    for (int x = 0; x < 10; ++x)
        for (int y = 2; y < 10; ++y) s.w.spawn({x, y}, Faction::Iron, 0);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default; ignored, the
    // write merely returns an error.
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops. The hard one stays, since an unprivileged process could not raise
    // it again.
    const rlimit small{static_cast<rlim_t>(before.size() + 64), old.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::optional<bool> saved = s.autosave_at(3);
    // The limit holds for the whole process, so it is lifted before the checks.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous_handler);

    EXPECT_EQ(saved, false);
    EXPECT_EQ(s.file(SaveManager::slot_path(AUTO)), before);
    EXPECT_EQ(s.saves().newest_readable_backup(AUTO), 0);
    // No partial file and no backup may remain beside the old autosave.
    EXPECT_EQ(s.data().list("saves"), QStringList{"autosave.json"});
}

TEST(Autosave, AKillAtAnyMomentLeavesTheAutosaveOrItsBackupLoadable) {
    // A child process autosaves again and again and is killed (SIGKILL, by
    // itself, so no timing is involved) at a drawn step of a write: after a
    // piece of text, the backup or the rename.
    AutosavedWorld s(40);
    for (int x = 0; x < 40; x += 2)
        for (int y = 0; y < 40; ++y) s.w.spawn({x, y}, faction_from_id((x + y) % 17), (x + y) % 17);
    ASSERT_EQ(s.autosave_at(1), true);
    std::mt19937 draw(28);
    int steps_per_write = 0;
    // Counts the steps of one undisturbed write, which gives the range for the draws below.
    s.saves().set_write_step([&steps_per_write] { ++steps_per_write; });
    ASSERT_EQ(s.autosave_at(2), true);
    ASSERT_GT(steps_per_write, 4);
    s.saves().set_write_step(nullptr);

    for (int round = 0; round < 300; ++round) {
        // The child saves three times, so the draw can land in its first, second or third write.
        const int kill_at = std::uniform_int_distribution<int>(1, 3 * steps_per_write)(draw);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int step = 0;
            s.saves().set_write_step([&step, kill_at] {
                if (++step == kill_at) raise(SIGKILL);
            });
            for (int n = 0; n < 3; ++n) s.autosave_at(100 + n);
            // _exit skips destructors and exit handlers, so a child that got this far would not
            // tear down the fixture whose files the parent still uses.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child that finished normally fails here, so each round proves its drawn step was
        // reached. Rounds build on one another: each starts from the files the previous kill left.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << round;
        const bool loadable = s.saves().get_slot_summary(AUTO) || s.saves().newest_readable_backup(AUTO) > 0;
        ASSERT_TRUE(loadable) << "round " << round << ", killed at step " << kill_at;
    }
    // And what is left loads whole.
    s.saves().tidy_leftovers();
    AutosavedWorld b(40);
    // Copies the slot itself, not a backup, so after the tidying the slot must hold a complete
    // save even if the last kill left only a backup readable.
    ASSERT_TRUE(b.data().write(SaveManager::slot_path(AUTO), s.file(SaveManager::slot_path(AUTO))));
    ASSERT_TRUE(b.saves().begin_load(AUTO));
    ASSERT_TRUE(b.saves().load_pending());
    EXPECT_EQ(b.w.root().size(), s.w.root().size());
}
