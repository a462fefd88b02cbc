// The magnifier of the nail level in the built "GamePlay" scene: zoom, the brush's pixel, the loupe.
#include "game/design/Magnifier.h"

#include "tests/game/design/NailLevelFixture.h"

#include <cmath>

namespace game::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

class MagnifierTest : public NailLevelTest {
protected:
    void SetUp() override {
        Build();
        Focus();
        // Choosing a colour puts a paint layer above the base, and the Step after it lets that
        // layer start; m_Texture is checked below because the pixel arithmetic reads it.
        menu->SelectColor(4);
        Step();
        magnifier = Magnifier::instance.get();
        ASSERT_TRUE(magnifier);
        top = Layer(FOCUSED, 1);
        ASSERT_TRUE(top && top->m_Texture);
    }
    // The world point at the centre of nail pixel `p` of the painted layer, through its transform.
    Vector3 WorldOfPixel(engine::Vector2Int p) const {
        // Adding 0.5 aims at the middle of the pixel, so a small rounding error cannot slip to a
        // neighbour. In a layer 200 pixels wide, pixel 100 lies (100.5 - 100) / ppu right of the
        // centre. The sum counts from the middle of the picture, so the sprite's pivot must be
        // there.
        const float ppu = top->spriteRend->sprite->pixelsPerUnit;
        const float w = float(top->m_Texture->width()), h = float(top->m_Texture->height());
        return top->transform()->TransformPoint({(float(p.x) + 0.5f - w / 2) / ppu, (float(p.y) + 0.5f - h / 2) / ppu, 0});
    }
    // The event is queued and the Step after it delivers it, so asserts that follow a Touch see
    // its effect.
    void Touch(engine::InputEvent::Kind kind, Vector3 world, int pointer = 0) {
        engine::Input::Push({kind, pointer, ScreenOf(world)});
        Step();
    }
    Magnifier* magnifier = nullptr;
    PaintManager* top = nullptr;
};

TEST_F(MagnifierTest, TheBrushLandsOnTheSameNailPixelAtOneTwoAndThreeTimes) {
    Constant::PAINTBRASHSIZE = 12;
    const Vector2 pivot{0.4f, 3.1f};
    for (engine::Vector2Int pixel : {engine::Vector2Int{70, 250}, {150, 120}}) {
        for (float zoom : {1.0f, 2.0f, 3.0f}) {
            magnifier->SetZoom(zoom, pivot);
            ASSERT_NEAR(top->transform()->lossyScale().x, zoom, 1e-4f);
            Touch(engine::InputEvent::Kind::PointerDown, WorldOfPixel(pixel));
            EXPECT_EQ(top->lastPos, pixel) << "zoom " << zoom;
            // Zoom divides the 12-pixel brush: 12, 6 and 4 texture pixels at 1×, 2× and 3×.
            EXPECT_EQ(top->erSize, int(std::lround(12 / zoom))) << "the brush keeps its size on the screen";
            Touch(engine::InputEvent::Kind::PointerUp, WorldOfPixel(pixel));
        }
        magnifier->SetZoom(1, pivot);
    }
}

TEST_F(MagnifierTest, ZoomKeepsThePivotInPlaceStepsThroughThreeLevelsAndResetsOnTheWayToTheHand) {
    engine::Transform* finger = scene->finger->transform();
    const Vector3 rest = finger->position();
    const Vector3 pivot{-0.6f, 2.8f, 0};
    // The pivot in the finger's own space, taken at 1×. After each zoom it must map back to the
    // same world point, which means the finger was shifted as well as scaled.
    const Vector3 local = finger->InverseTransformPoint(pivot);
    // The last value lies beyond the limit, so the zoom has to stop at MAX_ZOOM while the pivot
    // still holds.
    for (float zoom : {2.5f, 3.0f, 7.0f}) {
        magnifier->SetZoom(zoom, {pivot.x, pivot.y});
        const Vector3 now = finger->TransformPoint(local);
        EXPECT_NEAR(now.x, pivot.x, 1e-4f) << zoom;
        EXPECT_NEAR(now.y, pivot.y, 1e-4f) << zoom;
    }
    EXPECT_EQ(magnifier->zoom(), Magnifier::MAX_ZOOM) << "never past 3×";
    magnifier->SetZoom(1, {});
    EXPECT_EQ(finger->position(), rest);
    // The button cycles 1×, 2×, 3× and back to 1×; the fourth press leaves it at 2×, so ZoomOut
    // has something to undo.
    for (float expected : {2.0f, 3.0f, 1.0f, 2.0f}) {
        Press("Magnifier");
        EXPECT_EQ(magnifier->zoom(), expected);
        EXPECT_EQ(engine::GameObject::Find("ZoomBadge") != nullptr, expected > 1);
        EXPECT_EQ(engine::GameObject::Find("ZoomOut") != nullptr, expected > 1) << "the way off shows while zoomed in";
    }
    Press("ZoomOut");
    EXPECT_EQ(magnifier->zoom(), 1) << "straight back to 1×";
    EXPECT_EQ(finger->position(), rest);
    EXPECT_FALSE(engine::GameObject::Find("ZoomOut"));
    Press("Magnifier");
    // Going back to the hand must drop the zoom too, or the finger would keep its enlarged scale.
    scene->HandButtonClick();
    EXPECT_EQ(magnifier->zoom(), 1);
    EXPECT_EQ(finger->localScale(), Vector3::one());
}

TEST_F(MagnifierTest, TheLoupeShowsThePaintUnderTheBrushWhileZoomedInAndPainting) {
    engine::GameObject* loupe = magnifier->loupe->gameObject();
    const engine::Vector2Int pixel{110, 200};
    Touch(engine::InputEvent::Kind::PointerDown, WorldOfPixel(pixel));
    EXPECT_FALSE(loupe->activeSelf()) << "at 1× there is no loupe";
    Touch(engine::InputEvent::Kind::PointerUp, WorldOfPixel(pixel));
    magnifier->SetZoom(2, {0, 3});
    Touch(engine::InputEvent::Kind::PointerDown, WorldOfPixel(pixel));
    ASSERT_TRUE(loupe->activeSelf());
    EXPECT_GT(loupe->transform()->position().y, WorldOfPixel(pixel).y) << "above the finger";
    const engine::Texture2D& picture = *magnifier->loupe->sprite->texture;
    const int n = Magnifier::LOUPE_PIXELS;
    EXPECT_EQ(picture.GetPixel32(n / 2, n / 2), top->penColor) << "the painted spot, in the middle";
    // The corner lies outside the round picture and so is transparent, while (n / 2, 1), one pixel
    // in from the edge, falls in the rim.
    EXPECT_EQ(picture.GetPixel32(0, 0).a, 0) << "round";
    EXPECT_EQ(picture.GetPixel32(n / 2, 1), (engine::Color32{0x5B, 0x3A, 0x6E, 255})) << "a plum rim";
    Touch(engine::InputEvent::Kind::PointerUp, WorldOfPixel(pixel));
    EXPECT_FALSE(loupe->activeSelf());
}

TEST_F(MagnifierTest, TwoFingersSpreadingZoomInWithoutPainting) {
    const Vector3 a = WorldOfPixel({80, 190}), b = WorldOfPixel({140, 190});
    const size_t before = Painted(*top).size();
    Touch(engine::InputEvent::Kind::PointerDown, a, 1);
    Touch(engine::InputEvent::Kind::PointerDown, b, 2);
    // The fingers part by 0.3 units each, 0.6 together, one finger per frame. Both a and b were
    // taken at 1× and are fixed world points, not nail pixels that follow the zoom.
    Touch(engine::InputEvent::Kind::PointerMove, a - Vector3{0.3f, 0, 0}, 1);
    Touch(engine::InputEvent::Kind::PointerMove, b + Vector3{0.3f, 0, 0}, 2);
    EXPECT_GT(magnifier->zoom(), 1.5f);
    Touch(engine::InputEvent::Kind::PointerUp, b, 2);
    Touch(engine::InputEvent::Kind::PointerUp, a, 1);
    // The first finger alone for a frame paints its dot; the pinch itself paints nothing more.
    EXPECT_LE(Painted(*top).size(), before + 700);
}

}  // namespace
}  // namespace game::testing
