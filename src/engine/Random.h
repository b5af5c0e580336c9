#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <utility>
#include <variant>
#include <vector>

// Every draw of the rules goes through a Random, so a test can seed it or
// script the exact draws. Integer ranges are inclusive at both ends.
class Random {
public:
    Random();  // seeded from the operating system
    explicit Random(std::uint64_t seed);
    virtual ~Random() = default;

    void seed(std::uint64_t seed);

    // Every cell tick draws a few times, so the draws of a plain generator
    // are made here, inline, and only a scripted one goes through the
    // virtual calls; both paths give the same numbers for the same seed.
    // Uniform in [0, 1).
    double randf() { return scripted_ ? next_unit() : unit_of(gen_()); }
    // Uniform in [lo, hi).
    double randf_range(double lo, double hi) { return lo + (hi - lo) * randf(); }
    // Uniform integer in [lo, hi]; lo when hi < lo.
    std::int64_t randi_range(std::int64_t lo, std::int64_t hi) {
        if (hi <= lo) return lo;
        return scripted_ ? next_int(lo, hi) : std::uniform_int_distribution<std::int64_t>(lo, hi)(gen_);
    }
    // True with probability p.
    bool chance(double p) { return randf() < p; }

    template <typename T>
    void shuffle(std::vector<T>& v) {
        shuffle(v.data(), v.size());
    }
    template <typename T>
    void shuffle(T* first, std::size_t n) {
        for (std::size_t i = n; i > 1; --i) {
            const auto j = static_cast<std::size_t>(randi_range(0, static_cast<std::int64_t>(i) - 1));
            std::swap(first[i - 1], first[j]);
        }
    }
    template <typename T>
    const T& pick(const std::vector<T>& v) {
        return v[static_cast<std::size_t>(randi_range(0, static_cast<std::int64_t>(v.size()) - 1))];
    }

protected:
    // For a generator whose draws are not all its own (ScriptedRandom).
    struct Scripted {};
    explicit Random(Scripted, std::uint64_t seed) : Random(seed) { scripted_ = true; }
    virtual double next_unit();
    virtual std::int64_t next_int(std::int64_t lo, std::int64_t hi);

private:
    // 53 random bits: uniform over [0, 1) with every double step reachable.
    static double unit_of(std::uint64_t bits) { return static_cast<double>(bits >> 11) * (1.0 / 9007199254740992.0); }

    std::mt19937_64 gen_;
    bool scripted_ = false;
};

// Returns the scripted draws in order, then falls back to a seeded stream.
// A scripted double answers randf (and maps into integer ranges); a scripted
// integer answers an integer draw directly.
class ScriptedRandom : public Random {
public:
    explicit ScriptedRandom(std::uint64_t fallback_seed = 1) : Random(Scripted{}, fallback_seed) {}

    ScriptedRandom& push(double unit) {
        script_.emplace_back(unit);
        return *this;
    }
    ScriptedRandom& push_int(std::int64_t value) {
        script_.emplace_back(value);
        return *this;
    }
    ScriptedRandom& push_all(std::initializer_list<double> units) {
        for (double u : units) push(u);
        return *this;
    }
    std::size_t remaining() const { return script_.size(); }
    void clear() { script_.clear(); }

protected:
    double next_unit() override;
    std::int64_t next_int(std::int64_t lo, std::int64_t hi) override;

private:
    std::deque<std::variant<double, std::int64_t>> script_;
};
