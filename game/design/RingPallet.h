#pragma once
// The ring palette of the hand level: each press puts one more ring on the hand, each new ring
// drawn above the earlier ones; rings 4–37 are bought with coins.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/ui/PictureList.h"

#include <vector>

namespace game {

class RingPallet : public engine::Behaviour {
public:
    RingPallet() = default;
    RingPallet(const RingPallet& other) = default;
    ENGINE_CLONEABLE(RingPallet)

    static constexpr int FIRST_LAYER = -5000;
    static constexpr int ICON_STEP = 2;  // the buttons show the rings at half size

    std::vector<engine::Ref<engine::Image>> ringImage;
    PictureList ringSprite;
    engine::Ref<engine::GameObject> ringPrefab;  // sprite renderer, collider, Rings
    engine::Ref<engine::GameObject> ringHolder;
    int layer = FIRST_LAYER;

    void Start() override;
    void RingButtonClick(int index);
    bool CheckUnlockRings(int index) const;
};

}  // namespace game
