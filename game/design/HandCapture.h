#pragma once
// The capture of a finished hand, owned by the hand scene's controller: the photo sequence through
// the poses, the share screen it opens, and saving or sharing the page the share screen shows. It
// works on the controller's capture fields (`hand`, `pose1` … `pose5`, `screenshortPannel` ...),
// which stay on the controller where the scene wires them; the controller's capture operations
// call it.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

#include <array>

namespace game {

class HandItemSelector;

class HandCapture {
public:
    // Where the copies of the five nails sit on a posed hand picture (local values, thumb first).
    struct NailPlacement {
        engine::Vector3 position;
        float rotationDegrees = 0;
        engine::Vector2 scale{1, 1};
    };
    using Placements = std::array<NailPlacement, 5>;

    void Open(HandItemSelector& scene);
    engine::Routine TakeScreenShort(HandItemSelector& scene);
    engine::Routine TakeScreenShortOfRealHand(HandItemSelector& scene);
    // A picture of what the pose camera (false) or the share-screen camera (true) sees, pivot at its
    // top-right corner; null (logged) when there is nothing to read.
    engine::SpritePtr ToSprite2D(HandItemSelector& scene, bool isShareScreen);
    void Save(HandItemSelector& scene);
    void Share(HandItemSelector& scene);
    void Close(HandItemSelector& scene);
    // Pictures asked for are on disk before the app may be ended.
    static void FlushPictures();

private:
    engine::TexturePtr ReadRenderTexture(HandItemSelector& scene, bool isShareScreen);
    void PlaceNailCopies(HandItemSelector& scene, engine::GameObject& posedHand, const Placements& placements);
    // A posed hand comes in with copies of the nails, is photographed onto `pose`, and stays.
    engine::Routine ShootPosedHand(HandItemSelector& scene, engine::GameObject& posedHand, const Placements& placements,
                                   float y, engine::Ref<engine::SpriteRenderer> pose);
    void DestroyNailCopies(HandItemSelector& scene);
    void Flash(HandItemSelector& scene);

    // Where the hand stood before the capture, so closing the share screen puts it back.
    engine::Vector3 handRestPosition, handRestScale{1, 1, 1};
    engine::Quaternion handRestRotation;
};

}  // namespace game
