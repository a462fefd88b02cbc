// The generated art's layout and palette files: any text either gives a layout or palette whose
// counts and numbers are within the format's bounds, or one error naming the file.
#include "game/content/AssetLayouts.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

void CheckPicture(const game::PictureLayout& picture, std::size_t nails) {
    Check(picture.nails.size() == nails);
    Check(picture.width > 0 && picture.height > 0);
    for (const game::NailPlace& nail : picture.nails)
        for (float v : {nail.x, nail.y, nail.width, nail.height, nail.scale, nail.rotationDegrees}) Check(std::isfinite(v));
}

void CheckError(const std::string& error, std::string_view source) { Check(error.rfind(std::string(source) + ": ", 0) == 0); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto hand = game::ParseHandLayout(text, error, "hand")) {
        CheckPicture(hand->hand, 5);
        CheckPicture(hand->finger, 1);
        Check(hand->poses.size() == 2);
        for (const game::PictureLayout& pose : hand->poses) CheckPicture(pose, 5);
    } else {
        CheckError(error, "hand");
    }
    error.clear();
    if (auto foot = game::ParseFootLayout(text, error, "foot")) {
        CheckPicture(foot->foot, 5);
        CheckPicture(foot->toe, 1);
    } else {
        CheckError(error, "foot");
    }
    error.clear();
    if (auto palette = game::ParsePalette(text, error, "palette")) Check(!palette->empty());
    else CheckError(error, "palette");
    return 0;
}
