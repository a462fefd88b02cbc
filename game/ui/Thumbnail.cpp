#include "game/ui/Thumbnail.h"

#include "engine/io/Files.h"
#include "engine/render/ImageTexture.h"
#include "engine/render/Png.h"

#include <filesystem>
#include <string>

namespace game {

engine::SpritePtr Thumbnail(const engine::TexturePtr& full, int step) {
    if (!full) return nullptr;
    static_assert(sizeof(engine::Color32) == 4);
    const auto pixels = full->GetPixels32();
    const std::span<const std::uint8_t> rgba(reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * 4);
    engine::SpritePtr small = engine::SpriteFromImage(engine::ReduceImage(rgba, full->width(), full->height(), step));
    // A button's picture is only drawn: once the GPU has it, its CPU copy goes.
    if (small) small->texture->LetPixelsGoAfterUpload();
    return small;
}

engine::SpritePtr LoadThumbnail(std::string_view path, int step) {
    if (path.empty() || path.find("..") != std::string_view::npos) return nullptr;
    // Reduced when first drawn: a button on a panel not yet shown holds only its picture's file bytes.
    // Where the file is larger than the reduced pixels (a full-screen picture made small), those are
    // made now instead and the file goes; once uploaded, they go too.
    const std::string file = engine::Folders::assetPicture(path);
    engine::TexturePtr small = engine::LoadPictureFileWhenNeeded(file, nullptr, step);
    if (!small) return nullptr;
    small->name = std::string(path);
    std::error_code error;
    const std::uintmax_t fileBytes = std::filesystem::file_size(file, error);
    if (!error && fileBytes > static_cast<std::uintmax_t>(small->width()) * small->height() * 4) {
        (void)small->GetPixels32();
        small->LetPixelsGoAfterUpload();
    }
    return engine::Sprite::Create(small);
}

}  // namespace game
