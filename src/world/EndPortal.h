#pragma once

#include "world/Portal.h"

// A 5 x 5 portal joining the overworld and the end; a frame of end-portal
// blocks around a 3 x 3 inner block, with its four corners left open.
class EndPortal : public Portal {
    Q_OBJECT
  public:
    static constexpr int WIDTH = 5;
    static constexpr int HEIGHT = 5;
    static constexpr GridPos INNER_MIN{1, 1};
    static constexpr GridPos INNER_MAX{WIDTH - 2, HEIGHT - 2};
    static constexpr const char* INNER_TEXTURE = "assets/factions/end_portal.png";
    static constexpr const char* FRAME_TEXTURE = "assets/factions/end_portal_frame.png";
    static constexpr Rgb PULSE_FIRST{1.1, 1.3, 1.15};
    static constexpr Rgb PULSE_SECOND{0.8, 1.0, 0.9};
    static constexpr double PULSE_STEP = 1.3;

    static const Shape& shape_of();

    EndPortal() : Portal(shape_of()) {}
};
