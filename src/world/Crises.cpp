/*
 * Turns part of a dwindling or removed iron nation's land over to copper, and fires the ending for
 * a world left to lapis and redstone. Diplomacy's tick polls both checks. An uprising picks random
 * cells, replaces them one by one, then asks Diplomacy for a war, which may draw in allies. A
 * guard flag keeps the iron check from starting another uprising while cells are being replaced.
 */
#include "world/Crises.h"

#include <QCoreApplication>

#include <algorithm>

#include "engine/Log.h"
#include "engine/Random.h"
#include "world/CellHandle.h"
#include "world/Country.h"
#include "world/GameManager.h"
#include "world/Services.h"
#include "world/Settings.h"
#include "world/WorldEvents.h"

void Crises::check_iron_crisis() {
    if (crisis_guard_) return;
    const int iron_nation = game_.nations().nation_of_faction(Faction::Iron);
    if (iron_nation < 0 || !game_.nations().is_registered(iron_nation)) return;
    const int k = game_.cells().nation_cell_count(iron_nation);
    if (k == 0 || k > tune::crises::IRON_CELL_THRESHOLD) return;
    const double now = game_.clock().seconds();
    // Before the first uprising the stored time is -999999, so at clock 10 the gap is 1000009 s. A
    // conversion that takes no cell leaves the time alone.
    if (now - last_civil_war_time_ < tune::crises::CIVIL_WAR_COOLDOWN) return;
    if (convert_iron_to_copper(iron_nation, QCoreApplication::translate("Crises", "铁块濒危,领土只剩%n格", nullptr, k)))
        last_civil_war_time_ = now;
}

void Crises::iron_nation_removed(int iron_nation) {
    // Neither threshold nor cooldown is tested here, so a removed nation rises even shortly after
    // another uprising.
    if (convert_iron_to_copper(iron_nation, QCoreApplication::translate("Crises", "铁块国家被移除")))
        last_civil_war_time_ = game_.clock().seconds();
}

bool Crises::convert_iron_to_copper(int iron_nation, const QString& reason) {
    std::vector<Country*> cells = game_.cells().nation_cells(iron_nation);
    if (cells.empty()) return false;
    game_.services().random().shuffle(cells);
    // Handles carry the cells through the loop, where one that is gone by its turn reads as null
    // and is skipped.
    std::vector<CellHandle> handles(cells.begin(), cells.end());
    // Rounds up: 5 cells with a share of 2 give (5 + 2 - 1) / 2 = 3.
    const int to_convert = std::max(
        1, (static_cast<int>(handles.size()) + tune::crises::CIVIL_WAR_SHARE - 1) / tune::crises::CIVIL_WAR_SHARE);
    const int copper = game_.nation_for_faction(Faction::Copper);

    // Every iron cell dying here would run the crisis check again and start
    // a second uprising inside this one; the guard holds for the whole
    // conversion, whoever started it.
    const bool outer_guard = crisis_guard_;
    crisis_guard_ = true;
    int converted = 0;
    for (int i = 0; i < to_convert; ++i) {
        Country* c = handles[static_cast<std::size_t>(i)].get();
        if (!c) continue;
        Country* fresh = game_.cells().replace_cell_in_own_dimension(c, Faction::Copper, copper, CaptureCause::Crisis);
        if (!fresh) continue;
        fresh->spawn_floating_text(QCoreApplication::translate("Crises", "⚒ 铜块吞并!"), Rgb{0.9, 0.6, 0.3});
        ++converted;
    }
    // Restored rather than cleared, so a conversion nested in another leaves the outer one's guard
    // up.
    crisis_guard_ = outer_guard;
    if (converted == 0) return false;

    WorldEvents& events = game_.services().events();
    {
        // A truce can turn this war into neutrality; the crisis is announced either way.
        WorldEvents::CauseScope why(events, RelationCause::Crisis);
        game_.diplomacy().set_relation(iron_nation, copper, Relation::War);
    }
    events.publish(WorldEvent::crisis_started(iron_nation, copper, converted, reason));
    emit civil_war_event(reason, iron_nation, copper, converted);
    return true;
}

void Crises::check_lapis_redstone_ending() {
    if (!game_.services().settings().lapis_redstone_peace() || lapis_redstone_ending_fired_) return;
    const std::vector<int> active = game_.get_active_nation_ids();
    if (active.size() != 2) return;
    const Faction a = game_.nations().faction_of(active[0]);
    const Faction b = game_.nations().faction_of(active[1]);
    const bool lapis_and_redstone =
        (a == Faction::Lapis && b == Faction::Redstone) || (a == Faction::Redstone && b == Faction::Lapis);
    if (!lapis_and_redstone) return;
    // Set before anything is sent, so a listener that runs the check again finds the ending
    // already fired.
    lapis_redstone_ending_fired_ = true;
    game_.services().events().publish(WorldEvent::ending_reached());
    emit lapis_redstone_ending_triggered();
}

void Crises::reset() {
    // The guard is held only inside a conversion and let go as it ends.
    last_civil_war_time_ = -999999.0;
    lapis_redstone_ending_fired_ = false;
}
