#pragma once

#include "world/Portal.h"

// A 4 x 5 portal joining the overworld and the nether; its inner block is
// the 2 x 3 cells within an obsidian frame.
class NetherPortal : public Portal {
    Q_OBJECT
  public:
    static constexpr int WIDTH = 4;
    static constexpr int HEIGHT = 5;
    static constexpr GridPos INNER_MIN{1, 1};
    static constexpr GridPos INNER_MAX{WIDTH - 2, HEIGHT - 2};
    static constexpr const char* INNER_TEXTURE = "assets/factions/nether_portal.png";
    static constexpr const char* FRAME_TEXTURE = "assets/factions/obsidian.png";
    static constexpr Rgb PULSE_FIRST{1.25, 0.95, 1.5};
    static constexpr Rgb PULSE_SECOND{0.85, 0.7, 1.0};
    static constexpr double PULSE_STEP = 1.1;

    static const Shape& shape_of();

    NetherPortal() : Portal(shape_of()) {}
};
