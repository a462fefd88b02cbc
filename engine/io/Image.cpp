/*
 * Shrinks an RGBA8 picture by a whole factor, adding up each source block in integers and dividing
 * once per output pixel.
 */
#include "engine/io/Image.h"

#include <algorithm>

namespace engine {

PixelImage ReduceImage(std::span<const std::uint8_t> rgba, int width, int height, int step) {
    PixelImage out;
    if (width < 1 || height < 1 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return out;
    step = std::max(1, step);
    // With step 4, a width of 10 gives 2 and leaves columns 8 and 9 unread, while a width of 3
    // gives 1, from a block cut to three columns.
    out.width = std::max(1, width / step);
    out.height = std::max(1, height / step);
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            std::uint64_t sum[4] = {};
            std::uint64_t count = 0;
            for (int sy = y * step; sy < std::min(height, (y + 1) * step); ++sy) {
                const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(sy) * width + static_cast<std::size_t>(x) * step) * 4;
                for (int sx = x * step; sx < std::min(width, (x + 1) * step); ++sx, p += 4) {
                    sum[0] += p[0] * p[3], sum[1] += p[1] * p[3], sum[2] += p[2] * p[3], sum[3] += p[3];
                    ++count;
                }
            }
            // Red 200 at alpha 255 beside a fully transparent pixel gives 51000 / 255 = 200. A
            // block without any alpha sums to 0, and the 1 keeps the division valid.
            const std::uint64_t alpha = std::max<std::uint64_t>(1, sum[3]);
            std::uint8_t* o = out.Pixel(x, y);
            for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>(sum[c] / alpha);
            o[3] = static_cast<std::uint8_t>(sum[3] / count);
        }
    return out;
}

}  // namespace engine
