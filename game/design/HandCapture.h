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
#include "game/core/Constant.h"

#include <array>
#include <vector>

#include "game/design/DesignFilm.h"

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
    using Placements = std::array<NailPlacement, FINGER_COUNT>;

    void Open(HandItemSelector& scene);
    engine::Routine TakeScreenShort(HandItemSelector& scene);
    engine::Routine TakeScreenShortOfRealHand(HandItemSelector& scene);
    // A picture of what the pose camera (false) or the share-screen camera (true) sees, pivot at its
    // top-right corner; null (logged) when there is nothing to read.
    engine::SpritePtr ToSprite2D(HandItemSelector& scene, bool isShareScreen);
    void Save(HandItemSelector& scene);
    void Share(HandItemSelector& scene);
    void Close(HandItemSelector& scene);
    // Plays the film of the design on the hand as the first pose shows it, in `filmFrameCount`
    // frames whatever the design's length; each frame lands on the first page. Ignored while one plays.
    void PlayFilm(HandItemSelector& scene);
    static constexpr int FILM_FPS = 15;
    int filmFrameCount = 4 * FILM_FPS;
    bool FilmPlaying() const { return filmPlaying; }
    // What the pose camera saw of the hand at each frame of the last film (kept only when asked).
    bool keepFilmFrames = false;
    std::vector<engine::TexturePtr> filmFrames;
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
    engine::Routine FilmRoutine(HandItemSelector& scene);
    // The hand's nails and decoration copies show `frame` instead of the design.
    void ShowFilmFrame(HandItemSelector& scene, const FilmFrame& frame);

    // Where the hand stood for the first pose, which the film is shown in.
    engine::Vector3 firstShotPosition;
    engine::Quaternion firstShotRotation;
    engine::Vector3 firstShotScale{1, 1, 1};
    bool hasFirstShot = false, filmPlaying = false, filmSaved = false;
    std::array<engine::TexturePtr, FINGER_COUNT> filmNails;
    std::vector<engine::Ref<engine::GameObject>> filmRings;

    // Where the hand stood before the capture, so closing the share screen puts it back.
    engine::Vector3 handRestPosition, handRestScale{1, 1, 1};
    engine::Quaternion handRestRotation;
};

}  // namespace game
