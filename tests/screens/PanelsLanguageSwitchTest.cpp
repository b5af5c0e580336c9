// The world screen's panels are built once, in the language of the moment;
// a switch from the pause menu must reach their headings and buttons too,
// and what an open card or list shows.

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>

#include "engine/Language.h"
#include "screens/ScreenFixture.h"
#include "ui/ChronicleList.h"
#include "ui/CountryDetailPanel.h"
#include "ui/CustomEventForm.h"
#include "ui/HistoryChartsPanel.h"
#include "ui/ReplayView.h"
#include "ui/RightPanel.h"
#include "ui/VideoExportDialog.h"
#include "world/Country.h"

namespace {

class PanelsSwitchingLanguage : public ::testing::Test {
protected:
    void SetUp() override { Language::uninstall(); }
    void TearDown() override { Language::uninstall(); }
    static void switch_to(Language::Code language) {
        ASSERT_TRUE(Language::install(language));
        // The switch reaches the windows as posted events.
        QCoreApplication::processEvents();
    }
};

template <class W>
W* child(QWidget* root, const char* name) {
    W* w = root->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

TEST_F(PanelsSwitchingLanguage, FixedTextsBuiltInChineseFollowASwitchAndBack) {
    WorldScreen s;
    const int a = s.game().place_new_country_at({5, 5}, Faction::Diamond)->nation_id();
    s.w.step(1.0);
    Main& m = *s.screen;
    CountryDetailPanel& card = *m.detail_panel();
    ChronicleList& chronicle = *m.findChild<ChronicleList*>();
    QWidget* charts = m.charts_panel();
    QWidget* replay = m.replay_view();
    VideoExportDialog* export_dialog = m.export_dialog();
    CustomEventForm* form = m.right_panel()->custom_event_form();
    ASSERT_NE(form, nullptr);
    // The card is up when the language changes: what it filled follows too.
    card.show_nation(a);
    s.w.step(0.5);

    const struct {
        const char* what;
        std::function<QString()> text;
        const char* chinese;
        const char* english;
    } cases[] = {
        {"card's war button", [&] { return card.diplomacy_buttons()[0]->text(); }, "⚔ 宣战", "⚔ Declare war"},
        {"card's remove button", [&] { return card.remove_button()->text(); },
         "🗑 移除该国家(清除全部领土)", "🗑 Remove this nation (clears all its land)"},
        {"card's allies, filled while up", [&] { return card.allies_label()->text(); }, "🤝 盟友: 无",
         "🤝 Allies: none"},
        // Shown with a square only, so the nation's fill leaves it as built.
        {"card's square title", [&] { return child<QLabel>(&card, "square_title")->text(); }, "📜 这一格的历史",
         "📜 History of this cell"},
        {"chronicle's first filter", [&] { return chronicle.filter_buttons()[0]->text(); }, "全部", "All"},
        {"charts' title", [&] { return child<QLabel>(charts, "charts_title")->text(); }, "📈 世界历史",
         "📈 World history"},
        {"charts' share button", [&] { return child<QPushButton>(charts, "charts_share")->text(); },
         "🗺 领土占比", "🗺 Share of land"},
        {"replay's export button", [&] { return child<QPushButton>(replay, "replay_export")->text(); },
         "🎞 导出视频", "🎞 Export video"},
        {"export's close button", [&] { return child<QPushButton>(export_dialog, "video_export_close")->text(); },
         "关闭", "Close"},
        {"export's last view", [&] { return child<QComboBox>(export_dialog, "video_export_layout")->itemText(3); },
         "三界并排", "All three side by side"},
        {"export's seconds", [&] { return child<QSpinBox>(export_dialog, "video_export_length")->suffix(); }, " 秒",
         " s"},
        {"custom event's confirm", [&] { return child<QPushButton>(form, "custom_event_confirm")->text(); },
         "✅ 确定,开始倒计时", "✅ OK, start the countdown"},
        {"custom event's first picture", [&] { return child<QComboBox>(form, "custom_event_chooser")->itemText(0); },
         "(无)", "(none)"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text(), QString::fromUtf8(c.chinese)) << c.what;

    switch_to(Language::Code::English);
    for (const auto& c : cases) EXPECT_EQ(c.text(), QString::fromUtf8(c.english)) << c.what;

    switch_to(Language::Code::Chinese);
    for (const auto& c : cases) EXPECT_EQ(c.text(), QString::fromUtf8(c.chinese)) << c.what;
}

// A card never opened yet still shows what it was built with: the first
// fill would word it, but until then it must not keep the old language.
TEST_F(PanelsSwitchingLanguage, TheCardsBuiltTextsFollowBeforeItIsFirstOpened) {
    WorldScreen s;
    CountryDetailPanel& card = *s.screen->detail_panel();
    const struct {
        const char* what;
        std::function<QString()> text;
        const char* english;
    } cases[] = {
        {"portal button", [&] { return card.portal_button()->text(); }, "🌀 Send this nation to the Nether"},
        {"end portal button", [&] { return card.end_portal_button()->text(); }, "🌌 Send this nation to the End"},
        {"ability title", [&] { return child<QLabel>(&card, "ability_title")->text(); }, "✨ None"},
        {"allies", [&] { return card.allies_label()->text(); }, "🤝 Allies: none"},
        {"neutrals", [&] { return child<QLabel>(&card, "neutrals_label")->text(); }, "🕊 Neutral: none"},
        {"square title", [&] { return child<QLabel>(&card, "square_title")->text(); }, "📜 History of this cell"},
    };
    switch_to(Language::Code::English);
    for (const auto& c : cases) EXPECT_EQ(c.text(), QString::fromUtf8(c.english)) << c.what;
}

// An open card fills its texts again after the switch has set the built
// ones, or the built ones would cover what it shows.
TEST_F(PanelsSwitchingLanguage, AnOpenCardsOwnFillWinsOverItsBuiltTexts) {
    WorldScreen s;
    const int a = s.game().place_new_country_at({5, 5}, Faction::Diamond)->nation_id();
    s.w.step(1.0);
    CountryDetailPanel& card = *s.screen->detail_panel();
    card.show_square(a, 0, {5, 5});
    s.w.step(0.5);
    QLabel* title = child<QLabel>(&card, "square_title");
    const QString chinese = title->text();
    ASSERT_TRUE(chinese.startsWith(QString::fromUtf8("📜 这一格的历史 "))) << chinese.toStdString();

    switch_to(Language::Code::English);
    // The square's own heading, with its place, not the one the card was built with.
    EXPECT_TRUE(title->text().startsWith(QString::fromUtf8("📜 History of cell "))) << title->text().toStdString();
}

}  // namespace
