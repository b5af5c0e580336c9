/*
 * Checks when the world screen writes its autosave and what it tells the player about it: after an
 * interval of real play, on leaving the world and on quitting. The tests set a cycle number as a
 * marker, step frames, then read the marker back from the autosave slot to learn which moment was
 * saved. A timed write can outlast the frame that starts it, so the tests wait for it and step one
 * more frame before they read the notice.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLabel>

#include <sys/resource.h>

#include <csignal>

#include "screens/ScreenFixture.h"
#include "ui/Notice.h"
#include "world/SaveManager.h"
#include "world/Settings.h"

namespace {

constexpr int AUTO = SaveManager::AUTOSAVE_SLOT;

struct AutosaveScreen : WorldScreen {
    SaveManager& saves() { return w.services().save_manager(); }
    // No summary gives nullopt, which equals no number, so comparing with a cycle also fails when
    // the slot is empty.
    std::optional<int> autosaved_cycle() {
        const auto s = saves().get_slot_summary(AUTO);
        return s ? std::optional<int>(s->cycle_number) : std::nullopt;
    }
    // Frames go on until the write started in one of them is told in the next.
    void finish() {
        saves().wait_autosave();
        w.step(1.0 / 60.0);
    }
};

}  // namespace

TEST(AutosaveScreen, EveryIntervalOfRealPlayButNotWhilePausedOrStopped) {
    AutosaveScreen f;
    f.saves().set_autosave_minutes(1);
    f.w.settings().set_cycle_number(2);
    // One second short of the minute. These 59 s stay counted through the pauses below, so 1.5 s
    // more make 60.5 and bring the save.
    f.w.step(59.0);
    EXPECT_FALSE(f.saves().has_save(AUTO));
    // Paused, stopped on the speed bar: the count waits.
    f.w.engine().set_paused(true);
    f.w.step(90.0);
    f.w.engine().set_paused(false);
    f.w.engine().set_time_scale(0.0);
    f.w.step(90.0);
    f.saves().wait_autosave();
    EXPECT_FALSE(f.saves().has_save(AUTO));
    // Sixteen-fold speed counts as the minute it really is.
    f.w.engine().set_time_scale(16.0);
    f.w.step(1.5);
    f.finish();
    EXPECT_EQ(f.autosaved_cycle(), 2);
    EXPECT_TRUE(f.screen->notice()->isVisible());
    EXPECT_EQ(f.screen->notice()->text(), QStringLiteral("💾 已自动存档"));
    for (int slot = 1; slot <= SaveManager::SLOT_COUNT; ++slot) EXPECT_FALSE(f.saves().has_save(slot));

    // Off: never.
    f.saves().set_autosave_minutes(0);
    f.w.settings().set_cycle_number(3);
    f.w.step(120.0);
    f.finish();
    EXPECT_EQ(f.autosaved_cycle(), 2);
}

TEST(AutosaveScreen, AFailureShowsANoticeAndKeepsThePreviousAutosave) {
    AutosaveScreen f;
    f.saves().set_autosave_minutes(1);
    f.w.settings().set_cycle_number(2);
    f.w.step(60.5);
    f.finish();
    ASSERT_EQ(f.autosaved_cycle(), 2);
    // The size of the good autosave sets the limit for the next write.
    const qint64 size = QFileInfo(f.w.services().user_data().path(SaveManager::slot_path(AUTO))).size();
    // The disk fills up while the next one is written.
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; y += 2) f.w.spawn({x, y}, Faction::Iron, 0);
    f.w.settings().set_cycle_number(3);
    rlimit old{};
    // The old limit is kept because it holds for the whole process, later tests included.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it leaves
    // the write to fail with an error.
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    // Just the soft limit drops; lowering the hard one could not be undone without privileges.
    const rlimit small{static_cast<rlim_t>(size + 64), old.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    f.w.step(60.5);
    // The write has to end before the limit is lifted, or it could still succeed.
    f.saves().wait_autosave();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous_handler);
    f.w.step(1.0 / 60.0);
    EXPECT_EQ(f.screen->notice()->text(), QStringLiteral("⚠ 自动存档失败,上一个自动存档保持不变"));
    EXPECT_EQ(f.autosaved_cycle(), 2);
}

TEST(AutosaveScreen, LeavingTheWorldOrQuittingSavesIt) {
    {
        AutosaveScreen f;
        f.w.settings().set_cycle_number(4);
        f.scenes->change_to(SceneId::Title);
        EXPECT_EQ(f.autosaved_cycle(), 4);
        // Once per screen.
        f.w.settings().set_cycle_number(5);
        f.scenes->change_to(SceneId::Title);
        EXPECT_EQ(f.autosaved_cycle(), 4);
    }
    {
        AutosaveScreen f;
        f.w.settings().set_cycle_number(6);
        f.scenes->about_to_quit();
        EXPECT_EQ(f.autosaved_cycle(), 6);
    }
    {
        // A load on its way has replaced the world already: nothing to keep.
        AutosaveScreen f;
        f.w.settings().set_cycle_number(7);
        ASSERT_TRUE(f.saves().save_game(1));
        ASSERT_TRUE(f.saves().begin_load(1));
        f.scenes->change_to(SceneId::World);
        EXPECT_FALSE(f.saves().has_save(AUTO));
    }
}
