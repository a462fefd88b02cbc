#pragma once
// The gems palette: its icons show the character's gem pictures, and each press places one
// on the focused nail, at most Constant's allowance per finger.
#include "game/design/DecorationPalette.h"

namespace game {

class GemsPallet : public ThemedPalette {
public:
    static constexpr int FIRST_LAYER = 2500;

    GemsPallet() : ThemedPalette(DesignItemType::GEMS, "Gems", FIRST_LAYER) {}
    GemsPallet(const GemsPallet& other) = default;
    ENGINE_CLONEABLE(GemsPallet)

    engine::Ref<engine::GameObject> gemsPrefab;

    void CreateGems(int index) { Place(gemsPrefab, index); }
};

}  // namespace game
