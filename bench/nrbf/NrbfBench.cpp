// Writing and reading the saved record's shape: 179 members of Int32, Boolean and String.
#include "engine/io/nrbf/NrbfReader.h"
#include "engine/io/nrbf/NrbfWriter.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace engine::nrbf;

namespace {

// Times writing and reading a record with the shape of the game's save, built here from names and
// typed values without the game's own structure. Members keep the order in which they are added,
// and the numbered families come from ranges. The write benchmark checks the member count before
// timing, and the read benchmark parses bytes made by the same writer from the same record.
ClassRecord SavedRecordShape() {
    ClassRecord r{"GameData", LibraryDisplayName("NivettaGame"), {}};
    const auto add = [&](std::string name, Value value) { r.members.push_back({std::move(name), std::move(value)}); };
    // Both ends are included, so 5 to 26 gives 22 members. Numbers divisible by 3 are stored as
    // true, which mixes the values.
    const auto family = [&](const char* prefix, int first, int last, const char* suffix) {
        for (int n = first; n <= last; ++n) add(prefix + std::to_string(n) + suffix, n % 3 == 0);
    };
    add("timesPlayed", std::int32_t{12});
    add("isRateUs", false);
    add("language", std::int32_t{0});
    add("balloonSize", std::int32_t{0});
    for (const char* name : {"isChildLockOff", "isMusicOn", "isSoundOn", "isMute", "isRateUsNever"}) add(name, true);
    add("age", String{"Age#9-12"});
    add("totalCoin", std::int32_t{1450});
    for (const char* name : {"barbie", "ariel", "rainbow", "hawaii", "frozen", "jungle", "punk", "chubby", "hijabi"})
        add(std::string(name) + "CharacterPack", false);
    add("inHouseAdNumber", std::int32_t{3});
    add("inHouseFileId", String{"promo_7"});
    add("inHouseAdURL", String{});
    add("isInHouseAdClicked", false);
    add("dailyBonusTime", String{"14-03-2025"});
    add("dailyBonusNumber", std::int32_t{4});
    for (const char* name : {"isPatternDownloadComplete", "isTattoDownloadComplete", "isBgDownloadComplete", "isStencilDownloadComplete"})
        add(name, true);
    // The six families add 22 + 34 + 19 + 15 + 39 + 20 = 149 members. With the 30 added above that
    // makes 179, so a member added or dropped here must also change the check in the write
    // benchmark.
    family("tatto", 5, 26, "Unlock");
    family("ring", 4, 37, "Unlock");
    family("dimond", 4, 22, "Unlock");
    family("nailpaper", 4, 18, "Unlock");
    family("pattern", 4, 42, "Unlock");
    family("hand", 0, 19, "MatchComplete");
    return r;
}

void BM_WriteSavedRecord(benchmark::State& state) {
    const ClassRecord record = SavedRecordShape();
    if (record.members.size() != 179) state.SkipWithError("record shape is not 179 members");
    for (auto _ : state) benchmark::DoNotOptimize(Write(record));
}
BENCHMARK(BM_WriteSavedRecord)->Unit(benchmark::kMicrosecond);

void BM_ReadSavedRecord(benchmark::State& state) {
    const auto bytes = Write(SavedRecordShape());
    for (auto _ : state) {
        ReadResult read = Read(bytes);
        if (!read) state.SkipWithError(read.error.ToString().c_str());
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ReadSavedRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
