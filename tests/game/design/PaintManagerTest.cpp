/*
 * Checks the painter of one nail layer at two levels. Some tests call BrushStep with a world point
 * and given bounds and compare the written pixels with Capsule, a second, plain computation of the
 * same shape; the pointer tests send input events and let frames run the layer. A layer holds its
 * colours in m_Colors and a texture that gets them by upload, so tests read both and use the
 * texture's version to count uploads. lastPos and Drawing carry a stroke from one step to the
 * next: with Drawing set, a step joins the last pixel to the new one.
 */
#include "game/design/PaintManager.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleEmitter.h"
#include "game/design/HandItemSelector.h"
#include "game/design/MenuItemSelector.h"
#include "game/design/NailLayers.h"
#include "tests/game/design/DesignFixture.h"

#include <algorithm>
#include <cmath>

namespace game::testing {
namespace {

using engine::Color32;
using engine::Vector2;
using Pixels = std::set<std::pair<int, int>>;

// Pixels of a W × H texture within `r` of the segment a–b (a disc when a == b), computed plainly,
// inside the step's box: its upper bounds (max + r) are exclusive, so the column and row exactly r
// beyond the segment's right and top ends stay out.
Pixels Capsule(int w, int h, std::pair<int, int> a, std::pair<int, int> b, int r) {
    Pixels out;
    const double ax = a.first, ay = a.second, dx = b.first - ax, dy = b.second - ay;
    // Radius 12 around column 128 gives xEnd 140, so column 140 is left out though it is exactly
    // 12 away, while column 116 is kept. With radius 0 the box ends at the centre itself and the
    // set is empty.
    const int xEnd = std::min(w, std::max(a.first, b.first) + r), yEnd = std::min(h, std::max(a.second, b.second) + r);
    for (int x = 0; x < xEnd; ++x)
        for (int y = 0; y < yEnd; ++y) {
            double t = 0;
            // Projects the pixel on the segment and clamps to its ends. For a = (0, 0), b = (10,
            // 0) and pixel (4, 3), t = 40 / 100 = 0.4, so the nearest point is (4, 0) at distance
            // 3. For a dot, t stays 0 and the division by zero is skipped.
            if (dx != 0 || dy != 0) t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            const double ex = x - (ax + dx * t), ey = y - (ay + dy * t);
            if (ex * ex + ey * ey <= double(r) * r) out.insert({x, y});
        }
    return out;
}

class PaintManagerTest : public DesignTest {
protected:
    // A 256 × 256 layer over 2 × 2 units centred on the origin, started (transparent, with its collider).
    PaintManager* Layer256() {
        PaintManager* layer = MakeLayer("Painter", 256, 256, 2, {10, 20, 30, 255});
        Step();
        return layer;
    }
    static engine::Bounds Span2x2() { return {{-1, -1}, {1, 1}}; }
};

TEST_F(PaintManagerTest, FreshLayerIsTransparentButKeepsItsPictureColours) {
    PaintManager* layer = Layer256();
    EXPECT_TRUE(PixelsWithAlphaNot(*layer, 0).empty());
    EXPECT_EQ(layer->m_Colors[0], (Color32{10, 20, 30, 0}));
    EXPECT_EQ(layer->m_Texture->GetPixel32(5, 5), (Color32{10, 20, 30, 0})) << "uploaded";
    auto* collider = layer->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_NEAR(collider->bounds().size().x, 2, 1e-5);
    EXPECT_NE(layer->m_Texture, nullptr);
    EXPECT_NE(layer->spriteRend->sprite->texture, nullptr);
    EXPECT_EQ(layer->spriteRend->sprite->texture, layer->m_Texture) << "the renderer shows the layer's own texture";
}

TEST_F(PaintManagerTest, PointerPixelMapsColliderBoundsOntoTheTexture) {
    PaintManager* layer = Layer256();
    struct Case { Vector2 world; int px, py; };
    // For x = -0.5: (-0.5 + 1) / 2 * 256 = 64. Fractions are cut off, so -0.996 gives 0.512 and
    // lands on 0. The upper edge maps to 256, one past the last pixel, and is not clamped; the
    // brush has to clip it.
    for (auto [world, px, py] : {Case{{-0.5f, 0}, 64, 128}, {{-1, -1}, 0, 0}, {{0.999f, 0.999f}, 255, 255}, {{1, 1}, 256, 256},
                                 {{-0.996f, -0.996f}, 0, 0}}) {
        const engine::Vector2Int p = layer->PointerPixel(world, Span2x2());
        EXPECT_EQ(p.x, px) << world.x;
        EXPECT_EQ(p.y, py) << world.y;
    }
}

TEST_F(PaintManagerTest, SingleTouchPaintsTheIntegerRadiusDiscClippedAtEveryEdge) {
    struct Case { Vector2 world; std::pair<int, int> centre; int radius; };
    // The centres at 254, 0 and 256 push the disc over an edge; at (256, 256) just the part inside
    // the texture is painted. Radius 0 is a complete step that paints nothing.
    for (auto [world, centre, radius] : {Case{{-0.5f, 0}, {64, 128}, 12}, {{0.99f, 0}, {254, 128}, 12}, {{-1, -1}, {0, 0}, 12},
                                         {{1, 1}, {256, 256}, 12}, {{0, 0}, {128, 128}, 40}, {{0, 0}, {128, 128}, 0}}) {
        PaintManager* layer = Layer256();
        layer->erSize = radius;
        layer->penColor = {200, 100, 50, 255};
        ASSERT_TRUE(layer->BrushStep(world, Span2x2()));
        EXPECT_EQ(PixelsWithAlphaNot(*layer, 0), Capsule(256, 256, centre, centre, radius))
            << "centre " << centre.first << "," << centre.second << " r " << radius;
        EXPECT_EQ(layer->lastPos.x, centre.first);
        // The remainder brings a centre of 256 back to 0, so the index stays inside the array.
        EXPECT_EQ(layer->m_Texture->GetPixels32()[size_t(centre.second % 256) * 256 + size_t(centre.first % 256)],
                  layer->m_Colors[size_t(centre.second % 256) * 256 + size_t(centre.first % 256)])
            << "uploaded";
    }
}

TEST_F(PaintManagerTest, FastStrokeIsOneContinuousCapsuleAndHoldingStillWritesNothing) {
    PaintManager* layer = Layer256();
    layer->erSize = 12;
    layer->penColor = {255, 0, 0, 255};
    layer->BrushStep({-0.9f, -0.9f}, Span2x2());  // pixel (12, 12)
    // Set by hand here; with a real pointer the layer sets it while the press is held. It makes
    // the next step start from lastPos rather than paint a lone disc.
    layer->Drawing = true;
    layer->BrushStep({0.9f, 0.5f}, Span2x2());    // pixel (243, 192), far in one frame
    Pixels expected = Capsule(256, 256, {12, 12}, {12, 12}, 12);
    expected.merge(Capsule(256, 256, {12, 12}, {243, 192}, 12));
    EXPECT_EQ(PixelsWithAlphaNot(*layer, 0), expected);

    // Holding still: the projection is 0 ÷ 0 and no pixel is written, though the frame still uploads.
    const size_t centre = 192 * 256 + 243;
    // A marker colour at the stroke's end, (243, 192): had the repeated step written this pixel,
    // red would replace it.
    layer->m_Colors[centre] = {1, 2, 3, 4};
    const uint64_t version = layer->m_Texture->version();
    layer->BrushStep({0.9f, 0.5f}, Span2x2());
    EXPECT_EQ(layer->m_Colors[centre], (Color32{1, 2, 3, 4}));
    EXPECT_EQ(layer->m_Texture->version(), version + 1);
}

TEST_F(PaintManagerTest, EachImageTypeWritesItsOwnWay) {
    PaintManager* layer = Layer256();
    layer->erSize = 3;
    const size_t centre = 128 * 256 + 128;

    // The three steps hit the same pixel in turn with Drawing still false, so each is a separate
    // disc and finds what the step before left.
    layer->imageType = ImageType::gradientImage;
    layer->BrushStep({0, 0}, Span2x2());
    EXPECT_EQ(layer->m_Colors[centre], (Color32{10, 20, 30, 255})) << "the picture's own colour shows";
    EXPECT_EQ(layer->m_Colors[0], (Color32{10, 20, 30, 0})) << "unpainted stays transparent";

    layer->imageType = ImageType::Eraser;
    layer->BrushStep({0, 0}, Span2x2());
    EXPECT_EQ(layer->m_Colors[centre], (Color32{10, 20, 30, 0})) << "colour kept, alpha gone";

    layer->imageType = ImageType::colorImage;
    layer->penColor = {7, 8, 9, 255};
    layer->BrushStep({0, 0}, Span2x2());
    EXPECT_EQ(layer->m_Colors[centre], (Color32{7, 8, 9, 255})) << "replaced outright, not blended";
}

// The painted area the layer reports holds every pixel it painted, whatever the tool, and the merge
// over that area alone equals the merge over the whole layer, including after the layer is turned
// off and on again between strokes.
TEST_F(PaintManagerTest, MergingOverThePaintedAreaEqualsMergingTheWholeLayer) {
    PaintManager* layer = Layer256();
    ASSERT_TRUE(layer->paintedArea.has_value());
    EXPECT_TRUE(layer->paintedArea->empty()) << "a fresh layer is transparent everywhere";
    auto base = engine::Texture2D::Create(256, 256);
    // Colours that vary with position, so a merge that shifts pixels shows up in the comparison.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) base->SetPixel32(x, y, {uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255});
    const auto baseSprite = engine::Sprite::Create(base);
    const auto mergedBoth = [&] {
        const auto top = engine::Sprite::Create(layer->m_Texture);
        engine::TexturePtr part = MergePaintLayers(*baseSprite, *top, layer->paintedArea);
        engine::TexturePtr whole = MergePaintLayers(*baseSprite, *top);
        EXPECT_TRUE(std::ranges::equal(part->GetPixels32(), whole->GetPixels32()));
    };
    layer->erSize = 9;
    layer->penColor = {200, 100, 50, 60};  // faint: mixed
    layer->BrushStep({-0.9f, -0.95f}, Span2x2());
    layer->Drawing = true;
    layer->BrushStep({-0.2f, -0.4f}, Span2x2());
    mergedBoth();
    layer->Drawing = false;
    // Turning the layer off and on must not lose or shrink the painted area, or the first stroke
    // would be missing from the next merge.
    NailLayers::SetPaintingEnabled(*layer, false);
    NailLayers::SetPaintingEnabled(*layer, true);
    layer->imageType = ImageType::gradientImage;
    // Pixel (252, 243), near the corner opposite the first stroke, so the area has to grow to hold
    // both.
    layer->BrushStep({0.97f, 0.9f}, Span2x2());
    mergedBoth();
    EXPECT_TRUE(PixelsWithAlphaNot(*layer, 0).size() > 0);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            if (layer->m_Colors[size_t(y * 256 + x)].a != 0) {
                // The area is half open: xMin and yMin belong to it, xMax and yMax do not.
                ASSERT_TRUE(x >= layer->paintedArea->xMin && x < layer->paintedArea->xMax && y >= layer->paintedArea->yMin && y < layer->paintedArea->yMax) << x << ", " << y;
            }
}

TEST_F(PaintManagerTest, StencilLetsTheDesignColourThroughItsHoles) {
    // The stencil step takes its colour from the scene controller's sliders, so a controller is
    // created first.
    auto* scene = engine::GameObject::Create("HandItemSelector")->AddComponent<HandItemSelector>();
    PaintManager* layer = Layer256();
    scene->Sliders().patternColor = {0.5f, 0.25f, 1, 1};
    layer->imageType = ImageType::Stencil;
    layer->erSize = 1;
    struct Case { uint8_t stencilAlpha; Color32 expected; };
    // Paint gets alpha 255 minus the stencil's: 255 covers and leaves the pixel alone, 0 is a hole
    // and paints fully, 100 gives 155. The colour is patternColor in bytes, not penColor.
    for (auto [stencilAlpha, expected] : {Case{255, {10, 20, 30, 0}}, {0, {128, 64, 255, 255}}, {100, {128, 64, 255, 155}}}) {
        layer->m_colorsStencil.assign(256 * 256, Color32{0, 0, 0, stencilAlpha});
        layer->m_Colors[128 * 256 + 128] = {10, 20, 30, 0};
        layer->BrushStep({0, 0}, Span2x2());
        EXPECT_EQ(layer->m_Colors[128 * 256 + 128], expected) << "stencil alpha " << int(stencilAlpha);
    }
}

TEST_F(PaintManagerTest, StencilSmallerThanTheLayerStopsTheStepWithoutUploading) {
    engine::GameObject::Create("HandItemSelector")->AddComponent<HandItemSelector>();
    PaintManager* layer = Layer256();
    layer->imageType = ImageType::Stencil;
    layer->erSize = 2;
    // Holds 128 * 256 + 128 = 32896 entries, indices 0 to 32895, so the centre at index 32896 is
    // the first one missing.
    layer->m_colorsStencil.assign(128 * 256 + 128, Color32{});  // ends at the disc's centre
    const uint64_t version = layer->m_Texture->version();
    EXPECT_FALSE(layer->BrushStep({0, 0}, Span2x2()));
    EXPECT_EQ(layer->m_Texture->version(), version);
    // Columns run outer: column 127 fails at row 129, past the stencil's end.
    EXPECT_EQ(layer->m_Colors[128 * 256 + 127].a, 255) << "pixels before the failure stay written";
    // Row 127 of column 128 lies within the stencil, yet it comes after the failure in column 127
    // and so is not reached.
    EXPECT_EQ(layer->m_Colors[127 * 256 + 128].a, 0) << "pixels after it are not";
    EXPECT_EQ(layer->m_Texture->GetPixel32(127, 128).a, 0) << "not uploaded";
    // A later complete step uploads what the failed one wrote.
    layer->m_colorsStencil.assign(256 * 256, Color32{});
    // The disc at (192, 192) is far from the earlier pixels, so their arrival shows that an upload
    // sends more than the area just painted.
    ASSERT_TRUE(layer->BrushStep({0.5f, 0.5f}, Span2x2()));
    EXPECT_EQ(layer->m_Texture->GetPixel32(127, 128).a, 255);
}

class PointerPaintingTest : public PaintManagerTest {};

TEST_F(PointerPaintingTest, HeldPointerPaintsAlongItsPathWithOneUploadPerFrame) {
    PaintManager* layer = Layer256();
    Constant::PAINTBRASHSIZE = 5;
    layer->penColor = {0, 0, 255, 255};
    Down({-0.5f, 0});
    Step();
    EXPECT_TRUE(layer->hasPainted);
    EXPECT_TRUE(layer->Drawing);
    EXPECT_EQ(layer->erSize, 5);
    // Taken after the first dot, so the difference counts the uploads of the moving frame alone.
    const uint64_t version = layer->m_Texture->version();
    Move({0.5f, 0});
    Step();
    EXPECT_EQ(layer->m_Texture->version(), version + 1);
    const engine::Vector2Int from = layer->PointerPixel({-0.5f, 0}, Span2x2());
    const engine::Vector2Int to = layer->PointerPixel({0.5f, 0}, Span2x2());
    EXPECT_EQ(PixelsWithAlphaNot(*layer, 0), Capsule(256, 256, {from.x, from.y}, {to.x, to.y}, 5));
    Up({0.5f, 0});
    Step();
    EXPECT_FALSE(layer->Drawing);
}

TEST_F(PointerPaintingTest, ReleaseOverAColliderBurstsParticlesAndLeavingTheLayerKeepsTheStroke) {
    PaintManager* layer = Layer256();
    engine::GameObject* burst = engine::GameObject::CreateTemplate("partical");
    burst->AddComponent<engine::ParticleEmitter>();
    layer->partical = burst;
    Constant::PAINTBRASHSIZE = 2;
    Down({0, 0});
    Step();
    Move({3, 0});  // off the layer: the stroke waits where it was
    Step();
    EXPECT_TRUE(layer->Drawing);
    Move({0, 0.5f});
    Step();
    const auto painted = PixelsWithAlphaNot(*layer, 0);
    // The stroke left from (128, 128) and came back at (128, 192); (128, 160) is halfway, where no
    // pointer event fell, and so shows the join.
    EXPECT_TRUE(painted.count({128, 160})) << "joined with a straight band";
    Up({0, 0.5f});
    Step();
    EXPECT_NE(engine::GameObject::Find("partical"), nullptr);
}

TEST_F(PointerPaintingTest, NothingIsPaintedWhileTheShopIsOpen) {
    auto* menu = engine::GameObject::Create("MenuItemSelector")->AddComponent<MenuItemSelector>();
    // A new object starts active, so the shop counts as open until it is hidden.
    menu->shopPannel = engine::GameObject::Create("shopPannel");
    PaintManager* layer = Layer256();
    Down({0, 0});
    Step(2);
    EXPECT_FALSE(layer->hasPainted);
    EXPECT_TRUE(PixelsWithAlphaNot(*layer, 0).empty());
    // The pointer is still held from before: closing the shop is enough to start painting, with no
    // new press.
    menu->shopPannel->SetActive(false);
    Step();
    EXPECT_TRUE(layer->hasPainted);
}

TEST_F(PointerPaintingTest, LayerWithoutAPictureLogsAndNeverPaints) {
    engine::GameObject* go = engine::GameObject::Create("Painter");
    // The renderer gets no sprite, so the layer has nothing to build its texture from; it must log
    // that when it starts and then ignore the pointer.
    go->AddComponent<engine::SpriteRenderer>();
    auto* layer = go->AddComponent<PaintManager>();
    Step();
    EXPECT_TRUE(log.ContainsError("has no picture"));
    Down({0, 0});
    Step(2);
    EXPECT_FALSE(layer->hasPainted);
}

}  // namespace
}  // namespace game::testing
