/*
 * Checks how recorded world events read on the detail card and in the chronicle list. Each test
 * writes a history through at(), which sets the game clock and then publishes an event, and
 * compares the exact text shown. The card tells the story of one square, while the list shows
 * entries under a filter and turns a row click into a place to visit or a report that there is
 * none. Both widgets share one fixture world, so ids 0 and 1 mean the diamond and coal nations
 * spawned there.
 */
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "screens/ScreenFixture.h"
#include "ui/ChronicleList.h"
#include "ui/CountryDetailPanel.h"
#include "world/Chronicle.h"
#include "world/StructuresRoot.h"
#include "world/WorldEvents.h"

namespace {

constexpr int OW = GridManager::DIM_OVERWORLD;

// The detail card and the chronicle list on a shown 1280 x 800 layer, over
// a still world whose history is written by hand through the event stream.
class ChronicleView : public ::testing::Test {
protected:
    // The timers are stopped so that no war, capture or treaty arises by itself and adds rows to
    // the exact lists compared below. The spawns still leave one founding entry per nation, which
    // the list test expects at 00:00.
    ChronicleView() {
        ui = std::make_unique<UiServices>(w.engine(), w.services().resources(), sounds.factory());
        layer.resize(1280, 800);
        structures = new StructuresRoot(w.game(), &layer);
        w.game().cells().set_structures_root(structures);
        w.game().diplomacy().timer().stop();
        panel = new CountryDetailPanel(w.services(), *ui, &layer);
        list = new ChronicleList(w.services(), *ui, &layer);
        list->resize(ChronicleList::WIDTH, 600);
        layer.show();
        for (GridPos p : {GridPos{1, 1}, GridPos{2, 1}}) w.spawn(p, Faction::Diamond, 0)->tick_timer().stop();
        w.spawn({5, 5}, Faction::Coal, 1)->tick_timer().stop();
    }
    // The clock is set before publishing because entries are stamped with game time: at(65.0, ...)
    // sets 65000 ms and reads as 01:05.
    void at(double seconds, const WorldEvent& e) {
        w.game().clock().set_ms(seconds * 1000.0);
        w.services().events().publish(e);
    }
    // A row is either a bare label, such as the placeholder of an empty list, or a widget holding
    // its label as a child. A row with neither is left out of the result.
    QStringList row_texts() {
        QStringList out;
        for (QWidget* row : list->rows())
            if (auto* l = qobject_cast<QLabel*>(row) ? qobject_cast<QLabel*>(row) : row->findChild<QLabel*>())
                out << l->text();
        return out;
    }

    // Members are destroyed in reverse order, so the layer and the widgets parented to it go
    // before the services they were built with.
    WorldFixture w;
    SoundLog sounds;
    std::unique_ptr<UiServices> ui;
    QWidget layer;
    StructuresRoot* structures = nullptr;
    CountryDetailPanel* panel = nullptr;
    ChronicleList* list = nullptr;
};

}  // namespace

TEST_F(ChronicleView, TheCardTellsTheSquaresHistoryNewestFirst) {
    at(0.0, WorldEvent::relation_changed(0, 1, Relation::War, Relation::Unknown, RelationCause::FirstContact));
    // The loser comes before the taker: 0, 1 here means that nation 1 took the square from nation
    // 0.
    at(65.0, WorldEvent::cell_taken(OW, {2, 1}, 0, 1, CaptureCause::Battle));
    at(130.0, WorldEvent::cell_taken(OW, {2, 1}, 1, 0, CaptureCause::Cession));

    panel->show_square(0, OW, {2, 1});
    ASSERT_TRUE(panel->square_section()->isVisibleTo(panel));
    // The holder line dates from the latest capture, at 130 s, hence 02:10. The declaration of war
    // at 0 s concerns no square and must not appear in the history below.
    EXPECT_EQ(panel->square_holder_label()->text(), "自 02:10 起由 钻石块国 #0 占据");
    EXPECT_EQ(panel->square_history_label()->text(),
              "02:10  在 煤炭块国 #1 与 钻石块国 #0 的和约中割让给 钻石块国 #0\n"
              "01:05  被 煤炭块国 #1 攻占(与 钻石块国 #0 的战争)");

    // A square that never changed hands, and a card shown without a square.
    panel->show_square(0, OW, {1, 1});
    EXPECT_EQ(panel->square_holder_label()->text(), "由 钻石块国 #0 开拓,从未易手");
    EXPECT_FALSE(panel->square_history_label()->isVisibleTo(panel));
    panel->show_nation(1);
    EXPECT_FALSE(panel->square_section()->isVisibleTo(panel));

    // The button only emits a request; the card does not open the list itself.
    QSignalSpy asked(panel, &CountryDetailPanel::chronicle_requested);
    panel->show_square(0, OW, {1, 1});
    panel->chronicle_button()->click();
    EXPECT_EQ(asked.count(), 1);
}

TEST_F(ChronicleView, TheListFiltersAndTakesTheCameraToAPlace) {
    at(1.0, WorldEvent::relation_changed(0, 1, Relation::War, Relation::Unknown, RelationCause::Betrayal));
    at(2.0, WorldEvent::cell_taken(OW, {5, 5}, 1, 0, CaptureCause::Breakthrough));
    at(3.0, WorldEvent::alliance_formed(4, 0, 1));
    at(4.0, WorldEvent::peace_made(1, 0, PeaceTerms::Land, 3));
    list->open();
    ASSERT_TRUE(list->is_open());

    struct Case {
        chronicle_text::Filter filter;
        QStringList rows;
    };
    // Every entry about a nation has a place to go to.
    const QString war = "00:01  ⚔ 钻石块国 #0 对 煤炭块国 #1 宣战(背刺盟友)  📍";
    const QString taken = "00:02  ⚔ 钻石块国 #0 从 煤炭块国 #1 手中夺取了1格(突破)  📍";
    const QString allied = "00:03  🤝 钻石块国 #0 与 煤炭块国 #1 组成了联盟 #4  📍";
    const QString peace = "00:04  🕊 煤炭块国 #1 割让3格向 钻石块国 #0 求和  📍";
    // Both foundings carry the same time, so the later spawn, coal, comes first. Diamond has two
    // cells but a single founding entry.
    const QStringList founded = {"00:00  🏳 煤炭块国 #1 建国  📍",
                                 "00:00  🏳 钻石块国 #0 建国  📍"};
    const std::vector<Case> cases = {
        {chronicle_text::Filter::All, QStringList{peace, allied, taken, war} + founded},
        {chronicle_text::Filter::Wars, {taken, war}},
        {chronicle_text::Filter::Peace, {peace}},
        {chronicle_text::Filter::Alliances, {allied}},
        {chronicle_text::Filter::Nations, founded},
    };
    for (const Case& c : cases) {
        // The buttons are indexed by the enum's value, so their order has to match that of Filter.
        list->filter_buttons()[static_cast<std::size_t>(c.filter)]->click();
        EXPECT_EQ(list->filter(), c.filter);
        EXPECT_EQ(row_texts(), c.rows) << static_cast<int>(c.filter);
    }

    // A filter nothing matches says so.
    w.services().chronicle().clear();
    // The Nations filter from the last case is still set, and the cleared history leaves one
    // placeholder row.
    list->refresh();
    EXPECT_EQ(row_texts(), QStringList{"暂无记录"});
    at(1.0, WorldEvent::relation_changed(0, 1, Relation::War, Relation::Unknown, RelationCause::Betrayal));
    at(2.0, WorldEvent::cell_taken(OW, {5, 5}, 1, 0, CaptureCause::Breakthrough));
    list->set_filter(chronicle_text::Filter::Wars);
    std::vector<std::pair<int, GridPos>> chosen;
    QObject::connect(list, &ChronicleList::place_chosen, [&](int dim, GridPos p) { chosen.emplace_back(dim, p); });
    int missing = 0;
    QObject::connect(list, &ChronicleList::place_missing, [&] { ++missing; });
    // The capture's own square, and the declaration's: where the two met.
    for (QWidget* row : list->rows()) qobject_cast<QPushButton*>(row)->click();
    EXPECT_EQ(chosen, (std::vector<std::pair<int, GridPos>>{{OW, GridPos(5, 5)}, {OW, GridPos(5, 5)}}));

    // While open, what happens comes in on the next look (real time).
    at(9.0, WorldEvent::cell_taken(OW, {6, 5}, 1, 0, CaptureCause::Battle));
    w.engine().run_for(0.6);
    EXPECT_EQ(list->rows().size(), 3u);
    // A nation that left no trace says so; an entry about no nation is no button.
    list->set_filter(chronicle_text::Filter::All);
    // Nation 9 was never spawned, so its name travels in the event and no place can be found for
    // it. The portal entry is published later and so takes the front row, which puts this one at
    // index 1.
    at(10.0, WorldEvent::nation_eliminated(9, Faction::Gold, QStringLiteral("金块国 #9")));
    at(11.0, WorldEvent::portals_cleared(2));
    list->refresh();
    EXPECT_EQ(qobject_cast<QPushButton*>(list->rows().front()), nullptr);
    qobject_cast<QPushButton*>(list->rows()[1])->click();
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(chosen.size(), 2u);
    list->close_list();
    EXPECT_FALSE(list->is_open());
}
