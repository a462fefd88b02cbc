/*
 * Tests the file side of the gallery without building a scene: reading the saving time from a file
 * name, listing a folder and decoding a picture. The names give a sortable key, the listing uses
 * that order with the last write time as a substitute, and the reader returns either an image or a
 * reason. The fixture writes real files into a folder below the test's own data path.
 */
#include "game/pictures/GalleryPictures.h"

#include "engine/io/Files.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace game {
namespace {

namespace fs = std::filesystem;

// Names run day, month, year, hour, minute, second, while the key puts the year first so that
// larger means later: 02-01-25-09-05-07 becomes 20250102090507. The extension may be missing, but
// a one-digit day, month 13, hour 24 or a trailing letter gives no key.
TEST(SavedTimeKey, ReadsTheSavingPatternOnly) {
    struct Case { const char* name; std::int64_t key; };
    for (auto [name, key] : {Case{"02-01-25-09-05-07.png", 20250102090507}, Case{"31-12-99-23-59-59.png", 20991231235959},
                             Case{"02-01-25-09-05-07", 20250102090507}, Case{"2-01-25-09-05-07.png", -1},
                             Case{"02-13-25-09-05-07.png", -1}, Case{"02-01-25-24-00-00.png", -1}, Case{"02-01-25-09-05-07x.png", -1},
                             Case{"02_01_25_09_05_07.png", -1}, Case{"notes.txt", -1}, Case{"", -1}}) {
        // No real key is negative, so -1 can stand for "no key" in the table.
        const auto found = SavedTimeKey(name);
        EXPECT_EQ(found.value_or(-1), key) << name;
    }
}

class GalleryPicturesTest : public engine::testing::EngineTest {
protected:
    // Ends in a slash because names are appended to it directly, here and in the paths the listing
    // is compared with.
    std::string folder = (data.path() / "pictures").string() + "/";
    std::string Write(const std::string& name, std::span<const std::byte> bytes) {
        EXPECT_TRUE(engine::WriteFileAtomic(folder + name, bytes));
        return folder + name;
    }
    std::vector<std::byte> Png(int width, int height) {
        // Four bytes per pixel, all of value 200. The cast comes first so that the product is
        // computed as size_t and not as int.
        std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * 4, 200);
        return engine::EncodePng(pixels, width, height);
    }
};

TEST_F(GalleryPicturesTest, ListsNewestFirstByNameElseByLastWrite) {
    const auto png = Png(2, 2);
    const std::string older = Write("28-12-24-18-30-00.png", png);
    const std::string newer = Write("02-01-25-09-00-00.png", png);
    // A copied file without the saving pattern, last written in the middle.
    const std::string copied = Write("holiday.png", png);
    // Noon on 30 December 2024 is 41.5 hours after the older name's time and 69 hours before the
    // newer one's, so no time zone can change the order.
    const std::chrono::sys_seconds middle = std::chrono::sys_days{std::chrono::year{2024} / 12 / 30} + std::chrono::hours{12};
    // Set after writing, since writing the file stamps it with the current time. The file system
    // uses its own clock type, hence the conversion.
    fs::last_write_time(copied, std::chrono::file_clock::from_sys(middle));
    // Neither this unfinished save nor the folder made next may be listed. By its date the save
    // would otherwise come first.
    Write(".03-01-25-09-00-00.png.tmp", png);
    fs::create_directories(folder + "album.png");
    std::string error;
    EXPECT_EQ(ListGalleryFiles(folder, &error), (std::vector<std::string>{newer, copied, older}));
    EXPECT_TRUE(error.empty()) << error;
    // A missing folder also gives an empty list, and the error text is what tells it apart from a
    // folder without pictures.
    EXPECT_TRUE(ListGalleryFiles(folder + "missing/", &error).empty());
    EXPECT_FALSE(error.empty());
}

// The box is 360 by 640, exactly a third of 1080 by 1920 in both directions. Without a box the
// picture keeps its full size.
TEST_F(GalleryPicturesTest, ReducesToTheThumbnailBoxOrKeepsFullSize) {
    const std::string path = Write("a.png", Png(1080, 1920));
    const auto small = ReadGalleryPicture(path, 360, 640);
    ASSERT_TRUE(small.image) << small.error;
    EXPECT_EQ(small.image->width, 360);
    EXPECT_EQ(small.image->height, 640);
    const auto full = ReadGalleryPicture(path);
    ASSERT_TRUE(full.image);
    EXPECT_EQ(full.image->width, 1080);
    const auto tiny = ReadGalleryPicture(Write("b.png", Png(30, 50)), 360, 640);
    ASSERT_TRUE(tiny.image);
    EXPECT_EQ(tiny.image->width, 30) << "small pictures are not enlarged or reduced";
}

TEST_F(GalleryPicturesTest, FilesThatAreNotPicturesGiveAReason) {
    auto png = Png(4, 4);
    // The first half of a valid PNG: it starts like a picture but cannot be decoded to the end.
    const std::vector<std::byte> cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    const std::string text = "not a picture";
    struct Case { const char* name; std::string path; const char* reason; };
    const std::string huge = Write("huge.png", png);
    // One byte over the limit. The file still begins with a complete PNG, so its size alone must
    // cause the refusal.
    fs::resize_file(huge, MAX_GALLERY_FILE_BYTES + 1);  // sparse: nothing is written
    for (const auto& [name, path, reason] :
         {Case{"text", Write("t.png", std::as_bytes(std::span(text))), "is not a picture"},
          Case{"empty", Write("e.png", {}), "is not a picture"}, Case{"cut short", Write("c.png", cut), "is not a picture"},
          Case{"too large", huge, "too large"}, Case{"missing", folder + "gone.png", "cannot be read"}}) {
        const auto picture = ReadGalleryPicture(path, 360, 640);
        EXPECT_FALSE(picture.image) << name;
        // Looks for a fragment, so the message may hold more, such as the file's name.
        EXPECT_NE(picture.error.find(reason), std::string::npos) << name << ": " << picture.error;
    }
}

}  // namespace
}  // namespace game
