#pragma once
// The capture of a finished hand, owned by the hand scene's controller: the photo sequence through
// the poses onto the share screen's pictures, the share screen it opens and closes, the picture of
// the page it shows, and the film of the design played on the first pose. It owns the capture's
// objects (the poses, the cameras and their textures, the posed hands, the share screen) and moves
// the controller's hand.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Pager.h"
#include "game/core/Constant.h"
#include "game/design/NailPlacer.h"

#include <array>
#include <vector>

#include "game/design/DesignFilm.h"

namespace game {

class HandItemSelector;

class HandCapture {
public:
    using NailPlacement = NailPlacer::NailPlacement;
    using Placements = NailPlacer::Placements;

    engine::Ref<engine::SpriteRenderer> pose1, pose2, pose3, pose4, pose5;
    engine::Ref<engine::GameObject> cameraFlash;
    engine::RenderTexturePtr renderTexture, shareScreenRenderTexture;
    // Draw into the two textures when a picture is taken, not every frame.
    engine::Ref<engine::Camera> poseCamera, shareScreenCamera;
    // The two posed hand pictures, photographed with copies of the nails.
    engine::Ref<engine::GameObject> handWithStyle, handWithStyle2;
    engine::Ref<engine::GameObject> screenshortPannel;
    engine::Ref<engine::Pager> snap;
    engine::Ref<engine::Button> saveImageBtn;

    void Open(HandItemSelector& scene);
    engine::Routine TakeScreenShort(HandItemSelector& scene);
    engine::Routine TakeScreenShortOfRealHand(HandItemSelector& scene);
    // A picture of what the pose camera (false) or the share-screen camera (true) sees, pivot at its
    // top-right corner; null (logged) when there is nothing to read.
    engine::SpritePtr ToSprite2D(HandItemSelector& scene, bool isShareScreen);
    // The page the share screen shows, as a picture; null (logged) when there is nothing to read.
    engine::TexturePtr ReadSharePage(HandItemSelector& scene) { return ReadRenderTexture(scene, true); }
    void Close(HandItemSelector& scene);
    // The posed hands wear the skin tone `tone`.
    void TintPosedHands(engine::Color tone);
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
    void DestroyNailCopies();
    void Flash();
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
