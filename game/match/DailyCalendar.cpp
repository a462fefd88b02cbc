/*
 * Turns the local date into a day number and keeps the won days in a small JSON file. MarkDayWon
 * reads the list through LoadWonDays, changes it and writes the whole file back. After a missing
 * or damaged file it therefore starts again from the given day alone.
 */
#include "game/match/DailyCalendar.h"

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "game/core/LocalClock.h"
#include "game/match/DailyDesign.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace game::match {
namespace {

constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;

}  // namespace

long long Today() {
    const LocalDateTime now = LocalClock::Get().Now();
    return DaysFromCivil(now.year, now.month, now.day);
}

// Day 0 is a Thursday, weekday 3, so its week starts on day -3.
long long WeekStart(long long day) { return day - WeekdayOf(day); }

bool IsDayPlayable(long long day, long long today) { return day <= today && WeekStart(day) == WeekStart(today); }

std::string DailyFilePath() { return engine::Folders::persistentDataPath() + "/daily.json"; }

std::vector<long long> LoadWonDays() {
    const std::string path = DailyFilePath();
    std::error_code ignored;
    // With the error code, a failed check does not throw and counts as a missing file.
    if (!std::filesystem::exists(path, ignored)) return {};
    std::string error;
    std::optional<std::string> text = engine::ReadTextFile(path, &error, MAX_FILE_BYTES);
    std::optional<engine::Json> root;
    if (text) root = engine::ParseJson(*text, &error);
    std::vector<long long> days;
    const bool shaped = root && root->is_object() && root->contains("won") && (*root)["won"].is_array();
    if (shaped)
        for (const engine::Json& d : (*root)["won"])
            if (d.is_number_integer()) days.push_back(d.get<long long>());
    // An entry that is not an integer was left out above, so the sizes differ and the whole file
    // is refused. Testing shaped first keeps an empty root from being read.
    if (!shaped || days.size() != (*root)["won"].size()) {
        engine::LogError("The week of the design of the day cannot be read from " + path + " (" +
                         (error.empty() ? std::string("not {\"won\": [day numbers]}") : error) + "); kept aside");
        std::filesystem::rename(path, path + ".damaged", ignored);
        return {};
    }
    return days;
}

bool MarkDayWon(long long day, long long today) {
    std::vector<long long> days = LoadWonDays();
    if (std::find(days.begin(), days.end(), day) == days.end()) days.push_back(day);
    // With today 20000, day 19986 stays and 19985 goes.
    std::erase_if(days, [today](long long d) { return d < today - DAILY_KEEP_DAYS; });
    std::sort(days.begin(), days.end());
    engine::Json root;
    root["won"] = days;
    std::string error;
    if (!engine::WriteFileAtomic(DailyFilePath(), root.dump(), &error)) {
        engine::LogError("The won design of the day cannot be kept: " + error);
        return false;
    }
    return true;
}

}  // namespace game::match
