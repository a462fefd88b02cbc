// The built main menu and the system back key.
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "game/ads/AdInHouse.h"
#include "game/core/AdultGate.h"
#include "game/core/DataHelper.h"
#include "game/core/LocalClock.h"
#include "game/core/SystemBackButton.h"
#include "game/effects/TouchEffects.h"
#include "game/menus/MainMenu.h"
#include "game/menus/SettingPop.h"
#include "game/scenes/StartupScenes.h"
#include "game/shop/RewardedVideo.h"
#include "game/shop/VideoAdsPop.h"
#include "game/shop/ShopPage.h"
#include "game/ui/SceneKit.h"
#include "tests/game/core/GameFixture.h"

#include <cmath>

using namespace game;
using namespace game::testing;

class MainMenuSceneTest : public GameTest {
protected:
    void Build() {
        LocalClock::Get().Set({2024, 3, 10, 12, 0, 0});
        scenes::BuildMainMenu();
        Step(3);
        menu = engine::GameObject::Find("MainMenu")->GetComponent<MainMenu>();
        quitPop = engine::GameObject::Find("HomeScreenSystemBackButtonHandeler")
                      ->GetComponent<HomeScreenSystemBackButtonHandeler>()->quitGamePop.get();
        ASSERT_TRUE(menu && quitPop);
    }
    // The menu of a player who took today's bonus already: no bonus pop-up over it.
    void BuildWithTodaysBonusTaken() {
        GameData record;
        record.dailyBonusTime = "10-03-2024";
        record.dailyBonusNumber = 1;
        DataHelper::Save(record);
        Build();
    }
    MainMenu* menu = nullptr;
    engine::GameObject* quitPop = nullptr;
};

TEST_F(MainMenuSceneTest, BackClosesTheLastPopUpThenAsksToQuit) {
    Build();  // a first run: the daily bonus pop-up is open
    ASSERT_TRUE(menu->dailyBonusPop->activeSelf());
    menu->rateusPop->SetActive(true);
    Back();
    EXPECT_FALSE(menu->rateusPop->activeSelf()) << "the later pop-up first";
    EXPECT_TRUE(menu->dailyBonusPop->activeSelf());
    Back();
    EXPECT_TRUE(menu->dailyBonusPop->activeSelf()) << "back collects as the tick does: the coins fly first";
    Back();
    EXPECT_FALSE(quitPop->activeSelf()) << "back waits for the coins";
    StepSeconds(3);
    EXPECT_FALSE(menu->dailyBonusPop->activeSelf());
    EXPECT_TRUE(menu->content->gameObject()->activeSelf()) << "the menu is shown again, not left empty";
    Back();
    EXPECT_TRUE(quitPop->activeSelf()) << "nothing open: ask whether to quit";
    Back();
    EXPECT_FALSE(quitPop->activeSelf()) << "back again stays in the game";
}

TEST_F(MainMenuSceneTest, BackClosesThePromotionAndTapsWorkAgain) {
    settings.adsProvider = engine::AdsProvider::Test;  // the promotion is an ad
    Reconfigure();
    BuildWithTodaysBonusTaken();
    AdInHouse* promotion = AdInHouse::Current();
    ASSERT_TRUE(promotion);
    promotion->ShowInHouseAdCanvas();
    Step();
    ASSERT_TRUE(GameManager::instance->disableClickOnScreen);
    Back();
    EXPECT_FALSE(promotion->IsCanvasShown());
    EXPECT_FALSE(GameManager::instance->disableClickOnScreen) << "closed by back as by its close button";
    EXPECT_FALSE(quitPop->activeSelf());
    EXPECT_EQ(DataHelper::Load().isInHouseAdClicked, false) << "the promotion stays unanswered";
}

// The promotion follows the ads provider: none, and it never shows; with one, its buttons answer
// on release, like every other button, so a finger that lands on one and slides off does nothing.
TEST_F(MainMenuSceneTest, ThePromotionNeedsAnAdsProviderAndItsButtonsActOnRelease) {
    BuildWithTodaysBonusTaken();
    AdInHouse* promotion = AdInHouse::Current();
    ASSERT_TRUE(promotion);
    promotion->ShowInHouseAdCanvas();
    Step();
    EXPECT_FALSE(promotion->IsCanvasShown()) << "no ads provider, no promotion";

    settings.adsProvider = engine::AdsProvider::Test;
    Reconfigure();
    promotion->ShowInHouseAdCanvas();
    Step();
    ASSERT_TRUE(promotion->IsCanvasShown());
    engine::GameObject* never = engine::GameObject::Find("InHouseNeverClick");
    ASSERT_TRUE(never);
    const engine::Vector2 at = kit::RectOf(never->GetComponent<engine::Image>())->ScreenRect().center();
    engine::Input::Push({engine::InputEvent::Kind::PointerDown, 0, at});
    Step();
    EXPECT_TRUE(promotion->IsCanvasShown()) << "a finger down alone does nothing";
    engine::Input::Push({engine::InputEvent::Kind::PointerMove, 0, {at.x, at.y + 400}});
    Step();
    engine::Input::Push({engine::InputEvent::Kind::PointerUp, 0, {at.x, at.y + 400}});
    Step();
    EXPECT_TRUE(promotion->IsCanvasShown()) << "slid off before release";
    EXPECT_FALSE(DataHelper::Load().isInHouseAdClicked);
    engine::Input::Push({engine::InputEvent::Kind::PointerDown, 0, at});
    Step();
    engine::Input::Push({engine::InputEvent::Kind::PointerUp, 0, at});
    Step();
    EXPECT_FALSE(promotion->IsCanvasShown()) << "released over it: answered";
    EXPECT_TRUE(DataHelper::Load().isInHouseAdClicked);
}

// The free-coins offer of the menu plays its video while the shop is closed.
TEST_F(MainMenuSceneTest, FreeCoinsVideoPlaysWithTheShopClosed) {
    settings.adsProvider = engine::AdsProvider::Test;  // the video offer needs an ad provider
    Reconfigure();
    GameData record;
    record.age = "6-8";
    DataHelper::Save(record);
    Build();
    Constant::VedioAdsPop = 0;
    menu->videoAdsPop->SetActive(true);
    Step();
    ASSERT_FALSE(menu->shopPannel->activeInHierarchy());
    auto* watch = engine::GameObject::Find("WatchAVideo");
    ASSERT_TRUE(watch);
    const int coins = GameManager::instance->gameData->totalCoin;
    watch->GetComponent<engine::Button>()->onClick.Invoke();
    Step();
    auto* offer = menu->videoAdsPop->GetComponent<VideoAdsPop>();
    ASSERT_TRUE(offer->rewardedVideo);
    EXPECT_TRUE(offer->rewardedVideo->isPlaying());
    EXPECT_FALSE(log.ContainsError("cannot start a routine"));
    StepSeconds(RewardedVideo::PLACEHOLDER_SECONDS + 0.1);
    EXPECT_EQ(GameManager::instance->gameData->totalCoin, coins + 100);
    EXPECT_TRUE(offer->adscomplete->activeSelf());
}

// Pop-ups whose close button does more than hide them are closed by back the same way, the top one
// first, and the menu's doors work again afterwards.
TEST_F(MainMenuSceneTest, BackClosesRateUsSettingsAndTheShopWithItsConfirmationAsTheirButtonsDo) {
    GameData record;
    record.dailyBonusTime = "10-03-2024";
    record.dailyBonusNumber = 1;
    record.age = "6-8";
    DataHelper::Save(record);
    settings.adsProvider = engine::AdsProvider::Test;  // the free-coins offer needs an ad provider
    Reconfigure();
    Build();

    menu->ShowRateUsCanvas();
    Back();
    EXPECT_FALSE(menu->rateusPop->activeSelf());
    EXPECT_TRUE(menu->content->gameObject()->activeSelf()) << "rate-us closed by back shows the menu again";

    engine::GameObject::Find("SettingPop")->GetComponent<engine::Button>()->onClick.Invoke();  // the door
    // The pop-up of the same name: the parent of its close button's card.
    engine::GameObject* settings = engine::GameObject::Find("CloseSettingPop")->transform()->parent()->parent()->gameObject();
    ASSERT_TRUE(settings->GetComponent<SettingPop>() && settings->activeSelf());
    Back();
    EXPECT_FALSE(settings->activeSelf());
    EXPECT_FALSE(menu->isTapAnotherButton) << "the doors are free again";

    menu->OpenShop();
    auto* shop = menu->shopPannel->GetComponent<ShopPage>();
    ASSERT_TRUE(shop && menu->shopPannel->activeSelf());
    shop->buyConfermPop->SetActive(true);
    Back();
    EXPECT_FALSE(shop->buyConfermPop->activeSelf()) << "the confirmation first";
    EXPECT_TRUE(menu->shopPannel->activeSelf());
    EXPECT_FALSE(quitPop->activeSelf());
    Back();
    EXPECT_FALSE(menu->shopPannel->activeSelf());
    EXPECT_TRUE(menu->content->gameObject()->activeSelf());
    EXPECT_FALSE(menu->isTapAnotherButton);
    EXPECT_FALSE(quitPop->activeSelf());
    ASSERT_TRUE(menu->videoAdsPop->activeSelf()) << "the free-coins offer of this start, under them all";
    Back();
    EXPECT_FALSE(menu->videoAdsPop->activeSelf());
    Back();
    EXPECT_TRUE(quitPop->activeSelf());
}

// A tap on a locked character: nothing opens while the portrait answers; then the shop is up on the
// character packs with that character's pack offered, over the menu's coin counter; the pack bought,
// the character is open when the shop closes.
TEST_F(MainMenuSceneTest, ALockedCharacterLeadsToItsPackWhichOpensIt) {
    GameData record;
    record.dailyBonusTime = "10-03-2024";
    record.dailyBonusNumber = 1;
    record.totalCoin = 5000;
    DataHelper::Save(record);
    Build();
    engine::GameObject* portrait = engine::GameObject::Find("PlayButtonClick#2");
    ASSERT_TRUE(portrait && !portrait->GetComponent<engine::Button>()->interactable());
    engine::GameObject::Find("LockedCharacterClick#2")->GetComponent<engine::Button>()->onClick.Invoke();
    StepSeconds(0.2);
    EXPECT_FALSE(menu->shopPannel->activeSelf()) << "the portrait answers first";
    EXPECT_TRUE(menu->coinCounter->activeSelf());
    StepSeconds(0.9);  // the answer, then the shop's offer
    ASSERT_TRUE(menu->shopPannel->activeSelf());
    EXPECT_FALSE(menu->coinCounter->activeSelf()) << "the shop covers the menu's counter";
    auto* shop = menu->shopPannel->GetComponent<ShopPage>();
    EXPECT_TRUE(shop->characterPack->activeSelf());
    ASSERT_TRUE(shop->buyConfermPop->activeSelf());
    EXPECT_EQ(shop->itemIndex, 2);
    shop->CommonBuyFunction();
    Step();
    Press("CloseShopPage");
    EXPECT_TRUE(menu->coinCounter->activeSelf());
    EXPECT_TRUE(portrait->GetComponent<engine::Button>()->interactable()) << "its pack opens the character";
    EXPECT_FALSE(engine::GameObject::Find("LockedCharacterClick#2"));
}

TEST_F(MainMenuSceneTest, TheToysReactToATapAndStayClearOfEveryButton) {
    GameData record;  // today's bonus taken, so the menu's own screen shows
    record.dailyBonusTime = "10-03-2024";
    record.dailyBonusNumber = 1;
    DataHelper::Save(record);
    Build();
    engine::GameObject* star = engine::GameObject::Find("Canvas/content/TouchRotate");
    engine::GameObject* heart = engine::GameObject::Find("Canvas/content/TouchScript");
    ASSERT_TRUE(star && heart);
    // No button of the menu's own screen shares a pixel with a toy (pop-ups cover both alike).
    const auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    for (engine::Button* button : menu->content->gameObject()->GetComponentsInChildren<engine::Button>(true))
        for (engine::GameObject* toy : {star, heart})
            EXPECT_FALSE(overlap(static_cast<engine::RectTransform*>(toy->transform())->ScreenRect(),
                                 static_cast<engine::RectTransform*>(button->transform())->ScreenRect()))
                << toy->name << " over " << button->gameObject()->name;

    engine::PointerEvent tap;
    tap.clickCount = 1;
    auto* animator = heart->GetComponent<engine::Animator>();
    heart->GetComponent<TouchScript>()->OnPointerClick(tap);
    Step(2);
    EXPECT_EQ(animator->currentClipName(), "wiggle");
    StepSeconds(1);
    EXPECT_EQ(animator->currentClipName(), "idle") << "back to its sway";
    EXPECT_TRUE(animator->GetBool(TouchScript::IDLE));

    star->GetComponent<TouchRotate>()->OnPointerClick(tap);
    StepSeconds(0.25);
    EXPECT_GT(std::abs(star->transform()->localEulerAngles().z - 0), 45.0f) << "spinning";
    // The world behind: the drifting background, the falling sparkles and the floating heart.
    for (const char* name : {"Parallax", "FallingObjects", "FollowPath"}) EXPECT_TRUE(engine::GameObject::Find(name)) << name;
    EXPECT_GT(engine::GameObject::Find("FallingObjects")->transform()->childCount(), 0);
}

// Without ads the coins page and the "more coins?" question show the ways to earn, and each door
// leads there: designing opens the hand chooser, the match door the level menu.
TEST_F(MainMenuSceneTest, TheWaysToEarnCoinsLeadWhereTheCoinsAre) {
    engine::SceneManager::RegisterScene(std::string(Constant::MATCHMENU), [](engine::Scene&) {});
    BuildWithTodaysBonusTaken();
    auto* shop = menu->shopPannel->GetComponent<ShopPage>();
    for (const char* page : {"gold", "notEnoughCoin"}) {
        SCOPED_TRACE(page);
        menu->OpenShop();
        Step();
        if (std::string_view(page) == "gold") shop->GoldBtnClick();
        else shop->notEnoughCoin->SetActive(true);
        Step();
        engine::Transform* holder = std::string_view(page) == "gold" ? shop->gold->transform() : shop->notEnoughCoin->transform()->Find("Card");
        engine::Transform* ways = holder->Find("WaysToEarn");
        ASSERT_TRUE(ways);
        ASSERT_TRUE(ways->Find("ChangeScene"));
        EXPECT_TRUE(ways->Find("DailyBonus"));
        EXPECT_FALSE(ways->Find("WatchAVideo")) << "no video without an ads provider";
        ways->Find("EarnByDesign")->GetComponent<engine::Button>()->onClick.Invoke();
        Step();
        EXPECT_FALSE(menu->shopPannel->activeSelf());
        EXPECT_FALSE(shop->notEnoughCoin->activeSelf());
        EXPECT_TRUE(menu->handChoosePop->activeSelf()) << "the design door opens the chooser";
        menu->CloseHandChoosePop();
        Step();
    }
    menu->OpenShop();
    Step();
    shop->GoldBtnClick();
    Step();
    shop->gold->transform()->Find("WaysToEarn/ChangeScene")->GetComponent<engine::Button>()->onClick.Invoke();
    Step();
    EXPECT_TRUE(GameManager::instance->isSceneLoading) << "the match door leads to the match";
}

// The desktop has no system settings page for the game: the camera question shows the tick alone,
// never a settings button that does nothing.
TEST_F(MainMenuSceneTest, TheCameraQuestionHasNoSettingsButtonWithoutASettingsPage) {
    BuildWithTodaysBonusTaken();
    ASSERT_FALSE(HasAppSettingsPage());
    engine::Transform* card = menu->allTimeDenyPop->transform()->Find("Card");
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->Find("GotoAppsSetting"));
    EXPECT_TRUE(card->Find("Close"));
}
