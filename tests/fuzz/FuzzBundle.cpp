// Any input either fails to open with a message or opens as a bundle whose sprites load or fail cleanly.
#include "engine/net/ContentBundle.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* bytes = reinterpret_cast<const std::byte*>(data);
    auto opened = engine::ContentBundle::OpenFromMemory(std::vector<std::byte>(bytes, bytes + size));
    if (!opened.bundle) {
        if (opened.error.empty()) std::abort();
        return 0;
    }
    for (const std::string& name : opened.bundle->AssetNames()) {
        std::string error;
        auto image = opened.bundle->LoadSprite(name, &error);
        if (!image && error.empty()) std::abort();
        if (image && image->pixels.size() != static_cast<std::size_t>(image->width) * image->height * 4) std::abort();
    }
    return 0;
}
