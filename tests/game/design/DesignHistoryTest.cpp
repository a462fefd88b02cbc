// Undo and redo of every kind of design step in the built "GamePlay" scene, the history's depth
// and group steps on bare layers, and keeping the design in the data folder.
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Resources.h"
#include "engine/ui/Button.h"
#include "game/core/DataHelper.h"
#include "game/design/AllNailsMode.h"
#include "game/design/ClickOnNail.h"
#include "game/design/DesignHistory.h"
#include "game/design/DesignKeeper.h"
#include "game/design/Gems.h"
#include "game/design/ItemCounts.h"
#include "game/design/NailPaperSheet.h"
#include "game/design/Rings.h"
#include "game/design/ToolTabs.h"
#include "game/match/MatchPlay.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/StartupScenes.h"
#include "tests/game/design/DesignFixture.h"
#include "tests/game/design/NailLevelFixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <tuple>
#include <vector>

namespace game::testing {
namespace {

namespace fs = std::filesystem;
// Checks that design steps can be undone and redone exactly, that the history keeps its memory
// bound, and that a design comes back from its file. The scene tests drive the real buttons and
// pointer and compare snapshots taken with Look() before and after; the layer tests record into a
// DesignHistory of their own; the file tests damage encoded bytes at known offsets. Tests of going
// on write with WriteNow(), load the scene again and answer the question with GoOn or NewDesign.
// Each load builds new objects, so scene, menu and keeper must be fetched again before they are
// used.
constexpr int FINGER = 2;

// What a player can see of the design: each nail's shown picture, the picks, and every decoration.
struct Seen {
    // Look() captures this without templates, so the decorations are held apart in items. Each
    // entry there is the finger, the item's position, and the scale, turn and colour of its slider
    // target.
    KeptDesign design;
    std::vector<std::tuple<int, engine::Vector3, engine::Vector3, engine::Quaternion, engine::Color>> items;
    int ringCount = 0;
    std::vector<engine::Vector3> rings;
    bool tattoo = false;
    engine::SpritePtr tattooPicture;

    // Floats are compared exactly, so undo has to put back the stored values and not recompute
    // them. The order of items and rings counts as well: a decoration that returns at another
    // place among its siblings makes the snapshots differ.
    bool operator==(const Seen& other) const {
        if (design.nailShape != other.design.nailShape || design.skinTone != other.design.skinTone ||
            design.background != other.design.background || items != other.items || ringCount != other.ringCount ||
            rings != other.rings || tattoo != other.tattoo || tattooPicture != other.tattooPicture)
            return false;
        // Pixels are compared last, after the cheap fields. Nail sizes, match progress and
        // allowances are left out, so a test that cares about those must check them itself.
        for (size_t f = 0; f < design.nails.size(); ++f)
            if (design.nails[f].pixels != other.design.nails[f].pixels) return false;
        return true;
    }
};

// The scene runs here without a graphics context, unlike in the film tests, as nothing in this
// file needs a camera's picture. Build() comes first, then Focus() for whatever touches a nail;
// the other helpers use the pointers these two leave ready.
class DesignHistoryTest : public DesignTest {
public:
    // Public for the steps of the table, which get the fixture.
    using DesignTest::Step;
    using DesignTest::StepSeconds;
    using DesignTest::Press;

    void Build() {
        // Saved before the scene loads so the scene starts from this record. Build() runs many
        // times within one test, and each run replaces scene and menu with those of the new scene.
        GameData record;
        record.barbieCharacterPack = true;
        DataHelper::Save(record);
        scenes::RegisterScenes();
        world->LoadSceneNow(Constant::GAMEPLAY);
        Step(2);
        scene = HandItemSelector::instance.get();
        menu = MenuItemSelector::instance.get();
        ASSERT_TRUE(scene && menu);
        // An earlier design of the same test is kept: start anew.
        if (engine::GameObject::Find("NewDesign")) Press("NewDesign");
    }
    // The nail level of FINGER with the colour tab open, as after a tap on its nail.
    void Focus() {
        // Without this no pointer stroke reaches the nail: the helpers below aim at the layer and
        // the holder of FINGER.
        OpenNailLevel(*scene, *menu, FINGER);
        Step();
    }
    engine::Vector2 NailCentre() const {
        const engine::Vector3 p = menu->nailDrawingHolder[FINGER]->transform()->position();
        return {p.x, p.y};
    }
    void Stroke(engine::Vector2 offset = {}) {
        // Set every time because the brush size is shared by all tests. Down, move and up each get
        // a frame, and the whole gesture must count as a single history step.
        Constant::PAINTBRASHSIZE = 20;
        Down(NailCentre() + offset);
        Step();
        Move(NailCentre() + offset + engine::Vector2{0.3f, 0.4f});
        Step();
        Up(NailCentre() + offset + engine::Vector2{0.3f, 0.4f});
        Step();
    }
    // Decorations hang under this holder, so their local positions are offsets on the nail and do
    // not depend on where the hand stands.
    engine::Transform* Holder() const { return menu->stickerAndGemsHolder[FINGER]->transform(); }
    // The last item under the holder, which is the one placed most recently, or null on a nail
    // without decorations. Callers use the result unchecked, so they must have placed something
    // first.
    Gems* LastItem() const {
        auto items = Holder()->gameObject()->GetComponentsInChildren<Gems>();
        return items.empty() ? nullptr : items.back();
    }
    void DragTo(engine::Component& item, engine::Vector3 local) {
        // Both screen points are worked out before the pointer goes down, since the item moves
        // during the drag. The target is an offset from the holder: {0.4, 0.5} stays on the nail,
        // {3, 0} is far outside it. The extra frames after the move let the item arrive before it
        // is let go.
        const engine::Vector2 from = ScreenOf(item.transform()->position()), to = ScreenOf(Holder()->position() + local);
        engine::Input::Push({engine::InputEvent::Kind::PointerDown, 0, from});
        Step();
        engine::Input::Push({engine::InputEvent::Kind::PointerMove, 0, to});
        Step(3);
        engine::Input::Push({engine::InputEvent::Kind::PointerUp, 0, to});
        Step();
    }
    Seen Look() const {
        Seen seen;
        // Reads the live scene, so an animation that is still running ends up in the snapshot.
        // Callers wait for pop-ins to finish before they look.
        seen.design = DesignKeeper::Capture();
        for (int f = 0; f < MenuItemSelector::FINGER_COUNT; ++f)
            for (Gems* item : menu->stickerAndGemsHolder[static_cast<size_t>(f)]->GetComponentsInChildren<Gems>()) {
                // Position comes from the item, but scale, turn and colour come from its slider
                // target, which need not be the same object. Reading them from the item could miss
                // a change made with the sliders.
                engine::GameObject* target = item->SliderTarget();
                auto* renderer = target->GetComponent<engine::SpriteRenderer>();
                seen.items.emplace_back(f, item->transform()->localPosition(), target->transform()->localScale(),
                                        target->transform()->localRotation(), renderer ? renderer->color : engine::Color{});
            }
        seen.ringCount = menu->GetComponent<ItemCounts>()->Rings();
        seen.tattoo = menu->GetComponent<ItemCounts>()->TattooWorn();
        if (engine::GameObject* tattoo = engine::GameObject::Find("tattoImage"))
            seen.tattooPicture = tattoo->GetComponent<engine::SpriteRenderer>()->sprite;
        for (Rings* ring : scene->hand->GetComponentsInChildren<Rings>()) seen.rings.push_back(ring->transform()->localPosition());
        return seen;
    }

    HandItemSelector* scene = nullptr;
    MenuItemSelector* menu = nullptr;
};

TEST_F(DesignHistoryTest, EveryKindOfStepIsUndoneAndRedonePixelForPixel) {
    // What before does is preparation and is not counted; step is the one change under test and
    // must add exactly one entry to the history. Both get the fixture as an argument because the
    // functions are built once while scene and menu change with every case.
    struct Case {
        const char* name;
        std::function<void(DesignHistoryTest&)> before, step;
    };
    auto none = [](DesignHistoryTest&) {};
    auto placeSticker = [](DesignHistoryTest& t) {
        t.menu->ActiveSpecificItem(TAB_WHITE_STICKERS);
        t.Step();
        t.Press("CreateWhiteSticker#0");
        t.StepSeconds(0.4);  // the pop-in
    };
    const std::vector<Case> cases{
        {"a stroke", none, [](DesignHistoryTest& t) { t.Stroke(); }},
        {"a stroke merged by the next colour", none,
         [](DesignHistoryTest& t) {
             // Choosing the next colour merges the stroke into the nail's base. The expected count
             // of one shows that this merge must not become an undo step of its own.
             t.Stroke();
             t.menu->SelectColor(4);
             t.Step();
         }},
        {"a stroke over earlier paint on another layer",
         [](DesignHistoryTest& t) {
             // The colour change ends the first stroke's layer, so the second stroke is painted on
             // a different one. Undo then has to take back the new paint and leave the older paint
             // alone.
             t.Stroke({-0.4f, 0});
             t.menu->SelectColor(6);
             t.Step();
         },
         [](DesignHistoryTest& t) { t.Stroke(); }},
        {"an eraser stroke",
         [](DesignHistoryTest& t) {
             // The eraser needs something to remove, so it starts 0.1 from the painted stroke and
             // crosses it. Without that overlap the step would change nothing.
             t.Stroke();
             t.menu->EraserSelected(0);
             t.Step();
         },
         [](DesignHistoryTest& t) { t.Stroke({0.1f, 0.1f}); }},
        {"a nail paper", none,
         [](DesignHistoryTest& t) {
             // The paper is set directly instead of through the sheet's buttons. The check matters
             // because a missing picture would leave nothing to apply.
             t.menu->GetComponent<NailPaperSheet>()->nailPaperSprite = engine::Resources::LoadSprite("NailPaper/1");
             ASSERT_TRUE(t.menu->GetComponent<NailPaperSheet>()->nailPaperSprite);
             t.menu->ApplyNailPaper();
         }},
        {"a nail shape", none, [](DesignHistoryTest& t) { t.scene->ActiveSpecificNail(5); }},
        {"a skin tone", none, [](DesignHistoryTest& t) { t.scene->ActiveSpecificHand(4); }},
        {"a background", none, [](DesignHistoryTest& t) { t.scene->ActiveSpecificBG(3); }},
        {"a sticker placed", none, placeSticker},
        {"a sticker moved", placeSticker, [](DesignHistoryTest& t) { t.DragTo(*t.LastItem(), {0.4f, 0.5f, 0}); }},
        {"a sticker dragged off", placeSticker, [](DesignHistoryTest& t) { t.DragTo(*t.LastItem(), {3, 0, 0}); }},
        {"a ring put on the hand",
         [](DesignHistoryTest& t) {
             // The move from the nail to the hand takes time, and the hand's tabs are used only
             // when it is over. All of this belongs to the preparation, so only the ring itself is
             // counted.
             t.scene->HandButtonClick();
             t.StepSeconds(1.6);
             t.scene->ActiveSpecificItem(3);
             t.Step();
         },
         [](DesignHistoryTest& t) { t.Press("RingButtonClick#0"); }},
        {"a tattoo",
         [](DesignHistoryTest& t) {
             t.scene->HandButtonClick();
             t.StepSeconds(1.6);
             t.scene->ActiveSpecificItem(4);
             t.Step();
         },
         [](DesignHistoryTest& t) { t.Press("TattoBtnClick#2"); }},
        {"a sticker resized and turned", placeSticker,
         [](DesignHistoryTest& t) {
             // Begin and end enclose both slider changes, so the new size and the turn are undone
             // together as one step.
             t.scene->BeginItemEdit();
             t.scene->Sliders().scaleSlider->SetValue(1.8f);
             t.scene->Sliders().rotationSlider->SetValue(90);
             t.scene->EndItemEdit();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        Focus();
        // Gives each case paint to come back to. On a blank nail an undo that simply cleared
        // everything would pass as well.
        Stroke({0, -0.6f});  // something on the nail already
        c.before(*this);
        DesignHistory& history = menu->history;
        // Taken after the preparation, so the strokes and stickers placed there do not count
        // towards the one step.
        const size_t steps = history.UndoCount();
        const Seen before = Look();
        c.step(*this);
        const Seen after = Look();
        // Guards the checks below: if the step had no effect, every comparison after it would hold
        // without proving anything.
        ASSERT_FALSE(after == before) << "the step changed nothing";
        EXPECT_EQ(history.UndoCount(), steps + 1) << "one step";
        ASSERT_TRUE(history.Undo());
        Step();
        EXPECT_TRUE(Look() == before) << "undone";
        ASSERT_TRUE(history.Redo());
        Step();
        EXPECT_TRUE(Look() == after) << "redone";
        // The second undo shows that redo put back everything undo relies on, such as an item that
        // was removed and made again.
        ASSERT_TRUE(history.Undo());
        Step();
        EXPECT_TRUE(Look() == before) << "undone again";
    }
}

TEST_F(DesignHistoryTest, UndoButtonsFollowTheHistoryAndTheHandShowsTheUndoneNail) {
    Build();
    Focus();
    engine::GameObject* undo = engine::GameObject::Find("Undo");
    engine::GameObject* redo = engine::GameObject::Find("Redo");
    ASSERT_TRUE(undo && redo);
    EXPECT_EQ(undo->transform()->parent()->gameObject(), scene->paintPanel.get()) << "on the focused nail";
    EXPECT_FALSE(undo->GetComponent<engine::Button>()->interactable()) << "nothing to undo yet";
    // The picture of the button while it is disabled, kept to show that enabling it changes the
    // picture and not only whether it can be pressed.
    const engine::SpritePtr off = undo->GetComponent<engine::Image>()->sprite;
    // Must be taken before the stroke: it is the state that the first undo has to reach.
    const Seen blank = Look();
    Stroke();
    Step();
    EXPECT_TRUE(undo->GetComponent<engine::Button>()->interactable());
    EXPECT_NE(undo->GetComponent<engine::Image>()->sprite, off) << "the arrow gets its head back";
    undo->GetComponent<engine::Button>()->onClick.Invoke();
    Step();
    EXPECT_TRUE(Look() == blank);
    EXPECT_TRUE(redo->GetComponent<engine::Button>()->interactable());
    // The stroke is put back before leaving for the hand, so there is something to undo from
    // there.
    redo->GetComponent<engine::Button>()->onClick.Invoke();
    scene->HandButtonClick();
    StepSeconds(1.6);
    const Seen painted = Look();
    // Looked up again because the button must now sit on the hand's panel; the pointer found on
    // the nail level is not relied on.
    engine::GameObject* handUndo = engine::GameObject::Find("Undo");
    ASSERT_TRUE(handUndo);
    EXPECT_EQ(handUndo->transform()->parent()->gameObject(), scene->handPanel.get()) << "on the hand";
    handUndo->GetComponent<engine::Button>()->onClick.Invoke();
    Step();
    const auto* polish = engine::GameObject::Find("hand/Nail2/nailPolish")->GetComponent<engine::SpriteRenderer>();
    // The nail on the hand has a picture of its own, so undoing the layers is not enough: that
    // picture must be refreshed too. The comparison below takes both ends of both ranges, so a
    // difference in size fails as well.
    const auto shown = polish->sprite->texture->GetPixels32();
    const Seen undone = Look();
    const auto& kept = undone.design.nails[FINGER].pixels;
    EXPECT_TRUE(std::equal(shown.begin(), shown.end(), kept.begin(), kept.end())) << "the hand's nail shows the undone picture";
    EXPECT_FALSE(Look() == painted);
}

// Layers outside any scene: a history of their own.
class DesignHistoryLayersTest : public DesignTest {
protected:
    // Paints pixel `i` of `layer` as one recorded change.
    static void Dot(DesignHistory& history, PaintManager& layer, int i, engine::Color32 colour) {
        const int w = layer.m_Texture->width();
        // The right and bottom edges are exclusive, so one pixel gives a rectangle of 1 × 1. On a
        // layer 8 wide, pixel 9 lies at column 1, row 1 and gives {1, 1, 2, 2}.
        const PixelRect rect{i % w, i / w, i % w + 1, i / w + 1};
        // The old pixels must be copied before the write and the step recorded after it. The
        // history is handed only the old ones; the new ones are by then in the layer.
        std::vector<engine::Color32> before = CopyRect(layer.m_Colors, w, rect);
        layer.m_Colors[static_cast<size_t>(i)] = colour;
        history.RecordPixels(*layer.GetComponent<engine::SpriteRenderer>(), rect, std::move(before));
    }
};

TEST_F(DesignHistoryLayersTest, AGroupStepSpansNailsAndUndoesAsOne) {
    PaintManager* a = MakeLayer("a", 8, 8, 1, {10, 10, 10, 255});
    PaintManager* b = MakeLayer("b", 8, 8, 1, {20, 20, 20, 255}, {2, 0, 0});
    DesignHistory history;
    int finished = 0;
    // Counts the notifications. Listeners must hear of a group once, when it closes, and not for
    // each change recorded inside it.
    history.onChanged = [&] { ++finished; };
    history.BeginStep();
    Dot(history, *a, 3, {255, 0, 0, 255});
    history.BeginStep();  // nested: still the same step
    Dot(history, *b, 9, {0, 255, 0, 255});
    history.EndStep();
    EXPECT_EQ(finished, 0) << "open until the outermost end";
    history.EndStep();
    EXPECT_EQ(finished, 1);
    ASSERT_EQ(history.UndoCount(), 1u);
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(a->m_Colors[3], (engine::Color32{10, 10, 10, 255}));
    EXPECT_EQ(b->m_Colors[9], (engine::Color32{20, 20, 20, 255}));
    // The colours in memory and the texture are two copies of the same picture, and undo has to
    // write both.
    EXPECT_EQ(a->m_Texture->GetPixels32()[3], (engine::Color32{10, 10, 10, 255})) << "the texture follows";
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(a->m_Colors[3], (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(b->m_Colors[9], (engine::Color32{0, 255, 0, 255}));
}

TEST_F(DesignHistoryLayersTest, TheByteCapForgetsTheOldestStepsButKeepsTheNewestAndANewStepClearsRedo) {
    DesignHistory history;
    std::vector<int> undone;
    // Each step claims a third of the cap: three and their records are over it, so two stay.
    auto record = [&](int i, std::size_t bytes) { history.RecordChange([&undone, i] { undone.push_back(i); }, [] {}, bytes); };
    // After the third step the total is three thirds of the cap, give or take a rounding
    // remainder, plus the cost of the records, so step 0 goes. The same happens with steps 1 and
    // 2, which leaves 3 and 4.
    for (int i = 0; i < 5; ++i) record(i, DesignHistory::MAX_BYTES / 3);
    EXPECT_EQ(history.UndoCount(), 2u);
    EXPECT_LE(history.MemoryBytes(), DesignHistory::MAX_BYTES);
    while (history.Undo()) {
    }
    EXPECT_EQ(undone, (std::vector<int>{4, 3})) << "the newest steps, newest first";
    EXPECT_EQ(history.RedoCount(), 2u);
    // One step goes back to the undo list while one still waits to be redone. Recording step 9
    // then discards the waiting one, which gives two steps to undo: the redone one and the new
    // one.
    ASSERT_TRUE(history.Redo());
    record(9, 0);
    EXPECT_FALSE(history.CanRedo()) << "a new step after an undo clears the redo list";
    EXPECT_EQ(history.UndoCount(), 2u);
    // Twice the cap can never fit, yet the newest step is always kept. Everything older is dropped
    // to make room, which leaves a count of one.
    record(10, DesignHistory::MAX_BYTES * 2);
    EXPECT_EQ(history.UndoCount(), 1u) << "a step larger than the cap stays alone";
}

// Steps of every kind of pixels come back exactly, through undo, redo and the byte cap.
TEST_F(DesignHistoryLayersTest, PaintStepsComeBackExactly) {
    // One copy of the layer is 218 × 383 pixels at four bytes each, about 334 kB, and every step
    // changes the whole layer.
    constexpr int W = 218, H = 383;  // a nail layer
    using Painter = std::function<void(std::span<engine::Color32>, int step, engine::RandomSource&)>;
    struct Case {
        const char* what;
        int steps;
        Painter paint;
    };
    const std::vector<Case> cases = {
        {"fills with a soft-edged dab", 6,
         [](std::span<engine::Color32> px, int step, engine::RandomSource&) {
             // Reaches 200 at the sixth step, so it does not wrap round. The first step has shade
             // 0 but still changes the layer, which starts fully transparent with no blue or
             // green.
             const uint8_t shade = static_cast<uint8_t>(40 * step);
             for (int y = 0; y < H; ++y)
                 for (int x = 0; x < W; ++x) {
                     // The dab has a radius of 30. Its alpha falls from 255 in the middle to 31 at
                     // the rim, where 255 - 899 / 4 is computed in whole numbers, and beyond the
                     // rim it is 255 again. So both smooth and flat areas have to come back
                     // exactly.
                     const int d2 = (x - 100) * (x - 100) + (y - 150) * (y - 150);
                     const uint8_t alpha = d2 < 900 ? static_cast<uint8_t>(255 - d2 / 4) : 255;
                     px[static_cast<size_t>(y * W + x)] = {shade, 90, 200, alpha};
                 }
         }},
        // Noise packs no smaller than it is: forty such steps are over the cap.
        {"noise over noise", 40,
         [](std::span<engine::Color32> px, int, engine::RandomSource& random) {
             for (engine::Color32& c : px) {
                 const uint32_t bits = random.NextUInt();
                 c = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits >> 16),
                      static_cast<uint8_t>(bits >> 24)};
             }
         }},
    };
    const PixelRect all{0, 0, W, H};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PaintManager* layer = MakeLayer(c.what, W, H, 2, {0, 0, 0, 0});
        auto& renderer = *layer->GetComponent<engine::SpriteRenderer>();
        // A fixed seed makes the noise the same in every run, so a failure can be repeated.
        engine::RandomSource random(7);
        DesignHistory history;
        // Holds the layer before the first step and after each one, so entry i is the state after
        // i steps and the last entry is the newest.
        std::vector<std::vector<engine::Color32>> seen{layer->m_Colors};
        for (int i = 0; i < c.steps; ++i) {
            std::vector<engine::Color32> before = CopyRect(layer->m_Colors, W, all);
            c.paint(layer->m_Colors, i, random);
            history.RecordPixels(renderer, all, std::move(before));
            seen.push_back(layer->m_Colors);
        }
        EXPECT_LE(history.MemoryBytes(), DesignHistory::MAX_BYTES);
        // How many steps survive depends on how well they pack, so the number is read from the
        // history and not assumed. At least one must be left, as the newest is never dropped.
        const size_t kept = history.UndoCount();
        ASSERT_GE(kept, 1u);
        ASSERT_TRUE(history.Undo());
        EXPECT_TRUE(layer->m_Colors == seen[seen.size() - 2]) << "one step back";
        const auto shown = layer->m_Texture->GetPixels32();
        EXPECT_TRUE(std::equal(shown.begin(), shown.end(), seen[seen.size() - 2].begin(), seen[seen.size() - 2].end())) << "the texture follows";
        while (history.Undo()) {
        }
        // Undo can go back only as far as the kept steps reach. If 25 of the 40 noise steps were
        // kept, the layer would stop at entry 41 - 1 - 25 = 15, the state just before the oldest
        // kept step.
        EXPECT_TRUE(layer->m_Colors == seen[seen.size() - 1 - kept]) << "the oldest step kept, undone";
        while (history.Redo()) {
        }
        // The steps that were dropped are older than the state undo stopped at, so redoing the
        // kept ones is enough to reach the newest picture.
        EXPECT_TRUE(layer->m_Colors == seen.back()) << "every step redone";
        engine::Destroy(layer->gameObject());
    }
}

TEST_F(DesignHistoryLayersTest, AStepOnALayerThatIsGoneIsSkipped) {
    PaintManager* layer = MakeLayer("layer", 4, 4, 1, {0, 0, 0, 255});
    DesignHistory history;
    Dot(history, *layer, 1, {9, 9, 9, 255});
    // The step in the history outlives the layer it was recorded on. After the frame below the
    // layer is gone, and undo and redo must still move through the list and report success instead
    // of touching it.
    engine::Destroy(layer->gameObject());
    Step();
    EXPECT_TRUE(history.Undo());
    EXPECT_TRUE(history.Redo());
}

TEST(KeptDesignFile, ReadsBackWhatWasWrittenAndRefusesEveryDamagedForm) {
    KeptDesign design;
    design.nailShape = 4;
    design.skinTone = 2;
    design.background = 7;
    // The second nail gets pixels and the first stays empty, so the damage below can hit either an
    // empty nail's size or a filled one's.
    design.nails[1] = {3, 2, std::vector<engine::Color32>(6, engine::Color32{1, 2, 3, 4})};
    design.progress = {1, 0, 1};
    const std::vector<std::byte> bytes = EncodeDesign(design);
    // What follows the progress without items: their count, the empty tattoo, the allowances, the rings.
    constexpr size_t ITEMS_TAIL = 4 + 4 + 4 * 4 * 5 + 4;
    std::string error;
    const std::optional<KeptDesign> back = DecodeDesign(bytes, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->nailShape, 4);
    EXPECT_EQ(back->background, 7);
    EXPECT_EQ(back->nails[1].pixels, design.nails[1].pixels);
    EXPECT_TRUE(back->nails[0].pixels.empty());
    EXPECT_EQ(back->progress, design.progress);

    // Returns a changed copy, so each kind of damage starts from the same good file.
    auto with = [&](size_t at, std::byte value) {
        std::vector<std::byte> copy = bytes;
        copy[at] = value;
        return copy;
    };
    struct Damage { const char* what; std::vector<std::byte> bytes; };
    // Numbers are stored with the low byte first, so 0x7F in a number's fourth byte makes it huge.
    // The second nail's width starts at byte 32, and changing byte 35 turns 3 into 2130706435. The
    // progress takes 16 bytes, its count and three values, so its count's top byte lies 13 before
    // the items. Such sizes must be refused by comparing them with the bytes left.
    const std::vector<Damage> damaged{
        {"empty", {}},
        {"cut in the header", {bytes.begin(), bytes.begin() + 10}},
        {"cut in the pixels", {bytes.begin(), bytes.end() - 3}},
        {"another file", with(0, std::byte{'X'})},
        {"another version", with(8, std::byte{9})},
        {"a huge nail", with(8 + 16 + 8 + 3, std::byte{0x7F})},
        {"a nail with one side", with(8 + 16 + 4, std::byte{5})},
        {"a progress too long", with(bytes.size() - ITEMS_TAIL - 13, std::byte{0x7F})},
        {"cut in the allowances", {bytes.begin(), bytes.end() - 30}},
        {"too many items", with(bytes.size() - ITEMS_TAIL + 3, std::byte{0x7F})},
        {"bytes after the end", [&] {
             auto copy = bytes;
             copy.push_back(std::byte{0});
             return copy;
         }()},
    };
    for (const Damage& d : damaged) {
        // Cleared each time, so a message left by the previous form cannot pass for this one's.
        error.clear();
        EXPECT_FALSE(DecodeDesign(d.bytes, &error)) << d.what;
        EXPECT_NE(error.find("byte"), std::string::npos) << d.what << ": " << error;
    }
}

TEST(KeptDesignFile, KeepsItemsSkipsABadOneAndStillReadsAFileFromBeforeItems) {
    KeptDesign design;
    design.nails[0] = {2, 1, std::vector<engine::Color32>(2, engine::Color32{9, 8, 7, 6})};
    // Every field gets a value of its own, negative and fractional ones among them, so a field
    // that is lost or swapped in the file shows up when the items are compared.
    KeptItem gem{.place = 2, .kind = static_cast<std::int32_t>(DesignItemType::GEMS), .twinId = 3, .sortingOrder = -40, .picture = "Gems/1/4",
                 .rect = {0, 0, 64, 48}, .pivot = {0.5f, 0.5f}, .pixelsPerUnit = 120, .position = {0.4f, -1, 0}, .scale = {1.5f, 1.5f, 1},
                 .rotation = engine::Quaternion::Euler(0, 0, 30), .color = {1, 0.5f, 0.25f, 1}};
    // Starts as a copy of the gem, and only what makes it a ring is changed: it lies on the hand
    // and not on a nail, and it has no twins.
    KeptItem ring = gem;
    ring.place = KeptItem::ON_HAND;
    ring.kind = 0;
    ring.twinId = 0;
    ring.picture = "Ring/2";
    KeptItem sticker = gem;
    sticker.kind = static_cast<std::int32_t>(DesignItemType::WHITESTICKER);
    sticker.picture = "WhiteSticker/1/0";
    design.items = {gem, ring, sticker};
    design.tattoo = "Tatto/3";
    design.allowances[2] = {1, 2, 3, 4};
    design.rings = 1;
    const std::vector<std::byte> bytes = EncodeDesign(design);
    std::string error;
    std::optional<KeptDesign> back = DecodeDesign(bytes, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(back->hasItems);
    EXPECT_EQ(back->items, design.items);
    EXPECT_EQ(back->tattoo, "Tatto/3");
    EXPECT_EQ(back->allowances, design.allowances);
    EXPECT_EQ(back->rings, 1);

    // The second item's kind (its frame starts after the first frame) made impossible: it alone goes.
    engine::LogCapture log;
    // Past the header, the nails, the progress and the item count; a frame's length fits its first byte.
    const size_t firstFrame = 24 + 5 * 8 + 2 * 4 + 4 + 4;
    const size_t secondFrame = firstFrame + 4 + std::to_integer<size_t>(bytes[firstFrame]);
    std::vector<std::byte> badItem = bytes;
    // Skips the frame's own length and the item's place, four bytes each, to reach the kind.
    // Nothing else changes, so the length still leads the reader to the third item, and the tattoo
    // after the items is found as well.
    badItem[secondFrame + 4 + 4] = std::byte{77};
    back = DecodeDesign(badItem, &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->items.size(), 2u);
    EXPECT_EQ(back->items[0], gem);
    EXPECT_EQ(back->items[1], sticker);
    EXPECT_EQ(back->tattoo, "Tatto/3");
    EXPECT_TRUE(log.ContainsError("Item 1 of the kept design is skipped"));

    // A file of the first version ends after the progress: it reads, without items.
    KeptDesign plain;
    plain.nails[0] = design.nails[0];
    std::vector<std::byte> old = EncodeDesign(plain);
    // Cuts off the same 92 bytes of item data, tattoo, allowances and rings; then the version is
    // set to 1. Both are needed, as a file of the present version that ended here would count as
    // cut off.
    old.resize(old.size() - (4 + 4 + 80 + 4));
    old[8] = std::byte{1};
    back = DecodeDesign(old, &error);
    ASSERT_TRUE(back) << error;
    // Tells a file that says nothing about items from one whose item list is empty; the list alone
    // looks the same in both.
    EXPECT_FALSE(back->hasItems);
    EXPECT_TRUE(back->items.empty());
    EXPECT_EQ(back->nails[0].pixels, plain.nails[0].pixels);
}

TEST_F(DesignHistoryTest, AKeptDesignComesBackOnGoOnAndNewStartsBlank) {
    Build();
    Focus();
    scene->ActiveSpecificBG(5);
    Stroke();
    scene->ActiveSpecificNail(6);
    // A gem on all five nails (twins), turned and tinted, a sticker over it, then a ring and a tattoo.
    menu->GetComponent<AllNailsMode>()->Set(true);
    menu->ActiveSpecificItem(TAB_GEMS);
    Step();
    Press("CreateGems#1");
    auto* keeper = engine::GameObject::Find("DesignKeeper")->GetComponent<DesignKeeper>();
    // Captured while the gems are still growing. A design saved at this moment must hold their
    // final size, or they would come back small.
    const KeptDesign poppingIn = DesignKeeper::Capture(keeper->templates);
    StepSeconds(0.4);  // the pop-in
    // Checked with ASSERT because back() on an empty list is undefined.
    ASSERT_FALSE(poppingIn.items.empty());
    EXPECT_EQ(poppingIn.items.back().scale, DesignKeeper::Capture(keeper->templates).items.back().scale) << "kept at its full size";
    // Switched off before the sticker, which is meant for this nail only. The turn and tint also
    // go to a single gem, so the five twins are no longer alike and each must be restored with its
    // own values.
    menu->GetComponent<AllNailsMode>()->Set(false);
    LastItem()->transform()->SetLocalEulerAngles({0, 0, 40});
    LastItem()->GetComponent<engine::SpriteRenderer>()->color = {1, 0.5f, 0.5f, 1};
    menu->ActiveSpecificItem(TAB_WHITE_STICKERS);
    Step();
    Press("CreateWhiteSticker#0");
    StepSeconds(0.4);
    scene->HandButtonClick();
    StepSeconds(1.6);
    scene->ActiveSpecificItem(3);
    Step();
    Press("RingButtonClick#0");
    scene->ActiveSpecificItem(4);
    Step();
    Press("TattoBtnClick#2");
    const Seen designed = Look();
    const KeptDesign placed = DesignKeeper::Capture(keeper->templates);
    // The tattoo is not an item but a name of its own in the design, so it does not add to the
    // seven.
    ASSERT_EQ(placed.items.size(), 5u + 1 + 1) << "five gems, a sticker and a ring";
    EXPECT_NE(placed.items[0].twinId, 0);
    EXPECT_FALSE(placed.tattoo.empty());
    // Writes at once, so the file is there before the scene is loaded again.
    keeper->WriteNow();
    const fs::path kept = DesignKeeper::KeptPath();
    ASSERT_TRUE(fs::exists(kept)) << kept;

    world->LoadSceneNow(Constant::GAMEPLAY);
    Step(2);
    scene = HandItemSelector::instance.get();
    menu = MenuItemSelector::instance.get();
    engine::GameObject* offer = engine::GameObject::Find("KeptDesign");
    ASSERT_TRUE(offer && offer->activeSelf()) << "coming back offers to go on";
    Press("GoOn");
    EXPECT_FALSE(offer->activeSelf());
    // Looked at straight after the answer: the pixels, shape and background must be there in the
    // same frame, while the items still need their pop-in.
    const Seen back = Look();
    EXPECT_TRUE(back.design.nails[FINGER].pixels == designed.design.nails[FINGER].pixels) << "the same pixels";
    EXPECT_EQ(back.design.nailShape, 6);
    EXPECT_EQ(back.design.background, 5);
    EXPECT_FALSE(menu->history.CanUndo()) << "going on is not a step";
    StepSeconds(0.4);  // the items pop in again
    // The earlier pointer belonged to the scene that was unloaded. The new keeper's templates are
    // needed to capture the restored items.
    keeper = engine::GameObject::Find("DesignKeeper")->GetComponent<DesignKeeper>();
    const KeptDesign restored = DesignKeeper::Capture(keeper->templates);
    EXPECT_EQ(restored.items, placed.items) << "picture, place, size, turn, tint, order and twins";
    EXPECT_EQ(restored.tattoo, placed.tattoo);
    EXPECT_EQ(restored.allowances, placed.allowances);
    EXPECT_EQ(restored.rings, 1);
    // Compares what is really shown, beside the captured data: the positions, sizes and colours in
    // the scene and the tattoo's picture.
    const Seen shown = Look();
    EXPECT_EQ(shown.items, designed.items);
    EXPECT_EQ(shown.rings, designed.rings);
    EXPECT_TRUE(shown.tattoo);
    EXPECT_EQ(shown.tattooPicture, designed.tattooPicture);

    world->LoadSceneNow(Constant::GAMEPLAY);
    Step(2);
    menu = MenuItemSelector::instance.get();
    // Going on did not use up the kept file, so the question is asked again. This time it is
    // declined, and the file is renamed instead of deleted.
    Press("NewDesign");
    EXPECT_TRUE(DesignKeeper::Capture().nails[FINGER].pixels.empty()) << "a new design";
    EXPECT_TRUE(fs::exists(fs::path(kept.string() + ".previous"))) << "the old one stays beside";
    EXPECT_FALSE(fs::exists(kept));
}

// The go-on question holds the screen: a tap on a nail under it opens nothing, so going on brings
// the kept nail back whole. A nail that does not fit anyway leaves the kept file beside.
TEST_F(DesignHistoryTest, ANailTapUnderTheGoOnQuestionLosesNothing) {
    Build();
    Focus();
    Stroke();
    const std::vector<engine::Color32> painted = DesignKeeper::Capture().nails[FINGER].pixels;
    // An empty picture would make the comparison at the end hold even if nothing was brought back.
    ASSERT_FALSE(painted.empty());
    engine::GameObject::Find("DesignKeeper")->GetComponent<DesignKeeper>()->WriteNow();

    world->LoadSceneNow(Constant::GAMEPLAY);
    Step(2);
    scene = HandItemSelector::instance.get();
    menu = MenuItemSelector::instance.get();
    ASSERT_TRUE(engine::GameObject::Find("KeptDesign"));
    ClickOnNail* nail = nullptr;
    for (ClickOnNail* each : scene->hand->GetComponentsInChildren<ClickOnNail>())
        if (each->fingerId == FINGER) nail = each;
    ASSERT_TRUE(nail);
    // The nail's position is used for the tap, so the hand must have stopped moving first.
    StepSeconds(1.5);  // the hand comes in
    Pointer(engine::InputEvent::Kind::PointerDown, nail->transform()->position());
    Pointer(engine::InputEvent::Kind::PointerUp, nail->transform()->position());
    // Long enough for the nail level to open if the tap had gone through, so the closed panel
    // below is a real result and not just an early look.
    StepSeconds(2);
    EXPECT_FALSE(scene->paintPanel->activeSelf()) << "the tap stayed on the question";
    Press("GoOn");
    EXPECT_FALSE(log.ContainsError("does not fit"));
    EXPECT_TRUE(DesignKeeper::Capture().nails[FINGER].pixels == painted) << "the kept nail came back";

    // A nail that cannot come back (its finger already holds a layer): the kept file stays beside.
    const fs::path kept = DesignKeeper::KeptPath();
    // Read before the scene loads again, to compare it with the file set aside at the end.
    const std::string before = *engine::ReadTextFile(kept);
    world->LoadSceneNow(Constant::GAMEPLAY);
    Step(2);
    scene = HandItemSelector::instance.get();
    menu = MenuItemSelector::instance.get();
    // Opens the nail level directly instead of by a tap, which the question would hold back. The
    // finger then has a layer before GoOn is pressed, and that is what makes the kept nail
    // impossible to place.
    Focus();
    Press("GoOn");
    EXPECT_TRUE(log.ContainsError("does not fit"));
    EXPECT_TRUE(log.ContainsError("stays whole"));
    // Compares the whole content: the file beside must be the one from before, not one written
    // again without the nail that did not fit.
    EXPECT_EQ(engine::ReadTextFile(fs::path(kept.string() + ".previous")), before);
}

TEST_F(DesignHistoryTest, ADamagedKeptDesignIsSetAsideWithAnErrorAndANewDesignStarts) {
    scenes::RegisterScenes();
    // Loaded once first because the kept file's path goes with the running scene. The damaged file
    // is then written to that path, and the second load finds it.
    world->LoadSceneNow(Constant::GAMEPLAY);
    const fs::path kept = DesignKeeper::KeptPath();
    fs::create_directories(kept.parent_path());
    // The text begins like a real design file, so it is refused for what follows and not as a
    // foreign file. The unnamed stream closes at the end of the statement, so the text is on disk
    // before the scene loads.
    std::ofstream(kept) << "NVDESIGN but not much more";
    world->LoadSceneNow(Constant::GAMEPLAY);
    Step(2);
    EXPECT_TRUE(log.ContainsError("cannot be read"));
    EXPECT_FALSE(fs::exists(kept));
    bool setAside = false;
    // The name set aside has a part after the marker that the test does not know, so the folder is
    // searched for the marker.
    for (const auto& entry : fs::directory_iterator(kept.parent_path()))
        setAside |= entry.path().filename().string().find(".damaged-") != std::string::npos;
    EXPECT_TRUE(setAside);
    EXPECT_FALSE(engine::GameObject::Find("KeptDesign")) << "nothing to go on with";
    menu = MenuItemSelector::instance.get();
    EXPECT_TRUE(DesignKeeper::Capture().nails[FINGER].pixels.empty());
}

TEST_F(DesignHistoryTest, TheMatchKeepsTheFinishedNailsOfEachLevel) {
    DataHelper::Save(GameData{});
    scenes::RegisterScenes();
    // The level must be chosen before the scene loads, as the scene and the name of its kept file
    // depend on it.
    Constant::SELECTEDLEVELDATA = 0;
    world->LoadSceneNow(Constant::MATCHGAMEPLAY);
    Step(2);
    auto* play = engine::GameObject::Find("MatchPlay")->GetComponent<MatchPlay>();
    // A gem on the finished nail and one on a nail not finished yet.
    auto* keeper = engine::GameObject::Find("DesignKeeper")->GetComponent<DesignKeeper>();
    menu = MenuItemSelector::instance.get();
    const engine::GameObject* gem = keeper->templates.decorations[static_cast<size_t>(DesignItemType::GEMS)].get();
    ASSERT_TRUE(gem);
    // Copies of the template are put straight under the holders, without playing the match. The
    // two nails differ only in whether they are finished, which is what decides if their gem is
    // kept.
    for (int f : {0, 1}) engine::Instantiate(gem, menu->stickerAndGemsHolder[static_cast<size_t>(f)]->transform());
    play->isComplete[1] = true;
    // Calling an empty std::function throws, so the hook is checked before it is called.
    ASSERT_TRUE(play->hooks.progressChanged);
    // The flag was set by hand, so the news of it has to be given by hand too. WriteNow then saves
    // nail 1 as finished.
    play->hooks.progressChanged();
    keeper->WriteNow();
    EXPECT_EQ(DesignKeeper::KeptPath().filename(), "MatchGamePlay-0.design");

    world->LoadSceneNow(Constant::MATCHGAMEPLAY);
    Step(2);
    Press("GoOn");
    play = engine::GameObject::Find("MatchPlay")->GetComponent<MatchPlay>();
    EXPECT_TRUE(play->isComplete[1]);
    EXPECT_FALSE(play->isComplete[0]);
    // The count is worked out from the restored flags: one finished nail gives 1.
    EXPECT_EQ(play->NailMatchingProgress, 1);
    menu = MenuItemSelector::instance.get();
    EXPECT_EQ(menu->stickerAndGemsHolder[1]->GetComponentsInChildren<Gems>(true).size(), 1u) << "the finished nail's piece";
    EXPECT_TRUE(menu->stickerAndGemsHolder[0]->GetComponentsInChildren<Gems>(true).empty());

    Constant::SELECTEDLEVELDATA = 1;
    // The level is part of the file name, so level 1 looks for another file and finds none, while
    // that of level 0 stays untouched for the last part.
    world->LoadSceneNow(Constant::MATCHGAMEPLAY);
    Step(2);
    EXPECT_FALSE(engine::GameObject::Find("KeptDesign")) << "another level starts on its own";

    // A level won already starts again with no question; its kept design goes beside.
    Constant::SELECTEDLEVELDATA = 0;
    // Set on the live game data, so the next load of level 0 sees the level as won although its
    // kept file is still there.
    GameManager::instance->gameData->hand0MatchComplete = true;
    world->LoadSceneNow(Constant::MATCHGAMEPLAY);
    Step(2);
    engine::GameObject* offer = engine::GameObject::Find("KeptDesign");
    // The question may be absent or only hidden; both count as not asked.
    EXPECT_FALSE(offer && offer->activeSelf()) << "no go-on question for a won level";
    EXPECT_FALSE(engine::GameObject::Find("MatchPlay")->GetComponent<MatchPlay>()->isComplete[1]);
    EXPECT_TRUE(fs::exists(fs::path(DesignKeeper::KeptPath().string() + ".previous")));
}

}  // namespace
}  // namespace game::testing
