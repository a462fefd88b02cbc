#pragma once
// A decoration placed on the focused nail (pattern, white or colour sticker, gem, diamond): it pops
// in with a sparkle, becomes the target of the design sliders, follows the finger within the nail
// area and is deleted, giving its allowance back, when dragged off the nail.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/Constant.h"

namespace game {

class Gems : public engine::Behaviour {
public:
    Gems() = default;
    Gems(const Gems& other) = default;
    ENGINE_CLONEABLE(Gems)

    static constexpr float POP_IN_SECONDS = 0.3f;
    static constexpr float TWINKLE_MIN_SECONDS = 0.5f, TWINKLE_MAX_SECONDS = 1.0f;
    // The nail area in the decoration holder's units; an item whose centre leaves it is deleted.
    static constexpr float AREA_LEFT = -2, AREA_RIGHT = 2, AREA_BOTTOM = -2.8f, AREA_TOP = 5;

    DesignItemType itemType = DesignItemType::GEMS;
    engine::Vector3 offset;
    engine::Vector3 scale;
    engine::Ref<engine::GameObject> partical;
    // Copies placed on all nails in one step share this number (0: placed on one nail).
    int twinId = 0;
    // Brought back from a kept design: its tint is its own, not the white stickers' colour of now.
    bool keepsColour = false;
    // True while it pops in: its size is then `scale`, whatever it shows.
    bool poppingIn = false;
    // The number of its picture in its palette (the button's argument); -1 when not placed from one.
    int itemIndexNumber = -1;

    void Start() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;

    // The object the sliders act on: a pattern's picture (child 0), else the item itself.
    engine::GameObject* SliderTarget() const;
    static bool InsideNailArea(engine::Vector3 localPosition);
    // Takes the item off the focused nail, giving its allowance back.
    void DeleteFromNail();

private:
    bool held = false;  // the press began on this item, not on a control over it
    engine::Vector3 pressedAt;  // local position when the press began
};

}  // namespace game
