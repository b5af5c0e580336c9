#include "Canvas.h"
#include "Generators.h"
#include "Palette.h"

#include <cmath>

// Ground textures repeat across the whole land at one texture pixel per world
// unit. They are drawn at half size and doubled, so their pixels are as big
// as the block tiles' (16 art pixels per 32-unit cell), and they wrap.

namespace gen {
namespace {

constexpr int G = 128;
constexpr int K = G / 8; // noise period: one lattice cell per 8 art pixels

QImage grassGround()
{
    QImage img = canvas(G, G);
    Ramp turf{rgb(0x355f22), rgb(0x3f6f28), rgb(0x4a7e2f), rgb(0x568c36), rgb(0x64993d)};
    Rng r(3001);
    for (int y = 0; y < G; ++y)
        for (int x = 0; x < G; ++x) {
            double n = fbm(x / 8.0, y / 8.0, K, 3002, 3);
            img.setPixel(x, y, pick(turf, n * 1.3 - 0.15 + (r.uniform() - 0.5) * 0.25));
        }
    // Blades: short lit strokes with a shadow at their foot.
    for (int i = 0; i < 1040; ++i) {
        int x = r.range(0, G - 1), y = r.range(0, G - 1);
        putWrap(img, x, y, turf[4]);
        putWrap(img, x, y + 1, turf[3]);
        putWrap(img, x, y + 2, turf[0]);
    }
    // A few tiny flowers, rare enough not to compete with the nations.
    const QRgb petals[] = {rgb(0xf4e36a), rgb(0xf2f2f2), rgb(0x9fb8ff)};
    for (int i = 0; i < 28; ++i) {
        int x = r.range(0, G - 1), y = r.range(0, G - 1);
        QRgb c = petals[r.range(0, 2)];
        putWrap(img, x, y, c);
        putWrap(img, x + 1, y + 1, turf[0]);
    }
    return img;
}

QImage netherGround()
{
    QImage img = canvas(G, G);
    Ramp rack{rgb(0x2e0b0c), rgb(0x3f1112), rgb(0x511818), rgb(0x63201e), rgb(0x772b26)};
    Rng r(3101);
    for (int y = 0; y < G; ++y)
        for (int x = 0; x < G; ++x) {
            double n = fbm(x / 8.0, y / 8.0, K, 3102, 3);
            double cracks = std::abs(noise(x / 6.4, y / 6.4, 20, 3103) - 0.5);
            QRgb c = pick(rack, n * 1.4 - 0.2 + (r.uniform() - 0.5) * 0.3);
            if (cracks < 0.025)
                c = rack[0];
            img.setPixel(x, y, c);
        }
    // Embers glowing in the cracks.
    for (int i = 0; i < 40; ++i) {
        int x = r.range(0, G - 1), y = r.range(0, G - 1);
        putWrap(img, x, y, pal::lava[3]);
        putWrap(img, x + 1, y, pal::lava[1]);
    }
    return img;
}

QImage endGround()
{
    QImage img = canvas(G, G);
    Ramp dusk{rgb(0x1e1a2c), rgb(0x272238), rgb(0x302a44), rgb(0x3a3350), rgb(0x463e5e)};
    Rng r(3201);
    for (int y = 0; y < G; ++y)
        for (int x = 0; x < G; ++x) {
            double n = fbm(x / 8.0, y / 8.0, K, 3202, 3);
            img.setPixel(x, y, pick(dusk, n * 1.3 - 0.15 + (r.uniform() - 0.5) * 0.22));
        }
    // Shallow craters with a lit rim.
    for (int i = 0; i < 20; ++i) {
        int cx = r.range(0, G - 1), cy = r.range(0, G - 1), rad = r.range(2, 3);
        for (int y = -rad - 1; y <= rad + 1; ++y)
            for (int x = -rad - 1; x <= rad + 1; ++x) {
                double d = std::sqrt(double(x * x + y * y));
                if (d <= rad - 0.5)
                    putWrap(img, cx + x, cy + y, dusk[0]);
                else if (d <= rad + 0.6 && x + y > 0)
                    putWrap(img, cx + x, cy + y, dusk[4]);
            }
    }
    // Pale motes, like dust of end stone.
    for (int i = 0; i < 100; ++i)
        putWrap(img, r.range(0, G - 1), r.range(0, G - 1), r.chance(0.3) ? rgb(0x8e86a8) : dusk[4]);
    return img;
}

QImage bedrockTile()
{
    QImage img = canvas(16, 16);
    Rng r(3301);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            double n = fbm(x / 2.0, y / 2.0, 8, 3302, 2);
            img.setPixel(x, y, pick(pal::bedrock, 0.5 + (n - 0.5) * 2.6 + (r.uniform() - 0.5) * 0.35));
        }
    return img;
}

} // namespace

void makeGround(const QString& root)
{
    save(upscale(grassGround(), 2), root, "ground/grass_bg.jpg", 95);
    save(upscale(netherGround(), 2), root, "ground/nether_bg.png");
    save(upscale(endGround(), 2), root, "ground/end_bg.png");
    save(upscale(bedrockTile(), 2), root, "ground/bedrock.png");
}

} // namespace gen
