#pragma once
// The files of the gallery folder and their pictures, away from any scene: listing in the order
// the gallery shows them, and reading one file into a picture (on a worker thread).
#include "engine/io/Image.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Files larger than this are not read: no saved design comes near it.
constexpr std::uintmax_t MAX_GALLERY_FILE_BYTES = 64u << 20;

// yyyyMMddHHmmss from a name in the saving pattern "dd-MM-yy-HH-mm-ss" (any extension), years
// 2000-2099; none for any other name.
std::optional<std::int64_t> SavedTimeKey(std::string_view fileName);

// Full paths of the folder's files, newest first: by the time in the name, else by the file's last
// write. Names starting with "." are saves still being written and are left out, as are folders.
// A folder that cannot be read gives no files and the reason in `error`.
std::vector<std::string> ListGalleryFiles(const std::string& folder, std::string* error = nullptr);

struct GalleryPicture {
    std::optional<engine::PixelImage> image;
    std::string error;  // why there is no image
    // A film (an animated picture): its file, for the full-size read only; `image` is its first frame.
    std::vector<std::byte> film;
};

// Reads and decodes the file at `path`. With `maxWidth` and `maxHeight` above 0 the picture is
// reduced by whole blocks until it fits them (a thumbnail); otherwise it stays full size. A film
// gives its first frame.
GalleryPicture ReadGalleryPicture(const std::string& path, int maxWidth = 0, int maxHeight = 0);

}  // namespace game
