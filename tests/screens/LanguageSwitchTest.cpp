/*
 * Switches the interface from Chinese to English by clicking the language chooser, once on the
 * title screen and once in the pause menu. Both rebuild their widgets for the new language, so the
 * tests compare the widgets before and after and check that the player is still on the settings
 * panel. The chosen language lives outside the fixtures, which is why each test ends by
 * uninstalling it.
 */
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

#include "engine/Language.h"
#include "screens/MainMenu.h"
#include "screens/ScreenFixture.h"
#include "ui/LanguageChooser.h"
#include "ui/PauseMenu.h"

namespace {

using Language::Code;

QString chooser_title(QWidget* root) {
    auto* chooser = root->findChild<LanguageChooser*>();
    return chooser ? chooser->findChild<QLabel*>()->text() : QString();
}

class Switching : public ::testing::Test {
protected:
    // Runs even after a failed assertion, so English does not leak into later tests that look
    // buttons up by their Chinese text.
    void TearDown() override { Language::uninstall(); }
};

}  // namespace

TEST_F(Switching, TheTitleScreenComesBackInTheNewLanguageWithItsSettingsOpen) {
    WorldFixture w;
    SoundLog sounds;
    UiServices ui(w.services(), sounds.factory(), [] { return std::make_unique<SilentVoice>(); });
    QWidget host;
    SceneManager scenes(&host,
                        [&](SceneId, SceneManager& sm) -> QWidget* { return new MainMenu(w.services(), ui, sm); });
    host.resize(1280, 720);
    scenes.change_to(SceneId::Title);
    host.show();
    auto* before = qobject_cast<MainMenu*>(scenes.current());
    before->dismiss_notice();
    w.step(0.5);
    before->open_panel(before->settings_panel());
    w.step(0.5);
    ASSERT_EQ(chooser_title(before->settings_panel()), "🌐 语言");

    before->settings_panel()->findChild<LanguageChooser*>()->button(Code::English)->click();
    w.step(1.0);
    // Widgets given to deleteLater go only when their deferred deletes are delivered. Delivering
    // them here shows that the new screen stands without the old one; from here on "before" serves
    // only as an address to compare.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* after = qobject_cast<MainMenu*>(scenes.current());
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_EQ(Language::current(), Code::English);
    EXPECT_EQ(Language::remembered(w.services().user_data()), Code::English);
    EXPECT_EQ(after->showing(), after->settings_panel());
    EXPECT_TRUE(after->settings_panel()->isVisible());
    EXPECT_EQ(after->notice(), nullptr);
    EXPECT_EQ(chooser_title(after->settings_panel()), "🌐 Language");
    EXPECT_TRUE(after->settings_panel()->findChild<LanguageChooser*>()->button(Code::English)->isChecked());
}

TEST_F(Switching, ThePauseMenuComesBackInTheNewLanguageOnItsSettings) {
    WorldScreen s;
    PauseMenu& menu = *s.screen->pause_menu();
    menu._open_pause();
    menu.settings_button()->click();
    s.w.step(0.5);
    QWidget* old_settings = menu.settings_panel();
    ASSERT_EQ(chooser_title(old_settings), "🌐 语言");

    old_settings->findChild<LanguageChooser*>()->button(Code::English)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Language::current(), Code::English);
    // An assertion, because the checks below are about the rebuilt panel and would prove nothing
    // on the old one.
    ASSERT_NE(menu.settings_panel(), old_settings);
    EXPECT_TRUE(menu.settings_panel()->isVisible());
    EXPECT_FALSE(menu.pause_panel()->isVisible());
    EXPECT_EQ(chooser_title(menu.settings_panel()), "🌐 Language");
    EXPECT_TRUE(menu.is_open());

    // The rebuilt menu works as before: back to its first panel and out.
    menu.back_button()->click();
    EXPECT_TRUE(menu.pause_panel()->isVisible());
    menu.continue_button()->click();
    s.w.step(0.5);
    EXPECT_FALSE(menu.is_open());
    EXPECT_FALSE(s.w.engine().paused());
}
