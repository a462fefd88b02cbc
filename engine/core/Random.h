#pragma once
// One seeded generator for the whole world (PCG32), the same numbers on every platform.
#include <cstdint>

namespace engine {

class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextUInt();
    float NextFloat01();                   // [0, 1)
    int Range(int minInclusive, int maxExclusive);
    float Range(float minInclusive, float maxInclusive);

private:
    uint64_t state = 0;
    uint64_t increment = 0;
};

// The running world's generator.
class Random {
public:
    static void InitState(uint64_t seed);
    static float value();  // [0, 1]
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
};

}  // namespace engine
