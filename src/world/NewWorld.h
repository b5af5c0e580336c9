#pragma once

#include <optional>

#include "world/LandGenerator.h"
#include "world/LandMask.h"
#include "world/QuickStart.h"

class GameManager;
class GridManager;
class JsonValue;
class SaveSections;

// How the world in play began and how the next one will: the title screen's
// last choice of land and quick start (kept for the run, so coming back
// shows it again), the recipe of the world in play (which a world reset
// lays down anew) and the quick start waiting for the world screen's cells.
class NewWorld {
public:
    // --- the title screen's choice ---
    LandRecipe choice;
    // Whether the choice's seed was ever drawn or typed: the first title
    // screen of a run rolls one.
    bool choice_seeded = false;
    // A picture's land at the picture's own resolution, for a picture recipe.
    LandMask choice_picture;
    QuickStartOptions quick_start;

    // Begins a world on the recipe: land only. A picture recipe uses
    // `picture` (any resolution, fitted to the recipe's size) and is refused,
    // changing nothing, when that leaves no land.
    bool begin(GridManager& grid, const LandRecipe& recipe, const LandMask* picture = nullptr);
    // The choice above, with its quick start waiting when it places nations.
    bool begin_choice(GridManager& grid, int width, int height);
    // Why the choice cannot begin a world of that size (no land from the
    // picture, no room for the nations), for the player; empty when it can.
    QString check_choice(int width, int height, int faction_count) const;
    // A world reset: the land of the world in play laid down again, same
    // generator, same seed. A world without a recipe (a save of a plain or
    // a picture world) keeps the rectangle of its bounds, as before.
    void rebuild(GridManager& grid) const;
    // A loaded world: its land came from the save.
    void forget() {
        current_.reset();
        pending_.reset();
    }
    // A loaded world whose save names the generator that made it: a reset
    // lays that land again. Only a generated kind is kept; a plain or a
    // picture recipe (whose picture a save does not hold) is forgotten.
    void adopt(const LandRecipe& recipe);
    static bool is_generated(LandKind kind) { return kind != LandKind::Plain && kind != LandKind::Picture; }

    const std::optional<LandRecipe>& current() const { return current_; }

    // The save file's "land": the recipe of a generated world, absent for a
    // plain world (whose file stays as it always was) and for a picture's
    // (whose picture is not in the file).
    void save(SaveSections& out) const;
    // Adopts the file's recipe, or forgets the world's when the file has
    // none that is whole and usable: the reset then keeps the rectangle of
    // the bounds, as for a plain world.
    void load(const JsonValue& root);

    // The quick start waiting for a world screen to hold the cells; run once
    // by the first screen that asks. Returns the plan's error, if any.
    bool has_pending_quick_start() const { return pending_.has_value(); }
    QString run_pending_quick_start(GameManager& game, GridManager& grid, int faction_count);

private:
    std::optional<LandRecipe> current_;
    LandMask current_picture_;
    std::optional<QuickStartOptions> pending_;
};
