/*
 * Drives custom events from the request to the closed popup: the wait in game time, the popup's
 * layout and fades, stacking over other widgets, and clean-up when the screen goes. Most tests
 * emit the right panel's signal and run the engine by hand, so a delay ends at a known step; one
 * goes through the form itself. The last test stands apart and checks the real video player's
 * error line without a world screen.
 */
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMediaPlayer>
#include <QPushButton>
#include <QStackedLayout>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "screens/ScreenFixture.h"
#include "ui/CustomEventForm.h"
#include "ui/CustomEventPopup.h"
#include "ui/EventVideoPlayer.h"
#include "ui/PauseMenu.h"
#include "ui/RightPanel.h"
#include "ui/ToggleSwitch.h"
#include "ui/WidgetFx.h"

namespace {

// A world screen whose event videos are stand-ins that remember their file.
class Events : public ::testing::Test {
protected:
    Events() {
        s.screen->custom_event_videos = [this](const QString& path, QWidget* parent) {
            auto* v = new QWidget(parent);
            v->setObjectName("fake_video");
            videos.push_back(path);
            return v;
        };
    }
    Main& main() { return *s.screen; }
    Engine& engine() { return s.w.engine(); }
    void request(const QString& title, double delay, const QImage& image = {}, const QString& video = {},
                 const QString& caption = {}) {
        // Enters where the form hands over to the screen. The signal takes the caption second,
        // while this helper puts it last so that most calls can leave it out.
        emit main().right_panel()->custom_event_requested(title, caption, image, video, delay);
    }
    std::vector<CustomEventPopup*> popups() { return main().custom_event_popups(); }
    CustomEventPopup* top() {
        auto all = popups();
        // The list runs from oldest to newest, so the last one is the popup on top.
        return all.empty() ? nullptr : all.back();
    }
    // The widgets of the screen, bottom to top, that are on show.
    QWidget* highest_shown_child() {
        QWidget* out = nullptr;
        // Qt keeps child widgets in stacking order and raise() moves one to the end, so the last
        // visible child is the highest.
        for (QObject* c : main().children())
            if (auto* w = qobject_cast<QWidget*>(c); w && w->isVisible()) out = w;
        return out;
    }
    void press(QWidget* target, QPoint at, Qt::MouseButton b = Qt::LeftButton) {
        send_mouse(target, QEvent::MouseButtonPress, at, b, b);
        // The buttons state of a release no longer holds the released button, hence NoButton.
        send_mouse(target, QEvent::MouseButtonRelease, at, b, Qt::NoButton);
    }
    // deleteLater() takes effect when its event is handled. No event loop runs in these tests, so
    // the events are sent by hand.
    void flush_deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    WorldScreen s;
    std::vector<QString> videos;
};

QImage picture(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::green);
    return img;
}

}  // namespace

TEST_F(Events, TheWaitFollowsTheSpeedBarAndGoesOnThroughThePause) {
    request("A", 2.9);
    engine().run_for(2.8);
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(main().pending_custom_events(), 1u);
    // 2.8 + 0.15 = 2.95 s, just past the wait of 2.9 s.
    engine().run_for(0.15);
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(main().pending_custom_events(), 0u);

    // Speed 0 holds the wait; the pause does not.
    request("B", 1.0);
    engine().set_time_scale(0.0);
    engine().run_for(5.0);
    EXPECT_EQ(popups().size(), 1u);
    engine().set_time_scale(1.0);
    engine().set_paused(true);
    engine().run_for(1.05);
    EXPECT_EQ(popups().size(), 2u);

    // Double speed halves it; no delay at all comes with the next frame.
    engine().set_paused(false);
    engine().set_time_scale(2.0);
    request("C", 2.0);
    // At double speed 1.05 s of running counts as 2.1 s, enough for the wait of 2.0 s.
    engine().run_for(1.05);
    EXPECT_EQ(popups().size(), 3u);
    request("D", 0.0);
    engine().run_for(1.0 / 60);
    EXPECT_EQ(popups().size(), 4u);
}

TEST_F(Events, ThePopupCoversTheScreenWithTheCardInTheMiddle) {
    request("大战爆发", 0.0, picture(16, 16), {}, "两国开战了");
    engine().run_for(0.05);
    CustomEventPopup* p = top();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->geometry(), main().rect());
    EXPECT_EQ(p->backdrop()->geometry(), p->rect());
    EXPECT_GE(p->card()->width(), 380);
    EXPECT_EQ(p->card()->geometry().center().x(), main().rect().center().x());
    // Whole pixels cannot centre an odd height exactly in an even one, so one pixel of play is
    // allowed.
    EXPECT_NEAR(p->card()->geometry().center().y(), main().rect().center().y(), 1);
    EXPECT_EQ(p->title_label()->text(), QStringLiteral("大战爆发"));
    EXPECT_TRUE(p->title_label()->wordWrap());
    ASSERT_NE(p->picture(), nullptr);
    EXPECT_GE(p->picture()->height(), 140);
    // A small texture grows to fit, proportions kept.
    const QSize shown = p->picture()->pixmap().size();
    // The source is square, so equal sides show that the scaling kept its proportions.
    EXPECT_EQ(shown.width(), shown.height());
    EXPECT_GT(shown.width(), 16);
    EXPECT_EQ(p->caption_label()->text(), QStringLiteral("两国开战了"));
    EXPECT_EQ(p->hint()->text(), QStringLiteral("点击关闭"));
    EXPECT_EQ(p->video(), nullptr);

    // It comes in: the backdrop fades up in 0.22 s, the card in 0.3 s.
    EXPECT_LT(WidgetFx::of(p->backdrop())->opacity(), 0.5);
    // With the 0.05 s above this makes 0.4 s, past the end of both fades.
    engine().run_for(0.35);
    EXPECT_DOUBLE_EQ(WidgetFx::of(p->backdrop())->opacity(), 1.0);
    EXPECT_DOUBLE_EQ(WidgetFx::of(p->card())->opacity(), 1.0);
    EXPECT_DOUBLE_EQ(WidgetFx::of(p->card())->scale_x(), 1.0);

    // No caption, no picture: only the title and the hint.
    request("空", 0.0);
    // The first popup is still open below; top() now means the new one.
    engine().run_for(0.05);
    EXPECT_EQ(top()->caption_label(), nullptr);
    EXPECT_EQ(top()->picture(), nullptr);

    // A caption of thousands of characters scrolls; the card stays on screen.
    request("长", 0.0, picture(300, 300), {}, QString(4000, QChar(0x5b57)));
    engine().run_for(0.4);
    EXPECT_LE(top()->card()->height(), main().height());
    EXPECT_GE(top()->card()->y(), 0);
    // A label taller than the widget around it shows that the text kept its full height and has
    // something to scroll, instead of being squeezed to fit.
    EXPECT_GT(top()->caption_label()->height(), top()->caption_label()->parentWidget()->height());
}

TEST_F(Events, AVideoWinsOverThePicture) {
    request("V", 0.0, picture(10, 10), "/videos/clip.ogv");
    engine().run_for(0.05);
    // Comparing the whole list also proves that the video was made once.
    ASSERT_EQ(videos, std::vector<QString>{"/videos/clip.ogv"});
    CustomEventPopup* p = top();
    ASSERT_NE(p->video(), nullptr);
    EXPECT_EQ(p->video()->objectName(), QStringLiteral("fake_video"));
    EXPECT_GE(p->video()->width(), 320);
    EXPECT_GE(p->video()->height(), 180);
    EXPECT_EQ(p->picture(), nullptr);
}

TEST_F(Events, ABackdropPressClosesAndCardPressesDoNothing) {
    request("A", 0.0);
    engine().run_for(0.4);
    // QPointer turns null when the popup is destroyed, which the end of the test relies on; a
    // plain pointer would dangle there.
    QPointer<CustomEventPopup> p = top();
    // Counted from here, so sounds played earlier do not matter.
    const int closes = s.sounds.count("panel_close.wav");

    press(p->card(), QPoint(20, 20));
    press(p->backdrop(), QPoint(5, 5), Qt::RightButton);
    EXPECT_FALSE(p->closing());

    press(p->backdrop(), QPoint(5, 5));
    EXPECT_TRUE(p->closing());
    EXPECT_EQ(s.sounds.count("panel_close.wav"), closes + 1);
    // A second press while it goes changes nothing.
    press(p->backdrop(), QPoint(5, 5));
    EXPECT_EQ(s.sounds.count("panel_close.wav"), closes + 1);
    // The popup stays alive while it animates out, so time has to run before its deletion can be
    // flushed.
    engine().run_for(0.2);
    flush_deletes();
    EXPECT_TRUE(p.isNull());
    EXPECT_TRUE(popups().empty());
}

TEST_F(Events, PopupsStayAboveEveryPanelTheNewestHighest) {
    request("first", 0.0);
    // Both have no delay, so the order of the requests decides which one is newer.
    request("second", 0.0);
    engine().run_for(0.05);
    ASSERT_EQ(popups().size(), 2u);
    CustomEventPopup* second = popups()[1];
    EXPECT_EQ(second->title_label()->text(), QStringLiteral("second"));
    EXPECT_EQ(highest_shown_child(), second);

    // A panel opening later, or one made later, still stands below.
    main().pause_menu()->_open_pause();
    EXPECT_EQ(highest_shown_child(), second);
    // Qt puts a new child above its siblings, so the popups have to be raised again after this one
    // arrives.
    auto* late = new QLabel("late", &main());
    late->show();
    EXPECT_EQ(highest_shown_child(), second);
    EXPECT_EQ(popups()[0]->title_label()->text(), QStringLiteral("first"));

    // The popups keep working while the menu has paused the game.
    ASSERT_TRUE(engine().paused());
    press(second->backdrop(), QPoint(5, 5));
    engine().run_for(0.2);
    flush_deletes();
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(highest_shown_child(), popups()[0]);
}

TEST_F(Events, LeavingTheScreenDropsPendingEvents) {
    // What the world keeps waiting on with no screen at all.
    s.screen.reset();
    // The world runs timers of its own, so the count to return to is measured, not taken as zero.
    const std::size_t without_screen = engine().scheduler().live_timers();

    // The new screen shares the same engine, which outlives it; a timer it left behind would still
    // be running there.
    s.screen = std::make_unique<Main>(s.w.services(), *s.ui, *s.scenes);
    request("later", 5.0);
    request("now", 0.0);
    engine().run_for(0.05);
    // The event without delay has fired by now, leaving the 5 s one as the single wait.
    ASSERT_EQ(main().pending_custom_events(), 1u);
    s.screen.reset();
    // A wait left behind would fire on a screen that is gone.
    ASSERT_EQ(engine().scheduler().live_timers(), without_screen);

    // Back on the world, the old event never turns up.
    s.screen = std::make_unique<Main>(s.w.services(), *s.ui, *s.scenes);
    // Longer than the whole 5 s delay, so a wait that survived would have fired by now.
    engine().run_for(6.0);
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(main().pending_custom_events(), 0u);
}

TEST_F(Events, TheFormOnThePaletteStagesAnEventWithABuiltInPicture) {
    CustomEventForm* form = main().right_panel()->custom_event_form();
    ASSERT_NE(form, nullptr);
    // The form has to sit inside the palette's section, not merely exist.
    EXPECT_EQ(form->parentWidget(), main().right_panel()->custom_event_section());
    form->open_button()->click();
    form->title_edit()->setText("金苹果来了");
    form->picture_switch()->click();
    form->chooser()->setCurrentIndex(18);
    form->delay_edit()->setText("1");
    // Confirming sends the same signal that request() emits, so from here on the event takes the
    // usual path.
    form->confirm_button()->click();
    EXPECT_EQ(form->form_status()->text(), QStringLiteral("已创建,1秒后弹出"));
    // Just past the 1 s typed into the delay field.
    engine().run_for(1.05);
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(top()->title_label()->text(), QStringLiteral("金苹果来了"));
    ASSERT_NE(top()->picture(), nullptr);
}

// A file the media player cannot play leaves a line in its place.
TEST(EventVideo, AFileThatCannotPlaySaysSo) {
    QTemporaryDir dir;
    const QString path = dir.filePath("broken.ogv");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a video");
    f.close();
    EventVideoPlayer player(path);
    EXPECT_FALSE(player.failed());
    // The error is emitted by hand, so the result depends neither on the installed codecs nor on
    // when the backend reports.
    emit player.player()->errorOccurred(QMediaPlayer::FormatError, "cannot decode");
    EXPECT_TRUE(player.failed());
    // The cast relies on the player using a stacked layout, where the failure text takes the
    // video's place as the current page.
    EXPECT_EQ(static_cast<QStackedLayout*>(player.layout())->currentWidget(), player.failure());
    EXPECT_EQ(player.failure()->text(), EventVideoPlayer::failure_text());
    // A second report changes nothing.
    emit player.player()->errorOccurred(QMediaPlayer::ResourceError, "again");
    EXPECT_TRUE(player.failed());
}
