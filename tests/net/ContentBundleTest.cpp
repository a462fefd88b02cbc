#include "engine/net/ContentBundle.h"

#include "BundleFixtures.h"
#include "engine/net/BundleWriter.h"

#include <gtest/gtest.h>

#include <zip.h>

using namespace engine;
using engine::testing::NumberedBundle;
using engine::testing::RunUntil;

namespace {

// A zip with exactly the given entries, to build manifests the writer would refuse.
std::vector<std::byte> RawZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    for (const auto& [name, data] : entries)
        zip_file_add(archive, name.c_str(), zip_source_buffer(archive, data.data(), data.size(), 0), 0);
    zip_close(archive);
    zip_source_open(target);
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

    MainThreadQueue queue;
    BackgroundWorker worker(queue);
    auto five = bundle.LoadSpriteAsync("5", worker);
    auto missing = bundle.LoadSpriteAsync("7", worker);
    ASSERT_TRUE(RunUntil(queue, [&] { return five->isDone() && missing->isDone(); }));
    ASSERT_NE(five->image(), nullptr) << five->error();
    EXPECT_EQ(five->image()->width, 3);
    EXPECT_EQ(missing->image(), nullptr);
    EXPECT_NE(missing->error().find("no sprite \"7\""), std::string::npos);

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
    auto cut = std::vector<std::byte>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    struct Case {
        const char* what;
        std::vector<std::byte> bytes;
        const char* fragment;
    };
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
        EXPECT_NE(opened.error.find(c.fragment), std::string::npos) << c.what << ": " << opened.error;
    }
}

TEST(ContentBundle, DamagedSpriteDataIsReportedNotDecoded) {
    auto bytes = RawZip({{"manifest.json", R"({"format":1,"assetCount":1,"assets":["1"]})"}, {"1.png", "not a picture"}});
    auto opened = ContentBundle::OpenFromMemory(bytes);
    ASSERT_TRUE(opened.bundle) << opened.error;
    std::string error;
    EXPECT_FALSE(opened.bundle->LoadSprite("1", &error));
    EXPECT_NE(error.find("sprite \"1\""), std::string::npos) << error;
}
