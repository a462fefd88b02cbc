/*
 * Opens faces by pixel size from one in-memory copy of the font file. FaceAt tries the open faces,
 * then loads the file if that was not yet attempted, then opens the size; failures are remembered
 * and not retried.
 */
#include "engine/ui/Font.h"

#include "engine/io/Files.h"
#include "engine/io/Log.h"

#include <algorithm>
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

std::shared_ptr<const font::Face> Font::FaceAt(int pixelSize) {
    // Counts requests as a clock for finding the least recently used face.
    ++uses;
    for (Sized& sized : faces)
        if (sized.pixelSize == pixelSize) {
            sized.lastUse = uses;
            return sized.face;
        }
    // An empty optional means not yet read; a null pointer inside means reading failed.
    if (!file) {
        std::string error;
        auto bytes = ReadBinaryFile(path_, MAX_FONT_FILE_BYTES, &error);
        if (!bytes) LogError("text: {}", error);
        file = bytes ? std::make_shared<const std::vector<std::byte>>(std::move(*bytes)) : nullptr;
    }
    if (!*file || std::find(failedSizes.begin(), failedSizes.end(), pixelSize) != failedSizes.end()) return nullptr;
    std::string error;
    std::shared_ptr<const font::Face> face = font::Open(*file, path_, pixelSize, error);
    if (!face) {
        LogError("text: {}", error);
        failedSizes.push_back(pixelSize);
        return nullptr;
    }
    // Eviction drops just the cache's reference; a caller still holding the face keeps it alive.
    if (faces.size() >= MAX_FONT_SIZES_OPEN)
        faces.erase(std::min_element(faces.begin(), faces.end(), [](const Sized& a, const Sized& b) { return a.lastUse < b.lastUse; }));
    faces.push_back({pixelSize, face, uses});
    return face;
}

}  // namespace engine
