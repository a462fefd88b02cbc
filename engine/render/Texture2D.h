#pragma once
// A picture kept on the CPU as RGBA8 pixels, rows from the bottom; Apply() hands the pixels to the
// GPU. A texture that is never drawn never touches the GPU, so pixel code runs without a context.
#include "engine/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture2D {
public:
    // A transparent-black texture; sizes below 1 become 1.
    Texture2D(int width, int height);
    // A shared texture holding `pixels` (width × height, rows from the bottom; empty: transparent).
    static std::shared_ptr<Texture2D> Create(int width, int height, std::span<const Color32> pixels = {});
    // A texture whose pixels are the picture file `file` (PNG or WebP, width × height), decoded only
    // when first drawn or asked for: art loaded for a screen not yet shown costs its file's bytes
    // until then. With `reduceStep` above 1 they are that picture reduced by ReduceImage (width and
    // height are then the reduced size). Should the data not decode then, the error is logged and
    // the texture is transparent.
    static std::shared_ptr<Texture2D> FromFileWhenNeeded(int width, int height, std::vector<std::byte> file, int reduceStep = 1);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;

    // Row-major from the bottom row: index = y * width + x.
    std::span<const Color32> GetPixels32() const;
    std::span<Color32> PixelData();
    void SetPixels32(std::span<const Color32> source);  // must hold width × height pixels
    std::vector<Color> GetPixels() const;
    void SetPixels(std::span<const Color> source);
    // Out-of-range coordinates follow the wrap mode.
    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
    void SetPixel(int x, int y, Color color);  // ignored outside the texture
    void SetPixel32(int x, int y, Color32 color);
    // Sampled with the texture's filter and wrap at normalised coordinates (0,0 = bottom-left corner).
    Color GetPixelBilinear(float u, float v) const;
    // Resizes and clears to transparent black.
    void Reinitialize(int width, int height);
    void Fill(Color32 color);

    // Copies `source` (pixels of the active render target, origin bottom-left) to (destX, destY) of
    // this texture. Without a GPU target there is nothing to read and the call logs and fails.
    bool ReadPixels(Rect source, int destX, int destY);

    // Marks the pixels changed; they upload now when a GPU is up, else the first time the texture
    // is drawn.
    void Apply();
    // The same when only pixels inside `changed` (pixels, rows from the bottom) differ from the
    // last Apply: a texture already on the GPU sends only that rectangle.
    void Apply(RectInt changed);
    uint64_t version() const { return version_; }

    // The picture file (PNG or WebP) these pixels were decoded from (LoadPictureFile and TextureFromPicture keep it). Until
    // anything reads or writes the pixels through the calls above, the texture lets them go once
    // the GPU has them, and decodes them again when they are next asked for: a texture that is
    // only drawn costs its GPU copy and its file's bytes, not a second full-size copy.
    void KeepFileSource(std::vector<std::byte> file);
    // For a picture made in memory that nothing reads again (a text run, a finished layer): once
    // the GPU has it, the CPU copy goes. Reading or changing the pixels after that logs an error
    // and starts from transparent pixels, never the ones of before; the GPU copy stays as it was
    // until the next Apply().
    void LetPixelsGoAfterUpload() { drawOnly = true; }
    // False while the pixels are let go (for tests).
    bool pixelsHeld() const { return !released; }

private:
    friend class GraphicsDevice;
    // GPU side, kept by the graphics device; a handle from an earlier device counts as none.
    struct GpuState {
        unsigned handle = 0;
        uint64_t device = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
        FilterMode filter = FilterMode::Bilinear;
        WrapMode wrap = WrapMode::Clamp;
        bool opaque = false;  // every uploaded texel has alpha 255
    } gpu;
    // Called before the pixels are handed out or changed: they are back, and stay. Inline: pixel
    // loops call it per pixel, and it is nearly always a test of an empty vector.
    void Seen() const {
        if (released || !fileSource.empty()) KeepPixels();
    }
    void KeepPixels() const;
    void Restore() const;
    // For the graphics device: whether drawing it now decodes its PNG first.
    bool DecodesWhenDrawn() const { return released && !fileSource.empty(); }
    // For the graphics device: the pixels to upload, and letting them go after the upload.
    std::span<const Color32> PixelsToUpload() const;
    void ReleaseRestorablePixels();

    int width_ = 1;
    int height_ = 1;
    mutable std::vector<Color32> pixels;
    // Non-empty only while the pixels equal this file's picture and nothing outside has seen them.
    mutable std::vector<std::byte> fileSource;
    mutable bool released = false;  // pixels let go; fileSource holds them, unless drawOnly
    mutable bool drawOnly = false;
    int reduceStep = 1;  // fileSource holds the picture this many times larger on each side
    uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture2D>;

}  // namespace engine
