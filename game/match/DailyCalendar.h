#pragma once
// The week of the design of the day: which days of the current week (Monday to Sunday) have been
// won, kept in "daily.json" in the data folder as {"won": [day numbers]}. A day is a count of days
// since 1970-01-01 in local time; today and the earlier days of the week can be played, later
// days not yet.
#include <string>
#include <vector>

namespace game::match {

// Won days are kept this long (days), enough for the week on screen and the one before.
inline constexpr long long DAILY_KEEP_DAYS = 14;

long long Today();                             // from the game's local clock
long long WeekStart(long long day);           // the Monday of `day`'s week
bool IsDayPlayable(long long day, long long today);  // in today's week, not after today

std::string DailyFilePath();
// The won days in the file; none when it is missing. A file that cannot be read is logged and set
// aside as "daily.json.damaged" so the next win does not write over it.
std::vector<long long> LoadWonDays();
// Adds `day` (once) and drops days older than DAILY_KEEP_DAYS before `today`; false with a logged
// error when the file cannot be written.
bool MarkDayWon(long long day, long long today);

}  // namespace game::match
