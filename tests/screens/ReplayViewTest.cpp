/*
 * Tests the replay view against a recording whose every moment is known. The fixture scripts a
 * border war, records it through the world's recorder and keeps its own capture of each moment;
 * the tests then scrub, play or press keys and compare the view with those captures. They also
 * check how the replay shares pausing, the Escape key and the export button with the rest of the
 * screen. The world must stand still while the replay is open and come back with the pause state
 * and speed it had.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "screens/ScreenFixture.h"
#include "ui/PauseMenu.h"
#include "ui/ReplayTimeline.h"
#include "ui/ReplayView.h"
#include "ui/TimeControlBar.h"
#include "world/Chronicle.h"
#include "world/ReplayRecorder.h"
#include "world/WorldEvent.h"

namespace {

// The world screen with a recording scripted moment by moment: the clock
// set by hand, a nation growing and a war moving a border, each moment
// recorded and kept as the world showed it.
class Replay : public ::testing::Test {
protected:
    Replay() {
        s.game().diplomacy().timer().stop();
        // Gold starts with columns 0 to 5 and redstone with 6 to 15. Nine steps hand over columns
        // 6 to 14, so redstone still holds column 15 at the end and both nations last through the
        // recording.
        for (int y = 2; y < 6; ++y) {
            for (int x = 0; x < 6; ++x) s.w.spawn({x, y}, Faction::Gold, 0);
            for (int x = 6; x < 16; ++x) s.w.spawn({x, y}, Faction::Redstone, 1);
        }
        record_at(0.0);
        for (int step = 1; step <= 9; ++step) {
            // Gold takes one more column of redstone's each moment.
            for (int y = 2; y < 6; ++y)
                if (Country* c = s.grid().get_cell({5 + step, y})) c->set_nation_id(0);
            record_at(step * 8.0);
        }
    }
    // The clock has to be set first, since the recorder is given no time of its own. The capture
    // is taken from the same unchanged world, so it can serve as the expected picture of that
    // moment.
    void record_at(double seconds) {
        s.game().clock().set_ms(seconds * 1000.0);
        s.w.services().replay().record();
        moments.emplace_back(seconds, ReplayRecorder::capture(s.game()));
    }
    ReplayView& view() { return *s.screen->replay_view(); }
    Engine& engine() { return s.w.engine(); }
    // A press on the timeline at a moment, as the player's pointer does.
    void press_timeline_at(double time) {
        // x_of() turns a time into a horizontal position, so the test needs no knowledge of the
        // timeline's width or margins.
        ReplayTimeline* t = view().timeline();
        const QPointF at(t->x_of(time), ReplayTimeline::HEIGHT / 2.0);
        send_mouse(t, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        send_mouse(t, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    // Keys go to the widget holding the focus, as they would for a player, and to the screen when
    // nothing has it. Tests using this therefore also check where the replay puts the focus.
    void press_key(int key) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : s.screen.get();
        QTest::keyClick(target, Qt::Key(key));
    }

    WorldScreen s;
    std::vector<std::pair<double, ReplayRaster>> moments;
};

}  // namespace

TEST_F(Replay, OpeningPausesTheWorldAndLeavingPutsItBackAsItWas) {
    struct Case {
        const char* how;
        bool paused_before;
    };
    // Both starting states are tried, because a replay that simply unpaused on closing would pass
    // the running case and fail the paused one.
    for (const Case c : {Case{"running", false}, Case{"paused", true}}) {
        s.screen->speed_bar()->select(4);
        engine().set_paused(c.paused_before);
        const double scale = engine().time_scale();
        const double clock = s.game().clock().ms();
        // Taken before opening, so that the comparison after closing shows whether the replay
        // changed the map. The frame count does the same for the recording itself.
        const ReplayRaster world = ReplayRecorder::capture(s.game());
        const std::size_t frames = s.w.services().replay().frames().size();

        view().replay_button()->click();
        ASSERT_TRUE(view().is_open()) << c.how;
        EXPECT_TRUE(engine().paused());
        EXPECT_TRUE(view().playing());
        EXPECT_TRUE(s.screen->dialog_open());
        s.w.step(2.0);  // the replay plays on real time; the world stands
        EXPECT_NEAR(view().time(), 2.0 * ReplayView::DEFAULT_SPEED, 0.2);
        EXPECT_EQ(s.game().clock().ms(), clock);

        view().close_button()->click();
        EXPECT_FALSE(view().is_open());
        EXPECT_EQ(engine().paused(), c.paused_before) << c.how;
        EXPECT_EQ(engine().time_scale(), scale);
        EXPECT_EQ(s.game().clock().ms(), clock);
        EXPECT_TRUE(ReplayRecorder::capture(s.game()) == world);
        EXPECT_EQ(s.w.services().replay().frames().size(), frames);
        EXPECT_FALSE(s.screen->dialog_open());
    }
}

TEST_F(Replay, ScrubbingShowsEachRecordedMomentOnTheMap) {
    view().open();
    view().pause();
    ASSERT_DOUBLE_EQ(view().end_time(), 72.0);
    for (const auto& [time, want] : moments) {
        // Pressed a little after the moment: that moment shows until the next.
        const double at = std::min(time + 3.0, view().end_time());
        press_timeline_at(at);
        ASSERT_TRUE(view().has_moment());
        EXPECT_TRUE(view().moment() == want) << time;
        EXPECT_NEAR(view().time(), at, 0.5);
        // Where gold's newest column lies, the picture is gold's (on the
        // band's lowest row, below the names).
        const int x = 5 + int(time / 8.0);
        const QRect m = ReplayPainter::map_rect(view().moment(), view().picture().size(), view().layout(), 0);
        const double sq = double(m.width()) / want.width;
        // The raster begins at min_x and min_y, so these are subtracted before scaling; the added
        // half lands in the middle of the cell, away from its edges.
        const QPoint px(m.left() + int((x - want.min_x + 0.5) * sq), m.top() + int((5 - want.min_y + 0.5) * sq));
        // The alpha bits are forced on so that the comparison is between opaque colours.
        EXPECT_EQ(view().picture().pixel(px) | 0xff000000u,
                  ReplayPalette::of_world(s.game(), s.w.services().history(), s.w.services().chronicle()).colour(0))
            << time;
        // Pointing there names the holder of that moment.
        send_mouse(view().map(), QEvent::MouseMove, px, Qt::NoButton, Qt::NoButton);
        EXPECT_TRUE(view().hover_label()->text().contains(s.game().get_nation_display_name(0)))
            << view().hover_label()->text().toStdString();
    }
    EXPECT_FALSE(view().playing());
    // The loop ended at 72 seconds, which is one minute and twelve.
    EXPECT_TRUE(view().time_label()->text().startsWith(QStringLiteral("01:")));
    // A drag holds the playback and gives it back when let go.
    view().play();
    ReplayTimeline* t = view().timeline();
    send_mouse(t, QEvent::MouseButtonPress, QPointF(t->x_of(10.0), 10), Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(view().playing());
    send_mouse(t, QEvent::MouseMove, QPointF(t->x_of(40.0), 10), Qt::NoButton, Qt::LeftButton);
    // Index 5 is the moment recorded at 40 seconds, where the pointer was dragged.
    EXPECT_TRUE(view().moment() == moments[5].second);
    send_mouse(t, QEvent::MouseButtonRelease, QPointF(t->x_of(40.0), 10), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(view().playing());
}

TEST_F(Replay, PlaysAtItsSpeedUntilTheEndAndShowsTheNewsOfTheMoment) {
    s.game().clock().set_ms(20000.0);
    s.publish(WorldEvent::relation_changed(0, 1, Relation::War, Relation::Neutral, RelationCause::Player));
    // The clock goes back to the recording's end after the war was published at an earlier time,
    // so that opening finds the full 72 seconds.
    s.game().clock().set_ms(72000.0);
    const double war_at = s.w.services().chronicle().entries().back().time_ms / 1000.0;
    view().open();
    EXPECT_DOUBLE_EQ(view().time(), 0.0);
    // Not every number is a valid speed: 3 is refused, while 1 and 256 are accepted.
    EXPECT_FALSE(view().set_speed(3));
    ASSERT_TRUE(view().set_speed(1));
    view().advance(4.0);
    EXPECT_DOUBLE_EQ(view().time(), 4.0);
    EXPECT_TRUE(view().moment() == moments[0].second);
    ASSERT_TRUE(view().set_speed(256));
    // One second at this speed would lead from 4 to 260, far past the end, so the time must stop
    // at 72 and playback with it.
    view().advance(1.0);
    EXPECT_DOUBLE_EQ(view().time(), view().end_time());
    EXPECT_FALSE(view().playing());
    EXPECT_TRUE(view().moment() == moments.back().second);
    // Playing again from the end starts over.
    view().play();
    EXPECT_DOUBLE_EQ(view().time(), 0.0);

    // The war shows as a mark and, at its moment, as a caption.
    ASSERT_EQ(view().timeline()->marks().size(), 1u);
    EXPECT_EQ(view().timeline()->marks()[0].kind, ReplayTimeline::MarkKind::War);
    // Slowed down again before the captions are checked, as their minimum stay is counted in game
    // seconds.
    ASSERT_TRUE(view().set_speed(1));
    view().seek(war_at + 1.0);
    ASSERT_EQ(view().captions().size(), 1);
    EXPECT_TRUE(view().captions()[0].contains(QStringLiteral("宣战"))) << view().captions()[0].toStdString();
    view().seek(war_at + ReplayView::CAPTION_MIN_GAME_SECONDS + 1.0);
    EXPECT_TRUE(view().captions().isEmpty());
}

TEST_F(Replay, EscapeClosesTheReplayAndNotThePauseMenuWhichItThenOpensAgain) {
    view().open();
    press_key(Qt::Key_Space);
    EXPECT_FALSE(view().playing());
    // Playback was paused while still at the start, so the time can only have moved through the
    // key.
    press_key(Qt::Key_Right);
    EXPECT_GT(view().time(), 0.0);
    press_key(Qt::Key_Escape);
    EXPECT_FALSE(view().is_open());
    EXPECT_FALSE(s.screen->pause_menu()->is_open());
    EXPECT_FALSE(engine().paused());
    press_key(Qt::Key_Escape);
    EXPECT_TRUE(s.screen->pause_menu()->is_open());
}

TEST_F(Replay, APanelOpenedOverTheReplayHasTheCancelKeyFirst) {
    // Stands in for any panel laid over the replay. Its key handler does not ignore the event, so
    // Qt does not pass the key on to the view beneath, and hiding itself clears the way for the
    // next Escape.
    struct Over : QWidget {
        using QWidget::QWidget;
        int escapes = 0;
        void keyPressEvent(QKeyEvent* e) override {
            if (e->key() == Qt::Key_Escape) ++escapes, hide();
        }
    };
    view().open();
    auto* over = new Over(&view());
    over->setGeometry(view().rect());
    over->show();
    // The test does not focus the panel itself, yet this first Escape must land there.
    press_key(Qt::Key_Escape);
    EXPECT_EQ(over->escapes, 1);
    EXPECT_TRUE(view().is_open());
    EXPECT_FALSE(s.screen->pause_menu()->is_open());
    press_key(Qt::Key_Escape);
    EXPECT_FALSE(view().is_open());
    EXPECT_EQ(over->escapes, 1);
}

TEST_F(Replay, ThePauseMenuHandsItsPauseToTheReplay) {
    PauseMenu* menu = s.screen->pause_menu();
    menu->_open_pause();
    ASSERT_TRUE(engine().paused());
    menu->replay_button()->click();
    EXPECT_FALSE(menu->is_open());
    EXPECT_TRUE(view().is_open());
    s.w.step(1.0);  // the menu's exit does not start the world under the replay
    EXPECT_TRUE(engine().paused());
    press_key(Qt::Key_Escape);
    EXPECT_FALSE(view().is_open());
    // The world was running before the menu opened, and that is the state to return to, not the
    // menu's own pause.
    EXPECT_FALSE(engine().paused());
}

TEST_F(Replay, TheExportButtonShowsAndAsksForTheExport) {
    // The world screen's export dialog listens.
    QSignalSpy asked(&view(), &ReplayView::export_requested);
    view().open();
    ASSERT_TRUE(view().export_button()->isVisibleTo(view().panel()));
    view().export_button()->click();
    EXPECT_EQ(asked.count(), 1);
    EXPECT_FALSE(view().playing());
}

TEST(ReplayView, AWorldWithNothingRecordedOpensEmptyAndCloses) {
    WorldScreen s;
    ReplayView& view = *s.screen->replay_view();
    view.open();
    EXPECT_TRUE(view.is_open());
    EXPECT_FALSE(view.has_moment());
    EXPECT_FALSE(view.playing());
    // With no frames there is nothing to play, so asking for it must leave the view stopped, even
    // after time passes.
    view.play();
    view.advance(1.0);
    EXPECT_FALSE(view.playing());
    EXPECT_TRUE(view.findChild<QLabel*>("replay_empty")->isVisibleTo(view.map()));
    view.close_view();
    EXPECT_FALSE(s.w.engine().paused());
}
