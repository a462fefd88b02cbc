/*
 * Shrinks a texture by a whole-number factor, averaging each step-by-step block of pixels into
 * one. LoadThumbnail feeds it a PNG from the assets folder, and null comes back when there is no
 * texture.
 */
#include "game/design/Thumbnail.h"

#include "engine/io/Files.h"
#include "engine/render/Png.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game {

engine::SpritePtr Thumbnail(const engine::TexturePtr& full, int step) {
    if (!full) return nullptr;
    step = std::max(1, step);
    // Division rounds down and drops leftover edge pixels: 103 by 50 at step 4 gives 25 by 12,
    // losing three columns and two rows. The floor of 1 keeps an image smaller than the step from
    // vanishing.
    const int w = std::max(1, full->width() / step), h = std::max(1, full->height() / step);
    std::vector<engine::Color32> pixels(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sum[4] = {}, n = 0;
            for (int sy = y * step; sy < std::min(full->height(), (y + 1) * step); ++sy)
                for (int sx = x * step; sx < std::min(full->width(), (x + 1) * step); ++sx) {
                    const engine::Color32 c = full->GetPixel32(sx, sy);
                    sum[0] += c.r * c.a, sum[1] += c.g * c.a, sum[2] += c.b * c.a, sum[3] += c.a, ++n;
                }
            // Colours weighted by alpha, so transparent pixels leave no dark fringe on line art.
            const int alpha = std::max(1, sum[3]);
            // One opaque pixel of red 200 among three clear ones gives red 51000 / 255 = 200 and
            // alpha 255 / 4 = 63.
            pixels[static_cast<size_t>(y * w + x)] = {static_cast<uint8_t>(sum[0] / alpha), static_cast<uint8_t>(sum[1] / alpha),
                                                      static_cast<uint8_t>(sum[2] / alpha), static_cast<uint8_t>(sum[3] / n)};
        }
    return engine::Sprite::Create(engine::Texture2D::Create(w, h, pixels));
}

engine::SpritePtr LoadThumbnail(std::string_view path, int step) {
    if (path.empty() || path.find("..") != std::string_view::npos) return nullptr;
    return Thumbnail(engine::LoadPngFile(engine::Folders::assetsPath() + "/" + std::string(path) + ".png"), step);
}

}  // namespace game
