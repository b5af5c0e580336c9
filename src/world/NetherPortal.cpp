/*
 * Supplies the one shared shape of the nether portal, built on first use.
 */
#include "world/NetherPortal.h"

const Portal::Shape& NetherPortal::shape_of() {
    static const Shape shape{Kind::Nether, WIDTH,       HEIGHT,       INNER_TEXTURE, FRAME_TEXTURE,
                             false,        PULSE_FIRST, PULSE_SECOND, PULSE_STEP};
    return shape;
}
