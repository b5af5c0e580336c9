/*
 * Paints one portrait per table row on a 64 by 64 canvas and saves it as a JPEG enlarged four
 * times. leaderPortrait works from back to front: sky, robe, head, face, then the hat function
 * stored in the row, so later layers cover earlier ones. The hat functions share its fixed layout,
 * with the head at x 16 to 47 and y 12 to 43, and must be adjusted with it if the head moves.
 */
#include "Canvas.h"
#include "Generators.h"
#include "Palette.h"

#include <QImageReader>

#include <cmath>
#include <functional>

// Leader portraits for the detail panel. Each leader is a block person whose
// head is its own faction's tile, so the portrait and the cells on the map
// read as the same people; a hat or crest tells the leaders apart.

namespace gen {
namespace {

// Sets only the canvas and sky size. The body, face and hats use literal coordinates that assume
// 64.
constexpr int P = 64;

// The key names the output file and also seeds the specks in the sky, so renaming a leader changes
// both. The robe needs at least three steps.
struct Leader {
    const char* key;
    const char* tile;
    Ramp robe;
    QRgb skyTop, skyBottom;
    std::function<void(QImage&)> hat;
};

void crown(QImage& img)
{
    const std::vector<std::string> rows{
        "y.....y.....y.....y.....y.....y.",
        "yy...yyy...yyy...yyy...yyy...yy.",
        "yYy.yYYYy.yYcYy.yYYYy.yYYYy.yYy.",
        "yYYyYYYYYyYYYYYyYYYYYyYYYYYyYYy.",
        "yYYYYYYYYYYYYYYYYYYYYYYYYYYYYYy.",
        "yYYcYYYYYYYrYYYYYYYcYYYYYYYrYYy.",
        "ooooooooooooooooooooooooooooooo.",
    };
    // Each letter of the key string takes the colour at the same position in the list, so 'y' is
    // gold[1] and 'o' gold[0]. The dots are not in the key and leave the picture showing through.
    stamp(img, 16, 4, rows, "yYcro", {pal::gold[1], pal::gold[2], pal::diamond[2], pal::redstone[2], pal::gold[0]});
}

void minerHat(QImage& img)
{
    const std::vector<std::string> rows{
        "..........wwwwww..........",
        ".........wLLLLLLw.........",
        "......yyyyLLLLLLyyyy......",
        "....yyYYYYwwwwwwYYYYyy....",
        "...yYYYYYYYYYYYYYYYYYYy...",
        "..yYYYYYYYYYYYYYYYYYYYYy..",
        "..yYYYYYYYYYYYYYYYYYYYYy..",
        "oooooooooooooooooooooooooooooooooo",
    };
    // Eight rows from y 4 put the brim on y 11, directly above the first row of the head.
    stamp(img, 15, 4, rows, "wLyYo", {pal::bone[1], rgb(0xfff7b0), pal::gold[1], pal::gold[2], pal::gold[0]});
}

void knightCrest(QImage& img)
{
    const std::vector<std::string> rows{
        "..............rrr...............",
        "............rrRRRr..............",
        "...........rRRRRRRr.............",
        "..........rRRRrrRRRr............",
        "..............ss................",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
    };
    // Starting at y 6, the last two rows cover the top two rows of the head, so the band reads as
    // worn and not floating.
    stamp(img, 16, 6, rows, "rRsmM", {pal::redstone[1], pal::redstone[2], pal::stone[2], pal::stone[3], pal::stoneLight[4]});
}

void laurel(QImage& img)
{
    for (int i = 0; i < 32; i += 3) {
        // Lowers the leaves towards the sides so the wreath curves: the offset is 0 near the
        // middle and int(15.5 * 0.18) = 2 at the left end.
        int y = 12 + int(std::abs(i - 15.5) * 0.18);
        put(img, 16 + i, y, pal::emerald[1]);
        put(img, 17 + i, y - 1, pal::emerald[2]);
        put(img, 16 + i, y - 2, pal::emerald[1]);
    }
    rect(img, 16, 13, 32, 1, pal::gold[1]);
    rect(img, 30, 11, 4, 3, pal::gold[2]);
}

void wizardHat(QImage& img)
{
    for (int y = 0; y < 14; ++y) {
        // Integer steps widen the cone from 3 pixels at the tip to 27 at y 13. The (13 - y) / 5
        // term below shifts the tip 2 pixels left, which bends the hat.
        int half = 1 + y * 13 / 14;
        for (int x = -half; x <= half; ++x)
            put(img, 34 + x - (13 - y) / 5, y, x < 0 ? pal::lapis[1] : pal::lapis[0]);
    }
    rect(img, 12, 13, 40, 3, pal::lapis[2]);
    rect(img, 12, 15, 40, 1, pal::lapis[0]);
    for (auto [x, y] : {std::pair{30, 8}, {36, 4}, {27, 11}, {38, 10}})
        put(img, x, y, pal::gold[3]);
}

void goggles(QImage& img)
{
    rect(img, 16, 10, 32, 3, rgb(0x3a2a20));
    for (int cx : {24, 40}) {
        disc(img, cx, 11, 4.5, pal::bedrock[3]);
        disc(img, cx, 11, 3.0, pal::redstone[2]);
        put(img, cx - 1, 10, pal::redstone[3]);
    }
}

void hood(QImage& img)
{
    // A trader's hood drawn around the head, with a green trim.
    for (int y = 4; y < 46; ++y)
        for (int x = 12; x < 52; ++x) {
            // Hats are drawn after the face, so this window has to be left open or the hood would
            // paint over it.
            bool inside = x >= 16 && x < 48 && y >= 10 && y < 44;
            double dx = (x - 31.5) / 20.0, dy = (y - 24.0) / 21.0;
            if (!inside && dx * dx + dy * dy < 1.0)
                put(img, x, y, x < 32 ? pal::wood[2] : pal::wood[1]);
        }
    rect(img, 16, 8, 32, 2, pal::emerald[1]);
}

void antenna(QImage& img)
{
    rect(img, 31, 0, 2, 10, pal::copper[2]);
    rect(img, 30, 0, 4, 2, pal::copper[3]);
    rect(img, 16, 10, 32, 2, pal::copper[1]);
    put(img, 29, 1, pal::gold[3]);
    put(img, 35, 3, pal::gold[3]);
}

void horns(QImage& img)
{
    for (int side : {-1, 1})
        for (int k = 0; k < 9; ++k) {
            int x = 32 + side * (15 + k / 2), y = 14 - k;
            // rect grows to the right from x, so the left horn starts 2 pixels earlier to mirror
            // the right one. The last three steps use the brighter glow for the tips.
            rect(img, x - (side < 0 ? 2 : 0), y, 3, 2, k > 5 ? pal::sculkGlow[2] : pal::sculkGlow[0]);
        }
}

QImage leaderPortrait(const QString& root, const Leader& l)
{
    QImage img = canvas(P, P);
    // Banded sky, darker at the top.
    for (int y = 0; y < P; ++y) {
        // Rounding down to steps of 8 rows gives eight flat bands, with t running from 0 in the
        // first to 1 in the last.
        double t = std::floor(y / 8.0) / 7.0;
        QRgb c = mix(l.skyTop, l.skyBottom, t);
        for (int x = 0; x < P; ++x)
            img.setPixel(x, y, c);
    }
    Rng r(qHash(QString(l.key)));
    for (int i = 0; i < 14; ++i) {
        int x = r.range(0, P - 1), y = r.range(0, 30);
        put(img, x, y, mix(l.skyBottom, pal::white, 0.6));
    }
    // Shoulders and robe.
    for (int y = 44; y < P; ++y)
        for (int x = 6; x < 58; ++x) {
            // Rounds the shoulders: at y 44 the slope is 12 and the robe spans x 18 to 45, and
            // from y 50 down it has the full width of 6 to 57.
            int slope = std::max(0, 50 - y) * 2;
            if (x < 6 + slope || x >= 58 - slope)
                continue;
            QRgb c = l.robe[x < 32 ? 1 : 0];
            if (y == 44 + (x < 32 ? 0 : 0) && slope == 0)
                c = l.robe[2];
            img.setPixel(x, y, c);
        }
    rect(img, 28, 46, 8, 18, scale(l.robe[0], 0.7));
    rect(img, 29, 50, 6, 2, pal::gold[2]);
    // Head: the faction's own block, doubled.
    QImage tile = QImageReader(root + "/" + l.tile).read();
    // The loop below reads 32 by 32 pixels from this, so the tile must be 16 by 16.
    QImage head = upscale(tile, 2);
    // Calm the ore pattern a little so the face reads over it.
    long sum[3] = {0, 0, 0};
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x) {
            sum[0] += qRed(tile.pixel(x, y));
            sum[1] += qGreen(tile.pixel(x, y));
            sum[2] += qBlue(tile.pixel(x, y));
        }
    const long n = long(tile.width()) * tile.height();
    const QRgb average = qRgb(int(sum[0] / n), int(sum[1] / n), int(sum[2] / n));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Mixes in 30 percent of the tile's average colour, which lowers contrast but keeps
            // the overall hue. The edges then get a bevel lit from the top left; two corners take
            // both factors, 1.25 * 0.6 = 0.75.
            QRgb c = mix(head.pixel(x, y), average, 0.3);
            if (x == 0 || y == 0)
                c = scale(c, 1.25);
            if (x == 31 || y == 31)
                c = scale(c, 0.6);
            img.setPixel(16 + x, 12 + y, c);
        }
    // A shadow under the chin.
    rect(img, 18, 44, 28, 2, scale(l.robe[0], 0.7));
    // Face.
    for (int ex : {22, 36}) {
        // The eyes mirror each other around the middle of the head, but both pupils are offset the
        // same way, so the leader looks to one side.
        rect(img, ex, 22, 6, 6, pal::white);
        rect(img, ex + 2, 24, 3, 3, pal::ink);
        put(img, ex + 2, 24, rgb(0x5a5a66));
        rect(img, ex - 1, 20, 8, 1, pal::ink);
    }
    rect(img, 27, 35, 10, 2, pal::ink);
    // Corners one row above the mouth turn the straight line into a smile.
    put(img, 26, 34, pal::ink);
    put(img, 37, 34, pal::ink);
    rect(img, 19, 31, 3, 2, rgba(0xff8a8a, 255));
    rect(img, 42, 31, 3, 2, rgba(0xff8a8a, 255));
    l.hat(img);
    return upscale(img, 4);
}

} // namespace

void makePortraits(const QString& root)
{
    const std::vector<Leader> leaders{
        {"diamond", "factions/diamond.png", pal::diamond, rgb(0x0a2a3a), rgb(0x3a8fa8), crown},
        {"coal", "factions/coal.png", pal::coal, rgb(0x1a1410), rgb(0x6a4a30), minerHat},
        {"iron", "factions/iron.png", pal::iron, rgb(0x2a2430), rgb(0x8a8090), knightCrest},
        {"gold", "factions/gold.png", pal::gold, rgb(0x3a2008), rgb(0xd89a30), laurel},
        {"lapis", "factions/lapis.png", pal::lapis, rgb(0x080a30), rgb(0x4058b0), wizardHat},
        {"redstone", "factions/redstone.png", pal::redstone, rgb(0x2a0608), rgb(0xa03028), goggles},
        {"emerald", "factions/emerald.png", pal::emerald, rgb(0x062a14), rgb(0x38a060), hood},
        {"copper", "factions/copper_1.png", pal::copper, rgb(0x2a1208), rgb(0xc07040), antenna},
        {"sculk", "factions/sculk.png", Ramp{pal::sculk[2], pal::sculk[3], pal::sculkGlow[1], pal::sculkGlow[2]}, rgb(0x010a0e), rgb(0x0c4450), horns},
    };
    for (const Leader& l : leaders)
        save(leaderPortrait(root, l), root, QString("leaders/%1.jpg").arg(l.key), 92);
}

} // namespace gen
