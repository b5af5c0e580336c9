#include "Canvas.h"
#include "Generators.h"
#include "Palette.h"

#include <cmath>
#include <functional>

// The world's 16 x 16 block tiles. They wrap seamlessly, so a nation's land
// reads as one continuous rock; each faction keeps a base and a speck shape of
// its own so it is recognised at a glance even at a small zoom.

namespace gen {
namespace {

constexpr int T = 16;

// Mottled base: tileable noise quantised into the ramp, plus a sprinkle of
// single darker and lighter pixels so flat areas never look smeared.
QImage baseTile(const Ramp& ramp, uint64_t seed, double contrast = 1.0, int period = 4)
{
    QImage img = canvas(T, T);
    Rng r(seed);
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            double n = fbm(x * period / double(T), y * period / double(T), period, seed, 2);
            n = 0.5 + (n - 0.5) * 1.8 * contrast + (r.uniform() - 0.5) * 0.22;
            img.setPixel(x, y, pick(ramp, n));
        }
    return img;
}

// Irregular blob grown by a random walk, as a list of offsets.
std::vector<std::pair<int, int>> blob(Rng& r, int size)
{
    std::vector<std::pair<int, int>> pts{{0, 0}};
    while (int(pts.size()) < size) {
        auto [x, y] = pts[size_t(r.range(0, int(pts.size()) - 1))];
        int d = r.range(0, 3);
        int nx = x + (d == 0) - (d == 1), ny = y + (d == 2) - (d == 3);
        bool have = false;
        for (auto& p : pts)
            have |= (p.first == nx && p.second == ny);
        if (!have && std::abs(nx) <= 2 && std::abs(ny) <= 2)
            pts.push_back({nx, ny});
    }
    return pts;
}

// Ore specks: blobs on a jittered grid so they spread evenly, lit from the
// top left, each with a one-pixel shadow on the rock below-right.
struct SpeckStyle {
    int cells = 3;      // jitter grid cells per side
    int minSize = 3;
    int maxSize = 6;
    bool shadow = true;
    double skip = 0.0;  // chance to leave a grid cell empty
};

void specks(QImage& img, const Ramp& ore, uint64_t seed, SpeckStyle s,
            std::function<QRgb(int, int, QRgb)> recolour = nullptr)
{
    Rng r(seed);
    int cell = T / s.cells;
    for (int gy = 0; gy < s.cells; ++gy)
        for (int gx = 0; gx < s.cells; ++gx) {
            if (r.chance(s.skip))
                continue;
            int ox = gx * cell + r.range(0, cell - 1) + (gy % 2) * cell / 2;
            int oy = gy * cell + r.range(0, cell - 1);
            auto pts = blob(r, r.range(s.minSize, s.maxSize));
            auto inBlob = [&](int x, int y) {
                for (auto& p : pts)
                    if (p.first == x && p.second == y)
                        return true;
                return false;
            };
            if (s.shadow)
                for (auto& [x, y] : pts)
                    if (!inBlob(x + 1, y + 1))
                        putWrap(img, ox + x + 1, oy + y + 1, scale(getWrap(img, ox + x + 1, oy + y + 1), 0.62));
            for (auto& [x, y] : pts) {
                bool lit = !inBlob(x - 1, y) || !inBlob(x, y - 1);
                bool dark = !inBlob(x + 1, y) || !inBlob(x, y + 1);
                QRgb c = ore[1];
                if (lit && !dark)
                    c = ore[2];
                else if (lit && dark)
                    c = (x + y) % 2 ? ore[2] : ore[1];
                else if (dark)
                    c = ore[0];
                else
                    c = ore[2];
                if (recolour)
                    c = recolour(ox + x, oy + y, c);
                putWrap(img, ox + x, oy + y, c);
            }
            // A single bright glint on the top-left-most pixel of each speck.
            auto top = pts[0];
            for (auto& p : pts)
                if (p.first + p.second < top.first + top.second)
                    top = p;
            QRgb g = ore[3];
            if (recolour)
                g = recolour(ox + top.first, oy + top.second, g);
            putWrap(img, ox + top.first, oy + top.second, g);
        }
}

// The rock takes a faint cast of its ore, so a nation's colour carries even
// when the cells are drawn small.
QImage oreTile(const Ramp& base, const Ramp& ore, uint64_t seed, SpeckStyle s = {}, double tint = 0.12)
{
    QImage img = baseTile(base, seed);
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x)
            img.setPixel(x, y, mix(img.pixel(x, y), ore[1], tint));
    specks(img, ore, seed * 7 + 3, s);
    return img;
}

QImage copperStage(int stage)
{
    // Oxidation creeps in along a fixed noise field, so each stage keeps the
    // greener patches of the one before and adds more.
    const double amounts[] = {0.0, 0.45, 0.62, 1.0};
    double amount = amounts[stage - 1];
    auto oxidised = [amount](int x, int y) {
        if (amount <= 0)
            return false;
        if (amount >= 1)
            return true;
        return noise(x / 4.0, y / 4.0, 4, 77) < amount * 1.05 - 0.05;
    };
    QImage img = baseTile(pal::stone, 707);
    // The rock's warm cast turns green as the metal weathers.
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x)
            img.setPixel(x, y, mix(img.pixel(x, y), mix(pal::copper[1], pal::verdigris[1], amount), 0.12));
    SpeckStyle s{3, 4, 7, true, 0.0};
    specks(img, pal::copper, 708, s, [&](int x, int y, QRgb c) {
        if (!oxidised(((x % T) + T) % T, ((y % T) + T) % T))
            return c;
        for (size_t i = 0; i < pal::copper.size(); ++i)
            if (pal::copper[i] == c)
                return pal::verdigris[i];
        return c;
    });
    return img;
}

QImage netheriteTile()
{
    // Dense metal with hammered plates: darker seams between rough panels.
    QImage img = baseTile(pal::netherite, 808, 0.8);
    Rng r(809);
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            double n = noise(x / 4.0 + 0.3, y / 2.7, 4, 810);
            if (std::abs(n - 0.5) < 0.05)
                img.setPixel(x, y, pal::netherite[0]);
        }
    for (int i = 0; i < 6; ++i) {
        int x = r.range(0, T - 1), y = r.range(0, T - 1);
        putWrap(img, x, y, pal::netherite[4]);
        putWrap(img, x + 1, y, pal::netherite[3]);
    }
    // Faint warm debris fibres.
    for (int i = 0; i < 4; ++i) {
        int x = r.range(0, T - 1), y = r.range(0, T - 1);
        for (int k = 0; k < 3; ++k)
            putWrap(img, x + k, y + (k == 2), rgb(0x6b4a3a));
    }
    return img;
}

QImage quartzTile()
{
    QImage img = baseTile(pal::netherrack, 909, 1.1);
    // Quartz grows as pale elongated crystals.
    Rng r(910);
    for (int gy = 0; gy < 3; ++gy)
        for (int gx = 0; gx < 3; ++gx) {
            int x = gx * 5 + r.range(0, 3) + (gy % 2) * 2, y = gy * 5 + r.range(0, 3);
            bool diag = r.chance(0.5);
            int len = r.range(3, 4);
            for (int k = 0; k < len; ++k) {
                int px = x + (diag ? k : k / 2), py = y + (diag ? -k / 2 : k);
                putWrap(img, px + 1, py + 1, scale(getWrap(img, px + 1, py + 1), 0.6));
            }
            for (int k = 0; k < len; ++k) {
                int px = x + (diag ? k : k / 2), py = y + (diag ? -k / 2 : k);
                putWrap(img, px, py, k == 0 ? pal::quartz[3] : pal::quartz[k % 2 ? 1 : 2]);
                if (k == 1)
                    putWrap(img, px + (diag ? 0 : 1), py + (diag ? 1 : 0), pal::quartz[0]);
            }
        }
    return img;
}

QImage soulSandTile()
{
    QImage img = baseTile(pal::soulSand, 1010, 1.0);
    // Two trapped faces per block: hollow eyes and a wailing mouth.
    const std::vector<std::string> face{
        "a.a",
        "...",
        ".b.",
        ".b.",
    };
    QRgb hole = rgb(0x1d130c), rim = pal::soulSand[3];
    auto place = [&](int x, int y) {
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 3; ++i)
                if (face[size_t(j)][size_t(i)] != '.') {
                    putWrap(img, x + i, y + j, hole);
                    putWrap(img, x + i, y + j - 1, rim);
                }
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 3; ++i)
                if (face[size_t(j)][size_t(i)] != '.')
                    putWrap(img, x + i, y + j, hole);
    };
    place(2, 3);
    place(10, 10);
    place(11, 1);
    return img;
}

QImage blackstoneTile()
{
    QImage img = baseTile(pal::blackstone, 1111, 1.2);
    // Gilded seams: thin gold flecks catching the light.
    Rng r(1112);
    for (int i = 0; i < 7; ++i) {
        int x = r.range(0, T - 1), y = r.range(0, T - 1);
        putWrap(img, x, y, pal::gold[2]);
        if (r.chance(0.6))
            putWrap(img, x + 1, y, pal::gold[1]);
        if (r.chance(0.4))
            putWrap(img, x, y + 1, pal::gold[0]);
        if (r.chance(0.3))
            putWrap(img, x - 1, y - 1, pal::gold[3]);
    }
    return img;
}

QImage obsidianTile(uint64_t seed)
{
    QImage img = baseTile(pal::obsidian, seed, 1.3, 4);
    // Glassy streaks running diagonally.
    Rng r(seed + 1);
    for (int i = 0; i < 4; ++i) {
        int x = r.range(0, T - 1), y = r.range(0, T - 1), len = r.range(2, 4);
        for (int k = 0; k < len; ++k)
            putWrap(img, x + k, y - k, k == 0 ? pal::tears[0] : pal::obsidian[3]);
    }
    return img;
}

QImage cryingObsidianTile()
{
    QImage img = obsidianTile(1313);
    // Glowing tears that run down the face of the block.
    Rng r(1314);
    for (int i = 0; i < 6; ++i) {
        int x = r.range(0, T - 1), y = r.range(0, T - 1), len = r.range(2, 4);
        for (int k = 0; k < len; ++k)
            putWrap(img, x, y + k, k == len - 1 ? pal::tears[3] : pal::tears[k == 0 ? 0 : 1]);
        putWrap(img, x + 1, y + len - 1, pal::tears[2]);
        putWrap(img, x - 1, y, pal::tears[0]);
    }
    return img;
}

QImage endStoneTile()
{
    QImage img = baseTile(pal::endStone, 1414, 0.9);
    // Small pits in the pale rock.
    Rng r(1415);
    for (int i = 0; i < 9; ++i) {
        int x = r.range(0, T - 1), y = r.range(0, T - 1);
        putWrap(img, x, y, pal::endStone[0]);
        putWrap(img, x + 1, y + 1, pal::endStone[3]);
        if (r.chance(0.5))
            putWrap(img, x + 1, y, pal::endStone[0]);
    }
    return img;
}

QImage purpurTile()
{
    // Cut lilac bricks, 8 x 8, each with a lit rim and a dark groove.
    QImage img = canvas(T, T);
    Rng r(1516);
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            int lx = x % 8, ly = y % 8;
            QRgb c = pick(pal::purpur, 0.45 + (r.uniform() - 0.5) * 0.35);
            if (lx == 0 || ly == 0)
                c = pal::purpur[0];
            else if (lx == 1 || ly == 1)
                c = pal::purpur[4];
            else if (lx == 7 || ly == 7)
                c = pal::purpur[1];
            img.setPixel(x, y, c);
        }
    // A carved inner square on two of the four bricks.
    for (int b : {0, 3}) {
        int bx = (b % 2) * 8, by = (b / 2) * 8;
        for (int k = 3; k <= 5; ++k) {
            put(img, bx + k, by + 3, pal::purpur[1]);
            put(img, bx + 3, by + k, pal::purpur[1]);
            put(img, bx + k, by + 5, pal::purpur[3]);
            put(img, bx + 5, by + k, pal::purpur[3]);
        }
    }
    return img;
}

QImage sculkTile()
{
    QImage img = baseTile(pal::sculk, 1616, 1.2);
    // Darker veins and a few spots that glow cyan.
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            double n = noise(x / 4.0, y / 4.0, 4, 1617);
            if (std::abs(n - 0.5) < 0.06)
                img.setPixel(x, y, pal::sculk[0]);
        }
    const int spots[][2] = {{3, 4}, {11, 2}, {8, 10}, {14, 13}, {1, 12}};
    for (auto& s : spots) {
        int x = s[0], y = s[1];
        putWrap(img, x - 1, y, pal::sculkGlow[0]);
        putWrap(img, x + 1, y, pal::sculkGlow[0]);
        putWrap(img, x, y - 1, pal::sculkGlow[0]);
        putWrap(img, x, y + 1, pal::sculkGlow[0]);
        putWrap(img, x, y, pal::sculkGlow[2]);
    }
    putWrap(img, 3, 4, pal::sculkGlow[3]);
    putWrap(img, 8, 10, pal::sculkGlow[3]);
    return img;
}

QImage grassBlock()
{
    // Side view of a turf block: the palette's land tool.
    QImage img = baseTile(pal::dirt, 1717, 1.0);
    Rng r(1718);
    for (int x = 0; x < T; ++x) {
        int depth = 4 + r.range(0, 2) + (x % 3 == 0);
        for (int y = 0; y < depth; ++y)
            img.setPixel(x, y, pick(pal::grass, 0.35 + r.uniform() * 0.6 - y * 0.05));
        img.setPixel(x, depth, pal::grass[0]);
    }
    for (int i = 0; i < 5; ++i)
        put(img, r.range(0, T - 1), r.range(9, T - 1), pal::stone[2]);
    return img;
}

QImage tntTile()
{
    QImage img = canvas(T, T);
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x)
            img.setPixel(x, y, x % 4 == 3 ? pal::tnt[1] : (x % 4 == 0 ? pal::tnt[3] : pal::tnt[2]));
    // Paper wrap with a stencilled word.
    for (int y = 5; y <= 10; ++y)
        for (int x = 0; x < T; ++x)
            img.setPixel(x, y, y == 5 || y == 10 ? pal::bone[1] : pal::bone[3]);
    const std::vector<std::string> word{
        "ttt.t..t.ttt",
        ".t..tt.t..t.",
        ".t..t.tt..t.",
        ".t..t..t..t.",
    };
    stamp(img, 2, 6, word, "t", {pal::ink});
    for (int x = 0; x < T; ++x) {
        img.setPixel(x, 0, pal::tnt[0]);
        img.setPixel(x, T - 1, pal::tnt[0]);
    }
    return img;
}

QImage netherPortal()
{
    // Swirling violet; bands follow a warped diagonal so the tile wraps.
    QImage img = canvas(T, T);
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            double w = fbm(x / 4.0, y / 4.0, 4, 1919, 2);
            double band = std::sin((x + y) * 2 * M_PI / T * 2 + w * 5.0);
            double t = 0.5 + 0.32 * band + (w - 0.5) * 0.5;
            img.setPixel(x, y, pick(pal::portal, t));
        }
    Rng r(1920);
    for (int i = 0; i < 5; ++i)
        img.setPixel(r.range(0, T - 1), r.range(0, T - 1), pal::portal[4]);
    return img;
}

QImage endPortal()
{
    // The starry void: deep teal-black with scattered glowing motes.
    QImage img = canvas(T, T);
    Rng r(2020);
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x)
            img.setPixel(x, y, pick(pal::endVoid, fbm(x / 4.0, y / 4.0, 4, 2021, 2) * 1.1 - 0.05));
    for (int i = 0; i < 11; ++i) {
        int x = r.range(0, T - 1), y = r.range(0, T - 1);
        QRgb c = pal::endGlow[size_t(r.range(0, 3))];
        img.setPixel(x, y, c);
        if (c == pal::endGlow[3]) {
            putWrap(img, x + 1, y, pal::endGlow[0]);
            putWrap(img, x - 1, y, pal::endGlow[0]);
            putWrap(img, x, y + 1, pal::endGlow[0]);
            putWrap(img, x, y - 1, pal::endGlow[0]);
        }
    }
    return img;
}

QImage endPortalFrame()
{
    // Pale green-tinted stone block with a dark socket holding a teal eye.
    Ramp frameRamp{rgb(0x6f7a5a), rgb(0x8f9b72), rgb(0xb3bd8e), rgb(0xd0d8ac)};
    QImage img = baseTile(frameRamp, 2121, 0.8);
    for (int i = 0; i < T; ++i) {
        put(img, i, 0, frameRamp[3]);
        put(img, 0, i, frameRamp[3]);
        put(img, i, T - 1, frameRamp[0]);
        put(img, T - 1, i, frameRamp[0]);
    }
    const std::vector<std::string> eye{
        "..dddd..",
        ".dggggd.",
        "dgglLggd",
        "dgLkkLgd",
        "dgLkkLgd",
        "dgglLggd",
        ".dggggd.",
        "..dddd..",
    };
    stamp(img, 4, 4, eye, "dglLk",
          {rgb(0x1d2a22), rgb(0x235a47), pal::endGlow[1], pal::endGlow[2], rgb(0x07100c)});
    return img;
}

QImage waterTile()
{
    QImage img = canvas(T, T);
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            double n = fbm(x / 4.0, y / 4.0, 4, 2222, 2);
            double wave = std::sin((x * 2 + y * 4) * 2 * M_PI / T / 2 + n * 4);
            img.setPixel(x, y, pick(Ramp(pal::water.begin(), pal::water.begin() + 4), 0.45 + 0.3 * wave + (n - 0.5) * 0.4));
        }
    Rng r(2223);
    for (int i = 0; i < 4; ++i) {
        int x = r.range(0, T - 1), y = r.range(0, T - 1);
        putWrap(img, x, y, pal::water[4]);
        putWrap(img, x + 1, y, pal::water[3]);
    }
    return img;
}

QImage lavaTile()
{
    QImage img = canvas(T, T);
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            double n = fbm(x / 4.0, y / 4.0, 4, 2323, 3);
            img.setPixel(x, y, pick(pal::lava, n * 1.5 - 0.2));
        }
    return img;
}

} // namespace

void makeTiles(const QString& root)
{
    save(oreTile(pal::stone, pal::diamond, 101, {3, 3, 5}), root, "factions/diamond.png");
    save(oreTile(pal::stoneLight, pal::coal, 102, {3, 4, 6}, 0.0), root, "factions/coal.png");
    save(oreTile(pal::stone, pal::iron, 103, {3, 3, 6}), root, "factions/iron.png");
    save(oreTile(pal::stone, pal::gold, 104, {3, 3, 6}), root, "factions/gold.png");
    save(oreTile(pal::stone, pal::lapis, 105, {3, 4, 6}), root, "factions/lapis.png");
    save(oreTile(pal::stone, pal::redstone, 106, {3, 3, 5}), root, "factions/redstone.png");
    save(oreTile(pal::stone, pal::emerald, 107, {3, 4, 6, true, 0.1}), root, "factions/emerald.png");
    for (int stage = 1; stage <= 4; ++stage)
        save(copperStage(stage), root, QString("factions/copper_%1.png").arg(stage));
    save(netheriteTile(), root, "factions/netherite.png");
    save(quartzTile(), root, "factions/quartz.png");
    save(soulSandTile(), root, "factions/soul_sand.png");
    save(blackstoneTile(), root, "factions/blackstone.png");
    save(obsidianTile(1212), root, "factions/obsidian.png");
    save(cryingObsidianTile(), root, "factions/crying_obsidian.png");
    save(endStoneTile(), root, "factions/end_stone.png");
    save(purpurTile(), root, "factions/purpur.png");
    save(sculkTile(), root, "factions/sculk.png");
    save(grassBlock(), root, "factions/grass.png");
    save(tntTile(), root, "factions/tnt.png");
    save(netherPortal(), root, "factions/nether_portal.png");
    save(endPortal(), root, "factions/end_portal.png");
    save(endPortalFrame(), root, "factions/end_portal_frame.png");
    save(waterTile(), root, "effects/water_tile.png");
    save(lavaTile(), root, "effects/lava_tile.png");
}

} // namespace gen
