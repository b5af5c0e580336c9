#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

#include "world/CaptureLog.h"
#include "world/Cells.h"
#include "world/CountriesRoot.h"
#include "world/Crises.h"
#include "world/Diplomacy.h"
#include "world/Enchant.h"
#include "world/Faction.h"
#include "world/GridPos.h"
#include "world/Nations.h"
#include "world/Peace.h"
#include "world/PlayerMode.h"
#include "world/Reactions.h"
#include "world/Relation.h"
#include "world/ResourceType.h"
#include "world/Sculk.h"
#include "world/SimClock.h"
#include "world/Travel.h"
#include "world/Tunables.h"
#include "world/WorldEvent.h"

class CellFeedback;
class Country;
class FactionData;
class FrameHandle;
class GridManager;
class Services;
class StructuresRoot;

// The world in play, composed of its parts: the simulated clock and the
// captures counted on it, the nations' records (Nations), the cells and
// their containers (Cells), Diplomacy, the rules that move land between
// nations over them (Peace, Crises, Reactions, Travel, Sculk) and the
// player's command (PlayerMode). It keeps no state of its own: it wires the
// parts together (the frame that moves the clock, the diplomacy timer) and
// does what reaches into several parts at once (registering and removing a
// nation, a new world); callers reach each part through it by the part's
// own names.
class GameManager : public QObject {
    Q_OBJECT
public:
    explicit GameManager(Services& services);
    ~GameManager() override;

    Services& services() { return services_; }
    GridManager& grid();
    const FactionData& factions() const;
    CellFeedback& feedback();
    // One record per nation: faction, name, wealth, stock, cooldowns.
    Nations& nations() { return nations_; }
    const Nations& nations() const { return nations_; }
    // Relations, favour, wars, truces, alliances and the diplomacy tick.
    Diplomacy& diplomacy() { return diplomacy_; }
    const Diplomacy& diplomacy() const { return diplomacy_; }
    // Peace, surrender and ceded land.
    Peace& peace() { return peace_; }
    const Peace& peace() const { return peace_; }
    // The iron uprising and the lapis and redstone ending.
    Crises& crises() { return crises_; }
    const Crises& crises() const { return crises_; }
    // Water and lava, weeping obsidian, coal turning to diamond.
    Reactions& reactions() { return reactions_; }
    const Reactions& reactions() const { return reactions_; }
    // Nations travelling between dimensions.
    Travel& travel() { return travel_; }
    const Travel& travel() const { return travel_; }
    // Sculk's skills and veins, and lapis's swift sneak against them.
    Sculk& sculk() { return sculk_; }
    const Sculk& sculk() const { return sculk_; }

    // The cells and their containers, how cells are made and taken away,
    // and the nation queries the container answers.
    Cells& cells() { return cells_; }
    const Cells& cells() const { return cells_; }

    // --- creating cells and nations ---
    void register_nation(int nation_id, Faction faction);
    // None: the next faction in turn.
    Country* place_new_country_at(GridPos grid_pos, Faction faction = Faction::None);
    // The nation standing for a faction, founded when there is none.
    int nation_for_faction(Faction faction);

    // --- queries ---
    QString get_nation_display_name(int nation_id) const;
    std::vector<int> get_active_nation_ids() const;
    bool is_ability_ready(int nation_id) const;

    // --- changes ---
    void set_ability_cooldown(int nation_id, double seconds);
    void remove_nation(int nation_id);
    void reset_game_state();
    // Every registered nation without cells is removed.
    void cleanup_dead_nations();

    // --- the simulated clock and the captures counted on it ---
    SimClock& clock() { return clock_; }
    const SimClock& clock() const { return clock_; }
    CaptureLog& captures() { return captures_; }
    const CaptureLog& captures() const { return captures_; }

    // --- play mode: the player's command of one nation, and every order ---
    PlayerMode& player() { return player_; }
    const PlayerMode& player() const { return player_; }
    // The nation's normal attack cools down on the simulated clock.
    double normal_attack_cooldown_remaining(int nation_id) const;

    // A nation's strength in a war: its cells in every dimension.
    double get_nation_power(int nation_id) const { return cells_.nation_cell_count(nation_id); }

signals:
    void nation_removed(int nation_id);
    void nation_eliminated(int nation_id, const QString& name);
    void portals_cleared(int pairs);
    void diplomacy_changed(int a, int b, Relation new_relation, Relation old_relation);
    void alliance_renamed(int alliance_id, const QString& name);
    void play_mode_changed(bool active, int nation_id);

private:
    Services& services_;
    SimClock clock_;
    CaptureLog captures_{clock_};
    Nations nations_;
    Cells cells_;
    // After the nations and the cells: its tick reads them.
    Diplomacy diplomacy_;
    Peace peace_;
    Crises crises_;
    Reactions reactions_;
    Travel travel_;
    Sculk sculk_;
    PlayerMode player_;
    std::unique_ptr<FrameHandle> frame_;
};
