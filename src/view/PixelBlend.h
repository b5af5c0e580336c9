#pragma once

#include <QRgb>

namespace PixelBlend {

// x * a / 255 on all four premultiplied channels at once, rounded as the
// painter rounds its blends, so hand-written fills match its pixels exactly.
inline QRgb byte_mul(QRgb x, uint a) {
    uint t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return x | t;
}

}  // namespace PixelBlend
