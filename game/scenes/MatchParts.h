#pragma once
// Builders shared by the match screens: a drawn reference hand (a hand picture with a
// LoadLevelData over it) and the still decoration pictures it draws with.
#include "engine/core/GameObject.h"
#include "game/content/AssetLayouts.h"
#include "game/match/LoadLevelData.h"

#include <string>
#include <vector>

namespace game::scenes::match {

// A hand picture named `name` whose nails show a match design: level `level`, or with
// `fromList` the level chosen for the match scene. `secondHand` draws on "nail6" … "nail10".
LoadLevelData* BuildDesignedHand(std::string name, engine::Transform* parent, const HandLayout& layout,
                                 const std::vector<engine::Color>& palette, int level, bool fromList, bool secondHand);

}  // namespace game::scenes::match
