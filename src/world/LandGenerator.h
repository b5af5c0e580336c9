#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

#include "world/LandMask.h"

// The kinds of land a new world can start with.
enum class LandKind {
    Plain,       // the whole rectangle, in all three dimensions
    Continents,  // a few large landmasses
    Islands,     // an archipelago: islands a strait apart
    Island,      // one large island
    Ring,        // a ring of land around an inland sea
    Picture,     // the overworld drawn from a picture
};

// Everything that names a world's land: the same recipe makes the same land
// on every machine.
struct LandRecipe {
    LandKind kind = LandKind::Plain;
    int width = 40;
    int height = 40;
    // Share of the rectangle that is overworld land; the plain rectangle and
    // a picture keep their own.
    double share = 0.6;
    std::uint64_t seed = 0;

    bool operator==(const LandRecipe&) const = default;
};

// Makes the land of the three dimensions from a recipe. Pure: no world, no
// Random, whole-number arithmetic throughout, so a recipe shared between two
// players draws the same coasts for both.
//
// The promises: the land share of the overworld is the one asked for (to a
// few squares); an island, the ring, the nether's caverns and the end's main
// island are each one 4-connected piece; islands of the archipelago and the
// end's islets are a strait apart; and nowhere does land touch land only at
// a corner, so what looks joined is joined for a nation's growth too.
class LandGenerator {
public:
    static constexpr int MAX_SIDE = 1000;
    static constexpr double MIN_SHARE = 0.10;
    static constexpr double MAX_SHARE = 0.95;

    // The recipe made sound: sides within 1 to MAX_SIDE, the share within
    // its range.
    static LandRecipe clamped(LandRecipe recipe);

    static LandMask overworld(const LandRecipe& recipe);
    // Caverns: rooms and winding passages, one piece.
    static LandMask nether(const LandRecipe& recipe);
    // A round main island and small islets around it, apart from it.
    static LandMask end(const LandRecipe& recipe);
    // All three, overworld first. A picture's land, already the recipe's
    // size, is the overworld of a picture recipe (without one it is plain).
    static std::array<LandMask, 3> world(const LandRecipe& recipe, const LandMask* picture = nullptr);

    // A picture's land (at the picture's own resolution) fitted into a
    // width x height rectangle: scaled to fit whole, aspect kept, centred,
    // each square land when at least half of the pixels it covers are.
    static LandMask fit_picture(const LandMask& picture, int width, int height);

    // The names the simulator's command line and the notes use.
    static QString kind_name(LandKind kind);
    static std::optional<LandKind> kind_from_name(const QString& name);
    // The generated kinds, in the order the title screen offers them.
    static const std::array<LandKind, 5>& kinds();
};
