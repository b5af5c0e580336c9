#include <QCoreApplication>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "ui/SceneManager.h"
#include "ui/SceneTransition.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

// A shown window whose screens are labels, a fade attached to it, and a
// game that stands still: paused and at speed 0.
class FadeFixture {
public:
    FadeFixture() {
        window.resize(800, 600);
        scenes = std::make_unique<SceneManager>(&window, [this](SceneId id, SceneManager&) -> QWidget* {
            ++built;
            return new QLabel(id == SceneId::World ? "world" : "title");
        });
        scenes->change_to(SceneId::Title);
        fade.attach(&window, scenes.get());
        window.show();
        engine.set_paused(true);
        engine.set_time_scale(0.0);
    }
    // Whether a click in the middle of the window would reach the cover.
    bool cover_takes_clicks() { return window.childAt(400, 300) == fade.cover(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.advance(FRAME);
    }

    Engine engine;
    QWidget window;
    std::unique_ptr<SceneManager> scenes;
    SceneTransition fade{engine};
    int built = 0;
};

}  // namespace

TEST(SceneTransition, ChangeOfScreenBlocksClicksFromRequestToEndOnRealTime) {
    FadeFixture f;
    EXPECT_FALSE(f.cover_takes_clicks());
    f.fade.change_scene_with_fade(SceneId::World);
    EXPECT_TRUE(f.cover_takes_clicks());
    EXPECT_DOUBLE_EQ(f.fade.opacity(), 0.0);

    f.frames(12);  // 0.2 s: half risen (sine in and out)
    EXPECT_NEAR(f.fade.opacity(), 0.5, 0.05);
    EXPECT_EQ(f.scenes->current_id(), SceneId::Title);

    f.frames(13);  // the cover is up: the screen changes under it
    EXPECT_EQ(f.scenes->current_id(), SceneId::World);
    EXPECT_DOUBLE_EQ(f.fade.opacity(), 1.0);
    EXPECT_TRUE(f.cover_takes_clicks()) << "the new screen is added above; the cover must stay on top";

    f.frames(3);  // two frames for the new screen to build, then the fall begins
    EXPECT_LT(f.fade.opacity(), 1.0);
    f.frames(20);
    EXPECT_TRUE(f.fade.is_running());
    EXPECT_TRUE(f.cover_takes_clicks());
    f.frames(6);
    EXPECT_FALSE(f.fade.is_running());
    EXPECT_FALSE(f.cover_takes_clicks());
    EXPECT_EQ(f.built, 2);
}

TEST(SceneTransition, AroundAnActionRunsItOnceUnderAFullCover) {
    FadeFixture f;
    int runs = 0;
    double opacity_at_run = -1.0;
    int done = 0;
    int finished_signals = 0;
    QObject::connect(&f.fade, &SceneTransition::transition_finished, [&] { ++finished_signals; });
    // Only the hue of the colour counts: a transparent tint still covers.
    f.fade.play_transition(
        [&] {
            ++runs;
            opacity_at_run = f.fade.opacity();
        },
        0.4, QColor(120, 20, 200, 0), [&] { ++done; });
    EXPECT_EQ(f.fade.colour(), QColor(120, 20, 200));
    f.engine.run_for(0.8);
    EXPECT_EQ(runs, 1);
    EXPECT_DOUBLE_EQ(opacity_at_run, 1.0);
    EXPECT_EQ(done, 0);
    f.frames(4);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(finished_signals, 1);
    EXPECT_FALSE(f.cover_takes_clicks());
    EXPECT_EQ(f.scenes->current_id(), SceneId::Title);
}

TEST(SceneTransition, FollowsTheWindowSizeAndWorksUnattached) {
    FadeFixture f;
    f.window.resize(1000, 700);
    QCoreApplication::processEvents();
    f.fade.play_transition();
    EXPECT_EQ(f.fade.cover()->geometry(), f.window.rect());

    Engine engine;
    SceneTransition loose(engine);
    bool ran = false;
    loose.play_transition([&] { ran = true; });
    EXPECT_TRUE(loose.blocks_input());
    engine.run_for(1.0);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(loose.is_running());
}
