// Saved-game costs: the record to bytes and back (what a save and a load do besides the disk),
// and a whole save through the temporary file, flush and rename for comparison.
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "game/core/DataHelper.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

using namespace game;

namespace {

// Times the three costs of a saved record on one fixed, partly filled record: serializing it in
// memory, parsing the bytes back, and a full save to disk. Each benchmark builds its record
// through the same helper, so the byte and disk timings describe the same content. The disk
// benchmark first points the engine's data folder at a temporary folder of its own and undoes that
// at the end.
GameData Played() {
    GameData d;
    d.timesPlayed = 42;
    d.totalCoin = 12000;
    d.age = "8-12";
    d.inHouseFileId = "com.example.promoted";
    d.inHouseAdURL = "market://details?id=com.example.promoted";
    d.dailyBonusTime = "23-12-2026";
    d.isMusicOn = d.isSoundOn = true;
    d.ring20Unlock = d.pattern30Unlock = d.hand3MatchComplete = true;
    return d;
}

void BM_SaveRecordToBytes(benchmark::State& state) {
    const GameData d = Played();
    for (auto _ : state) benchmark::DoNotOptimize(DataHelper::Serialize(d, "NivettaGame"));
}
BENCHMARK(BM_SaveRecordToBytes)->Unit(benchmark::kMicrosecond);

void BM_LoadRecordFromBytes(benchmark::State& state) {
    const auto bytes = DataHelper::Serialize(Played(), "NivettaGame");
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(DataHelper::Deserialize(bytes, error));
}
BENCHMARK(BM_LoadRecordFromBytes)->Unit(benchmark::kMicrosecond);

void BM_SaveToDiskWithFlushAndRename(benchmark::State& state) {
    engine::SetConsoleLogging(false);
    const auto folder = std::filesystem::temp_directory_path() / ("nivetta-bench-save-" + std::to_string(::getpid()));
    // Set before the first save, so the loop writes under the temporary folder and not into a
    // player's data. The process id in the name keeps two runs at once apart.
    engine::Folders::SetPersistentDataPath(folder.string());
    const GameData d = Played();
    for (auto _ : state) benchmark::DoNotOptimize(DataHelper::Save(d));
    std::filesystem::remove_all(folder);
    engine::Folders::ResetOverrides();
}
BENCHMARK(BM_SaveToDiskWithFlushAndRename)->Unit(benchmark::kMicrosecond);

}  // namespace
