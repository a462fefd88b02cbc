/*
 * Turns PNG pictures into the zip archive that ContentBundle opens. EncodeForBundle re-encodes a
 * single picture and is separate from BuildBundle, which stores the PNG bytes it is given without
 * decoding them. BuildBundle checks the names, writes the manifest and then the pictures into a
 * libzip memory source, closes the archive to produce the bytes, and reads them back from that
 * source.
 */
#include "engine/net/BundleWriter.h"

#include "engine/io/Image.h"
#include "engine/io/Json.h"
#include "engine/net/ContentBundle.h"

#include <zip.h>

#include <fmt/format.h>

#include <set>

namespace engine {

std::optional<std::vector<std::byte>> EncodeForBundle(std::span<const std::byte> png, std::string* error) {
    std::string problem;
    const std::optional<PixelImage> image = DecodePng(png, &problem);
    if (!image) {
        if (error) *error = "not a usable PNG: " + problem;
        return std::nullopt;
    }
    std::vector<std::byte> encoded = EncodePng(*image, PngOptions{.compressionLevel = 6, .filterRows = false, .dropOpaqueAlpha = true}, &problem);
    if (encoded.empty()) {
        if (error) *error = "cannot be encoded again: " + problem;
        return std::nullopt;
    }
    return encoded;
}

std::optional<std::vector<std::byte>> BuildBundle(const std::vector<BundleAsset>& assets, std::string* error) {
    const auto fail = [&](std::string message) -> std::optional<std::vector<std::byte>> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    // Empty and repeated names are refused here because ContentBundle::Open rejects a manifest
    // that has them.
    Json names = Json::array();
    std::set<std::string> seen;
    for (const BundleAsset& asset : assets) {
        if (asset.name.empty()) return fail("an asset has an empty name");
        if (!seen.insert(asset.name).second) return fail(fmt::format("asset \"{}\" appears twice", asset.name));
        names.push_back(asset.name);
    }
    const std::string manifest = Json{{"format", BUNDLE_FORMAT}, {"assetCount", assets.size()}, {"assets", names}}.dump(1);

    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &zipError);
    if (!target) return fail(zip_error_strerror(&zipError));
    // The archive takes over one reference to the source and drops it when closed or discarded.
    // The extra reference keeps the buffer alive so the finished bytes can be read after
    // zip_close.
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &zipError);
    if (!archive) {
        zip_source_free(target);
        return fail(zip_error_strerror(&zipError));
    }
    // The source points at the caller's memory without copying it, so `manifest` and `assets` must
    // stay unchanged until zip_close has read them. Once zip_file_add succeeds the archive owns
    // the source; before that it must be freed here.
    const auto add = [&](const std::string& entry, const void* data, std::size_t size, bool compress) {
        zip_source_t* source = zip_source_buffer(archive, data, size, 0);
        const zip_int64_t index = source ? zip_file_add(archive, entry.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source) zip_source_free(source);
            return false;
        }
        return zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) == 0;
    };
    // After a failure the remaining adds are skipped, so zip_strerror still describes the first
    // one.
    bool ok = add(std::string(BUNDLE_MANIFEST), manifest.data(), manifest.size(), true);
    for (const BundleAsset& asset : assets)
        ok = ok && add(asset.name + ".png", asset.png.data(), asset.png.size(), false);
    if (!ok) {
        // The text belongs to the archive, so it is copied before zip_discard frees it.
        std::string message = zip_strerror(archive);
        zip_discard(archive);
        zip_source_free(target);
        return fail(message);
    }
    // The entries are compressed and written at this point. A failed close leaves the archive
    // open, so it still has to be discarded.
    if (zip_close(archive) != 0) {
        std::string message = zip_strerror(archive);
        zip_discard(archive);
        zip_source_free(target);
        return fail(message);
    }
    std::vector<std::byte> out;
    if (zip_source_open(target) == 0) {
        // The position at the end gives the archive's size; the second seek returns to the start
        // for the read.
        zip_source_seek(target, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(target);
        zip_source_seek(target, 0, SEEK_SET);
        if (size > 0) {
            out.resize(static_cast<std::size_t>(size));
            // A short read empties the result, which turns it into the failure below instead of a
            // truncated archive.
            if (zip_source_read(target, out.data(), static_cast<zip_uint64_t>(size)) != size) out.clear();
        }
        zip_source_close(target);
    }
    zip_source_free(target);
    if (out.empty()) return fail("the archive could not be read back");
    return out;
}

}  // namespace engine
