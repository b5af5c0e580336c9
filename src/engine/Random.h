#pragma once

#include <cstdint>
#include <deque>
#include <utility>
#include <variant>
#include <vector>

// xoshiro256** (Blackman and Vigna): 256 bits of state, four shifts, a
// rotation and two multiplications a number. Every cell tick draws a few
// times, and mt19937_64 cost more than the rest of a quiet tick's
// arithmetic together, with its 2.5 KB of state and a refill every 312
// numbers; this one keeps its state in four words beside the caller.
class Xoshiro256 {
public:
    // The four words come from splitmix64 over the seed, so any seed, 0
    // included, gives a well-mixed state that is never all zero.
    void seed(std::uint64_t s) {
        for (std::uint64_t& w : state_) {
            s += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = s;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            w = z ^ (z >> 31);
        }
    }
    std::uint64_t operator()() {
        std::uint64_t* s = state_;
        const std::uint64_t out = rotl(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return out;
    }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t state_[4]{};
};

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
        return scripted_ ? next_int(lo, hi) : int_of(lo, hi);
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
    // Uniform in [lo, hi], lo < hi, without bias and nearly always without
    // a division (Lemire's multiply-and-reject): the high word of a 64 x 64
    // bit product is the draw, and a low word below 2^64 mod n (the few
    // products that would favour some values) is drawn again.
    std::int64_t int_of(std::int64_t lo, std::int64_t hi) {
        const std::uint64_t n = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
        if (n == 0) return static_cast<std::int64_t>(gen_());  // the whole 64-bit range
        unsigned __int128 m = static_cast<unsigned __int128>(gen_()) * n;
        if (static_cast<std::uint64_t>(m) < n) {
            const std::uint64_t reject_below = (0 - n) % n;
            while (static_cast<std::uint64_t>(m) < reject_below) m = static_cast<unsigned __int128>(gen_()) * n;
        }
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + static_cast<std::uint64_t>(m >> 64));
    }

    Xoshiro256 gen_;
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
