#include "engine/core/Transform.h"
#include "engine/render/SpriteMask.h"
#include "tests/render/RenderTest.h"

namespace engine::testing {
namespace {

constexpr Color32 RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLACK{0, 0, 0, 255};

class SpriteMasking : public RenderTest {
protected:
    // A mask 2 units wide and 4 tall centred at x (screen columns x·10+35 … x·10+54).
    SpriteMask* MakeMask(float x) {
        GameObject* go = GameObject::Create("mask");
        go->transform()->SetLocalPosition({x, 0, 0});
        auto* mask = go->AddComponent<SpriteMask>();
        mask->sprite = Sprite::Create(SolidTexture(20, 40, {255, 255, 255, 255}), {0, 0, 20, 40}, {0.5f, 0.5f}, 10);
        return mask;
    }
    // A wide bar (8 × 2 units) across the screen centre.
    SpriteRenderer* MakeBar(Color32 color, const char* layer, SpriteMaskInteraction interaction) {
        SpriteRenderer* r = MakeSprite("bar", Sprite::Create(SolidTexture(80, 20, color), {0, 0, 80, 20}, {0.5f, 0.5f}, 10));
        r->SetSortingLayerName(layer);
        r->maskInteraction = interaction;
        return r;
    }
};

TEST_F(SpriteMasking, TwoOverlappingMasksEachClipOnlyTheirOwnRange) {
    MakeCamera();
    // Mask 1 covers columns 35…54, mask 2 covers 45…64; they overlap in 45…54.
    MakeMask(0)->SetRange("nail1", -32768, "nail1", 32767);
    MakeMask(1)->SetRange("nail2", -32768, "nail2", 32767);
    MakeBar(RED, "nail1", SpriteMaskInteraction::VisibleInsideMask);
    MakeBar(GREEN, "nail2", SpriteMaskInteraction::VisibleInsideMask)->transform()->SetLocalPosition({0, 2.5f, 0});
    auto shot = RenderScreen();
    // Red (row 80) shows only inside mask 1, green (row 105) only inside mask 2, overlap or not.
    EXPECT_TRUE(PixelNear(shot->GetPixel32(30, 80), BLACK));
    EXPECT_TRUE(PixelNear(shot->GetPixel32(40, 80), RED));
    EXPECT_TRUE(PixelNear(shot->GetPixel32(50, 80), RED));
    EXPECT_TRUE(PixelNear(shot->GetPixel32(60, 80), BLACK));
    EXPECT_TRUE(PixelNear(shot->GetPixel32(40, 95), BLACK));  // mask 1 covers here, but not green's range
    EXPECT_TRUE(PixelNear(shot->GetPixel32(50, 95), GREEN));
    EXPECT_TRUE(PixelNear(shot->GetPixel32(60, 95), GREEN));
    EXPECT_TRUE(PixelNear(shot->GetPixel32(70, 95), BLACK));
}

TEST_F(SpriteMasking, InsideOutsideAndNoneInteractions) {
    struct Case { SpriteMaskInteraction interaction; Color32 inMask, outOfMask; };
    const Case cases[] = {
        {SpriteMaskInteraction::None, RED, RED},
        {SpriteMaskInteraction::VisibleInsideMask, RED, BLACK},
        {SpriteMaskInteraction::VisibleOutsideMask, BLACK, RED},
    };
    MakeCamera();
    MakeMask(0);  // default range: every sorting position
    SpriteRenderer* bar = MakeBar(RED, "Default", SpriteMaskInteraction::None);
    for (const Case& c : cases) {
        bar->maskInteraction = c.interaction;
        auto shot = RenderScreen();
        EXPECT_TRUE(PixelNear(shot->GetPixel32(45, 80), c.inMask)) << int(c.interaction);
        EXPECT_TRUE(PixelNear(shot->GetPixel32(20, 80), c.outOfMask)) << int(c.interaction);
    }
}

TEST_F(SpriteMasking, AlphaCutoffShapesTheMask) {
    MakeCamera();
    SpriteMask* mask = MakeMask(0);
    // Left half of the mask sprite nearly transparent: below the cutoff, so it masks nothing.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 10; ++x) mask->sprite->texture->SetPixel32(x, y, {255, 255, 255, 20});
    mask->alphaCutoff = 0.2f;
    MakeBar(RED, "Default", SpriteMaskInteraction::VisibleInsideMask);
    auto shot = RenderScreen();
    EXPECT_TRUE(PixelNear(shot->GetPixel32(40, 80), BLACK));
    EXPECT_TRUE(PixelNear(shot->GetPixel32(50, 80), RED));
}

}  // namespace
}  // namespace engine::testing
