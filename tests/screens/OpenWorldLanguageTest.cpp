// A switch of language from the pause menu while a world is open: the panels
// that stay on screen say their fixed texts in the new language at once.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QLabel>

#include <gtest/gtest.h>

#include "engine/Language.h"
#include "screens/ScreenFixture.h"
#include "ui/DiplomacyPanel.h"
#include "ui/PlayModePanel.h"
#include "ui/RightPanel.h"
#include "ui/ShortcutHelp.h"

namespace {

QString text_of(QWidget* root, const char* name) {
    QWidget* w = root->findChild<QWidget*>(name);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    ADD_FAILURE() << "no " << name;
    return {};
}

// The tip is read only after a hover event has been delivered, so a tip worded at hover time is
// seen as well as one set earlier. A missing widget gives an empty string, which fails the
// caller's prefix check.
QString hovered_tip(QWidget* root, const char* name) {
    QWidget* w = root->findChild<QWidget*>(name);
    if (!w) return {};
    QHelpEvent hover(QEvent::ToolTip, QPoint(1, 1), w->mapToGlobal(QPoint(1, 1)));
    QCoreApplication::sendEvent(w, &hover);
    return w->toolTip();
}

QString cycle_words(QWidget* root) {
    QStringList words;
    // isHidden tells whether a label itself was hidden, whatever the state of its parents, so a
    // hidden part of the badge stays out of the joined text. The badge has to exist here.
    for (QLabel* l : root->findChild<QWidget*>("cycle_badge")->findChildren<QLabel*>())
        if (!l->isHidden()) words << l->text();
    return words.join(' ');
}

}  // namespace

TEST(OpenWorldLanguage, ThePanelsOfAnOpenWorldFollowAtOnceAndBack) {
    WorldScreen s;
    Main& m = *s.screen;
    s.game().place_new_country_at({5, 5}, Faction::Diamond);
    // The lists are filled after the country is placed. It is the only nation in this world, so
    // the relation expected below is that of a nation with itself.
    m.diplomacy_panel()->refresh_lists();
    struct Case {
        const char* name;
        const char* chinese;
        const char* english;
    };
    const Case palette[] = {
        {"undo_button", "↶ 撤销", "↶ Undo"},
        {"portal_button", "  地狱传送门(4×5)", "  Nether portal (4×5)"},
        {"brush_label", "🖌 笔刷大小: 1×1", "🖌 Brush size: 1×1"},
        {"play_button", "🎮 进入游玩模式", "🎮 Enter play mode"},
        {"play_hint", "点地图上的一个国家即可接管", "Click a nation on the map to take command"},
        {"exit_button", "🏛 返回造物主模式", "🏛 Back to creator mode"},
    };
    const Case diplomacy[] = {
        {"war_button", "⚔ 宣战", "⚔ War"},
        {"status_label", "当前关系: 同一个国家", "Current relation: the same nation"},
    };
    // Each call looks the widgets up again on the same screen object, so it checks that the texts
    // changed in place, with no new screen built between the calls.
    auto expect = [&](bool english) {
        for (const Case& c : palette)
            EXPECT_EQ(text_of(m.right_panel(), c.name), QString::fromUtf8(english ? c.english : c.chinese)) << c.name;
        for (const Case& c : diplomacy)
            EXPECT_EQ(text_of(m.diplomacy_panel(), c.name), QString::fromUtf8(english ? c.english : c.chinese))
                << c.name;
        EXPECT_EQ(cycle_words(&m), english ? QStringLiteral("🔄 Cycle") : QStringLiteral("🔄 第 次轮回"));
        EXPECT_EQ(text_of(&m, "dimension_label"), english ? QStringLiteral("🌍 Overworld") : QStringLiteral("🌍 主世界"));
        QStringList help;
        for (QLabel* l : m.help_overlay()->card()->findChildren<QLabel*>()) help << l->text();
        EXPECT_TRUE(help.contains(english ? QStringLiteral("⌨ Keyboard shortcuts") : QStringLiteral("⌨ 快捷键")));
        EXPECT_TRUE(
            help.contains(english ? QStringLiteral("Quick save to slot 1") : QStringLiteral("快速保存到存档 1")));
        // Only the start of the tip is compared, so whatever follows the first words is left open.
        EXPECT_TRUE(hovered_tip(&m, "undo_button").startsWith(english ? "Undo the last edit" : "撤销上一步编辑"))
            << hovered_tip(&m, "undo_button").toStdString();
    };
    expect(false);

    ASSERT_TRUE(Language::install(Language::Code::English));
    // Qt posts the language change to the windows instead of calling them. Delivering just this
    // kind of event lets the panels follow with no engine time passing, which is what "at once"
    // means here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    expect(true);

    // Removing the translation brings the Chinese texts back. The last check would catch a panel
    // that follows the first switch but not the return.
    Language::uninstall();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    expect(false);
}
