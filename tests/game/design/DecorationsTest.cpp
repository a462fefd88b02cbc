// Decorations, rings and tattoos in the built "GamePlay" scene, driven through its palettes,
// buttons and the pointer.
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/core/DataHelper.h"
#include "game/core/SoundManager.h"
#include "game/design/ChangeColorStickerIconColor.h"
#include "game/design/ClickOnNail.h"
#include "game/design/Gems.h"
#include "game/design/HandItemSelector.h"
#include "game/design/ItemCounts.h"
#include "game/design/MenuItemSelector.h"
#include "game/design/PaletteLocks.h"
#include "game/design/Pattern.h"
#include "game/design/Rings.h"
#include "game/scenes/GamePlayScene.h"
#include "game/ui/PressFeedback.h"
#include "tests/game/core/GameFixture.h"

namespace game::testing {
namespace {

// The nail these tests decorate, counted from 0. The counters and sorting layers of the same nail
// count from 1, hence MAXGEMSINNAIL3 and "nail3" below.
constexpr int FINGER = 2;

// Build comes before the other helpers, since it fills scene and menu. Focus then brings up the
// nail level, where the palettes place items on the holder that Holder, Items and ItemsOf read.
// The pointers they return belong to the scene and are no longer valid once an item is dragged
// off.
class DecorationsTest : public GameTest {
protected:
    // The scene with `record` saved; character 0's pack bought unless told otherwise.
    void Build(GameData record = PackBought()) {
        // Saved before the scene is built, so that locks and unlocked items come from this record.
        DataHelper::Save(record);
        scenes::BuildGamePlay();
        Step(2);
        scene = HandItemSelector::instance.get();
        menu = MenuItemSelector::instance.get();
        ASSERT_TRUE(scene && menu);
    }
    static GameData PackBought() {
        GameData record;
        record.barbieCharacterPack = true;
        record.isSoundOn = true;
        return record;
    }
    // The nail level of `finger`, as after a tap on its nail, with the finger in place.
    void Focus(int finger = FINGER) {
        // Set before NextButtonClick, which takes no finger of its own. The finger is then put
        // straight at its final height, so a test need not wait for it to move in.
        Constant::SELECTEDFINGERID = finger;
        scene->hand->SetActive(false);
        scene->NextButtonClick();
        scene->finger->transform()->SetLocalPosition({0, HandItemSelector::FINGER_Y, 0});
        scene->paintPanel->SetActive(true);
        menu->ActiveSpecificItem(0);
        Step();
    }
    void OpenTab(int tab) {
        menu->ActiveSpecificItem(tab);
        Step();
    }
    // Back to the hand, after the moves of the finger and the hand.
    void ReturnToHand() {
        scene->HandButtonClick();
        StepSeconds(1.2);
    }

    // Stays with FINGER even when Focus was called for another one, so the item helpers do not
    // follow a different finger.
    engine::Transform* Holder() const { return menu->stickerAndGemsHolder[FINGER]->transform(); }
    std::vector<Gems*> Items() const { return Holder()->gameObject()->GetComponentsInChildren<Gems>(); }
    // Keeps the order in which Items finds them. The tests count on later items coming later in
    // it: back() is the one placed last.
    std::vector<Gems*> ItemsOf(DesignItemType kind) const {
        std::vector<Gems*> out;
        for (Gems* item : Items())
            if (item->itemType == kind) out.push_back(item);
        return out;
    }
    // Presses `item` at its centre and drags it to `world`, then lets go.
    void DragTo(engine::Component& item, engine::Vector3 world) {
        // Both screen points are worked out before the press, so movement of the item during the
        // drag cannot shift the target.
        const engine::Vector2 from = ScreenOf(item.transform()->position()), to = ScreenOf(world);
        engine::Input::Push({engine::InputEvent::Kind::PointerDown, 0, from});
        // Press, move and release each get frames of their own, so the item goes through being
        // picked up, dragged and dropped instead of seeing all three at once.
        Step();
        engine::Input::Push({engine::InputEvent::Kind::PointerMove, 0, to});
        Step(3);  // held there a moment, as a finger is
        engine::Input::Push({engine::InputEvent::Kind::PointerUp, 0, to});
        Step();
    }
    // The world point of `local` in the focused nail's decoration holder.
    engine::Vector3 OnHolder(engine::Vector3 local) const { return Holder()->position() + local; }
    bool SliderShown(const engine::Ref<engine::Slider>& slider) const { return slider->gameObject()->activeSelf(); }

    HandItemSelector* scene = nullptr;
    MenuItemSelector* menu = nullptr;
};

TEST_F(DecorationsTest, TwentyFirstWhiteStickerIsRefusedUntilOneIsDraggedOff) {
    Build();
    Focus();
    scene->Sliders().patternColor = {0.2f, 0.4f, 0.6f, 1};
    scene->Sliders().designColourChosen = true;
    OpenTab(4);
    // Goes round the buttons 0 to 11, so the 21st press, i = 20, lands on button 8. The limit is
    // therefore on stickers of this kind together, not on each picture.
    for (int i = 0; i < 21; ++i) Press("CreateWhiteSticker#" + std::to_string(i % 12));
    auto stickers = ItemsOf(DesignItemType::WHITESTICKER);
    ASSERT_EQ(stickers.size(), 20u);
    // The counter holds the places left, not the stickers placed: 0 after twenty, and 1 again once
    // one has been dragged off.
    EXPECT_EQ(Constant::MAXWHITESTICKERINNAIL3, 0);
    EXPECT_EQ(stickers.back()->GetComponent<engine::SpriteRenderer>()->color, scene->Sliders().patternColor) << "takes the design colour";
    StepSeconds(0.4);  // the pop-in
    // Three units to the side is well outside the nail; the gem test below shows that 2.1 is
    // already too far.
    DragTo(*stickers.back(), OnHolder({3, 0, 0}));
    EXPECT_EQ(ItemsOf(DesignItemType::WHITESTICKER).size(), 19u);
    EXPECT_EQ(Constant::MAXWHITESTICKERINNAIL3, 1);
    Press("CreateWhiteSticker#0");
    EXPECT_EQ(ItemsOf(DesignItemType::WHITESTICKER).size(), 20u);
}

TEST_F(DecorationsTest, GemsStayWithinTheNailAreaAndTheLastOneOffHidesTheSliders) {
    Build();
    Focus();
    OpenTab(6);
    Press("CreateGems#1");
    Press("CreateGems#2");
    ASSERT_EQ(ItemsOf(DesignItemType::GEMS).size(), 2u);
    EXPECT_TRUE(SliderShown(scene->Sliders().scaleSlider) && SliderShown(scene->Sliders().rotationSlider));
    EXPECT_FALSE(SliderShown(scene->Sliders().colorSlider));
    StepSeconds(0.4);
    struct Case { engine::Vector3 local; bool kept; };
    Gems* gem = ItemsOf(DesignItemType::GEMS)[1];  // in front: the one a finger picks up
    // Offsets from the holder's centre. 1.9 to the side is kept and 2.1 is not, so the side limit
    // lies between them; 4.9 up and 2.7 down are still inside. The case that loses the gem has to
    // be the last, because the same gem is dragged in each.
    for (auto [local, kept] : {Case{{1.9f, 4.9f, 0}, true}, {{-1.9f, -2.7f, 0}, true}, {{2.1f, 0, 0}, false}}) {
        DragTo(*gem, OnHolder(local));
        EXPECT_EQ(ItemsOf(DesignItemType::GEMS).size(), kept ? 2u : 1u) << local.x << ", " << local.y;
        // Only a kept gem may be read here, since a dropped one has been removed from the nail.
        if (kept) {
            EXPECT_NEAR(gem->transform()->localPosition().x, local.x, 0.02f);
        }
    }
    EXPECT_TRUE(SliderShown(scene->Sliders().scaleSlider)) << "one gem is left";
    // Just below the 2.7 that was still kept, so this drop takes the last gem off over the lower
    // edge.
    DragTo(*ItemsOf(DesignItemType::GEMS)[0], OnHolder({0, -3, 0}));
    EXPECT_TRUE(ItemsOf(DesignItemType::GEMS).empty());
    // Each gem that goes gives its place back, so an empty nail has the full number again.
    EXPECT_EQ(Constant::MAXGEMSINNAIL3, Constant::MAXGEMSCOUNT);
    EXPECT_FALSE(SliderShown(scene->Sliders().scaleSlider) || SliderShown(scene->Sliders().rotationSlider) || SliderShown(scene->Sliders().colorSlider));
}

TEST_F(DecorationsTest, OnePatternPerNailTintedExceptThirtyToThirtyTwo) {
    GameData record = PackBought();
    // These patterns are behind a lock, and without their flags the presses below would lead to
    // the shop instead of placing anything.
    record.pattern5Unlock = record.pattern8Unlock = record.pattern31Unlock = true;
    Build(record);
    Focus();
    scene->Sliders().patternColor = {0.9f, 0.1f, 0.5f, 1};
    OpenTab(3);
    Press("CreateSticker#5");
    Press("CreateSticker#8");
    ASSERT_EQ(ItemsOf(DesignItemType::PATTERN).size(), 1u);
    auto* palette = engine::GameObject::Find("Patterns")->GetComponent<Pattern>();
    // Fetched once and used to the end: a later press changes the sprite and colour of this same
    // renderer instead of creating a second pattern.
    engine::SpriteRenderer* picture = palette->CheckStickerCreatedOrNot();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->sprite, palette->patternImage[8]);
    EXPECT_EQ(picture->color, scene->Sliders().patternColor);
    EXPECT_EQ(scene->Sliders().changableObject.get(), picture->gameObject());
    EXPECT_TRUE(SliderShown(scene->Sliders().scaleSlider) && SliderShown(scene->Sliders().colorSlider));
    EXPECT_FALSE(SliderShown(scene->Sliders().rotationSlider));

    // One of the patterns with colours of their own. A white tint leaves the picture as drawn, and
    // with nothing to tint the colour slider goes away while the size slider stays.
    Press("CreateSticker#31");
    EXPECT_EQ(picture->color, engine::Color::white()) << "full-colour pattern";
    EXPECT_TRUE(SliderShown(scene->Sliders().scaleSlider));
    EXPECT_FALSE(SliderShown(scene->Sliders().colorSlider) || SliderShown(scene->Sliders().rotationSlider));

    // Index -1 clears the picture but keeps the pattern object, so the nail still counts one item
    // while there is nothing left to size.
    Press("CreateSticker#-1");
    EXPECT_EQ(picture->sprite, nullptr);
    EXPECT_EQ(ItemsOf(DesignItemType::PATTERN).size(), 1u) << "the pattern stays, without a picture";
    EXPECT_FALSE(SliderShown(scene->Sliders().scaleSlider));
}

TEST_F(DecorationsTest, LockedItemsOpenTheShopOnThemAndPlaceNothing) {
    Build();
    // The tab number means different things on the two levels: 3 holds the patterns on the nail
    // level and the rings on the hand. handLevel says which of the two selectors gets it.
    struct Case { int tab; bool handLevel; const char* button; ShopItemType type; int index; };
    const Case cases[] = {
        {3, false, "CreateSticker#10", ShopItemType::Pattern, 10},
        {7, false, "CreateDimonds#4", ShopItemType::Dimond, 4},
        {3, true, "RingButtonClick#4", ShopItemType::Ring, 4},
        {4, true, "TattoBtnClick#7", ShopItemType::Tatto, 7},
    };
    Focus();
    for (const Case& c : cases) {
        if (c.handLevel) {
            // Switched on by hand, because the test has not gone back from the nail level.
            scene->handPanel->SetActive(true);
            scene->ActiveSpecificItem(c.tab);
        } else {
            OpenTab(c.tab);
        }
        Step();
        Press(c.button);
        EXPECT_FALSE(menu->shopPannel->activeSelf()) << c.button << ": the locked item answers first";
        // The shop opens only after the locked item's nudge has ended, so the wait goes 0.05 s
        // past it.
        StepSeconds(LOCKED_NUDGE_SECONDS + 0.05);
        EXPECT_TRUE(menu->shopPannel->activeSelf()) << c.button;
        EXPECT_EQ(Constant::ShopItemTypeIndex, static_cast<int>(c.type)) << c.button;
        EXPECT_EQ(Constant::ShopItemIndex, c.index) << c.button;
        menu->shopPannel->SetActive(false);
        // Puts back the -1 for no item, so the next case cannot pass on the type and index left by
        // this one.
        Constant::ShopItemTypeIndex = Constant::ShopItemIndex = -1;
        Step();
    }
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(menu->GetComponent<ItemCounts>()->Rings(), 0);
    EXPECT_TRUE(log.ContainsError("ring is locked"));
    EXPECT_TRUE(log.ContainsError("tatto is locked"));

    // The free neighbours of the locked ranges.
    Press("TattoBtnClick#3");
    EXPECT_TRUE(menu->GetComponent<ItemCounts>()->TattooWorn());
    OpenTab(3);
    Press("CreateSticker#2");
    EXPECT_EQ(ItemsOf(DesignItemType::PATTERN).size(), 1u);
    EXPECT_FALSE(menu->shopPannel->activeSelf());
}

TEST_F(DecorationsTest, CharacterPackLockCoversGemsAndStickersAndOpensTheCharacterShop) {
    // The character whose pack is missing. The lock has to send the player to the shop entry of
    // this same character, which is why index 4 is expected below.
    Constant::SELECTEDCHARACTER = 4;
    Build(GameData{});
    EXPECT_TRUE(menu->GetComponent<PaletteLocks>()->gemsLock->activeSelf());
    EXPECT_TRUE(menu->GetComponent<PaletteLocks>()->colorStickerLock->activeSelf());
    Focus();
    OpenTab(6);
    Press("UnlockGemsButtonClick");
    StepSeconds(LOCKED_NUDGE_SECONDS + 0.05);
    EXPECT_TRUE(menu->shopPannel->activeSelf());
    EXPECT_EQ(Constant::ShopItemTypeIndex, static_cast<int>(ShopItemType::character));
    EXPECT_EQ(Constant::ShopItemIndex, 4);
    EXPECT_TRUE(Constant::isShopOpenForColorOrGemsLock);
}

TEST_F(DecorationsTest, OpeningATabMakesOnlyItsKindAdjustable) {
    Build();
    Focus();
    OpenTab(3);
    Press("CreateSticker#1");
    OpenTab(6);
    Press("CreateGems#0");
    Press("CreateGems#5");
    OpenTab(0);
    // A frozen item stays on the nail with both its component and its collider off, so a press
    // does not pick it up. The negated "or" demands that both are off, where the checks for
    // adjustable items demand that both are on.
    for (Gems* item : Items()) EXPECT_FALSE(item->enabled() || item->GetComponent<engine::BoxCollider2D>()->enabled()) << "painting: all frozen";
    OpenTab(6);
    const auto gems = ItemsOf(DesignItemType::GEMS);
    ASSERT_EQ(gems.size(), 2u);
    for (Gems* gem : gems) EXPECT_TRUE(gem->enabled() && gem->GetComponent<engine::BoxCollider2D>()->enabled());
    Gems* pattern = ItemsOf(DesignItemType::PATTERN)[0];
    EXPECT_FALSE(pattern->enabled() || pattern->GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_EQ(scene->Sliders().changableObject.get(), gems[1]->gameObject()) << "the later gem is the target";
    EXPECT_TRUE(SliderShown(scene->Sliders().scaleSlider) && SliderShown(scene->Sliders().rotationSlider));
    EXPECT_FALSE(SliderShown(scene->Sliders().colorSlider));
    // A tab whose kind is not on the nail has nothing to adjust, so the sliders go even though
    // gems and a pattern are there.
    OpenTab(7);
    EXPECT_FALSE(SliderShown(scene->Sliders().scaleSlider) || SliderShown(scene->Sliders().rotationSlider)) << "no diamond on the nail";
}

TEST_F(DecorationsTest, EleventhDiamondIsNotPlaced) {
    GameData record = PackBought();
    record.dimond5Unlock = true;
    Build(record);
    Focus();
    OpenTab(7);
    // Alternates between two diamonds, six presses of number 2 and five of number 5, which shows
    // that the limit of ten counts both together. Number 5 needs the unlock flag set above.
    for (int i = 0; i < 11; ++i) Press(i % 2 ? "CreateDimonds#5" : "CreateDimonds#2");
    EXPECT_EQ(ItemsOf(DesignItemType::DIMONDS).size(), 10u);
    EXPECT_EQ(Constant::MAXDIMONDSINNAIL3, 0);
}

TEST_F(DecorationsTest, IconBackgroundTurnsDarkForMiddleSliderPositions) {
    Build();
    Focus();
    OpenTab(4);
    auto* tint = engine::GameObject::Find("WhiteStickers")->GetComponent<ChangeColorStickerIconColor>();
    struct Case { int slider; bool dark; };
    scene->Sliders().designColourChosen = true;
    // Dark from 131 to 319, both included; the table tests each limit and its neighbour outside.
    // The slider value is written straight into the field, so a step is needed before the icons
    // and the background follow.
    for (auto [slider, dark] : {Case{130, false}, {131, true}, {319, true}, {320, false}}) {
        scene->Sliders().paintSliderValue = slider;
        scene->Sliders().patternColor = {0.3f, 0.6f, 0.9f, 1};
        Step();
        const engine::Color black{0, 0, 0, 1};
        EXPECT_EQ(tint->bgImage->color, dark ? black : engine::Color::white()) << slider;
        for (const auto& icon : tint->colorStickerImage) EXPECT_EQ(icon->color, scene->Sliders().patternColor) << slider;
    }
}

// Before the colour slider is touched the design colour is black, which would make a white sticker
// a black one: it stays white, and so do its icons, on a strip dark enough to show them.
TEST_F(DecorationsTest, WhiteStickersAreWhiteUntilADesignColourIsChosen) {
    Build();
    Focus();
    OpenTab(4);
    Step();
    auto* tint = engine::GameObject::Find("WhiteStickers")->GetComponent<ChangeColorStickerIconColor>();
    for (const auto& icon : tint->colorStickerImage) EXPECT_EQ(icon->color, engine::Color::white());
    EXPECT_EQ(tint->bgImage->color, ChangeColorStickerIconColor::UNCHOSEN_BACKDROP);
    Press("CreateWhiteSticker#0");
    EXPECT_EQ(ItemsOf(DesignItemType::WHITESTICKER).back()->GetComponent<engine::SpriteRenderer>()->color, engine::Color::white());

    // Goes through the slider itself, which has to set designColourChosen along with the colour.
    // The other tests set that flag by hand and would not notice if this link broke.
    scene->Sliders().colorSlider->SetValue(200);  // the player picks a colour
    ASSERT_TRUE(scene->Sliders().designColourChosen);
    Press("CreateWhiteSticker#1");
    EXPECT_EQ(ItemsOf(DesignItemType::WHITESTICKER).back()->GetComponent<engine::SpriteRenderer>()->color, scene->Sliders().patternColor);
    Step();
    for (const auto& icon : tint->colorStickerImage) EXPECT_EQ(icon->color, scene->Sliders().patternColor);
}

TEST_F(DecorationsTest, RingsGoOnTheHandAndOneDroppedOnTheBinGoes) {
    Build();
    Step(30);  // the hand in place
    scene->ActiveSpecificItem(3);
    Step();
    Press("RingButtonClick#3");
    Press("RingButtonClick#0");
    ASSERT_EQ(menu->GetComponent<ItemCounts>()->Rings(), 2);
    auto rings = scene->hand->GetComponentsInChildren<Rings>();
    ASSERT_EQ(rings.size(), 2u);
    // The later ring is drawn in front of the earlier one, and as the newest it is also what the
    // slider sizes.
    EXPECT_LT(rings[0]->GetComponent<engine::SpriteRenderer>()->sortingOrder, rings[1]->GetComponent<engine::SpriteRenderer>()->sortingOrder);
    engine::GameObject* panel = scene->Sliders().scaleSliderOfRing->transform()->parent()->gameObject();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(scene->Sliders().changableObject.get(), rings[1]->gameObject());

    // Moved aside (anywhere), then sized with the slider.
    DragTo(*rings[1], {-2.5f, 3.5f, 0});
    EXPECT_NEAR(rings[1]->transform()->position().x, -2.5f, 0.02f);
    scene->Sliders().scaleSliderOfRing->SetValue(0.6f);
    EXPECT_FLOAT_EQ(rings[1]->transform()->localScale().x, 0.6f);
    // Sizing is for the picture's plane only, so z keeps its 1.
    EXPECT_FLOAT_EQ(rings[1]->transform()->localScale().z, 1);

    SoundManager* sound = SoundManager::instance.get();
    ASSERT_TRUE(sound);
    // Removes the ring, so rings[1] must not be used after this line; the checks below count the
    // rings on the hand anew.
    DragTo(*rings[1], menu->ringDeleteIcon->transform()->position());
    Step();
    EXPECT_EQ(menu->GetComponent<ItemCounts>()->Rings(), 1);
    EXPECT_EQ(scene->hand->GetComponentsInChildren<Rings>().size(), 1u);
    // Closes although one ring is still on the hand, unlike the gem sliders, which stay as long as
    // a gem is left.
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(menu->ringDeleteIcon->activeSelf());
    EXPECT_EQ(sound->asForButtons->clip, sound->buttonSound2) << "the special button sound";
}

TEST_F(DecorationsTest, RingLyingUnderTheBinStaysWhenAnotherRingIsHeld) {
    Build();
    Step(30);
    scene->ActiveSpecificItem(3);
    Step();
    Press("RingButtonClick#1");
    Press("RingButtonClick#2");
    auto rings = scene->hand->GetComponentsInChildren<Rings>();
    ASSERT_EQ(rings.size(), 2u);
    // Put under the bin directly, without a drag, so this ring was never held there.
    rings[0]->transform()->SetPosition(menu->ringDeleteIcon->transform()->position());
    // The other ring is pressed and let go at the same point. The bin shows while it is held, yet
    // neither ring may go: the held one is not over the bin, and the one under the bin is not
    // held.
    const engine::Vector2 at = ScreenOf(rings[1]->transform()->position());
    engine::Input::Push({engine::InputEvent::Kind::PointerDown, 0, at});
    Step(3);
    EXPECT_TRUE(menu->ringDeleteIcon->activeSelf());
    engine::Input::Push({engine::InputEvent::Kind::PointerUp, 0, at});
    Step(2);
    EXPECT_EQ(menu->GetComponent<ItemCounts>()->Rings(), 2);
    EXPECT_EQ(scene->hand->GetComponentsInChildren<Rings>().size(), 2u);
}

TEST_F(DecorationsTest, TattooZeroBareHandsAgain) {
    GameData record = PackBought();
    // Tattoo 7 is locked without this flag, and the press would open the shop instead.
    record.tatto7Unlock = true;
    Build(record);
    scene->ActiveSpecificItem(4);
    Step();
    Press("TattoBtnClick#7");
    EXPECT_TRUE(menu->GetComponent<ItemCounts>()->TattooWorn());
    auto* tattoo = engine::GameObject::Find("hand/tattoImage")->GetComponent<engine::SpriteRenderer>();
    EXPECT_NE(tattoo->sprite, nullptr);
    // Number 0 stands for no tattoo: it clears the sprite and the worn state together.
    Press("TattoBtnClick#0");
    EXPECT_FALSE(menu->GetComponent<ItemCounts>()->TattooWorn());
    EXPECT_EQ(tattoo->sprite, nullptr);
}

TEST_F(DecorationsTest, SavedFlagsHideTheirPatternAndDiamondMarks) {
    GameData record = PackBought();
    record.pattern10Unlock = record.dimond22Unlock = true;
    Build(record);
    const PaletteLocks::Marks& patterns = menu->GetComponent<PaletteLocks>()->MarksOf(ShopItemType::Pattern);
    const PaletteLocks::Marks& diamonds = menu->GetComponent<PaletteLocks>()->MarksOf(ShopItemType::Dimond);
    ASSERT_EQ(patterns.size(), 39u);
    ASSERT_EQ(diamonds.size(), 19u);
    // The marks run four behind the item numbers: pattern 10 has mark 10 - 4 = 6, and diamond 22
    // has mark 22 - 4 = 18, the last of nineteen. The other marks must still show.
    for (size_t i = 0; i < 39; ++i) EXPECT_EQ(patterns[i]->activeSelf(), i != 6) << "pattern mark " << i;
    for (size_t i = 0; i < 19; ++i) EXPECT_EQ(diamonds[i]->activeSelf(), i != 18) << "diamond mark " << i;
}

TEST_F(DecorationsTest, EachReturnToTheHandLeavesOneStillCopyOnTheNail) {
    Build();
    Focus();
    OpenTab(3);
    Press("CreateSticker#2");
    OpenTab(6);
    Press("CreateGems#4");
    StepSeconds(0.4);
    ReturnToHand();
    // A second round trip, because a copy that was added instead of replaced would only show now,
    // as a second child under the nail.
    Focus();
    ReturnToHand();
    auto* nail = engine::GameObject::Find("hand/Nail2")->GetComponent<ClickOnNail>();
    ASSERT_EQ(nail->gemsAndStickerParent->childCount(), 1);
    engine::GameObject* copy = nail->holder.get();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->transform()->localPosition(), engine::Vector3::zero()) << "on the nail's centre";
    EXPECT_TRUE(copy->GetComponentsInChildren<Gems>(true).empty());
    EXPECT_TRUE(copy->GetComponentsInChildren<engine::Collider2D>(true).empty());
    for (auto* renderer : copy->GetComponentsInChildren<engine::SpriteRenderer>(true))
        EXPECT_EQ(renderer->sortingLayerName(), "nail3") << renderer->gameObject()->name;
    Step(2);
    // Child 0 is the pattern and child 1 the gem, in the order they were placed. The gem is the
    // one to look at, since a new one grows to its full size over a moment.
    EXPECT_FLOAT_EQ(copy->transform()->GetChild(1)->localScale().x, 1) << "copied at full size, never popping in on the hand";
    ASSERT_TRUE(scene->Sliders().changableObject);
    // Climbs from the slider target to the root. Meeting the copy on the way would mean that the
    // target lies inside it, and the sliders would then change the still picture instead of the
    // item on the nail.
    for (engine::Transform* t = scene->Sliders().changableObject->transform(); t; t = t->parent())
        EXPECT_NE(t, copy->transform()) << "nothing on the hand became a slider target";
}

}  // namespace
}  // namespace game::testing
