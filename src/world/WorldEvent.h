#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "world/Faction.h"
#include "world/GridPos.h"
#include "world/Relation.h"

// What happens in the world, as it happens. The log lines, the event
// banner, the history list and the chronicle all read these; nobody parses
// log text to learn what went on.
enum class WorldEventKind : std::uint8_t {
    CellTaken,         // nation took the square from other (-1: nobody held it)
    NationFounded,     // nation, faction
    NationEliminated,  // nation, faction, text = its name
    ContactMade,       // nation met other; relation = how they stand after
    RelationChanged,   // nation and other, relation from old_relation, cause
    Surrendered,       // nation gave up to other: count cells left of peak
    PeaceMade,         // nation (the weaker) with other, on terms; count cells ceded
    LandCeded,         // nation handed count cells to other
    AllianceFormed,    // nation and other founded alliance
    AllianceJoined,    // nation joined alliance (other: the partner that took it in)
    AllianceBroken,    // nation left alliance
    AllianceRenamed,   // alliance, text = its new name
    CrisisStarted,     // other (copper) took count cells of nation (iron); text = reason
    NationTravelled,   // count cells of nation moved from dim to to_dim
    EndingReached,     // the world reached its ending
    PortalsCleared,    // count pairs of portals cleared from the map
    WorldReset,        // the world starts afresh (a new world, a load)
    // A rule of diplomacy declared war: nation on other, for cause (crowding,
    // betrayal, mutual defence, alliance duty), with ally the partner whose
    // war drew nation in. Told once every war the declaration set off has
    // been declared in turn, so it follows their own; relation is how the two
    // stand then (a truce may have refused the war).
    WarDeclared,
    Count
};

// Why a square changed hands.
enum class CaptureCause : std::uint8_t { Battle, Breakthrough, Ability, Vein, Piglin, Cession, Crisis, Reaction };

// Why two nations' relation changed.
enum class RelationCause : std::uint8_t {
    None,
    FirstContact,
    Crowding,       // the land is full and neighbours fight for it
    Betrayal,       // an ally turned on its partner
    MutualDefence,  // an ally joined its partner's defence
    AllianceDuty,   // a new ally joined the wars its partner fights
    Surrender,
    PeaceByWealth,
    PeaceByLand,
    Crisis,  // the iron crisis sets copper against iron
    Player,
    Editor,
    Setup,  // a quick start or the simulator sets nations at war
};

// What the weaker side paid for peace; Annexed when ceding took its last cell.
enum class PeaceTerms : std::uint8_t { Wealth, Land, Annexed };

struct WorldEvent {
    WorldEventKind kind = WorldEventKind::Count;
    double time_ms = 0.0;  // the simulated clock when it happened
    int nation = -1;
    int other = -1;
    int alliance = -1;
    int ally = -1;
    int dim = 0;
    int to_dim = 0;
    GridPos pos{};
    int count = 0;
    int peak = 0;
    Faction faction = Faction::None;
    Relation relation = Relation::Unknown;
    Relation old_relation = Relation::Unknown;
    CaptureCause capture = CaptureCause::Battle;
    RelationCause cause = RelationCause::None;
    PeaceTerms terms = PeaceTerms::Wealth;
    QString text;

    bool operator==(const WorldEvent&) const = default;

    static WorldEvent cell_taken(int dim, GridPos pos, int from, int to, CaptureCause cause);
    static WorldEvent nation_founded(int nation, Faction faction);
    static WorldEvent nation_eliminated(int nation, Faction faction, const QString& name);
    static WorldEvent contact_made(int a, int b, Relation now);
    static WorldEvent relation_changed(int a, int b, Relation now, Relation was, RelationCause cause);
    static WorldEvent surrendered(int nation, int enemy, int cells, int peak);
    static WorldEvent peace_made(int weaker, int stronger, PeaceTerms terms, int ceded);
    static WorldEvent land_ceded(int from, int to, int count);
    static WorldEvent alliance_formed(int alliance, int a, int b);
    static WorldEvent alliance_joined(int alliance, int nation, int partner);
    static WorldEvent alliance_broken(int alliance, int nation);
    static WorldEvent alliance_renamed(int alliance, const QString& name);
    static WorldEvent crisis_started(int iron, int copper, int converted, const QString& reason);
    static WorldEvent nation_travelled(int nation, int from_dim, int to_dim, int moved);
    static WorldEvent ending_reached();
    static WorldEvent portals_cleared(int pairs);
    static WorldEvent world_reset();
    static WorldEvent war_declared(int nation, int enemy, RelationCause cause, Relation now, int ally = -1);

    // The event as one line of words and numbers, every field its kind
    // uses and nothing else ("12.0 cell_taken 1 (3, 4) 2 -> 5 battle").
    QString to_text() const;
};

// The words of the chronicle's files: the save, the simulator's output.
QString world_event_kind_key(WorldEventKind k);
QString capture_cause_key(CaptureCause c);
QString relation_cause_key(RelationCause c);
QString peace_terms_key(PeaceTerms t);
std::optional<WorldEventKind> world_event_kind_from_key(const QString& key);
std::optional<CaptureCause> capture_cause_from_key(const QString& key);
std::optional<RelationCause> relation_cause_from_key(const QString& key);
std::optional<PeaceTerms> peace_terms_from_key(const QString& key);
