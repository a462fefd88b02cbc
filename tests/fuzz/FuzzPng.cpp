// Any bytes either decode to a picture of the size its header gives or fail with a message.
#include "engine/io/Image.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto image = engine::DecodePng(std::as_bytes(std::span(data, size)), &error);
    if (!image) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (image->width <= 0 || image->height <= 0 || image->width > engine::MAX_IMAGE_SIDE || image->height > engine::MAX_IMAGE_SIDE ||
        image->pixels.size() != static_cast<std::size_t>(image->width) * image->height * 4)
        std::abort();
    return 0;
}
