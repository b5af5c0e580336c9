#pragma once

#include <QString>

#include "world/Chronicle.h"
#include "world/WorldEvent.h"

class GameManager;

// What the chronicle's entries and a square's changes of hands say on the
// screen, with the nations' names as the chronicle knows them.
namespace chronicle_text {

enum class Filter { All, Wars, Peace, Alliances, Nations };

// Whether the entry belongs under the filter.
bool matches(const WorldEvent& e, Filter filter);
// One line for the list; empty for an entry the list does not show.
QString entry(const WorldEvent& e, const Chronicle& chronicle, const GameManager& game);
// Whether clicking the entry can take the camera to a square.
bool has_place(const WorldEvent& e);
// One change of hands of a square: "02:13 被 A 攻占(与 B 的战争)".
QString change(const SquareChange& c, const Chronicle& chronicle);
// Who holds the square now and since when, from its history.
QString holder(const Chronicle::SquareHistory& h, int holder_nation, const Chronicle& chronicle);
// The chronicle's clock as minutes and seconds.
QString time_stamp(double ms);

}  // namespace chronicle_text
