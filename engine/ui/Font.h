#pragma once
// A font file and its faces by pixel size (opened once each). The game's font is Comic Neue Bold;
// it has letters, digits and punctuation only; symbols in the game are pictures.
#include "engine/ui/FontBackend.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

class Font {
public:
    explicit Font(std::string path) : path_(std::move(path)) {}

    // The shipped font: assets/Fonts/ComicNeue-Bold.otf if present, else the one found at build time.
    static std::shared_ptr<Font> Default();

    const std::string& path() const { return path_; }
    // Null (logged once per size) when the file can't be opened.
    const font::Face* FaceAt(int pixelSize);

private:
    std::string path_;
    std::map<int, std::shared_ptr<font::Face>> faces;
};

}  // namespace engine
