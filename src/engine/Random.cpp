/*
 * Seeds the generator and supplies the virtual draws; the scripted versions use up their queue
 * first and touch the generator only once it is empty.
 */
#include "engine/Random.h"

#include <algorithm>
#include <cmath>
#include <random>

Random::Random() {
    std::random_device rd;
    seed((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
}

Random::Random(std::uint64_t s) {
    seed(s);
}

void Random::seed(std::uint64_t s) {
    gen_.seed(s);
}

double Random::next_unit() {
    return unit_of(gen_());
}

std::int64_t Random::next_int(std::int64_t lo, std::int64_t hi) {
    return int_of(lo, hi);
}

double ScriptedRandom::next_unit() {
    if (script_.empty()) return Random::next_unit();
    auto v = script_.front();
    script_.pop_front();
    // A scripted 1.0 becomes the largest double below 1, keeping the range half-open; a scripted
    // integer is used up too and gives 0.0.
    if (const double* d = std::get_if<double>(&v)) return std::clamp(*d, 0.0, std::nextafter(1.0, 0.0));
    return 0.0;
}

std::int64_t ScriptedRandom::next_int(std::int64_t lo, std::int64_t hi) {
    if (script_.empty()) return Random::next_int(lo, hi);
    auto v = script_.front();
    script_.pop_front();
    if (const std::int64_t* i = std::get_if<std::int64_t>(&v)) return std::clamp(*i, lo, hi);
    const double u = std::clamp(std::get<double>(v), 0.0, std::nextafter(1.0, 0.0));
    const auto span = static_cast<double>(hi - lo + 1);
    // For 1 to 6, a scripted 0.5 gives 1 + floor(3.0) = 4.
    return std::min(hi, lo + static_cast<std::int64_t>(std::floor(u * span)));
}
