#include "game/ui/Thumbnail.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using engine::Color32;

TEST(Thumbnail, AveragesBlocksWeightingColourByAlpha) {
    // 5 × 2 at step 2: two whole blocks; the fifth column is dropped.
    std::vector<Color32> pixels(10, Color32{0, 0, 0, 0});
    pixels[0] = {255, 0, 0, 255};                 // block 0: one opaque red among transparent black
    for (int i : {2, 3, 7, 8}) pixels[size_t(i)] = {0, 0, 200, 255};  // block 1: opaque blue
    pixels[4] = {0, 255, 0, 255};
    auto small = Thumbnail(engine::Texture2D::Create(5, 2, pixels), 2);
    ASSERT_EQ(small->texture->width(), 2);
    ASSERT_EQ(small->texture->height(), 1);
    EXPECT_EQ(small->texture->GetPixel32(0, 0), (Color32{255, 0, 0, 63})) << "no dark fringe from transparent pixels";
    EXPECT_EQ(small->texture->GetPixel32(1, 0), (Color32{0, 0, 200, 255}));
    EXPECT_EQ(Thumbnail(nullptr, 2), nullptr);
    EXPECT_EQ(LoadThumbnail("No/such/picture", 2), nullptr);
}

}  // namespace
}  // namespace game::testing
