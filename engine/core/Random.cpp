/*
 * Produces repeatable random numbers by advancing a 64-bit state and scrambling its previous value
 * into 32 bits. The static Random calls forward to the current world's generator, so a world must
 * exist and all callers share one sequence. Adding or removing a draw therefore shifts every later
 * result.
 */
#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace engine {

void RandomSource::Seed(uint64_t seed) {
    state = 0;
    increment = (seed << 1u) | 1u;
    NextUInt();
    state += seed;
    NextUInt();
}

uint32_t RandomSource::NextUInt() {
    const uint64_t old = state;
    state = old * 6364136223846793005ULL + increment;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float RandomSource::NextFloat01() { return static_cast<float>(NextUInt() >> 8) / 16777216.0f; }

// Scales a 32-bit draw by the span and keeps the high half: for 0 to 10, a draw of 2^31 gives 5.
// An empty range returns the minimum without consuming a draw.
int RandomSource::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * span) >> 32));
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
    const float t = static_cast<float>(NextUInt()) / 4294967295.0f;
    return minInclusive + (maxInclusive - minInclusive) * t;
}

void Random::InitState(uint64_t seed) { World::current()->random.Seed(seed); }
float Random::value() { return World::current()->random.Range(0.0f, 1.0f); }
int Random::Range(int minInclusive, int maxExclusive) { return World::current()->random.Range(minInclusive, maxExclusive); }
float Random::Range(float minInclusive, float maxInclusive) { return World::current()->random.Range(minInclusive, maxInclusive); }

}  // namespace engine
