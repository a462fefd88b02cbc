/*
 * Moves a picture between three states: pixels held in memory, only an encoded file held, or
 * nothing held on the CPU after an upload. Accessors go through Seen(), which brings the pixels
 * back and drops the file for good, since the caller may change them. The upload path takes
 * PixelsToUpload() instead, which decodes but keeps the file, so ReleaseRestorablePixels() can
 * empty the pixels again. Writing pixels does not change the version; Apply() does, and it also
 * uploads when a device is current.
 */
#include "engine/render/Texture2D.h"

#include "engine/io/Image.h"
#include "engine/io/Log.h"
#include "engine/render/GraphicsDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Both modes yield an index in 0..size-1, which GetPixel32 relies on. With size 4, Repeat maps -1
// to 3 and 5 to 1, while Clamp maps them to 0 and 3. The remainder of a negative number is
// negative in C++, hence the added size.
int WrapCoordinate(int v, int size, WrapMode mode) {
    if (mode == WrapMode::Repeat) {
        const int m = v % size;
        return m < 0 ? m + size : m;
    }
    return std::clamp(v, 0, size - 1);
}

}  // namespace

Texture2D::Texture2D(int width, int height) { Reinitialize(width, height); }

Texture2D::~Texture2D() {
    if (gpu.handle)
        if (GraphicsDevice* device = GraphicsDevice::current()) device->ReleaseTexture(*this);
}

// A source whose count differs from the clamped size leaves the texture transparent: empty
// silently, otherwise with the error SetPixels32 logs.
std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, std::span<const Color32> source) {
    const int w = std::max(1, width), h = std::max(1, height);
    if (source.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) {
        auto texture = std::make_shared<Texture2D>(width, height);
        if (!source.empty()) texture->SetPixels32(source);
        return texture;
    }
    // The pixels are copied straight in, not cleared first.
    auto texture = std::make_shared<Texture2D>(1, 1);
    texture->width_ = w;
    texture->height_ = h;
    texture->pixels.assign(source.begin(), source.end());
    ++texture->version_;
    return texture;
}

// An empty file gives a held 1x1 transparent texture, whatever size was asked for.
std::shared_ptr<Texture2D> Texture2D::FromFileWhenNeeded(int width, int height, std::vector<std::byte> file, int reduceStep) {
    auto texture = std::make_shared<Texture2D>(1, 1);
    if (file.empty()) return texture;
    texture->width_ = std::max(1, width);
    texture->height_ = std::max(1, height);
    // Swapping with a temporary frees the memory, where clear() would keep the capacity.
    std::vector<Color32>().swap(texture->pixels);
    texture->fileSource = std::move(file);
    texture->reduceStep = std::max(1, reduceStep);
    texture->released = true;
    ++texture->version_;
    return texture;
}

void Texture2D::Reinitialize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    // The old file no longer describes the pixels; left in place, a later release would bring the
    // old picture back.
    std::vector<std::byte>().swap(fileSource);
    released = false;
    drawOnly = false;
    reduceStep = 1;
    pixels.assign(static_cast<size_t>(width_) * height_, Color32{});
    ++version_;
}

void Texture2D::KeepFileSource(std::vector<std::byte> file) {
    // Pixels already let go must return before their old source is replaced.
    Seen();
    fileSource = std::move(file);
    reduceStep = 1;
}

// Leaves the file in place, so the pixels can be let go and decoded again. Whether or not decoding
// works, it ends with width x height pixels held.
void Texture2D::Restore() const {
    std::string error;
    bool ok = false;
    if (reduceStep > 1) {
        std::optional<PixelImage> full = DecodeImage(fileSource, &error);
        if (full) {
            const PixelImage small = ReduceImage(full->pixels, full->width, full->height, reduceStep);
            // The copy below takes its length from the reduced image, so the sizes must match
            // before it runs.
            ok = small.width == width_ && small.height == height_;
            if (ok) {
                pixels.resize(static_cast<size_t>(width_) * height_);
                std::memcpy(pixels.data(), small.pixels.data(), small.pixels.size());
            } else {
                error = "its size differs from the header's";
            }
        }
    } else {
        ok = DecodeImageInto(fileSource, [&](int w, int h) -> std::uint8_t* {
            // Refusing a buffer keeps a picture of another size from being written into this one.
            if (w != width_ || h != height_) return nullptr;
            pixels.resize(static_cast<size_t>(w) * h);
            return reinterpret_cast<std::uint8_t*>(pixels.data());
        }, &error);
    }
    if (!ok) {
        // Bytes whose header read well but whose rows do not decode: the texture reads transparent.
        LogError("Texture2D '{}': its pixels could not be decoded: {}", name, error);
        pixels.assign(static_cast<size_t>(width_) * height_, Color32{});
    }
    released = false;
}

// After this the pixels are the only copy and may be edited freely; with the file gone,
// ReleaseRestorablePixels() leaves them alone unless the texture is draw-only.
void Texture2D::KeepPixels() const {
    if (released && fileSource.empty()) {
        LogError("Texture2D '{}': its pixels were let go once the GPU had them; they read as transparent now", name);
        pixels.assign(static_cast<size_t>(width_) * height_, Color32{});
        released = false;
        drawOnly = false;
    }
    if (released) Restore();
    std::vector<std::byte>().swap(fileSource);
}

std::span<const Color32> Texture2D::PixelsToUpload() const {
    if (released && fileSource.empty()) KeepPixels();  // a new device: the GPU copy is gone too
    if (released) Restore();
    return pixels;
}

void Texture2D::ReleaseRestorablePixels() {
    // Lets go only what a file can restore or what was declared draw-only.
    if ((fileSource.empty() && !drawOnly) || released) return;
    std::vector<Color32>().swap(pixels);
    released = true;
}

std::span<const Color32> Texture2D::GetPixels32() const {
    Seen();
    return pixels;
}

// The span points into the pixel vector, so it must not be used after Reinitialize() or once the
// pixels are let go.
std::span<Color32> Texture2D::PixelData() {
    Seen();
    return pixels;
}

void Texture2D::Fill(Color32 color) {
    Seen();
    std::fill(pixels.begin(), pixels.end(), color);
}

void Texture2D::SetPixels32(std::span<const Color32> source) {
    // Must come before the size check, because pixels that were let go have size 0.
    Seen();
    if (source.size() != pixels.size()) {
        LogError("Texture2D '{}': SetPixels32 got {} pixels for a {}x{} texture", name, source.size(), width_, height_);
        return;
    }
    std::copy(source.begin(), source.end(), pixels.begin());
}

std::vector<Color> Texture2D::GetPixels() const {
    Seen();
    std::vector<Color> out(pixels.size());
    std::transform(pixels.begin(), pixels.end(), out.begin(), [](Color32 c) { return c.ToColor(); });
    return out;
}

void Texture2D::SetPixels(std::span<const Color> source) {
    Seen();
    if (source.size() != pixels.size()) {
        LogError("Texture2D '{}': SetPixels got {} pixels for a {}x{} texture", name, source.size(), width_, height_);
        return;
    }
    std::transform(source.begin(), source.end(), pixels.begin(), [](Color c) { return Color32::From(c); });
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    Seen();
    x = WrapCoordinate(x, width_, wrapMode);
    y = WrapCoordinate(y, height_, wrapMode);
    return pixels[static_cast<size_t>(y) * width_ + x];
}

void Texture2D::SetPixel(int x, int y, Color color) { SetPixel32(x, y, Color32::From(color)); }

void Texture2D::SetPixel32(int x, int y, Color32 color) {
    Seen();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels[static_cast<size_t>(y) * width_ + x] = color;
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Texel centres sit at half-integer coordinates, as on the GPU.
    const float fx = u * width_ - 0.5f;
    // With width 4, u = 0.5 gives fx = 1.5, so texels 1 and 2 are mixed equally. At u = 0, fx =
    // -0.5 reaches texel -1, which the wrap mode turns into 0 or 3.
    const float fy = v * height_ - 0.5f;
    if (filterMode == FilterMode::Point)
        return GetPixel(static_cast<int>(std::floor(fx + 0.5f)), static_cast<int>(std::floor(fy + 0.5f)));
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0;
    const float ty = fy - y0;
    const Color bottom = Color::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const Color top = Color::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::Lerp(bottom, top, ty);
}

bool Texture2D::ReadPixels(Rect source, int destX, int destY) {
    GraphicsDevice* device = GraphicsDevice::current();
    if (!device) {
        LogError("Texture2D '{}': ReadPixels needs a graphics device and there is none", name);
        return false;
    }
    const int w = static_cast<int>(source.width);
    const int h = static_cast<int>(source.height);
    // Width and height were truncated to whole pixels, so 0.9 counts as empty. In a texture 8
    // wide, 3 columns fit at destX 5, but 4 do not.
    if (w <= 0 || h <= 0 || destX < 0 || destY < 0 || destX + w > width_ || destY + h > height_) {
        LogError("Texture2D '{}': ReadPixels of {}x{} at ({}, {}) does not fit a {}x{} texture", name, w, h, destX,
                 destY, width_, height_);
        return false;
    }
    // Restoring can reallocate the vector, so this precedes taking its data pointer; a rejected
    // call never gets here and keeps the file.
    Seen();
    return device->ReadPixels(static_cast<int>(source.x), static_cast<int>(source.y), w, h, pixels.data(), width_,
                              destX, destY);
}

void Texture2D::Apply() {
    ++version_;
    if (GraphicsDevice* device = GraphicsDevice::current()) device->Upload(*this);
}

// Pixels changed outside the rectangle since the last upload are not covered by this call.
void Texture2D::Apply(RectInt changed) {
    ++version_;
    if (GraphicsDevice* device = GraphicsDevice::current()) device->Upload(*this, &changed);
}

}  // namespace engine
