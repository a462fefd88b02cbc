#include "game/design/PaintMerge.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

using engine::Color32;

// The three bands of the top pixel's alpha on plain pixels, with the band edges: 0 keeps the base,
// 1–127 mixes half and half, 128–255 replaces; both mixed and replaced pixels come out opaque.
TEST(PaintMergeTest, TopAlphaBandsKeepMixOrReplaceTheBase) {
    const Color32 base{10, 20, 30, 40};
    struct Case { Color32 top, expected; };
    const std::vector<Case> cases{
        {{200, 100, 50, 0}, base},
        {{200, 100, 52, 1}, {105, 60, 41, 255}},
        {{200, 100, 52, 127}, {105, 60, 41, 255}},
        {{200, 100, 50, 128}, {200, 100, 50, 255}},
        {{200, 100, 50, 255}, {200, 100, 50, 255}},
        {{250, 240, 230, 64}, {130, 130, 130, 255}},
        {{0, 0, 0, 64}, {5, 10, 15, 255}},
    };
    // Every case in one buffer, repeated past any vector width, so each pixel is merged beside
    // pixels of the other bands.
    std::vector<Color32> bottom, top, expected;
    for (int round = 0; round < 9; ++round)
        for (const Case& c : cases) {
            bottom.push_back(base);
            top.push_back(c.top);
            expected.push_back(c.expected);
        }
    MergePaint(bottom, top);
    for (size_t i = 0; i < bottom.size(); ++i)
        EXPECT_EQ(bottom[i], expected[i]) << "pixel " << i << ", top alpha " << int(top[i].a);
}

TEST(PaintMergeTest, UntouchedTopLeavesTheBaseAsItWas) {
    std::vector<Color32> bottom(37, Color32{1, 2, 3, 0}), top(37, Color32{9, 9, 9, 0});
    MergePaint(bottom, top);
    for (const Color32& p : bottom) EXPECT_EQ(p, (Color32{1, 2, 3, 0}));
}

TEST(PaintMergeTest, OnlyTheCommonLengthIsMerged) {
    std::vector<Color32> bottom(4, Color32{0, 0, 0, 255}), top(2, Color32{50, 60, 70, 200});
    MergePaint(bottom, top);
    EXPECT_EQ(bottom[1], (Color32{50, 60, 70, 255}));
    EXPECT_EQ(bottom[2], (Color32{0, 0, 0, 255}));
}

// A top layer transparent outside a rectangle, with every alpha band inside: the merge over that
// rectangle (clipped to the picture) equals the whole-layer merge pixel for pixel, at odd sizes and
// at the edges.
TEST(PaintMergeTest, MergeOverThePaintedRectangleEqualsTheWholeLayerMerge) {
    struct Case { int w, h; PixelRect painted; };
    const std::vector<Case> cases{
        {37, 23, {5, 3, 30, 20}}, {37, 23, {0, 0, 1, 1}}, {37, 23, {36, 22, 37, 23}}, {37, 23, {0, 0, 37, 23}},
        {37, 23, {-10, 4, 8, 40}}, {37, 23, {3, 9, 4, 10}}, {64, 1, {17, 0, 63, 1}}, {1, 50, {0, 10, 1, 11}},
    };
    for (const Case& c : cases) {
        auto base = engine::Texture2D::Create(c.w, c.h), top = engine::Texture2D::Create(c.w, c.h);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                base->SetPixel32(x, y, {uint8_t(x * 7), uint8_t(y * 5), uint8_t(x + y), uint8_t(x * y)});
                const bool inside = x >= c.painted.xMin && x < c.painted.xMax && y >= c.painted.yMin && y < c.painted.yMax;
                top->SetPixel32(x, y, {uint8_t(y * 9), 40, uint8_t(x * 3), inside ? uint8_t((x * 31 + y * 17) % 256) : uint8_t(0)});
            }
        const auto baseSprite = engine::Sprite::Create(base), topSprite = engine::Sprite::Create(top);
        const engine::TexturePtr part = MergePaintLayers(*baseSprite, *topSprite, c.painted);
        const engine::TexturePtr whole = MergePaintLayers(*baseSprite, *topSprite);
        ASSERT_TRUE(part && whole);
        const auto a = part->GetPixels32(), b = whole->GetPixels32();
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << c.w << "x" << c.h << " pixel " << i;
    }
    // Nothing painted: the base as it was.
    auto base = engine::Texture2D::Create(3, 2), top = engine::Texture2D::Create(3, 2);
    base->Fill({1, 2, 3, 4});
    const engine::TexturePtr merged = MergePaintLayers(*engine::Sprite::Create(base), *engine::Sprite::Create(top), PixelRect{});
    for (const Color32& p : merged->GetPixels32()) EXPECT_EQ(p, (Color32{1, 2, 3, 4}));
}

}  // namespace
}  // namespace game
