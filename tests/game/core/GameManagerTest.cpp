/*
 * Drives a real GameManager through frames of the headless world and checks the saved record,
 * scene changes, notices and the downloaded more-apps text. MakeManager builds the manager and
 * RegisterTestScenes gives it somewhere to go, so scenes must be registered before a load is asked
 * for. Timing is tested by stepping simulated seconds to either side of a limit. The download case
 * instead waits in real time, since its result comes from a worker thread and is delivered by a
 * later Step.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/core/DataHelper.h"
#include "tests/game/core/GameFixture.h"

using namespace game;
using namespace game::testing;

namespace {

// The object stays inactive until loadingCanvas is set, so the manager never becomes active
// without it. The canvas is a child of the manager's object and so outlives a scene change
// together with it.
GameManager* MakeManager(const std::string& name = "GameManager") {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetActive(false);
    auto* manager = go->AddComponent<GameManager>();
    engine::GameObject* canvas = engine::GameObject::Create("loadingCanvas", go->transform());
    canvas->SetActive(false);
    manager->loadingCanvas = canvas;
    go->SetActive(true);
    return manager;
}

// Each scene builds one object named after it. The builder runs later, when the scene loads; it
// captures a pointer to a string literal, which is still valid then.
void RegisterTestScenes() {
    for (const char* name : {"SceneA", "SceneB"})
        engine::SceneManager::RegisterScene(name, [name](engine::Scene&) { engine::GameObject::Create(std::string("In") + name); });
}

}  // namespace

class GameManagerTest : public GameTest {};

TEST_F(GameManagerTest, LoadsTheSavedRecordOnceAndASecondManagerRemovesItself) {
    GameData saved;
    saved.totalCoin = 321;
    ASSERT_TRUE(DataHelper::Save(saved));
    GameManager* first = MakeManager();
    ASSERT_EQ(GameManager::instance.get(), first);
    EXPECT_EQ(first->gameData->totalCoin, 321);
    first->gameData->totalCoin = 400;  // changed in memory, not saved

    RegisterTestScenes();
    // Changes the scene directly in the world, not through the manager's LoadScene with its delay
    // and canvas.
    world->LoadSceneNow("SceneA");
    Step();
    ASSERT_TRUE(GameManager::instance) << "the manager survives the scene change";
    GameManager* second = MakeManager("GameManagerAgain");
    // The frame lets the removal take effect before Find looks. From here on `second` may point to
    // a destroyed object, so it must not be dereferenced.
    Step();
    EXPECT_EQ(GameManager::instance.get(), first);
    EXPECT_EQ(engine::GameObject::Find("GameManagerAgain"), nullptr);
    EXPECT_EQ(first->gameData->totalCoin, 400) << "the record in memory is not reloaded";
    (void)second;
}

TEST_F(GameManagerTest, SceneChangeRequestsWhileALoadRunsAreDropped) {
    RegisterTestScenes();
    GameManager* manager = MakeManager();
    Step();
    const std::string before = world->activeScene().name;
    // Both requests come before any frame runs, so the first has to block the second by itself.
    // The checks then fall at 0.25 s (canvas up, old scene), 1.45 s (SceneA, canvas down) and 3.45
    // s (still SceneA).
    manager->LoadScene("SceneA");
    manager->LoadScene("SceneB");  // the double tap
    EXPECT_TRUE(manager->isSceneLoading);
    StepSeconds(0.25);
    EXPECT_TRUE(manager->loadingCanvas->activeSelf()) << "the canvas covers the change after 0.2 s";
    EXPECT_EQ(world->activeScene().name, before) << "the old scene stays for the first second";
    manager->LoadScene("SceneB");
    StepSeconds(1.2);
    EXPECT_EQ(world->activeScene().name, "SceneA");
    EXPECT_FALSE(manager->isSceneLoading);
    EXPECT_FALSE(manager->loadingCanvas->activeSelf());
    StepSeconds(2);
    EXPECT_EQ(world->activeScene().name, "SceneA") << "dropped requests are not queued";
    // Once a load is over, the next request is taken.
    manager->LoadScene("SceneB");
    StepSeconds(1.5);
    EXPECT_EQ(world->activeScene().name, "SceneB");
}

TEST_F(GameManagerTest, AnUnknownSceneIsRefusedAndDoesNotBlockLaterChanges) {
    RegisterTestScenes();
    GameManager* manager = MakeManager();
    Step();
    manager->LoadScene("NoSuchScene");
    // The flag must stay false on refusal: left true, it would make the manager drop the SceneA
    // request below.
    EXPECT_FALSE(manager->isSceneLoading);
    EXPECT_TRUE(log.ContainsError("NoSuchScene"));
    manager->LoadScene("SceneA");
    StepSeconds(1.5);
    EXPECT_EQ(world->activeScene().name, "SceneA");
}

TEST_F(GameManagerTest, GoingToTheBackgroundSavesTheRecord) {
    GameManager* manager = MakeManager();
    Step();
    manager->gameData->ring7Unlock = true;
    // False means coming back to the foreground. The absent file also shows that starting the
    // manager writes nothing by itself.
    world->SendApplicationPause(false);
    EXPECT_FALSE(std::filesystem::exists(DataHelper::FilePath()));
    world->SendApplicationPause(true);
    EXPECT_TRUE(DataHelper::Load().ring7Unlock);
}

TEST_F(GameManagerTest, NoticeShowsForThreeSecondsAndSurvivesItsPanelGoing) {
    GameManager* manager = MakeManager();
    manager->ShowMessage("nobody listens");  // no notice panel: nothing happens
    engine::GameObject* panel = engine::GameObject::Create("Notification");
    panel->tag = "Notification";
    auto* text = engine::GameObject::Create("Label", panel->transform())->AddComponent<engine::Text>();
    Step();
    manager->ShowMessage("Saved!");
    EXPECT_EQ(text->text, "Saved!");
    // 2.9 s and then 0.2 s more put the checks at 2.9 s and 3.1 s, on both sides of the
    // three-second limit.
    StepSeconds(2.9);
    EXPECT_TRUE(panel->activeSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(panel->activeSelf());

    // The first notice hid the panel, so it is shown again before being destroyed in the middle of
    // the second notice's wait.
    panel->SetActive(true);
    manager->ShowMessage("again");
    engine::Destroy(panel);
    StepSeconds(3.5);  // the routine finds the panel gone and ends quietly
    EXPECT_FALSE(log.ContainsError(""));
}

class MoreAppsTest : public GameTest, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(MoreAppsTest, DownloadedTextReplacesTheDefaultOnlyWhenItIsALink) {
    const auto [body, expected] = GetParam();
    engine::testing::TempFolder server;
    std::filesystem::create_directories(server.path() / "wp-content/uploads/MoreAppsLink");
    std::ofstream(server.path() / "wp-content/uploads/MoreAppsLink/Quillon.txt") << body;
    settings.network = engine::NetworkMode::Auto;
    settings.webServer = "file://" + server.path().string();
    // Must come before MakeManager, because the manager asks for the text when it starts.
    Reconfigure();
    if (!GameServices::Get().IsNetworkReachable()) GTEST_SKIP() << "no network interface on this machine";
    MakeManager();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Ends when the text is replaced, when a refusal is logged, or after five real seconds, so a
    // lost result fails the test instead of hanging it.
    while (Constant::MOREAPPS == "market://search?q=pub:Pelorin" && !log.ContainsError("more-apps") &&
           std::chrono::steady_clock::now() < deadline) {
        engine::MainThreadQueue::Default().WaitForWork(std::chrono::milliseconds(20));
        Step();
    }
    Step(2);
    EXPECT_EQ(Constant::MOREAPPS, expected);
}

// The first body also shows that blanks and the line end around a link are trimmed. The other two
// must leave the default in place.
INSTANTIATE_TEST_SUITE_P(Bodies, MoreAppsTest,
                         ::testing::Values(std::pair{"  market://search?q=pub:Other\n", "market://search?q=pub:Other"},
                                           std::pair{"--help", "market://search?q=pub:Pelorin"},
                                           std::pair{"javascript:alert(1)", "market://search?q=pub:Pelorin"}));

TEST_F(GameManagerTest, WithoutNetworkNoRequestIsMadeAndTheDefaultStays) {
    MakeManager();
    StepSeconds(1);
    EXPECT_EQ(Constant::MOREAPPS, "market://search?q=pub:Pelorin");
}
