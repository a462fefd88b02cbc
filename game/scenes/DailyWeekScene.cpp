// Above the level cards (over the top of the pager, whose swipes still start anywhere beside them):
// today's design on a card at the left, the week's seven days at the right in two rows (Monday to
// Thursday, Friday to Sunday), each with its day of the month.
#include "game/scenes/DailyWeekScene.h"

#include "game/core/LocalClock.h"
#include "game/match/DailyCalendar.h"
#include "game/match/DailyDesign.h"
#include "game/match/DailyWeek.h"
#include "game/ui/SceneKit.h"

namespace game::scenes {
namespace {

using engine::Vector2;

constexpr Vector2 CARD_POSITION{-330, -405}, CARD_SIZE{310, 380};  // from the top middle
constexpr Vector2 PICTURE_POSITION{0, 25}, PICTURE_SIZE{290, 300};
constexpr Vector2 CARD_BADGE_POSITION{0, 40}, CARD_BADGE_SIZE{120, 80};  // from the card's bottom
constexpr Vector2 CARD_WON_POSITION{-40, -40}, CARD_WON_SIZE{100, 100};  // from the card's top right
constexpr float CELL = 130, CELL_GAP = 14;
constexpr Vector2 FIRST_CELL{-70, -334};  // Monday's centre, from the top middle
constexpr int CELLS_PER_ROW = 4;
constexpr Vector2 CELL_WON_POSITION{-26, -26}, CELL_WON_SIZE{70, 70};   // from the cell's top right
constexpr Vector2 CELL_LOCK_POSITION{0, 4}, CELL_LOCK_SIZE{64, 64};     // from the cell's bottom
constexpr float DAY_FONT = 64, CARD_FONT = 56;

int DayOfMonth(long long day) { return CivilFromMinutes(day * 1440).day; }

}  // namespace

void BuildDailyWeek(engine::Transform* root, const HandLayout& layout, const std::vector<engine::Color>& palette) {
    engine::GameObject* holder = engine::GameObject::Create("DailyWeek");
    holder->SetActive(false);
    auto* week = holder->AddComponent<DailyWeek>();
    engine::Ref<DailyWeek> handler(week);
    week->today = match::Today();
    week->weekStart = match::WeekStart(week->today);

    engine::Button* card = kit::Tappable(kit::MakeButton("DailyDesignClick", root, "UI/Panel", kit::TOP, CARD_POSITION, CARD_SIZE,
                                                         kit::Bind(handler, &DailyWeek::DailyDesignClickToday)));
    DressAsCard(*card, "DailyCard", "DailyHand", PICTURE_POSITION, PICTURE_SIZE, match::DailyLevelOf(week->today), layout, palette);
    engine::Image* badge = kit::MakeImage("Date", card->transform(), "UI/Pill/pink", kit::BOTTOM, CARD_BADGE_POSITION, CARD_BADGE_SIZE);
    kit::MakeText("Text", badge->transform(), std::to_string(DayOfMonth(week->today)), CARD_FONT, engine::Color::white(), kit::CENTER, {},
                  CARD_BADGE_SIZE);
    week->cardWon = kit::MakeImage("DailyWon", card->transform(), "UI/Tick", {1, 1}, CARD_WON_POSITION, CARD_WON_SIZE)->gameObject();

    for (int d = 0; d < DailyWeek::DAYS; ++d) {
        const Vector2 at{FIRST_CELL.x + static_cast<float>(d % CELLS_PER_ROW) * (CELL + CELL_GAP),
                         FIRST_CELL.y - static_cast<float>(d / CELLS_PER_ROW) * (CELL + CELL_GAP)};
        const std::string n = std::to_string(d);
        engine::Button* cell = kit::Tappable(kit::MakeButton("DailyDesignClick#" + n, root, "UI/Swatch", kit::TOP, at, {CELL, CELL},
                                                             kit::Bind(handler, &DailyWeek::DailyDesignClick, d)));
        DailyWeek::Cell& c = week->cells[static_cast<size_t>(d)];
        c.today = kit::MakeImage("DailyToday", cell->transform(), "UI/TapRing", kit::CENTER, {}, {CELL + 20, CELL + 20})->gameObject();
        kit::MakeText("Day", cell->transform(), std::to_string(DayOfMonth(week->weekStart + d)), DAY_FONT, kit::PLUM, kit::CENTER, {},
                      {CELL, CELL});
        c.won = kit::MakeImage("DailyWon", cell->transform(), "UI/Tick", {1, 1}, CELL_WON_POSITION, CELL_WON_SIZE)->gameObject();
        c.locked = kit::MakeImage("DailyLocked", cell->transform(), "UI/LockBadge", kit::BOTTOM, CELL_LOCK_POSITION, CELL_LOCK_SIZE)->gameObject();
    }
    holder->SetActive(true);
}

}  // namespace game::scenes
