/*
 * Checks that pictures handed to a background writer reach the disk whole, in order and under the
 * right names. A test queues pictures with Write, waits with Flush or by destroying the writer,
 * and then reads the files back. Completions take a separate path: they wait in the fixture's
 * queue until RunPending is called, so a test must flush first and run the queue second before it
 * looks at the results.
 */
#include "engine/io/Files.h"
#include "engine/render/Png.h"
#include "game/core/PictureWriter.h"
#include "tests/support/EngineTest.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace game::testing {
namespace {

namespace fs = std::filesystem;

class PictureWriterTest : public engine::testing::EngineTest {
protected:
    static engine::TexturePtr Picture(engine::Color32 colour, int w = 40, int h = 50) {
        auto texture = engine::Texture2D::Create(w, h);
        texture->Fill(colour);
        return texture;
    }
    // The queue is the test's own, so completions run only where a test calls RunPending. It is a
    // fixture member and so outlives the writers, which are locals of the tests.
    engine::MainThreadQueue queue;
};

TEST(GalleryPictureName, DayMonthTwoDigitYearAndTwentyFourHourTime) {
    struct Case { LocalDateTime t; const char* name; };
    // The day comes first and each part has two digits: 3 February 2024, 9:05:07 gives
    // 03-02-24-09-05-07. The year keeps its last two digits, so 2000 becomes 00.
    for (auto [t, name] : {Case{{2024, 2, 3, 9, 5, 7}, "03-02-24-09-05-07.png"}, {{1999, 12, 31, 23, 59, 59}, "31-12-99-23-59-59.png"},
                           {{2000, 1, 1, 0, 0, 0}, "01-01-00-00-00-00.png"}})
        EXPECT_EQ(GalleryPictureName(t), name);
}

TEST_F(PictureWriterTest, PicturesAskedForAreWrittenEvenWhenTheWriterStopsAtOnce) {
    // Nothing here creates this folder; the writer has to.
    const fs::path folder = data / "gallery";
    {
        PictureWriter writer(queue);
        // Red is 0, 80 and 160, so a mix-up between the files would show. The block ends right
        // after the last call, which leaves the destructor to finish the waiting pictures.
        for (int i = 0; i < 3; ++i) writer.Write(folder / (std::to_string(i) + ".png"), Picture({uint8_t(80 * i), 10, 200, 255}, 600, 700));
    }
    for (int i = 0; i < 3; ++i) {
        const auto picture = engine::LoadPictureFile(folder / (std::to_string(i) + ".png"));
        ASSERT_NE(picture, nullptr) << i;
        EXPECT_EQ(picture->GetPixel32(5, 5), (engine::Color32{uint8_t(80 * i), 10, 200, 255}));
        // Gallery pictures are 8-bit RGBA even when opaque: the header's bit depth and colour type.
        std::ifstream in(folder / (std::to_string(i) + ".png"), std::ios::binary);
        // A PNG starts with 8 signature bytes, then 4 of length, 4 of type, 4 of width and 4 of
        // height. That makes 24, so byte 24 is the bit depth and byte 25 the colour type, where 6
        // means RGBA.
        std::string header(26, '\0');
        in.read(header.data(), 26);
        EXPECT_EQ(header[24], 8) << i;
        EXPECT_EQ(header[25], 6) << i;
    }
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) files += entry.is_regular_file();
    EXPECT_EQ(files, 3) << "no temporary file is left behind";
}

TEST_F(PictureWriterTest, TheLaterPictureForOnePathStaysAndCompletionsRunOnTheMainThread) {
    PictureWriter writer(queue);
    const fs::path file = data / "same.png";
    std::vector<bool> done;
    writer.Write(file, Picture({255, 0, 0, 255}), [&](bool written) { done.push_back(written); });
    writer.Write(file, Picture({0, 0, 255, 255}), [&](bool written) { done.push_back(written); });
    writer.Flush();
    EXPECT_TRUE(done.empty()) << "nothing is delivered before the main thread asks";
    queue.RunPending();
    EXPECT_EQ(done, (std::vector<bool>{true, true}));
    EXPECT_EQ(engine::LoadPictureFile(file)->GetPixel32(0, 0), (engine::Color32{0, 0, 255, 255}));
}

TEST_F(PictureWriterTest, AFailedWriteIsReportedAndLogged) {
    PictureWriter writer(queue);
    // A plain file stands where the picture's folder would have to be, so the write must fail.
    std::ofstream(data / "notafolder") << "x";
    std::vector<bool> done;
    writer.Write(fs::path(data / "notafolder") / "a.png", Picture({1, 2, 3, 255}), [&](bool written) { done.push_back(written); });
    writer.Write(data / "b.png", nullptr, [&](bool written) { done.push_back(written); });
    writer.Flush();
    queue.RunPending();
    EXPECT_EQ(done, (std::vector<bool>{false, false}));
    EXPECT_TRUE(log.ContainsError("Cannot write the picture"));
    EXPECT_TRUE(log.ContainsError("No picture to write"));
}

}  // namespace
}  // namespace game::testing
