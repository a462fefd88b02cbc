/*
 * Opens a zip bundle from memory or from a file, checks it against its manifest and then serves
 * its PNG sprites by name. Both ways of opening only prepare a libzip source and hand it to one
 * shared routine, which fills the name and size lists before anyone else can see the bundle. Those
 * lists do not change afterwards and are read without the lock, while the archive handle and its
 * bytes are used under the mutex, because a worker may be reading when the bundle is unloaded.
 * Unloading ends reads but leaves the names and sizes answerable.
 */
#include "engine/net/ContentBundle.h"

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Log.h"

#include <zip.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include <unistd.h>

namespace engine {
namespace {

constexpr zip_uint64_t MAX_MANIFEST_BYTES = 1u << 20;
constexpr zip_uint64_t MAX_SPRITE_BYTES = 64u << 20;
// 8 bytes of signature and 25 of IHDR (length 4, type 4, data 13, CRC 4).
constexpr zip_uint64_t PNG_HEADER_BYTES = 33;  // signature and IHDR chunk

// Reads one entry whole; the size in the archive is checked against `limit` before allocating.
std::optional<std::vector<std::byte>> ReadEntry(zip* archive, const std::string& entry, zip_uint64_t limit, std::string* error) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive, entry.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        if (error) *error = fmt::format("\"{}\" is not in the bundle", entry);
        return std::nullopt;
    }
    // This is the unpacked size, so an entry that is small in the archive but inflates past the
    // limit is refused too.
    if (stat.size > limit) {
        if (error) *error = fmt::format("\"{}\" is {} bytes, more than the {} allowed", entry, stat.size, limit);
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen(archive, entry.c_str(), 0);
    if (!file) {
        if (error) *error = fmt::format("\"{}\" cannot be opened: {}", entry, zip_strerror(archive));
        return std::nullopt;
    }
    std::vector<std::byte> data(stat.size);
    const zip_int64_t read = zip_fread(file, data.data(), stat.size);
    // Doubles as the failure flag. The text is copied out of libzip before zip_fclose, since the
    // handle that holds it is gone afterwards, and the entry is closed in one place for every
    // outcome.
    std::string problem;
    if (read < 0) problem = zip_file_strerror(file);
    else if (static_cast<zip_uint64_t>(read) != stat.size) problem = fmt::format("only {} of {} bytes could be read", read, stat.size);
    else {
        // Reading one byte more makes libzip check the entry's CRC and catch a longer stream.
        char extra;
        if (zip_fread(file, &extra, 1) != 0) problem = zip_file_strerror(file);
    }
    zip_fclose(file);
    if (!problem.empty()) {
        if (error) *error = fmt::format("\"{}\" is damaged: {}", entry, problem);
        return std::nullopt;
    }
    return data;
}

// The size in a sprite's header, against the limits of a download.
std::optional<ImageSize> ReadSpriteSize(zip* archive, const std::string& entry, std::string* error) {
    // Only the header is unpacked, so the entry's CRC is not checked here: damage further into the
    // picture passes opening and shows up when ReadPng reads the whole entry.
    zip_file_t* file = zip_fopen(archive, entry.c_str(), 0);
    if (!file) {
        if (error) *error = fmt::format("\"{}\" cannot be opened: {}", entry, zip_strerror(archive));
        return std::nullopt;
    }
    std::byte head[PNG_HEADER_BYTES];
    const zip_int64_t read = zip_fread(file, head, sizeof head);
    zip_fclose(file);
    std::string problem;
    // A negative count must not reach the cast, where it would become a huge span. A short read
    // gives a span of just the bytes that came.
    const auto size = read > 0 ? ReadPngSize(std::span(head, static_cast<std::size_t>(read)), &problem) : std::nullopt;
    if (!size) {
        if (error) *error = fmt::format("\"{}\" is not a picture: {}", entry, read > 0 ? problem : "it is empty or unreadable");
        return std::nullopt;
    }
    // Either side alone can refuse the picture: 2048 × 2048 passes, 2049 × 1 does not.
    if (size->width > MAX_DOWNLOADED_PICTURE_SIDE || size->height > MAX_DOWNLOADED_PICTURE_SIDE) {
        if (error)
            *error = fmt::format("\"{}\" is {} × {}, larger than the {} a side allowed", entry, size->width, size->height,
                                 MAX_DOWNLOADED_PICTURE_SIDE);
        return std::nullopt;
    }
    return size;
}

}  // namespace

// The data moves into the bundle before libzip sees it, because the source reads straight from
// that buffer. The 0 passed as the free flag leaves ownership with the bundle, so `bytes` must
// stay unchanged until the archive is discarded.
ContentBundle::OpenResult ContentBundle::OpenFromMemory(std::vector<std::byte> data) {
    std::shared_ptr<ContentBundle> bundle(new ContentBundle());
    bundle->bytes = std::move(data);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bundle->bytes.data(), bundle->bytes.size(), 0, &error);
    if (!source) {
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        return {nullptr, "bundle: " + text};
    }
    return Open(std::move(bundle), source);
}

// Ownership climbs step by step, from descriptor to stdio stream to libzip source to archive, and
// each failure releases just the level reached so far. Once fdopen succeeds, fclose closes the
// descriptor as well, so it must not be closed separately.
ContentBundle::OpenResult ContentBundle::OpenFromFile(const std::filesystem::path& path) {
    std::uint64_t size = 0;
    std::string problem;
    const int fd = OpenRegularFile(path, &size, &problem);
    if (fd < 0) return {nullptr, "bundle file: " + problem};
    if (size > MAX_BUNDLE_FILE_BYTES) {
        ::close(fd);
        return {nullptr, fmt::format("bundle file {} is {} bytes, more than the {} allowed", path.string(), size, MAX_BUNDLE_FILE_BYTES)};
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        ::close(fd);
        return {nullptr, fmt::format("bundle file {} cannot be opened: {}", path.string(), std::strerror(errno))};
    }
    zip_error_t error;
    zip_error_init(&error);
    // The source owns the stream from here; the archive reads entries from it as they are asked for.
    zip_source_t* source = zip_source_filep_create(file, 0, -1, &error);
    if (!source) {
        std::fclose(file);
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        return {nullptr, "bundle: " + text};
    }
    zip_error_fini(&error);
    return Open(std::shared_ptr<ContentBundle>(new ContentBundle()), source);
}

// Takes over `source` whatever happens: a successful open gives it to the archive, a failed one
// frees it here. The later failures simply return, which drops the last reference to the bundle,
// and its destructor discards the archive. No lock is taken, since no other thread can hold the
// bundle yet.
ContentBundle::OpenResult ContentBundle::Open(std::shared_ptr<ContentBundle> bundle, zip_source* source) {
    zip_error_t error;
    zip_error_init(&error);
    bundle->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!bundle->archive) {
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        // A failed zip_open_from_source leaves the source with the caller. After a success,
        // freeing it here would release it twice.
        zip_source_free(source);
        return {nullptr, "bundle is not a readable archive: " + text};
    }
    zip_error_fini(&error);

    // A manifest within the limit cannot list more entries than this; libzip has the directory already.
    const zip_int64_t entries = zip_get_num_entries(bundle->archive, 0);
    // The extra one is the manifest itself: 512 sprites and the manifest make 513 entries, and 514
    // are refused.
    if (entries > static_cast<zip_int64_t>(MAX_BUNDLE_ASSETS) + 1)
        return {nullptr, fmt::format("bundle holds {} entries, more than the {} assets allowed", entries, MAX_BUNDLE_ASSETS)};

    std::string problem;
    auto manifestBytes = ReadEntry(bundle->archive, std::string(BUNDLE_MANIFEST), MAX_MANIFEST_BYTES, &problem);
    if (!manifestBytes) return {nullptr, "bundle manifest: " + problem};
    std::string parseError;
    auto manifest = ParseJson(std::string_view(reinterpret_cast<const char*>(manifestBytes->data()), manifestBytes->size()), &parseError);
    if (!manifest) return {nullptr, "bundle manifest is not JSON: " + parseError};
    JsonProblems problems;
    const JsonField top(*manifest, problems);
    // The field reads below report into `problems`, so one lambda serves each read that comes back
    // empty.
    const auto failure = [&] { return OpenResult{nullptr, problems.First("bundle manifest")}; };
    const std::optional<std::int64_t> format = top["format"].Integer();
    if (!format) return failure();
    if (*format != BUNDLE_FORMAT) return {nullptr, fmt::format("bundle manifest: format: must be {}, found {}", BUNDLE_FORMAT, *format)};
    const std::optional<std::size_t> count = top["assets"].Array(MAX_BUNDLE_ASSETS);
    if (!count) return failure();
    const std::optional<std::int64_t> declared = top["assetCount"].Integer();
    if (!declared) return failure();
    // With three names listed, an assetCount of 2 or 4 is refused, so a list that was cut or
    // extended does not pass unnoticed.
    if (*declared != static_cast<std::int64_t>(*count))
        return {nullptr, fmt::format("bundle manifest: assetCount: must be {}, the number of assets listed", *count)};
    std::set<std::string> seen;
    std::uint64_t pixels = 0;
    for (std::size_t i = 0; i < *count; ++i) {
        std::optional<std::string> name = top["assets"][i].String();
        if (!name) return failure();
        // The unsigned parameter makes bytes of 0x80 and above compare as large values and fail.
        // "4" passes; "a b" and "a/b" do not. An empty name would pass all_of, so it is tested
        // separately below.
        const bool plain = std::all_of(name->begin(), name->end(), [](unsigned char c) {
            return c > ' ' && c < 0x7F && c != '"' && c != '/' && c != '\\';
        });
        if (name->empty() || name->size() > MAX_ASSET_NAME_BYTES || !plain)
            return {nullptr, fmt::format("bundle manifest: assets[{}]: must be a non-empty name of at most {} plain characters, found {}", i,
                                         MAX_ASSET_NAME_BYTES, Quoted(*name))};
        // Lookups by name stop at the first match, so a second asset of the same name could never
        // be reached.
        if (!seen.insert(*name).second) return {nullptr, fmt::format("bundle manifest: asset \"{}\" is listed twice", *name)};
        if (zip_name_locate(bundle->archive, (*name + ".png").c_str(), 0) < 0)
            return {nullptr, fmt::format("bundle manifest lists \"{}\" but the bundle has no \"{}.png\"", *name, *name)};
        const std::optional<ImageSize> size = ReadSpriteSize(bundle->archive, *name + ".png", &problem);
        if (!size) return {nullptr, "bundle: " + problem};
        // Summed in 64 bits after the side check, so it cannot overflow. 64 pictures of 2048 ×
        // 2048 come to 268435456 pixels, exactly the limit, and one more picture of any size is
        // refused.
        pixels += static_cast<std::uint64_t>(size->width) * static_cast<std::uint64_t>(size->height);
        if (pixels > MAX_BUNDLE_PIXELS)
            return {nullptr, fmt::format("bundle pictures hold more than the {} pixels allowed", MAX_BUNDLE_PIXELS)};
        // The two lists grow together, because SpriteSize uses an index found in the names to read
        // the sizes.
        bundle->assetNames.push_back(std::move(*name));
        bundle->assetSizes.push_back(*size);
    }
    return {bundle, {}};
}

ContentBundle::~ContentBundle() { Unload(); }

// Answers from the manifest's names alone, so it stays true after Unload, when ReadPng for the
// same name fails.
bool ContentBundle::Contains(std::string_view name) const {
    for (const std::string& asset : assetNames)
        if (asset == name) return true;
    return false;
}

std::optional<ImageSize> ContentBundle::SpriteSize(std::string_view name) const {
    for (std::size_t i = 0; i < assetNames.size(); ++i)
        if (assetNames[i] == name) return assetSizes[i];
    return std::nullopt;
}

// The answer can be out of date as soon as the lock is released; a caller that needs the data
// should rely on the result of ReadPng.
bool ContentBundle::isLoaded() const {
    std::lock_guard lock(mutex);
    return archive != nullptr;
}

std::optional<std::vector<std::byte>> ContentBundle::ReadPng(std::string_view name, std::string* error) const {
    if (!Contains(name)) {
        if (error) *error = fmt::format("the bundle has no sprite \"{}\"", name);
        return std::nullopt;
    }
    // Held for the whole read, so reads of one bundle take turns and Unload waits for the one in
    // progress. `archive` is tested under the same lock, because an Unload may have come first.
    std::lock_guard lock(mutex);
    if (!archive) {
        if (error) *error = fmt::format("sprite \"{}\": the bundle was unloaded", name);
        return std::nullopt;
    }
    return ReadEntry(archive, std::string(name) + ".png", MAX_SPRITE_BYTES, error);
}

// Decoding works on ReadPng's own copy, outside the lock, so several threads can decode sprites of
// one bundle at once.
std::optional<PixelImage> ContentBundle::LoadSprite(std::string_view name, std::string* error) const {
    const std::optional<std::vector<std::byte>> png = ReadPng(name, error);
    if (!png) return std::nullopt;
    std::string problem;
    // ReadEntry has checked the entry's CRC over these very bytes.
    auto image = DecodePng(*png, &problem, PngChecks::CoveredByContainer);
    // A failed read has already written its reason through ReadPng; this covers the decode only.
    if (!image && error) *error = fmt::format("sprite \"{}\": {}", name, problem);
    return image;
}

// The job holds a reference to the bundle, so the caller may drop its own while the sprite loads.
// An Unload that gets in first makes the request end with an error. An unknown name also ends it
// normally: done, with no picture.
std::shared_ptr<SpriteLoadRequest> ContentBundle::LoadSpriteAsync(std::string name, BackgroundWorker& worker) {
    auto request = std::make_shared<SpriteLoadRequest>();
    request->spriteName = std::move(name);
    auto self = shared_from_this();
    // The worker fills this pair, and the second function moves it into the request on the main
    // thread. Code there can therefore poll isDone and image without a lock.
    auto result = std::make_shared<std::pair<std::optional<PixelImage>, std::string>>();
    worker.Run([self, request, result] { result->first = self->LoadSprite(request->spriteName, &result->second); },
               [request, result] {
                   request->picture = std::move(result->first);
                   request->problem = std::move(result->second);
                   request->done = true;
               });
    return request;
}

// Can be called more than once, and the destructor calls it again: a null archive is skipped and
// empty bytes stay empty.
void ContentBundle::Unload() {
    std::lock_guard lock(mutex);
    // Must come before the bytes are freed, as an archive opened from memory still points into
    // them. For one opened from a file, this also closes the file.
    if (archive) zip_discard(archive);  // read-only: nothing to write back
    archive = nullptr;
    bytes.clear();
    // clear alone would keep the capacity, which can be the size of the whole bundle.
    bytes.shrink_to_fit();
}

}  // namespace engine
