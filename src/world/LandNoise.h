#pragma once

#include <cstdint>
#include <vector>

// The land makers' own draws: a small SplitMix64 stream. Not the rules'
// Random, whose integer ranges go through the standard library's
// distributions (free to differ between library versions): a seed shared
// between players must draw the same map everywhere.
class LandRandom {
public:
    explicit LandRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Whole number in [0, n); 0 when n <= 0.
    int below(int n) { return n > 0 ? static_cast<int>(next() % static_cast<std::uint64_t>(n)) : 0; }
    // Whole number in [lo, hi].
    int between(int lo, int hi) { return hi < lo ? lo : lo + below(hi - lo + 1); }

private:
    std::uint64_t state_;
};

// Coherent gradient noise in whole numbers only. Floating point would be
// quicker to write, but a compiler may fuse or reorder it differently on
// another machine, and one changed square changes the map a seed names.
class LandNoise {
public:
    // Fixed point of the noise's own coordinates: 65536 to a lattice step.
    static constexpr std::int64_t ONE = 65536;
    // A sample lies within about +-AMPLITUDE.
    static constexpr int AMPLITUDE = 23170;

    explicit LandNoise(std::uint64_t seed) : seed_(static_cast<std::uint32_t>(seed ^ (seed >> 32))) {}

    // The noise at a point given in 1/65536ths of a lattice step; 0 on every
    // lattice point, smooth in between.
    int sample(std::int64_t x, std::int64_t y) const;

    // A width x height field of fractal noise, row after row: `octaves`
    // layers, the first with a lattice step of `wavelength` squares, each
    // next one at half the step and half the weight. Layers finer than two
    // squares are left out: they would only speckle the coast. Values lie
    // within about +-2 * AMPLITUDE.
    static std::vector<std::int32_t> fractal(int width, int height, int wavelength, int octaves, std::uint64_t seed);

private:
    std::uint32_t seed_;
};
