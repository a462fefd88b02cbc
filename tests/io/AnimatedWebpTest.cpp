// Animated WebP: frames written come back in order, the right way up, with their times; a damaged
// file is refused; the one-at-a-time reader starts over after the last frame.
#include "engine/io/AnimatedWebp.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

// Frame size in pixels and the time each frame is shown, in milliseconds.
constexpr int W = 64, H = 48, MS = 66;

// Frame `k`: its bottom half red, its top half a blue that grows with k (rows from the bottom).
std::vector<std::uint8_t> Frame(int k) {
    std::vector<std::uint8_t> rgba(static_cast<size_t>(W) * H * 4);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            std::uint8_t* p = &rgba[(static_cast<size_t>(y) * W + x) * 4];
            const bool bottom = y < H / 2;
            p[0] = bottom ? 220 : 0;
            p[1] = 0;
            // Blue is 60, 100, 140 and 180 for frames 0 to 3. Neighbours differ by 40, more than
            // Near() lets through, so a swapped frame is noticed.
            p[2] = bottom ? 0 : static_cast<std::uint8_t>(60 + 40 * k);
            p[3] = 255;
        }
    return rgba;
}

// Compares red and blue with a tolerance of 23, which allows for small colour shifts from
// compression. Green and alpha are not looked at.
bool Near(const PixelImage& image, int x, int y, int r, int b) {
    const std::uint8_t* p = image.Pixel(x, y);
    return std::abs(p[0] - r) < 24 && std::abs(p[2] - b) < 24;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. A failure gives
// empty bytes, which the caller has to check.
std::vector<std::byte> FourFrames() {
    AnimatedWebpEncoder encoder(W, H, MS);
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(encoder.Add(Frame(k)));
    EXPECT_EQ(encoder.FrameCount(), 4);
    auto bytes = encoder.Finish();
    EXPECT_TRUE(bytes);
    return bytes ? *bytes : std::vector<std::byte>{};
}

TEST(AnimatedWebpTest, FramesComeBackInOrderTheRightWayUpWithTheirTimes) {
    const std::vector<std::byte> bytes = FourFrames();
    ASSERT_TRUE(IsAnimatedWebp(bytes));
    std::string error;
    const auto back = DecodeAnimatedWebp(bytes, &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->frames.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(back->durationsMs[static_cast<size_t>(k)], MS);
        // Row 2 is near the bottom and row 45 near the top, both well away from the colour edge at
        // row 24. An upside-down picture would swap red and blue.
        EXPECT_TRUE(Near(back->frames[static_cast<size_t>(k)], W / 2, 2, 220, 0)) << "red at the bottom";
        EXPECT_TRUE(Near(back->frames[static_cast<size_t>(k)], W / 2, H - 3, 0, 60 + 40 * k)) << "its blue at the top";
    }
    EXPECT_EQ(DecodeAnimatedWebp(bytes, &error, 1)->frames.size(), 1u) << "the first frame alone";

    AnimatedWebpReader reader(bytes);
    ASSERT_TRUE(reader.ok());
    PixelImage frame;
    int ms = 0;
    // Five reads of four frames: the last one must wrap round and bring back frame 0 with its blue
    // of 60.
    for (int k = 0; k < 5; ++k) ASSERT_TRUE(reader.Next(frame, ms)) << k;
    EXPECT_TRUE(Near(frame, W / 2, H - 3, 0, 60)) << "the fifth is the first again";
}

TEST(AnimatedWebpTest, RefusesWhatIsNotAWholeAnimation) {
    const std::vector<std::byte> bytes = FourFrames();
    std::string error;
    std::vector<std::byte> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
    EXPECT_FALSE(DecodeAnimatedWebp(cut, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(DecodeAnimatedWebp(std::vector<std::byte>(40, std::byte{7}), &error));
    EXPECT_FALSE(AnimatedWebpReader(cut).ok() && AnimatedWebpReader(std::vector<std::byte>(12)).ok());

    AnimatedWebpEncoder encoder(W, H, MS);
    // Ten bytes where 64 × 48 × 4 = 12288 are due. The refused frame is not counted, so Finish()
    // has nothing to write and fails too.
    EXPECT_FALSE(encoder.Add(std::vector<std::uint8_t>(10), &error)) << "a frame of another size";
    EXPECT_FALSE(encoder.Finish(&error)) << "no frames";
}

}  // namespace
}  // namespace engine
