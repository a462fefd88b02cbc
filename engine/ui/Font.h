#pragma once
// A font file, read once, and its faces by pixel size. The faces share the file's bytes (no file
// stays open) and are kept as a small cache: sizes not asked for lately are closed past
// MAX_FONT_SIZES_OPEN. The game's font is Comic Neue Bold; it has letters, digits and punctuation
// only; symbols in the game are pictures.
#include "engine/ui/FontBackend.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

constexpr std::size_t MAX_FONT_SIZES_OPEN = 12;
constexpr std::size_t MAX_FONT_FILE_BYTES = 32u << 20;

class Font {
public:
    explicit Font(std::string path) : path_(std::move(path)) {}

    // The shipped font: assets/Fonts/ComicNeue-Bold.otf if present, else the one found at build time.
    static std::shared_ptr<Font> Default();

    const std::string& path() const { return path_; }
    // Null (the reason logged once) when the file can't be read or opened at that size.
    std::shared_ptr<const font::Face> FaceAt(int pixelSize);
    std::size_t OpenSizes() const { return faces.size(); }

private:
    struct Sized {
        int pixelSize;
        std::shared_ptr<const font::Face> face;
        std::uint64_t lastUse;
    };
    std::string path_;
    std::optional<std::shared_ptr<const std::vector<std::byte>>> file;  // null inside: unreadable
    std::vector<Sized> faces;
    std::vector<int> failedSizes;
    std::uint64_t uses = 0;
};

}  // namespace engine
