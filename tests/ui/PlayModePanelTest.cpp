/*
 * Checks the play-mode panel inside the right-hand palette: which cards a commanded nation gets,
 * what the buttons say and when they are enabled. A test first makes the player enter a nation and
 * then switches the palette's UI, which is told only a name and so depends on the player's state
 * being set before. Cooldowns are written directly as deadlines, most of them on the wall clock,
 * and read back as button texts after an explicit refresh or after running the engine until the
 * panel refreshes itself. Signals from the palette are only counted or recorded, and the tests
 * make the calls that would answer them.
 */
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>

#include "screens/ScreenFixture.h"
#include "support/WorldHelpers.h"
#include "ui/PlayModePanel.h"
#include "ui/RightPanel.h"
#include "ui/WidgetFx.h"
#include "world/StructuresRoot.h"
#include "world/Weather.h"

namespace {

// A palette with its play-mode panel on a shown 1280 x 800 layer, over a
// world whose cells only move when the test says so.
class PlayPanel : public ::testing::Test {
protected:
    // The order matters: the diplomacy timer is stopped before time is run, and play mode is
    // attached before the panel is fetched from the palette. The layer is shown last and its
    // events processed, so the tests start from a settled layout.
    PlayPanel() {
        game().diplomacy().timer().stop();
        ui = std::make_unique<UiServices>(w.engine(), w.services().resources(), sounds.factory());
        layer.resize(1280, 800);
        palette = new RightPanel(w.services().factions(), *ui, w.engine(), &layer);
        palette->attach_play_mode(w.services());
        panel = palette->play_panel();
        layer.show();
        QCoreApplication::processEvents();
        w.engine().run_for(0.5);  // the palette's own entry
    }
    GameManager& game() { return w.game(); }
    // Takes command of a fresh nation of the faction, as the world screen does.
    int command(Faction fid, GridPos at = {10, 10}) {
        // Entering comes before the UI switch, because the switch passes only a name and the cards
        // depend on the nation the player commands. Tests that command several nations pass a
        // separate square for each.
        const int n = still(w, at, fid)->nation_id();
        game().player().enter(n);
        palette->set_play_mode_ui(true, game().get_nation_display_name(n));
        return n;
    }
    // Deadlines given to set_ready_at are in these milliseconds, so a cooldown with 5 s left is
    // wall_ms() + 5000.
    double wall_ms() { return static_cast<double>(w.engine().wall_clock_ms()); }
    static double opacity(QWidget* part) {
        // A widget without an effect attached has never been faded and counts as fully opaque.
        const WidgetFx* fx = WidgetFx::find(part);
        return fx ? fx->opacity() : 1.0;
    }
    // Asks whether the part itself was hidden, whatever its parents do. isVisible() would also
    // turn false when an enclosing section is hidden.
    static bool shown(QWidget* part) { return !part->isHidden(); }
    QStringList new_lines() { return w.new_log_lines(); }
    // How far apart two pictures of a widget look: the mean over the pixels
    // of the colour channels' differences, 0 to 255.
    static double mean_difference(const QImage& a, const QImage& b) {
        // Both pictures are brought to one format without alpha, so their pixels compare channel
        // by channel.
        const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
        // Pictures of different sizes, or empty ones, count as no difference; this also keeps the
        // division below away from zero pixels.
        if (x.size() != y.size() || x.isNull()) return 0.0;
        double sum = 0.0;
        for (int j = 0; j < x.height(); ++j)
            for (int i = 0; i < x.width(); ++i) {
                const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
                // A pixel going from (200, 100, 50) to (170, 130, 50) adds (30 + 30 + 0) / 3 = 20.
                sum += (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q))) /
                       3.0;
            }
        return sum / (x.width() * x.height());
    }

    WorldFixture w;
    SoundLog sounds;
    std::unique_ptr<UiServices> ui;
    // Declared after the world, sounds and UI services, so it is destroyed before them and takes
    // the palette and its panel along.
    QWidget layer;
    RightPanel* palette = nullptr;
    PlayModePanel* panel = nullptr;
};

}  // namespace

TEST_F(PlayPanel, ThePlayButtonGivesWayToTheCommandedNationAndComesBack) {
    EXPECT_TRUE(shown(panel->play_button()));
    EXPECT_EQ(panel->play_button()->text(), QStringLiteral("🎮 进入游玩模式"));
    EXPECT_FALSE(shown(panel->playing_section()));
    EXPECT_TRUE(shown(palette->sandbox_section()));

    int picks = 0;
    QObject::connect(palette, &RightPanel::play_mode_pick_requested, [&] { ++picks; });
    panel->play_button()->click();
    EXPECT_EQ(picks, 1);
    // The test stands in for the listener here: it answers the request by turning the hint on, and
    // off again, by hand.
    palette->set_picking_hint(true);
    EXPECT_EQ(panel->play_button()->text(), QStringLiteral("👉 点地图上的一个国家…"));
    EXPECT_FALSE(panel->play_button()->isEnabled());
    palette->set_picking_hint(false);
    EXPECT_EQ(panel->play_button()->text(), QStringLiteral("🎮 进入游玩模式"));
    EXPECT_TRUE(panel->play_button()->isEnabled());

    // A lapis nation with an ally: its card comes a moment after the rest,
    // its chooser already filled.
    const int ally = still(w, {20, 20}, Faction::Iron)->nation_id();
    const int n = still(w, {10, 10}, Faction::Lapis)->nation_id();
    relate(game(), n, ally, Relation::Ally);
    game().player().enter(n);
    palette->set_play_mode_ui(true, QStringLiteral("青金石国 #1"));
    // Hiding and showing happen within the call, before any time runs; only the fades need the
    // engine.
    EXPECT_FALSE(shown(panel->play_button()));
    EXPECT_FALSE(shown(panel->play_hint()));
    EXPECT_TRUE(shown(panel->playing_section()));
    EXPECT_EQ(panel->playing_label()->text(), QStringLiteral("🎮 正在操控: 青金石国 #1"));
    EXPECT_TRUE(shown(panel->lapis_section()));
    ASSERT_EQ(panel->lapis_ally_chooser()->count(), 1);
    EXPECT_EQ(panel->lapis_ally_chooser()->currentData().toInt(), ally);
    // At 0.07 s the fades overlap: the playing section has begun to appear, the lapis card has
    // not, and the sandbox is still leaving. After 0.47 s all three have finished.
    w.engine().run_for(0.07);
    EXPECT_EQ(opacity(panel->lapis_section()), 0.0);  // still waiting for its turn
    EXPECT_GT(opacity(panel->playing_section()), 0.0);
    EXPECT_TRUE(shown(palette->sandbox_section()));  // on its way out
    w.engine().run_for(0.4);
    EXPECT_EQ(opacity(panel->lapis_section()), 1.0);
    EXPECT_FALSE(shown(palette->sandbox_section()));
    for (QWidget* other : {panel->coal_section(), panel->emerald_section(), panel->purpur_section(),
                           panel->sculk_section(), panel->piglin_command_card()})
        EXPECT_FALSE(shown(other));

    int exits = 0;
    QObject::connect(palette, &RightPanel::play_mode_exit_requested, [&] { ++exits; });
    panel->exit_button()->click();
    EXPECT_EQ(exits, 1);
    // The exit button only emits its request, so the test leaves the nation and switches the UI
    // back itself, in the same order as on entering.
    game().player().exit();
    palette->set_play_mode_ui(false, QString());
    EXPECT_TRUE(shown(panel->play_button()));
    EXPECT_TRUE(shown(palette->sandbox_section()));
    w.engine().run_for(0.4);
    // Outgoing sections stay shown until their fade ends, so they are checked only after time has
    // run.
    EXPECT_FALSE(shown(panel->playing_section()));
    EXPECT_FALSE(shown(panel->lapis_section()));
    EXPECT_EQ(opacity(palette->sandbox_section()), 1.0);
    EXPECT_EQ(sounds.count("click.wav"), 2);
}

TEST_F(PlayPanel, ThePiglinToggleLooksPlainlyOnWhenOn) {
    command(Faction::Diamond);
    // Lets the card's entry finish, so the first picture shows the button at rest. The waits after
    // each click do the same for its change of look.
    w.engine().run_for(0.5);
    QPushButton* toggle = panel->piglin_place_toggle();
    const QImage off = toggle->grab().toImage();
    toggle->click();
    w.engine().run_for(0.5);
    ASSERT_TRUE(toggle->isChecked());
    const QImage on = toggle->grab().toImage();
    EXPECT_GT(mean_difference(off, on), 40.0);
    toggle->click();
    w.engine().run_for(0.5);
    // Switching off must bring back nearly the same picture; the small allowance covers slight
    // rendering differences.
    EXPECT_LT(mean_difference(off, toggle->grab().toImage()), 2.0);
}

TEST_F(PlayPanel, EachFactionGetsOnlyItsOwnCard) {
    struct Case {
        Faction fid;
        QWidget* card;
    };
    // A null card means that the faction gets none of the five: no listed card equals nullptr, so
    // each of them is expected to be hidden.
    const Case cases[] = {
        {Faction::Coal, panel->coal_section()},
        {Faction::Emerald, panel->emerald_section()},
        {Faction::Purpur, panel->purpur_section()},
        {Faction::Sculk, panel->sculk_section()},
        {Faction::Lapis, panel->lapis_section()},
        {Faction::Diamond, nullptr},
        {Faction::Netherite, nullptr},
        {Faction::SoulSand, nullptr},
    };
    int row = 0;
    // Switching nations without leaving decides the cards anew each time.
    for (const Case& c : cases) {
        command(c.fid, {2 + 3 * row++, 5});
        // The previous nation's card stays shown while it fades out, so the check waits for that
        // to end.
        w.engine().run_for(0.5);
        for (QWidget* card : {panel->lapis_section(), panel->coal_section(), panel->emerald_section(),
                              panel->purpur_section(), panel->sculk_section()})
            EXPECT_EQ(shown(card), card == c.card)
                << "faction " << c.fid << " card " << card->objectName().toStdString();
    }
}

TEST_F(PlayPanel, TheLockSaysAndAnnouncesEveryChangeAndEachNationStartsUnlocked) {
    std::vector<bool> toggles;
    int selected = 0, deselected = 0;
    QObject::connect(palette, &RightPanel::attack_mode_toggled, [&](bool on) { toggles.push_back(on); });
    QObject::connect(palette, &RightPanel::piglin_mode_selected, [&] { ++selected; });
    QObject::connect(palette, &RightPanel::piglin_mode_deselected, [&] { ++deselected; });
    command(Faction::Diamond);
    // Taking command announces the unlocked state once, before the lock is touched.
    EXPECT_EQ(toggles, std::vector<bool>{false});
    QPushButton* lock = panel->attack_lock();
    lock->click();
    EXPECT_EQ(lock->text(), QStringLiteral("🗡 攻击:已锁定(点交战地块直接出手)"));
    lock->click();
    EXPECT_EQ(lock->text(), QStringLiteral("🗡 攻击:未锁定"));
    lock->click();
    panel->piglin_place_toggle()->click();
    panel->piglin_place_toggle()->click();
    panel->piglin_place_toggle()->click();
    // Three clicks run on, off, on, which makes two selections and one deselection.
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(deselected, 1);

    // A new command (or leaving) starts unlocked and without placing, saying
    // so for the lock but not for the piglins.
    game().player().exit();
    palette->set_play_mode_ui(false, QString());
    // The first false comes from the command, the next three values from the clicks, and the last
    // false from leaving while the lock was on.
    EXPECT_EQ(toggles, (std::vector<bool>{false, true, false, true, false}));
    EXPECT_FALSE(lock->isChecked());
    EXPECT_EQ(lock->text(), QStringLiteral("🗡 攻击:未锁定"));
    EXPECT_FALSE(panel->piglin_place_toggle()->isChecked());
    EXPECT_EQ(deselected, 1);
}

TEST_F(PlayPanel, TheSkillAttackCountsDownInWholeSecondsAndPulsesOnceWhenReady) {
    command(Faction::Diamond);
    QPushButton* skill = panel->skill_attack_button();
    struct Case {
        double left;
        QString text;
    };
    // Seconds are rounded up, so 19.2 reads 20s and 0.06 reads 1s. At 0.05 s or less the skill
    // already counts as ready, which is why 0.04 shows no countdown.
    for (const Case& c : {Case{0.04, QStringLiteral("⚡ 技能攻击")}, Case{0.06, QStringLiteral("⚡ 冷却中 1s")},
                          Case{19.2, QStringLiteral("⚡ 冷却中 20s")}}) {
        game().player().set_ready_at(PlayerMode::Cooldown::Ability, wall_ms() + c.left * 1000.0);
        panel->refresh_skills();
        EXPECT_EQ(skill->text(), c.text) << c.left;
        EXPECT_EQ(skill->isEnabled(), c.left <= 0.05) << c.left;
    }
    // The refresh timer notices the end by itself; the button then swells once.
    game().player().set_ready_at(PlayerMode::Cooldown::Ability, wall_ms() + 600.0);
    // Puts the button into its cooling state first, so that the change to ready is one the panel
    // sees for itself.
    panel->refresh_skills();
    EXPECT_FALSE(skill->isEnabled());
    double peak = 1.0;
    // Steps single frames, because the swelling would be over before a check made after one long
    // run. 90 frames make 1.5 s, which leaves 0.9 s after the deadline for the refresh and the
    // pulse.
    for (int i = 0; i < 90; ++i) {
        w.engine().advance(1.0 / 60.0);
        peak = std::max(peak, WidgetFx::of(skill)->scale_x());
    }
    EXPECT_TRUE(skill->isEnabled());
    EXPECT_EQ(skill->text(), QStringLiteral("⚡ 技能攻击"));
    EXPECT_GT(peak, 1.1);
    // Ready stays ready: no second pulse.
    peak = 1.0;
    // Another second of frames. The scale must stay at exactly 1.0, so even the tail of the first
    // pulse has to be over.
    for (int i = 0; i < 60; ++i) {
        w.engine().advance(1.0 / 60.0);
        peak = std::max(peak, WidgetFx::of(skill)->scale_x());
    }
    EXPECT_EQ(peak, 1.0);
}

TEST_F(PlayPanel, TheLockShowsTheNormalAttackWaitOnlyForFactionsWithASkill) {
    for (Faction fid : {Faction::Coal, Faction::Diamond, Faction::Netherite}) {
        const int n = command(fid, {3 + 4 * faction_id(fid), 3});
        // This deadline is on the game's own clock, unlike the player's cooldowns, which use the
        // wall clock. The 4.5 s left are rounded up to 5s.
        game().nations().set_normal_attack_ready_at(n, game().clock().ms() + 4500.0);
        panel->refresh_skills();
        const QString expected = fid == Faction::Coal ? QStringLiteral("🗡 普通攻击冷却中 5s")
                                                      : QStringLiteral("🗡 攻击:未锁定");
        EXPECT_EQ(panel->attack_lock()->text(), expected) << fid;
        // The lock remains clickable during the wait, since it switches a mode and does not strike
        // by itself.
        EXPECT_TRUE(panel->attack_lock()->isEnabled());
    }
}

TEST_F(PlayPanel, LapisButtonsFollowPickingAndTheirCooldowns) {
    command(Faction::Lapis);
    w.engine().run_for(0.5);
    panel->water_button()->click();
    ASSERT_TRUE(game().player().water_picking());
    EXPECT_EQ(panel->water_button()->text(), QStringLiteral("💧 选点中(剩3格,点此取消)"));
    // Picking starts with three squares, and each accepted pick takes one off. The short run gives
    // the panel time to update the text without an explicit refresh.
    for (int left : {2, 1}) {
        ASSERT_TRUE(game().player().try_place_water_pick({20 + left, 20}));
        w.engine().run_for(0.26);
        EXPECT_EQ(panel->water_button()->text(), QStringLiteral("💧 选点中(剩%1格,点此取消)").arg(left));
        EXPECT_TRUE(panel->water_button()->isEnabled());
    }
    // The third pick uses up the last square, which ends the picking and starts the cooldown. No
    // time has passed at the refresh, so the full 30 s are shown.
    ASSERT_TRUE(game().player().try_place_water_pick({25, 25}));
    panel->refresh_skills();
    EXPECT_EQ(panel->water_button()->text(), QStringLiteral("💧 冷却中 30s"));
    EXPECT_FALSE(panel->water_button()->isEnabled());

    // One deadline governs both enchantment buttons: 39.5 s left reads 40s on each.
    game().player().set_ready_at(PlayerMode::Cooldown::LapisEnchant, wall_ms() + 39500.0);
    // The swift sneak button depends on a stock of charges kept with the nation, and none left
    // disables it.
    game().nations().set_swift_sneak_charges(game().player().nation(), 0);
    panel->refresh_skills();
    EXPECT_EQ(panel->sharp_button()->text(), QStringLiteral("📖 冷却40s"));
    EXPECT_EQ(panel->protect_button()->text(), QStringLiteral("📖 冷却40s"));
    EXPECT_FALSE(panel->sharp_button()->isEnabled());
    EXPECT_FALSE(panel->swift_sneak_button()->isEnabled());
    EXPECT_EQ(panel->swift_sneak_button()->text(), QStringLiteral("🛡 迅捷潜行 (0/6)"));

    EXPECT_EQ(panel->rain_button()->text(), QStringLiteral("☔ 控制天气(召唤降雨)"));
    panel->rain_button()->click();
    ASSERT_TRUE(w.services().weather().is_raining());
    // The text changes with the click itself; neither a refresh nor a run of the engine comes
    // between.
    EXPECT_EQ(panel->rain_button()->text(), QStringLiteral("☔ 降雨中…"));
    EXPECT_FALSE(panel->rain_button()->isEnabled());
}

TEST_F(PlayPanel, ARefusedSkillLogsItsLineAndAskingWithoutAChoiceAsksNothing) {
    struct Case {
        Faction fid;
        QPushButton* button;
        std::function<void(int)> setup;
        const char* line;
    };
    // The setups make a skill unavailable while its button still looks ready. Where the refusal
    // comes from having no suitable ally or land, no setup is needed.
    auto water_cooling = [this](int) {
        game().player().set_ready_at(PlayerMode::Cooldown::LapisWater, wall_ms() + 5000.0);
    };
    auto lava_cooling = [this](int) {
        game().player().set_ready_at(PlayerMode::Cooldown::CoalLava, wall_ms() + 5000.0);
    };
    auto rain_cooling = [this](int) {
        game().player().set_ready_at(PlayerMode::Cooldown::LapisRain, wall_ms() + 5000.0);
    };
    auto none = [](int) {};
    const Case cases[] = {
        {Faction::Lapis, panel->water_button(), water_cooling, "[游玩模式] 释放水还在冷却中"},
        {Faction::Lapis, panel->rain_button(), rain_cooling,
         "[游玩模式] 控制天气还在冷却中,或者天上正下着雨/Weather自身还没转好"},
        {Faction::Lapis, panel->sharp_button(), none, "[游玩模式] 目前没有可以附魔的盟友"},
        {Faction::Lapis, panel->protect_button(), none, "[游玩模式] 目前没有可以附魔的盟友"},
        {Faction::Lapis, panel->swift_sneak_button(), none, "[游玩模式] 目前没有可以附魔迅捷潜行的盟友"},
        {Faction::Coal, panel->lava_button(), lava_cooling, "[游玩模式] 释放岩浆还在冷却中"},
        {Faction::Emerald, panel->volunteer_button(), none, "[游玩模式] 目前没有正在打仗、可以支援的盟友"},
        // Its only cell stands far from the bedrock.
        {Faction::Purpur, panel->crystal_button(), none,
         "[游玩模式] 末地水晶还在冷却中,或者没有贴着地图边缘基岩的地块可以引爆"},
    };
    int row = 0;
    for (const Case& c : cases) {
        const int n = command(c.fid, {5 + 3 * row++, 12});
        w.engine().run_for(0.5);
        c.setup(n);
        // Throws away the lines logged so far, so the next call returns only what the click adds.
        new_lines();
        // Pressed before any refresh could disable it.
        c.button->click();
        EXPECT_EQ(new_lines(), QStringList{QString::fromUtf8(c.line)}) << c.button->objectName().toStdString();
    }
    // A refused request must not start a cooldown, so both deadlines are still at zero.
    EXPECT_EQ(game().player().ready_at(PlayerMode::Cooldown::LapisEnchant), 0.0);
    EXPECT_EQ(game().player().ready_at(PlayerMode::Cooldown::EmeraldVolunteer), 0.0);
}

TEST_F(PlayPanel, ChoosersKeepTheChosenAllyWhileItStaysListed) {
    const int a = still(w, {30, 30}, Faction::Iron)->nation_id();
    const int b = still(w, {30, 34}, Faction::Gold)->nation_id();
    const int c = still(w, {34, 30}, Faction::Copper)->nation_id();
    const int n = still(w, {10, 10}, Faction::Lapis)->nation_id();
    relate(game(), n, a, Relation::Ally);
    relate(game(), n, b, Relation::Ally);
    game().player().enter(n);
    palette->set_play_mode_ui(true, QStringLiteral("x"));
    QComboBox* allies = panel->lapis_ally_chooser();
    ASSERT_EQ(allies->count(), 2);
    // Picks the second entry, so that keeping the choice cannot be mistaken for falling back to
    // the first.
    allies->setCurrentIndex(1);
    ASSERT_EQ(allies->currentData().toInt(), b);

    relate(game(), n, a, Relation::Neutral);
    // No refresh is called: the panel has to notice the lost ally by itself. The chosen nation
    // moves from index 1 to 0, so the choice has to follow the nation id stored with the entry,
    // not its position.
    w.engine().run_for(2.6);
    ASSERT_EQ(allies->count(), 1);
    EXPECT_EQ(allies->currentData().toInt(), b);
    relate(game(), n, c, Relation::Ally);
    relate(game(), n, b, Relation::War);
    w.engine().run_for(2.5);
    ASSERT_EQ(allies->count(), 1);
    EXPECT_EQ(allies->currentData().toInt(), c);  // the first, once the chosen one is gone

    // The emerald chooser lists only the allies that are fighting someone.
    game().player().exit();
    const int e = still(w, {12, 20}, Faction::Emerald)->nation_id();
    relate(game(), e, a, Relation::Ally);
    relate(game(), e, c, Relation::Ally);
    // Of the two allies only this one is at war, so the other must be left out of the list.
    relate(game(), c, b, Relation::War);
    game().player().enter(e);
    palette->set_play_mode_ui(true, QStringLiteral("y"));
    QComboBox* fighting = panel->emerald_ally_chooser();
    ASSERT_EQ(fighting->count(), 1);
    EXPECT_EQ(fighting->currentData().toInt(), c);
}

TEST_F(PlayPanel, CooldownTextsCountOnWallTimeThroughAPauseAndAtSpeedZero) {
    StructuresRoot structures(game());
    game().cells().set_structures_root(&structures);
    command(Faction::Lapis);
    // The piglin stands on the commanded nation's own square, which is what makes the piglin
    // command available.
    ASSERT_NE(w.grid().spawn_piglin({10, 10}, &structures), nullptr);
    QPushButton* skill = panel->skill_attack_button();
    game().player().set_ready_at(PlayerMode::Cooldown::Ability, wall_ms() + 10000.0);
    game().player().set_ready_at(PlayerMode::Cooldown::Piglin, wall_ms() + 10000.0);
    game().player().set_ready_at(PlayerMode::Cooldown::LapisWater, wall_ms() + 10000.0);
    w.engine().set_paused(true);
    w.engine().run_for(0.3);
    // 9.7 s are left after the paused 0.3 s, which round up to 10.
    EXPECT_EQ(skill->text(), QStringLiteral("⚡ 冷却中 10s"));
    // The speed bar at a stop holds the world, not the wall clock.
    w.engine().set_paused(false);
    w.engine().set_time_scale(0.0);
    w.engine().run_for(2.0);
    // 2.3 s have passed on the wall clock although the world stood still, first by the pause and
    // then by the zero speed. The 7.7 s left read 8s.
    EXPECT_EQ(skill->text(), QStringLiteral("⚡ 冷却中 8s"));
    EXPECT_EQ(panel->water_button()->text(), QStringLiteral("💧 冷却中 8s"));
    EXPECT_FALSE(panel->piglin_command_button()->isEnabled());
    // Brings the total to 11.3 s, past all three deadlines of 10 s.
    w.engine().run_for(9.0);
    EXPECT_EQ(skill->text(), QStringLiteral("⚡ 技能攻击"));
    EXPECT_TRUE(skill->isEnabled());
    EXPECT_EQ(panel->piglin_command_button()->text(), QStringLiteral("🐷 命令猪灵出击"));
    // The structures are local to this test, so the cells must let go of the pointer before they
    // are destroyed.
    game().cells().set_structures_root(nullptr);
}

TEST_F(PlayPanel, ThePiglinCommandShowsOnlyWithAPiglinOnTheNationsLand) {
    StructuresRoot structures(game());
    game().cells().set_structures_root(&structures);
    Country* home = still(w, {8, 8}, Faction::Diamond);
    Country* other = still(w, {20, 8}, Faction::Coal);
    // A piglin elsewhere must not count: this one stands on the other nation's land.
    ASSERT_NE(w.grid().spawn_piglin(other->grid_pos(), &structures), nullptr);
    game().player().enter(home->nation_id());
    palette->set_play_mode_ui(true, QStringLiteral("x"));
    w.engine().run_for(1.1);
    EXPECT_FALSE(shown(panel->piglin_command_card()));

    ASSERT_NE(w.grid().spawn_piglin(home->grid_pos(), &structures), nullptr);
    // The card has to appear through the panel's own refresh, since nothing tells it about the new
    // piglin.
    w.engine().run_for(1.0);
    EXPECT_TRUE(shown(panel->piglin_command_card()));
    EXPECT_EQ(panel->piglin_command_button()->text(), QStringLiteral("🐷 命令猪灵出击"));
    game().player().set_ready_at(PlayerMode::Cooldown::Piglin, wall_ms() + 7300.0);
    w.engine().run_for(1.0);
    // 7.3 s less the 1.0 s just run leaves 6.3 s, rounded up to 7.
    EXPECT_EQ(panel->piglin_command_button()->text(), QStringLiteral("🐷 冷却中 7s"));
    EXPECT_FALSE(panel->piglin_command_button()->isEnabled());

    game().player().exit();
    palette->set_play_mode_ui(false, QString());
    w.engine().run_for(0.3);
    EXPECT_FALSE(shown(panel->piglin_command_card()));
    game().cells().set_structures_root(nullptr);
}
