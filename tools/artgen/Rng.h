#pragma once
// Seeded pseudo-random source for the generator. Every picture and sound seeds its own source from
// its resource name, so output never depends on job order, thread count or the standard library.
#include <cstdint>
#include <string_view>

namespace artgen {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : state(seed) {}
    explicit Rng(std::string_view name) : state(HashName(name)) {}

    // splitmix64: full 64-bit period, good enough statistics for scattering sparkles.
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1) with 53 bits.
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    // Uniform integer in [lo, hi], both inclusive.
    int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1)); }
    bool Chance(double p) { return Uniform() < p; }

    // FNV-1a; stable across platforms and runs.
    static std::uint64_t HashName(std::string_view name) {
        std::uint64_t h = 0xCBF29CE484222325ULL;
        for (char c : name) {
            h ^= static_cast<unsigned char>(c);
            h *= 0x100000001B3ULL;
        }
        return h;
    }

private:
    std::uint64_t state;
};

}  // namespace artgen
