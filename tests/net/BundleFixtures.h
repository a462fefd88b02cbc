#pragma once
// Bundles built the way the bundle tool builds them, for the bundle and cache tests.
#include "TestServer.h"
#include "engine/net/BundleWriter.h"

#include <gtest/gtest.h>

namespace engine::testing {

// Sprites named first, first+1, …; sprite i is (2 + i) pixels wide so each can be told apart.
inline std::vector<std::byte> NumberedBundle(int first, int count) {
    std::vector<BundleAsset> assets;
    for (int i = 0; i < count; ++i) assets.push_back({std::to_string(first + i), EncodePng(CornerImage(2 + i, 3))});
    std::string error;
    auto bundle = BuildBundle(assets, &error);
    EXPECT_TRUE(bundle) << error;
    return bundle.value_or(std::vector<std::byte>{});
}

}  // namespace engine::testing
