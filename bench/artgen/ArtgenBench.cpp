// Whole generation into a scratch folder, as the build runs it (contact sheets included). The
// thread count is an argument so the 2-core CI machine can be reproduced on a bigger one.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/io/Log.h"
#include "tools/artgen/Generator.h"

namespace {

void BM_WholeGeneration(benchmark::State& state) {
    engine::SetConsoleLogging(false);
    const auto dir = std::filesystem::temp_directory_path() / ("artgen-bench-" + std::to_string(::getpid()));
    artgen::Options options;
    options.outDir = dir;
    options.threads = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        if (!artgen::Generate(options)) state.SkipWithError("generation failed");
    }
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_WholeGeneration)->Arg(2)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3)
    ->ReportAggregatesOnly(true)->UseRealTime();

}  // namespace
