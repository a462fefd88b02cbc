// The gallery scene as built for the game, on real PNG files in the test's data folder.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/io/AnimatedWebp.h"
#include "engine/io/Files.h"
#include "engine/io/Image.h"
#include "engine/net/MainThreadQueue.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/pictures/Gallery.h"
#include "game/core/GalleryFolder.h"
#include "game/pictures/SelectGalleryImage.h"
#include "game/scenes/StartupScenes.h"
#include "tests/game/core/GameFixture.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace game {
namespace {

namespace fs = std::filesystem;

// Distinct colours, so a test can tell which file's picture a thumbnail shows.
engine::Color32 Shade(int i) { return {static_cast<std::uint8_t>(40 * i + 20), 90, static_cast<std::uint8_t>(250 - 40 * i), 255}; }

// Loads the registered gallery scene and drives it mostly by taps and keys. Pictures are decoded
// in the background, so tests go through LoadAll or Settle before they look at sprites.
class GalleryTest : public testing::GameTest {
protected:
    GalleryTest() {
        // Has to come before any Open, which loads the gallery by its registered name.
        scenes::RegisterScenes();
        SaveWithChildLockOff();  // sharing opens without the grown-up's question here
    }

    // A real PNG of one colour in the gallery folder.
    std::string WritePicture(const std::string& name, engine::Color32 colour, int width = 54, int height = 96) {
        engine::PixelImage image{width, height, {}};
        // Four bytes per pixel, red, green, blue and alpha: 54 by 96 gives 20,736 bytes. The cast
        // comes first so that the product is worked out in size_t and not in int.
        image.pixels.resize(static_cast<size_t>(width) * height * 4);
        for (size_t p = 0; p < image.pixels.size(); p += 4) {
            image.pixels[p] = colour.r;
            image.pixels[p + 1] = colour.g;
            image.pixels[p + 2] = colour.b;
            image.pixels[p + 3] = colour.a;
        }
        const std::string path = GalleryFolderPath() + name;
        EXPECT_TRUE(engine::WriteFileAtomic(path, std::span<const std::byte>(engine::EncodePng(image))));
        return path;
    }
    // Puts any text under a gallery name, for files whose ending promises a picture that is not
    // inside.
    std::string WriteFile(const std::string& name, std::string_view text) {
        const std::string path = GalleryFolderPath() + name;
        EXPECT_TRUE(engine::WriteFileAtomic(path, text));
        return path;
    }
    // Five pictures saved on different days; listed newest first, which is not their names' order.
    std::vector<std::string> FivePictures() {
        // Names read day-month-year and then the time, so 02-01-25 is the newest although 28-12-24
        // and 31-01-23 sort after it as text. The array is already in newest-first order, so index
        // i is at once the card, the path and the colour Shade(i).
        const char* names[] = {"02-01-25-09-00-00.png", "28-12-24-18-30-00.png", "15-06-24-10-00-00.png",
                               "03-06-24-10-00-00.png", "31-01-23-23-59-59.png"};
        std::vector<std::string> paths;
        for (int i = 0; i < 5; ++i) paths.push_back(WritePicture(names[i], Shade(i)));
        return paths;
    }

    Gallery* Open() {
        world->LoadSceneNow(Constant::GALLERY);
        Step();
        // Each load of the scene makes a new Gallery, so the pointer is fetched again here and one
        // kept from an earlier Open must not be used.
        gallery = Gallery::instance.get();
        EXPECT_TRUE(gallery);
        return gallery;
    }
    // Lets every thumbnail appear and every decode arrive.
    void LoadAll(int files) {
        // Game time moves on and background work gets a chance in turn. The limit of 100 rounds,
        // ten seconds of game time, turns a picture that never arrives into a failed check below
        // and not an endless loop. It suits small galleries only, because cards far from the
        // screen are not decoded.
        for (int round = 0; round < 100 && (gallery->PicturesArrived() < files || static_cast<int>(gallery->allImage.size()) < files);
             ++round) {
            StepSeconds(0.1);
            Settle(20);
        }
        ASSERT_EQ(gallery->PicturesArrived(), files);
        ASSERT_EQ(static_cast<int>(gallery->allImage.size()), files);
    }
    // The index is the card's place in the list, which stays the same when other cards are
    // deleted. An index outside the list throws.
    SelectGalleryImage* Thumb(int i) { return gallery->allImage.at(static_cast<size_t>(i))->GetComponent<SelectGalleryImage>(); }

    // A finger on the middle of a named, visible element.
    void TapOn(const std::string& name) {
        engine::GameObject* target = engine::GameObject::Find(name);
        // A hidden element fails here by name, which is clearer than a tap that lands on nothing.
        ASSERT_TRUE(target && target->activeInHierarchy()) << name;
        const engine::Rect r = static_cast<engine::RectTransform*>(target->transform())->ScreenRect();
        // The centre of the element on screen: x 100 and width 80 give 140.
        const engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
        engine::Input::Push({engine::InputEvent::Kind::PointerDown, 0, at, engine::KeyCode::None});
        // Press and release go into separate frames, as with a real finger.
        Step();
        engine::Input::Push({engine::InputEvent::Kind::PointerUp, 0, at, engine::KeyCode::None});
        Step();
    }
    // Android's back key reaches the game as Escape.
    void BackKey() {
        engine::Input::Push({engine::InputEvent::Kind::KeyDown, 0, {}, engine::KeyCode::Escape});
        Step();
        engine::Input::Push({engine::InputEvent::Kind::KeyUp, 0, {}, engine::KeyCode::Escape});
        Step();
    }
    // Counts matching log lines, where log.Contains tells only whether there is one; the share
    // tests need to know that it happened exactly once.
    int Count(std::string_view fragment) const {
        return static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(),
                                              [&](const engine::LoggedLine& l) { return l.text.find(fragment) != std::string::npos; }));
    }

    Gallery* gallery = nullptr;
};

TEST_F(GalleryTest, NoPicturesShowTheEmptyMessage) {
    struct Case { const char* what; bool makeFolder; bool leftovers; };
    for (auto [what, makeFolder, leftovers] : {Case{"missing folder", false, false}, Case{"empty folder", true, false},
                                               Case{"a save in progress and a folder", true, true}}) {
        // Each case starts from no folder at all, so nothing from the case before is left in it.
        fs::remove_all(GalleryFolderPath());
        if (makeFolder) fs::create_directories(GalleryFolderPath());
        if (leftovers) {
            // Neither entry may become a card: the first has the hidden .tmp name of an unfinished
            // save, and the second is a folder despite its .png ending.
            WritePicture(".01-01-25-10-00-00.png.tmp", Shade(0));
            fs::create_directories(GalleryFolderPath() + "sub.png");
        }
        Open();
        StepSeconds(0.5);
        EXPECT_TRUE(gallery->emptyText->activeSelf()) << what;
        EXPECT_TRUE(gallery->allImage.empty()) << what;
        // Holds for the missing folder too: opening the gallery creates it.
        EXPECT_TRUE(fs::is_directory(GalleryFolderPath())) << what;
    }
}

TEST_F(GalleryTest, EveryCardIsThereAtOnceNewestFirstTiltedInTurn) {
    const std::vector<std::string> paths = FivePictures();
    // The oldest picture is large, so its decode is likely to finish last; order must not care.
    WritePicture("31-01-23-23-59-59.png", Shade(4), 720, 1280);
    Open();
    // Checked before LoadAll, so the cards have to come from the file list alone, without waiting
    // for any decode.
    EXPECT_EQ(gallery->allImage.size(), 5u) << "every card in the scene's first frame";
    EXPECT_FALSE(gallery->emptyText->activeSelf());
    LoadAll(5);
    for (int i = 0; i < 5; ++i) {
        SelectGalleryImage* thumb = Thumb(i);
        EXPECT_EQ(thumb->imageIndex, i);
        EXPECT_EQ(thumb->imagePath, paths[static_cast<size_t>(i)]) << "newest first";
        // Even cards lean 15 degrees one way and odd cards 15 the other, counted from the newest.
        EXPECT_EQ(thumb->transform()->localRotation(), engine::Quaternion::Euler(0, 0, i % 2 == 0 ? 15.0f : -15.0f)) << i;
        ASSERT_TRUE(thumb->image->sprite) << i;
        // The red part alone tells the files apart, 20, 60, 100, 140 and 180, so a decode
        // delivered to the wrong card would show.
        EXPECT_EQ(thumb->image->sprite->texture->GetPixel32(0, 0), Shade(i)) << "each thumbnail shows its own file, i=" << i;
    }
    // The 720 by 1280 file is kept at half size on its card, 360 by 640, while the preview further
    // down must have the full 720.
    EXPECT_EQ(Thumb(4)->image->sprite->texture->width(), 360) << "thumbnails keep a reduced copy";
    EXPECT_EQ(Thumb(4)->image->sprite->texture->height(), 640);
    // The preview reads the whole picture.
    Thumb(4)->SelectImage();
    // The preview reads the file again in the background, so its sprite is checked only after
    // this.
    Settle();
    EXPECT_EQ(gallery->showGalleryImagePreview->sprite->texture->width(), 720);
}

TEST_F(GalleryTest, AFilmsCardWearsTheFilmMarkAndAPicturesDoesNot) {
    WritePicture("02-01-25-09-00-00.png", Shade(0));
    engine::AnimatedWebpEncoder film(54, 96, 100);
    // Every byte is 200, a plain grey; only the film format matters here, not the picture.
    std::vector<std::uint8_t> frame(54 * 96 * 4, 200);
    ASSERT_TRUE(film.Add(frame));
    ASSERT_TRUE(film.Add(frame));
    auto bytes = film.Finish();
    ASSERT_TRUE(bytes);
    // Dated one day before the picture, so the film is card 1 and the picture card 0.
    ASSERT_TRUE(engine::WriteFileAtomic(GalleryFolderPath() + "01-01-25-09-00-00.webp", std::span<const std::byte>(*bytes)));
    Open();
    LoadAll(2);
    // An ASSERT, because the lines below dereference both marks.
    ASSERT_TRUE(Thumb(0)->filmMark && Thumb(1)->filmMark) << "each card has its own mark";
    // With one mark shared by both cards, showing it for the film would show it for the picture as
    // well.
    EXPECT_NE(Thumb(0)->filmMark.get(), Thumb(1)->filmMark.get());
    EXPECT_FALSE(Thumb(0)->filmMark->activeInHierarchy()) << "the picture";
    EXPECT_TRUE(Thumb(1)->filmMark->activeInHierarchy()) << "the film";
    EXPECT_TRUE(Thumb(1)->image->sprite) << "the film's card shows its first frame";
}

TEST_F(GalleryTest, DeletingTheThirdThenTheFifthRemovesThoseFilesOnly) {
    const std::vector<std::string> paths = FivePictures();
    Open();
    LoadAll(5);
    // The second round taps card 4 by its old number. That works only if deleting card 2 hides it
    // without moving the later ones up.
    for (int index : {2, 4}) {
        std::string thumbnail = "SelectImage#";
        thumbnail += std::to_string(index);
        TapOn(thumbnail);
        ASSERT_TRUE(gallery->IsPreviewOpen()) << index;
        // Opening the preview already sets the path to delete, so the confirmation acts on the
        // picture being looked at.
        EXPECT_EQ(gallery->deletedImagePath, paths[static_cast<size_t>(index)]);
        TapOn("ConfermationPop");
        ASSERT_TRUE(gallery->deleteconferm->activeSelf());
        TapOn("DeleteSelectedImage");
        EXPECT_FALSE(gallery->IsPreviewOpen());
        EXPECT_FALSE(gallery->deleteconferm->activeSelf());
    }
    for (int i = 0; i < 5; ++i) {
        const bool deleted = i == 2 || i == 4;
        // Looks at the disk as well as the cards: the three other files must still be there.
        EXPECT_EQ(fs::exists(paths[static_cast<size_t>(i)]), !deleted) << i;
        EXPECT_EQ(gallery->allImage[static_cast<size_t>(i)]->activeSelf(), !deleted) << i;
    }
    EXPECT_EQ(gallery->allImage.size(), 5u) << "hidden thumbnails keep their places in the list";
    EXPECT_FALSE(gallery->emptyText->activeSelf());
}

TEST_F(GalleryTest, AConfirmationSaysNoOrTheFileIsAlreadyGone) {
    const std::string path = WritePicture("01-01-25-10-00-00.png", Shade(1));
    Open();
    LoadAll(1);
    TapOn("SelectImage#0");
    TapOn("ConfermationPop");
    TapOn("CloseConfermationPop");
    EXPECT_TRUE(fs::exists(path));
    // Saying no closes only the question; the file and the open preview stay as they were.
    EXPECT_TRUE(gallery->IsPreviewOpen());
    fs::remove(path);  // gone behind the gallery's back
    TapOn("ConfermationPop");
    TapOn("DeleteSelectedImage");
    // A file that has already gone counts as deleted: its card hides and no error is logged.
    EXPECT_FALSE(gallery->allImage[0]->activeSelf());
    EXPECT_TRUE(gallery->emptyText->activeSelf()) << "nothing left to show";
    EXPECT_FALSE(log.ContainsError("could not be deleted"));
}

TEST_F(GalleryTest, AFileThatIsNotAPictureGetsAThumbnailThatStillWorks) {
    WritePicture("02-01-25-10-00-00.png", Shade(2));
    // It gets a card because the list goes by file name; that it is no picture comes out only when
    // it is decoded.
    const std::string notes = WriteFile("01-01-25-10-00-00.png", "a shopping list, not a picture");
    Open();
    // A failed decode counts as arrived too, otherwise this would never reach 2.
    LoadAll(2);
    EXPECT_TRUE(log.ContainsError("01-01-25-10-00-00.png is not a picture"));
    SelectGalleryImage* broken = Thumb(1);
    ASSERT_EQ(broken->imagePath, notes);
    EXPECT_EQ(broken->image->sprite, gallery->noPictureSprite);
    EXPECT_TRUE(Thumb(0)->image->sprite && Thumb(0)->image->sprite != gallery->noPictureSprite);

    TapOn("SelectImage#1");
    Settle();
    EXPECT_TRUE(gallery->IsPreviewOpen());
    EXPECT_EQ(gallery->showGalleryImagePreview->sprite, gallery->noPictureSprite);
    TapOn("ShareImage");
    // The share starts a moment after the tap, so the count is taken once that delay is over.
    StepSeconds(0.7);
    EXPECT_EQ(Count("share: picture saved"), 1) << "shared like any other file";
    // With the 0.7 seconds above this makes 2.2, past the two seconds for which a share holds the
    // preview.
    StepSeconds(1.5);
    TapOn("ConfermationPop");
    TapOn("DeleteSelectedImage");
    EXPECT_FALSE(fs::exists(notes));
    EXPECT_FALSE(broken->gameObject()->activeSelf());
}

// Timed from the first share tap: the second tap comes at about 0.5 seconds and is ignored, back
// and the back key fail at about 1.5, and after a further 0.6 the two-second hold is over and back
// works.
TEST_F(GalleryTest, ShareOpensOnceAndHoldsThePreviewForTwoSeconds) {
    WritePicture("01-01-25-10-00-00.png", Shade(1));
    Open();
    LoadAll(1);
    TapOn("SelectImage#0");
    TapOn("ShareImage");
    StepSeconds(0.5);
    TapOn("ShareImage");  // within 1.6 s
    StepSeconds(1.0);
    EXPECT_EQ(Count("share: picture saved"), 1);
    // The ignored tap must not be reported either, so the analytics lines are counted as well as
    // the log.
    const auto events = AnalyticsLines();
    const auto shares = std::count_if(events.begin(), events.end(),
                                      [](const auto& line) { return line.dump().find("User_share_gallery") != std::string::npos; });
    EXPECT_EQ(shares, 1);
    TapOn("BackFromGalleryImageShowPannel");
    EXPECT_TRUE(gallery->IsPreviewOpen()) << "held open for 2 s after the share";
    BackKey();
    EXPECT_TRUE(gallery->IsPreviewOpen()) << "the back key too";
    StepSeconds(0.6);
    TapOn("BackFromGalleryImageShowPannel");
    EXPECT_FALSE(gallery->IsPreviewOpen());
    // Long enough for a share wrongly queued by the second tap to show itself.
    StepSeconds(2.5);
    EXPECT_EQ(Count("share: picture saved"), 1) << "nothing more was shared";
}

// Each press undoes one layer: the first closes the question, the second the preview, and only the
// third leaves the scene.
TEST_F(GalleryTest, TheBackKeyClosesPopUpsThenThePreviewThenLeaves) {
    WritePicture("01-01-25-10-00-00.png", Shade(1));
    // The scene to return to is static and may hold a value from elsewhere, so the test sets its
    // own.
    Constant::BackFromGallery = Constant::MAINMENU;
    Open();
    LoadAll(1);
    TapOn("SelectImage#0");
    TapOn("ConfermationPop");
    BackKey();
    EXPECT_FALSE(gallery->deleteconferm->activeSelf());
    EXPECT_TRUE(gallery->IsPreviewOpen());
    BackKey();
    EXPECT_FALSE(gallery->IsPreviewOpen());
    EXPECT_EQ(world->activeScene().name, Constant::GALLERY);
    BackKey();
    // Leaving takes some time, so the active scene is checked only after two seconds.
    StepSeconds(2);
    EXPECT_EQ(world->activeScene().name, Constant::MAINMENU);
}

TEST_F(GalleryTest, TheMainMenuOpensTheGalleryAndItsBackButtonReturns) {
    world->LoadSceneNow(Constant::MAINMENU);
    Step(3);
    TapOn("CloseDailyBonusPop");  // a first run opens on the daily bonus
    // The bonus pop-up closes only after its coins have flown, and the gallery button is tapped
    // once it is out of the way.
    StepSeconds(2.5);
    TapOn("GalleryButtonClick");
    StepSeconds(2);
    ASSERT_EQ(world->activeScene().name, Constant::GALLERY);
    // The menu notes itself as the scene to return to, which is what the gallery's back button
    // relies on below.
    EXPECT_EQ(Constant::BackFromGallery, Constant::MAINMENU);
    TapOn("BackButtonClick");
    StepSeconds(2);
    EXPECT_EQ(world->activeScene().name, Constant::MAINMENU);
}

TEST_F(GalleryTest, WithoutAReturnSceneBackGoesToTheMainMenu) {
    // Empties the optional return scene, as if the gallery had been opened without anyone saying
    // where from.
    Constant::BackFromGallery.reset();
    Open();
    TapOn("BackButtonClick");
    StepSeconds(2);
    EXPECT_EQ(world->activeScene().name, Constant::MAINMENU);
    // The fallback works for the player but is still logged as an error.
    EXPECT_TRUE(log.ContainsError("no scene to go back to"));
}

// A gallery far larger than the screen: every card is there at once, only those on and near the
// screen hold decoded thumbnails, never more than the cache's bound, and scrolling fills the cards
// that come into view.
TEST_F(GalleryTest, ALargeGalleryDecodesOnlyNearCardsAndKeepsABoundedCache) {
    constexpr int PICTURES = 200;
    // Only this file is encoded and written; the other 199 are hard links to it, which keeps the
    // test quick. Being from 2020 it is the oldest and so the last card, while the links carry
    // 2021 times built from i, for example 75 gives 01-15.
    WritePicture("01-01-20-00-00-00.png", Shade(1));
    for (int i = 1; i < PICTURES; ++i)
        fs::create_hard_link(GalleryFolderPath() + "01-01-20-00-00-00.png", GalleryFolderPath() + fmt::format("01-01-21-00-{:02}-{:02}.png", i / 60, i % 60));
    Open();
    ASSERT_EQ(gallery->allImage.size(), static_cast<size_t>(PICTURES));
    const auto settleNear = [&] {
        // Two frames first, so that a new scroll position has taken effect before NearCardsFilled
        // is asked; otherwise it could still answer for the old one.
        Step(2);
        // Stops as soon as the near cards have their pictures. After 200 rounds it gives up and
        // the ASSERT reports it, though that leaves only the lambda and not the test.
        for (int round = 0; round < 200 && !gallery->NearCardsFilled(); ++round) {
            Step();
            Settle(5);
        }
        ASSERT_TRUE(gallery->NearCardsFilled());
    };
    settleNear();
    const int firstScreen = gallery->PicturesArrived();
    EXPECT_GT(firstScreen, 0);
    // The bound is far below the 200 cards and shows that decoding follows the screen and not the
    // list.
    EXPECT_LT(firstScreen, 30) << "only the cards on and near the first screen";
    ASSERT_TRUE(Thumb(0)->image->sprite);
    EXPECT_FALSE(Thumb(PICTURES - 1)->image->sprite) << "the last card waits until it comes near";

    // Scroll to the end a step at a time (1 is the top of the grid, 0 its end).
    auto* scroll = engine::GameObject::Find("Viewport")->GetComponent<engine::ScrollRect>();
    ASSERT_TRUE(scroll);
    for (int step = 1; step <= 50; ++step) {
        // Step 1 gives 0.98, step 25 gives 0.5 and step 50 gives 0, the end of the grid. Going in
        // small steps brings the cards between into view as well, so the cache has to let pictures
        // go on the way.
        scroll->SetNormalizedPosition({0, 1 - step / 50.0f});
        settleNear();
        // Checked at every stop, because a cache that outgrew its bound halfway and shrank again
        // would pass a single check at the end.
        EXPECT_LE(gallery->ThumbnailsKept(), Gallery::MAX_THUMBNAILS_KEPT) << "at step " << step;
    }
    EXPECT_TRUE(Thumb(PICTURES - 1)->image->sprite) << "the last card is filled once it is on screen";
    EXPECT_FALSE(Thumb(0)->image->sprite) << "the first card let its picture go";
    // Back at the top, the first card is read again.
    scroll->SetNormalizedPosition({0, 1});
    settleNear();
    // The first card had lost its picture, so having one now means that dropped thumbnails are
    // filled again and not left blank.
    EXPECT_TRUE(Thumb(0)->image->sprite);
    EXPECT_LE(gallery->ThumbnailsKept(), Gallery::MAX_THUMBNAILS_KEPT);
}

}  // namespace
}  // namespace game
