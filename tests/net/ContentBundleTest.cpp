/*
 * Opens content bundles, zip archives with a JSON manifest and PNG sprites, and checks what is
 * accepted, what is refused and with which message. Well-formed bundles come from
 * NumberedBundle(); RawZip() packs arbitrary entries for the manifests and pictures that must
 * fail. Loading is followed from opening through a background worker and a main-thread queue to an
 * image that outlives its bundle. The last test turns to the writing side and takes the stored PNG
 * apart to see how its rows were encoded.
 */
#include "engine/net/ContentBundle.h"

#include "BundleFixtures.h"
#include "engine/net/BundleWriter.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <zip.h>
#include <zlib.h>

using namespace engine;
using engine::testing::NumberedBundle;
using engine::testing::RunUntil;

namespace {

// A zip with exactly the given entries, to build manifests the writer would refuse.
std::vector<std::byte> RawZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    // The archive is written into a memory buffer that libzip owns, then read back into a vector.
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    // Closing the archive gives up its hold on the buffer. This extra reference keeps the buffer
    // alive so that the result can be read, and is released by zip_source_free() at the end.
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    // The entries' bytes are not copied here: libzip reads them when the archive is closed, so
    // `entries` has to live until then. It does, being the caller's argument.
    for (const auto& [name, data] : entries)
        zip_file_add(archive, name.c_str(), zip_source_buffer(archive, data.data(), data.size(), 0), 0);
    // The archive is actually written here, so the buffer has no finished zip before this call.
    zip_close(archive);
    zip_source_open(target);
    // Seeking to the end and asking for the position gives the size; the second seek goes back to
    // the start for the read.
    zip_source_seek(target, 0, SEEK_END);
    std::vector<std::byte> out(static_cast<std::size_t>(zip_source_tell(target)));
    zip_source_seek(target, 0, SEEK_SET);
    zip_source_read(target, out.data(), out.size());
    zip_source_close(target);
    zip_source_free(target);
    return out;
}

}  // namespace

TEST(ContentBundle, CountsAssetsLoadsByNameAsynchronouslyAndKeepsSpritesAfterUnload) {
    auto opened = ContentBundle::OpenFromMemory(NumberedBundle(4, 3));
    ASSERT_TRUE(opened.bundle) << opened.error;
    ContentBundle& bundle = *opened.bundle;
    EXPECT_EQ(bundle.AssetCount(), 3);
    EXPECT_EQ(bundle.AssetNames(), (std::vector<std::string>{"4", "5", "6"}));

    // The queue is declared first because the worker refers to it: locals are destroyed in reverse
    // order, so the worker goes before the queue.
    MainThreadQueue queue;
    BackgroundWorker worker(queue);
    auto five = bundle.LoadSpriteAsync("5", worker);
    auto missing = bundle.LoadSpriteAsync("7", worker);
    // Results arrive by way of the main-thread queue, so it has to be run until both requests are
    // done; just waiting would not finish them.
    ASSERT_TRUE(RunUntil(queue, [&] { return five->isDone() && missing->isDone(); }));
    ASSERT_NE(five->image(), nullptr) << five->error();
    // Sprites "4", "5" and "6" are 2, 3 and 4 pixels wide, so a width of 3 proves that the name
    // picked the right one.
    EXPECT_EQ(five->image()->width, 3);
    EXPECT_EQ(missing->image(), nullptr);
    EXPECT_NE(missing->error().find("no sprite \"7\""), std::string::npos);

    // Takes the picture out of the request before the bundle is unloaded; its pixels are read
    // afterwards to show that they do not depend on the bundle.
    std::optional<PixelImage> kept = five->TakeImage();
    bundle.Unload();
    EXPECT_FALSE(bundle.isLoaded());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Pixel(0, 0)[0], 255);
    std::string error;
    EXPECT_FALSE(bundle.LoadSprite("4", &error));
    EXPECT_NE(error.find("unloaded"), std::string::npos);
}

TEST(ContentBundle, RejectsArchivesThatAreNotBundles) {
    const std::string png = [] {
        auto bytes = EncodePng(engine::testing::CornerImage());
        return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }();
    auto good = NumberedBundle(1, 2);
    // A zip keeps its directory at the end, so the first half alone cannot be opened as an
    // archive.
    auto cut = std::vector<std::byte>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    struct Case {
        const char* what;
        std::vector<std::byte> bytes;
        const char* fragment;
    };
    // The manifests are right up to the point under test, so the expected message cannot be hidden
    // by another one: "listed twice" has a matching count of 2 and its picture present. In the
    // overflowing number, 1e400 starts at offset 10, after the ten characters of {"format":. The
    // overflowing count is 2^64 - 1, the largest unsigned 64-bit value.
    const Case cases[] = {
        {"not a zip", std::vector<std::byte>(100, std::byte{7}), "not a readable archive"},
        {"cut in half", cut, "not a readable archive"},
        {"no manifest", RawZip({{"1.png", png}}), "\"manifest.json\" is not in the bundle"},
        {"manifest not JSON", RawZip({{"manifest.json", "{nope"}}), "not JSON"},
        {"number overflows", RawZip({{"manifest.json", R"({"format":1e400,"assetCount":0,"assets":[]})"}}), "out of range at byte 10"},
        {"manifest an array", RawZip({{"manifest.json", "[1]"}}), "(top): must be an object, found an array"},
        {"nested too deep", RawZip({{"manifest.json", std::string(100, '[') + std::string(100, ']')}}), "nested deeper than"},
        {"wrong format", RawZip({{"manifest.json", R"({"format":2,"assetCount":0,"assets":[]})"}}), "format: must be 1"},
        {"format missing", RawZip({{"manifest.json", R"({"assetCount":0,"assets":[]})"}}), "format: missing"},
        {"assets a string", RawZip({{"manifest.json", R"({"format":1,"assetCount":1,"assets":"x"})"}}), "assets: must be an array, found a string"},
        {"asset a number", RawZip({{"manifest.json", R"({"format":1,"assetCount":1,"assets":[5]})"}}), "assets[0]: must be a string"},
        {"count overflows", RawZip({{"manifest.json", R"({"format":1,"assetCount":18446744073709551615,"assets":[]})"}}),
         "assetCount: 18446744073709551615 is outside"},
        {"count mismatch", RawZip({{"manifest.json", R"({"format":1,"assetCount":2,"assets":["1"]})"}, {"1.png", png}}),
         "assetCount: must be 1"},
        {"listed twice", RawZip({{"manifest.json", R"({"format":1,"assetCount":2,"assets":["1","1"]})"}, {"1.png", png}}),
         "listed twice"},
        {"entry missing", RawZip({{"manifest.json", R"({"format":1,"assetCount":1,"assets":["9"]})"}}), "has no \"9.png\""},
    };
    for (const Case& c : cases) {
        auto opened = ContentBundle::OpenFromMemory(c.bytes);
        EXPECT_FALSE(opened.bundle) << c.what;
        // Only a part of the message is compared, and the full text is printed when it does not
        // match.
        EXPECT_NE(opened.error.find(c.fragment), std::string::npos) << c.what << ": " << opened.error;
    }
}

TEST(ContentBundle, DamagedSpriteDataIsReportedNotDecoded) {
    // The header reads (so the bundle opens); the rows behind it are garbage.
    auto png = EncodePng(engine::testing::CornerImage());
    // 33 bytes are the 8-byte PNG signature and the 25-byte header chunk: 4 for length, 4 for
    // type, 13 of data and 4 of checksum. The size can be read from them, but no row.
    std::string body(reinterpret_cast<const char*>(png.data()), 33);
    body += std::string(64, 'x');
    auto bytes = RawZip({{"manifest.json", R"({"format":1,"assetCount":1,"assets":["1"]})"}, {"1.png", body}});
    auto opened = ContentBundle::OpenFromMemory(bytes);
    ASSERT_TRUE(opened.bundle) << opened.error;
    std::string error;
    // Opening succeeded, so the damage has to come out here, with the sprite's name in the
    // message.
    EXPECT_FALSE(opened.bundle->LoadSprite("1", &error));
    EXPECT_NE(error.find("sprite \"1\""), std::string::npos) << error;
}

// A bundle past any limit is refused at opening, from the entries' headers, before anything is decoded.
TEST(ContentBundle, RefusesBundlesBeyondTheDownloadLimits) {
    const auto text = [](const std::vector<std::byte>& bytes) { return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()); };
    const auto manifest = [](std::size_t count) {
        std::string names;
        // Puts a comma before each name but the first: three names give "0","1","2".
        for (std::size_t i = 0; i < count; ++i) names += fmt::format(R"({}"{}")", i ? "," : "", i);
        return R"({"format":1,"assetCount":)" + std::to_string(count) + R"(,"assets":[)" + names + "]}";
    };
    // Uses the same picture under the names "0.png", "1.png" and so on, matching the manifest, so
    // only the count or the picture itself can be at fault.
    const auto bundleOf = [&](std::size_t count, const std::string& png) {
        std::vector<std::pair<std::string, std::string>> entries{{"manifest.json", manifest(count)}};
        for (std::size_t i = 0; i < count; ++i) entries.push_back({std::to_string(i) + ".png", png});
        return RawZip(entries);
    };
    const std::string small = text(EncodePng(engine::testing::CornerImage()));
    // One pixel over the side limit but a single row high, so it breaks the side rule with very
    // few pixels.
    const std::string wide = text(EncodePng(PixelImage{MAX_DOWNLOADED_PICTURE_SIDE + 1, 1,
                                                       std::vector<std::uint8_t>((MAX_DOWNLOADED_PICTURE_SIDE + 1) * 4, 200)}));
    constexpr int SIDE = MAX_DOWNLOADED_PICTURE_SIDE;
    // All-zero pixels compress to very little, which keeps a bundle full of the largest pictures
    // small in bytes. The pixel budget therefore has to be judged by dimensions, not by file size.
    const std::string largest = text(EncodePng(PixelImage{SIDE, SIDE, std::vector<std::uint8_t>(std::size_t{SIDE} * SIDE * 4, 0)}));
    // The division rounds down to the number of largest pictures that still fit; one more is the
    // first count over the budget. The cases try both sides of that edge.
    const std::size_t overBudget = MAX_BUNDLE_PIXELS / (std::size_t{SIDE} * SIDE) + 1;
    struct Case {
        const char* what;
        std::vector<std::byte> bytes;
        const char* fragment;  // empty: the bundle opens
    };
    const Case cases[] = {
        {"as many assets as allowed", bundleOf(MAX_BUNDLE_ASSETS, small), ""},
        {"one asset too many", bundleOf(MAX_BUNDLE_ASSETS + 1, small), "more than the 512 assets allowed"},
        {"a side too long", bundleOf(1, wide), "larger than the 2048 a side allowed"},
        {"pictures of the largest side within the budget", bundleOf(overBudget - 1, largest), ""},
        {"one picture past the pixel budget", bundleOf(overBudget, largest), "pixels allowed"},
        {"an entry that is not a picture", bundleOf(1, "not a picture"), "\"0.png\" is not a picture"},
        {"an empty entry", bundleOf(1, ""), "\"0.png\" is not a picture"},
    };
    for (const Case& c : cases) {
        auto opened = ContentBundle::OpenFromMemory(c.bytes);
        // An empty fragment marks a case exactly at a limit, which must open.
        if (!*c.fragment) {
            EXPECT_TRUE(opened.bundle) << c.what << ": " << opened.error;
            continue;
        }
        EXPECT_FALSE(opened.bundle) << c.what;
        EXPECT_NE(opened.error.find(c.fragment), std::string::npos) << c.what << ": " << opened.error;
    }
}

namespace {

// Every row's filter byte, from the PNG's image data inflated.
std::vector<int> RowFilters(const std::vector<std::byte>& png, int width, int height, int channels) {
    std::vector<unsigned char> deflated;
    // Starts after the 8-byte signature. A chunk is length, type, data and checksum, so it takes
    // 12 bytes besides its data, and the loop ends when less than that is left.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(png[at + i]); };
        // PNG stores lengths with the highest byte first.
        const std::uint32_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
        const auto* type = reinterpret_cast<const char*>(&png[at + 4]);
        // The compressed rows may be spread over several IDAT chunks that form one zlib stream, so
        // the pieces are joined before inflating.
        if (std::string_view(type, 4) == "IDAT")
            deflated.insert(deflated.end(), reinterpret_cast<const unsigned char*>(&png[at + 8]),
                            reinterpret_cast<const unsigned char*>(&png[at + 8]) + length);
        at += 12 + length;
    }
    // A row is one filter byte followed by its samples, one byte per channel: 64 pixels take 193
    // bytes in RGB and 257 in RGBA.
    const std::size_t stride = 1 + static_cast<std::size_t>(width) * channels;
    std::vector<unsigned char> raw(stride * height);
    // Goes in as the room available and comes back as the bytes written.
    uLongf size = raw.size();
    EXPECT_EQ(uncompress(raw.data(), &size, deflated.data(), deflated.size()), Z_OK);
    std::vector<int> filters;
    for (int y = 0; y < height; ++y) filters.push_back(raw[y * stride]);
    return filters;
}

}  // namespace

// Bundles store pictures for a quick decode: the same pixels, no row filter, RGB when opaque.
TEST(BundleWriter, EncodeForBundleKeepsThePixelsUnfilteredAndDropsAnOpaqueAlpha) {
    struct Case {
        const char* what;
        bool opaque;
        int colourType, channels;
    };
    // In a PNG header, colour type 2 is RGB and 6 is RGB with alpha, hence 3 and 4 bytes a pixel.
    for (const Case& c : {Case{"opaque", true, 2, 3}, Case{"with transparency", false, 6, 4}}) {
        PixelImage image{64, 48, std::vector<std::uint8_t>(64 * 48 * 4)};
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                std::uint8_t* p = image.Pixel(x, y);
                // The channels vary with x, y and both, so swapped rows, columns or channels would
                // show. The values fit a byte: x * 4 ends at 252 and y * 5 at 235.
                p[0] = static_cast<std::uint8_t>(x * 4), p[1] = static_cast<std::uint8_t>(y * 5), p[2] = static_cast<std::uint8_t>((x * y) % 251);
                // The transparent case peaks at (63 + 47) * 2 = 220, so no pixel in it is opaque.
                p[3] = c.opaque ? 255 : static_cast<std::uint8_t>((x + y) * 2);
            }
        // As a drawing program writes it: every row filtered, alpha kept.
        const std::vector<std::byte> drawn = EncodePng(image, PngOptions{.compressionLevel = 6, .filterRows = true, .dropOpaqueAlpha = false});
        ASSERT_FALSE(drawn.empty()) << c.what;
        std::string error;
        const auto stored = EncodeForBundle(drawn, &error);
        ASSERT_TRUE(stored) << c.what << ": " << error;
        // Byte 25 holds the colour type: 8 of signature, 8 of chunk length and type, 4 each for
        // width and height, 1 for bit depth.
        EXPECT_EQ(static_cast<int>((*stored)[25]), c.colourType) << c.what;
        // Filter type 0 means that the row is stored as it is.
        EXPECT_EQ(RowFilters(*stored, image.width, image.height, c.channels), std::vector<int>(image.height, 0)) << c.what;
        const auto decoded = DecodePng(*stored);
        ASSERT_TRUE(decoded) << c.what;
        // Decoding gives four channels again, so for the opaque picture the dropped alpha must
        // come back as 255.
        EXPECT_EQ(decoded->pixels, image.pixels) << c.what;
    }
    std::string error;
    const std::string junk = "not a picture";
    EXPECT_FALSE(EncodeForBundle(std::as_bytes(std::span(junk.data(), junk.size())), &error));
    EXPECT_NE(error.find("not a usable PNG"), std::string::npos) << error;
}
