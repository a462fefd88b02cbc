#pragma once
// The design of the day on the match menu: its card (today's design) and the calendar of the week,
// one cell a day from Monday to Sunday. A won day carries a tick, today a ring, a day still to come
// a lock; today and the missed days before it can be played.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <array>

namespace game {

class DailyWeek : public engine::Behaviour {
public:
    DailyWeek() = default;
    DailyWeek(const DailyWeek& other) = default;
    ENGINE_CLONEABLE(DailyWeek)

    static constexpr int DAYS = 7;
    struct Cell {
        engine::Ref<engine::GameObject> won, today, locked;
    };
    std::array<Cell, DAYS> cells;  // Monday 0 … Sunday 6
    engine::Ref<engine::GameObject> cardWon;  // the tick on today's card
    long long weekStart = 0, today = 0;       // day numbers, set when the menu is built

    void Start() override;
    // Plays the day `weekday` (0 Monday … 6 Sunday) of this week when it can be played; the
    // match menu's level lock applies, so two quick taps start one level.
    void DailyDesignClick(int weekday);
    // Today's design, from its card.
    void DailyDesignClickToday();
};

}  // namespace game
