/*
 * Shows the week's won, current and locked days, and opens the match scene for a tapped day. The
 * marks are set once in Start from the saved wins, while taps are checked again against the same
 * weekStart and today.
 */
#include "game/match/DailyWeek.h"

#include "engine/io/Log.h"
#include "game/core/Constant.h"
#include "game/core/GameManager.h"
#include "game/match/DailyCalendar.h"
#include "game/match/DailyDesign.h"
#include "game/match/MatchMenu.h"

#include <algorithm>
#include <vector>

namespace game {

void DailyWeek::Start() {
    const std::vector<long long> won = match::LoadWonDays();
    auto isWon = [&won](long long day) { return std::find(won.begin(), won.end(), day) != won.end(); };
    for (int d = 0; d < DAYS; ++d) {
        const long long day = weekStart + d;
        Cell& cell = cells[static_cast<size_t>(d)];
        if (cell.won) cell.won->SetActive(isWon(day));
        if (cell.today) cell.today->SetActive(day == today);
        if (cell.locked) cell.locked->SetActive(!match::IsDayPlayable(day, today));
    }
    if (cardWon) cardWon->SetActive(isWon(today));
}

void DailyWeek::DailyDesignClick(int weekday) {
    const long long day = weekStart + weekday;
    if (weekday < 0 || weekday >= DAYS || !match::IsDayPlayable(day, today)) return;  // still to come: its lock shows why
    if (MatchMenu::instance) {
        if (MatchMenu::instance->lockClick) return;
        // Taken only after the day has passed its check, so tapping a locked day does not block
        // the menu.
        MatchMenu::instance->lockClick = true;
    }
    engine::Log("Design of the day " + std::to_string(day) + " opened");
    // Stored before the scene is requested, since it carries the choice there; day 20000 becomes
    // level 1020000.
    Constant::SELECTEDLEVELDATA = match::DailyLevelOf(day);
    if (GameManager::instance) GameManager::instance->LoadScene(Constant::MATCHGAMEPLAY);
}

void DailyWeek::DailyDesignClickToday() { DailyDesignClick(static_cast<int>(today - weekStart)); }

}  // namespace game
