// The browser canvas's density: capped by the device, a ceiling and the art, lowered a step at a
// time while frames run long, never raised again.
#include "engine/app/DensityGovernor.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

using G = DensityGovernor;

TEST(DensityGovernor, StartsAtTheLowestOfDeviceCapAndArt) {
    struct Case { const char* what; float ratio, cssWidth, cssHeight, density; };
    const Case cases[] = {
        {"a phone at 2.75: the cap", 2.75f, 393, 851, G::CAP},
        {"a plain screen: its own density", 1.0f, 540, 960, 1.0f},
        {"a 1.5 screen: its own density", 1.5f, 393, 851, 1.5f},
        {"a wide window: the 1080-wide art is all there is to show", 2.0f, 2400, 1350, 1080.0f / (1350 * 9.0f / 16)},
        {"a huge window at density 1 is never drawn below it", 1.0f, 3000, 3000, 1.0f},
        {"a device below one keeps its own", 0.5f, 393, 851, 0.5f},
        {"no density reported counts as one", 0.0f, 393, 851, 1.0f},
    };
    const G governor;
    for (const Case& c : cases) EXPECT_FLOAT_EQ(governor.Density(c.ratio, c.cssWidth, c.cssHeight), c.density) << c.what;
}

// `count` frames of `ms` each; the number of steps taken.
int Feed(G& governor, int count, double ms, bool canGoLower = true) {
    int steps = 0;
    for (int i = 0; i < count; ++i) steps += governor.Frame(ms, canGoLower) ? 1 : 0;
    return steps;
}

TEST(DensityGovernor, StepsDownOnlyWhileMostFramesRunLong) {
    G governor;
    EXPECT_EQ(Feed(governor, G::WARM_UP_FRAMES, 50.0), 0) << "the start's frames are not judged";
    EXPECT_EQ(Feed(governor, 10 * G::RUN_FRAMES, 16.7), 0) << "frames in time";
    // A scene's load: a few long frames among quick ones, and pauses of a hidden page.
    for (int i = 0; i < 5 * G::RUN_FRAMES; ++i) EXPECT_FALSE(governor.Frame(i % 10 == 0 ? 90.0 : 16.7, true));
    EXPECT_EQ(Feed(governor, 20, 5000.0), 0) << "a hidden page's gaps are not the drawing's";
    EXPECT_FLOAT_EQ(governor.scale(), 1.0f);

    EXPECT_EQ(Feed(governor, G::RUN_FRAMES, 33.3), 1) << "a run of long frames";
    EXPECT_FLOAT_EQ(governor.scale(), G::STEP);
    EXPECT_EQ(Feed(governor, G::SETTLE_FRAMES + G::RUN_FRAMES - 1, 33.3), 0) << "the frames after a step settle first";
    EXPECT_EQ(Feed(governor, 1, 33.3), 1);
    EXPECT_FLOAT_EQ(governor.Density(2.75f, 393, 851), G::CAP * G::STEP * G::STEP);

    EXPECT_EQ(Feed(governor, 20 * G::RUN_FRAMES, 8.0), 0) << "quick frames never raise it again";
    EXPECT_FLOAT_EQ(governor.scale(), G::STEP * G::STEP);
}

TEST(DensityGovernor, StopsAtTheFloor) {
    G governor;
    Feed(governor, G::WARM_UP_FRAMES, 50.0);
    EXPECT_EQ(Feed(governor, 4 * G::RUN_FRAMES, 50.0, false), 0) << "already at the floor";
    for (int i = 0; i < 30; ++i) Feed(governor, G::SETTLE_FRAMES + G::RUN_FRAMES, 50.0);
    EXPECT_FLOAT_EQ(governor.Density(2.75f, 393, 851), G::FLOOR);
}

}  // namespace
}  // namespace engine::testing
