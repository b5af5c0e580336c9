/*
 * Defines the named colour ramps and two single colours that drawing code picks from by index.
 * Index 0 is the darkest step and higher indices are lighter, so code can shade by moving an index
 * without knowing the material. Lengths differ between four and five steps, so only indices 0 to 3
 * exist in each ramp. The inline constants let several source files include this header and share
 * one definition of each.
 */
#pragma once

#include "Canvas.h"

// One palette for the whole game: every ramp runs dark to light, and the
// scenes and portraits borrow from the same ramps so everything sits together.

namespace pal {

using gen::Ramp;
using gen::rgb;

inline const Ramp stone{rgb(0x3c3c44), rgb(0x55555e), rgb(0x6c6c76), rgb(0x84848e), rgb(0x9d9da6)};
// Overlaps the ramp above instead of continuing it: it starts close to that ramp's third step and
// ends lighter than its last, so the two can be layered as near and far greys.
inline const Ramp stoneLight{rgb(0x6a6a72), rgb(0x7f7f88), rgb(0x94949c), rgb(0xa8a8b0), rgb(0xbcbcc2)};
inline const Ramp diamond{rgb(0x0f5a63), rgb(0x1f9ea8), rgb(0x4fdde0), rgb(0xb6fcf4)};
inline const Ramp coal{rgb(0x0b0b0e), rgb(0x17171c), rgb(0x26262d), rgb(0x4a4a54)};
inline const Ramp iron{rgb(0x8a6a58), rgb(0xc8a490), rgb(0xe8cfb8), rgb(0xfcf0e2)};
inline const Ramp gold{rgb(0x8a5a00), rgb(0xcf9400), rgb(0xffcf2e), rgb(0xfff19a)};
inline const Ramp lapis{rgb(0x0c1560), rgb(0x1a34a8), rgb(0x2f5fe0), rgb(0x86acff)};
inline const Ramp redstone{rgb(0x520707), rgb(0x9e0f16), rgb(0xe52424), rgb(0xff8a73)};
inline const Ramp emerald{rgb(0x07522a), rgb(0x129a48), rgb(0x32dc72), rgb(0xb0ffcb)};
inline const Ramp copper{rgb(0x7a3210), rgb(0xc2561c), rgb(0xf07c34), rgb(0xffb070)};
inline const Ramp verdigris{rgb(0x21584c), rgb(0x388f78), rgb(0x5ec4a4), rgb(0xa6ead2)};
inline const Ramp netherite{rgb(0x231d1f), rgb(0x332a2c), rgb(0x44393a), rgb(0x594b4a), rgb(0x706160)};
inline const Ramp netherrack{rgb(0x3e0f10), rgb(0x5c1a1a), rgb(0x7a2624), rgb(0x983a34)};
inline const Ramp quartz{rgb(0xb9aea4), rgb(0xe2d9d0), rgb(0xf6f1ec), rgb(0xffffff)};
inline const Ramp soulSand{rgb(0x33241a), rgb(0x4b3726), rgb(0x634b35), rgb(0x7d6248)};
inline const Ramp blackstone{rgb(0x141116), rgb(0x1f1b22), rgb(0x2b262e), rgb(0x39333c)};
inline const Ramp obsidian{rgb(0x07040c), rgb(0x130b1f), rgb(0x211536), rgb(0x362554)};
inline const Ramp tears{rgb(0x6d1bc4), rgb(0xa43cff), rgb(0xd88cff), rgb(0xf4d2ff)};
inline const Ramp endStone{rgb(0x9d9662), rgb(0xc3bc84), rgb(0xdcd6a2), rgb(0xefeac4)};
inline const Ramp purpur{rgb(0x573a70), rgb(0x835da0), rgb(0xa884c2), rgb(0xc8aadc), rgb(0xe0cdec)};
inline const Ramp sculk{rgb(0x03131a), rgb(0x072129), rgb(0x0b3039), rgb(0x104450)};
// Starts brighter than the last step of the ramp above. A caller that needs one ramp from dark
// body to bright glow can join steps of both, as the portraits do for a robe.
inline const Ramp sculkGlow{rgb(0x0f7f86), rgb(0x1fcfd0), rgb(0x6ff8ee), rgb(0xd4fff9)};
inline const Ramp grass{rgb(0x2a5519), rgb(0x3a7424), rgb(0x4f9432), rgb(0x6cb444), rgb(0x92d25e)};
inline const Ramp dirt{rgb(0x4a2f1c), rgb(0x684429), rgb(0x875c38), rgb(0xa2764c)};
inline const Ramp water{rgb(0x17348a), rgb(0x2451c0), rgb(0x3b7ae6), rgb(0x7fb4ff), rgb(0xcfe6ff)};
inline const Ramp lava{rgb(0x6e1400), rgb(0xb83800), rgb(0xf06a00), rgb(0xffa726), rgb(0xffe36a)};
inline const Ramp portal{rgb(0x2a0656), rgb(0x4d12a0), rgb(0x7a2ee0), rgb(0xa866ff), rgb(0xdcb8ff)};
inline const Ramp endVoid{rgb(0x03060a), rgb(0x07121a), rgb(0x0c2028), rgb(0x12303a)};
inline const Ramp endGlow{rgb(0x2f8f7a), rgb(0x58d6b4), rgb(0xa4ffe4), rgb(0xf0fff9)};
inline const Ramp pig{rgb(0x8a4a4a), rgb(0xc77a74), rgb(0xe9a49a), rgb(0xffcdc2)};
inline const Ramp tnt{rgb(0x6a0c0c), rgb(0xa81c1c), rgb(0xdb3a2a), rgb(0xf26a4f)};
inline const Ramp bedrock{rgb(0x16161a), rgb(0x26262b), rgb(0x38383e), rgb(0x4d4d54), rgb(0x65656c)};
// Has four steps, so index 3 is the last; the five-step ramps around it, such as bedrock, also
// allow index 4.
inline const Ramp wood{rgb(0x4a2f18), rgb(0x6e4623), rgb(0x93622f), rgb(0xb9843f)};
inline const Ramp bone{rgb(0x8f8a78), rgb(0xbdb69e), rgb(0xe2dcc4), rgb(0xfaf6e6)};
inline const Ramp skin{rgb(0x7a4a32), rgb(0xb07550), rgb(0xd9a07a), rgb(0xf2c8a4)};

// Not pure black but slightly blue, so outlines and pupils sit with the cool dark ramps.
inline const QRgb ink = rgb(0x0a0a10);
inline const QRgb white = rgb(0xffffff);

} // namespace pal
