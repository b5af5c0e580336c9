#include "world/LandNoise.h"

#include <array>

namespace {

constexpr std::int64_t ONE = LandNoise::ONE;

// Eight directions of length 256; the diagonals rounded.
constexpr std::array<std::array<int, 2>, 8> GRADIENTS = {
    {{256, 0}, {-256, 0}, {0, 256}, {0, -256}, {181, 181}, {-181, 181}, {181, -181}, {-181, -181}}};

std::uint32_t corner_hash(std::int64_t ix, std::int64_t iy, std::uint32_t seed) {
    auto h = static_cast<std::uint32_t>(ix) * 0x8DA6B343u ^ static_cast<std::uint32_t>(iy) * 0xD8163841u ^
             seed * 0xCB1AB31Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

const std::array<int, 2>& gradient(std::int64_t ix, std::int64_t iy, std::uint32_t seed) {
    return GRADIENTS[corner_hash(ix, iy, seed) >> 29];
}

// 6t^5 - 15t^4 + 10t^3 on [0, ONE]: flat at both ends, so neighbouring
// lattice cells meet without a crease.
std::int64_t fade(std::int64_t t) {
    const std::int64_t inner = ((t * (6 * t - 15 * ONE)) >> 16) + 10 * ONE;
    const std::int64_t t3 = (((t * t) >> 16) * t) >> 16;
    return (t3 * inner) >> 16;
}

// Every value of the fade, worked out once: the same numbers as the
// formula, looked up.
const std::vector<std::int32_t>& fade_table() {
    static const std::vector<std::int32_t> table = [] {
        std::vector<std::int32_t> t(static_cast<std::size_t>(ONE) + 1);
        for (std::int64_t i = 0; i <= ONE; ++i) t[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(fade(i));
        return t;
    }();
    return table;
}

std::int64_t lerp(std::int64_t a, std::int64_t b, std::int64_t f) {
    return a + (((b - a) * f) >> 16);
}

std::int64_t dot(const std::array<int, 2>& g, std::int64_t dx, std::int64_t dy) {
    return g[0] * dx + g[1] * dy;
}

// Floor division of a fixed-point coordinate into lattice cell and offset.
void split(std::int64_t v, std::int64_t* cell, std::int64_t* offset) {
    *cell = v >> 16;  // arithmetic: rounds toward minus infinity
    *offset = v - (*cell << 16);
}

}  // namespace

int LandNoise::sample(std::int64_t x, std::int64_t y) const {
    std::int64_t ix = 0, iy = 0, fx = 0, fy = 0;
    split(x, &ix, &fx);
    split(y, &iy, &fy);
    const std::int64_t n00 = dot(gradient(ix, iy, seed_), fx, fy);
    const std::int64_t n10 = dot(gradient(ix + 1, iy, seed_), fx - ONE, fy);
    const std::int64_t n01 = dot(gradient(ix, iy + 1, seed_), fx, fy - ONE);
    const std::int64_t n11 = dot(gradient(ix + 1, iy + 1, seed_), fx - ONE, fy - ONE);
    const std::int64_t u = fade(fx), v = fade(fy);
    return static_cast<int>(lerp(lerp(n00, n10, u), lerp(n01, n11, u), v) >> 9);
}

std::vector<std::int32_t> LandNoise::fractal(int width, int height, int wavelength, int octaves, std::uint64_t seed) {
    if (width <= 0 || height <= 0) return {};
    std::vector<std::int32_t> field(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    if (wavelength < 1) wavelength = 1;
    LandRandom draws(seed);
    for (int o = 0; o < octaves; ++o) {
        // Lattice steps per square in fixed point; finer than two squares a
        // step is noise the map cannot show.
        const std::int64_t inc = (ONE << o) / wavelength;
        if (inc > ONE / 2 && o > 0) break;
        const std::uint32_t layer_seed = static_cast<std::uint32_t>(draws.next());
        // Each layer starts somewhere else on its lattice, so no two share
        // the zero at the origin.
        const auto ox = static_cast<std::int64_t>(draws.next() % (1u << 30));
        const auto oy = static_cast<std::int64_t>(draws.next() % (1u << 30));
        const int shift = o;  // each layer has half the weight of the one before
        for (int y = 0; y < height; ++y) {
            std::int64_t iy = 0, fy = 0;
            split(oy + y * inc, &iy, &fy);
            const std::int64_t v = fade_table()[static_cast<std::size_t>(fy)];
            std::int32_t* row = field.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
            std::int64_t ix = 0, fx = 0;
            split(ox, &ix, &fx);
            // Along a row only x moves: the corners' y halves of the dot
            // products hold for a whole lattice cell.
            std::int64_t gx00 = 0, gx10 = 0, gx01 = 0, gx11 = 0, a0 = 0, a1 = 0, b0 = 0, b1 = 0;
            const auto corners = [&] {
                const auto& g00 = gradient(ix, iy, layer_seed);
                const auto& g10 = gradient(ix + 1, iy, layer_seed);
                const auto& g01 = gradient(ix, iy + 1, layer_seed);
                const auto& g11 = gradient(ix + 1, iy + 1, layer_seed);
                gx00 = g00[0], gx10 = g10[0], gx01 = g01[0], gx11 = g11[0];
                a0 = g00[1] * fy, a1 = g10[1] * fy, b0 = g01[1] * (fy - ONE), b1 = g11[1] * (fy - ONE);
            };
            corners();
            for (int x = 0; x < width; ++x) {
                const std::int64_t u = fade_table()[static_cast<std::size_t>(fx)];
                const std::int64_t top = lerp(a0 + gx00 * fx, a1 + gx10 * (fx - ONE), u);
                const std::int64_t bottom = lerp(b0 + gx01 * fx, b1 + gx11 * (fx - ONE), u);
                row[x] += static_cast<std::int32_t>((lerp(top, bottom, v) >> 9) >> shift);
                fx += inc;
                if (fx >= ONE) {
                    // Squares of one lattice cell share its four corners.
                    ix += fx >> 16;
                    fx &= ONE - 1;
                    corners();
                }
            }
        }
    }
    return field;
}
