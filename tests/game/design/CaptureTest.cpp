/*
 * Drives the capture of a hand design through the built scene and checks what the share screen,
 * the gallery folder and the share sheet end up with. A test loads the scene, starts the capture
 * with OpenScreenShortPannel and steps the clock until the share screen is active, because saving,
 * sharing and closing work on the page shown there. A ring or a tattoo cuts the picture sequence
 * from five to three, which the tests use to get to that screen sooner. Pictures are written
 * through PictureWriter, so a test flushes it and then steps before it looks at notices or files.
 * The last part plays one whole session twice, without ads and with the test provider, and
 * compares the screen layouts.
 */
#include "engine/core/Transform.h"
#include "engine/io/Files.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Png.h"
#include "engine/ui/Button.h"
#include "game/core/AdManager.h"
#include "game/core/DataHelper.h"
#include "game/core/GalleryFolder.h"
#include "game/core/LocalClock.h"
#include "game/core/ShopCatalog.h"
#include "game/design/ClickOnNail.h"
#include "game/design/DesignKeeper.h"
#include "game/design/ItemCounts.h"
#include "game/design/ToolTabs.h"
#include "game/pictures/ScreenShortPanel.h"
#include "tests/game/design/DesignFixture.h"
#include "tests/game/design/NailLevelFixture.h"

#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>

namespace game::testing {
namespace {

namespace fs = std::filesystem;

// Shared helpers for reading the capture's state; the scene, the menu, the log and the pointer
// calls come from the base fixture. The helpers need a loaded scene, so LoadGamePlay has to run
// before them.
class CaptureTest : public GamePlaySceneTest {
protected:
    // The pointer is tested first, so a missing panel reads as a closed share screen instead of
    // being dereferenced.
    bool ShareScreenUp() const { return scene->Capture().screenshortPannel && scene->Capture().screenshortPannel->activeSelf(); }
    // Sprites in pose order, pose1 at index 0. A picture that was not taken is a null entry, so a
    // caller checks the entry before it reads the texture.
    std::array<engine::SpritePtr, 5> Poses() const {
        return {scene->Capture().pose1->sprite, scene->Capture().pose2->sprite, scene->Capture().pose3->sprite, scene->Capture().pose4->sprite, scene->Capture().pose5->sprite};
    }
    // Opens the share screen through a capture with a ring on the hand (the short one).
    void CaptureShort() {
        // One ring is enough for the three-picture sequence, which ends after about 3.5 seconds;
        // the 3.6 below lies just past that.
        menu->GetComponent<ItemCounts>()->SetRings(1);
        scene->OpenScreenShortPannel();
        StepSeconds(3.6);
        // A failed ASSERT leaves only this helper. The calling test runs on, so its later checks
        // can fail as a consequence of this one.
        ASSERT_TRUE(ShareScreenUp());
    }
    // A whole design session (hand, every tool tab, capture, share screen, back) under `provider`:
    // with none nothing of an ad exists and the screens reach the bottom edge; with the test
    // provider the banner shows and no button of any strip lies under it.
    void Session(engine::AdsProvider provider);
    // Counts lines, not occurrences: a line that holds the fragment twice still adds one. The
    // count covers what was logged since the last log.Clear().
    int LinesWith(const std::string& fragment) const {
        int n = 0;
        for (const auto& line : log.Lines()) n += line.text.find(fragment) != std::string::npos;
        return n;
    }
};

TEST_F(CaptureTest, RingsAndTattooShortenTheSequenceToThreePictures) {
    struct Case { int rings; bool tattoo; int pictures; double seconds; };
    // A ring alone and a tattoo alone must each shorten the sequence. The first element spells out
    // Case because the bare braces after it give the compiler no type to deduce.
    for (auto [rings, tattoo, pictures, seconds] : {Case{0, false, 5, 6.3}, {1, false, 3, 3.5}, {0, true, 3, 3.5}}) {
        // A fresh scene for each case, so no picture of the five-pose case can still be there when
        // the shorter ones expect poses 4 and 5 to be null.
        LoadGamePlay();
        menu->GetComponent<ItemCounts>()->SetRings(rings);
        menu->GetComponent<ItemCounts>()->SetTattooWorn(tattoo);
        Settle();
        log.Clear();
        scene->OpenScreenShortPannel();
        EXPECT_FALSE(scene->handPanel->activeSelf());
        // The screen is probed 0.1 s before and 0.1 s after the expected moment: for five pictures
        // it must be closed at 6.2 s and open at 6.4 s, for three closed at 3.4 s and open at 3.6
        // s.
        StepSeconds(seconds - 0.1);
        EXPECT_FALSE(ShareScreenUp()) << "rings " << rings << " tattoo " << tattoo;
        StepSeconds(0.2);
        ASSERT_TRUE(ShareScreenUp()) << "rings " << rings << " tattoo " << tattoo;
        const auto poses = Poses();
        for (int i = 0; i < 5; ++i) {
            // With three pictures, indexes 0 to 2 must hold a sprite and 3 and 4 must be null;
            // with five, none may be null.
            EXPECT_EQ(poses[size_t(i)] != nullptr, i < pictures) << "pose " << i + 1 << " rings " << rings << " tattoo " << tattoo;
            if (!poses[size_t(i)]) continue;
            EXPECT_EQ(poses[size_t(i)]->texture->width(), scene->Capture().renderTexture->width());
            EXPECT_EQ(poses[size_t(i)]->pivot, (engine::Vector2{1, 1}));
        }
        // Each pose is a different picture of the hand, on a clear ground for the page's background.
        EXPECT_NE(poses[0]->texture->GetPixels32()[0].a, 255);
        // This form of std::equal reads as many pixels from the second picture as the first one
        // has, so it relies on poses of the same size.
        EXPECT_FALSE(std::equal(poses[0]->texture->GetPixels32().begin(), poses[0]->texture->GetPixels32().end(),
                                poses[1]->texture->GetPixels32().begin()));
        if (pictures == 5) {
            // Only looked at in the long sequence, where the second posed hand has received one
            // nail copy for each of the five fingers.
            EXPECT_EQ(scene->Capture().handWithStyle2->transform()->childCount(), 5);
        }
    }
}

// The hand picture of the first two poses is whole: nothing of the hand lies under the widest
// frame's band at the sides or the top (only the wrist leaves the picture, at the bottom).
TEST_F(CaptureTest, TheFirstTwoPosesHoldTheWholeHand) {
    LoadGamePlay();
    Settle();
    scene->OpenScreenShortPannel();
    // A bare hand takes the full five-picture sequence of about 6.3 seconds, so the wait ends just
    // after it.
    StepSeconds(6.4);
    ASSERT_TRUE(ShareScreenUp());
    for (const engine::SpritePtr& pose : {scene->Capture().pose1->sprite, scene->Capture().pose2->sprite}) {
        ASSERT_TRUE(pose && pose->texture);
        const engine::Texture2D& picture = *pose->texture;
        const int w = picture.width(), h = picture.height();
        const auto pixels = picture.GetPixels32();
        // Multiplied before dividing, since 96 / 1000 in integers would be 0. A picture 1080
        // pixels wide gives 103680 / 1000 = 103, with the fraction dropped. The same band is used
        // at the top, so it follows the width there too, not the height.
        const int band = w * 96 / 1000;  // the frames' margin and band, in the page's 1000-pixel width
        // Any alpha above zero counts, so even a faint edge pixel of the hand inside the band
        // fails the test.
        int covered = 0;
        for (int y = band; y < h; ++y)  // rows from the bottom: the bottom band is left out
            for (int x = 0; x < w; ++x)
                if (x < band || x >= w - band || y >= h - band) covered += pixels[static_cast<size_t>(y) * w + x].a > 0;
        EXPECT_EQ(covered, 0) << picture.name;
    }
}

// The copies are pictures only: without a ClickOnNail and a collider they cannot answer a tap, and
// each has to sit at the position the placer lists for its finger.
TEST_F(CaptureTest, NailCopiesOnThePosedHandsAreStillPictures) {
    LoadGamePlay();
    scene->OpenScreenShortPannel();
    // Still inside the 6.3-second sequence, so the copies are looked at while the capture is
    // running.
    StepSeconds(4.5);  // the first posed hand is in place
    engine::Transform* posed = scene->Capture().handWithStyle2->transform();
    // Asserted rather than expected, because the loop fetches children 0 to 4 and dereferences
    // each.
    ASSERT_EQ(posed->childCount(), 5);
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* copy = posed->GetChild(i)->gameObject();
        EXPECT_EQ(copy->GetComponentInChildren<ClickOnNail>(true), nullptr) << i;
        EXPECT_EQ(copy->GetComponentInChildren<engine::Collider2D>(true), nullptr) << i;
        EXPECT_EQ(copy->transform()->localPosition(), scene->Placer().nailsOnHandWithStyle2[size_t(i)].position) << i;
    }
}

TEST_F(CaptureTest, CameraPhotoTakesOnePictureWithoutAnInterstitial) {
    // Set before the scene is loaded, so that the scene runs in camera mode from its start.
    Constant::isCameraSelected = true;
    LoadGamePlay();
    Settle();
    // Drops what loading the scene logged, so the interstitial count below covers the capture
    // alone.
    log.Clear();
    scene->OpenScreenShortPannel();
    // A single photo has to be on the share screen within 0.7 s, where the three-picture sequence
    // needs about 3.5 s.
    StepSeconds(0.7);
    ASSERT_TRUE(ShareScreenUp());
    EXPECT_NE(scene->Capture().pose1->sprite, nullptr);
    EXPECT_EQ(scene->Capture().pose2->sprite, nullptr);
    EXPECT_EQ(LinesWith("interstitial shown"), 0);
    auto* panel = scene->Capture().screenshortPannel->GetComponent<ScreenShortPanel>();
    EXPECT_FALSE(panel->forword->gameObject()->activeSelf());
    EXPECT_FALSE(panel->backword->gameObject()->activeSelf());
    EXPECT_FALSE(panel->menuImage[0]->gameObject()->activeSelf());
    EXPECT_TRUE(panel->allItem[1]->activeSelf());
    EXPECT_FALSE(panel->allItem[0]->activeSelf());
}

TEST_F(CaptureTest, SaveWritesThePageAsAPngNamedByTheLocalTime) {
    LoadGamePlay();
    CaptureShort();
    // The fixed time makes the file name predictable. It is given as year, month, day, hour,
    // minute, second, while the name starts with the day and keeps two digits of the year:
    // 03-02-24-09-05-07.png.
    LocalClock::Get().Set({2024, 2, 3, 9, 5, 7});
    scene->SaveImage();
    // Taken right after the save with no step between them, so nothing on the page can move before
    // the picture used for comparison is made.
    const engine::SpritePtr page = scene->ToSprite2D(true);
    // The flush gets the queued picture written, and the step after it gives the scene a frame in
    // which to react and show its notice. Without both, the checks below could run too early.
    PictureWriter::Default().Flush();
    Step();
    EXPECT_TRUE(scene->Sharing().savePanel->activeSelf()) << "the notice once the file is written";
    EXPECT_FALSE(scene->Sharing().saveFailedPop->activeSelf());
    const fs::path file = GalleryFolderPath() + "03-02-24-09-05-07.png";
    std::string error;
    const engine::TexturePtr saved = engine::LoadPictureFile(file, &error);
    ASSERT_NE(saved, nullptr) << error;
    // Both sizes are asserted before the pixels are compared, because std::equal walks the saved
    // picture for as many pixels as the page has.
    ASSERT_EQ(saved->width(), scene->Capture().shareScreenRenderTexture->width());
    ASSERT_EQ(saved->height(), scene->Capture().shareScreenRenderTexture->height());
    // The page as the share-screen camera sees it: opaque, and pixel for pixel what was on it.
    const auto expected = page->texture->GetPixels32();
    const auto actual = saved->GetPixels32();
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), actual.begin()));
    EXPECT_EQ(actual[actual.size() / 2].a, 255);
    // An empty folder would pass this loop without a check, but the picture has already been
    // loaded from there above. What it catches is a second file, such as a temporary one.
    for (const auto& entry : fs::directory_iterator(GalleryFolderPath()))
        EXPECT_EQ(entry.path().filename(), "03-02-24-09-05-07.png") << "nothing but the picture is left in the gallery";
    StepSeconds(2.05);
    EXPECT_FALSE(scene->Sharing().savePanel->activeSelf());
}

// Coins for a finished design, once: a bare hand earns nothing, the first save of a painted one
// earns, saving it again does not, and a new design earns again.
TEST_F(CaptureTest, AFinishedDesignEarnsCoinsOnItsFirstSaveAndANewDesignAgain) {
    // Saves a default record before the scene loads, so the game starts from a known state with no
    // coins or progress from elsewhere.
    DataHelper::Save(GameData{});
    LoadGamePlay();
    // Reads the live game data at each call. The copy on disk is checked separately, through
    // DataHelper::Load.
    auto coins = [] { return GameManager::instance->gameData->totalCoin; };
    auto save = [&] {
        scene->SaveImage();
        PictureWriter::Default().Flush();
        Step();
        ASSERT_TRUE(scene->Sharing().savePanel->activeSelf());
        // Outlasts the saved notice, which is gone after about two seconds. If it were still up,
        // the next call's assertion would be met by the old notice instead of the new one.
        StepSeconds(2.1);
    };
    // Needs an open share screen, because it begins by closing it. It then paints one stroke on
    // nail 2, returns to the hand and captures again, which leaves the share screen open for
    // save() and for the next call.
    auto paintAndCapture = [&] {
        scene->CloseScreenShortPannel();
        StepSeconds(1);
        OpenNailLevel(*scene, *menu, 2);
        Step(2);
        const engine::Vector3 nail = menu->nailDrawingHolder[2]->transform()->position();
        Constant::PAINTBRASHSIZE = 20;
        Down({nail.x, nail.y});
        Step();
        // Moves 0.3 across and 0.4 up, a straight stroke 0.5 units long that starts at the nail's
        // centre.
        Move({nail.x + 0.3f, nail.y + 0.4f});
        Step();
        Up({nail.x + 0.3f, nail.y + 0.4f});
        Step();
        scene->HandButtonClick();
        StepSeconds(1.6);
        CaptureShort();
    };
    const int start = coins();
    CaptureShort();
    save();
    EXPECT_EQ(coins(), start) << "a bare hand is not a finished design";
    EXPECT_FALSE(scene->Sharing().saveReward->activeSelf());

    paintAndCapture();
    save();
    EXPECT_EQ(coins(), start + DESIGN_SAVED_COINS);
    EXPECT_EQ(DataHelper::Load().totalCoin, start + DESIGN_SAVED_COINS) << "kept in the saved game";
    save();
    EXPECT_EQ(coins(), start + DESIGN_SAVED_COINS) << "once per design";

    engine::GameObject::Find("DesignKeeper")->GetComponent<DesignKeeper>()->NewDesign();
    paintAndCapture();
    save();
    // Four saves have run by now and only two were rewarded: the first one after painting and this
    // one.
    EXPECT_EQ(coins(), start + 2 * DESIGN_SAVED_COINS) << "a new design earns again";
}

// A gallery folder that cannot take the picture: the player sees the pop-up instead of the saved
// notice, the page stays on the share screen, and trying again once there is room saves it.
TEST_F(CaptureTest, AFailedSaveShowsThePopUpAndTheCaptureStaysToTryAgain) {
    LoadGamePlay();
    CaptureShort();
    LocalClock::Get().Set({2024, 2, 3, 9, 5, 7});
    const std::string gallery = GalleryFolderPath();
    // Decides how the folder is made unwritable: mounting a file system needs root, and so does
    // the full disk, while a read-only folder can be made with permissions for other users.
    const bool root = geteuid() == 0;
    // One obstacle to writing. make puts it in place and undo takes it away; undo runs only when
    // make returned true, so a make that fails must leave nothing behind that would block a later
    // save.
    struct Case {
        const char* what;
        std::function<bool()> make;  // false: not possible for this user, skipped
        std::function<void()> undo;
    };
    // The file case comes first because the other two create the gallery directory, and a file
    // could not take its place then. The gallery path ends in a slash, which substr cuts off to
    // name the entry itself.
    const std::vector<Case> cases{
        {"the gallery's place is taken by a file", [&] { return engine::WriteFileAtomic(gallery.substr(0, gallery.size() - 1), "x"); },
         [&] { fs::remove(gallery.substr(0, gallery.size() - 1)); }},
        {"a read-only folder",
         [&] {
             fs::create_directories(gallery);
             // Permissions do not stop root; a read-only file system does.
             if (root) return mount("tmpfs", gallery.c_str(), "tmpfs", MS_RDONLY, "size=64k") == 0;
             // Read and execute without write: the folder can still be listed by the leftover
             // check below, but no file can be created in it.
             fs::permissions(gallery, fs::perms::owner_read | fs::perms::owner_exec);
             return true;
         },
         [&] {
             // Has to mirror the way make took, by the same root flag. Otherwise the next case and
             // the final retry would not find a folder they can write to.
             if (root) umount(gallery.c_str());
             else fs::permissions(gallery, fs::perms::owner_all);
         }},
        {"a full disk",
         [&] {
             fs::create_directories(gallery);
             // Writable but only 8 KB large, so the write begins and then runs out of room.
             // Without root the mount is not even tried and the case counts as skipped.
             return root && mount("tmpfs", gallery.c_str(), "tmpfs", 0, "size=8k") == 0;
         },
         [&] { umount(gallery.c_str()); }},
    };
    for (const Case& c : cases) {
        if (!c.make()) {
            std::cout << "[ SKIPPED  ] " << c.what << ": needs root\n";
            continue;
        }
        // Cleared for each case, so the error found below belongs to this save and not to the one
        // before.
        log.Clear();
        // Saves the same page each time without a new capture, which works only because a failed
        // save leaves the share screen up.
        scene->SaveImage();
        PictureWriter::Default().Flush();
        Step();
        EXPECT_TRUE(scene->Sharing().saveFailedPop->activeSelf()) << c.what;
        EXPECT_FALSE(scene->Sharing().savePanel->activeSelf()) << c.what << ": no saved notice for a picture not saved";
        EXPECT_TRUE(log.ContainsError("Cannot write the picture")) << c.what;
        EXPECT_TRUE(ShareScreenUp()) << c.what;
        scene->CloseSaveFailedPop();
        EXPECT_FALSE(scene->Sharing().saveFailedPop->activeSelf()) << c.what;
        EXPECT_TRUE(ShareScreenUp()) << c.what;
        std::error_code ec;
        // In the first case the gallery is a file, and iterating over it would throw. The check
        // has to come before undo, since unmounting takes the contents of the mounted folder out
        // of sight.
        if (fs::is_directory(gallery, ec)) {
            for (const auto& entry : fs::directory_iterator(gallery))
                EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << c.what << ": no half-written file left";
        }
        c.undo();
    }
    // With room again, the same page saves from the pop-up's retry.
    fs::create_directories(gallery);
    // The loop closed the pop-up after each failure, so it is opened by hand here to let the retry
    // start from where the player would press it.
    scene->Sharing().saveFailedPop->SetActive(true);
    scene->RetrySaveImage();
    PictureWriter::Default().Flush();
    Step();
    EXPECT_FALSE(scene->Sharing().saveFailedPop->activeSelf());
    EXPECT_TRUE(scene->Sharing().savePanel->activeSelf());
    EXPECT_TRUE(fs::exists(gallery + "03-02-24-09-05-07.png"));
}

TEST_F(CaptureTest, ShareHandsOverTheFinishedFileAndHoldsCloseForTwoSeconds) {
    SaveWithChildLockOff();  // what happens behind the grown-up's question
    LoadGamePlay();
    CaptureShort();
    // The game time of the request. The flush, the settling and the steps below use up some of the
    // two seconds, and this makes that amount known.
    const double sharedAt = world->clock.time;
    scene->ShareImageBeforeSave();
    PictureWriter::Default().Flush();
    Settle();
    StepSeconds(1);  // the share sheet opens a moment after the request
    Settle();
    const fs::path shared = engine::Folders::temporaryCachePath() + "/sharedimg.png";
    ASSERT_TRUE(fs::exists(shared));
    // The desktop share sheet copied the file it was handed: a whole picture.
    bool copied = false;
    // The copied flag guards against an empty folder, where the loop body would not run and
    // nothing would be checked.
    for (const auto& entry : fs::directory_iterator(data / "shared")) {
        copied = true;
        const auto picture = engine::LoadPictureFile(entry.path());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width(), scene->Capture().shareScreenRenderTexture->width());
    }
    EXPECT_TRUE(copied);
    // Takes off the time already used, so the first close comes 1.9 s after sharing however long
    // the steps above took: with 1.2 s gone, 0.7 s are left. The 0.15 s further down then bring it
    // to 2.05 s, past the hold.
    StepSeconds(1.9 - (world->clock.time - sharedAt));
    scene->CloseScreenShortPannel();
    EXPECT_TRUE(ShareScreenUp()) << "closing within 2 s of sharing is ignored";
    StepSeconds(0.15);
    scene->CloseScreenShortPannel();
    EXPECT_FALSE(ShareScreenUp());
    bool logged = false;
    for (const auto& line : AnalyticsLines()) logged = logged || line.dump().find("User_share_sharescreen") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(CaptureTest, ClosingBringsBackTheHandLevel) {
    LoadGamePlay();
    // Read before the capture begins, as the pose of the hand that closing has to restore exactly.
    const engine::Vector3 restPosition = scene->hand->transform()->localPosition();
    const engine::Vector3 restScale = scene->hand->transform()->localScale();
    scene->OpenScreenShortPannel();
    StepSeconds(6.5);
    ASSERT_TRUE(ShareScreenUp());
    scene->CloseScreenShortPannel();
    Step();
    EXPECT_FALSE(ShareScreenUp());
    EXPECT_TRUE(scene->handPanel->activeSelf());
    EXPECT_FALSE(scene->isClickOnNailDisable);
    EXPECT_EQ(scene->Capture().handWithStyle->transform()->childCount(), 1) << "only its own child stays";
    EXPECT_EQ(scene->Capture().handWithStyle2->transform()->childCount(), 0);
    EXPECT_EQ(scene->hand->transform()->localPosition(), restPosition);
    EXPECT_EQ(scene->hand->transform()->localScale(), restScale);
    EXPECT_NEAR(scene->hand->transform()->eulerAngles().z, 0, 1e-3);
    // A tap on a nail focuses its finger again.
    engine::Transform* nail = scene->allFingerNail[2]->transform();
    const engine::Vector3 at = nail->position();
    Down({at.x, at.y});
    Step();
    Up({at.x, at.y});
    Step();
    EXPECT_EQ(Constant::SELECTEDFINGERID, 2);
}

// Strict comparisons, so rectangles that only touch do not overlap. A button that starts at y = 90
// is clear of a strip reaching from 0 to 90, and one that starts at 89 is not.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(CaptureTest, WithoutAnAdsProviderNoAdObjectAndNoBannerSpace) { Session(engine::AdsProvider::None); }
TEST_F(CaptureTest, WithTheTestProviderNoItemIsUnderTheBanner) { Session(engine::AdsProvider::Test); }

void CaptureTest::Session(engine::AdsProvider provider) {
    {  // one session
        const std::string label(engine::ToString(provider));
        settings.adsProvider = provider;
        // Follows the change of provider and comes before the scene loads, so that the scene is
        // built with the provider under test.
        Reconfigure();
        GameData record;
        // The ads wait until an age is on record, so without this the test provider would show
        // nothing.
        record.age = "6-8";
        DataHelper::Save(record);
        LoadGamePlay();
        StepSeconds(4.5);  // the ads start four seconds after the age is known; the player comes back
        // From here on the log holds the second scene start and the capture, the two places where
        // the test provider shows an interstitial. Clearing it later would lose the first of them.
        log.Clear();
        LoadGamePlay();
        const auto checkScreen = [&](engine::GameObject* panel, const char* screen) {
            ASSERT_TRUE(panel && panel->activeInHierarchy()) << label << " " << screen;
            const engine::Rect area = kit::RectOf(panel->transform())->ScreenRect();
            engine::GameObject* banner = engine::GameObject::Find("AdsCanvas/AdBanner");
            if (provider == engine::AdsProvider::None) {
                EXPECT_EQ(engine::GameObject::Find("AdsCanvas"), nullptr) << label << " " << screen;
                // Without ads the panel has to reach the bottom edge of the screen, where y is 0.
                EXPECT_EQ(area.y, 0) << "no banner space kept on the " << screen;
                return;
            }
            // On the hand the banner may be absent, and then there is nothing to compare. On the
            // other screens its absence is a failure, as the overlap check would otherwise be
            // skipped unnoticed.
            if (std::string(screen) != "hand") {
                ASSERT_TRUE(banner && banner->activeInHierarchy()) << screen;
            }
            if (!banner) return;
            const engine::Rect strip = kit::RectOf(banner->transform())->ScreenRect();
            for (engine::Button* button : panel->GetComponentsInChildren<engine::Button>())
                EXPECT_FALSE(Overlap(kit::RectOf(button->transform())->ScreenRect(), strip))
                    << button->gameObject()->name << " lies under the banner on the " << screen;
        };
        checkScreen(scene->handPanel.get(), "hand");
        engine::GameObject::Find("hand/Nail2")->GetComponent<ClickOnNail>()->OnMouseUpAsButton();
        StepSeconds(2);
        for (int tab = 0; tab < game::TOOL_TAB_COUNT; ++tab) {
            menu->ActiveSpecificItem(tab);
            Step();
            checkScreen(scene->paintPanel.get(), "tool menu");
        }
        scene->HandButtonClick();
        StepSeconds(2);
        for (int tab = 0; tab < 5; ++tab) {
            scene->ActiveSpecificItem(tab);
            Step();
            checkScreen(scene->handPanel.get(), "hand");
        }
        scene->OpenScreenShortPannel();
        // The hand wears neither ring nor tattoo in this session, so the capture takes the full
        // 6.3 seconds.
        StepSeconds(6.5);
        ASSERT_TRUE(ShareScreenUp()) << label;
        checkScreen(scene->Capture().screenshortPannel.get(), "share screen");
        EXPECT_EQ(LinesWith("interstitial shown"), provider == engine::AdsProvider::None ? 0 : 2) << label;  // the scene start and the capture
        scene->CloseScreenShortPannel();
        Step(2);
        EXPECT_EQ(engine::GameObject::Find("WatchAVideo"), nullptr) << "no video offer in the design scene";
    }
}

}  // namespace
}  // namespace game::testing
