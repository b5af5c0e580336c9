/*
 * Drives a pause menu laid over a recording screen with key events and button clicks, then reads
 * back its panels, texts and sounds and the engine's paused state. The fixture builds services, a
 * scene manager that only notes requested scenes, a sized screen and the menu on it, in that
 * order. Opening pauses the engine at once, while closing plays an exit first, so tests run the
 * engine forward before they expect the game to resume. The last test repeats the main path
 * through the pause button of a full world screen.
 */
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "screens/ScreenFixture.h"
#include "ui/MusicControlPanel.h"
#include "ui/PauseMenu.h"
#include "ui/SceneManager.h"
#include "ui/TimeControlBar.h"
#include "ui/UiServices.h"
#include "world/SaveManager.h"
#include "world/Settings.h"

namespace {

// A screen that writes down the keys and clicks that reach it.
class Recorder : public QWidget {
public:
    // Both counters show what the menu lets through: a key or press it swallows leaves them at 0.
    int keys = 0;
    int presses = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// The menu is a child of the screen, which owns it. Members are destroyed in reverse order, so the
// screen takes the menu down before the scene manager, UI services and world it was built with.
class Pause : public ::testing::Test {
protected:
    Pause() {
        ui = std::make_unique<UiServices>(w.engine(), w.services().resources(), sounds.factory());
        // The factory builds no screen, so a scene change shows up only as an entry in the list of
        // changes.
        scenes = std::make_unique<SceneManager>(&host, [this](SceneId id, SceneManager&) -> QWidget* {
            changes.push_back(id);
            return nullptr;
        });
        screen.resize(1280, 800);
        make_menu();
        screen.show();
    }
    // Kept apart from the constructor so that a test can delete the menu, change a setting and
    // build another that starts from it.
    void make_menu() { menu = new PauseMenu(w.services(), *ui, *scenes, &screen); }

    // The event goes to the screen, not to the menu, so the menu has to catch it on the way.
    // sendEvent delivers before it returns, and the effect can be checked on the next line.
    void escape(bool repeat = false) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), repeat);
        QCoreApplication::sendEvent(&screen, &e);
    }
    Engine& engine() { return w.engine(); }
    int count(const char* sound) const { return sounds.count(sound); }

    WorldFixture w;
    SoundLog sounds;
    std::unique_ptr<UiServices> ui;
    QWidget host;
    std::vector<SceneId> changes;
    std::unique_ptr<SceneManager> scenes;
    Recorder screen;
    PauseMenu* menu = nullptr;
};

}  // namespace

TEST_F(Pause, OpeningShowsThePausePanelAndStopsTheGame) {
    EXPECT_FALSE(menu->isVisible());
    menu->_open_pause();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(menu->pause_panel()->isVisible());
    EXPECT_FALSE(menu->settings_panel()->isVisible());
    EXPECT_TRUE(engine().paused());
    EXPECT_EQ(count("panel_open.wav"), 1);
    EXPECT_EQ(menu->pause_panel()->width(), PauseMenu::PANEL_WIDTH);
    // QRectF keeps the half pixel that QRect::center() would round away. A panel 301 high in 800
    // has its centre at 399.5 or 400.5, which the tolerance of 0.5 still accepts.
    EXPECT_NEAR(QRectF(menu->pause_panel()->geometry()).center().x(), 640, 0.5);
    EXPECT_NEAR(QRectF(menu->pause_panel()->geometry()).center().y(), 400, 0.5);

    const double game_time = engine().game_time();
    const double sim = w.game().clock().ms();
    engine().run_for(3.0);
    EXPECT_EQ(engine().game_time(), game_time);
    EXPECT_EQ(w.game().clock().ms(), sim);

    std::vector<QString> texts;
    for (QPushButton* b : {menu->continue_button(), menu->settings_button(), menu->save_button(), menu->title_button(),
                           menu->quit_button()}) {
        texts.push_back(b->text());
        EXPECT_EQ(b->minimumHeight(), 46);
    }
    EXPECT_EQ(texts, (std::vector<QString>{"▶ 继续游戏", "⚙️ 设置", "💾 保存存档", "🏠 返回主菜单", "✕ 退出游戏"}));
}

TEST_F(Pause, TheCancelKeyOpensAndClosesAndGoesNoFurther) {
    escape();
    EXPECT_TRUE(menu->is_open());
    EXPECT_TRUE(engine().paused());
    escape(/*repeat=*/true);  // a held key does not toggle
    EXPECT_TRUE(menu->is_open());

    escape();
    EXPECT_FALSE(menu->is_open());
    EXPECT_EQ(count("panel_close.wav"), 1);
    // The game stays paused while the panel leaves.
    engine().run_for(0.15);
    EXPECT_TRUE(engine().paused());
    EXPECT_TRUE(menu->isVisible());
    // 0.17 s have passed since the key by now, so the exit has to end between 0.15 and 0.17 s.
    engine().run_for(0.02);
    EXPECT_FALSE(engine().paused());
    EXPECT_FALSE(menu->isVisible());

    EXPECT_EQ(screen.keys, 0);
    // Other keys still reach the screen.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QCoreApplication::sendEvent(&screen, &space);
    EXPECT_EQ(screen.keys, 1);
}

TEST_F(Pause, TheCancelKeyOpensNothingWhileSomethingElseKeepsTheGamePaused) {
    engine().set_paused(true);  // as the ending does
    escape();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(engine().paused());
    // The key is swallowed even though it opened nothing.
    EXPECT_EQ(screen.keys, 0);

    // The menu's own exit is not such a pause: the key takes the menu back.
    engine().set_paused(false);
    escape();
    escape();
    engine().run_for(0.05);
    escape();
    EXPECT_TRUE(menu->is_open());
    // Runs well past the end of the interrupted exit, whose completion must neither hide the
    // reopened menu nor resume the game.
    engine().run_for(0.3);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(engine().paused());
}

TEST_F(Pause, ContinueResumesAfterTheExitAndTheSpeedStays) {
    // The bar lives on the stack although the screen is its parent. It is destroyed when the test
    // body ends and leaves the parent's children then, so the screen does not delete it again.
    TimeControlBar bar(engine(), *ui, &screen);
    bar.buttons()[3]->click();
    menu->_open_pause();
    menu->continue_button()->click();
    // One click sound comes from the speed button and one from the continue button.
    EXPECT_EQ(count("click.wav"), 2);
    engine().run_for(0.2);
    EXPECT_FALSE(engine().paused());
    EXPECT_EQ(engine().time_scale(), 4.0);
}

TEST_F(Pause, SettingsTakeThePanelsPlaceAndTheCancelKeyClosesEverything) {
    menu->_open_pause();
    menu->settings_button()->click();
    EXPECT_FALSE(menu->pause_panel()->isVisible());
    EXPECT_TRUE(menu->settings_panel()->isVisible());
    EXPECT_EQ(menu->settings_panel()->width(), PauseMenu::PANEL_WIDTH);
    EXPECT_TRUE(menu->music_controls()->isVisible());
    // The settings scroll within no less than 380.
    auto* scroll = menu->settings_panel()->findChild<QScrollArea*>("settings_scroll");
    EXPECT_GE(scroll->height(), PauseMenu::SETTINGS_MIN_HEIGHT);
    // At 400 high the panel has too little room, so the scroll area stops at its minimum and the
    // longer contents scroll inside it.
    screen.resize(800, 400);
    EXPECT_EQ(scroll->height(), PauseMenu::SETTINGS_MIN_HEIGHT);
    EXPECT_GT(scroll->widget()->sizeHint().height(), scroll->height());
    screen.resize(1280, 800);
    menu->back_button()->click();
    EXPECT_TRUE(menu->pause_panel()->isVisible());
    EXPECT_FALSE(menu->settings_panel()->isVisible());

    menu->settings_button()->click();
    escape();
    engine().run_for(0.2);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(engine().paused());
    // Opening again starts at the pause panel, although the menu was closed from the settings.
    escape();
    EXPECT_TRUE(menu->pause_panel()->isVisible());
    EXPECT_FALSE(menu->settings_panel()->isVisible());
}

TEST_F(Pause, TheSettingsFitTheirPanelsWidthWithNothingCutOnTheRight) {
    menu->_open_pause();
    menu->settings_button()->click();
    // Lets pending layout work finish, since the widths measured below are only final after it.
    QCoreApplication::processEvents();
    auto* scroll = menu->settings_panel()->findChild<QScrollArea*>("settings_scroll");
    ASSERT_TRUE(scroll);
    const int room = scroll->viewport()->width();
    EXPECT_LE(scroll->widget()->width(), room);
    for (QWidget* child : scroll->widget()->findChildren<QWidget*>()) {
        // Hidden children are skipped because they take up no room in the layout.
        if (!child->isVisibleTo(scroll->widget())) continue;
        const QRect r(child->mapTo(scroll->widget(), QPoint(0, 0)), child->size());
        EXPECT_LE(r.right(), room) << child->metaObject()->className() << " " << child->objectName().toStdString()
                                   << " runs past the panel";
    }
}

TEST_F(Pause, BrightnessSliderRunsFromPointFourToOnePointSix) {
    // The slider takes its start value when the menu is built, so the menu is made anew after the
    // setting changes.
    delete menu;
    w.settings().set_brightness(1.25);
    make_menu();
    QSlider* s = menu->brightness_slider();
    // One slider step is 0.05 of brightness: 1.25 / 0.05 = 25. The limits 0.4 and 1.6 are then
    // steps 8 and 32, and setValue clamps 0 and 1000 to them.
    EXPECT_EQ(s->value(), 25);

    int changed = 0;
    QObject::connect(&w.settings(), &Settings::brightness_changed, [&changed] { ++changed; });
    menu->_open_pause();
    menu->settings_button()->click();
    s->setValue(0);
    EXPECT_DOUBLE_EQ(w.settings().brightness(), 0.4);
    s->setValue(1000);
    EXPECT_DOUBLE_EQ(w.settings().brightness(), 1.6);
    s->setValue(19);
    EXPECT_DOUBLE_EQ(w.settings().brightness(), 0.95);
    EXPECT_EQ(changed, 3);
    EXPECT_TRUE(menu->is_open());
}

TEST_F(Pause, SavingWritesSlotOneAndShowsTheResultForASecondAndAHalf) {
    menu->_open_pause();
    // With the game paused and the speed at zero, the message must still time out, here between
    // 1.45 and 1.55 s after the click.
    engine().set_time_scale(0.0);
    menu->save_button()->click();
    EXPECT_TRUE(w.services().save_manager().has_save(1));
    EXPECT_EQ(menu->save_button()->text(), "已保存!");
    engine().run_for(1.45);
    EXPECT_EQ(menu->save_button()->text(), "已保存!");
    engine().run_for(0.1);
    EXPECT_EQ(menu->save_button()->text(), PauseMenu::save_text());
    EXPECT_TRUE(engine().paused());
}

TEST_F(Pause, AFailedSaveSaysSoAndTheMenuStays) {
    // A directory takes the name of the slot's file, so the save cannot be written there.
    ASSERT_TRUE(w.services().user_data().make_dir("saves/slot_1.json"));
    menu->_open_pause();
    menu->save_button()->click();
    EXPECT_EQ(menu->save_button()->text(), "保存失败");
    engine().run_for(1.6);
    EXPECT_EQ(menu->save_button()->text(), PauseMenu::save_text());
    EXPECT_TRUE(menu->is_open());
    EXPECT_TRUE(engine().paused());
}

TEST_F(Pause, BackToTheTitleResumesAndChangesAtOnce) {
    menu->_open_pause();
    menu->title_button()->click();
    // No time is run after the click: this way out skips the exit that the continue button plays.
    EXPECT_FALSE(engine().paused());
    EXPECT_EQ(changes, std::vector<SceneId>{SceneId::Title});
}

TEST_F(Pause, TheBackdropTakesEveryClick) {
    menu->_open_pause();
    // The point lies in the corner, outside the centred panel, so the topmost child there is the
    // menu itself.
    QWidget* hit = screen.childAt(QPoint(20, 20));
    ASSERT_EQ(hit, menu);
    send_mouse(hit, QEvent::MouseButtonPress, QPointF(20, 20), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(screen.presses, 0);
    EXPECT_TRUE(menu->is_open());
}

TEST(PauseButton, OpensTheMenuAboveTheWholeWorldScreen) {
    WorldScreen world;
    QPushButton* button = world.screen->pause_button();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "☰");
    EXPECT_EQ(button->size(), QSize(46, 46));
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    button->click();
    PauseMenu* m = world.screen->pause_menu();
    EXPECT_TRUE(m->is_open());
    EXPECT_TRUE(world.w.engine().paused());
    // The size is unsigned, so fewer than two sounds would make the index below wrap around. Only
    // the last two sounds are compared, as others may have played earlier.
    ASSERT_GE(world.sounds.plays.size(), 2u);
    EXPECT_TRUE(world.sounds.plays[world.sounds.plays.size() - 2].endsWith("click.wav"));
    EXPECT_TRUE(world.sounds.plays.back().endsWith("panel_open.wav"));
    // Above everything else on the screen, a banner that arrives meanwhile included.
    EXPECT_EQ(world.screen->childAt(QPoint(5, 5)), m);
    world.publish(WorldEvent::portals_cleared(1));
    QWidget* toast = world.screen->findChild<QWidget*>("event_banner");
    ASSERT_NE(toast, nullptr);
    const QObjectList& order = world.screen->children();
    // Qt keeps sibling widgets in stacking order, so the lower index lies underneath.
    EXPECT_LT(order.indexOf(toast), order.indexOf(m));

    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(world.screen.get(), &esc);
    world.w.engine().run_for(0.2);
    EXPECT_FALSE(m->isVisible());
    EXPECT_FALSE(world.w.engine().paused());
}
