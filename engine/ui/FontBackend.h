#pragma once
// The font rasteriser behind Text. One implementation per platform; the desktop one is SDL_ttf
// (TtfFont.cpp). Sizes are pixels.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::font {

// An opened font at one pixel size, owned by the backend's type.
class Face;

// Opens the font held in `file` (its bytes, kept alive by the face) at one size; `name` is for errors.
std::shared_ptr<Face> Open(std::shared_ptr<const std::vector<std::byte>> file, const std::string& name, int pixelSize,
                           std::string& error);
int LineHeight(const Face& face);  // baseline to baseline
int MeasureWidth(const Face& face, std::string_view utf8);

// Coverage of one line of text: `width` × `height` bytes, rows from the top, 255 = fully inside.
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
};
bool RenderLine(const Face& face, std::string_view utf8, Coverage& out, std::string& error);

}  // namespace engine::font
