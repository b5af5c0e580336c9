#pragma once

#include <QRect>

// Where something short-lived or moving is drawn on screen, in device
// pixels, with a number for how it looks there. Two lists of marks that
// differ tell the world view what to draw again; equal lists, that nothing
// of it changed.
struct DrawMark {
    QRect rect;
    double look = 0.0;
    bool operator==(const DrawMark&) const = default;
};
