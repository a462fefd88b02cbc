/*
 * Checks what the back button does with a stack of open pop-ups and what happens once the stack is
 * empty. A PopUp joins the active handler's stack when its object is activated and leaves it when
 * deactivated, so each test creates its handler before opening any. Back then closes the top one,
 * or, with none left, leaves the design scene or opens the quit question.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/core/SystemBackButton.h"
#include "tests/game/core/GameFixture.h"

using namespace game;
using namespace game::testing;

class SystemBackButtonTest : public GameTest {
protected:
    // PopUp is added while the object is inactive, so nothing is announced until it is activated.
    // With `open` false it stays out of the stack until someone shows it.
    engine::GameObject* PopUpObject(const std::string& name, bool open) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        go->AddComponent<PopUp>();
        if (open) go->SetActive(true);
        return go;
    }
};

TEST_F(SystemBackButtonTest, DesignSceneClosesPopUpsLastFirstThenLeaves) {
    engine::SceneManager::RegisterScene("MainMenu", [](engine::Scene&) {});
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    auto* handler = engine::GameObject::Create("Back")->AddComponent<GamePlaySystemBackButtonHandeler>();
    Step();
    engine::GameObject* earlier = PopUpObject("Earlier", true);
    engine::GameObject* later = PopUpObject("Later", true);
    ASSERT_EQ(handler->activePopUps.size(), 2u);
    Back();
    EXPECT_FALSE(later->activeSelf());
    EXPECT_TRUE(earlier->activeSelf());
    Back();
    EXPECT_FALSE(earlier->activeSelf());
    EXPECT_TRUE(handler->activePopUps.empty());
    // The stack is empty now, so this press starts the load of the main menu.
    Back();
    EXPECT_TRUE(GameManager::instance->isSceneLoading);
    Back();  // during the load: ignored
    StepSeconds(1.5);
    EXPECT_EQ(world->activeScene().name, "MainMenu");
}

TEST_F(SystemBackButtonTest, HomeScreenAsksToQuitAndAPopUpClosedByItsButtonLeavesTheStack) {
    auto* handler = engine::GameObject::Create("Back")->AddComponent<HomeScreenSystemBackButtonHandeler>();
    // Created closed, so the quit question is not on the stack until the handler opens it.
    engine::GameObject* quit = PopUpObject("quitGamePop", false);
    handler->quitGamePop = quit;
    Step();
    engine::GameObject* first = PopUpObject("First", true);
    engine::GameObject* second = PopUpObject("Second", true);
    second->SetActive(false);  // its own close button
    // Closing the top pop-up by other means must remove its entry, or the next back press would be
    // spent on one already hidden.
    ASSERT_EQ(handler->activePopUps.size(), 1u);
    Back();
    EXPECT_FALSE(first->activeSelf()) << "the one below is closed next";
    Back();
    EXPECT_TRUE(quit->activeSelf()) << "no pop-up left: the quit question";
    Back();
    EXPECT_FALSE(quit->activeSelf()) << "the quit pop-up carries PopUp, so back closes it";
    Back();
    EXPECT_TRUE(quit->activeSelf());
}

TEST_F(SystemBackButtonTest, OnlyActiveHandlersHearPopUpsAndDestroyedPopUpsAreSkipped) {
    engine::GameObject* handlerObject = engine::GameObject::Create("Back");
    auto* handler = handlerObject->AddComponent<HomeScreenSystemBackButtonHandeler>();
    Step();
    handlerObject->SetActive(false);
    engine::GameObject* unseen = PopUpObject("Unseen", true);
    // Becoming active again does not collect pop-ups that were opened in the meantime.
    handlerObject->SetActive(true);
    EXPECT_TRUE(handler->activePopUps.empty());
    engine::GameObject* gone = PopUpObject("Gone", true);
    engine::GameObject* below = PopUpObject("Below", true);
    below->SetActive(false);
    // Reopening adds a single entry at the top: the size stays 2 and `below`, not `gone`, is last.
    below->SetActive(true);  // reopened: on top again
    ASSERT_EQ(handler->activePopUps.size(), 2u);
    EXPECT_EQ(handler->activePopUps.back().get(), below);
    // Destroyed while on top of the stack. The single back press that follows must still reach
    // `gone`, so the dead entry may not use it up.
    engine::Destroy(below);
    Step();
    Back();
    EXPECT_FALSE(gone->activeSelf());
    EXPECT_TRUE(unseen->activeSelf()) << "not in any stack";
}
