#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>

#include <gtest/gtest.h>

#include "engine/Language.h"
#include "screens/EasterEggViewer.h"
#include "screens/MainMenu.h"
#include "screens/ScreenFixture.h"
#include "support/Cjk.h"
#include "ui/CountryDetailPanel.h"
#include "ui/Tooltips.h"
#include "world/Country.h"

namespace {

// Every button, toggle, slider, chooser and badge under `root`.
std::vector<QWidget*> controls(QWidget* root) {
    std::vector<QWidget*> out;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (qobject_cast<QScrollBar*>(w)) continue;
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSlider*>(w) || qobject_cast<QComboBox*>(w) ||
            w->objectName().endsWith(QLatin1String("_badge")))
            out.push_back(w);
    }
    return out;
}

std::string describe(const QWidget* w) {
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    return (w->objectName() + " " + (b ? b->text() : QString())).toStdString();
}

void expect_every_control_explained(QWidget* root, std::size_t at_least, bool in_english = false) {
    const auto all = controls(root);
    EXPECT_GE(all.size(), at_least);
    for (QWidget* w : all) {
        // As the pointer resting on it would ask.
        const QPoint centre = w->rect().center();
        QHelpEvent hover(QEvent::ToolTip, centre, w->mapToGlobal(centre));
        QCoreApplication::sendEvent(w, &hover);
        EXPECT_FALSE(w->toolTip().isEmpty()) << describe(w);
        // What the table says (a panel's own reason, or a faction's name,
        // is that panel's or the world's to translate).
        const QString said = Tooltips::for_widget(w);
        if (in_english && !w->objectName().startsWith(QLatin1String("faction_"))) {
            EXPECT_FALSE(has_cjk(said)) << describe(w) << ": " << said.toStdString();
        }
    }
    QToolTip::hideText();
}

}  // namespace

TEST(Tooltips, EveryControlOfTheWorldScreenSaysWhatItDoesAndItsKey) {
    WorldScreen s;
    s.game().place_new_country_at({5, 5}, Faction::Diamond);
    // The card and the play-mode panel with their buttons built.
    s.screen->detail_panel()->show_nation(s.grid().get_cell({5, 5})->nation_id());
    expect_every_control_explained(s.screen.get(), 90);

    struct Case {
        const char* name;
        const char* says;
    };
    const Case keyed[] = {
        {"speed_0", "Space"},          {"speed_5", "5"},          {"erase_button", "(快捷键 E)"},
        {"undo_button", "Ctrl+Z"},     {"redo_button", "Ctrl+Y"}, {"pause_button", "Esc"},
        {"faction_3", "金块"},         {"history_button", "H"},   {"zoom_in_button", "+"},
        {"attack_lock", "(快捷键 Q)"}, {"toggle_tab", "J"},       {"save_button", "Ctrl+S"},
    };
    for (const Case& c : keyed) {
        auto* w = s.screen->findChild<QWidget*>(c.name);
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_TRUE(w->toolTip().contains(QString::fromUtf8(c.says))) << c.name << ": " << w->toolTip().toStdString();
    }
    // The card's travel button is not the palette's portal tool.
    EXPECT_TRUE(s.screen->detail_panel()->findChild<QWidget*>("portal_button")->toolTip().contains("国家"));
}

TEST(Tooltips, EveryControlOfTheTitleAndTheEasterEggSaysWhatItDoes) {
    WorldScreen s;
    MainMenu menu(s.w.services(), *s.ui, *s.scenes);
    expect_every_control_explained(&menu, 20);
    EasterEggViewer egg(s.w.services(), *s.ui, *s.scenes);
    expect_every_control_explained(&egg, 1);
}

// A control found by its text is found in English too, whoever made it:
// every control of the title and the world screen says what it does, and
// says it in English.
TEST(Tooltips, InEnglishEveryControlSaysWhatItDoesInEnglish) {
    ASSERT_TRUE(Language::install(Language::Code::English));
    struct Back {
        ~Back() { Language::uninstall(); }
    } back;
    WorldScreen s;
    s.game().place_new_country_at({5, 5}, Faction::Diamond);
    s.screen->detail_panel()->show_nation(s.grid().get_cell({5, 5})->nation_id());
    expect_every_control_explained(s.screen.get(), 90, true);
    MainMenu menu(s.w.services(), *s.ui, *s.scenes);
    expect_every_control_explained(&menu, 20, true);

    const struct {
        const char* name;
        const char* says;
    } said[] = {
        {"save_button", "Save to slot 1 (key: Ctrl+S)"},
        {"speed_0", "Pause the world; nations stop growing (key: Space)"},
    };
    for (const auto& c : said) {
        auto* w = s.screen->findChild<QWidget*>(c.name);
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(Tooltips::for_widget(w), QString::fromUtf8(c.says)) << c.name;
    }
    // A plain row of a panel is found by the text it shows, in English.
    QAbstractButton* previous = nullptr;
    for (auto* b : s.screen->findChildren<QAbstractButton*>())
        if (b->text() == QStringLiteral("⏮ Previous")) previous = b;
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(Tooltips::for_widget(previous), QStringLiteral("Play the previous track"));
    // The card's travel button still is not the palette's portal tool.
    EXPECT_TRUE(
        Tooltips::for_widget(s.screen->detail_panel()->findChild<QWidget*>("portal_button")).contains("nation"));
}
