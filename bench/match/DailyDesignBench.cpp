// Making the design of the day (goal ≤ 1 ms): the unlocked items looked up and a Sunday's level,
// every decoration kind on every nail, generated; it runs as the match menu opens.
#include "game/core/LocalClock.h"
#include "game/match/DailyDesign.h"

#include <benchmark/benchmark.h>

namespace {

void GenerateSundayDesign(benchmark::State& state) {
    const long long sunday = game::DaysFromCivil(2027, 1, 10);
    for (auto _ : state) {
        game::match::MatchDesign design = game::match::GenerateDailyDesign(sunday, game::match::UnlockedInventory(36, 420));
        benchmark::DoNotOptimize(design);
    }
}
BENCHMARK(GenerateSundayDesign)->Unit(benchmark::kMicrosecond);

}  // namespace
