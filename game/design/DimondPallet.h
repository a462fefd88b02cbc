#pragma once
// The diamond palette: diamonds are counted nail decorations like gems (kind DIMONDS), at most
// Constant's diamond allowance per finger; diamonds 4–22 are bought with coins.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace game {

class DimondPallet : public engine::Behaviour {
public:
    DimondPallet() = default;
    DimondPallet(const DimondPallet& other) = default;
    ENGINE_CLONEABLE(DimondPallet)

    static constexpr int FIRST_LAYER = 2000;

    engine::Ref<engine::GameObject> dimondPrefab;
    std::vector<engine::SpritePtr> allDimondIcon;
    int layer = FIRST_LAYER;

    void Start() override { layer = FIRST_LAYER; }
    void CreateDimonds(int index);
    // True when diamond `index` may be used (the name is the ring palette's; it reads the diamond flags).
    bool CheckUnlockRings(int index) const;
};

}  // namespace game
