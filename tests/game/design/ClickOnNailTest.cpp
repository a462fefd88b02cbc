/*
 * Checks what a tap on a nail sets off and what coming back to the hand does to it, in a small
 * scene built by hand. The fixture wires one nail to the hand, the tool menu and the enlarged
 * finger, and leaves the hand hidden; a test adds what it needs and then calls ShowHand. Where a
 * tap is tested, it comes 0.6 seconds later, once the hand has arrived.
 */
#include "game/design/ClickOnNail.h"

#include "engine/physics/Collider2D.h"
#include "game/design/HandItemSelector.h"
#include "game/design/MenuItemSelector.h"
#include "game/effects/TapAnimationOnHand.h"
#include "tests/game/design/DesignFixture.h"

namespace game::testing {
namespace {

// A hand with one nail (finger 2) at the world origin, the enlarged finger, and the tool menu with its
// five finger holders and the in-scene shop.
class ClickOnNailTest : public DesignTest {
protected:
    ClickOnNailTest() {
        scene = engine::GameObject::Create("HandItemSelector")->AddComponent<HandItemSelector>();
        scene->finger = engine::GameObject::Create("finger");
        scene->finger->SetActive(false);
        engine::GameObject* menuObject = engine::GameObject::Create("MenuItemSelector");
        // The menu stays inactive until its holders and its shop are set, so it first becomes
        // active with these fields filled.
        menuObject->SetActive(false);
        menu = menuObject->AddComponent<MenuItemSelector>();
        for (size_t i = 0; i < 5; ++i) {
            menu->nailDrawingHolder[i] = engine::GameObject::Create("nailDrawingHolder" + std::to_string(i));
            menu->stickerAndGemsHolder[i] = engine::GameObject::Create("stickerAndGemsHolder" + std::to_string(i));
        }
        menu->shopPannel = engine::GameObject::Create("shopPannel");
        menu->shopPannel->SetActive(false);
        menuObject->SetActive(true);

        engine::GameObject* hand = engine::GameObject::Create("hand");
        // Left inactive, so that each test can finish its own preparations before the hand
        // appears.
        hand->SetActive(false);
        scene->hand = hand;
        engine::GameObject* nailObject = engine::GameObject::Create("Nail2", hand->transform());
        nailObject->AddComponent<engine::BoxCollider2D>();
        nail = nailObject->AddComponent<ClickOnNail>();
        // Finger ids count from zero: 2 goes with entry 2 of the menu's holders, but with the
        // sorting layer nail3.
        nail->fingerId = 2;
        nail->gemsAndStickerParent = engine::GameObject::Create("gemsAndStickerParent", nailObject->transform())->transform();
    }

    void ShowHand() {
        scene->hand->SetActive(true);
        Step();
    }
    // Presses and releases at the nail's own position with a frame after each, so that its
    // collider receives both halves of the tap.
    void TapNail() {
        const engine::Vector3 at = nail->transform()->position();
        Down({at.x, at.y});
        Step();
        Up({at.x, at.y});
        Step();
    }

    HandItemSelector* scene = nullptr;
    MenuItemSelector* menu = nullptr;
    ClickOnNail* nail = nullptr;
};

TEST_F(ClickOnNailTest, TapFocusesTheFingerUnlessTheShopIsOpen) {
    // The open shop comes first because its tap must change nothing. The other pass hides the hand
    // and switches the collider off, so it has to be the last.
    for (bool shopOpen : {true, false}) {
        menu->shopPannel->SetActive(shopOpen);
        // Set back to 0, so a 2 afterwards can only come from the tap.
        Constant::SELECTEDFINGERID = 0;
        ShowHand();
        StepSeconds(0.6);  // the hand's arrival
        TapNail();
        // The finger takes over only after the hand has left, so the results are read a little
        // past that time.
        StepSeconds(ClickOnNail::LEAVE_SECONDS + 0.1);
        EXPECT_EQ(Constant::SELECTEDFINGERID, shopOpen ? 0 : 2) << "shop open " << shopOpen;
        EXPECT_EQ(scene->finger->activeSelf(), !shopOpen) << "shop open " << shopOpen;
        EXPECT_EQ(scene->hand->activeSelf(), shopOpen) << "shop open " << shopOpen;
        EXPECT_EQ(nail->GetComponent<engine::BoxCollider2D>()->enabled(), shopOpen) << "colliders off while focused";
    }
}

TEST_F(ClickOnNailTest, TapMarksTheNailForTheHintsAndStopsThem) {
    // The instance is static, so a value left from before is cleared ahead of adding a new
    // component.
    TapAnimationOnHand::instance = nullptr;
    auto* hints = scene->hand->AddComponent<TapAnimationOnHand>();
    engine::GameObject* hint = engine::GameObject::Create("hint", scene->hand->transform());
    // Only the second entry has a hint; the empty first one must be tolerated.
    hints->nailAnimation = {nullptr, hint};
    ShowHand();
    StepSeconds(0.6);
    EXPECT_TRUE(hint->activeSelf());
    TapNail();
    // The flags count from one, so finger 2 sets clickOnNail3 and its neighbour stays unset.
    EXPECT_TRUE(hints->clickOnNail3);
    EXPECT_FALSE(hints->clickOnNail2);
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(ClickOnNailTest, EachReturnToTheHandLeavesOneFrozenCopyOnTheNailsLayer) {
    engine::GameObject* gem = engine::GameObject::Create("Gem", menu->stickerAndGemsHolder[2]->transform());
    gem->AddComponent<engine::SpriteRenderer>();
    gem->AddComponent<engine::BoxCollider2D>();
    ShowHand();
    // Together with the first ShowHand the hand comes up three times, so copies that piled up
    // would show as three children.
    for (int visit = 0; visit < 2; ++visit) {
        scene->hand->SetActive(false);
        Step();
        ShowHand();
    }
    ASSERT_EQ(nail->gemsAndStickerParent->childCount(), 1);
    engine::GameObject* copy = nail->gemsAndStickerParent->GetChild(0)->gameObject();
    EXPECT_EQ(copy, nail->holder.get());
    auto renderers = copy->GetComponentsInChildren<engine::SpriteRenderer>(true);
    ASSERT_EQ(renderers.size(), 1u);
    EXPECT_EQ(renderers[0]->sortingLayerName(), "nail3");
    EXPECT_TRUE(copy->GetComponentsInChildren<engine::Collider2D>(true).empty()) << "the copy cannot be tapped";
    // Colliders are removed from the copy alone; the original gem must still take touches when its
    // finger is focused again.
    EXPECT_EQ(gem->GetComponent<engine::BoxCollider2D>()->enabled(), true) << "the finger's own gem is untouched";
}

TEST_F(ClickOnNailTest, SceneStartRestoresEveryFingersAllowances) {
    // 3 differs from both full values, 20 and 10, so a counter that was not restored is noticed.
    for (int finger = 0; finger < 5; ++finger)
        for (DesignItemType kind : {DesignItemType::WHITESTICKER, DesignItemType::COLORSTICKER, DesignItemType::GEMS, DesignItemType::DIMONDS})
            *Constant::AllowanceCounter(kind, finger) = 3;
    ShowHand();
    // All five fingers are restored, although the scene has a nail for finger 2 only.
    for (int finger = 0; finger < 5; ++finger) {
        EXPECT_EQ(*Constant::AllowanceCounter(DesignItemType::WHITESTICKER, finger), 20) << finger;
        EXPECT_EQ(*Constant::AllowanceCounter(DesignItemType::COLORSTICKER, finger), 20) << finger;
        EXPECT_EQ(*Constant::AllowanceCounter(DesignItemType::GEMS, finger), 20) << finger;
        EXPECT_EQ(*Constant::AllowanceCounter(DesignItemType::DIMONDS, finger), 10) << finger;
    }
}

}  // namespace
}  // namespace game::testing
