#pragma once
// Local calendar dates and times for the daily bonus and the timed unlocks: the system clock, or a
// time a test (or a scripted run) fixes. One per world.
#include "engine/core/World.h"

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    auto operator<=>(const LocalDateTime&) const = default;
};

class LocalClock : public engine::WorldService {
public:
    static LocalClock& Get();

    // The local time: the fixed one when set, else the system's.
    LocalDateTime Now() const;
    void Set(const LocalDateTime& now) { fixed = now; }
    void AdvanceMinutes(long long minutes);
    void UseSystemClock() { fixed.reset(); }

private:
    std::optional<LocalDateTime> fixed;
};

// Days since 1970-01-01 of a calendar date (proleptic Gregorian).
long long DaysFromCivil(int year, int month, int day);
LocalDateTime CivilFromMinutes(long long minutesSinceEpoch);
long long MinutesSinceEpoch(const LocalDateTime& t);
// Whole calendar days from `from` to `to`, times ignored (negative when `to` is earlier).
long long CalendarDaysBetween(const LocalDateTime& from, const LocalDateTime& to);

// "dd-MM-yyyy".
std::string FormatDate(const LocalDateTime& t);
// Exactly "dd-MM-yyyy" with a real calendar date; the time of day is local midnight. Anything else
// (other separators, missing zeros, 31-02-2024, spaces) reads as nothing.
std::optional<LocalDateTime> ParseDate(std::string_view text);

}  // namespace game
