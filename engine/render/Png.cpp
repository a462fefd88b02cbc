/*
 * Moves pictures between files, bytes and textures. The EncodePng overloads narrow a texture to
 * its pixels, and those to raw bytes for the codec. Loading reads a file up to a size cap, then
 * either decodes it or reads only its header and leaves the pixels for later; both ways name the
 * texture after the file, without its extension.
 */
#include "engine/render/Png.h"

#include "engine/io/Files.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace engine {
std::vector<std::byte> EncodePng(std::span<const Color32> pixels, int width, int height, const PngOptions& options, std::string* error) {
    static_assert(sizeof(Color32) == 4);
    return EncodePng(std::span(reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * 4), width, height, options, error);
}

std::vector<std::byte> EncodePng(const Texture2D& texture, const PngOptions& options, std::string* error) {
    return EncodePng(texture.GetPixels32(), texture.width(), texture.height(), options, error);
}

TexturePtr TextureFromPicture(std::span<const std::byte> data, std::string* error) {
    TexturePtr texture;
    // The texture is made inside the callback, once the size is known, so the pixels are decoded
    // straight into it. If decoding fails after that, the null return drops the partly filled
    // texture.
    const bool ok = DecodeImageInto(data, [&](int w, int h) {
        texture = std::make_shared<Texture2D>(w, h);
        return reinterpret_cast<std::uint8_t*>(texture->PixelData().data());
    }, error);
    if (!ok) return nullptr;
    texture->KeepFileSource(std::vector<std::byte>(data.begin(), data.end()));
    return texture;
}

TexturePtr LoadPictureFile(const std::filesystem::path& path, std::string* error) {
    std::string reason;
    auto bytes = ReadBinaryFile(path, MAX_PICTURE_FILE_BYTES, &reason);
    if (!bytes) {
        FailWith(error, reason);
        return nullptr;
    }
    TexturePtr texture = TextureFromPicture(*bytes, &reason);
    if (!texture) {
        FailWith(error, path.string() + ": " + reason);
        return nullptr;
    }
    texture->name = path.stem().string();
    return texture;
}

TexturePtr LoadPictureFileWhenNeeded(const std::filesystem::path& path, std::string* error, int reduceStep) {
    std::string reason;
    auto bytes = ReadBinaryFile(path, MAX_PICTURE_FILE_BYTES, &reason);
    if (!bytes) {
        FailWith(error, reason);
        return nullptr;
    }
    const std::optional<ImageSize> size = ReadImageSize(*bytes, &reason);
    if (!size) {
        FailWith(error, path.string() + ": " + reason);
        return nullptr;
    }
    // A step of 0 would divide by zero. With step 4, a 1001×3 picture becomes 250×1: 3 / 4 gives
    // 0, which is raised to 1.
    reduceStep = std::max(1, reduceStep);  // the reduced size as ReduceImage gives it
    TexturePtr texture = Texture2D::FromFileWhenNeeded(std::max(1, size->width / reduceStep), std::max(1, size->height / reduceStep),
                                                      std::move(*bytes), reduceStep);
    texture->name = path.stem().string();
    return texture;
}

bool SavePngFile(const std::filesystem::path& path, const Texture2D& texture, std::string* error, const PngOptions& options) {
    std::vector<std::byte> png = EncodePng(texture, options, error);
    // An empty result is a failed encode; returning here leaves a file already at `path` as it
    // was.
    if (png.empty()) return false;
    return WriteFileAtomic(path, std::span<const std::byte>(png), error);
}

}  // namespace engine
