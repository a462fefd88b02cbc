/*
 * Follows the splash screen from the welcome and the age choice, through the camera permission, to
 * Play. Build sets up the managers and a splash with bare pop-ups, and the tests then call its
 * button handlers directly. Outcomes are read from the pop-ups, the save, the player preferences
 * and the analytics lines. Whatever the splash should find at start, such as accepted terms, a
 * saved record or a permission answer, has to be in place before Build.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/io/Preferences.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/DataHelper.h"
#include "game/menus/Splash.h"
#include "tests/game/core/GameFixture.h"

using namespace game;
using namespace game::testing;

// From 6 up, a band is named after the number just below its first: 6 to 10 report "5" and 11 to
// 20 report "10". Everything under 6 reports "2", and the band from 51 has no upper end.
TEST(SessionCountBucket, EdgesOfEachBand) {
    struct Case { int timesPlayed; const char* bucket; };
    for (auto [played, bucket] : {Case{0, "2"}, {5, "2"}, {6, "5"}, {10, "5"}, {11, "10"}, {20, "10"}, {21, "20"},
                                  {31, "30"}, {40, "30"}, {41, "40"}, {50, "40"}, {51, "50"}, {5000, "50"}})
        EXPECT_EQ(SessionCountBucket(played), bucket) << "timesPlayed=" << played;
}

class SplashTest : public GameTest {
protected:
    void Build() {
        engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        engine::GameObject* root = engine::GameObject::Create("Splash");
        // Kept inactive until the pop-ups and the accept button are assigned, because the splash
        // decides at start which of them to show.
        root->SetActive(false);
        splash = root->AddComponent<Splash>();
        for (auto [field, name] : {std::pair{&Splash::welcomePop, "welcomePop"}, {&Splash::firstTimeDenyPop, "firstTimeDenyPop"},
                                   {&Splash::allTimeDenyPop, "allTimeDenyPop"}}) {
            engine::GameObject* pop = engine::GameObject::Create(name);
            pop->SetActive(false);
            splash->*field = pop;
        }
        splash->yesBtn = engine::GameObject::Create("AcceptTerms", splash->welcomePop->transform());
        root->SetActive(true);
        Step(2);
    }
    std::vector<std::pair<std::string, std::string>> UserProperties() const {
        std::vector<std::pair<std::string, std::string>> out;
        // The identifier is left out so that a test can compare the remaining properties as one
        // exact list, in the order they were sent.
        for (const auto& line : AnalyticsLines())
            if (line["kind"] == "user_property" && line["name"] != "looker_identifier") out.emplace_back(line["name"], line["value"]);
        return out;
    }
    Splash* splash = nullptr;
};

TEST_F(SplashTest, FirstRunShowsTheWelcomeAndAgeTapsToggleThePick) {
    Build();
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
    ASSERT_TRUE(splash->welcomePop->activeSelf());
    EXPECT_FALSE(splash->yesBtn->activeSelf());
    struct Tap { const char* age; bool acceptShown; const char* saved; };
    // The second tap clears the standing pick even though it names another age: the accept button
    // hides, "9-12" is not taken and the save keeps "6-8". The third tap then picks afresh.
    for (auto [age, shown, saved] : {Tap{"6-8", true, "6-8"}, {"9-12", false, "6-8"}, {"13+", true, "13+"}}) {
        splash->Age(age);
        EXPECT_EQ(splash->yesBtn->activeSelf(), shown) << age;
        EXPECT_EQ(DataHelper::Load().age, saved) << age;
    }
    splash->AcceptTerms();
    EXPECT_FALSE(splash->welcomePop->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("termsacepted"), 1);
    Step(2);
    EXPECT_FALSE(splash->firstTimeDenyPop->activeSelf()) << "camera granted";
}

TEST_F(SplashTest, CameraRefusalShowsTheMatchingPopUp) {
    for (auto [answer, first, always] : {std::tuple{engine::PermissionAnswer::Denied, true, false},
                                         std::tuple{engine::PermissionAnswer::DeniedForever, false, true}}) {
        settings.permissions.camera = answer;
        Reconfigure();
        Build();
        splash->firstTimeDenyPop->SetActive(true);
        // Puts the pop-up in the opposite state to the one expected: hidden before a plain
        // refusal, shown before a permanent one. The check below can then pass only if the splash
        // changed it.
        splash->firstTimeDenyPop->SetActive(first ? false : true);
        splash->AcceptTerms();
        // Gives the permission answer frames in which to arrive.
        Step(2);
        EXPECT_EQ(splash->firstTimeDenyPop->activeSelf(), first);
        EXPECT_EQ(splash->allTimeDenyPop->activeSelf(), always);
        engine::Destroy(splash->gameObject());
        Step();
    }
}

TEST_F(SplashTest, TermsAcceptedSkipsTheWelcomeAndPlayReportsAgeAndRunBucket) {
    engine::PlayerPrefs::SetInt("termsacepted", 1);
    GameData saved;
    // Whether or not this run has been added, 6 or 7 lies in the band from 6 to 10, so the report
    // says "5".
    saved.timesPlayed = 6;
    ASSERT_TRUE(DataHelper::Save(saved));
    // An empty scene is enough: Play only needs something registered under that name to start
    // loading.
    engine::SceneManager::RegisterScene(Constant::MAINMENU, [](engine::Scene&) {});
    Build();
    EXPECT_FALSE(splash->welcomePop->activeSelf());
    splash->PlayButtonClick();
    using P = std::pair<std::string, std::string>;
    EXPECT_EQ(UserProperties(), (std::vector<P>{{"User_agetype", ""}, {"User_sessioncount", "5"}})) << "an absent age is reported empty";
    EXPECT_TRUE(GameManager::instance->isSceneLoading);
}
