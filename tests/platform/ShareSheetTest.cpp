/*
 * Runs ShareSheet against a temporary folder and a main-thread queue that the test empties by
 * hand. The settings put the picture folder inside the temporary tree and name the recording
 * program as link opener, so a share leaves a file copy and recorded arguments to compare. Answers
 * arrive in the one result string when RunPending runs.
 */
#include "engine/platform/ShareSheet.h"

#include "ArgvRecording.h"
#include "TempFolder.h"
#include "engine/io/Log.h"

#include <fstream>

using namespace engine;
using engine::testing::ArgvRecording;

class ShareSheetTest : public engine::testing::TempFolderTest {
protected:
    MainThreadQueue queue;
    Settings settings;
    std::string result;

    void SetUp() override {
        // Has to come first: it creates root, from which the picture folder below is built.
        TempFolderTest::SetUp();
        settings.sharePicturesFolder = (root / "Pictures" / "Nivetta").string();
        settings.linkOpener = ArgvRecording::Program();
    }
    std::function<void(const std::string&)> Record() {
        return [this](const std::string& r) { result = r; };
    }
};

TEST_F(ShareSheetTest, PictureIsCopiedIntoThePicturesFolderAndOpened) {
    ArgvRecording recording(root);
    const auto picture = root / "sharedimg.png";
    std::ofstream(picture) << "picture bytes";
    ShareSheet sheet(settings, queue);
    sheet.Share(picture, "Look at these nails", Record());
    EXPECT_TRUE(result.empty());  // the answer comes on the main thread
    queue.RunPending();
    EXPECT_EQ(result, "Shared");
    const auto copy = root / "Pictures" / "Nivetta" / "sharedimg.png";
    ASSERT_TRUE(std::filesystem::exists(copy));
    auto recorded = recording.Read();
    ASSERT_TRUE(recorded);
    // The opener receives the path of the copy, not of the source picture, as its single argument.
    EXPECT_EQ(recorded->arguments, std::vector<std::string>{copy.string()});

    sheet.Share(picture, "again", Record());  // a second share keeps the first copy
    queue.RunPending();
    // The name sharedimg.png is taken by the first share, so the second copy gets the suffix -1.
    EXPECT_TRUE(std::filesystem::exists(root / "Pictures" / "Nivetta" / "sharedimg-1.png"));
}

TEST_F(ShareSheetTest, MissingPictureIsNotSharedAndTextGoesToTheClipboard) {
    ShareSheet sheet(settings, queue);
    LogCapture log;
    sheet.Share(root / "absent.png", "text", Record());
    queue.RunPending();
    // A failed share still answers through the queue.
    EXPECT_EQ(result, "NotShared");
    EXPECT_TRUE(log.ContainsError("absent.png is not a file"));

    std::string clipboard;
    // Replaces the clipboard with a local string, so the text can be compared.
    sheet.SetClipboardHandler([&](const std::string& text) { clipboard = text; });
    sheet.Share(std::nullopt, "Try it here - https://www.nivetta.example/app", Record());
    queue.RunPending();
    EXPECT_EQ(result, "Shared");
    EXPECT_EQ(clipboard, "Try it here - https://www.nivetta.example/app");
}
