// SDL_ttf implementation of the font rasteriser.
#include "engine/ui/FontBackend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

namespace engine::font {

// Owns its TTF_Font and shares ownership of the file's bytes. Copying is off because two copies
// would close the same font twice.
class Face {
public:
    Face(TTF_Font* f, std::shared_ptr<const std::vector<std::byte>> bytes) : font(f), file(std::move(bytes)) {}
    // This body runs before the members are destroyed, so the bytes still exist while SDL_ttf
    // closes the font.
    ~Face() { TTF_CloseFont(font); }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    TTF_Font* font;
    std::shared_ptr<const std::vector<std::byte>> file;  // the face reads glyphs from it
};

namespace {

// The static runs TTF_Init on the first call only; a failure is remembered, so later calls fail
// too.
bool EnsureInit(std::string& error) {
    static bool ready = TTF_Init() == 0;
    if (!ready) error = std::string("font library failed to start: ") + TTF_GetError();
    return ready;
}

}  // namespace

std::shared_ptr<Face> Open(std::shared_ptr<const std::vector<std::byte>> file, const std::string& name, int pixelSize,
                           std::string& error) {
    if (!EnsureInit(error)) return nullptr;
    if (pixelSize < 1) {
        error = "font size must be at least 1 pixel, not " + std::to_string(pixelSize);
        return nullptr;
    }
    // SDL_RWFromConstMem reads the bytes in place without copying them, so the Face made below
    // must hold on to `file`.
    SDL_RWops* rw = file && !file->empty() ? SDL_RWFromConstMem(file->data(), static_cast<int>(file->size())) : nullptr;
    // The 1 hands `rw` over to SDL_ttf, which closes it even when opening fails.
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!f) {
        error = "cannot open font " + name + ": " + (rw ? TTF_GetError() : "the file is empty");
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    return std::make_shared<Face>(f, std::move(file));
}

int LineHeight(const Face& face) { return TTF_FontLineSkip(face.font); }

int MeasureWidth(const Face& face, std::string_view utf8) {
    if (utf8.empty()) return 0;
    // A string_view need not end in a zero byte, which the C call requires.
    const std::string text(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(face.font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

bool RenderLine(const Face& face, std::string_view utf8, Coverage& out, std::string& error) {
    out = {};
    // An empty line succeeds as 0 by 0, so it takes up its step in the block but adds no pixels.
    if (utf8.empty()) return true;
    const std::string text(utf8);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(face.font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) {
        error = std::string("cannot draw text: ") + TTF_GetError();
        return false;
    }
    // RGBA32 fixes the byte order in memory on every platform, so alpha is byte 3 of each pixel.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface) {
        error = std::string("cannot convert text pixels: ") + SDL_GetError();
        return false;
    }
    SDL_LockSurface(surface);
    out.width = surface->w;
    out.height = surface->h;
    out.alpha.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        // Surface rows can be padded, so they are stepped by pitch, while out.alpha is packed at
        // exactly `width` bytes a row.
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < out.width; ++x)
            out.alpha[static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)] = row[x * 4 + 3];
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return true;
}

}  // namespace engine::font
