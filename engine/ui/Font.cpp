/*
 * Picks the default font file once per run and opens faces on demand, keeping them by pixel size.
 */
#include "engine/ui/Font.h"

#include "engine/io/Files.h"
#include "engine/io/Log.h"

#include <filesystem>

namespace engine {

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font = [] {
        const std::string shipped = Folders::assetsPath() + "/Fonts/ComicNeue-Bold.otf";
        std::error_code ec;
        return std::make_shared<Font>(std::filesystem::is_regular_file(shipped, ec) ? shipped : std::string(NIVETTA_DEFAULT_FONT));
    }();
    return font;
}

const font::Face* Font::FaceAt(int pixelSize) {
    auto it = faces.find(pixelSize);
    if (it == faces.end()) {
        std::string error;
        // A failed open is stored as a null face too, so later calls for that size neither retry
        // the file nor log again.
        auto face = font::Open(path_, pixelSize, error);
        if (!face) LogError("text: {}", error);
        it = faces.emplace(pixelSize, std::move(face)).first;
    }
    return it->second.get();
}

}  // namespace engine
