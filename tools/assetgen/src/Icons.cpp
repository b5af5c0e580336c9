/*
 * Draws each effect sprite on a fresh transparent canvas and returns it; makeIcons then writes the
 * results below the assets root. Shapes come from primitives such as shadedDisc or from character
 * grids given to stamp, where a letter's position in the key string selects the colour at the same
 * position in the list. Later strokes overwrite earlier ones, so the order of calls inside a
 * drawing function matters. The animated effects return a vector of frames, which goes to writeGif
 * instead of save.
 */
#include "Canvas.h"
#include "Generators.h"
#include "GifWriter.h"
#include "Palette.h"

#include <cmath>

// Effect icons that rise over a cell for a second or two. They are 16 x 16
// sprites on transparency with a dark outline, so they stay legible over any
// faction's tile; the two animated ones are GIFs.

namespace gen {
namespace {

// Side length of the sprites. The full-size grids have S rows of S letters, and some loops index
// them directly, so a shortened row would be read past its end.
constexpr int S = 16;

// A ball lit from the top left, shaded through a ramp.
void shadedDisc(QImage& img, double cx, double cy, double r, const Ramp& ramp, double bias = 0.0)
{
    for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
        for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x) {
            // Pixel centres are sampled, so a ball centred on 8 sits on the border between pixels
            // 7 and 8 and comes out symmetric on a 16-pixel canvas.
            double dx = (x + 0.5 - cx) / r, dy = (y + 0.5 - cy) / r;
            double d2 = dx * dx + dy * dy;
            if (d2 > 1.0)
                continue;
            // The height of a unit sphere above this pixel, which makes (dx, dy, dz) the surface
            // normal. The weights in the next step form a light direction of about unit length, so
            // light is a dot product and turns negative on the side facing away.
            double dz = std::sqrt(1.0 - d2);
            double light = -0.55 * dx - 0.6 * dy + 0.58 * dz;
            // The middle of a ball has light 0.58 and so brightness 0.614 before bias. The lower
            // right rim falls below 0, so pick has to cope with values outside 0 to 1.
            put(img, x, y, pick(ramp, 0.15 + light * 0.8 + bias));
        }
}

// Both versions share the same fruit; enchanted only adds the sheen and the sparkles.
QImage apple(bool enchanted)
{
    QImage img = canvas(S, S);
    // Two overlapping balls form the cheeks of the fruit. The right one is drawn second and covers
    // the left where they meet.
    shadedDisc(img, 6.2, 9.5, 5.2, pal::gold);
    shadedDisc(img, 9.8, 9.5, 5.2, pal::gold);
    // The dimple where the stem sits.
    put(img, 8, 4, 0);
    put(img, 7, 4, 0);
    put(img, 8, 5, pal::gold[0]);
    line(img, 8, 2, 8, 5, pal::wood[1]);
    put(img, 9, 1, pal::wood[1]);
    stamp(img, 9, 2, {"gg.", "ggg", ".g."}, "g", {pal::emerald[1]});
    put(img, 10, 2, pal::emerald[2]);
    put(img, 5, 7, pal::gold[3]);
    put(img, 4, 8, pal::gold[3]);
    if (enchanted) {
        // A violet sheen sweeping across the fruit, and sparkles around it.
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x)
                if (qAlpha(img.pixel(x, y)) && ((x + y) % 6 == 0 || (x + y) % 6 == 1))
                    img.setPixel(x, y, mix(img.pixel(x, y), pal::tears[2], 0.55));
    }
    // Comes after the sheen, so the rim is not tinted, and before the sparkles, so they get no
    // dark edge.
    outline(img, rgb(0x3a2400));
    if (enchanted) {
        // Naming std::pair once fixes the element type for the other braces. The centres keep at
        // least one pixel from the border, so the arms of each cross stay on the canvas.
        for (auto [x, y] : {std::pair{1, 3}, {13, 1}, {14, 12}, {2, 14}}) {
            put(img, x, y, pal::tears[3]);
            put(img, x + 1, y, pal::tears[1]);
            put(img, x - 1, y, pal::tears[1]);
            put(img, x, y + 1, pal::tears[1]);
            put(img, x, y - 1, pal::tears[1]);
        }
    }
    return img;
}

// The letter h in the grid is already the dark contour, which is why outline is not called here.
QImage ironGolem()
{
    QImage img = canvas(S, S);
    const std::vector<std::string> rows{
        "....hhhhhhhh....",
        "...hmmmmmmmmh...",
        "...hmlllllllh...",
        "...hbbbbbbbbh...",
        "...hkrmmmmrkh...",
        "...hmmmnnmmmh...",
        "...hmmmnnmmmh...",
        "...hmmmnnmmmh...",
        "...hmdmmmmdmh...",
        ".hhhhmmddmmhhhh.",
        "hmmhmmmmmmmmhmmh",
        "hmlhmmvmmmmmhmlh",
        "hmmhmmvvmmmvhmmh",
        "hmvhmmmvmmvvhmmh",
        "hmmhmmmmmmvmhmvh",
        "hhhhhhhhhhhhhhhh",
    };
    // Keys and colours pair up by position: h comes first and takes the contour colour, v comes
    // last and takes the emerald. A new letter needs its colour inserted at the same place.
    stamp(img, 0, 0, rows, "hmlbkrndv",
          {rgb(0x3e3a34), pal::iron[2], pal::iron[3], rgb(0x8c7660), rgb(0x2a2420), pal::redstone[2],
           pal::iron[1], pal::iron[0], pal::emerald[1]});
    return img;
}

// The letter o draws the contour of the body, while the antenna above it goes without one.
QImage copperGolem()
{
    QImage img = canvas(S, S);
    const std::vector<std::string> rows{
        ".......L........",
        ".......r........",
        ".......r........",
        "....oooooooo....",
        "...olllllllco...",
        "...olwkllwkco...",
        "...olkkllkkco...",
        "...occcnnccco...",
        "...occcnncdco...",
        "....oooooooo....",
        "..ocmmmmmmmmco..",
        "..omolmmmmcomo..",
        "..oo.ommmmo.oo..",
        ".....ommmmo.....",
        ".....om..mo.....",
        ".....oo..oo.....",
    };
    // L and l get the same copper tone, but as separate keys the tip of the antenna can be
    // recoloured without touching the face.
    stamp(img, 0, 0, rows, "Lrolcwkmnd",
          {pal::copper[3], pal::copper[0], rgb(0x3a1a0c), pal::copper[3], pal::copper[1], pal::white, pal::ink,
           pal::copper[2], pal::copper[0], pal::verdigris[2]});
    return img;
}

QImage fire()
{
    QImage img = canvas(S, S);
    // Tongues of flame: each column gets a height, hotter towards the base.
    const int heights[S] = {0, 5, 8, 6, 10, 13, 9, 12, 14, 11, 8, 12, 9, 6, 4, 0};
    // Columns grow upwards from the bottom row. The outermost ones have height 0, so their inner
    // loop never runs; the tallest, 14, ends at row 2.
    for (int x = 0; x < S; ++x)
        for (int y = S - 1; y >= S - heights[x]; --y) {
            double t = double(S - 1 - y) / std::max(1, heights[x]);
            double core = std::abs(x - 7.5) / 7.5;
            // Heat drops towards the tip and towards the sides. In column 8, which is 14 pixels
            // tall, the base has a heat of about 0.97 and the tip about 0.13, which become
            // brightness 1.12 and 0.20.
            double heat = 1.0 - t * 0.9 - core * 0.45;
            put(img, x, y, pick(pal::lava, heat * 1.1 + 0.05));
        }
    // Loose sparks, each with a gap to the flame column below it. They are set before the outline
    // so that they get the same dark rim.
    put(img, 5, 1, pal::lava[2]);
    put(img, 9, 0, pal::lava[3]);
    put(img, 11, 2, pal::lava[2]);
    outline(img, rgb(0x3a0800));
    return img;
}

QImage enderPearl()
{
    QImage img = canvas(S, S);
    Ramp pearl{rgb(0x06332c), rgb(0x0d5a4a), rgb(0x1f8a6e), rgb(0x4cc59a), rgb(0xa8f5d6)};
    shadedDisc(img, 8, 8, 6.4, pearl);
    // A darker swirl through the middle, the eye of the pearl.
    for (int a = 0; a < 40; ++a) {
        // The angle runs through a little under 1.3 turns while the radius grows from 1 to about
        // 4.4, so the spiral ends well inside the ball's radius of 6.4.
        double t = a / 40.0 * 2 * M_PI * 1.3;
        double r = 1.0 + a / 40.0 * 3.5;
        put(img, int(8 + std::cos(t) * r), int(8 + std::sin(t) * r), pearl[1]);
    }
    // Set after the swirl, because an early point of the spiral truncates onto this very pixel: a
    // = 4 gives about (8.92, 8.98).
    put(img, 8, 8, pearl[0]);
    put(img, 5, 4, pearl[4]);
    put(img, 4, 5, pearl[4]);
    outline(img, rgb(0x02140f));
    return img;
}

QImage chorusFruit()
{
    QImage img = canvas(S, S);
    Ramp fruit{rgb(0x3e1f52), rgb(0x6a3a86), rgb(0x9462b0), rgb(0xc496d6), rgb(0xe8cdf0)};
    // The big ball goes first so that the three lobes overlap it. Their bias sets them apart in
    // tone: the upper left one is the brightest, the lower right one darker than the body.
    shadedDisc(img, 8, 9, 5.8, fruit);
    shadedDisc(img, 5, 6, 3.2, fruit, 0.1);
    shadedDisc(img, 11, 6, 3.0, fruit, 0.05);
    shadedDisc(img, 11.5, 12, 2.8, fruit, -0.05);
    // Pale nubs dotted over the skin.
    for (auto [x, y] : {std::pair{7, 9}, {10, 10}, {5, 12}, {9, 6}, {4, 6}, {12, 5}})
        put(img, x, y, fruit[4]);
    outline(img, rgb(0x1c0a26));
    return img;
}

// The ramp must not be empty, since its last entry colours the bubbles.
QImage potion(const Ramp& liquid)
{
    QImage img = canvas(S, S);
    const std::vector<std::string> rows{
        "................",
        "......cccc......",
        "......cCCc......",
        ".......gg.......",
        ".......gg.......",
        "......gggg......",
        "....ggLLLLgg....",
        "...gLLLLLLLLg...",
        "..gLLLLLLLLLLg..",
        "..gLLLLLLLLLLg..",
        "..gLLLLLLLLLLg..",
        "..gLLLLLLLLLLg..",
        "..gLLLLLLLLLLg..",
        "...gLLLLLLLLg...",
        "....gggggggg....",
        "................",
    };
    // L has no key on purpose: it marks where the liquid goes, and the loop that follows shades
    // those cells.
    stamp(img, 0, 0, rows, "cCg", {pal::wood[1], pal::wood[3], rgb(0xcfe0ea)});
    // These bounds just enclose the L cells, so a larger bottle in the grid needs larger bounds
    // here too.
    for (int y = 6; y < 14; ++y)
        for (int x = 3; x < 13; ++x)
            if (rows[size_t(y)][size_t(x)] == 'L') {
                // Brightness falls with the distance from a spot left of the middle: 0.75 at (6,
                // 8), and slightly below 0 at (12, 12).
                double dx = (x - 6.0) / 5.0, dy = (y - 8.0) / 5.0;
                double light = 0.75 - std::sqrt(dx * dx + dy * dy) * 0.55;
                put(img, x, y, pick(liquid, light));
            }
    // Glass highlight and a rising bubble.
    put(img, 4, 8, pal::white);
    put(img, 4, 9, pal::white);
    put(img, 5, 7, rgb(0xe8f4fa));
    put(img, 9, 9, liquid.back());
    put(img, 10, 11, liquid.back());
    outline(img, rgb(0x14141c));
    return img;
}

QImage wither()
{
    QImage img = canvas(S, S);
    Ramp bones{rgb(0x141416), rgb(0x232326), rgb(0x343439), rgb(0x4a4a50)};
    // Draws one head with its upper left corner at (x, y), getting darker towards the lower right.
    // The eyes sit a third of the way down, in row 2 of a 6-pixel head and row 1 of a 4-pixel one.
    auto skull = [&](int x, int y, int w, int h) {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                put(img, x + i, y + j, pick(bones, 0.75 - (i + j) / double(w + h) * 0.7));
        int ey = y + h / 3;
        put(img, x + 1, ey, pal::white);
        put(img, x + w - 2, ey, pal::white);
        // Wide heads get a greyer pixel on the inner side of each eye. In a 4-pixel head the eyes
        // at offsets 1 and 2 already touch, so there is no room for it.
        if (w >= 6) {
            put(img, x + 2, ey, rgb(0xb0b8c0));
            put(img, x + w - 3, ey, rgb(0xb0b8c0));
        }
        // Dark pixels with gaps between them suggest teeth: offsets 1 and 3 for a width of 6, only
        // offset 1 for a width of 4.
        for (int i = 1; i < w - 1; i += 2)
            put(img, x + i, y + h - 1, pal::ink);
    };
    // Spine and ribs hanging under the heads.
    rect(img, 7, 9, 2, 7, bones[2]);
    for (int y = 10; y < 15; y += 2)
        rect(img, 4, y, 8, 1, bones[1]);
    rect(img, 0, 8, 16, 2, bones[2]);
    // The heads leave columns 4 and 11 free between them, so the outline has room to separate
    // them.
    skull(5, 1, 6, 6);
    skull(0, 4, 4, 4);
    skull(12, 4, 4, 4);
    outline(img, rgb(0x000000));
    return img;
}

QImage enchantBook()
{
    QImage img = canvas(S, S);
    const std::vector<std::string> rows{
        "................",
        "................",
        "...ccccccccccc..",
        "..cRRRRRRRRRRc..",
        "..cRrrrrrrrrRc..",
        "..cRrGGGGGGrRc..",
        "..cRrGrrrrGrRc..",
        "..cRrGrrrrGrRc..",
        "..cRrGGGGGGrRc..",
        "..cRrrrrrrrrRc..",
        "..cRRRRRRRRRRc..",
        "..cpppppppppppc.",
        "..cwwwwwwwwwwwc.",
        "...ccccccccccc..",
        "................",
        "................",
    };
    // The letter c is the contour, so this sprite needs no outline call either.
    stamp(img, 0, 0, rows, "cRrGpw",
          {rgb(0x2a0e10), rgb(0x8a2a2a), rgb(0x6e1e22), pal::gold[2], rgb(0xd8cfc0), pal::bone[3]});
    // The sheen colours one diagonal in seven and leans the other way from the apple's. Adding 32
    // keeps the value positive before the modulo, as x - y can go down to -15. The test is for
    // painted pixels, so the contour is tinted as well.
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x)
            if (qAlpha(img.pixel(x, y)) && (x - y + 32) % 7 == 0)
                img.setPixel(x, y, mix(img.pixel(x, y), pal::tears[2], 0.6));
    // These sparkles have arms only to the right and below. The right arm of the one at (1, 12)
    // lands on the edge of the book.
    for (auto [x, y] : {std::pair{1, 1}, {14, 3}, {13, 14}, {1, 12}}) {
        put(img, x, y, pal::tears[3]);
        put(img, x + 1, y, pal::tears[1]);
        put(img, x, y + 1, pal::tears[1]);
    }
    return img;
}

QImage emeraldGem()
{
    QImage img = canvas(S, S);
    const std::vector<std::string> rows{
        "................",
        "......oooo......",
        ".....oWLLLo.....",
        "....oWLLLMMo....",
        "...oLLLMMMMDo...",
        "..oLLLMMMMMMDo..",
        "..oLLMMMMMMMDo..",
        "..oLMMMMMMMMDo..",
        "..oMMMMMMMMDDo..",
        "..oMMMMMMMDDDo..",
        "...oMMMMMDDDo...",
        "....oMMMDDDo....",
        ".....oMDDDo.....",
        "......oDDo......",
        ".......oo.......",
        "................",
    };
    // The facets step from L through M to D towards the lower right, which matches the light on
    // the shaded balls. The contour is part of the grid as o.
    stamp(img, 0, 0, rows, "oWLMD", {rgb(0x03261a), pal::emerald[3], pal::emerald[2], pal::emerald[1], pal::emerald[0]});
    return img;
}

QImage shrieker()
{
    QImage img = canvas(S, S);
    const std::vector<std::string> rows{
        ".b.b.b..b.b.b.b.",
        "bBbBbB..BbBbBbB.",
        "bBBBBBbbBBBBBBBb",
        "bBggggggggggggBb",
        "bBgGGGGGGGGGGgBb",
        "bBgGccccccccGgBb",
        "bBgGccccccccGgBb",
        "bBBBBBBBBBBBBBBb",
        "ssssssssssssssss",
        "sSSsssSssssSSsss",
        "sssSsssGssSsssss",
        "ssssssSsssssssGs",
        "sSsGssssSSsssSss",
        "ssSsssssssssssss",
        "sssssSssssGsssSs",
        "ssssssssssssssss",
    };
    // From the third row down the grid is solid from edge to edge; only gaps in the top two rows
    // stay transparent. There is no outline call, so those gaps remain open.
    stamp(img, 0, 0, rows, "bBgGcsS",
          {pal::bone[0], pal::bone[2], pal::sculk[2], pal::sculkGlow[0], pal::sculkGlow[2], pal::sculk[1],
           pal::sculk[3]});
    return img;
}

QImage catalyst()
{
    QImage img = canvas(S, S);
    const std::vector<std::string> rows{
        "bbbbbbbbbbbbbbbb",
        "bBBBBBBBBBBBBBBb",
        "bBBbBBBBBBBbBBBb",
        "bBBBBBggggBBBBBb",
        "bBbBBgGGGGgBBbBb",
        "bBBBgGCWWCGgBBBb",
        "bBBBgGCWWCGgBBBb",
        "bBbBBgGGGGgBBbBb",
        "bBBBBBggggBBBBBb",
        "bbbbbbbbbbbbbbbb",
        "sSsssGsssssSssss",
        "sssSsssssGsssssS",
        "ssssssSsssssSsss",
        "sGssSssssSsssGss",
        "sssssssGssssssss",
        "ssssssssssssssss",
    };
    // G gets a single colour here for both the eye in the upper part and the flecks in the lower.
    // The loop afterwards starts at row 10, so it repaints the flecks and leaves the eye alone.
    stamp(img, 0, 0, rows, "bBgGCWsS",
          {pal::bone[0], pal::bone[2], pal::sculk[2], pal::sculkGlow[0], pal::sculkGlow[2], pal::sculkGlow[3],
           pal::sculk[1], pal::sculk[3]});
    // Glowing flecks on the sculk below.
    for (int y = 10; y < S; ++y)
        for (int x = 0; x < S; ++x)
            if (rows[size_t(y)][size_t(x)] == 'G')
                put(img, x, y, pal::sculkGlow[1]);
    return img;
}

QImage sculkVein()
{
    // Overlay drawn at 85 % over an enemy cell: thin branching tendrils with
    // glowing nodes, leaving most of the tile beneath visible.
    QImage img = canvas(S, S);
    // The picture depends on the order in which numbers are drawn from r, so an extra call early
    // on reshapes everything that follows.
    Rng r(4401);
    for (int b = 0; b < 5; ++b) {
        double x = r.range(0, S - 1), y = r.range(0, S - 1);
        double a = r.uniform() * 2 * M_PI;
        for (int k = 0; k < 14; ++k) {
            // A tendril may walk off the canvas, and putWrap continues it on the opposite side.
            // Two tones side by side make it two pixels wide.
            putWrap(img, int(x), int(y), pal::sculk[3]);
            putWrap(img, int(x) + 1, int(y), pal::sculk[1]);
            // A step turns by at most 0.7 radians and moves a distance of one pixel, so the line
            // bends without breaking up.
            a += (r.uniform() - 0.5) * 1.4;
            x += std::cos(a);
            y += std::sin(a);
        }
    }
    // The nodes come last so that no tendril paints over them.
    for (int i = 0; i < 6; ++i) {
        int x = r.range(0, S - 1), y = r.range(0, S - 1);
        putWrap(img, x, y, pal::sculkGlow[2]);
        putWrap(img, x + 1, y, pal::sculkGlow[0]);
        putWrap(img, x, y + 1, pal::sculkGlow[0]);
    }
    return img;
}

QImage piglin()
{
    // A piglin's face in a gilded helmet, kept to the upper left of the card
    // so the owner's badge in the bottom-right corner stays in view.
    QImage img = canvas(S, S);
    const std::vector<std::string> rows{
        "..GGGGGGGGGG....",
        ".GgggggggggGG...",
        "eGPPPPPPPPPPGe..",
        "eePPPPPPPPPPee..",
        "ePPwkPPPPwkPPe..",
        ".PPwkPPPPwkPP...",
        ".PPPPPPPPPPPP...",
        ".PPPnnnnnnPPP...",
        ".PPnNdnnNdnPP...",
        ".PPnnnnnnnnPP...",
        ".PPPttPPttPPP...",
        "..PPPPPPPPPP....",
        "...gPPPPPPg.....",
        "....g....g......",
        "................",
        "................",
    };
    // The shading loop below compares pixels with pal::pig[2], the colour given to P here. That
    // confines it to the skin and spares parts in other colours, so the two places have to change
    // together.
    stamp(img, 0, 0, rows, "GgePwknNdt",
          {pal::gold[1], pal::gold[2], pal::pig[0], pal::pig[2], pal::white, pal::ink, pal::pig[3], pal::pig[1],
           rgb(0x4a2222), pal::bone[3]});
    // Shade the right half of the head.
    for (int y = 2; y < 13; ++y)
        for (int x = 8; x < 14; ++x)
            if (img.pixel(x, y) == pal::pig[2])
                img.setPixel(x, y, pal::pig[1]);
    outline(img, rgb(0x2a1010));
    return img;
}

// Every frame is stamped from the same grid; only the two glow colours and the horns change.
std::vector<QImage> wardenFrames()
{
    std::vector<QImage> frames;
    const std::vector<std::string> rows{
        "................",
        "..h..........h..",
        ".hH..........Hh.",
        ".hH.dddddddd.Hh.",
        "..hdDDDDDDDDdh..",
        "...dDDDDDDDDd...",
        "...dDkDDDDkDd...",
        "...dDDDDDDDDd...",
        "...dDDmmmmDDd...",
        "...dDmMMMMmDd...",
        "..ddDDmmmmDDdd..",
        ".dDDDcDDDDcDDDd.",
        ".dDDccCCCCccDDd.",
        ".dDDDcCCCCcDDDd.",
        ".dDDDDccccDDDDd.",
        ".dDDDDDDDDDDDDd.",
    };
    // The glow in its horns and chest beats like a heart.
    const double beat[8] = {0.0, 0.5, 1.0, 0.7, 0.35, 0.9, 0.45, 0.1};
    for (int f = 0; f < 8; ++f) {
        QImage img = canvas(S, S);
        // Each frame adds no more than these two blended colours, so the eight frames bring at
        // most 16 of them into the shared GIF palette with its limit of 255 opaque entries.
        QRgb glow = mix(pal::sculkGlow[0], pal::sculkGlow[3], beat[f]);
        QRgb glowDim = mix(pal::sculk[3], pal::sculkGlow[1], beat[f]);
        // Frames share a pose in pairs: 0 and 1 are upright, 2 and 3 flared, 4 and 5 upright
        // again, 6 and 7 flared.
        int sway = (f / 2) % 2;
        // A copy per frame, so the flared horns do not carry over into later frames.
        std::vector<std::string> r = rows;
        if (sway) {
            // Horns flare outwards a pixel on alternate beats.
            r[1] = ".h............h.";
            r[2] = "hH............Hh";
        }
        stamp(img, 0, 0, r, "hHdDkmMcC",
              {glowDim, glow, pal::sculk[1], pal::sculk[3], pal::sculkGlow[1], pal::sculk[0], rgb(0x2a1d1a),
               glowDim, glow});
        // Outlining before the upscale makes the rim as thick as the other art pixels, which are 2
        // x 2 in the finished 32 x 32 frame.
        outline(img, rgb(0x010608));
        frames.push_back(upscale(img, 2));
    }
    return frames;
}

std::vector<QImage> crystalFrames()
{
    // A pink core floating inside a spinning glass cage, drawn at 32 pixels
    // so the rotating edges stay readable.
    std::vector<QImage> frames;
    const int N = 10, W = 32;
    Ramp core{rgb(0x6a1040), rgb(0xb02a6e), rgb(0xf05aa0), rgb(0xffb0d6)};
    for (int f = 0; f < N; ++f) {
        QImage img = canvas(W, W);
        // Ten steps of 9 degrees: the last frame stands at 81, so going back to frame 0 continues
        // the turn without a jump. The bob completes one full period over the same ten frames.
        double a = f * 2 * M_PI / N / 4; // a cube repeats every quarter turn
        double bob = std::sin(f * 2 * M_PI / N) * 1.5;
        double cx = 15.5, cy = 13.5 + bob;
        // Flame-like glow on the base block.
        rect(img, 8, 26, 16, 5, pal::bedrock[2]);
        rect(img, 8, 26, 16, 1, pal::bedrock[4]);
        // Even and odd frames use different lava tones. With an even N the flicker also carries on
        // across the loop point.
        rect(img, 14, 27, 4, 2, pal::lava[2 + f % 2]);
        // Cube edges.
        auto project = [&](double x, double y, double z) {
            // Turns the point around the vertical axis, then adds part of its depth to its height
            // so that the cage appears tilted. There is no perspective: one unit is 9 pixels at
            // any depth.
            double rx = x * std::cos(a) - z * std::sin(a);
            double rz = x * std::sin(a) + z * std::cos(a);
            double ty = y * 0.85 + rz * 0.35;
            return std::pair<int, int>{int(std::lround(cx + rx * 9)), int(std::lround(cy + ty * 9))};
        };
        // A corner number holds one bit each for x, y and z, and an edge joins two corners that
        // differ in a single bit. Corners 1 and 3, for instance, differ only in y.
        const int edges[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7}, {7, 6}, {6, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
        std::pair<int, int> v[8];
        for (int i = 0; i < 8; ++i)
            v[i] = project(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        QRgb glass = rgb(0xd8c8ff);
        for (auto& e : edges)
            line(img, v[e[0]].first, v[e[0]].second, v[e[1]].first, v[e[1]].second, glass);
        // The core pulses slightly with the bob.
        double pulse = 4.2 + 0.6 * std::cos(f * 2 * M_PI / N);
        // Painted after the cage, so the core hides the edges that cross it. Its radius moves
        // between 3.6 and 4.8 pixels.
        shadedDisc(img, cx, cy, pulse, core);
        put(img, int(cx) - 2, int(cy) - 2, pal::white);
        outline(img, rgb(0x1a0820));
        frames.push_back(img);
    }
    return frames;
}

} // namespace

// Has to run before makeContactSheet, which takes its list of pictures from written().
void makeIcons(const QString& root)
{
    save(apple(false), root, "effects/golden_apple.png");
    save(apple(true), root, "effects/enchanted_golden_apple_icon.png");
    save(ironGolem(), root, "effects/iron_golem.png");
    save(copperGolem(), root, "effects/copper_golem.png");
    save(fire(), root, "effects/fire.png");
    save(enderPearl(), root, "effects/ender_pearl.png");
    save(chorusFruit(), root, "effects/chorus_fruit.png");
    // The three potions share one bottle and differ only in the four-step ramp of the liquid.
    save(potion({rgb(0x8a3a06), rgb(0xd9700e), rgb(0xff9a2e), rgb(0xffd08a)}), root,
         "effects/fire_resistance_potion.png");
    save(potion({rgb(0x5a0a14), rgb(0x961a28), rgb(0xd0323e), rgb(0xff8c8c)}), root, "effects/strength_potion.png");
    save(potion({rgb(0x1e4a0c), rgb(0x3f8a1c), rgb(0x6ec83a), rgb(0xc4f59a)}), root, "effects/poison_potion.png");
    save(wither(), root, "effects/wither.png");
    save(enchantBook(), root, "effects/enchant_book_icon.png");
    save(emeraldGem(), root, "effects/emerald_gem.png");
    save(shrieker(), root, "effects/sculk_shrieker.png");
    save(catalyst(), root, "effects/sculk_catalyst.png");
    save(sculkVein(), root, "effects/sculk_vein.png");
    save(piglin(), root, "effects/piglin.png");
    // The last value is the delay per frame in hundredths of a second: 8 frames at 12 loop in 0.96
    // seconds, 10 frames at 9 in 0.9.
    for (auto [frames, rel, delay] : {std::tuple{wardenFrames(), QString("effects/warden.gif"), 12},
                                      std::tuple{crystalFrames(), QString("effects/end_crystal.gif"), 9}}) {
        QString path = root + "/" + rel;
        // A failed GIF ends the whole program with an error status, so no later step runs on
        // incomplete assets.
        if (!writeGif(path, frames, delay)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            std::exit(1);
        }
        // writeGif does not register what it writes, so the GIFs are added to the list here. The
        // label is the path relative to the assets root, which the contact sheet prints below the
        // picture.
        written().push_back({path, rel});
    }
}

} // namespace gen
