#pragma once
// The match menu's design of the day: today's card and the calendar of the week above the levels.
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/content/AssetLayouts.h"

#include <string>
#include <vector>

namespace game::scenes {

// Dresses a clear button as a card with the drawn hand of match level `level` in its picture rect.
void DressAsCard(engine::Button& card, std::string backdropName, std::string handName, engine::Vector2 picturePosition,
                 engine::Vector2 pictureSize, int level, const HandLayout& layout, const std::vector<engine::Color>& palette);

// The card "DailyDesignClick" and the week's cells "DailyDesignClick#0" (Monday) … "#6" (Sunday).
void BuildDailyWeek(engine::Transform* root, const HandLayout& layout, const std::vector<engine::Color>& palette);

}  // namespace game::scenes
