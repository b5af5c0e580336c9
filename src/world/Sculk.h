#pragma once

class Country;
class GameManager;

// Sculk's two skills on the simulated clock, its veins' claims, and lapis's
// swift sneak, the one shield against both skills. The cooldowns, charges
// and buffs are the nations' own (Nations); this part reads and sets them
// on the clock and keeps no state of its own.
class Sculk {
public:
    explicit Sculk(GameManager& game) : game_(game) {}

    // The shrieker and the catalyst cool down apart from the general ability
    // cooldown; a nation that never used one reads as ready.
    bool shrieker_ready(int nation_id) const;
    bool catalyst_ready(int nation_id) const;
    double shrieker_cooldown_remaining(int nation_id) const;
    double catalyst_cooldown_remaining(int nation_id) const;
    void start_shrieker_cooldown(int nation_id);
    void start_catalyst_cooldown(int nation_id);

    // The cell passes to the sculk nation, whatever the two's relation.
    void claim_cell(Country* cell, int sculk_nation_id);

    // A lapis nation's charges (6 when it has no entry yet); reading them
    // lets one charge come back when its time has come.
    int swift_sneak_charges(int nation_id);
    bool can_cast_swift_sneak(int nation_id);
    // Checks neither relation, faction nor play mode: the caller does.
    bool cast_swift_sneak(int lapis_nation_id, int ally_nation_id);
    // An expired buff is dropped when asked for.
    bool has_swift_sneak(int nation_id);
    double swift_sneak_remaining(int nation_id) const;

private:
    GameManager& game_;
};
