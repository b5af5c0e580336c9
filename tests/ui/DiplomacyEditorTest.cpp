/*
 * Tests a DiplomacyPanel standing alone on a layer, over a small world whose nations each test
 * places itself. Nations spawned before `build()` are in the pickers from the start, while later
 * ones appear only after a refresh. Refreshes, slides and the long press all run on the engine's
 * clock, so `run_for` sets them off without real waiting. Outcomes are read from the diplomacy
 * state, the log, the sounds played and the panel's widgets, and a last test checks that the world
 * screen holds an open panel too.
 */
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "screens/ScreenFixture.h"
#include "ui/DiplomacyPanel.h"
#include "ui/WidgetFx.h"
#include "world/Country.h"

namespace {

// An editor of its own on a shown 1280 x 800 layer, over a 40 x 40 world.
class Editor : public ::testing::Test {
protected:
    // Sets up only the services. The panel waits for `build()`, so a test can decide which nations
    // exist when it is made.
    Editor() { ui = std::make_unique<UiServices>(w.engine(), w.services().resources(), sounds.factory()); }
    void build() {
        layer.resize(1280, 800);
        panel = new DiplomacyPanel(w.services(), *ui, &layer);
        layer.show();
        // Handles the events that showing the layer has queued, so positions and sizes are settled
        // before a test reads them.
        QCoreApplication::processEvents();
    }
    GameManager& game() { return w.game(); }
    // Takes a fresh nation id and spawns that nation at one position. Later calls in a test return
    // higher ids, which is the order the pickers list them in.
    int nation(Faction fid, GridPos at) {
        const int id = game().nations().take_nation_id();
        w.spawn(at, fid, id);
        return id;
    }
    // Returns -1 when nothing is selected; the data of an empty box would otherwise convert to 0
    // and look like an id.
    static int id_of(const QComboBox* box) { return box->currentIndex() < 0 ? -1 : box->currentData().toInt(); }
    QString status() const { return panel->status_label()->text(); }
    void grip(QEvent::Type type, QPointF global) { send_grip(panel->grip(), type, global); }
    // The point is in global coordinates, so it keeps its meaning while the body, and the grip
    // with it, moves under the pointer.
    QPointF grip_centre() const { return panel->grip()->mapToGlobal(QPointF(panel->grip()->rect().center())); }

    WorldFixture w;
    SoundLog sounds;
    std::unique_ptr<UiServices> ui;
    QWidget layer;
    DiplomacyPanel* panel = nullptr;
};

}  // namespace

TEST_F(Editor, BuildsOpenAtTheLeftEdge) {
    build();
    EXPECT_TRUE(panel->is_open());
    EXPECT_EQ(panel->toggle_tab()->text(), QStringLiteral("◀"));
    EXPECT_EQ(panel->toggle_tab()->size(), QSize(30, 64));
    // The tab is centred vertically: (800 - 64) / 2 puts its top at 368. The body starts at 96 and
    // leaves 16 free at the bottom, so it is 688 high.
    EXPECT_EQ(panel->toggle_tab()->pos(), QPoint(0, (800 - 64) / 2));
    EXPECT_EQ(panel->body()->geometry(), QRect(16, 96, 240, 800 - 96 - 16));
    EXPECT_EQ(panel->close_button()->size(), QSize(28, 28));
    EXPECT_EQ(panel->close_button()->focusPolicy(), Qt::NoFocus);
    // Clicks fall through everywhere but on the tab and the body.
    EXPECT_TRUE(panel->mask().contains(QPoint(100, 300)));
    EXPECT_FALSE(panel->mask().contains(QPoint(700, 300)));
}

// A relation needs two different nations. With none, or with both pickers on the only one, the
// buttons must leave the log untouched.
TEST_F(Editor, NoNationsOrOneNationForcesNothing) {
    build();
    EXPECT_EQ(panel->picker_a()->count(), 0);
    EXPECT_EQ(status(), QStringLiteral("当前关系: -"));
    panel->war_button()->click();
    EXPECT_TRUE(w.log().lines_starting(QStringLiteral("[外交编辑]")).isEmpty());

    const int a = nation(Faction::Diamond, {3, 3});
    // The panel was built before this nation existed, so its lists have to be refreshed to show
    // it.
    panel->refresh_button()->click();
    EXPECT_EQ(panel->picker_a()->count(), 1);
    EXPECT_EQ(id_of(panel->picker_b()), a);
    EXPECT_EQ(panel->picker_a()->currentText(), game().get_nation_display_name(a));
    EXPECT_EQ(status(), QStringLiteral("当前关系: 同一个国家"));
    panel->ally_button()->click();
    EXPECT_TRUE(w.log().lines_starting(QStringLiteral("[外交编辑]")).isEmpty());
    // The war, refresh and ally clicks each make a sound, even though two of them change nothing.
    EXPECT_EQ(sounds.count("click.wav"), 3);
}

TEST_F(Editor, ForcingSetsTheRelationLogsAndShowsTheOutcome) {
    const int a = nation(Faction::Diamond, {3, 3});
    const int b = nation(Faction::Coal, {3, 8});
    build();
    // Both pickers start on the lowest id.
    EXPECT_EQ(id_of(panel->picker_a()), a);
    EXPECT_EQ(id_of(panel->picker_b()), a);
    // Until now both pickers named the same nation. Index 1 is b, since the entries are in order
    // of id.
    panel->picker_b()->setCurrentIndex(1);
    EXPECT_EQ(status(), QStringLiteral("当前关系: 尚未接触"));

    struct Case {
        QPushButton* button;
        Relation rel;
        QString shown;
    };
    const Case cases[] = {
        {panel->war_button(), Relation::War, "⚔ 交战中"},
        {panel->neutral_button(), Relation::Neutral, "🕊 中立"},
        {panel->ally_button(), Relation::Ally, "🤝 盟友"},
    };
    for (const Case& c : cases) {
        c.button->click();
        EXPECT_EQ(game().diplomacy().relation(a, b), c.rel);
        EXPECT_EQ(
            w.log().lines_starting(QStringLiteral("[外交编辑]")).back(),
            QStringLiteral("[外交编辑] 强制设定国家%1与国家%2的关系 -> %3").arg(a).arg(b).arg(relation_key(c.rel)));
        EXPECT_EQ(status(), QStringLiteral("当前关系: ") + c.shown);
    }

    // A forced war inside the peace cooldown ends neutral, and the status says so.
    game().diplomacy().set_relation(a, b, Relation::Neutral);
    // The cooldown ends 30 seconds ahead on the game clock, so it is still running when war is
    // forced. The log then records the relation that was asked for, and the status the one that
    // resulted.
    game().diplomacy().set_peace_cooldown_until(a, b, game().clock().ms() + 30000.0);
    panel->war_button()->click();
    EXPECT_EQ(game().diplomacy().relation(a, b), Relation::Neutral);
    EXPECT_EQ(w.log().lines_starting(QStringLiteral("[外交编辑]")).back(),
              QStringLiteral("[外交编辑] 强制设定国家%1与国家%2的关系 -> war").arg(a).arg(b));
    EXPECT_EQ(status(), QStringLiteral("当前关系: 🕊 中立"));
}

TEST_F(Editor, RefreshEveryTwoAndAHalfSecondsKeepsPicksAndRunsWhilePaused) {
    const int a = nation(Faction::Diamond, {3, 3});
    const int b = nation(Faction::Coal, {3, 8});
    const int c = nation(Faction::Gold, {3, 12});
    build();
    panel->picker_a()->setCurrentIndex(2);  // c
    panel->picker_b()->setCurrentIndex(1);  // b
    // Spawned after `build()`, so it can only reach the pickers through the timed refresh.
    const int d = nation(Faction::Iron, {3, 16});

    w.engine().set_paused(true);
    // 2.4 seconds is just short of the 2.5 second interval and the next 0.2 goes past it, so the
    // count must change between the two checks. The pause shows that the refresh does not depend
    // on game time.
    w.engine().run_for(2.4);
    EXPECT_EQ(panel->picker_a()->count(), 3);
    w.engine().run_for(0.2);
    ASSERT_EQ(panel->picker_a()->count(), 4);
    EXPECT_EQ(id_of(panel->picker_a()), c);
    EXPECT_EQ(id_of(panel->picker_b()), b);
    EXPECT_EQ(panel->picker_b()->itemData(3).toInt(), d);

    // A picked nation that loses its land drops out; its picker falls back to the first.
    game().remove_nation(c);
    w.engine().run_for(2.5);
    EXPECT_EQ(panel->picker_a()->count(), 3);
    EXPECT_EQ(id_of(panel->picker_a()), a);
    EXPECT_EQ(id_of(panel->picker_b()), b);

    // The same nations again leave the lists alone (a refill repaints the
    // whole panel, several times a second at full speed).
    int refills = 0;
    // Emptying a combo box removes its rows, so this signal catches a refill even when the same
    // entries are put back.
    for (QComboBox* box : {panel->picker_a(), panel->picker_b()})
        QObject::connect(box->model(), &QAbstractItemModel::rowsRemoved, [&refills] { ++refills; });
    // Long enough for two more refreshes, neither of which may touch the lists.
    w.engine().run_for(5.0);
    EXPECT_EQ(refills, 0);
    EXPECT_EQ(id_of(panel->picker_a()), a);
    EXPECT_EQ(id_of(panel->picker_b()), b);
}

TEST_F(Editor, ToggleSlidesOutAndBackToTheSamePlace) {
    build();
    const QPoint place = panel->body()->pos();
    // Several rounds are needed to catch a drift, where each slide would leave the body slightly
    // off its starting place.
    for (int i = 0; i < 3; ++i) {
        panel->toggle_tab()->click();
        EXPECT_FALSE(panel->is_open());
        w.engine().run_for(0.4);
        EXPECT_FALSE(panel->body()->isVisible());
        EXPECT_EQ(panel->toggle_tab()->text(), QStringLiteral("▶"));
        EXPECT_FALSE(panel->mask().contains(QPoint(100, 300)));

        panel->close_button()->click();  // hidden, but the same toggle
        EXPECT_TRUE(panel->is_open());
        w.engine().run_for(0.4);
        EXPECT_TRUE(panel->body()->isVisible());
        EXPECT_EQ(panel->body()->pos(), place);
        EXPECT_DOUBLE_EQ(WidgetFx::of(panel->body())->opacity(), 1.0);
        EXPECT_EQ(WidgetFx::of(panel->body())->offset(), QPointF());
        EXPECT_EQ(panel->toggle_tab()->text(), QStringLiteral("◀"));
    }
    // A toggle during a running slide takes over: the body ends open.
    panel->toggle_panel();
    // Stops partway through the slide, so the second toggle has to take over an opacity and offset
    // that are still changing.
    w.engine().run_for(0.05);
    panel->toggle_panel();
    w.engine().run_for(0.5);
    EXPECT_TRUE(panel->body()->isVisible());
    EXPECT_DOUBLE_EQ(WidgetFx::of(panel->body())->opacity(), 1.0);
    EXPECT_EQ(WidgetFx::of(panel->toggle_tab())->rotation(), 0.0);
}

TEST_F(Editor, GripDragsOnlyAfterAStillLongPress) {
    build();
    const QPoint place = panel->body()->pos();
    const QPointF g = grip_centre();

    // Released after 0.3 s: no drag.
    grip(QEvent::MouseButtonPress, g);
    w.engine().run_for(0.3);
    grip(QEvent::MouseButtonRelease, g);
    // Carries the time to 0.5 seconds after the press, past the hold time, to show that the
    // release really cancelled the wait.
    w.engine().run_for(0.2);
    EXPECT_FALSE(panel->grip_dragging());

    // Moving 11 units first cancels this press.
    grip(QEvent::MouseButtonPress, g);
    grip(QEvent::MouseMove, g + QPointF(11, 0));
    // Longer than the hold time, so only the early movement can have kept the drag from starting.
    // The later move to (80, 40) must not revive it either.
    w.engine().run_for(0.4);
    EXPECT_FALSE(panel->grip_dragging());
    grip(QEvent::MouseMove, g + QPointF(80, 40));
    EXPECT_EQ(panel->body()->pos(), place);
    grip(QEvent::MouseButtonRelease, g + QPointF(80, 40));

    // Held still for 0.35 s: the body follows the pointer and stays where dropped.
    const int opens = sounds.count("panel_open.wav");
    grip(QEvent::MouseButtonPress, g);
    // Just over the hold time of 0.35 seconds.
    w.engine().run_for(0.36);
    ASSERT_TRUE(panel->grip_dragging());
    EXPECT_EQ(sounds.count("panel_open.wav"), opens + 1);
    // Gives the body time to finish growing to 1.02, its size while held.
    w.engine().run_for(0.1);
    EXPECT_NEAR(WidgetFx::of(panel->body())->scale_x(), 1.02, 1e-9);
    grip(QEvent::MouseMove, g + QPointF(300, 50));
    // The body moves by exactly the pointer's distance from the press; the enlarged scale does not
    // change its position.
    EXPECT_EQ(panel->body()->pos(), place + QPoint(300, 50));
    const int clicks = sounds.count("click.wav");
    grip(QEvent::MouseButtonRelease, g + QPointF(300, 50));
    EXPECT_EQ(sounds.count("click.wav"), clicks + 1);
    w.engine().run_for(0.2);
    EXPECT_DOUBLE_EQ(WidgetFx::of(panel->body())->scale_x(), 1.0);
    EXPECT_EQ(panel->body()->pos(), place + QPoint(300, 50));

    // Closing and opening brings it back to the dropped place.
    panel->toggle_panel();
    w.engine().run_for(0.4);
    panel->toggle_panel();
    w.engine().run_for(0.4);
    EXPECT_EQ(panel->body()->pos(), place + QPoint(300, 50));
}

// Uses a suite name of its own because GoogleTest does not allow TEST and TEST_F to share one.
// WorldScreen brings its own world, so the Editor fixture is not needed.
TEST(EditorOnScreen, TheWorldScreenHoldsTheEditor) {
    WorldScreen s;
    ASSERT_NE(s.screen->diplomacy_panel(), nullptr);
    EXPECT_TRUE(s.screen->diplomacy_panel()->is_open());
}
