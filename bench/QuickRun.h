#pragma once
// `scripts/bench --quick` sets NIVETTA_BENCH_QUICK: benchmarks that fix their own run length (whole
// scenes, fixed repetitions) take the short form then, so the quick pass stays a few minutes.
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace bench {

inline bool QuickRun() { return std::getenv("NIVETTA_BENCH_QUICK") != nullptr; }

// For ->Apply: one repetition in a quick pass (a benchmark that loads a whole scene each time).
inline void OnceWhenQuick(benchmark::internal::Benchmark* b) {
    if (QuickRun()) b->Repetitions(1);
}

// For ->Apply after MinTime on whole-scene frames timed by hand: in a quick pass, one repetition of
// a short run. Each frame's wall time (software GL filling the whole screen) is many times the CPU
// time that counts toward the minimum, so a full minimum takes minutes on two cores.
inline void ShortWhenQuick(benchmark::internal::Benchmark* b) {
    if (QuickRun()) b->Repetitions(1)->MinTime(0.05);
}

}  // namespace bench
