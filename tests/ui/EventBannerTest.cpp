/*
 * Checks how the event banner turns world events into headlines on screen, a history and a queue.
 * A test publishes an event, and the banner handles it within that call, so history and queue can
 * be read at once without running a frame. What follows, such as the end of a headline's stay, the
 * slide-out and the next headline, happens only as the test advances the engine, so times can be
 * stated exactly and cost no waiting.
 */
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "screens/ScreenFixture.h"
#include "ui/EventBanner.h"
#include "ui/UiServices.h"
#include "ui/WidgetFx.h"
#include "world/WorldEvents.h"

namespace {

// A banner on a shown 1280 x 800 screen; the world's events are raised by
// hand.
class Banner : public ::testing::Test {
protected:
    Banner() {
        ui = std::make_unique<UiServices>(w.engine(), w.services().resources(), sounds.factory());
        screen.resize(1280, 800);
        // The screen owns the banner as its parent; the raw pointer is only for access.
        banner = new EventBanner(w.game(), *ui, &screen);
        screen.show();
    }

    GameManager& game() { return w.game(); }
    void publish(const WorldEvent& e) { w.services().events().publish(e); }
    // The text of the banner on screen, if one is.
    std::optional<QString> shown() {
        // isVisible is true only if the ancestors are visible too, which is why the constructor
        // shows the screen.
        QWidget* b = banner->current_banner();
        if (!b || !b->isVisible()) return std::nullopt;
        return b->findChild<QLabel*>("event_banner_text")->text();
    }
    int clicks() const { return sounds.count("click.wav"); }
    double scale(QWidget* widget) {
        const WidgetFx* fx = WidgetFx::find(widget);
        return fx ? fx->scale_x() : 1.0;
    }

    // Members are destroyed in reverse order: the screen goes first and takes the banner with it,
    // then the services, and the world they use goes last.
    WorldFixture w;
    SoundLog sounds;
    std::unique_ptr<UiServices> ui;
    QWidget screen;
    EventBanner* banner = nullptr;
};

}  // namespace

TEST_F(Banner, RelationChangesThatMakeNews) {
    game().nations().set_name(3, QStringLiteral("青金联邦"));
    game().nations().set_name(7, QStringLiteral("红石王国"));
    struct Case {
        Relation new_rel, old_rel;
        QString text;  // empty: no banner
        QColor colour;
    };
    const std::vector<Case> cases = {
        {Relation::War, Relation::Neutral, "⚔ 青金联邦 对 红石王国 宣战了", EventBanner::WAR_COLOR},
        {Relation::War, Relation::Unknown, "⚔ 青金联邦 对 红石王国 宣战了", EventBanner::WAR_COLOR},
        {Relation::Ally, Relation::Neutral, "🤝 青金联邦 与 红石王国 结盟了", EventBanner::ALLY_COLOR},
        {Relation::Neutral, Relation::War, "🕊 青金联邦 与 红石王国 结束了战争",
         EventBanner::PEACE_COLOR},
        {Relation::Neutral, Relation::Unknown, "", {}},
        {Relation::Neutral, Relation::Ally, "", {}},
    };
    for (const Case& c : cases) {
        // The history is not cleared between cases, so each case is judged by growth: one entry
        // for news, none for silence.
        const std::size_t before = banner->history().size();
        publish(WorldEvent::relation_changed(3, 7, c.new_rel, c.old_rel, RelationCause::None));
        if (c.text.isEmpty()) {
            EXPECT_EQ(banner->history().size(), before)
                << relation_key(c.new_rel).toStdString() << relation_key(c.old_rel).toStdString();
            continue;
        }
        ASSERT_EQ(banner->history().size(), before + 1) << relation_key(c.new_rel).toStdString();
        EXPECT_EQ(banner->history().back().text, c.text);
        EXPECT_EQ(banner->history().back().color, c.colour);
    }
    // The names are read in the order the notification gives the nations.
    publish(WorldEvent::relation_changed(7, 3, Relation::War, Relation::Neutral, RelationCause::None));
    EXPECT_EQ(banner->history().back().text, "⚔ 红石王国 对 青金联邦 宣战了");

    // A name is shown as typed, never read as markup.
    game().nations().set_name(3, QStringLiteral("<b>青金</b>"));
    publish(WorldEvent::relation_changed(3, 7, Relation::Ally, Relation::Neutral, RelationCause::None));
    EXPECT_EQ(banner->history().back().text, "🤝 <b>青金</b> 与 红石王国 结盟了");
    // No frame has run, so the banner on screen is still the first case's and the later ones wait;
    // only the label's format is checked here, not its text.
    EXPECT_EQ(banner->current_banner()->findChild<QLabel*>("event_banner_text")->textFormat(), Qt::PlainText);
}

TEST_F(Banner, FirstContactInNeutralityIsSilentAndItsLaterPeaceIsNews) {
    game().register_nation(0, Faction::Diamond);
    game().register_nation(1, Faction::Coal);
    game().diplomacy().set_relation(0, 1, Relation::Neutral);
    EXPECT_TRUE(banner->history().empty());
    EXPECT_FALSE(banner->showing());
    game().diplomacy().set_relation(0, 1, Relation::War);
    // The same call as the silent one above, but now it ends a war, so it makes a second entry.
    game().diplomacy().set_relation(0, 1, Relation::Neutral);
    ASSERT_EQ(banner->history().size(), 2u);
    EXPECT_TRUE(banner->history()[0].text.startsWith("⚔ "));
    EXPECT_EQ(banner->history()[1].text,
              "🕊 " + game().get_nation_display_name(0) + " 与 " + game().get_nation_display_name(1) + " 结束了战争");
}

TEST_F(Banner, FallenNationsCivilWarAndClearedPortals) {
    game().nations().set_name(4, QStringLiteral("铜之共和国"));
    // Nation 9 is given no name here; the headline uses the name carried by the event, while the
    // crisis below looks up nation 4 in the game.
    publish(WorldEvent::nation_eliminated(9, Faction::None, QStringLiteral("煤炭部落")));
    publish(WorldEvent::crisis_started(2, 4, 12, QStringLiteral("铁块国家内乱")));
    publish(WorldEvent::portals_cleared(3));
    ASSERT_EQ(banner->history().size(), 3u);
    EXPECT_EQ(banner->history()[0].text, "💀 煤炭部落 灭国了");
    EXPECT_EQ(banner->history()[0].color, EventBanner::ELIMINATED_COLOR);
    EXPECT_EQ(banner->history()[1].text, "⚡ 铁块国家内乱,铜之共和国 趁乱吞并了12格领土!");
    EXPECT_EQ(banner->history()[1].color, EventBanner::CIVIL_WAR_COLOR);
    EXPECT_EQ(banner->history()[2].text, "🌀 清除了地图上全部传送门(共3对)");
    EXPECT_EQ(banner->history()[2].color, EventBanner::PORTALS_COLOR);
}

TEST_F(Banner, TimeStampsReadMinutesAndSecondsOfTheSimulatedClock) {
    struct Case {
        double ms;
        const char* text;
    };
    // Fractions of a second are cut, not rounded: 59,999 ms reads 00:59. Minutes do not roll over
    // into hours, so 125 minutes and 7 seconds reads 125:07.
    for (const Case& c : {Case{0, "00:00"}, Case{59'999, "00:59"}, Case{61'000, "01:01"},
                          Case{(62 * 60 + 5) * 1000.0 + 999, "62:05"}, Case{(125 * 60 + 7) * 1000.0, "125:07"}})
        EXPECT_EQ(EventBanner::format_time_stamp(c.ms), c.text) << c.ms;

    game().clock().set_ms((62 * 60 + 5) * 1000.0);
    publish(WorldEvent::portals_cleared(1));
    EXPECT_EQ(banner->history().back().time_stamp, "62:05");
}

TEST_F(Banner, EventsOfOneFrameShowOneAfterAnotherInArrivalOrder) {
    for (int i = 1; i <= 5; ++i) publish(WorldEvent::portals_cleared(i));
    EXPECT_EQ(banner->queued(), 4);
    struct Shown {
        QString text;
        double at;
    };
    // The first banner must be up as soon as it is published, since the optional is read before a
    // frame has run.
    std::vector<Shown> seen{{*shown(), 0.0}};
    // Five banners at 4.3 s each take 21.5 s, so 25 s of frames leave time to see the screen empty
    // at the end.
    for (int frame = 0; frame < 60 * 25; ++frame) {
        w.engine().advance(1.0 / 60.0);
        const auto now = shown();
        // A change of text marks a new banner, which works because the five texts differ; frames
        // with no banner are passed over.
        if (now && *now != seen.back().text) seen.push_back({*now, w.engine().real_time()});
    }
    ASSERT_EQ(seen.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(seen[i].text, QString("🌀 清除了地图上全部传送门(共%1对)").arg(i + 1));
        // Each stays 4 s of real time, then takes 0.3 s to slide out.
        if (i > 0) {
            EXPECT_NEAR(seen[i].at - seen[i - 1].at, EventBanner::DISPLAY_TIME + 0.3, 2.0 / 60.0);
        }
    }
    EXPECT_EQ(shown(), std::nullopt);
    EXPECT_FALSE(banner->showing());

    // Showing starts again with the next event.
    publish(WorldEvent::nation_eliminated(1, Faction::None, "X"));
    EXPECT_EQ(shown(), "💀 X 灭国了");
}

TEST_F(Banner, ClearingDropsTheShownAndWaitingBannersEvenMidExit) {
    for (int i = 1; i <= 3; ++i) publish(WorldEvent::portals_cleared(i));
    // The first is sliding out when the banners are cleared.
    w.engine().run_for(EventBanner::DISPLAY_TIME + 0.1);
    // At 4.1 s the exit has 0.2 s left to run, and two more banners are waiting.
    banner->clear_banners();
    EXPECT_EQ(shown(), std::nullopt);
    EXPECT_EQ(banner->queued(), 0);
    EXPECT_EQ(banner->history().size(), 3u);
    // The old exit does not cut short the next banner.
    publish(WorldEvent::nation_eliminated(1, Faction::None, "X"));
    // 3.9 s is far past the 0.2 s the old exit had left, so a callback surviving from it would
    // have taken this banner down by now.
    w.engine().run_for(EventBanner::DISPLAY_TIME - 0.1);
    EXPECT_EQ(shown(), "💀 X 灭国了");
    w.engine().run_for(0.5);
    EXPECT_EQ(shown(), std::nullopt);
}

TEST_F(Banner, BannersRunOnRealTimeThroughAPause) {
    publish(WorldEvent::portals_cleared(1));
    publish(WorldEvent::portals_cleared(2));
    w.engine().set_paused(true);
    w.engine().set_time_scale(0.0);
    // 4.35 s is just past the first banner's 4.3 s, so the second is up only if stopped game time
    // is ignored.
    w.engine().run_for(EventBanner::DISPLAY_TIME + 0.35);
    EXPECT_EQ(shown(), "🌀 清除了地图上全部传送门(共2对)");
}

TEST_F(Banner, HistoryKeepsTheLatestThreeHundred) {
    // One event over the limit: entry 1 is dropped and 2 becomes the front. Of the 301 banners one
    // is on screen, which leaves 300 in the queue.
    for (int i = 1; i <= EventBanner::MAX_HISTORY + 1; ++i) publish(WorldEvent::portals_cleared(i));
    ASSERT_EQ(banner->history().size(), static_cast<std::size_t>(EventBanner::MAX_HISTORY));
    EXPECT_EQ(banner->history().front().text, "🌀 清除了地图上全部传送门(共2对)");
    EXPECT_EQ(banner->history().back().text, "🌀 清除了地图上全部传送门(共301对)");
    // The queue itself has no limit.
    EXPECT_EQ(banner->queued(), EventBanner::MAX_HISTORY);
}

TEST_F(Banner, TheHistoryButtonAsksForTheHistoryListAndPulsesAtNews) {
    QPushButton* button = banner->history_button();
    EXPECT_EQ(button->text(), "📜");
    EXPECT_EQ(button->size(), QSize(40, 40));
    int asked = 0;
    QObject::connect(banner, &EventBanner::history_requested, [&] { ++asked; });
    button->click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(clicks(), 1);

    publish(WorldEvent::portals_cleared(1));
    w.engine().run_for(0.1);
    EXPECT_GT(scale(button), 1.05);
    w.engine().run_for(1.0);
    EXPECT_NEAR(scale(button), 1.0, 1e-6);
}

TEST_F(Banner, ThePointerPassesEverywhereButTheButton) {
    publish(WorldEvent::portals_cleared(1));
    w.engine().run_for(0.5);
    QWidget* toast = banner->current_banner();
    ASSERT_NE(toast, nullptr);
    EXPECT_NEAR(QRectF(toast->geometry()).center().x(), 640, 0.5);
    EXPECT_LT(toast->geometry().top(), 80);
    // Neither the banner nor the layer takes a click on the banner or the world.
    EXPECT_EQ(screen.childAt(toast->geometry().center()), nullptr);
    // childAt skips widgets that are transparent to the mouse, so null means nothing above the
    // screen would take the click.
    EXPECT_EQ(screen.childAt(QPoint(640, 400)), nullptr);
    QPushButton* button = banner->history_button();
    EXPECT_EQ(screen.childAt(button->mapTo(&screen, button->rect().center())), button);
}
