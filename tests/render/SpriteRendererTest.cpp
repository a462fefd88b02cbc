#include "engine/core/Transform.h"
#include "engine/io/Files.h"
#include "engine/render/Png.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteMask.h"
#include "tests/render/RenderTest.h"

#include <functional>

namespace engine::testing {
namespace {

constexpr Color32 RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255}, BLACK{0, 0, 0, 255};

using SpriteRendering = RenderTest;

// Three 2 × 2 unit squares on top of each other at the screen centre; the case says which one wins.
TEST_F(SpriteRendering, DrawOrderIsLayerThenOrderThenFartherZThenCreation) {
    struct Setup { const char* layer; int order; float z; };
    struct Case { const char* what; Setup red, green, blue; Color32 front; };
    const Case cases[] = {
        {"creation breaks ties", {"Default", 0, 0}, {"Default", 0, 0}, {"Default", 0, 0}, BLUE},
        {"higher order in front", {"Default", 5, 0}, {"Default", 0, 0}, {"Default", -5, 0}, RED},
        {"later layer beats order", {"nail2", -100, 0}, {"nail1", 100, 0}, {"Default", 300, 0}, RED},
        {"nearer z in front", {"Default", 0, -1}, {"Default", 0, 2}, {"Default", 0, 1}, RED},
        {"order beats z", {"Default", 0, -5}, {"Default", 1, 5}, {"Default", 0, 0}, GREEN},
    };
    MakeCamera();
    std::vector<SpriteRenderer*> quads;
    for (Color32 c : {RED, GREEN, BLUE}) quads.push_back(MakeSprite("quad", Sprite::Create(SolidTexture(20, 20, c), {0, 0, 20, 20}, {0.5f, 0.5f}, 10)));
    for (const Case& c : cases) {
        const Setup* setups[] = {&c.red, &c.green, &c.blue};
        for (int i = 0; i < 3; ++i) {
            quads[i]->SetSortingLayerName(setups[i]->layer);
            quads[i]->sortingOrder = setups[i]->order;
            quads[i]->transform()->SetLocalPosition({0, 0, setups[i]->z});
        }
        auto shot = RenderScreen();
        EXPECT_TRUE(PixelNear(shot->GetPixel32(45, 80), c.front)) << c.what;
        SortingKey frontKey, otherKey;
        // Physics picks the front-most collider by the same key.
        const int frontIndex = c.front == RED ? 0 : c.front == GREEN ? 1 : 2;
        quads[frontIndex]->GetSortingKey(frontKey);
        quads[(frontIndex + 1) % 3]->GetSortingKey(otherKey);
        EXPECT_TRUE(frontKey.InFrontOf(otherKey)) << c.what;
    }
}

TEST_F(SpriteRendering, PivotPlacesTheSpriteAroundTheTransform) {
    // A 2 × 1 unit sprite (20 × 10 screen pixels) at the origin, which is pixel (45, 80).
    struct Case { Vector2 pivot; int left, bottom; };
    const Case cases[] = {{{0.5f, 0.5f}, 35, 75}, {{0, 0}, 45, 80}, {{1, 1}, 25, 70}, {{0.25f, 0}, 40, 80}};
    MakeCamera();
    SpriteRenderer* r = MakeSprite("pivoted", nullptr);
    for (const Case& c : cases) {
        r->sprite = Sprite::Create(SolidTexture(20, 10, RED), {0, 0, 20, 10}, c.pivot, 10);
        auto shot = RenderScreen();
        const std::string where = "pivot " + std::to_string(c.pivot.x) + "," + std::to_string(c.pivot.y);
        EXPECT_TRUE(PixelNear(shot->GetPixel32(c.left, c.bottom), RED)) << where;
        EXPECT_TRUE(PixelNear(shot->GetPixel32(c.left + 19, c.bottom + 9), RED)) << where;
        EXPECT_TRUE(PixelNear(shot->GetPixel32(c.left - 1, c.bottom), BLACK)) << where;
        EXPECT_TRUE(PixelNear(shot->GetPixel32(c.left + 20, c.bottom + 9), BLACK)) << where;
        EXPECT_TRUE(PixelNear(shot->GetPixel32(c.left, c.bottom - 1), BLACK)) << where;
        EXPECT_TRUE(PixelNear(shot->GetPixel32(c.left, c.bottom + 10), BLACK)) << where;
    }
}

TEST_F(SpriteRendering, ColourMultipliesAndTranslucencyOverAnOpaqueSceneReadsBackOpaque) {
    MakeCamera(Color{0, 0, 1, 1});
    auto white = Sprite::Create(SolidTexture(20, 20, {255, 255, 255, 255}), {0, 0, 20, 20}, {0.5f, 0.5f}, 10);
    SpriteRenderer* tinted = MakeSprite("tinted", white, {-2, 0, 0});
    tinted->color = Color{1, 0.5f, 0, 1};
    SpriteRenderer* half = MakeSprite("half", white, {2, 0, 0});
    half->color = Color{1, 0, 0, 0.5f};
    auto shot = RenderScreen();
    EXPECT_TRUE(PixelNear(shot->GetPixel32(25, 80), {255, 128, 0, 255}));
    // Half red over blue: colour blends by source alpha, alpha stays 1.
    EXPECT_TRUE(PixelNear(shot->GetPixel32(65, 80), {128, 0, 128, 255}));
}

TEST_F(SpriteRendering, FlipMirrorsAboutThePivot) {
    MakeCamera();
    // Left half red, right half green, pivot at the left edge.
    auto texture = SolidTexture(20, 10, GREEN);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) texture->SetPixel32(x, y, RED);
    SpriteRenderer* r = MakeSprite("flipped", Sprite::Create(texture, {0, 0, 20, 10}, {0, 0.5f}, 10));
    r->flipX = true;
    auto shot = RenderScreen();
    // Mirrored: it now extends left of the origin, green half outermost.
    EXPECT_TRUE(PixelNear(shot->GetPixel32(42, 80), RED));
    EXPECT_TRUE(PixelNear(shot->GetPixel32(28, 80), GREEN));
    EXPECT_TRUE(PixelNear(shot->GetPixel32(48, 80), BLACK));
}

TEST_F(SpriteRendering, BilinearBlendsNeighboursWherePointKeepsTexels) {
    MakeCamera();
    // A 2 × 1 texture, black | white, stretched to 40 × 20 pixels.
    auto texture = SolidTexture(2, 1, {0, 0, 0, 255});
    texture->SetPixel32(1, 0, {255, 255, 255, 255});
    SpriteRenderer* r = MakeSprite("ramp", Sprite::Create(texture, {0, 0, 2, 1}, {0.5f, 0.5f}, 0.5f));
    r->transform()->SetLocalScale({1, 0.5f, 1});
    for (FilterMode mode : {FilterMode::Point, FilterMode::Bilinear}) {
        texture->filterMode = mode;
        auto shot = RenderScreen();
        // 40 px wide from x = 25; x = 40 lies a quarter of the way along, between the texel centres.
        const Color32 quarter = shot->GetPixel32(40, 80);
        const float cpu = texture->GetPixelBilinear((40.5f - 25) / 40, 0.5f).r;
        if (mode == FilterMode::Point) {
            EXPECT_TRUE(PixelNear(quarter, {0, 0, 0, 255}));
            EXPECT_TRUE(PixelNear(shot->GetPixel32(55, 80), {255, 255, 255, 255}));
        } else {
            EXPECT_GT(quarter.r, 60);
            EXPECT_LT(quarter.r, 140);
            // The CPU sampler agrees with the GPU.
            EXPECT_NEAR(quarter.r, cpu * 255, 6);
        }
    }
}

TEST_F(SpriteRendering, SameTextureAndStateDrawsInOneCall) {
    MakeCamera();
    auto a = Sprite::Create(SolidTexture(4, 4, RED));
    auto b = Sprite::Create(SolidTexture(4, 4, GREEN));
    for (int i = 0; i < 50; ++i) MakeSprite("a", a, {float(i % 10) - 5, float(i / 10), 0});
    RenderScreen();
    EXPECT_EQ(Renderer::Get().lastFrameStats().drawCalls, 1);
    EXPECT_EQ(Renderer::Get().lastFrameStats().quads, 50);
    // Interleaving textures in the draw order breaks the run each time.
    for (int i = 0; i < 3; ++i) MakeSprite("b", b)->sortingOrder = i * 2 + 1, MakeSprite("a", a)->sortingOrder = i * 2 + 2;
    RenderScreen();
    EXPECT_EQ(Renderer::Get().lastFrameStats().drawCalls, 7);
}

// The batcher keeps each sprite's placed quad between frames; every field it is made from must
// still show on the next frame, whether it was set on the renderer, the sprite or a parent.
TEST_F(SpriteRendering, KeptQuadsFollowEveryFieldTheyAreMadeFrom) {
    MakeCamera();
    GameObject* parent = GameObject::Create("parent");
    auto texture = SolidTexture(20, 10, GREEN);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) texture->SetPixel32(x, y, RED);
    // Left half red, right half green: 2 × 1 units from the origin (pixel 45, 80) to the right.
    SpriteRenderer* r = MakeSprite("kept", Sprite::Create(texture, {0, 0, 20, 10}, {0, 0.5f}, 10), {}, parent->transform());
    struct Case { const char* what; std::function<void()> change; int x; Color32 expected; };
    const Case cases[] = {
        {"as made", [] {}, 50, RED},
        {"colour", [&] { r->color = Color{0, 0, 1, 1}; }, 50, BLACK},
        {"colour back", [&] { r->color = Color::white(); }, 50, RED},
        {"flip", [&] { r->flipX = true; }, 42, RED},
        {"unflip", [&] { r->flipX = false; }, 42, BLACK},
        {"parent moved", [&] { parent->transform()->SetLocalPosition({-2, 0, 0}); }, 38, GREEN},
        {"own position", [&] { r->transform()->SetLocalPosition({2, 0, 0}); }, 50, RED},
        {"sprite rect in place", [&] { r->sprite->rect = {10, 0, 10, 10}; }, 50, GREEN},
        {"pivot in place", [&] { r->sprite->pivot = {1, 0.5f}; }, 42, GREEN},
        {"sprite replaced", [&] { r->sprite = Sprite::Create(SolidTexture(20, 10, BLUE), {0, 0, 20, 10}, {0, 0.5f}, 10); }, 50, BLUE},
        {"disabled", [&] { r->SetEnabled(false); }, 50, BLACK},
        {"enabled again", [&] { r->SetEnabled(true); }, 50, BLUE},
    };
    for (const Case& c : cases) {
        c.change();
        auto shot = RenderScreen();
        EXPECT_TRUE(PixelNear(shot->GetPixel32(c.x, 80), c.expected)) << c.what;
    }
}

TEST_F(SpriteRendering, PngTexturesLetGoOfTheirPixelsOnceDrawnAndDecodeThemWhenAsked) {
    MakeCamera();
    auto source = SolidTexture(20, 20, RED);
    source->SetPixel32(3, 4, GREEN);
    TexturePtr drawnOnly = TextureFromPicture(EncodePng(*source));
    TexturePtr readFirst = TextureFromPicture(EncodePng(*source));
    ASSERT_TRUE(drawnOnly && readFirst);
    EXPECT_EQ(readFirst->GetPixel32(3, 4), GREEN);
    MakeSprite("drawn", Sprite::Create(drawnOnly, {0, 0, 20, 20}, {0.5f, 0.5f}, 10), {-2, 0, 0});
    MakeSprite("read", Sprite::Create(readFirst, {0, 0, 20, 20}, {0.5f, 0.5f}, 10), {2, 0, 0});
    auto shot = RenderScreen();
    EXPECT_TRUE(PixelNear(shot->GetPixel32(25, 80), RED));
    EXPECT_FALSE(drawnOnly->pixelsHeld()) << "nothing but the GPU needed them";
    EXPECT_TRUE(readFirst->pixelsHeld()) << "someone may still hold what it handed out";
    // Asked for again, the same pixels, and they stay.
    EXPECT_EQ(drawnOnly->GetPixel32(3, 4), GREEN);
    EXPECT_EQ(drawnOnly->GetPixel32(0, 0), RED);
    EXPECT_TRUE(drawnOnly->pixelsHeld());
    drawnOnly->SetPixel32(0, 0, BLUE);
    drawnOnly->Apply();
    shot = RenderScreen();
    EXPECT_TRUE(drawnOnly->pixelsHeld());
    EXPECT_TRUE(PixelNear(shot->GetPixel32(15, 70), BLUE)) << "changed after being read back";
}

// Resource art is decoded only when first drawn: until then, and after its upload, it holds only
// its file's bytes. A file whose header reads but whose rows are damaged draws transparent and says so.
TEST_F(SpriteRendering, ResourceArtIsDecodedWhenFirstDrawnAndDamagedRowsDrawTransparentWithAnError) {
    MakeCamera();
    Folders::SetAssetsPath(data / "assets");
    auto source = SolidTexture(20, 20, RED);
    source->SetPixel32(3, 4, GREEN);
    ASSERT_TRUE(SavePngFile(data / "assets/Art/good.png", *source));
    auto png = EncodePng(*source);
    for (size_t i = 45; i < 60 && i < png.size() - 12; ++i) png[i] = std::byte{0xFF};  // inside the compressed rows
    std::filesystem::create_directories(data / "assets/Art");
    ASSERT_TRUE(WriteFileAtomic(data / "assets/Art/damaged.png", std::span<const std::byte>(png)));

    SpritePtr good = Resources::LoadSprite("Art/good");
    SpritePtr damaged = Resources::LoadSprite("Art/damaged");
    ASSERT_TRUE(good && damaged);
    EXPECT_EQ(good->rect, (Rect{0, 0, 20, 20})) << "the size comes from the header alone";
    EXPECT_FALSE(good->texture->pixelsHeld()) << "nothing decoded before the first draw";
    MakeSprite("good", Sprite::Create(good->texture, {0, 0, 20, 20}, {0.5f, 0.5f}, 10), {-2, 0, 0});
    MakeSprite("damaged", Sprite::Create(damaged->texture, {0, 0, 20, 20}, {0.5f, 0.5f}, 10), {2, 0, 0});
    auto shot = RenderScreen();
    EXPECT_TRUE(PixelNear(shot->GetPixel32(25, 80), RED));
    EXPECT_FALSE(good->texture->pixelsHeld()) << "drawn, and let go again";
    EXPECT_TRUE(PixelNear(shot->GetPixel32(65, 80), BLACK)) << "the damaged picture draws nothing";
    EXPECT_TRUE(log.ContainsError("'Art/damaged': its pixels could not be decoded"));
    EXPECT_EQ(good->texture->GetPixel32(3, 4), GREEN) << "read after the draw, decoded again";
    Resources::UnloadAll();
}

TEST_F(SpriteRendering, DrawOnlyTexturesReadBackAfterUploadGiveAnErrorNotOldPixels) {
    MakeCamera();
    auto texture = SolidTexture(20, 20, RED);
    texture->name = "drawnOnly";
    texture->LetPixelsGoAfterUpload();
    MakeSprite("drawn", Sprite::Create(texture, {0, 0, 20, 20}, {0.5f, 0.5f}, 10));
    auto shot = RenderScreen();
    EXPECT_TRUE(PixelNear(shot->GetPixel32(45, 80), RED));
    EXPECT_FALSE(texture->pixelsHeld());

    EXPECT_EQ(texture->GetPixel32(3, 4), (Color32{0, 0, 0, 0})) << "transparent, never the red of before";
    EXPECT_TRUE(log.ContainsError("'drawnOnly': its pixels were let go")) << "the read is reported";
    EXPECT_TRUE(texture->pixelsHeld());
    shot = RenderScreen();
    EXPECT_TRUE(PixelNear(shot->GetPixel32(45, 80), RED)) << "a read alone leaves the GPU copy as it was";
    // Written whole and applied again, it draws the new pixels and keeps them.
    texture->Fill(BLUE);
    texture->Apply();
    shot = RenderScreen();
    EXPECT_TRUE(PixelNear(shot->GetPixel32(45, 80), BLUE));
    EXPECT_EQ(texture->GetPixel32(0, 0), BLUE);
}

// Applying a changed rectangle sends only that rectangle once the texture is on the GPU, and the
// whole picture when it is not there yet; what is drawn is always the picture as it now is.
TEST_F(SpriteRendering, ApplyingAChangedRectangleDrawsThePictureAsItNowIs) {
    MakeCamera();
    auto texture = SolidTexture(20, 20, RED);
    texture->filterMode = FilterMode::Point;
    MakeSprite("painted", Sprite::Create(texture, {0, 0, 20, 20}, {0.5f, 0.5f}, 10));
    const auto fill = [&](int x0, int y0, int w, int h, Color32 c) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) texture->SetPixel32(x, y, c);
    };
    // Not drawn yet: the rectangle alone would leave the rest unsent.
    fill(0, 0, 20, 20, BLUE);
    fill(2, 2, 6, 6, GREEN);
    texture->Apply(RectInt{2, 2, 6, 6});
    auto shot = RenderScreen();
    EXPECT_TRUE(PixelNear(shot->GetPixel32(35 + 4, 70 + 4), GREEN));
    EXPECT_TRUE(PixelNear(shot->GetPixel32(35 + 15, 70 + 15), BLUE)) << "the whole picture went";
    // On the GPU: two rectangles in a row, one reaching past the edge, then drawn.
    fill(12, 3, 5, 4, RED);
    texture->Apply(RectInt{12, 3, 5, 4});
    fill(16, 14, 4, 6, GREEN);
    texture->Apply(RectInt{16, 14, 9, 9});
    shot = RenderScreen();
    EXPECT_TRUE(PixelNear(shot->GetPixel32(35 + 14, 70 + 5), RED));
    EXPECT_TRUE(PixelNear(shot->GetPixel32(35 + 18, 70 + 17), GREEN));
    EXPECT_TRUE(PixelNear(shot->GetPixel32(35 + 4, 70 + 4), GREEN)) << "earlier changes stay";
    EXPECT_TRUE(PixelNear(shot->GetPixel32(35 + 10, 70 + 10), BLUE));
}

TEST_F(SpriteRendering, MasksComingAndGoingBetweenFramesStillClip) {
    MakeCamera();
    SpriteRenderer* bar = MakeSprite("bar", Sprite::Create(SolidTexture(80, 20, RED), {0, 0, 80, 20}, {0.5f, 0.5f}, 10));
    bar->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    GameObject* maskObject = GameObject::Create("mask");
    auto* mask = maskObject->AddComponent<SpriteMask>();
    mask->sprite = Sprite::Create(SolidTexture(20, 40, {255, 255, 255, 255}), {0, 0, 20, 40}, {0.5f, 0.5f}, 10);
    struct Case { const char* what; bool masked; Color32 inside, outside; };
    for (auto [what, masked, inside, outside] : {Case{"masked", true, RED, BLACK}, {"no mask", false, RED, RED}, {"masked again", true, RED, BLACK}}) {
        maskObject->SetActive(masked);
        bar->maskInteraction = masked ? SpriteMaskInteraction::VisibleInsideMask : SpriteMaskInteraction::None;
        auto shot = RenderScreen();
        EXPECT_TRUE(PixelNear(shot->GetPixel32(45, 80), inside)) << what;
        EXPECT_TRUE(PixelNear(shot->GetPixel32(20, 80), outside)) << what;
    }
}

}  // namespace
}  // namespace engine::testing
