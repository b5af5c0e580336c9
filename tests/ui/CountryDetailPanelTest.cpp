/*
 * Drives the nation detail card through its widgets and checks both what it shows and what its
 * buttons do to the world. The first group puts a panel on a bare layer: tests build nations, call
 * show_nation() and read labels, rows and sounds. The card takes its content from the world when
 * it is shown, so a change made behind its back needs another show_nation() before it can be read.
 * The last group runs the card inside the world screen, where the screen answers its requests and
 * clicks and keyboard focus come into play. Engine time is advanced by hand to step through
 * animations and timed closings.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include <gtest/gtest.h>

#include "screens/ScreenFixture.h"
#include "ui/AllianceRenameDialog.h"
#include "ui/CountryDetailPanel.h"
#include "ui/HudRow.h"
#include "ui/WidgetFx.h"
#include "world/Country.h"
#include "world/StructuresRoot.h"

namespace {

// A detail panel of its own on a shown 1280 x 800 layer, over a 40 x 40 world.
class DetailPanel : public ::testing::Test {
protected:
    // The structures root is registered before a test spawns cells or portals. The layer has to be
    // shown, since isVisible() is false for a child of a hidden parent, and the pending show
    // events are processed before the test body starts.
    DetailPanel() {
        ui = std::make_unique<UiServices>(w.engine(), w.services().resources(), sounds.factory());
        layer.resize(1280, 800);
        structures = new StructuresRoot(game(), &layer);
        game().cells().set_structures_root(structures);
        panel = new CountryDetailPanel(w.services(), *ui, &layer);
        layer.show();
        QCoreApplication::processEvents();
    }
    GameManager& game() { return w.game(); }
    // A nation of `cells` cells in a row starting at `at`.
    int nation(Faction fid, GridPos at, int cells = 1) {
        // One id is taken for the whole row, which makes the cells a single nation. With at {3, 3}
        // and 3 cells it fills (3, 3), (4, 3) and (5, 3).
        const int id = game().nations().take_nation_id();
        for (int i = 0; i < cells; ++i) w.spawn({at.x + i, at.y}, fid, id);
        return id;
    }
    // Hidden labels are skipped, so rows that a rebuild has put away but not yet deleted do not
    // count. Visibility is asked relative to the list, which makes the answer independent of the
    // panel being open.
    QStringList war_names() const {
        QStringList out;
        for (QLabel* l : panel->wars_list()->findChildren<QLabel*>())
            if (l->isVisibleTo(panel->wars_list())) out << l->text();
        return out;
    }
    int ceasefire_buttons() const {
        int n = 0;
        for (QPushButton* b : panel->wars_list()->findChildren<QPushButton*>("ceasefire_button"))
            if (b->isVisibleTo(panel->wars_list())) ++n;
        return n;
    }
    void press_backdrop() {
        send_mouse(panel->backdrop(), QEvent::MouseButtonPress, QPointF(10, 10), Qt::LeftButton, Qt::LeftButton);
    }
    // deleteLater() takes effect only when its event is delivered, and running the engine by hand
    // does not promise that. Passing nullptr delivers the deferred deletions of all objects in
    // this thread.
    static void flush_deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The world outlives the layer because members are destroyed in reverse order; the raw
    // pointers below belong to widgets parented to the layer.
    WorldFixture w;
    SoundLog sounds;
    std::unique_ptr<UiServices> ui;
    QWidget layer;
    StructuresRoot* structures = nullptr;
    CountryDetailPanel* panel = nullptr;
};

}  // namespace

TEST_F(DetailPanel, ShowFillsEveryRowFromTheWorldAndOpensOnce) {
    const int d = nation(Faction::Diamond, {3, 3}, 3);
    const FactionRecord& rec = w.factions().get_faction(Faction::Diamond);
    panel->show_nation(d);

    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->is_open());
    EXPECT_EQ(panel->current_nation(), d);
    EXPECT_EQ(sounds.count("panel_open.wav"), 1);
    EXPECT_EQ(panel->name_label()->text(), game().get_nation_display_name(d));
    EXPECT_EQ(panel->faction_pill()->text(), QStringLiteral("  ") + rec.name + QStringLiteral("  "));
    EXPECT_EQ(panel->attack_label()->text(), QString::number(rec.attack));
    EXPECT_EQ(panel->defense_label()->text(), QString::number(rec.defense));
    // A fresh cell holds 10 people, so three cells give 30.
    EXPECT_EQ(panel->population_label()->text(), QStringLiteral("30"));
    EXPECT_EQ(panel->land_label()->text(), QStringLiteral("3"));
    EXPECT_FALSE(panel->portrait()->pixmap().isNull());
    EXPECT_FALSE(panel->flag()->pixmap().isNull());
    EXPECT_EQ(panel->ability_title()->text(), QStringLiteral("✨ ") + rec.ability_name);
    EXPECT_EQ(panel->ability_desc()->text(), rec.ability_desc);
    EXPECT_FALSE(panel->emerald_row()->isVisibleTo(panel));
    EXPECT_FALSE(panel->swift_sneak_row()->isVisibleTo(panel));
    EXPECT_FALSE(panel->alliance_row()->isVisibleTo(panel));
    EXPECT_FALSE(panel->diplomacy_section()->isVisibleTo(panel));
    // Nobody met: every list reads "无".
    EXPECT_EQ(panel->allies_label()->text(), QStringLiteral("🤝 盟友: 无"));
    EXPECT_EQ(war_names(), QStringList{QStringLiteral("无")});
    EXPECT_EQ(panel->neutrals_label()->text(), QStringLiteral("🕊 中立: 无"));
    EXPECT_EQ(panel->remove_button()->text(), QStringLiteral("🗑 移除该国家(清除全部领土)"));

    // A frame later the content comes in one item after another, and settles fully shown.
    w.engine().run_for(1.0 / 60.0);
    ASSERT_NE(WidgetFx::find(panel->content_items().back()), nullptr);
    EXPECT_LT(WidgetFx::find(panel->content_items().back())->opacity(), 0.5);
    w.engine().run_for(1.0);
    for (const auto& item : panel->content_items()) {
        // An item without an effect has no opacity to check and is passed over.
        if (WidgetFx* fx = WidgetFx::find(item)) {
            EXPECT_DOUBLE_EQ(fx->opacity(), 1.0);
        }
    }
    EXPECT_DOUBLE_EQ(WidgetFx::of(panel->card())->opacity(), 1.0);

    // Showing again while open is no second opening.
    panel->show_nation(d);
    EXPECT_EQ(sounds.count("panel_open.wav"), 1);
}

TEST_F(DetailPanel, UnknownNationChangesNothing) {
    // No nation has id 42, so the call must return before it opens the panel, stores the id or
    // plays a sound.
    panel->show_nation(42);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->current_nation(), -1);
    EXPECT_TRUE(sounds.plays.empty());

    // A nation removed while shown: actions' re-shows are skipped, the card stays as it was.
    const int d = nation(Faction::Diamond, {3, 3}, 2);
    panel->show_nation(d);
    // The removal happens behind the panel's back. The next show_nation() finds no such nation and
    // leaves early, which is why the land label still reads 2 and the id is kept.
    game().remove_nation(d);
    panel->show_nation(d);
    EXPECT_EQ(panel->land_label()->text(), QStringLiteral("2"));
    EXPECT_EQ(panel->current_nation(), d);
}

TEST_F(DetailPanel, PortraitAndFlagFollowTheFactionWithoutKeepingTheLastLeader) {
    const int d = nation(Faction::Diamond, {3, 3});
    const int q = nation(Faction::Quartz, {3, 8});
    // The test rests on quartz having no leader; if it gained one, the null portrait expected
    // below would no longer be right.
    ASSERT_FALSE(w.factions().get_faction(Faction::Quartz).has_leader());
    panel->show_nation(d);
    ASSERT_FALSE(panel->portrait()->pixmap().isNull());
    // The same label serves each nation, so the missing leader has to clear the pixmap or
    // diamond's portrait would stay on quartz's card.
    panel->show_nation(q);
    EXPECT_TRUE(panel->portrait()->pixmap().isNull());
    EXPECT_FALSE(panel->flag()->pixmap().isNull());
}

TEST_F(DetailPanel, NumbersCountUpOnlyBetweenShowsOfTheSameNationWhileOpen) {
    const int d = nation(Faction::Diamond, {3, 3}, 2);
    const int c = nation(Faction::Coal, {3, 8});
    panel->show_nation(d);
    ASSERT_EQ(panel->population_label()->text(), QStringLiteral("20"));

    // Two cells at 60 bring the total from 20 to 120, a gap wide enough to catch the count on its
    // way.
    for (Country* cell : game().cells().nation_cells(d)) cell->set_population(60.0);
    panel->show_nation(d);
    EXPECT_EQ(panel->population_label()->text(), QStringLiteral("20"));  // counting starts from the last value
    // At 0.2 s the label must be strictly between 20 and 120, and at 0.5 s it must have arrived.
    // The land count did not change and stays at 2.
    w.engine().run_for(0.2);
    const int mid = panel->population_label()->text().toInt();
    EXPECT_GT(mid, 20);
    EXPECT_LT(mid, 120);
    w.engine().run_for(0.3);
    EXPECT_EQ(panel->population_label()->text(), QStringLiteral("120"));
    EXPECT_EQ(panel->land_label()->text(), QStringLiteral("2"));

    // Another nation: at once.
    panel->show_nation(c);
    EXPECT_EQ(panel->population_label()->text(), QStringLiteral("10"));

    // Closed and opened again: at once, even for the same nation.
    panel->hide_panel();
    // The panel stays visible during its exit, and the nation id falls back to -1 once that has
    // ended. With the id gone, the next show has no earlier value to count from.
    w.engine().run_for(0.2);
    ASSERT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->current_nation(), -1);
    // The fraction is cut off, not rounded: 33.7 is shown as 33.
    for (Country* cell : game().cells().nation_cells(c)) cell->set_population(33.7);
    panel->show_nation(c);
    EXPECT_EQ(panel->population_label()->text(), QStringLiteral("33"));
}

TEST_F(DetailPanel, PortalButtonsFollowTheDimensionInView) {
    GridManager& grid = w.grid();
    const int d = nation(Faction::Diamond, {3, 3});
    const int far = nation(Faction::Coal, {30, 30});
    // Diamond gets land in each of the three dimensions, while coal holds only its overworld cell.
    // That lets one nation show the enabled buttons and the other the disabled ones.
    game().cells().spawn_country_in_dim(GridManager::DIM_NETHER, {5, 5}, Faction::Diamond, d);
    game().cells().spawn_country_in_dim(GridManager::DIM_END, {5, 5}, Faction::Diamond, d);
    const QString no_portal = QStringLiteral("该国家目前没有领土靠近任何末地传送门");

    // The overworld, no end portal near: only the nether trip.
    panel->show_nation(d);
    EXPECT_TRUE(panel->portal_button()->isVisibleTo(panel));
    EXPECT_EQ(panel->portal_button()->text(), QStringLiteral("🌀 传送该国家去地狱"));
    EXPECT_TRUE(panel->portal_button()->isEnabled());
    EXPECT_EQ(panel->end_portal_button()->text(), QStringLiteral("🌌 传送该国家去末地"));
    // The end trip is offered but greyed out, and the tooltip gives the reason. The nether trip
    // needs no portal nearby in this setup.
    EXPECT_FALSE(panel->end_portal_button()->isEnabled());
    EXPECT_EQ(panel->end_portal_button()->toolTip(), no_portal);

    // An end portal beside the land opens the end.
    ASSERT_FALSE(grid.spawn_end_portal_pair({6, 2}, structures).empty());
    panel->show_nation(d);
    EXPECT_TRUE(panel->end_portal_button()->isEnabled());
    EXPECT_EQ(panel->end_portal_button()->toolTip(), QString());

    // A nation with no land here: both visible buttons disabled.
    panel->show_nation(far);
    // Switching the dimension is followed by another show, because the buttons are worked out from
    // the dimension in view at that moment.
    grid.switch_dimension(GridManager::DIM_NETHER);
    panel->show_nation(far);
    EXPECT_FALSE(panel->portal_button()->isEnabled());
    EXPECT_FALSE(panel->end_portal_button()->isVisibleTo(panel));

    // The nether: back to the overworld, no end trip.
    panel->show_nation(d);
    EXPECT_EQ(panel->portal_button()->text(), QStringLiteral("🌀 传送该国家回主世界"));
    EXPECT_TRUE(panel->portal_button()->isEnabled());
    EXPECT_FALSE(panel->end_portal_button()->isVisibleTo(panel));

    // The end: no portal test at all, only land there.
    grid.switch_dimension(GridManager::DIM_END);
    panel->show_nation(d);
    EXPECT_FALSE(panel->portal_button()->isVisibleTo(panel));
    EXPECT_TRUE(panel->end_portal_button()->isVisibleTo(panel));
    EXPECT_EQ(panel->end_portal_button()->text(), QStringLiteral("🌌 传送该国家回主世界"));
    EXPECT_TRUE(panel->end_portal_button()->isEnabled());
    EXPECT_EQ(panel->end_portal_button()->toolTip(), QString());
    // Coal has no land in the end, so the trip is disabled. The tooltip stays empty because its
    // text is about missing portals, which play no part here.
    panel->show_nation(far);
    EXPECT_FALSE(panel->end_portal_button()->isEnabled());
    EXPECT_EQ(panel->end_portal_button()->toolTip(), QString());
}

TEST_F(DetailPanel, FactionRowsForEmeraldWealthAndSwiftSneak) {
    const int e = nation(Faction::Emerald, {3, 3});
    const int d = nation(Faction::Diamond, {3, 8});
    // Wealth is kept as a fraction but shown as a whole number cut down, so 27.9 reads 27.
    game().nations().add_wealth(e, 27.9);
    panel->show_nation(e);
    EXPECT_TRUE(panel->emerald_row()->isVisibleTo(panel));
    EXPECT_EQ(panel->emerald_label()->text(), QStringLiteral("27(求和时可抵地)"));
    panel->show_nation(d);
    EXPECT_FALSE(panel->emerald_row()->isVisibleTo(panel));

    // The buff stores the game time at which it ends, not a duration. With 4200 ms left the label
    // rounds up to 5s, so it does not show 0 while the buff still runs.
    game().nations().set_swift_sneak_buff(d, SwiftSneakBuff{game().clock().ms() + 4200.0, e});
    panel->show_nation(d);
    EXPECT_TRUE(panel->swift_sneak_row()->isVisibleTo(panel));
    EXPECT_EQ(panel->swift_sneak_label()->text(), QStringLiteral("剩余5s(免疫幽匿块技能,只能被普通攻击)"));
    // After 4.5 s the 4.2 s buff has run out, and the next show hides the row.
    w.engine().run_for(4.5);
    panel->show_nation(d);
    EXPECT_FALSE(panel->swift_sneak_row()->isVisibleTo(panel));
}

TEST_F(DetailPanel, RelationsAllianceAndPeaceCooldownSuffix) {
    const int a = nation(Faction::Diamond, {3, 3});
    const int b = nation(Faction::Gold, {3, 6});
    const int c = nation(Faction::Coal, {3, 9});
    const int n = nation(Faction::Iron, {3, 12});
    const int m = nation(Faction::Lapis, {3, 15});
    game().diplomacy().set_relation(a, b, Relation::Ally);
    game().diplomacy().set_relation(a, c, Relation::War);
    game().diplomacy().set_relation(a, n, Relation::Neutral);
    game().diplomacy().set_relation(a, m, Relation::Neutral);
    // The cooldown too is an end time, but its label cuts down: 59700 ms left reads 59s. Only the
    // pair a and n has one, so iron gets the suffix and lapis, equally neutral, does not.
    game().diplomacy().set_peace_cooldown_until(a, n, game().clock().ms() + 59700.0);

    panel->show_nation(a);
    const auto name = [&](int id) { return game().get_nation_display_name(id); };
    EXPECT_EQ(panel->allies_label()->text(), QStringLiteral("🤝 盟友: ") + name(b));
    EXPECT_EQ(war_names(), QStringList{name(c)});
    EXPECT_EQ(panel->neutrals_label()->text(),
              QStringLiteral("🕊 中立: ") + name(n) + QStringLiteral("(停战中还剩59s), ") + name(m));
    ASSERT_TRUE(panel->alliance_row()->isVisibleTo(panel));
    // No alliance was created by hand; making the two nations allies was enough to give them one
    // with a name.
    EXPECT_EQ(panel->alliance_label()->text(),
              QStringLiteral("🏳 所属联盟: ") + game().diplomacy().alliance_name(a));
    EXPECT_EQ(ceasefire_buttons(), 0);  // outside play mode
}

TEST_F(DetailPanel, PlayModeShowsActionsOnOthersAndCeasefiresOnTheOwnNation) {
    const int me = nation(Faction::Diamond, {3, 3});
    const int foe = nation(Faction::Coal, {3, 8});
    const int other = nation(Faction::Gold, {3, 12});
    game().diplomacy().set_relation(me, foe, Relation::War);
    game().diplomacy().set_relation(me, other, Relation::War);
    game().player().enter(me);
    ASSERT_TRUE(game().player().active());

    panel->show_nation(foe);
    ASSERT_TRUE(panel->diplomacy_section()->isVisibleTo(panel));
    // The expected number comes from the world, so the test does not depend on the favorability at
    // which two nations at war begin.
    EXPECT_EQ(panel->favorability_label()->text(),
              QStringLiteral("❤ 好感度: %1 / -100~100 (结盟需要达到80)")
                  .arg(QString::asprintf("%.0f", game().diplomacy().favorability(me, foe))));
    // Nation foe is at war with the player, yet its card offers no ceasefire; those buttons belong
    // to the player's own card.
    EXPECT_EQ(ceasefire_buttons(), 0);

    panel->show_nation(me);
    EXPECT_FALSE(panel->diplomacy_section()->isVisibleTo(panel));
    ASSERT_EQ(ceasefire_buttons(), 2);

    // A ceasefire ends that war and re-shows: one row is left.
    QPushButton* first = panel->wars_list()->findChildren<QPushButton*>("ceasefire_button").front();
    const int before = sounds.count("click.wav");
    first->click();
    EXPECT_EQ(sounds.count("click.wav"), before + 1);
    EXPECT_NE(game().diplomacy().relation(me, foe), Relation::War);
    // The old rows are deleted before the names are read, which leaves the rebuilt list alone to
    // be counted.
    flush_deletes();
    EXPECT_EQ(war_names(), QStringList{game().get_nation_display_name(other)});
}

TEST_F(DetailPanel, FavorabilityButtonsMoveByTwelveWithinBounds) {
    const int me = nation(Faction::Diamond, {3, 3});
    const int them = nation(Faction::Coal, {3, 8});
    game().player().enter(me);
    struct Case {
        double start;
        int button;  // 3 improve, 4 worsen
        QString shown;
        QString line;
    };
    // A press moves the value by 12 and the result is held within -100 and 100: 10 becomes 22, 95
    // would reach 107 and stops at 100, and -95 would reach -107 and stops at -100.
    const Case cases[] = {
        {10.0, 3, "22", "[外交] 增进关系,当前好感度: 22"},
        {95.0, 3, "100", "[外交] 增进关系,当前好感度: 100"},
        {-95.0, 4, "-100", "[外交] 破坏关系,当前好感度: -100"},
        {0.0, 4, "-12", "[外交] 破坏关系,当前好感度: -12"},
    };
    for (const Case& c : cases) {
        // adjust_favorability() takes a difference, so the current value is subtracted to land on
        // the start value. The second case begins at 22, left by the first, and adds 73 to reach
        // 95.
        game().diplomacy().adjust_favorability(me, them, c.start - game().diplomacy().favorability(me, them));
        panel->show_nation(them);
        panel->diplomacy_buttons()[static_cast<std::size_t>(c.button)]->click();
        EXPECT_EQ(panel->favorability_label()->text(),
                  QStringLiteral("❤ 好感度: ") + c.shown + QStringLiteral(" / -100~100 (结盟需要达到80)"));
        EXPECT_EQ(w.log().lines().back(), c.line);
    }
}

TEST_F(DetailPanel, RelationButtonsGoThroughTheWorldAndRefuseOutsidePlayMode) {
    const int me = nation(Faction::Diamond, {3, 3});
    const int them = nation(Faction::Coal, {3, 8});
    // The reference is taken once and used through several shows, so the test also relies on these
    // five buttons being kept and not rebuilt like the war rows.
    const auto& buttons = panel->diplomacy_buttons();
    ASSERT_EQ(buttons.size(), 5u);
    QStringList texts;
    for (QPushButton* b : buttons) texts << b->text();
    EXPECT_EQ(texts, (QStringList{"⚔ 宣战", "🕊 求和", "🤝 结盟", "💚 增进关系", "💢 破坏关系"}));

    // Outside play mode a press only clicks.
    panel->show_nation(them);
    buttons[0]->click();
    buttons[3]->click();
    EXPECT_EQ(game().diplomacy().relation(me, them), Relation::Unknown);
    EXPECT_EQ(game().diplomacy().favorability(me, them), 0.0);
    // The click sound comes even when the action is refused, so two presses give two sounds and no
    // change in the world.
    EXPECT_EQ(sounds.count("click.wav"), 2);

    game().player().enter(me);
    panel->show_nation(them);
    buttons[0]->click();
    EXPECT_EQ(game().diplomacy().relation(me, them), Relation::War);
    // The card belongs to the other nation, so its war list names the player's.
    EXPECT_EQ(war_names(), QStringList{game().get_nation_display_name(me)});
    // An alliance below the threshold is refused by the world; the panel just shows it.
    buttons[2]->click();
    EXPECT_NE(game().diplomacy().relation(me, them), Relation::Ally);
    // Suing for peace turns the war neutral.
    buttons[1]->click();
    EXPECT_EQ(game().diplomacy().relation(me, them), Relation::Neutral);
    flush_deletes();
    EXPECT_EQ(war_names(), QStringList{QStringLiteral("无")});
}

TEST_F(DetailPanel, PortalAndRemoveButtonsAskTheScreen) {
    const int d = nation(Faction::Diamond, {3, 3}, 2);
    std::vector<std::pair<QString, int>> asks;
    // Qt calls slots in the order they were connected, so this one records the request before the
    // second slot on the same signal moves the land.
    QObject::connect(panel, &CountryDetailPanel::teleport_requested, [&](int id) { asks.emplace_back("nether", id); });
    QObject::connect(panel, &CountryDetailPanel::teleport_end_requested, [&](int id) { asks.emplace_back("end", id); });
    // The panel only asks for the removal; the slot does it while the signal is being emitted, so
    // the panel has to cope with its nation vanishing in the middle of the click.
    QObject::connect(panel, &CountryDetailPanel::remove_requested, [&](int id) {
        asks.emplace_back("remove", id);
        game().remove_nation(id);
    });
    // The nether trip moves the land away, and the re-show follows it.
    QObject::connect(panel, &CountryDetailPanel::teleport_requested, [&](int id) {
        game().travel().teleport_nation_cells(id, GridManager::DIM_OVERWORLD, GridManager::DIM_NETHER);
    });
    panel->show_nation(d);
    panel->portal_button()->click();
    // The panel shows the nation again after the signal returns. By then its land is in the
    // nether, so nothing is left in the overworld to send.
    EXPECT_FALSE(panel->portal_button()->isEnabled());
    // click() does nothing on a disabled button, and this nation has no end portal near, so the
    // button is enabled by hand to test its signal alone.
    panel->end_portal_button()->setEnabled(true);
    panel->end_portal_button()->click();
    EXPECT_TRUE(panel->is_open());

    panel->remove_button()->click();
    EXPECT_EQ(asks, (std::vector<std::pair<QString, int>>{{"nether", d}, {"end", d}, {"remove", d}}));
    EXPECT_EQ(sounds.count("panel_close.wav"), 1);
    // is_open() turns false as soon as closing starts, while isVisible() stays true until the exit
    // has played. Code that needs the card gone must wait for the latter.
    EXPECT_FALSE(panel->is_open());
    EXPECT_TRUE(panel->isVisible());  // still on its way out
    w.engine().run_for(0.2);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->current_nation(), -1);
}

TEST_F(DetailPanel, BackdropCloseButtonAndHideNow) {
    const int d = nation(Faction::Diamond, {3, 3});
    panel->show_nation(d);
    // Presses on the card stay on the card.
    send_mouse(panel->card(), QEvent::MouseButtonPress, QPointF(200, 300), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(panel->is_open());
    press_backdrop();
    // The second press falls into the exit already running and must not start another one or
    // repeat the sound.
    press_backdrop();
    EXPECT_EQ(sounds.count("panel_close.wav"), 1);
    w.engine().run_for(0.2);
    EXPECT_FALSE(panel->isVisible());
    // Hiding a panel that is already hidden is a no-op, so the count stays at 1.
    panel->hide_panel();
    EXPECT_EQ(sounds.count("panel_close.wav"), 1);

    panel->show_nation(d);
    panel->close_button()->click();
    EXPECT_EQ(sounds.count("click.wav"), 1);
    EXPECT_EQ(sounds.count("panel_close.wav"), 2);
    // Opened again before the exit ends: it comes straight back and stays.
    panel->show_nation(d);
    // Half a second is well past the 0.2 s within which an exit ends, so a hide left over from the
    // interrupted closing would have shown itself by now.
    w.engine().run_for(0.5);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->current_nation(), d);

    // Hidden outright: no sound, and the next opening sets numbers at once.
    panel->hide_immediately();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->current_nation(), -1);
    EXPECT_EQ(sounds.count("panel_close.wav"), 2);
}

TEST_F(DetailPanel, RenameDialogNamesTheAllianceOrLeavesItBe) {
    const int a = nation(Faction::Diamond, {3, 3});
    const int b = nation(Faction::Gold, {3, 6});
    const int loner = nation(Faction::Coal, {3, 9});
    game().diplomacy().set_relation(a, b, Relation::Ally);
    // The relation set above already created the alliance, so its id and name can be kept here for
    // comparison.
    const int alliance = game().diplomacy().alliance_id(a);
    const QString original = game().diplomacy().alliance_name(a);

    // Without an alliance the button does nothing but click.
    panel->show_nation(loner);
    panel->rename_button()->click();
    EXPECT_EQ(panel->rename_dialog(), nullptr);

    panel->show_nation(a);
    panel->rename_button()->click();
    AllianceRenameDialog* dialog = panel->rename_dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->alliance_id(), alliance);
    EXPECT_EQ(dialog->name_edit()->text(), original);
    EXPECT_EQ(dialog->name_edit()->maxLength(), 20);
    // One sound is from the card opening for the loner and one from the dialog. Switching the open
    // card to another nation adds none.
    EXPECT_EQ(sounds.count("panel_open.wav"), 2);

    // Its backdrop takes the press without closing.
    send_mouse(dialog->backdrop(), QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(dialog->closing());
    EXPECT_TRUE(panel->is_open());

    // Blank text: the old name stays, the dialog closes all the same.
    dialog->name_edit()->setText(QStringLiteral("   "));
    dialog->ok_button()->click();
    EXPECT_TRUE(dialog->closing());
    EXPECT_EQ(game().diplomacy().alliance_name(a), original);
    // The dialog lives on until its exit has played and is then deleted later, so time and the
    // deferred deletions are both needed before rename_dialog() returns null.
    w.engine().run_for(0.2);
    flush_deletes();
    EXPECT_EQ(panel->rename_dialog(), nullptr);

    // Enter confirms; the name is trimmed and the row follows.
    panel->rename_button()->click();
    dialog = panel->rename_dialog();
    ASSERT_NE(dialog, nullptr);
    dialog->name_edit()->setText(QStringLiteral("  钻金同盟 "));
    // The signal is emitted directly, so the edit needs neither the focus nor a real key event.
    emit dialog->name_edit()->returnPressed();
    EXPECT_EQ(game().diplomacy().alliance_name(a), QStringLiteral("钻金同盟"));
    EXPECT_EQ(panel->alliance_label()->text(), QStringLiteral("🏳 所属联盟: 钻金同盟"));
    // A typed name is shown as typed, never read as markup.
    EXPECT_EQ(panel->alliance_label()->textFormat(), Qt::PlainText);

    // Cancel changes nothing and closes with the close sound.
    w.engine().run_for(0.2);
    flush_deletes();
    panel->rename_button()->click();
    dialog = panel->rename_dialog();
    // The count is taken after earlier closings, so the check sees just the sound made by Cancel.
    const int closes = sounds.count("panel_close.wav");
    dialog->name_edit()->setText(QStringLiteral("别的名字"));
    dialog->cancel_button()->click();
    EXPECT_EQ(sounds.count("panel_close.wav"), closes + 1);
    EXPECT_EQ(game().diplomacy().alliance_name(a), QStringLiteral("钻金同盟"));
}

// --- on the world screen ---------------------------------------------------------

namespace {
// Uses the card that the world screen itself owns, with the screen's own connections in place. No
// slot is connected by hand here, so the effects of a request prove the screen's wiring.
class DetailOnScreen : public ::testing::Test, public WorldScreen {
protected:
    // Aims at the middle of a cell with 32-pixel sides: {8, 8} becomes the point (272, 272).
    void click_cell(GridPos c) { screen->_handle_click(QPointF(c.x * 32 + 16, c.y * 32 + 16)); }
};
}  // namespace

TEST_F(DetailOnScreen, DoubleClickPlacesThenOpensAndRemoveClearsTheNation) {
    CountryDetailPanel* panel = screen->detail_panel();
    ASSERT_NE(panel, nullptr);
    const GridPos c{8, 8};
    click_cell(c);  // places a cell
    ASSERT_NE(grid().get_cell(c), nullptr);
    EXPECT_FALSE(panel->is_open());
    // The short step keeps the next click close enough to count as the second half of a double
    // click.
    w.engine().advance(0.1);
    click_cell(c);  // the double click opens the new nation
    const int id = grid().get_cell(c)->nation_id();
    EXPECT_TRUE(panel->is_open());
    EXPECT_EQ(panel->current_nation(), id);
    w.engine().advance(0.1);
    click_cell(c);  // a third quick click shows it again
    EXPECT_EQ(panel->current_nation(), id);

    // The panel merely requests the removal, so the empty cell and the zero count show that the
    // screen carried it out.
    panel->remove_button()->click();
    EXPECT_EQ(game().cells().nation_cell_count(id), 0);
    EXPECT_EQ(grid().get_cell(c), nullptr);
}

TEST_F(DetailOnScreen, PortalRequestReachesTheScreenAndPlayModeCloses) {
    CountryDetailPanel* panel = screen->detail_panel();
    const int id = game().nations().take_nation_id();
    // The nation is registered under its id before its first cell is spawned.
    game().register_nation(id, Faction::Iron);
    game().cells().spawn_country({5, 5}, Faction::Iron, id);
    panel->show_nation(id);
    panel->portal_button()->click();
    EXPECT_TRUE(log_lines().contains(QStringLiteral("[地狱] 国家%1 通过传送门,有1格领土去往了地狱").arg(id)));
    EXPECT_FALSE(panel->portal_button()->isEnabled());  // its land is in the nether now

    // The card is still open after the trip, so it is entering play mode that closes it.
    game().player().enter(id);
    EXPECT_FALSE(panel->is_open());
}

TEST_F(DetailOnScreen, ClosingTheCardGivesTheKeysBackToTheWorldNotToTheCycleField) {
    // Keyboard focus exists only in an active window; without this focusWidget() could return null
    // and the checks below would mean nothing.
    screen->activateWindow();
    QApplication::setActiveWindow(screen.get());
    QLineEdit* cycle = screen->_top_left_row->cycle_edit();
    // Any field that takes Tab and comes after the card in the window.
    auto* field = new QLineEdit(screen.get());
    field->show();
    CountryDetailPanel* panel = screen->detail_panel();
    const int id = game().nations().take_nation_id();
    game().register_nation(id, Faction::Iron);
    game().cells().spawn_country({5, 5}, Faction::Iron, id);
    // Removing comes last because it takes away the nation that both passes show.
    QAbstractButton* closers[] = {panel->close_button(), panel->remove_button()};
    for (QAbstractButton* closer : closers) {
        SCOPED_TRACE(closer->objectName().toStdString());
        // Each pass starts from the same place, so a focus left by the pass before cannot hide a
        // failure.
        screen->setFocus(Qt::MouseFocusReason);
        panel->show_nation(id);
        // A click on the card's body puts the focus in the card, as a player's does.
        panel->findChild<QScrollArea*>("card_scroll")->setFocus(Qt::MouseFocusReason);
        closer->click();
        w.engine().run_for(0.5);
        ASSERT_FALSE(panel->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), screen.get());
        EXPECT_FALSE(cycle->hasFocus());
        EXPECT_FALSE(field->hasFocus());
    }
    // The extra field leaves the tab chain before the walk below, which should meet only the
    // screen's own widgets.
    delete field;
    // Tabbing through the screen never lands in the cycle field either.
    for (int i = 0; i < 20; ++i) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        // The key goes to whatever holds the focus at that step, so the walk continues from there;
        // the screen receives it when nothing does.
        QCoreApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : screen.get(), &tab);
        EXPECT_FALSE(cycle->hasFocus());
    }
}
