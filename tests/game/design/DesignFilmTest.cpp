// The film of a design: its file, its size over long play, and a replay in the built "GamePlay"
// scene that ends on the kept design pixel for pixel and item for item.
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/io/AnimatedWebp.h"
#include "engine/io/Files.h"
#include "engine/render/Resources.h"
#include "game/core/DataHelper.h"
#include "game/core/GalleryFolder.h"
#include "game/design/ClickOnNail.h"
#include "game/design/DesignFilm.h"
#include "game/design/DesignKeeper.h"
#include "game/design/FilmSaver.h"
#include "game/design/Gems.h"
#include "game/design/NailPaperSheet.h"
#include "game/design/Rings.h"
#include "game/design/ToolTabs.h"
#include "game/pictures/GalleryPictures.h"
#include "game/scenes/StartupScenes.h"
#include "tests/game/design/DesignFixture.h"
#include "tests/game/design/NailLevelFixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace game::testing {
namespace {

namespace fs = std::filesystem;
// Checks that a design's film survives its file format, stays small over long play and replays to
// exactly the picture the player ended with. The first tests build films by hand, or feed
// FilmRecorder and FilmCanvas the same brush points, and need no scene. The fixture tests paint by
// pointer in the built scene, read the recording through FilmRecorder::Live() and compare the last
// frame of a FilmPlayer or of the share screen with the captured design. Frames are numbered from
// zero, so a film of n frames ends on Frame(n - 1). Input takes effect only when the world is
// stepped, so a Step or StepSeconds follows it before a result is read.
constexpr int FINGER = 2;

// Builds one colour stroke on a layer of 160 × 240 pixels with brush radius 12. The points are
// moved into the step, and a point may lie outside the layer.
FilmStep StrokeStep(int finger, std::vector<engine::Vector2Int> points, engine::Color32 colour = {200, 40, 90, 255}) {
    FilmStep step;
    step.stroke = {finger, 1, FilmStroke::Kind::Colour, 12, 160, 240, colour, std::move(points)};
    return step;
}

// One step of each kind, with values that test the encoding: points that go backwards and below
// zero, picture bytes that need not form a real image, and an item range that starts at 1 instead
// of 0. A new step kind belongs here too, or the round trip below will not cover it.
DesignFilm EveryKindOfStep() {
    DesignFilm film;
    film.steps.push_back(StrokeStep(1, {{10, 20}, {12, 25}, {11, 19}, {-3, 250}}));
    FilmStep picture;
    picture.kind = FilmStep::Kind::Picture;
    picture.finger = 4;
    picture.picture = {std::byte{1}, std::byte{2}, std::byte{3}};
    film.steps.push_back(picture);
    FilmStep items;
    items.kind = FilmStep::Kind::Items;
    items.itemsFrom = 1;
    items.itemCount = 2;
    KeptItem gem;
    gem.place = 3;
    gem.kind = 2;
    gem.picture = "Gems/4";
    gem.rect = {0, 0, 64, 64};
    gem.position = {0.1f, -0.2f, 0};
    items.items.push_back(gem);
    film.steps.push_back(items);
    FilmStep tool;
    tool.kind = FilmStep::Kind::Tool;
    tool.tool = 5;
    film.steps.push_back(tool);
    return film;
}

// The damaged forms are made by changing single bytes, so this test depends on the file layout:
// six bytes of magic, then version, step count and, for each step, kind, length and content. If
// the layout changes, the offsets below must change with it.
TEST(DesignFilmFile, ReadsBackWhatItWroteAndRefusesDamagedFiles) {
    const DesignFilm film = EveryKindOfStep();
    const std::vector<std::byte> bytes = EncodeFilm(film);
    std::string error;
    std::optional<DesignFilm> back = DecodeFilm(bytes, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, film);

    // Cut anywhere, or with a byte too many, the file is refused and says where.
    for (size_t cut : {size_t{0}, size_t{5}, size_t{8}, bytes.size() / 2, bytes.size() - 1}) {
        // The cuts fall before the magic, inside it, right after the step count, in the middle and
        // one byte short of the end. At 8 the header is whole and promises four steps, but none
        // follows.
        std::vector<std::byte> shorter(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(DecodeFilm(shorter, &error)) << cut;
        EXPECT_NE(error.find("at byte"), std::string::npos) << error;
    }
    std::vector<std::byte> longer = bytes;
    longer.push_back(std::byte{0});
    EXPECT_FALSE(DecodeFilm(longer, &error));

    // A finger that does not exist and a later version are refused; a later step kind is skipped.
    std::vector<std::byte> badFinger = EncodeFilm({{StrokeStep(1, {{0, 0}})}});
    // The index adds up to 10. Count, kind and length take one byte each here because the film has
    // a single short step; a longer stroke could move the finger's byte.
    badFinger[6 + 1 + 1 + 1 + 1] = std::byte{2 * 9};  // magic, version, count, kind, length, then the finger
    EXPECT_FALSE(DecodeFilm(badFinger, &error));
    EXPECT_NE(error.find("out of range"), std::string::npos) << error;
    std::vector<std::byte> later = bytes;
    later[6] = std::byte{9};
    EXPECT_FALSE(DecodeFilm(later, &error));
    // An empty film is eight bytes long and its last byte is the step count. Setting that to 1 and
    // adding kind 42, length 2 and two content bytes makes a well-formed step of an unknown kind.
    // The length tells the reader how far to skip, so the film reads as empty and not as damaged.
    std::vector<std::byte> unknown = EncodeFilm({});
    unknown[7] = std::byte{1};
    for (std::byte b : {std::byte{42}, std::byte{2}, std::byte{7}, std::byte{7}}) unknown.push_back(b);
    back = DecodeFilm(unknown, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(back->steps.empty());
}

// Ten minutes of steady painting at 60 frames a second: a stroke of two seconds, then a second's
// pause, with a new colour and nail now and then; a step ends after every stroke.
TEST(DesignFilmFile, TenMinutesOfPaintingStayUnderOneMegabyte) {
    FilmRecorder recorder;
    KeptDesign design;  // what the recorder compares with: the strokes as it paints them
    FilmCanvas canvas;
    // Each stroke with its pause takes three seconds, so ten minutes hold 200 strokes of 120
    // points, 24000 points in all. The megabyte then leaves about 43 bytes for a point, with
    // colours and step headers included.
    constexpr int FPS = 60, STROKE_FRAMES = 2 * FPS, STROKES = 10 * 60 / 3;
    for (int s = 0; s < STROKES; ++s) {
        const int finger = s / 20 % 5;
        const engine::Color32 colour{static_cast<uint8_t>(s * 37), static_cast<uint8_t>(s * 11), 120, 255};
        FilmStroke stroke{finger, 1, FilmStroke::Kind::Colour, 10, 200, 300, colour, {}};
        for (int i = 0; i < STROKE_FRAMES; ++i) {
            const float t = static_cast<float>(i) / STROKE_FRAMES;
            // The curve stays on the 200 × 300 layer: x runs from 20 to 180 and y from 20 to 280.
            // The stroke number shifts the phase, so the strokes do not repeat each other.
            const engine::Vector2Int p{100 + static_cast<int>(80 * std::sin(6.28f * t + static_cast<float>(s))),
                                       150 + static_cast<int>(130 * std::cos(3.14f * t + static_cast<float>(s) * 0.3f))};
            // The recorder and the canvas get the same point in the same frame. The last argument
            // is true on the first point only and begins a new stroke.
            recorder.BrushStep(finger, 1, stroke.kind, stroke.radius, colour, 200, 300, p, i == 0);
            stroke.points.push_back(p);
            canvas.BrushStep(stroke, stroke.points.size() - 1);
        }
        // The canvas's nails go into the design before StepEnded, because the recorder compares
        // its own painting with them. Stale nails would differ, and the step count below would no
        // longer be one for each stroke.
        design.nails = canvas.frame.nails;
        recorder.StepEnded(design);
    }
    const std::vector<std::byte> bytes = EncodeFilm(recorder.film());
    EXPECT_EQ(recorder.film().steps.size(), static_cast<size_t>(STROKES)) << "plain strokes need no pictures";
    EXPECT_LT(bytes.size(), 1u << 20);
    std::string error;
    ASSERT_TRUE(DecodeFilm(bytes, &error)) << error;
}

TEST(DesignFilmPlayer, PlaysAnyFilmInItsFrameCountAndEndsOnTheWholeFilm) {
    DesignFilm film;
    // The strokes go round the five nails, so stroke 49, the last one, is on nail 4. That is why
    // nail 4 must still be unfinished at frame 15.
    for (int s = 0; s < 50; ++s) film.steps.push_back(StrokeStep(s % 5, {{s, 10}, {s + 40, 200}, {s + 60, 100}}));
    FilmCanvas whole;
    for (const FilmStep& step : film.steps) whole.Apply(step);
    FilmPlayer player(film, 30);
    EXPECT_TRUE(player.Frame(0).nails[0].pixels.empty()) << "the first frame is before any paint";
    // Kept as a copy, so it can be compared after the player has gone on to frame 29 and back to
    // 15.
    const FilmFrame half = player.Frame(15);
    EXPECT_NE(half.nails[4].pixels, whole.frame.nails[4].pixels);
    EXPECT_EQ(player.Frame(29).nails, whole.frame.nails);
    EXPECT_EQ(player.Frame(15).nails, half.nails) << "going back starts over";
}

// In the built scene with an off-screen context, so the pose camera really draws.
class DesignFilmTest : public GamePlaySceneTest {
protected:
    void Build() {
        // The record is saved before the scene loads, so the scene starts from it. A design kept
        // by an earlier run puts up the go-on question, and NewDesign answers it so that the test
        // begins blank.
        GameData record;
        record.barbieCharacterPack = true;
        DataHelper::Save(record);
        LoadGamePlay();
        if (engine::GameObject::Find("NewDesign")) Press("NewDesign");
        OpenNailLevel(*scene, *menu, FINGER);
        Step();
    }
    engine::Vector2 NailCentre() const {
        const engine::Vector3 p = menu->nailDrawingHolder[FINGER]->transform()->position();
        return {p.x, p.y};
    }
    // A bent stroke of several frames from `offset` off the nail's centre.
    void Stroke(engine::Vector2 offset) {
        // The brush size is shared by the whole program, so it is set for every stroke. Each
        // pointer event gets its own frame, and the pointer is lifted where the last move ended,
        // so lifting adds no new stretch of paint.
        Constant::PAINTBRASHSIZE = 16;
        Down(NailCentre() + offset);
        Step();
        for (engine::Vector2 d : {engine::Vector2{0.1f, 0.2f}, {0.25f, 0.3f}, {0.3f, 0.5f}}) {
            Move(NailCentre() + offset + d);
            Step();
        }
        Up(NailCentre() + offset + engine::Vector2{0.3f, 0.5f});
        Step();
    }
    DesignKeeper* Keeper() const { return engine::GameObject::Find("DesignKeeper")->GetComponent<DesignKeeper>(); }
};

// Counts the steps of one kind, so a test can tell how a change was recorded and not only that the
// replay looks right.
size_t Count(const DesignFilm& film, FilmStep::Kind kind) {
    return static_cast<size_t>(std::count_if(film.steps.begin(), film.steps.end(), [kind](const FilmStep& s) { return s.kind == kind; }));
}

TEST_F(DesignFilmTest, TheReplayEndsOnTheKeptDesignAndTheFilmIsKeptBesideIt) {
    Build();
    menu->SelectColor(3);
    Stroke({-0.3f, -0.6f});
    Stroke({0, -0.4f});
    menu->SelectColor(5);  // merges the first colour into the base
    Step();
    Stroke({-0.2f, 0});
    menu->EraserSelected(0);
    Step();
    Stroke({-0.1f, -0.5f});
    menu->ActiveSpecificItem(TAB_WHITE_STICKERS);
    Step();
    Press("CreateWhiteSticker#0");
    StepSeconds(0.4);
    menu->GetComponent<NailPaperSheet>()->nailPaperSprite = engine::Resources::LoadSprite("NailPaper/1");
    ASSERT_TRUE(menu->GetComponent<NailPaperSheet>()->nailPaperSprite);
    menu->ApplyNailPaper();
    menu->ActiveSpecificItem(0);
    Step();
    menu->SelectColor(2);
    Step();
    Stroke({0.1f, 0.1f});
    // Takes back the stroke just painted. The film has to follow the undo as well, or its last
    // frame would still show that stroke.
    ASSERT_TRUE(menu->history.Undo());
    Step();
    menu->SelectColor(7);
    Step();
    Stroke({-0.3f, 0.2f});

    // The templates are passed because the items are compared too. Capture and film are taken with
    // no step between them, so both describe the same moment.
    const KeptDesign kept = DesignKeeper::Capture(Keeper()->templates);
    const DesignFilm film = FilmRecorder::Live().film();
    // Six strokes were painted, the eraser's and the undone one among them, and at least five must
    // be stroke steps. The bounds on pictures leave room for how the other changes are recorded.
    EXPECT_GE(Count(film, FilmStep::Kind::Stroke), 5u);
    EXPECT_GE(Count(film, FilmStep::Kind::Items), 1u);
    EXPECT_LE(Count(film, FilmStep::Kind::Picture), 5u) << "plain strokes replay without pictures";
    EXPECT_GE(Count(film, FilmStep::Kind::Picture), 2u) << "the eraser, the paper and the undo do not";

    FilmPlayer player(film, 90);
    // The middle frame is copied before the last one is asked for; otherwise the final check could
    // end up comparing the last frame with itself.
    const FilmFrame middle = player.Frame(45);
    const FilmFrame& last = player.Frame(89);
    for (int f = 0; f < KeptDesign::NAIL_COUNT; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(last.nails[static_cast<size_t>(f)].width, kept.nails[static_cast<size_t>(f)].width);
        EXPECT_TRUE(last.nails[static_cast<size_t>(f)].pixels == kept.nails[static_cast<size_t>(f)].pixels) << "pixel for pixel";
    }
    EXPECT_EQ(last.items, kept.items);
    EXPECT_FALSE(middle.nails[FINGER].pixels == kept.nails[FINGER].pixels) << "the film shows the design being made";

    // Kept beside the design, it survives a restart and goes on recording from there.
    Keeper()->WriteNow();
    std::string error;
    const auto bytes = engine::ReadBinaryFile(FilmPathFor(DesignKeeper::KeptPath()), 64u << 20, &error);
    ASSERT_TRUE(bytes) << error;
    const std::optional<DesignFilm> read = DecodeFilm(*bytes, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, film);
    // From here on scene and menu belong to the scene that was unloaded. The remaining lines use
    // only Press and FilmRecorder::Live(), which do not need them.
    world->LoadSceneNow(Constant::GAMEPLAY);
    Step(2);
    Press("GoOn");
    EXPECT_EQ(FilmRecorder::Live().film(), film);
    world->LoadSceneNow(Constant::GAMEPLAY);
    Step(2);
    Press("NewDesign");
    EXPECT_TRUE(FilmRecorder::Live().film().steps.empty()) << "a new design starts a new film";
}

TEST_F(DesignFilmTest, AFilmThatCannotBeReadIsSetAsideAndTheFilmStartsAtTheKeptDesign) {
    Build();
    menu->SelectColor(3);
    Stroke({0, -0.4f});
    Keeper()->WriteNow();
    const KeptDesign kept = DesignKeeper::Capture(Keeper()->templates);
    const fs::path path = FilmPathFor(DesignKeeper::KeptPath());
    // Eight bytes: the magic, version 1 and a count of five steps with no step after it. Only the
    // film is damaged, so the kept design still offers to go on.
    ASSERT_TRUE(engine::WriteFileAtomic(path, std::string_view("NVFILM\x01\x05")));
    engine::LogCapture log;
    world->LoadSceneNow(Constant::GAMEPLAY);
    Step(2);
    Press("GoOn");
    EXPECT_TRUE(log.ContainsError("cannot be read"));
    // The recording now has to begin from the kept nails themselves, as the strokes that made them
    // are lost. Its last frame must therefore equal the kept design although nothing has been
    // painted since.
    FilmPlayer player(FilmRecorder::Live().film(), 10);
    EXPECT_TRUE(player.Frame(9).nails == kept.nails);
}

// The sizes are compared first, as two pictures of different shape can hold the same run of
// pixels.
bool SamePixels(const engine::Texture2D& a, const engine::Texture2D& b) {
    return a.width() == b.width() && a.height() == b.height() && std::ranges::equal(a.GetPixels32(), b.GetPixels32());
}

// On the share screen the film plays on the hand as the first pose shows it: its last frame is
// that still picture pixel for pixel, and afterwards the hand shows the design itself again.
TEST_F(DesignFilmTest, TheFilmPlaysOnTheHandAndItsLastFrameIsTheStillPicture) {
    Build();
    menu->SelectColor(3);
    Stroke({-0.2f, -0.5f});
    menu->SelectColor(6);
    Step();
    Stroke({0, -0.2f});
    menu->ActiveSpecificItem(TAB_WHITE_STICKERS);
    Step();
    Press("CreateWhiteSticker#0");
    StepSeconds(0.4);
    scene->HandButtonClick();
    StepSeconds(1.6);
    scene->ActiveSpecificItem(3);
    Step();
    Press("RingButtonClick#0");
    Step();
    auto rings = scene->hand->GetComponentsInChildren<Rings>();
    ASSERT_EQ(rings.size(), 1u);
    scene->OpenScreenShortPannel();
    StepSeconds(6.5);
    ASSERT_TRUE(scene->Capture().screenshortPannel->activeSelf());
    const engine::SpritePtr still = scene->Capture().pose1->sprite;
    ASSERT_TRUE(still && still->texture);
    // Returns the texture each nail shows, or null for a nail without a picture. The pointers are
    // only compared: after the film each nail must show the very same texture as before, not a
    // copy that looks alike.
    auto shownTextures = [this] {
        std::vector<engine::Texture2D*> out;
        for (const auto& nail : scene->allFingerNail) {
            const engine::SpritePtr& shown = nail->GetComponent<ClickOnNail>()->nailPolish->sprite;
            out.push_back(shown ? shown->texture.get() : nullptr);
        }
        return out;
    };
    const std::vector<engine::Texture2D*> design = shownTextures();

    HandCapture& capture = scene->Capture();
    // Both settings must be in place before the film button is pressed. Six frames keep the
    // showing under the one second stepped below, and the kept frames are what the checks read.
    capture.keepFilmFrames = true;
    capture.filmFrameCount = 6;
    Press("FilmButtonClick");
    EXPECT_TRUE(capture.FilmPlaying());
    Press("CloseScreenShortPannel");
    EXPECT_TRUE(scene->Capture().screenshortPannel->activeSelf()) << "the share screen stays while the film plays";
    StepSeconds(1.0);
    EXPECT_FALSE(capture.FilmPlaying());
    ASSERT_EQ(capture.filmFrames.size(), 6u);
    EXPECT_TRUE(SamePixels(*capture.filmFrames.back(), *still->texture)) << "the last frame is the still";
    EXPECT_FALSE(SamePixels(*capture.filmFrames.front(), *still->texture)) << "the first is before the design";
    EXPECT_FALSE(SamePixels(*capture.filmFrames[3], *capture.filmFrames.back()));
    EXPECT_EQ(shownTextures(), design) << "the nails show the design again";
    EXPECT_TRUE(rings[0]->gameObject()->activeSelf()) << "and the ring";

    // The first showing went to the gallery as an animated picture; a second showing does not.
    Press("FilmButtonClick");
    StepSeconds(1.0);
    // Waits for the saver before the folder is listed, so a second file, if the second showing
    // made one, would be there to be counted.
    FilmSaver::Flush();
    Step();
    std::vector<fs::path> films;
    for (const auto& entry : fs::directory_iterator(GalleryFolderPath()))
        if (entry.path().extension() == ".webp") films.push_back(entry.path());
    ASSERT_EQ(films.size(), 1u);
    std::string error;
    const auto bytes = engine::ReadBinaryFile(films[0], 64u << 20, &error);
    ASSERT_TRUE(bytes) << error;
    const auto animation = engine::DecodeAnimatedWebp(*bytes, &error);
    ASSERT_TRUE(animation) << error;
    EXPECT_EQ(animation->frames.size(), 6u);
    // The saved film is half as wide as the still on the share screen.
    EXPECT_EQ(animation->frames[0].width, still->texture->width() / 2);
    // The gallery shows its first frame and keeps the file to play in the preview.
    const GalleryPicture thumbnail = ReadGalleryPicture(films[0].string(), 360, 640), whole = ReadGalleryPicture(films[0].string());
    ASSERT_TRUE(thumbnail.image && whole.image) << thumbnail.error;
    EXPECT_TRUE(thumbnail.film.empty());
    EXPECT_EQ(whole.film, *bytes);
}

}  // namespace
}  // namespace game::testing
