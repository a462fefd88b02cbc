#pragma once
// Where the hand scene's nail copies sit off the drawn hand: the five nails the player fits onto
// the photo of their own hand (the photo mode), and the places of the nails on the two posed hand
// pictures of the capture. Owned by the scene's controller.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Constant.h"

#include <array>
#include <vector>

namespace game {

class NailPlacer {
public:
    // Where the copy of a nail sits on a posed hand picture (local values, thumb first).
    struct NailPlacement {
        engine::Vector3 position;
        float rotationDegrees = 0;
        engine::Vector2 scale{1, 1};
    };
    using Placements = std::array<NailPlacement, FINGER_COUNT>;

    // The photo of the player's hand and the nails placed on it, thumb first.
    engine::Ref<engine::GameObject> realHandImage;
    std::vector<engine::Ref<engine::SpriteRenderer>> allFingerNailOfRealHand;
    // Every photo nail is placed: they stay where they are and are tapped to design.
    bool NailAdjustComplete = false;
    Placements nailsOnHandWithStyle, nailsOnHandWithStyle2;

    void AllNailsPlaced() { NailAdjustComplete = true; }
    void ActiveDeactiveRealHandNail(bool result);
    // All photo nails shown (`result`) faint and untappable, except nail `number` (−1: none).
    void ActiveSpecificRealHandNail(bool result, int number);
    // Lays the photo nails for the photo's orientation (`result`: the outline is not mirrored).
    void ChangeRealHandNailPositionOnFlip(bool result);
    // Where photo nail `i` lies (local, z 1) for an orientation.
    static engine::Vector3 RealHandNailPosition(int i, bool result);
    // The photo back at the size and place the nails were fitted at.
    void PutPhotoBack();
};

}  // namespace game
