#pragma once
// One decoded reference decoration: on each target the player's pieces are compared with, and on
// each hint piece of the large reference finger.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/Constant.h"

#include <cstdint>

namespace game {

class MatchDataHolder : public engine::Behaviour {
public:
    MatchDataHolder() = default;
    MatchDataHolder(const MatchDataHolder& other) = default;
    ENGINE_CLONEABLE(MatchDataHolder)

    float itemSize = 0;
    std::int32_t itemColorIndex = -1;
    std::int32_t itemIndexNumber = 0;
    engine::Vector3 itemPosition{};
    DesignItemType itemType = DesignItemType::PATTERN;  // fixed on each kind's template
    std::int32_t partnerInstanceId = 0;                   // the piece that claimed this target; 0 free

    // A target shown again may be claimed afresh.
    void OnEnable() override { partnerInstanceId = 0; }
};

}  // namespace game
