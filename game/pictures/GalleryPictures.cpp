/*
 * Lists the picture files of a folder in display order and decodes one file at a time into memory.
 * Listing gives each file a single number, taken from its name or else from its last write, so
 * that both kinds sort together. Reading moves from cheap checks to costly work: open and size,
 * then the bytes, the decode and the reduction. No state is kept between calls, and a failed read
 * comes back as text in the result.
 */
#include "game/pictures/GalleryPictures.h"

#include "engine/io/AnimatedWebp.h"
#include "engine/io/Compat.h"
#include "engine/io/Files.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <exception>
#include <filesystem>
#include <unistd.h>

namespace game {
namespace {

namespace fs = std::filesystem;

std::optional<int> TwoDigits(std::string_view text, std::size_t at) {
    if (at + 2 > text.size()) return std::nullopt;
    const char a = text[at], b = text[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return std::nullopt;
    return (a - '0') * 10 + (b - '0');
}

// Packs the fields as decimal digits, largest unit first, so comparing two keys compares two
// times: 2024, 3, 5, 14, 30, 9 becomes 20240305143009. That is far beyond 32 bits, hence the cast
// before the first multiplication.
std::int64_t Key(int year, int month, int day, int hour, int minute, int second) {
    return ((((static_cast<std::int64_t>(year) * 100 + month) * 100 + day) * 100 + hour) * 100 + minute) * 100 + second;
}

// The local time of the last write, in the same form as the names' key.
std::int64_t LastWriteKey(const fs::path& path) {
    std::error_code ec;
    const auto written = fs::last_write_time(path, ec);
    // 0 is below any key a name can give, so a file whose time is unknown goes to the end of the
    // list.
    if (ec) return 0;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(engine::compat::ToSystemTime(written));
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    return Key(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

}  // namespace

std::optional<std::int64_t> SavedTimeKey(std::string_view fileName) {
    // dd-MM-yy-HH-mm-ss: six fields of two digits at 0, 3, … 15, dashes between them.
    constexpr std::size_t FIELDS = 6, STEM = FIELDS * 3 - 1;
    // The time must end the name or be followed by a dot: "05-03-24-14-30-09.png" passes, while
    // "05-03-24-14-30-09 (1).png" has a space at position 17 and is dated by its last write.
    if (fileName.size() < STEM || (fileName.size() > STEM && fileName[STEM] != '.')) return std::nullopt;
    int field[FIELDS];
    for (std::size_t i = 0; i < FIELDS; ++i) {
        const auto value = TwoDigits(fileName, i * 3);
        if (!value || (i + 1 < FIELDS && fileName[i * 3 + 2] != '-')) return std::nullopt;
        field[i] = *value;
    }
    const int day = field[0], month = field[1], year = 2000 + field[2], hour = field[3], minute = field[4], second = field[5];
    if (day < 1 || day > 31 || month < 1 || month > 12 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return Key(year, month, day, hour, minute, second);
}

std::vector<std::string> ListGalleryFiles(const std::string& folder, std::string* error) {
    struct Entry {
        std::int64_t key;
        std::string name;
    };
    std::vector<Entry> entries;
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Kept apart from `ec`, which ends the loop: a file whose type cannot be read is skipped
        // and the listing goes on.
        std::error_code typeError;
        if (name.empty() || name.front() == '.' || !it->is_regular_file(typeError)) continue;
        const auto key = SavedTimeKey(name);
        entries.push_back({key ? *key : LastWriteKey(it->path()), name});
    }
    if (ec && error) *error = ec.message();
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // Equal keys fall back to the name, so files of the same second keep one order from one
        // listing to the next; std::sort alone promises none.
        return a.key != b.key ? a.key > b.key : a.name > b.name;
    });
    std::vector<std::string> paths;
    paths.reserve(entries.size());
    // The folder path ends with its separator.
    for (const Entry& e : entries) paths.push_back(folder + e.name);
    return paths;
}

GalleryPicture ReadGalleryPicture(const std::string& path, int maxWidth, int maxHeight) {
    GalleryPicture out;
    try {
        std::uint64_t size = 0;
        std::string why;
        const int fd = engine::OpenRegularFile(path, &size, &why);
        if (fd < 0) {
            out.error = "cannot be read: " + why;
            return out;
        }
        ::close(fd);
        if (size > MAX_GALLERY_FILE_BYTES) {
            out.error = "is too large to be a saved picture (" + std::to_string(size) + " bytes)";
            return out;
        }
        auto bytes = engine::ReadBinaryFile(path, MAX_GALLERY_FILE_BYTES, &why);
        if (!bytes) {
            out.error = "cannot be read: " + why;
            return out;
        }
        std::string problem;
        std::optional<engine::PixelImage> image;
        if (engine::IsAnimatedWebp(*bytes)) {
            if (auto first = engine::DecodeAnimatedWebp(*bytes, &problem, 1)) image = std::move(first->frames.front());
            // The bytes are moved out only once the decoder is done with them, and only if a first
            // frame came out.
            if (image && (maxWidth <= 0 || maxHeight <= 0)) out.film = std::move(*bytes);
        } else {
            image = engine::DecodePng(*bytes, &problem);
        }
        if (!image) {
            out.error = "is not a picture: " + problem;
            return out;
        }
        if (maxWidth > 0 && maxHeight > 0) {
            // Both divisions round up and the larger wins, so both sides fit. For limits of 360 ×
            // 640, 1080 × 1920 gives step 3, and 1081 × 1920 gives 4. A picture that already fits
            // gives 1 and is left as it is.
            const int step = std::max((image->width + maxWidth - 1) / maxWidth, (image->height + maxHeight - 1) / maxHeight);
            if (step > 1) image = engine::ReduceImage(image->pixels, image->width, image->height, step);
        }
        out.image = std::move(image);
    } catch (const std::exception& e) {
        // Out of memory for a picture within the limits: no picture, the gallery goes on.
        out.error = std::string("could not be decoded: ") + e.what();
    }
    return out;
}

}  // namespace game
