/*
 * Checks the home screen's controllers: the first-run welcome, the rate-us prompt, the settings
 * panel, the back key and the outside links. Each test saves a player record, creates the game
 * manager on it, then attaches controllers to bare objects and calls their handlers directly.
 * Results are read back from which panels are active, from the saved record, and from the
 * analytics and log lines.
 */
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/core/DataHelper.h"
#include "game/menus/MenuSceneManager.h"
#include "game/menus/SceneManagerMainMenu.h"
#include "game/menus/Splash.h"
#include "tests/game/core/GameFixture.h"

using namespace game;
using namespace game::testing;

class HomeControllersTest : public GameTest {
protected:
    // The record is saved before the manager exists, so what the manager loads is this record.
    void StartManager(const GameData& record) {
        DataHelper::Save(record);
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    // An inactive object lets a test fill in a component's fields before SetActive(true) wakes it;
    // it also serves as a panel that must start closed.
    static engine::GameObject* Hidden(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        return go;
    }
    // Counts only events sent with timesplayed 1, so a test using it has to start from a record
    // with timesPlayed = 1.
    int Events(const std::string& name) const {
        int count = 0;
        for (const auto& line : AnalyticsLines()) count += line["name"] == name && line["parameters"]["timesplayed"] == 1;
        return count;
    }
};

TEST_F(HomeControllersTest, WelcomeOnTheFirstPlayClosesThroughTheHomeController) {
    GameData record;
    record.timesPlayed = 1;
    StartManager(record);
    engine::GameObject* go = Hidden("MenuSceneManager");
    auto* home = go->AddComponent<MenuSceneManager>();
    home->welcomeCanvas = Hidden("welcomeCanvas");
    // Starts active, so finding it inactive later proves that the controller closed it.
    home->rateUsCanvas = engine::GameObject::Create("rateUsCanvas");
    go->SetActive(true);
    // Created once the first controller is awake; the Ref turns false when the duplicate is
    // destroyed.
    engine::Ref<MenuSceneManager> second(engine::GameObject::Create("another")->AddComponent<MenuSceneManager>());
    Step(2);
    EXPECT_FALSE(second) << "a second controller goes";
    EXPECT_FALSE(home->rateUsCanvas->activeSelf());
    EXPECT_TRUE(home->welcomeCanvas->activeSelf());
    auto* welcome = home->welcomeCanvas->AddComponent<Welcome>();
    Step();
    EXPECT_TRUE(GameManager::instance->disableClickOnScreen);
    welcome->Close();
    EXPECT_FALSE(home->welcomeCanvas->activeSelf());
    EXPECT_FALSE(GameManager::instance->disableClickOnScreen);
}

TEST_F(HomeControllersTest, RateUsAnswersAreSavedAndCounted) {
    GameData record;
    record.timesPlayed = 1;
    StartManager(record);
    auto* home = engine::GameObject::Create("MenuSceneManager")->AddComponent<MenuSceneManager>();
    home->rateUsCanvas = Hidden("rateUsCanvas");
    home->textPanel = engine::GameObject::Create("textPanel");
    Step();
    home->RateUsClick();
    EXPECT_TRUE(home->rateUsCanvas->activeSelf());
    EXPECT_FALSE(home->textPanel->activeSelf());
    EXPECT_TRUE(GameManager::instance->disableClickOnScreen);
    // No Step follows the handlers, so the answer must be on disk by the time each call returns.
    home->RateUsButtonClick();
    EXPECT_FALSE(home->rateUsCanvas->activeSelf());
    EXPECT_FALSE(GameManager::instance->disableClickOnScreen);
    EXPECT_TRUE(DataHelper::Load().isRateUs);
    home->RateUsNeverButtonClick();
    EXPECT_TRUE(DataHelper::Load().isRateUsNever);
    // An exact count of 1 also fails if a handler sends its event twice.
    EXPECT_EQ(Events("rateappFromScreen"), 1);
    EXPECT_EQ(Events("rateappFromPopUp"), 1);
    EXPECT_EQ(Events("rateNever"), 1);
}

TEST_F(HomeControllersTest, SecondControllerCountsTheRunOffersRateUsOnTheThirdAndBackClosesInOrder) {
    GameData record;
    record.timesPlayed = 2;  // this run is the third
    StartManager(record);
    engine::GameObject* go = Hidden("SceneManagerMainMenu");
    auto* home = go->AddComponent<SceneManagerMainMenu>();
    home->rateUs = Hidden("rateUs");
    home->SettingsCanvas = Hidden("SettingsCanvas");
    go->SetActive(true);
    Step();
    EXPECT_EQ(DataHelper::Load().timesPlayed, 3);
    EXPECT_TRUE(home->rateUs->activeSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(GameManager::instance->disableClickOnScreen) << "taps come back 0.1 s after the start";

    // Rate-us and settings are now both open; one back press closes only rate-us, and the next
    // closes settings.
    home->EnableDisableSettingsCanvas(true);
    Back();
    EXPECT_FALSE(home->rateUs->activeSelf());
    EXPECT_TRUE(log.Contains("Close Rateus"));
    EXPECT_TRUE(home->SettingsCanvas->activeSelf());
    Back();
    EXPECT_FALSE(home->SettingsCanvas->activeSelf());
    EXPECT_TRUE(log.Contains("Close Settings"));

    // This controller records "never" in isRateUs, while MenuSceneManager's never button sets
    // isRateUsNever.
    home->NeverButtonClick();
    EXPECT_TRUE(DataHelper::Load().isRateUs);
    home->ShowRateUsCanvas();
    EXPECT_FALSE(home->rateUs->activeSelf()) << "answered: never again";
}

TEST_F(HomeControllersTest, SocialVideoAndPolicyLinksTryTheAppFirstAndLogTheirFailures) {
    struct Case {
        const char* name;
        std::vector<std::string> installed;
        bool openerWorks;
        std::vector<std::string> opened;  // addresses handed to the opener, in order
        const char* errorLine;            // logged word for word, or nullptr
    };
    const std::string page = settings.socialLinks.at("page"), app = "fb://page/" + settings.socialLinks.at("pageNumber");
    // Either of the two package names makes the app link come first. With a failing opener the
    // social case expects two attempts, app then page.
    const std::vector<Case> cases{
        {"social", {}, true, {page}, nullptr},
        {"social", {"com.facebook.katana"}, true, {app}, nullptr},
        {"social", {"com.facebook.android"}, false, {app, page}, nullptr},  // the app link failed: the web page
        {"video", {}, true, {settings.socialLinks.at("videoChannel")}, nullptr},
        {"video", {}, false, {settings.socialLinks.at("videoChannel")}, "Error while opening youtube"},
        {"policy", {}, true, {Constant::PRIVACYPOLICY}, nullptr},
        {"policy", {}, false, {Constant::PRIVACYPOLICY}, "Error while Policy Link"},
    };
    GameData record;
    record.isChildLockOff = true;
    StartManager(record);
    auto* home = engine::GameObject::Create("MenuSceneManager")->AddComponent<MenuSceneManager>();
    auto* welcome = Hidden("welcomeCanvas")->AddComponent<Welcome>();
    Step();
    for (const Case& c : cases) {
        settings.installedApps = c.installed;
        // The opener is a command: "true" succeeds whatever it is given, and a path that does not
        // exist makes every attempt fail.
        settings.linkOpener = c.openerWorks ? std::string("true") : std::string(data / "no-such-opener");
        Reconfigure();
        // Cleared after Reconfigure, so the lines read below come from this case's click alone.
        log.Clear();
        if (std::string(c.name) == "social") home->FacebookClick();
        if (std::string(c.name) == "video") home->ShowYoutube();
        if (std::string(c.name) == "policy") welcome->OpenPolicy();
        std::vector<std::string> tried;
        bool errorLogged = false;
        // Successful and failed attempts go into one list in log order, which lets the comparison
        // check the fallback sequence as well as the addresses.
        for (const engine::LoggedLine& line : log.Lines()) {
            for (const char* prefix : {"opened link ", "link not opened: "})
                if (line.text.rfind(prefix, 0) == 0) {
                    const std::string rest = line.text.substr(std::string(prefix).size());
                    // The address ends at the first space; with no space, find gives npos and the
                    // whole rest is kept.
                    tried.push_back(rest.substr(0, rest.find(' ')));
                }
            errorLogged |= c.errorLine && line.level == engine::LogLevel::Error && line.text == c.errorLine;
        }
        EXPECT_EQ(tried, c.opened) << c.name << " installed " << c.installed.size() << " opener " << c.openerWorks;
        // A null errorLine means the case makes no demand on error lines.
        if (c.errorLine) {
            EXPECT_TRUE(errorLogged) << c.errorLine;
        }
    }
}
