/*
 * Checks the ending reached when Lapis and Redstone are the last nations and their peace setting
 * is on. The fixture sets up that world, swaps the music for a recorder and notes scene changes;
 * the tests then advance the engine by hand and compare the card, the pause, the music and the
 * scene at moments just before and after each deadline. The last test builds the card alone, with
 * no resources to load.
 */
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "screens/ScreenFixture.h"
#include "ui/EndingOverlay.h"
#include "ui/SceneTransition.h"
#include "ui/TextureCache.h"
#include "ui/WidgetFx.h"
#include "world/Country.h"
#include "world/Settings.h"

namespace {

// Writes down what the ending's music was asked to do.
struct MusicLog {
    std::vector<QString> events;
    // The voices write into this object through a reference, so it must stay in place and outlive
    // them.
    EndingOverlay::VoiceFactory factory() {
        return [this] { return std::make_unique<Voice>(*this); };
    }
    struct Voice : EndingVoice {
        explicit Voice(MusicLog& l) : log(l) {}
        void play(const QString& path) override { log.events.push_back("play " + path); }
        void stop() override { log.events.push_back("stop"); }
        MusicLog& log;
    };
};

class Ending : public ::testing::Test, public WorldScreen {
protected:
    Ending() {
        // Has to be set before the ending fires, since the card gets its voice from here.
        screen->ending_voices = music.factory();
        QObject::connect(scenes.get(), &SceneManager::scene_changed, [this](SceneId id) { changes.push_back(id); });
        w.settings().set_lapis_redstone_peace(true);
        lapis = game().place_new_country_at({5, 5}, Faction::Lapis);
        redstone = game().place_new_country_at({30, 30}, Faction::Redstone);
        // With their timers stopped the two nations do not act on their own ticks while a test
        // lets time run.
        lapis->tick_timer().stop();
        redstone->tick_timer().stop();
    }
    // The card stops its music as it goes; the recorder must outlive it.
    ~Ending() override { screen.reset(); }
    // Runs the check directly instead of waiting for a tick. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void trigger() {
        game().crises().check_lapis_redstone_ending();
        ASSERT_NE(screen->ending_overlay(), nullptr);
    }
    double card_opacity() { return WidgetFx::of(screen->ending_overlay())->opacity(); }

    MusicLog music;
    std::vector<SceneId> changes;
    Country* lapis = nullptr;
    Country* redstone = nullptr;
};

}  // namespace

TEST_F(Ending, TheCardPausesTheGameShowsForTenSecondsAndGoesToTheTitle) {
    trigger();
    EndingOverlay* card = screen->ending_overlay();
    EXPECT_TRUE(w.engine().paused());
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->geometry(), screen->rect());
    EXPECT_EQ(music.events, std::vector<QString>{"play " + w.services().resources().path(EndingOverlay::MUSIC)});
    ASSERT_NE(card->picture(), nullptr);
    EXPECT_EQ(card->picture()->pixmap().width(), EndingOverlay::COLUMN_WIDTH);
    EXPECT_EQ(card->title()->text(), "你我终究重逢");
    EXPECT_EQ(card->text()->text(), "太阳渐渐升起,青金石与红石终于在一起了,这一次他们不会是分开……");
    // On top of every control, taking the clicks meant for the world.
    EXPECT_EQ(screen->childAt(QPoint(20, 20)), card);
    EXPECT_EQ(screen->childAt(QPoint(1270, 790)), card);

    // It fades in and counts down although the game is paused.
    EXPECT_DOUBLE_EQ(card_opacity(), 0.0);
    w.engine().run_for(1.0);
    EXPECT_DOUBLE_EQ(card_opacity(), 1.0);
    const double sim_before = game().clock().ms();
    // 9.9 seconds in all, just short of the ten; the 0.2 below crosses it.
    w.engine().run_for(8.9);
    // The simulation clock stands still while the card's own countdown goes on.
    EXPECT_EQ(game().clock().ms(), sim_before);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(w.engine().paused());

    w.engine().run_for(0.2);
    EXPECT_EQ(music.events.back(), "stop");
    EXPECT_FALSE(w.engine().paused());
    EXPECT_EQ(changes, std::vector<SceneId>{SceneId::Title});
}

TEST_F(Ending, WithAWindowTheTitleComesBehindAFadeAndTheSpeedBarShortensTheCard) {
    ui->transition().attach(&host, scenes.get());
    w.engine().set_time_scale(2.0);
    trigger();
    // At double speed the ten seconds last five: 4.9 gives 9.8, and 0.2 more gives 10.2.
    w.engine().run_for(4.9);
    EXPECT_FALSE(ui->transition().is_running());
    w.engine().run_for(0.2);
    EXPECT_TRUE(ui->transition().is_running());
    EXPECT_FALSE(w.engine().paused());
    // The fade has begun and the game is no longer paused, but the scene changes only partway
    // through the fade.
    EXPECT_TRUE(changes.empty());
    w.engine().run_for(0.45);
    EXPECT_EQ(changes, std::vector<SceneId>{SceneId::Title});
}

TEST_F(Ending, TheDiplomacyTickFiresTheEndingOnceWhenOnlyLapisAndRedstoneRemain) {
    Country* third = game().place_new_country_at({15, 15}, Faction::Coal);
    third->tick_timer().stop();
    // No direct check here: the engine has to reach it by itself, and a living third nation holds
    // the ending back.
    w.engine().run_for(8.1);
    EXPECT_EQ(screen->ending_overlay(), nullptr);
    third->die();
    w.engine().run_for(8.1);
    ASSERT_NE(screen->ending_overlay(), nullptr);
    // The log line is counted because a repeated ending would show there even with one card on
    // screen.
    EXPECT_EQ(w.log().lines_starting(QStringLiteral("[结局]")).size(), 1);
}

TEST(EndingCard, MissingPictureAndMusicAreLeftOut) {
    QTemporaryDir empty;
    Engine engine;
    Resources resources(empty.path());
    TextureCache textures(resources);
    QWidget host;
    host.resize(800, 600);
    int voices = 0;
    EndingOverlay card(engine, resources, textures, &host, [&] {
        ++voices;
        return std::unique_ptr<EndingVoice>();
    });
    card.begin();
    EXPECT_EQ(card.picture(), nullptr);
    // The factory is not even asked for a voice when the music file is missing, so its null result
    // never comes into play.
    EXPECT_EQ(voices, 0);
    EXPECT_FALSE(card.music_playing());
    EXPECT_EQ(card.title()->text(), EndingOverlay::title_text());
}
