/*
 * Drives the photo mode of the hand scene from live preview to placed nails, and checks what is
 * shown, where the nails and the camera stand and what reaches the disk. The fixture sets the mode
 * flag before any scene exists, and LoadPhotoMode then builds the scene and keeps its photo
 * component for the test. From there the calls follow the player: TakePhoto, then RedoPhoto or
 * NextButtonClick, then NailAdjustComplete once for each of the five fingers. The helpers look
 * into the loaded scene, so they need a load first.
 */
#include "game/design/TakePhotoFromCamera.h"

#include "engine/core/Transform.h"
#include "engine/io/Files.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "game/core/DesignSeam.h"
#include "game/design/DesignKeeper.h"
#include "game/design/LiveDesign.h"
#include "tests/game/design/DesignFixture.h"

#include <filesystem>
#include <set>

namespace game::testing {
namespace {

namespace fs = std::filesystem;

// The hand scene in camera mode with the sample photo standing in for the camera.
class TakePhotoFromCameraTest : public GamePlaySceneTest {
protected:
    // Both the picture source and the mode flag are set before any load, because a scene that is
    // already built no longer looks at the flag.
    TakePhotoFromCameraTest() {
        settings.camera.source = engine::CameraSource::Image;  // never a real device in a test
        Reconfigure();
        Constant::isCameraSelected = true;
    }
    // Has to return void, since the ASSERT macros leave the function without a value. Call it
    // again for every new scene: the pointer it stores belongs to the one just loaded.
    void LoadPhotoMode() {
        LoadGamePlay();
        photo = menu->cameraPannel->GetComponent<TakePhotoFromCamera>();
        ASSERT_NE(photo, nullptr);
        ASSERT_TRUE(menu->cameraPannel->activeSelf());
    }
    bool Shown(const engine::Ref<engine::GameObject>& go) const { return go && go->activeSelf(); }
    // Local positions, because they are compared with RealHandNailPosition; taps and drags aim at
    // the world position instead.
    engine::Vector3 NailAt(int i) const { return scene->Placer().allFingerNailOfRealHand[size_t(i)]->transform()->localPosition(); }
    engine::Camera& View() const { return *engine::Camera::main(); }
    // Press and release at one point with no move between them, so it cannot count as a drag.
    // Callers let time run afterwards before they look at the result.
    void Tap(engine::Vector3 at) {
        Pointer(engine::InputEvent::Kind::PointerDown, at);
        Pointer(engine::InputEvent::Kind::PointerUp, at);
    }
    // Every file under the test's data folder and the cache folder.
    std::set<std::string> Files() const {
        std::set<std::string> out;
        for (const fs::path& root : {data.path(), fs::path(engine::Folders::temporaryCachePath())}) {
            // With an error code, a folder that is missing or cannot be opened adds no files
            // instead of throwing.
            std::error_code ec;
            if (!fs::exists(root, ec)) continue;
            for (const auto& entry : fs::recursive_directory_iterator(root, ec))
                if (entry.is_regular_file()) out.insert(entry.path().string());
        }
        return out;
    }

    // Not owned, and null until LoadPhotoMode has run.
    TakePhotoFromCamera* photo = nullptr;
};

// The main menu's choice is read once, when the scene is built: the scene keeps the mode it was
// built with, and its design is kept apart from the drawn hand's.
TEST_F(TakePhotoFromCameraTest, TheSceneKeepsThePhotoModeItWasBuiltWith) {
    LoadPhotoMode();
    // Cleared while the photo scene is alive: the running scene must not follow it, and only the
    // second load below builds the drawn hand.
    Constant::isCameraSelected = false;
    Step();
    EXPECT_TRUE(live::PhotoMode());
    ASSERT_NE(live::Scene(), nullptr);
    EXPECT_TRUE(live::Scene()->PhotoMode());
    EXPECT_EQ(DesignKeeper::KeptPath().filename(), "GamePlay-photo.design");

    LoadGamePlay();
    EXPECT_FALSE(live::PhotoMode());
    EXPECT_FALSE(live::Scene()->PhotoMode());
    EXPECT_FALSE(menu->cameraPannel->activeSelf());
    EXPECT_EQ(DesignKeeper::KeptPath().filename(), "GamePlay.design");
}

TEST_F(TakePhotoFromCameraTest, PreviewShowsTheSamplePhotoWithTheOutlineUprightAndMirrorMovesTheNails) {
    LoadPhotoMode();
    EXPECT_TRUE(photo->flip);
    EXPECT_FLOAT_EQ(menu->handRef->transform()->localScale().x, 0.7f);
    EXPECT_FLOAT_EQ(menu->handRef->transform()->localScale().y, 0.8f);
    EXPECT_FALSE(scene->handPanel->activeSelf());
    for (const auto* hidden : {&photo->redo, &photo->next, &photo->backGroundButton, &photo->handColorButton, &photo->ringButton,
                               &photo->henaButton})
        EXPECT_FALSE(Shown(*hidden));
    // The sample photo, whole, fills the screen's height at the photo's scale.
    ASSERT_NE(photo->sp->sprite, nullptr);
    EXPECT_EQ(photo->snap->width(), 1280);
    EXPECT_EQ(photo->snap->height(), 960);
    auto sample = engine::LoadPictureFile(engine::Folders::assetPicture(TakePhotoFromCamera::SAMPLE_PHOTO));
    ASSERT_NE(sample, nullptr);
    // Row 300 lies off the middle of the 960 rows, so a picture turned upside down would show row
    // 659 here.
    EXPECT_EQ(photo->snap->GetPixel32(640, 300), sample->GetPixel32(640, 300));
    // Pixels over pixels per unit, times the scale, is the height in world units. The whole view
    // has an orthographic size of 6, which is 6 units up and 6 down, hence 12.
    EXPECT_NEAR(photo->sp->sprite->rect.height / photo->sp->sprite->pixelsPerUnit * scene->Placer().realHandImage->transform()->localScale().y,
                12, 1e-4);

    for (int i = 0; i < 5; ++i) EXPECT_EQ(NailAt(i), HandItemSelector::RealHandNailPosition(i, true)) << i;
    photo->FlipImage();
    EXPECT_FALSE(photo->flip);
    // The mirror shows in the sign of x alone: 0.7 becomes -0.7.
    EXPECT_FLOAT_EQ(menu->handRef->transform()->localScale().x, -0.7f);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(NailAt(i), HandItemSelector::RealHandNailPosition(i, false)) << i;
    // One position written out, so the loop above is not the only evidence: it compares with a
    // function of the game itself.
    EXPECT_EQ(NailAt(0), (engine::Vector3{-2, 1.2f, 1}));
}

TEST_F(TakePhotoFromCameraTest, ShutterHoldsThePhotoAndRetakeResumesThePreview) {
    LoadPhotoMode();
    photo->TakePhoto();
    EXPECT_TRUE(photo->stop);
    EXPECT_FALSE(photo->_CamTex->isPlaying());
    EXPECT_TRUE(Shown(photo->redo) && Shown(photo->next));
    EXPECT_FALSE(Shown(photo->camerabtn) || Shown(photo->flipbtn));
    const engine::SpritePtr held = photo->sp->sprite;
    // Three frames give a preview that is still running the chance to replace the sprite.
    Step(3);
    EXPECT_EQ(photo->sp->sprite, held) << "the photo stays";
    photo->RedoPhoto();
    EXPECT_FALSE(photo->stop);
    EXPECT_TRUE(photo->_CamTex->isPlaying());
    EXPECT_TRUE(Shown(photo->camerabtn) && Shown(photo->flipbtn));
    EXPECT_FALSE(Shown(photo->redo) || Shown(photo->next));
}

TEST_F(TakePhotoFromCameraTest, DonePressesVisitTheFingersInOrderThenRestoreTheWholeView) {
    // Hides the fixture's Step() within this test, so frames cannot be advanced by that name here.
    struct Step { float x, y; };
    // Where the camera must stand for each finger, in placing order. The mirrored row is not the
    // upright one negated (1.8 pairs with -2, and 0.7 high with 0), so both are spelled out.
    const Step upright[5] = {{1.8f, 0.7f}, {0.7f, 3}, {-0.2f, 3.43f}, {-1.21f, 3.33f}, {-2, 2}};
    const Step mirrored[5] = {{-2, 0}, {-1, 2.2f}, {0, 2.7f}, {0.65f, 2.71f}, {1.7f, 1.32f}};
    for (bool flip : {true, false}) {
        LoadPhotoMode();
        if (!flip) photo->FlipImage();
        photo->TakePhoto();
        photo->NextButtonClick();
        EXPECT_FALSE(menu->handRef->activeSelf());
        EXPECT_FALSE(menu->cameraPannel->activeSelf());
        for (int step = 0; step < 5; ++step) {
            // NextButtonClick has already turned to finger 0, so only steps 1 to 4 press Done.
            if (step > 0) photo->NailAdjustComplete();
            const Step at = (flip ? upright : mirrored)[step];
            EXPECT_FLOAT_EQ(View().orthographicSize, 1.5f) << step;
            EXPECT_NEAR(View().transform()->position().x, at.x, 1e-5) << "flip " << flip << " step " << step;
            EXPECT_NEAR(View().transform()->position().y, at.y, 1e-5) << "flip " << flip << " step " << step;
            EXPECT_EQ(scene->Sliders().changableObject.get(), scene->Placer().allFingerNailOfRealHand[size_t(step)]->gameObject());
            for (int i = 0; i < 5; ++i) {
                engine::SpriteRenderer* nail = scene->Placer().allFingerNailOfRealHand[size_t(i)].get();
                // Only the finger being placed is opaque and can be hit; the other four are faded
                // with their colliders off, so a drag cannot catch a neighbour.
                EXPECT_FLOAT_EQ(nail->color.a, i == step ? 1 : 0.4f) << step << " " << i;
                EXPECT_EQ(nail->GetComponent<engine::Collider2D>()->enabled(), i == step) << step << " " << i;
            }
        }
        EXPECT_FALSE(scene->handPanel->activeSelf());
        // The fifth press ends the placing: the camera goes back, all nails can be hit again and
        // the counter returns to 0 for another round.
        photo->NailAdjustComplete();
        EXPECT_FLOAT_EQ(View().orthographicSize, 6);
        EXPECT_EQ(View().transform()->position(), (engine::Vector3{0, 0, -10}));
        EXPECT_TRUE(scene->Placer().NailAdjustComplete);
        EXPECT_TRUE(scene->handPanel->activeSelf());
        EXPECT_FALSE(scene->Sliders().rotationSliderofNail->transform()->parent()->gameObject()->activeSelf());
        EXPECT_EQ(photo->nailAdjustCount, 0);
        for (const auto& nail : scene->Placer().allFingerNailOfRealHand) {
            EXPECT_FLOAT_EQ(nail->color.a, 1);
            EXPECT_TRUE(nail->GetComponent<engine::Collider2D>()->enabled());
        }
    }
}

TEST_F(TakePhotoFromCameraTest, PhotoNailsDragWhilePlacedAndFocusTheirFingerOnlyAfterward) {
    LoadPhotoMode();
    photo->TakePhoto();
    photo->NextButtonClick();
    // Nail 0 is being placed: a drag moves it, a tap does not focus its finger.
    engine::Transform* nail = scene->Placer().allFingerNailOfRealHand[0]->transform();
    const engine::Vector3 from = nail->position();
    const engine::Vector3 to{from.x + 0.2f, from.y + 0.1f, from.z};
    Pointer(engine::InputEvent::Kind::PointerDown, from);
    Pointer(engine::InputEvent::Kind::PointerMove, to);
    Pointer(engine::InputEvent::Kind::PointerUp, to);
    StepSeconds(0.6);
    // The tolerance is a quarter of the 0.2 drag, so a nail that stayed where it was fails.
    EXPECT_NEAR(nail->position().x, from.x + 0.2f, 0.05f);
    EXPECT_EQ(Constant::SELECTEDFINGERID, -1) << "no finger focused while placing";
    EXPECT_FALSE(scene->finger->activeSelf());
    for (int i = 0; i < 5; ++i) photo->NailAdjustComplete();
    Tap(scene->Placer().allFingerNailOfRealHand[3]->transform()->position());
    StepSeconds(1.2);
    EXPECT_EQ(Constant::SELECTEDFINGERID, 3);
    EXPECT_TRUE(scene->finger->activeSelf());
    EXPECT_FALSE(menu->cameraHand->activeSelf());
    EXPECT_TRUE(scene->paintPanel->activeSelf());
}

TEST_F(TakePhotoFromCameraTest, NothingIsWrittenToDiskWhileTheModeRuns) {
    LoadPhotoMode();
    // Settling comes before the first listing, so files made by loading are part of the baseline.
    Settle();
    const std::set<std::string> before = Files();
    Step(3);
    photo->TakePhoto();
    photo->RedoPhoto();
    Step(3);
    photo->TakePhoto();
    photo->NextButtonClick();
    for (int i = 0; i < 5; ++i) photo->NailAdjustComplete();
    Tap(scene->Placer().allFingerNailOfRealHand[1]->transform()->position());
    StepSeconds(1.2);
    scene->HandButtonClick();
    StepSeconds(1.2);
    std::set<std::string> after = Files();
    // The analytics log is the only file the scene may add to; it holds event names, no pictures.
    after.erase(GameServices::Get().settings().AnalyticsFilePath());
    std::set<std::string> expected = before;
    // Taken out of both sets, because the log may or may not exist yet at the first listing. The
    // sets hold paths, so they reveal new or vanished files, not changed contents.
    expected.erase(GameServices::Get().settings().AnalyticsFilePath());
    EXPECT_EQ(after, expected);
    // Equal sets would still allow a picture that was there before the first listing, so the names
    // are checked too.
    for (const std::string& path : after) EXPECT_NE(fs::path(path).extension(), ".png") << path;
}

}  // namespace
}  // namespace game::testing
