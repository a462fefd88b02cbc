// The system back key in the design scene and on the first screen: pop-ups close top first, as
// their own close buttons close them, then the scene is left the way its back button leaves it.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/UiAdPresenter.h"
#include "game/core/DataHelper.h"
#include "game/core/SystemBackButton.h"
#include "game/design/HandItemSelector.h"
#include "game/design/MenuItemSelector.h"
#include "game/menus/Splash.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/StartupScenes.h"
#include "game/shop/ShopPage.h"
#include "tests/game/core/GameFixture.h"

using namespace game;
using namespace game::testing;

class BackKeyTest : public GameTest {};

TEST_F(BackKeyTest, DesignSceneClosesShopShareScreenAndNailBeforeLeavingForTheMenu) {
    engine::SceneManager::RegisterScene(Constant::MAINMENU, [](engine::Scene&) {});
    DataHelper::Save(GameData{});
    scenes::BuildGamePlay();
    Step(2);
    HandItemSelector* scene = HandItemSelector::instance.get();
    MenuItemSelector* menu = MenuItemSelector::instance.get();
    ASSERT_TRUE(scene && menu && menu->shopPannel);

    // The shop over the zoomed nail, its buy confirmation on top.
    scene->paintPanel->SetActive(true);
    menu->shopPannel->SetActive(true);
    auto* shop = menu->shopPannel->GetComponent<ShopPage>();
    shop->buyConfermPop->SetActive(true);
    Back();
    EXPECT_FALSE(shop->buyConfermPop->activeSelf()) << "the confirmation first";
    EXPECT_TRUE(menu->shopPannel->activeSelf());
    Back();
    EXPECT_FALSE(menu->shopPannel->activeSelf());
    EXPECT_TRUE(scene->paintPanel->activeSelf()) << "one press, one step";
    Back();
    EXPECT_FALSE(scene->paintPanel->activeSelf()) << "from the nail back to the hand";
    EXPECT_FALSE(GameManager::instance->isSceneLoading);

    // The share screen with its saved notice.
    scene->screenshortPannel->SetActive(true);
    scene->savePanel->SetActive(true);
    Back();
    EXPECT_FALSE(scene->savePanel->activeSelf());
    EXPECT_TRUE(scene->screenshortPannel->activeSelf());
    Back();
    EXPECT_FALSE(scene->screenshortPannel->activeSelf());
    EXPECT_TRUE(scene->handPanel->activeSelf()) << "closed as its close button does";
    EXPECT_FALSE(GameManager::instance->isSceneLoading);

    Back();
    EXPECT_TRUE(GameManager::instance->isSceneLoading) << "from the hand to the menu";
    StepSeconds(1.5);
    EXPECT_EQ(world->activeScene().name, Constant::MAINMENU);
}

TEST_F(BackKeyTest, AFullScreenAdIsClosedBeforeAnyPopUp) {
    engine::UiAdPresenter presenter;
    auto* ads = dynamic_cast<engine::LocalAdsPlatform*>(&GameServices::Get().Ads());
    ASSERT_TRUE(ads);
    ads->SetPresenter(&presenter);
    engine::GameObject* handlerObject = engine::GameObject::Create("Back");
    handlerObject->AddComponent<GamePlaySystemBackButtonHandeler>();
    engine::GameObject* pop = engine::GameObject::Create("Pop");
    pop->AddComponent<PopUp>();
    Step();
    bool closed = false;
    presenter.ShowInterstitial("unit", [&closed] { closed = true; });
    Back();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(pop->activeSelf()) << "the pop-up under the ad stays";
    Back();
    EXPECT_FALSE(pop->activeSelf());
    ads->SetPresenter(nullptr);
}

TEST_F(BackKeyTest, SplashClosesItsCameraPopUpsKeepsTheTermsAndStays) {
    scenes::BuildSplash();
    Step(2);
    auto* splash = engine::GameObject::Find("Splash")->GetComponent<Splash>();
    ASSERT_TRUE(splash->welcomePop->activeSelf()) << "a first start";
    Back();
    EXPECT_TRUE(splash->welcomePop->activeSelf()) << "the terms are answered, not skipped";
    splash->AcceptTerms();
    splash->firstTimeDenyPop->SetActive(true);
    Back();
    EXPECT_FALSE(splash->firstTimeDenyPop->activeSelf());
    Back();
    EXPECT_FALSE(GameManager::instance && GameManager::instance->isSceneLoading) << "the first screen stays";
}
