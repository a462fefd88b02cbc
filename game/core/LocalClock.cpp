/*
 * Supplies local time and does calendar arithmetic by turning dates into day or minute counts and
 * back. Now feeds the clock's other work: AdvanceMinutes reads it, shifts the count and stores the
 * result as the fixed time. The conversions use local calendar fields alone, so time zones and
 * daylight saving play no part in them.
 */
#include "game/core/LocalClock.h"

#include <chrono>
#include <ctime>
#include <fmt/format.h>

namespace game {

LocalClock& LocalClock::Get() { return engine::World::current()->Service<LocalClock>(); }

LocalDateTime LocalClock::Now() const {
    if (fixed) return *fixed;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C structure counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

// Stops the clock even if it was following the system: from then on Now returns the stored time
// until UseSystemClock is called.
void LocalClock::AdvanceMinutes(long long minutes) {
    LocalDateTime now = Now();
    // The minute count carries no seconds, so they are set aside and put back.
    const int second = now.second;
    now = CivilFromMinutes(MinutesSinceEpoch(now) + minutes);
    now.second = second;
    fixed = now;
}

long long DaysFromCivil(int year, int month, int day) {
    // Howard Hinnant's days_from_civil.
    const long long y = static_cast<long long>(year) - (month <= 2 ? 1 : 0);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // Years run from March, which puts the leap day last: 1 March is day 0 and 29 February is (153
    // * 11 + 2) / 5 + 28 = 365.
    const long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

LocalDateTime CivilFromMinutes(long long minutes) {
    // Rounds down for negative counts too: minute -1 gives day -1 and minute 1439, which is 23:59
    // on 1969-12-31.
    long long days = minutes >= 0 ? minutes / 1440 : -((-minutes + 1439) / 1440);
    const long long minuteOfDay = minutes - days * 1440;
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Undoes the March-based count: day 365 gives mp 11, hence month 2 and day 365 - 337 + 1 = 29.
    const long long mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day, static_cast<int>(minuteOfDay / 60), static_cast<int>(minuteOfDay % 60), 0};
}

long long MinutesSinceEpoch(const LocalDateTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * 1440 + t.hour * 60 + t.minute;
}

long long CalendarDaysBetween(const LocalDateTime& from, const LocalDateTime& to) {
    return DaysFromCivil(to.year, to.month, to.day) - DaysFromCivil(from.year, from.month, from.day);
}

std::string FormatDate(const LocalDateTime& t) { return fmt::format("{:02}-{:02}-{:04}", t.day, t.month, t.year); }

std::optional<LocalDateTime> ParseDate(std::string_view text) {
    if (text.size() != 10 || text[2] != '-' || text[5] != '-') return std::nullopt;
    auto number = [&](size_t at, size_t count) -> int {
        int value = 0;
        for (size_t i = at; i < at + count; ++i) {
            // The -1 for a non-digit falls to the lower bounds checked below, so "a1-02-2024"
            // reads as nothing.
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const int day = number(0, 2), month = number(3, 2), year = number(6, 4);
    if (day < 1 || month < 1 || month > 12 || year < 1) return std::nullopt;
    static constexpr int DAYS_IN_MONTH[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // 29-02-2024 passes with a last day of 29, while 29-02-2023 is refused because the last day is
    // 28.
    const int last = DAYS_IN_MONTH[month - 1] + (month == 2 && leap ? 1 : 0);
    if (day > last) return std::nullopt;
    return LocalDateTime{year, month, day, 0, 0, 0};
}

}  // namespace game
