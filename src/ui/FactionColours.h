#pragma once

#include <QColor>

// The colour each ore stands for where a nation is drawn as a plain patch
// (the charts, the replay): one that reads on the dark glass, the dark ores
// (coal, netherite, blackstone, obsidian, sculk) a little lighter than the
// stone itself.
namespace faction_colours {

// A grey for an id outside the catalogue.
QColor of_faction(int faction_id);
// The k-th nation of one faction (0 the first): its faction's colour, then
// lighter, darker, lighter still, ... so nations of one ore tell apart.
QColor of_kth_nation(int faction_id, int k);

}  // namespace faction_colours
