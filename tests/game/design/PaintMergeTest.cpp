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

}  // namespace
}  // namespace game
