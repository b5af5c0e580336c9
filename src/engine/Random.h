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
    Random();                            // seeded from the operating system
    explicit Random(std::uint64_t seed);
    virtual ~Random() = default;

    void seed(std::uint64_t seed);

    // Uniform in [0, 1).
    double randf();
    // Uniform in [lo, hi).
    double randf_range(double lo, double hi);
    // Uniform integer in [lo, hi]; lo when hi < lo.
    std::int64_t randi_range(std::int64_t lo, std::int64_t hi);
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
    virtual double next_unit();
    virtual std::int64_t next_int(std::int64_t lo, std::int64_t hi);

private:
    std::mt19937_64 gen_;
};

// Returns the scripted draws in order, then falls back to a seeded stream.
// A scripted double answers randf (and maps into integer ranges); a scripted
// integer answers an integer draw directly.
class ScriptedRandom : public Random {
public:
    explicit ScriptedRandom(std::uint64_t fallback_seed = 1) : Random(fallback_seed) {}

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
