#include "game/core/GameSortingLayers.h"

#include "engine/render/SortingLayers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// Every nail's mask clips only its own layer; the rings, the share screen and the flash draw over all nails.
TEST(GameSortingLayers, NailsThenHandFrontThenShareScreenThenFlashRegisteredOnce) {
    // nail6 … nail10 are a second hand's (the match scene's reference hand).
    const std::vector<std::string> expected{"Default", "nail1", "nail2", "nail3", "nail4", "nail5", "nail6", "nail7", "nail8",
                                            "nail9", "nail10", "handFront", "ShareBackdrop", "ShareScreen", "Flash"};
    engine::SortingLayers::Set({});
    RegisterSortingLayers();
    RegisterSortingLayers();
    EXPECT_EQ(engine::SortingLayers::Names(), expected);
    EXPECT_EQ(NailLayerName(0), "nail1");
    EXPECT_EQ(NailLayerName(4), "nail5");
    EXPECT_EQ(NailLayerName(9), "nail10");
}

}  // namespace
}  // namespace game
