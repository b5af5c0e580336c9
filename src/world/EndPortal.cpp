/*
 * Builds the end portal's Shape once, on first call, for all callers to share.
 */
#include "world/EndPortal.h"

const Portal::Shape& EndPortal::shape_of() {
    static const Shape shape{Kind::End, WIDTH,       HEIGHT,       INNER_TEXTURE, FRAME_TEXTURE,
                             true,      PULSE_FIRST, PULSE_SECOND, PULSE_STEP};
    return shape;
}
