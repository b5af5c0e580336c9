/*
 * Paints the game's larger illustrations in memory and hands each one to save() under a given root
 * folder. makeScenes stores that root in a file-wide variable first, because the painters fetch
 * their block textures through tile(), which reads them from below the root and caches them. The
 * texture files therefore have to exist before makeScenes runs. Within a scene, depth comes from
 * paint order alone: sky first, then distant shapes, then blocks and figures, with glows blended
 * over whatever is already there. The random details use fixed seeds, so changing a seed
 * rearranges that part of the picture. The logo and the sparkle are painted at final size, the
 * rest are enlarged by 4 at the end.
 */
#include "Canvas.h"
#include "Generators.h"
#include "Palette.h"

#include <QImageReader>

#include <cmath>
#include <map>

// Larger pictures: the title screen, its logo and sparkle, the credit
// avatars, the easter-egg slides and the ending card. They are painted at a
// quarter (or half) of their size from the same blocks and ramps as the world
// and doubled up, so they keep the chunky pixel look.

namespace gen {
namespace {

// Set by makeScenes before the first painter runs; tile() puts it in front of every texture path.
QString g_root;

QImage stoneTile(uint64_t seed, const Ramp& ramp);

// Returns a block texture by its path relative to the root. The root is part of the cache key, so
// a second run with another root does not pick up the first run's textures. Within one root a
// texture is read once, and later changes on disk go unnoticed until the process ends.
QImage tile(const char* rel)
{
    static std::map<QString, QImage> cache;
    QString key = g_root + "/" + rel;
    auto it = cache.find(key);
    // "stone" and "netherrack" are not files: they are generated here on first use, each from its
    // own seed, and then cached like the rest.
    if (it == cache.end() && QString(rel) == "stone")
        it = cache.emplace(key, stoneTile(9001, pal::stone)).first;
    if (it == cache.end() && QString(rel) == "netherrack")
        it = cache.emplace(key, stoneTile(9002, pal::netherrack)).first;
    // An unreadable file gives a null image, which is cached as well. Its width and height are 0,
    // so drawTile paints nothing for it and the scene simply lacks that block.
    if (it == cache.end())
        it = cache.emplace(key, QImageReader(key).read().convertToFormat(QImage::Format_ARGB32)).first;
    return it->second;
}

// Copies a texture with its top left corner at x, y, darkened when shade is below 1. Callers let
// tiles hang over the picture's edge, so this depends on put() accepting positions outside the
// image.
void drawTile(QImage& img, const QImage& t, int x, int y, double shade = 1.0)
{
    for (int j = 0; j < t.height(); ++j)
        for (int i = 0; i < t.width(); ++i) {
            QRgb c = t.pixel(i, j);
            // Pixels are either copied whole or skipped, never blended, which keeps edges hard. It
            // also lets figures with empty areas be stamped over a scene.
            if (qAlpha(c) > 128)
                put(img, x + i, y + j, shade == 1.0 ? c : scale(c, shade));
        }
}

// Sky in flat bands, the way pixel art fakes a gradient.
void sky(QImage& img, QRgb top, QRgb bottom, int bands, int height = -1)
{
    // A negative height means the whole picture. With a smaller height the rows below stay
    // untouched, and the scene has to cover them with hills or blocks.
    int h = height < 0 ? img.height() : height;
    for (int y = 0; y < h; ++y) {
        // Dividing by bands - 1 makes the last band reach the bottom colour exactly, so bands must
        // be at least 2. With 12 bands over 200 rows, row 100 falls in band 6 and gets t = 6/11.
        double t = std::floor(double(y) / h * bands) / (bands - 1);
        QRgb c = mix(top, bottom, t);
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, c);
    }
}

// Scatters stars between row 0 and maxY. They are mixed with the pixels beneath them, so the sky
// has to be painted first.
void stars(QImage& img, int count, int maxY, uint64_t seed, QRgb c)
{
    Rng r(seed);
    for (int i = 0; i < count; ++i) {
        int x = r.range(0, img.width() - 1), y = r.range(0, maxY);
        QRgb col = r.chance(0.3) ? c : mix(c, get(img, x, y), 0.5);
        put(img, x, y, col);
        // About one star in twelve grows four dimmer arms and becomes a small plus sign.
        if (r.chance(0.08)) {
            put(img, x + 1, y, mix(c, get(img, x + 1, y), 0.6));
            put(img, x - 1, y, mix(c, get(img, x - 1, y), 0.6));
            put(img, x, y + 1, mix(c, get(img, x, y + 1), 0.6));
            put(img, x, y - 1, mix(c, get(img, x, y - 1), 0.6));
        }
    }
}

// A ridge line of hills filled down to the bottom of the picture.
void hills(QImage& img, int baseY, int amp, int period, QRgb c, uint64_t seed, QRgb rim = 0)
{
    for (int x = 0; x < img.width(); ++x) {
        double n = fbm(x / double(period), 0.5, 64, seed, 3);
        // Noise lifts the ridge above baseY: with baseY 150, amp 60 and n = 0.5 the ridge sits at
        // row 120. Filling from there to the bottom hides everything painted earlier below the
        // ridge, so far ridges must be drawn before near ones.
        int top = baseY - int(n * amp);
        for (int y = std::max(0, top); y < img.height(); ++y)
            img.setPixel(x, y, c);
        // A rim of 0 means no rim. An opaque colour has its alpha bits set and so can't be
        // mistaken for it.
        if (rim && top >= 0)
            put(img, x, top, rim);
    }
}

// Each cloud is five overlapping puffs scattered around one centre.
void clouds(QImage& img, int count, int maxY, uint64_t seed, QRgb light, QRgb shade)
{
    Rng r(seed);
    for (int i = 0; i < count; ++i) {
        int cx = r.range(0, img.width()), cy = r.range(8, maxY), w = r.range(18, 40);
        for (int k = 0; k < 5; ++k) {
            int bx = cx + r.range(-w / 2, w / 2), by = cy + r.range(-3, 2);
            int bw = r.range(8, 16), bh = r.range(4, 7);
            // The lowest two rows of a puff are in shade and the rest is lit. Later puffs may
            // cover the shade of earlier ones, which merges the five into one lumpy shape.
            rect(img, bx, by + bh - 2, bw, 2, shade);
            rect(img, bx, by, bw, bh - 2, light);
        }
    }
}

// Terrain of whole blocks: a top block per column, then layers below with
// the odd ore mixed in.
struct Terrain {
    const char* top;
    const char* fill;
    std::vector<const char*> ores;
    double oreChance;
};

// Fills the bottom of the picture with columns of blocks and returns the pixel row of each
// column's top edge. Callers index the result by column and use it as the ground height for trees
// and figures.
std::vector<int> blockTerrain(QImage& img, int groundRows, const Terrain& t, uint64_t seed, double shade = 1.0)
{
    Rng r(seed);
    int cols = img.width() / 16 + 1;
    auto surface = std::vector<int>(size_t(cols));
    // Whole rows only: a height of 180 has 11 of them, so groundRows = 3 puts the average surface
    // at row 8, pixel 128. The fill loop below still paints the partial row at the bottom edge.
    int baseRow = img.height() / 16 - groundRows;
    for (int c = 0; c < cols; ++c) {
        double n = noise(c / 5.0, 0.3, 64, seed);
        int row = baseRow + int(std::lround((n - 0.5) * 4));
        surface[size_t(c)] = row * 16;
        for (int y = row; y * 16 < img.height(); ++y) {
            const char* which = y == row ? t.top : t.fill;
            // The surface block is never swapped for an ore. The empty check keeps the random
            // index from being drawn from an empty list.
            if (y > row && !t.ores.empty() && r.chance(t.oreChance))
                which = t.ores[size_t(r.range(0, int(t.ores.size()) - 1))];
            // Each block further down loses 7 percent of its light, up to 45 percent from the
            // seventh block on. The scene's own shade multiplies on top of that.
            double depthShade = shade * (1.0 - std::min(0.45, (y - row) * 0.07));
            drawTile(img, tile(which), c * 16, y * 16, depthShade);
        }
    }
    return surface;
}

// The trunk ends on the row just above groundY, so passing a block's top edge makes the tree stand
// on it. Leaves are painted after the trunk and hide its upper end.
void tree(QImage& img, int x, int groundY, uint64_t seed)
{
    Rng r(seed);
    int h = r.range(22, 34);
    rect(img, x - 2, groundY - h, 5, h, pal::wood[1]);
    rect(img, x - 2, groundY - h, 2, h, pal::wood[2]);
    int cy = groundY - h;
    for (int k = 0; k < 6; ++k)
        disc(img, x + r.range(-8, 8), cy + r.range(-8, 4), r.range(6, 9), pal::grass[1 + r.range(0, 2)]);
    for (int k = 0; k < 10; ++k)
        put(img, x + r.range(-10, 10), cy + r.range(-12, 4), pal::grass[4]);
}

// A little block person: its faction tile as the head on a robed body,
// drawn at `k` times the block size.
void blockPerson(QImage& img, int x, int feetY, const char* head, QRgb robe, QRgb robeDark, bool faceRight, int k = 1)
{
    // The figure is assembled on a canvas of its own so that it can be enlarged as one piece. Rows
    // 0 to 15 are the head tile and rows 16 to 27 the body, with the shoes in the last two. The
    // unpainted strips beside the body must stay transparent for the final drawTile to skip them.
    QImage p = canvas(16, 28);
    rect(p, 2, 16, 12, 12, robe);
    rect(p, faceRight ? 2 : 8, 16, 6, 12, robeDark);
    rect(p, 3, 26, 4, 2, pal::ink);
    rect(p, 9, 26, 4, 2, pal::ink);
    drawTile(p, tile(head), 0, 0);
    // The face is shifted towards the side the figure looks at. Facing right, the eyes start at
    // columns 8 and 12 with the pupils in their right halves; facing left, they start at 3 and 7
    // with the pupils on the left.
    int ex = faceRight ? 8 : 3;
    rect(p, ex, 5, 2, 3, pal::white);
    rect(p, ex + 4, 5, 2, 3, pal::white);
    put(p, ex + (faceRight ? 1 : 0), 6, pal::ink);
    put(p, ex + 4 + (faceRight ? 1 : 0), 6, pal::ink);
    rect(p, ex + 1, 11, 4, 1, pal::ink);
    // x is the left edge and feetY the first row of the ground, so the shoes end one row above it.
    // At k = 2 the figure takes up 32 x 56 pixels.
    drawTile(img, upscale(p, k), x, feetY - 28 * k);
}

// Plain rock for the ground under the turf, so ore blocks stand out in it.
QImage stoneTile(uint64_t seed, const Ramp& ramp)
{
    // Each pixel picks a ramp colour around the middle value 0.5: smooth noise stretched by 1.6
    // makes the patches, and a random offset of up to 0.1 either way adds grain.
    QImage t = canvas(16, 16);
    Rng r(seed);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            t.setPixel(x, y, pick(ramp, 0.5 + (fbm(x / 4.0, y / 4.0, 4, seed, 2) - 0.5) * 1.6 + (r.uniform() - 0.5) * 0.2));
    return t;
}

void netherPortalFrame(QImage& img, int x, int y)
{
    // 4 x 5 blocks like the game's own portal.
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 4; ++i) {
            // The inner 2 x 3 blocks are portal and the 14 around them obsidian. The frame is 64 x
            // 80 pixels, which is why callers subtract 80 from the ground row.
            bool inner = i >= 1 && i <= 2 && j >= 1 && j <= 3;
            drawTile(img, tile(inner ? "factions/nether_portal.png" : "factions/obsidian.png"), x + i * 16, y + j * 16);
        }
}

// Lays a round light over what is already painted, so it has to come after the things it should
// tint.
void glow(QImage& img, double cx, double cy, double r, QRgb c, double strength)
{
    for (int y = int(cy - r); y <= int(cy + r); ++y)
        for (int x = int(cx - r); x <= int(cx + r); ++x) {
            // d runs from 0 at the centre to 1 at radius r, and the light drops in quarter steps.
            // At d = 0.4 the value 0.6 becomes 0.5, giving half the strength. Beyond d = 0.75 it
            // rounds down to nothing, so the visible disc is smaller than r.
            double d = std::hypot(x - cx, y - cy) / r;
            if (d < 1.0)
                blend(img, x, y, c, std::floor((1.0 - d) * 4) / 4 * strength);
        }
}

QImage menuBackground()
{
    QImage img = canvas(480, 270);
    // The sky stops at row 200; the two ridges below fill down to the bottom edge and cover the
    // rest.
    sky(img, rgb(0x141432), rgb(0xd8785a), 12, 200);
    stars(img, 120, 90, 5001, rgb(0xfff4e0));
    disc(img, 380, 48, 16, rgb(0xffe8b0));
    disc(img, 386, 44, 13, rgb(0xfff6d8));
    glow(img, 380, 48, 40, rgb(0xffd9a0), 0.25);
    hills(img, 150, 60, 30, rgb(0x3a2a4a), 5002, rgb(0x54406a));
    hills(img, 180, 45, 22, rgb(0x2a2038), 5003, rgb(0x3e3050));
    // Foreground: turf on top, stone below with ore peeking out.
    Rng r(5004);
    int cols = 31;
    auto top = std::vector<int>(size_t(cols));
    for (int c = 0; c < cols; ++c) {
        int row = 12 + int(std::lround((noise(c / 4.0, 0.2, 64, 5005) - 0.5) * 4));
        // The portal stands half a block off the grid, from pixel 344 to 407, and so touches
        // columns 21 to 25. They are held at row 13 to give it level ground; the portal's position
        // further down relies on the same numbers.
        if (c >= 21 && c <= 25)
            row = 13;
        top[size_t(c)] = row;
        for (int y = row; y * 16 < 270; ++y) {
            const char* which = "factions/grass.png";
            if (y > row) {
                // The random index below runs from 0 to 7, so it has to change together with the
                // length of this list.
                static const char* ores[] = {"factions/diamond.png", "factions/gold.png", "factions/redstone.png",
                                             "factions/lapis.png", "factions/emerald.png", "factions/iron.png",
                                             "factions/coal.png", "factions/copper_1.png"};
                which = r.chance(0.2) ? ores[r.range(0, 7)] : "stone";
            }
            // Turf is drawn at 0.95. The first block under it gets 0.72, and each further one 0.06
            // less.
            drawTile(img, tile(which), c * 16, y * 16, (y > row ? 0.78 : 0.95) - (y - row) * 0.06);
        }
    }
    // Adding the column to the seed gives each tree its own shape. The offset of 8 centres the
    // trunk on its block.
    for (int c : {3, 8, 15, 28})
        tree(img, c * 16 + 8, top[size_t(c)] * 16, 5100 + uint64_t(c));
    netherPortalFrame(img, 21 * 16 + 8, 13 * 16 - 80);
    // The centre of the frame: 32 right and 40 down from its corner at 344, 128.
    glow(img, 21 * 16 + 40, 13 * 16 - 40, 46, pal::portal[3], 0.35);
    blockPerson(img, 17 * 16, top[17] * 16, "factions/diamond.png", pal::diamond[1], pal::diamond[0], true);
    blockPerson(img, 19 * 16 - 4, top[19] * 16, "factions/gold.png", pal::gold[1], pal::gold[0], false);
    // Fireflies.
    for (int i = 0; i < 18; ++i)
        put(img, r.range(0, 479), r.range(150, 200), rgb(0xfff5a0));
    return upscale(img, 4);
}

// 5 x 7 pixel font, just the letters the logo needs.
const std::map<char, std::vector<std::string>>& font()
{
    // Each glyph needs exactly seven rows of five characters, since logo() indexes them without
    // checking. A letter with no entry here makes its at() lookup throw.
    static const std::map<char, std::vector<std::string>> f{
        {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
        {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
        {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
        {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
        {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
        {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    };
    return f;
}

QImage logo()
{
    const std::string word = "OSTREVANE";
    const int B = 14, margin = 20;
    // Five blocks per letter plus a gap of one between letters: 9 x 70 + 8 x 14 + 40 = 782 pixels.
    // The extra 12 in the height leaves room for the shadow, which falls 10 pixels below the
    // letters.
    const int w = int(word.size()) * 5 * B + int(word.size() - 1) * B + 2 * margin;
    const int h = 7 * B + 2 * margin + 12;
    QImage img = canvas(w, h);
    // Each letter is built from blocks of a different ore.
    const Ramp* ramps[] = {&pal::diamond, &pal::gold, &pal::emerald, &pal::redstone, &pal::lapis,
                           &pal::copper, &pal::purpur, &pal::iron, &pal::sculkGlow};
    // The letters go on a layer of their own, because the shadow and the outline are both derived
    // from its alpha.
    QImage shapes = canvas(w, h);
    for (size_t li = 0; li < word.size(); ++li) {
        const auto& g = font().at(word[li]);
        // One ramp per letter, so a longer word needs more entries in the list. The shading below
        // reads index 2, so a ramp needs at least three colours.
        const Ramp& ramp = *ramps[li];
        int lx = margin + int(li) * 6 * B;
        for (int gy = 0; gy < 7; ++gy)
            for (int gx = 0; gx < 5; ++gx) {
                if (g[size_t(gy)][size_t(gx)] != '#')
                    continue;
                int bx = lx + gx * B, by = margin + gy * B;
                // Each block has its own seed: row and column add at most 34, less than the 100
                // between letters. Letter 2, row 3, column 4 gives 219.
                Rng r(li * 100 + uint64_t(gy * 5 + gx));
                for (int y = 0; y < B; ++y)
                    for (int x = 0; x < B; ++x) {
                        // Blocks are lit from the top left, with a speck or two.
                        QRgb c = ramp[ramp.size() > 4 ? 2 : 1];
                        // The light edge is tested before the dark one, so the top right and
                        // bottom left corners, which belong to both, come out light.
                        if (y < 2 || x < 2)
                            c = ramp[ramp.size() - 1];
                        else if (y >= B - 2 || x >= B - 2)
                            c = ramp[0];
                        else if (y < B / 2)
                            c = ramp[2];
                        shapes.setPixel(bx + x, by + y, c);
                    }
                for (int k = 0; k < 2; ++k) {
                    // With B = 14 a speck starts 3 to 8 pixels in and is 2 wide, so it never
                    // touches the two-pixel bevel.
                    int sx = bx + r.range(3, B - 6), sy = by + r.range(3, B - 6);
                    rect(shapes, sx, sy, 2, 2, ramp[ramp.size() - 1]);
                }
            }
    }
    // Drop shadow, then a thick dark outline, then the letters.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (qAlpha(get(shapes, x - 8, y - 10)))
                img.setPixel(x, y, rgba(0x000000, 150));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A pixel belongs to the outline if a letter pixel lies within 4 steps straight across
            // or straight up or down. Diagonals aren't checked, which leaves the outer corners
            // notched. The area under the letters is filled too, and the last pass paints over it.
            bool near = false;
            for (int d = -4; d <= 4 && !near; ++d)
                near = qAlpha(get(shapes, x + d, y)) || qAlpha(get(shapes, x, y + d));
            if (near)
                img.setPixel(x, y, rgb(0x0c0a14));
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (qAlpha(shapes.pixel(x, y)))
                img.setPixel(x, y, shapes.pixel(x, y));
    return img;
}

QImage particle()
{
    // Soft four-pointed sparkle; white so the game can tint it.
    QImage img = canvas(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The centre lies between pixels 15 and 16, so the sparkle is symmetric on an
            // even-sized canvas.
            double dx = std::abs(x - 15.5), dy = std::abs(y - 15.5);
            double core = std::max(0.0, 1.0 - std::hypot(dx, dy) / 7.0);
            // The comparisons act as 0 or 1: only the two middle rows and the two middle columns,
            // at distance 0.5, carry a ray. Each ray fades out towards the edge.
            double rays = std::max(0.0, 1.0 - dx / 15.0) * (dy < 1.2) + std::max(0.0, 1.0 - dy / 15.0) * (dx < 1.2);
            double a = std::min(1.0, core * core * 1.4 + rays * 0.9);
            a = std::floor(a * 6) / 6; // stepped falloff keeps the pixel look
            if (a > 0)
                img.setPixel(x, y, rgba(0xffffff, int(a * 255)));
        }
    return img;
}

QImage authorAvatar()
{
    QImage img = canvas(32, 32);
    sky(img, rgb(0x1c3a70), rgb(0x5aa0e0), 6);
    stars(img, 10, 14, 6001, pal::white);
    // A builder in a blue hood holding a pickaxe.
    disc(img, 16, 33, 12, rgb(0x2b4a9a));
    // The hood goes first and the face is painted into it, leaving a blue border around the skin.
    rect(img, 9, 8, 14, 14, rgb(0x2b4a9a));
    rect(img, 11, 10, 10, 10, pal::skin[2]);
    rect(img, 11, 10, 10, 2, pal::skin[1]);
    rect(img, 13, 14, 2, 2, pal::ink);
    rect(img, 18, 14, 2, 2, pal::ink);
    rect(img, 14, 18, 4, 1, pal::skin[0]);
    rect(img, 9, 8, 14, 2, rgb(0x3f66c4));
    line(img, 24, 30, 29, 14, pal::wood[2]);
    line(img, 25, 30, 30, 14, pal::wood[1]);
    // The head of the pickaxe is two rows of six pixels. The offset runs 0, 0, 1, 1, 0, 0, which
    // lifts the middle pair by one and bends it into an arc.
    for (int k = 0; k < 6; ++k) {
        put(img, 25 + k, 12 - (k < 3 ? k / 2 : (5 - k) / 2), pal::diamond[2]);
        put(img, 25 + k, 13 - (k < 3 ? k / 2 : (5 - k) / 2), pal::diamond[1]);
    }
    return upscale(img, 4);
}

QImage inspirationAvatar()
{
    QImage img = canvas(32, 32);
    sky(img, rgb(0x6a3a08), rgb(0xf0b840), 6);
    glow(img, 16, 16, 15, rgb(0xfff3b0), 0.5);
    // A cut gem over rays of light.
    for (int a = 0; a < 8; ++a) {
        // Eight rays, 45 degrees apart. Truncation works towards zero on both sides, so the
        // diagonals end 10 pixels from the centre in either direction and the star stays even.
        double t = a * M_PI / 4;
        line(img, 16, 16, 16 + int(std::cos(t) * 15), 16 + int(std::sin(t) * 15), rgb(0xffe27a));
    }
    const std::vector<std::string> gem{
        "....oooooooo....",
        "...oWWLLLLMMo...",
        "..oWLLLLMMMMDo..",
        ".oLLLLLMMMMMMDo.",
        "ooooooooooooooo.",
        ".oLLLMMMMMMMDo..",
        "..oLLMMMMMMDo...",
        "...oLMMMMMDo....",
        "....oMMMMDo.....",
        ".....oMMDo......",
        "......oDo.......",
        ".......o........",
    };
    // Characters of the key string and colours pair up by position: o is the dark outline, and W,
    // L, M and D run from the last listed diamond shade down to the first.
    stamp(img, 8, 10, gem, "oWLMD", {rgb(0x06303a), pal::diamond[3], pal::diamond[2], pal::diamond[1], pal::diamond[0]});
    for (auto [x, y] : {std::pair{6, 6}, {26, 8}, {25, 25}})
        stamp(img, x - 1, y - 1, {".w.", "www", ".w."}, "w", {pal::white});
    return upscale(img, 4);
}

QImage eggOverworld()
{
    QImage img = canvas(320, 180);
    sky(img, rgb(0x3a78d8), rgb(0xa8dcff), 8, 130);
    disc(img, 60, 34, 12, rgb(0xfff2a0));
    clouds(img, 7, 60, 7001, rgb(0xf4f8ff), rgb(0xc8d8ee));
    hills(img, 110, 40, 26, rgb(0x5a9a6a), 7002, rgb(0x78b884));
    Terrain t{"factions/grass.png", "stone",
              {"factions/diamond.png", "factions/gold.png", "factions/iron.png", "factions/emerald.png"}, 0.18};
    // The surface height varies by column, so everything standing on the ground looks up its own
    // column in surf.
    auto surf = blockTerrain(img, 3, t, 7003);
    for (int c : {2, 7, 16})
        tree(img, c * 16 + 8, surf[size_t(c)], 7100 + uint64_t(c));
    blockPerson(img, 10 * 16, surf[10], "factions/diamond.png", pal::diamond[1], pal::diamond[0], true);
    blockPerson(img, 12 * 16, surf[12], "factions/coal.png", pal::coal[2], pal::coal[1], false);
    return upscale(img, 4);
}

QImage eggNether()
{
    QImage img = canvas(320, 180);
    sky(img, rgb(0x1a0406), rgb(0x7a1e14), 8, 180);
    // Hanging ceiling and far ridges in the haze.
    for (int x = 0; x < 320; ++x) {
        // One strip per pixel column, hanging from the top edge, gives the ceiling a ragged
        // underside.
        int d = int(fbm(x / 20.0, 0.1, 64, 7201, 3) * 30);
        rect(img, x, 0, 1, d, rgb(0x2e0a0a));
    }
    hills(img, 112, 50, 18, rgb(0x3a0c0c), 7202, rgb(0x5a1a14));
    hills(img, 140, 30, 12, rgb(0x2a0808), 7205, rgb(0x481210));
    // A rock ledge rising out of the lava, flat where the portal stands.
    Rng r(7206);
    for (int c = 2; c < 16; ++c) {
        // Columns 6 to 10 stay level because the portal covers columns 7 to 10 with its foot at
        // row 112. Elsewhere noise moves the top by whole blocks; a value of 0.9 gives 1.56,
        // rounded to 2 blocks up.
        int rise = (c >= 6 && c <= 10) ? 0 : int(std::lround(noise(c / 3.0, 0.7, 64, 7207) * 2.4 - 0.6));
        int top = 112 - rise * 16;
        // The rock runs past row 150, where the lava begins. The lava is painted later and covers
        // the lower ends, so the ledge seems to rise out of it.
        for (int y = top; y < 160; y += 16) {
            const char* which = "netherrack";
            if (y == top && r.chance(0.35))
                which = "factions/quartz.png";
            else if (y > top && r.chance(0.2))
                which = "factions/soul_sand.png";
            drawTile(img, tile(which), c * 16, y, y == top ? 1.0 : 0.8 - (y - top) * 0.004);
        }
    }
    // A blackstone bastion further out.
    for (auto [c, h] : {std::pair{17, 4}, {18, 5}, {19, 3}})
        for (int k = 0; k < h; ++k)
            drawTile(img, tile("factions/blackstone.png"), c * 16, 144 - k * 16, 0.9);
    // The lava sea, glowing up into the haze.
    for (int y = 150; y < 180; ++y)
        for (int x = 0; x < 320; ++x)
            img.setPixel(x, y, pick(pal::lava, fbm(x / 16.0, y / 6.0, 64, 7203, 2) * 1.3 - 0.1));
    glow(img, 160, 170, 140, pal::lava[3], 0.22);
    // Painted after the lava's glow, so the portal is tinted only by its own light.
    netherPortalFrame(img, 7 * 16, 112 - 80);
    glow(img, 7 * 16 + 32, 112 - 40, 50, pal::portal[3], 0.35);
    drawTile(img, upscale(tile("effects/piglin.png"), 2), 12 * 16, 112 - 30);
    // Drifting embers.
    for (int i = 0; i < 40; ++i)
        put(img, r.range(0, 319), r.range(20, 150), r.chance(0.5) ? pal::lava[4] : pal::lava[2]);
    return upscale(img, 4);
}

QImage eggEnd()
{
    QImage img = canvas(320, 180);
    sky(img, rgb(0x05030c), rgb(0x2a1a40), 8, 180);
    stars(img, 180, 179, 7301, rgb(0xe8e0ff));
    // The floating island: end stone tapering downwards.
    for (int c = 3; c < 17; ++c) {
        // The island is deepest at column 10, with 4 blocks. At column 3 the distance 7 / 2.2 =
        // 3.18 is cut to 3, leaving a single block.
        int depth = 4 - int(std::abs(c - 10) / 2.2);
        for (int r = 0; r < std::max(1, depth); ++r)
            drawTile(img, tile("factions/end_stone.png"), c * 16, 120 + r * 16, 1.0 - r * 0.15);
    }
    // Obsidian pillars with crystals on top.
    for (auto [c, h] : {std::pair{5, 4}, {9, 6}, {13, 5}}) {
        for (int r = 1; r <= h; ++r)
            drawTile(img, tile("factions/obsidian.png"), c * 16, 120 - r * 16);
        // The crystal floats 10 pixels above the pillar. For the tallest one, 6 blocks high, that
        // is row 14 and its frame begins at row 8; one block more would push the frame off the top
        // of the picture.
        int tx = c * 16 + 8, ty = 120 - h * 16 - 10;
        glow(img, tx, ty, 18, rgb(0xff80c0), 0.4);
        disc(img, tx, ty, 4, rgb(0xf05aa0));
        put(img, tx - 1, ty - 2, pal::white);
        // Four thin bars form a 13 x 13 frame centred on the crystal.
        rect(img, tx - 6, ty - 6, 13, 1, rgb(0xd8c8ff));
        rect(img, tx - 6, ty + 6, 13, 1, rgb(0xd8c8ff));
        rect(img, tx - 6, ty - 6, 1, 13, rgb(0xd8c8ff));
        rect(img, tx + 6, ty - 6, 1, 13, rgb(0xd8c8ff));
    }
    for (int c = 15; c < 17; ++c)
        for (int r = 1; r <= 2; ++r)
            drawTile(img, tile("factions/purpur.png"), c * 16, 120 - r * 16);
    blockPerson(img, 11 * 16, 120, "factions/end_stone.png", pal::purpur[2], pal::purpur[1], false);
    return upscale(img, 4);
}

QImage eggNight()
{
    QImage img = canvas(320, 180);
    sky(img, rgb(0x060818), rgb(0x24305a), 8, 150);
    stars(img, 160, 110, 7401, rgb(0xfff8e8));
    // An aurora: curtains of light hanging from a wavering line, brightest at
    // their lower hem and streaked by vertical rays.
    for (int x = 0; x < 320; ++x) {
        // Two sine waves of different length keep the hem from repeating visibly; it stays within
        // 18 pixels of row 70.
        double hem = 70 + std::sin(x / 34.0) * 14 + std::sin(x / 13.0) * 4;
        double rays = 0.55 + 0.45 * noise(x / 3.0, 0.5, 107, 7404);
        double height = 26 + 20 * noise(x / 18.0, 0.2, 18, 7405);
        for (int k = 0; k < int(height); ++k) {
            double t = k / height; // 0 at the hem, 1 at the top
            // Opacity is rounded down to sixths below, so anything under 1/6 vanishes. Even where
            // rays is 1 the curtain ends at t = 2/3, and where it is 0.55 it ends near t = 0.39,
            // which makes the upper edge uneven.
            double a = (1.0 - t) * 0.5 * rays;
            QRgb c = t < 0.15 ? rgb(0xa6ffd8) : (t < 0.6 ? rgb(0x3ad6a0) : rgb(0x7a6ad8));
            blend(img, x, int(hem) - k, c, std::floor(a * 6) / 6);
        }
    }
    // A crescent moon: the lit disc minus an offset one.
    for (int y = 18; y < 42; ++y)
        for (int x = 248; x < 272; ++x) {
            // The half pixel measures from pixel centres. The shadow disc is offset up and to the
            // right, so the lit sliver remains on the lower left, and the sky shows through the
            // dark part.
            bool lit = std::hypot(x + 0.5 - 260, y + 0.5 - 30) < 9;
            bool shadow = std::hypot(x + 0.5 - 264, y + 0.5 - 27) < 8;
            if (lit && !shadow)
                put(img, x, y, rgb(0xf0f0ff));
        }
    hills(img, 140, 25, 30, rgb(0x142038), 7402, rgb(0x1e2e4c));
    Terrain t{"factions/grass.png", "stone", {"factions/lapis.png", "factions/redstone.png"}, 0.15};
    // Only the ground is dimmed to 0.55; the figures are drawn at full brightness and stand out
    // from it.
    auto surf = blockTerrain(img, 2, t, 7403, 0.55);
    blockPerson(img, 9 * 16, surf[9], "factions/lapis.png", pal::lapis[1], pal::lapis[0], true);
    blockPerson(img, 10 * 16 + 4, surf[10], "factions/redstone.png", pal::redstone[1], pal::redstone[0], false);
    return upscale(img, 4);
}

QImage reunion()
{
    // The ending card: sunrise over the hills, lapis and redstone side by side.
    QImage img = canvas(210, 168);
    sky(img, rgb(0x2a2a6a), rgb(0xffb070), 10, 120);
    int sx = 105, sy = 112;
    // Broad wedges of light fanning out from the rising sun.
    for (int y = 0; y < sy; ++y)
        for (int x = 0; x < img.width(); ++x) {
            // Rows above the sun give angles between 0 and pi, which are split into 14 wedges,
            // with the even ones lit. At 60 degrees the value is 4.67, so wedge 4, which is lit.
            double a = std::atan2(double(sy - y), double(x - sx));
            if (int(std::floor(a * 14 / M_PI)) % 2 == 0)
                blend(img, x, y, rgb(0xfff0c0), 0.13);
        }
    glow(img, sx, sy, 60, rgb(0xffe0a0), 0.5);
    disc(img, sx, sy, 22, rgb(0xffd070));
    disc(img, sx, sy, 18, rgb(0xfff0b0));
    clouds(img, 4, 60, 8001, rgb(0xffd8c0), rgb(0xe09a90));
    hills(img, 128, 18, 22, rgb(0x3a6a3a), 8002, rgb(0x5a8a4a));
    // Fourteen columns cover the width of 210 with some overhang, and three rows from 120 down end
    // exactly at the bottom edge, 168.
    for (int c = 0; c < 14; ++c)
        for (int r = 0; r < 3; ++r)
            drawTile(img, tile(r == 0 ? "factions/grass.png" : "stone"), c * 16, 120 + r * 16, r == 0 ? 1.0 : 0.7);
    blockPerson(img, 70, 120, "factions/lapis.png", pal::lapis[1], pal::lapis[0], true, 2);
    blockPerson(img, 108, 120, "factions/redstone.png", pal::redstone[1], pal::redstone[0], false, 2);
    const std::vector<std::string> heart{
        ".rr.rr.",
        "rRRrRRr",
        "rRRRRRr",
        ".rRRRr.",
        "..rRr..",
        "...r...",
    };
    // The heart is drawn small and doubled, so its pixels are as large as those of the figures,
    // which use k = 2. At 98, 50 it is centred over the picture and ends just above their heads at
    // row 64.
    QImage h = canvas(7, 6);
    stamp(h, 0, 0, heart, "rR", {pal::redstone[1], rgb(0xff6a8a)});
    put(h, 1, 1, pal::white);
    drawTile(img, upscale(h, 2), 98, 50);
    return upscale(img, 4);
}

} // namespace

// Call this after the block and effect textures have been written below root. The pictures don't
// depend on one another, so only the assignment of g_root has a fixed place.
void makeScenes(const QString& root)
{
    g_root = root;
    // The backdrop fills its whole canvas and can be a JPEG, which stores no alpha. The logo and
    // the sparkle have transparent areas and need PNG.
    save(menuBackground(), root, "menu_bg.jpg", 90);
    save(logo(), root, "logo.png");
    save(particle(), root, "particle.png");
    save(authorAvatar(), root, "credits/author_avatar.png");
    save(inspirationAvatar(), root, "credits/inspiration_avatar.png");
    save(eggOverworld(), root, "easter_egg/1.png");
    save(eggNether(), root, "easter_egg/2.png");
    save(eggEnd(), root, "easter_egg/3.png");
    save(eggNight(), root, "easter_egg/4.png");
    save(reunion(), root, "endings/lapis_redstone_reunion.png");
}

} // namespace gen
