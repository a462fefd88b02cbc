// Peak resident memory of a scripted design session: `nivetta --headless` opens "GamePlay",
// focuses nail 2, paints a stroke and comes back to the hand (the design test's own script).
#include "bench/QuickRun.h"

#include <benchmark/benchmark.h>

#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void BM_DesignSessionPeakMemory(benchmark::State& state) {
    long peakKb = 0;
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            const std::string data = "/tmp/nivetta-bench-design-" + std::to_string(getpid());
            execl(NIVETTA_PROGRAM, NIVETTA_PROGRAM, "--headless", "--script", NIVETTA_DESIGN_SCRIPT, "--data-dir", data.c_str(),
                  "--start-scene", "GamePlay", nullptr);
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the design session failed");
        peakKb = usage.ru_maxrss;
    }
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024;
}
BENCHMARK(BM_DesignSessionPeakMemory)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime()->Apply(bench::OnceWhenQuick);

}  // namespace
