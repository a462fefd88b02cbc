// The input is a bundle's manifest, stored with valid PNG entries beside it: any manifest either
// opens the bundle or gives a message.
#include "engine/net/ContentBundle.h"
#include "tests/fuzz/StoredZip.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// A 1 × 1 PNG, for the names a manifest may list.
const std::string& TinyPng() {
    static const std::string png = [] {
        const unsigned char bytes[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
                                       0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4,
                                       0x89, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0,
                                       0x1f, 0x00, 0x05, 0x00, 0x01, 0xff, 0x89, 0x99, 0x3d, 0x1d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45,
                                       0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
        return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }();
    return png;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string manifest(reinterpret_cast<const char*>(data), size);
    auto opened = engine::ContentBundle::OpenFromMemory(
        fuzz::StoredZip({{std::string(engine::BUNDLE_MANIFEST), manifest}, {"a.png", TinyPng()}, {"4.png", TinyPng()}}));
    if (!opened.bundle) {
        if (opened.error.empty()) std::abort();
        return 0;
    }
    for (const std::string& name : opened.bundle->AssetNames()) {
        std::string error;
        auto image = opened.bundle->LoadSprite(name, &error);
        if (!image && error.empty()) std::abort();
    }
    return 0;
}
