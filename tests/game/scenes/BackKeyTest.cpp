// The system back key in the design scene and on the first screen: pop-ups close top first, as
// their own close buttons close them, then the scene is left the way its back button leaves it.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/UiAdPresenter.h"
#include "game/core/AdultGate.h"
#include "game/core/DataHelper.h"
#include "game/core/SystemBackButton.h"
#include "game/design/HandItemSelector.h"
#include "game/design/LiveDesign.h"
#include "game/design/TakePhotoFromCamera.h"
#include "game/match/MatchPlay.h"
#include "game/design/MenuItemSelector.h"
#include "game/menus/Splash.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/StartupScenes.h"
#include "game/shop/ShopPage.h"
#include "game/ui/ParentalGate.h"
#include "tests/game/core/GameFixture.h"

#include <algorithm>
#include <functional>
#include <vector>

using namespace game;
using namespace game::testing;

class BackKeyTest : public GameTest {};

// Stacks several layers at once and presses back once for each, checking after a press both that
// the top layer went and that the one below it stayed. Only when nothing is left open may a press
// start loading the menu.
TEST_F(BackKeyTest, DesignSceneClosesShopShareScreenAndNailBeforeLeavingForTheMenu) {
    // An empty scene stands under the menu's name, so leaving can be checked by the active scene's
    // name without building the real menu.
    engine::SceneManager::RegisterScene(Constant::MAINMENU, [](engine::Scene&) {});
    DataHelper::Save(GameData{});
    scenes::BuildGamePlay();
    Step(2);
    HandItemSelector* scene = HandItemSelector::instance.get();
    MenuItemSelector* menu = MenuItemSelector::instance.get();
    ASSERT_TRUE(scene && menu && menu->shopPannel);

    // The shop over the zoomed nail, its buy confirmation on top.
    scene->paintPanel->SetActive(true);
    // The shop is opened over the nail that is already open, and its confirmation over the shop,
    // so three presses are needed to get back to the hand.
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
    scene->Capture().screenshortPannel->SetActive(true);
    // The notice lies over the share screen, so the first press may take only the notice.
    scene->Sharing().savePanel->SetActive(true);
    Back();
    EXPECT_FALSE(scene->Sharing().savePanel->activeSelf());
    EXPECT_TRUE(scene->Capture().screenshortPannel->activeSelf());
    Back();
    EXPECT_FALSE(scene->Capture().screenshortPannel->activeSelf());
    // Hiding the share screen is not enough: the hand has to be on show again, or the player would
    // be left without the view to return to.
    EXPECT_TRUE(scene->handPanel->activeSelf()) << "closed as its close button does";
    EXPECT_FALSE(GameManager::instance->isSceneLoading);

    Back();
    EXPECT_TRUE(GameManager::instance->isSceneLoading) << "from the hand to the menu";
    // The press only starts the load, which the flag above shows; the active scene is compared
    // after time has passed for the change to finish.
    StepSeconds(1.5);
    EXPECT_EQ(world->activeScene().name, Constant::MAINMENU);
}

// The handler is set up on its own, with one bare pop-up and no game scene, so the order between
// ad and pop-up is tested apart from any scene's own rules.
TEST_F(BackKeyTest, AFullScreenAdIsClosedBeforeAnyPopUp) {
    engine::UiAdPresenter presenter;
    // A presenter can only be attached to the local ads platform, hence the cast, which gives null
    // for another kind of service and stops the test there.
    auto* ads = dynamic_cast<engine::LocalAdsPlatform*>(&GameServices::Get().Ads());
    ASSERT_TRUE(ads);
    ads->SetPresenter(&presenter);
    engine::GameObject* handlerObject = engine::GameObject::Create("Back");
    handlerObject->AddComponent<GamePlaySystemBackButtonHandeler>();
    engine::GameObject* pop = engine::GameObject::Create("Pop");
    pop->AddComponent<PopUp>();
    Step();
    bool closed = false;
    // The callback given here runs when the ad is closed, so it tells whether the press reached
    // the ad.
    presenter.ShowInterstitial("unit", [&closed] { closed = true; });
    Back();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(pop->activeSelf()) << "the pop-up under the ad stays";
    Back();
    EXPECT_FALSE(pop->activeSelf());
    // The presenter lives on this function's stack while the ads service outlives it, so it must
    // be detached before the function returns.
    ads->SetPresenter(nullptr);
}

TEST_F(BackKeyTest, SplashClosesItsCameraPopUpsKeepsTheTermsAndStays) {
    scenes::BuildSplash();
    Step(2);
    auto* splash = engine::GameObject::Find("Splash")->GetComponent<Splash>();
    ASSERT_TRUE(splash->welcomePop->activeSelf()) << "a first start";
    Back();
    EXPECT_TRUE(splash->welcomePop->activeSelf()) << "the terms are answered, not skipped";
    // The terms have to be accepted first; as long as they are shown, back leaves them open and
    // would not get to the camera pop-up.
    splash->AcceptTerms();
    splash->firstTimeDenyPop->SetActive(true);
    Back();
    EXPECT_FALSE(splash->firstTimeDenyPop->activeSelf());
    Back();
    // A missing GameManager is accepted too, since without one no scene change can be under way.
    EXPECT_FALSE(GameManager::instance && GameManager::instance->isSceneLoading) << "the first screen stays";
}

// The foot scene, the match scene and the photo mode: each press closes the top pop-up (or step)
// the way its own button does; the press after the last leaves the scene as its back button does.
TEST_F(BackKeyTest, FootMatchAndPhotoScenesCloseTheirPopUpsInOrderThenLeave) {
    settings.camera.source = engine::CameraSource::Image;  // never a real device in a test
    Reconfigure();
    for (std::string_view name : {Constant::MAINMENU, Constant::MATCHMENU}) engine::SceneManager::RegisterScene(std::string(name), [](engine::Scene&) {});
    // A null reference counts as not shown, so an object that is absent passes as closed.
    auto shown = [](const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); };
    struct Press { const char* what; std::function<bool()> done; };
    // The scene is built first, then `open` sets up its layers and returns the expected presses,
    // top layer first.
    struct Case {
        const char* scene;
        std::function<void()> build;
        std::function<std::vector<Press>()> open;  // opens the pop-ups; what each press must have done
        std::string leavesFor;
    };
    const std::vector<Case> cases{
        {"foot", scenes::BuildLegGamePlay,
         [&] {
             HandItemSelector* scene = live::SceneController();
             MenuItemSelector* menu = live::ToolMenu();
             auto* shop = menu->shopPannel->GetComponent<ShopPage>();
             scene->paintPanel->SetActive(true);
             menu->shopPannel->SetActive(true);
             shop->buyConfermPop->SetActive(true);
             // The checks run after this function has returned, so they copy the pointers by
             // value; references to its locals would dangle.
             return std::vector<Press>{
                 {"buy confirmation", [=] { return !shop->buyConfermPop->activeSelf() && shop->gameObject()->activeSelf(); }},
                 {"shop", [=] { return !menu->shopPannel->activeSelf() && scene->paintPanel->activeSelf(); }},
                 {"toe back to the foot", [=] { return !scene->paintPanel->activeSelf(); }},
             };
         },
         std::string(Constant::MAINMENU)},
        {"match", scenes::BuildMatchGamePlay,
         [&] {
             HandItemSelector* scene = live::SceneController();
             auto* play = engine::GameObject::Find("MatchPlay")->GetComponent<MatchPlay>();
             // Chosen before the paint panel opens, because the match picks up the selected finger
             // while the next frames run.
             Constant::SELECTEDFINGERID = 1;
             scene->paintPanel->SetActive(true);
             Step(2);
             EXPECT_EQ(play->openFinger, 1) << "the match follows the open finger";
             play->progressPanel->SetActive(true);
             play->leaveConfermationPopup->SetActive(true);
             // All three pop-ups are open together, and the list below fixes their order: coins,
             // then the leave confirmation, then the progress panel.
             play->coinPop->SetActive(true);
             engine::Ref<MatchPlay> ref(play);
             return std::vector<Press>{
                 {"coins", [=] { return !shown(ref->coinPop) && shown(ref->leaveConfermationPopup); }},
                 {"leave confirmation", [=] { return !shown(ref->leaveConfermationPopup) && shown(ref->progressPanel); }},
                 {"progress panel, as its next button", [=] {
                      // This press does more than hide the panel: the nail closes as well and no
                      // finger stays open, which -1 stands for.
                      return !shown(ref->progressPanel) && !scene->paintPanel->activeSelf() && ref->openFinger == -1;
                  }},
             };
         },
         std::string(Constant::MATCHMENU)},
        {"photo", scenes::BuildGamePlay,
         [&] {
             MenuItemSelector* menu = live::ToolMenu();
             auto* photo = menu->cameraPannel->GetComponent<TakePhotoFromCamera>();
             // Photo mode has no pop-up here; the taken photo is the step to undo, so one press
             // returns to the live preview and the next leaves.
             photo->TakePhoto();
             return std::vector<Press>{
                 {"the photo taken, back to the preview", [=] { return !photo->stop && shown(photo->camerabtn) && !shown(photo->redo); }},
             };
         },
         std::string(Constant::MAINMENU)},
    };
    for (const Case& c : cases) {
        // These values are static and outlast a scene, so the finger chosen in the match case
        // would otherwise carry over into the photo case.
        Constant::Reset();
        // Converted to a string because comparing two char pointers would compare addresses rather
        // than text.
        Constant::isCameraSelected = std::string(c.scene) == "photo";
        Constant::SELECTEDLEVELDATA = 0;
        DataHelper::Save(GameData{});
        c.build();
        Step(2);
        ASSERT_TRUE(live::SceneController()) << c.scene;
        // `open` is evaluated once, before the first press, so all layers are already open when
        // the loop starts.
        for (const Press& press : c.open()) {
            Back();
            EXPECT_TRUE(press.done()) << c.scene << ": " << press.what;
            EXPECT_FALSE(GameManager::instance->isSceneLoading) << c.scene << ": " << press.what;
        }
        // One press beyond the list. In the foot case that is the fourth, after the confirmation,
        // the shop and the toe.
        Back();
        EXPECT_TRUE(GameManager::instance->isSceneLoading) << c.scene << " is left";
        StepSeconds(1.5);
        EXPECT_EQ(world->activeScene().name, c.leavesFor) << c.scene;
        Step();
    }
}

// Every pop-up of every scene, opened alone: one press of back closes it (a question that must be
// answered stays), and nothing else moves.
TEST_F(BackKeyTest, EveryPopUpOfEverySceneClosesOnBack) {
    settings.camera.source = engine::CameraSource::Image;
    Reconfigure();
    DataHelper::Save(GameData{});
    scenes::RegisterScenes();
    const std::vector<std::string> mustBeAnswered{"welcomePop"};
    int checked = 0;
    struct Case { std::string_view scene; bool photo = false; };
    // The gameplay scene comes twice, the second time in photo mode, which makes seven loads.
    for (auto [scene, photo] : {Case{Constant::SPLASH}, {Constant::MAINMENU}, {Constant::GAMEPLAY}, {Constant::GAMEPLAY, true},
                                {Constant::LEGGAMEPLAY}, {Constant::MATCHGAMEPLAY}, {Constant::GALLERY}}) {
        Constant::SELECTEDLEVELDATA = 0;
        Constant::isCameraSelected = photo;
        world->LoadSceneNow(std::string(scene));
        Step(2);
        // Gathered before any is opened, inactive ones included, and held as references, because
        // closing one pop-up may destroy others in the list.
        std::vector<engine::Ref<engine::GameObject>> popUps;
        for (engine::GameObject* root : world->activeScene().GetRootGameObjects())
            for (PopUp* popUp : root->GetComponentsInChildren<PopUp>(true)) popUps.emplace_back(popUp->gameObject());
        for (const engine::Ref<engine::GameObject>& go : popUps) {
            // Open at start, gone with another, or the shop's video, shown only while one plays.
            if (!go || go->activeInHierarchy() || go->name == "videoCard") continue;
            // Copied before the press, as the object may be gone by the time its name is needed
            // for the lookup and the messages.
            const std::string name = go->name;
            std::vector<engine::GameObject*> opened;
            // A pop-up is visible only if all its parents are active too, so the walk turns on
            // each inactive one up to the root and remembers just those it changed.
            for (engine::Transform* t = go->transform(); t; t = t->parent())
                if (!t->gameObject()->activeSelf()) {
                    t->gameObject()->SetActive(true);
                    opened.push_back(t->gameObject());
                }
            Step();
            Back();
            const bool stays = std::find(mustBeAnswered.begin(), mustBeAnswered.end(), name) != mustBeAnswered.end();
            // A pop-up that was destroyed counts as closed, the same as one that was hidden.
            EXPECT_EQ(go && go->activeInHierarchy(), stays) << scene << ": " << name;
            EXPECT_FALSE(GameManager::instance->isSceneLoading) << scene << ": " << name << " left the scene";
            ++checked;
            // Turns off again what was turned on, so the next pop-up is opened alone. Objects
            // destroyed by the press are skipped.
            for (engine::GameObject* o : opened)
                if (engine::Ref<engine::GameObject>(o)) o->SetActive(false);
            Step();
            // Once the scene is being left its other pop-ups can no longer be judged, so the loop
            // goes on with the next scene.
            if (GameManager::instance->isSceneLoading) break;
        }
    }
    // The flag is static and would put a later test's gameplay scene into photo mode.
    Constant::isCameraSelected = false;
    // Without a lower limit the test would pass even if the search found no pop-ups at all.
    EXPECT_GT(checked, 20);
}

// The ways back that follow a step rather than a pop-up: the share screen once the grown-ups'
// question over it was closed with back, the photo's nail placement (the photo is not dropped
// without a question) and the match level menu.
TEST_F(BackKeyTest, AfterTheGateInPhotoPlacementAndOnTheMatchMenuBackDoesTheNaturalThing) {
    settings.camera.source = engine::CameraSource::Image;
    Reconfigure();
    DataHelper::Save(GameData{});
    scenes::RegisterScenes();
    // Comes after RegisterScenes, as it registers these two names again with empty builders; the
    // gameplay and match menu scenes keep their real ones.
    for (std::string_view name : {Constant::MAINMENU, Constant::GALLERY}) engine::SceneManager::RegisterScene(std::string(name), [](engine::Scene&) {});

    // The share screen, the gate over it from its share button.
    world->LoadSceneNow(std::string(Constant::GAMEPLAY));
    Step(2);
    HandItemSelector* scene = live::SceneController();
    // Hidden beforehand, so that finding it active later proves that closing the share screen
    // brought it back.
    scene->handPanel->SetActive(false);
    scene->Capture().screenshortPannel->SetActive(true);
    Step();
    // The guarded action must not run when the question is dismissed; if it does, it fails the
    // test by itself.
    GuardedAction("share", [] { ADD_FAILURE() << "nothing is shared"; });
    ASSERT_TRUE(ParentalGate::Current());
    Back();
    EXPECT_FALSE(ParentalGate::Current()) << "the question first";
    EXPECT_TRUE(scene->Capture().screenshortPannel->activeSelf());
    Back();
    EXPECT_FALSE(scene->Capture().screenshortPannel->activeSelf()) << "then the share screen, at the next press";
    EXPECT_TRUE(scene->handPanel->activeSelf());
    EXPECT_FALSE(GameManager::instance->isSceneLoading);

    // The photo taken and its first nail being placed.
    Constant::isCameraSelected = true;
    world->LoadSceneNow(std::string(Constant::GAMEPLAY));
    Step(2);
    scene = live::SceneController();
    auto* photo = live::ToolMenu()->cameraPannel->GetComponent<TakePhotoFromCamera>();
    photo->TakePhoto();
    photo->NextButtonClick();
    Step();
    // A count of 1 means the first nail is being placed; the same number is checked again after
    // the question was dismissed.
    ASSERT_EQ(photo->nailAdjustCount, 1);
    Back();
    ASSERT_TRUE(scene->Sharing().dropPhotoPop && scene->Sharing().dropPhotoPop->activeSelf()) << "asked before the photo is dropped";
    EXPECT_FALSE(GameManager::instance->isSceneLoading);
    Back();
    EXPECT_FALSE(scene->Sharing().dropPhotoPop->activeSelf()) << "back again keeps the photo";
    EXPECT_EQ(photo->nailAdjustCount, 1) << "still placing the same nail";
    EXPECT_FALSE(GameManager::instance->isSceneLoading);
    // Raises the question once more, as the press before had closed it, so that its leave button
    // can be pressed this time.
    Back();
    Press("DropPhotoCanvas/dropPhotoPop/Card/LeavePhotoMode");
    EXPECT_TRUE(GameManager::instance->isSceneLoading) << "the leave button drops it";
    StepSeconds(1.5);
    EXPECT_EQ(world->activeScene().name, Constant::MAINMENU);
    Constant::isCameraSelected = false;

    // The match level menu.
    world->LoadSceneNow(std::string(Constant::MATCHMENU));
    Step(2);
    Back();
    EXPECT_TRUE(GameManager::instance->isSceneLoading);
    StepSeconds(1.5);
    EXPECT_EQ(world->activeScene().name, Constant::MAINMENU);
}
