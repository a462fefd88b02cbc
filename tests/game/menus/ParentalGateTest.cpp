/*
 * Checks that each way out of the game waits behind the grown-up's question, and that the question
 * itself is sound. The fixture puts the objects that offer those ways out next to one GameManager
 * and installs the gate. Actions pairs each way out with the log text it leaves behind, so a test
 * can run it, answer through the gate's own buttons and see from the log whether it really
 * happened. The child-lock flag in the manager's data switches the question off, and with no gate
 * at all the link stays closed.
 */
#include "game/ui/ParentalGate.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ads/AdInHouse.h"
#include "game/core/DataHelper.h"
#include "game/core/LocalizationManager.h"
#include "game/core/ShareManager.h"
#include "game/menus/MenuSceneManager.h"
#include "game/menus/SettingPop.h"
#include "game/menus/Splash.h"
#include "tests/game/core/GameFixture.h"

#include <set>

using namespace game;
using namespace game::testing;

namespace {

// The ways a question can end; only Right may let the waiting action run.
enum class Outcome { Wrong, Close, Right };

}  // namespace

class ParentalGateTest : public GameTest {
protected:
    // Order matters: the settings reach Constant and a default save is written before the
    // GameManager is created, so it starts from both. The promotion is given the manager's own
    // gameData, which is how it gets the promoted address set a few lines earlier.
    ParentalGateTest() {
        settings.otherApps["1"] = "market://details?id=com.nivetta.other";
        Reconfigure();
        Constant::ApplySettings(settings);
        DataHelper::Save(GameData{});
        game = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        game->gameData->inHouseAdURL = "market://details?id=com.nivetta.promoted";
        ParentalGate::Install();
        menus = engine::GameObject::Create("MenuSceneManager")->AddComponent<MenuSceneManager>();
        settingPop = engine::GameObject::Create("SettingPop")->AddComponent<SettingPop>();
        splash = engine::GameObject::Create("Splash")->AddComponent<Splash>();
        share = engine::GameObject::Create("ShareManager")->AddComponent<ShareManager>();
        promotion = game->gameObject()->AddComponent<AdInHouse>();
        promotion->gameData = game->gameData;
        game->inhouseAds = promotion;
        Step();
    }

    // Every way out of the game, and the log line that shows it was taken.
    struct Action {
        const char* name;
        // The fixture comes in as an argument, so the list can be built in a const method and the
        // action still uses the fixture's components.
        std::function<void(ParentalGateTest&)> run;
        std::string evidence;
    };
    // The expected texts are put together when this is called, from Constant and settings as they
    // are then. Opening the app settings leaves no link line here, so its evidence is the message
    // that there is no such page.
    std::vector<Action> Actions() const {
        return {
            {"rate us", [](ParentalGateTest& t) { t.settingPop->RateUs(); }, "opened link " + Constant::RATEUS},
            {"more apps", [](ParentalGateTest& t) { t.menus->MoreAppsButtonClick(); }, "opened link " + Constant::MOREAPPS},
            {"other app", [](ParentalGateTest& t) { t.menus->AppAdClick(1); }, "opened link market://details?id=com.nivetta.other"},
            {"privacy", [](ParentalGateTest& t) { t.splash->PrivacyPolicy(); }, "opened link " + Constant::PRIVACYPOLICY},
            {"social", [](ParentalGateTest& t) { t.menus->FacebookClick(); }, "opened link " + settings.socialLinks.at("page")},
            {"video channel", [](ParentalGateTest& t) { t.menus->ShowYoutube(); }, "opened link " + settings.socialLinks.at("videoChannel")},
            {"promotion", [](ParentalGateTest& t) { t.promotion->InHouseAdClick(); }, "opened link market://details?id=com.nivetta.promoted"},
            {"app settings", [](ParentalGateTest& t) { t.splash->GotoAppsSetting(); }, "no system settings page"},
            {"share", [](ParentalGateTest& t) { t.share->ShareImage(std::nullopt); }, "Share result"},
        };
    }

    void Answer(Outcome outcome) {
        ParentalGate* gate = ParentalGate::Current();
        ASSERT_NE(gate, nullptr);
        // Starts as the right answer only as a placeholder. The loop replaces it with each choice
        // that differs, so the last one stays: with choices 7, 9, 12, 8 and answer 9 it ends as 8.
        int wrong = gate->answer();
        for (int choice : gate->choices())
            if (choice != gate->answer()) wrong = choice;
        if (outcome == Outcome::Close) Tap("CloseParentalGate");
        else Tap("Answer#" + std::to_string(outcome == Outcome::Right ? gate->answer() : wrong));
    }
    // Taps the gate's button as a finger would: through its click handler.
    void Tap(const std::string& button) {
        engine::GameObject* go = engine::GameObject::Find("ParentalGate/Question/Card/" + button);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(go, nullptr) << button;
        go->GetComponent<engine::Button>()->onClick.Invoke();
        Step();
    }

    GameManager* game = nullptr;
    MenuSceneManager* menus = nullptr;
    SettingPop* settingPop = nullptr;
    Splash* splash = nullptr;
    ShareManager* share = nullptr;
    AdInHouse* promotion = nullptr;
};

// Nine actions with three outcomes each give 27 questions, every one asked on the same set of
// objects.
TEST_F(ParentalGateTest, EveryWayOutWaitsForTheRightAnswer) {
    for (const Action& action : Actions()) {
        for (Outcome outcome : {Outcome::Wrong, Outcome::Close, Outcome::Right}) {
            // Cleared each round, so the line left by an earlier right answer cannot pass for a
            // new one.
            log.Clear();
            action.run(*this);
            StepSeconds(1);  // the menu's links and the share sheet wait a moment first
            EXPECT_FALSE(log.Contains(action.evidence)) << action.name << ": done before the question";
            Answer(outcome);
            StepSeconds(1);
            // A wrong answer ends the question just as closing does; there is no second try on the
            // same gate.
            EXPECT_EQ(ParentalGate::Current(), nullptr) << action.name;
            EXPECT_EQ(log.Contains(action.evidence), outcome == Outcome::Right)
                << action.name << " after " << (outcome == Outcome::Wrong ? "a wrong answer" : outcome == Outcome::Close ? "closing" : "the right answer");
            // Sharing refuses to start again for REARM_DELAY seconds, so the wait lets the next
            // round's share go through.
            StepSeconds(ShareManager::REARM_DELAY + 0.1);
        }
    }
}

TEST_F(ParentalGateTest, ChildLockOffSkipsTheQuestion) {
    game->gameData->isChildLockOff = true;
    for (const Action& action : Actions()) {
        log.Clear();
        action.run(*this);
        // The wait stays although nobody is asked, because some actions begin only after a short
        // delay.
        StepSeconds(1);
        EXPECT_EQ(ParentalGate::Current(), nullptr) << action.name;
        EXPECT_TRUE(log.Contains(action.evidence)) << action.name;
        StepSeconds(ShareManager::REARM_DELAY + 0.1);
    }
}

// The store address has a scheme but no target, so opening it fails. Both the error and the web
// page must appear in the log, which shows that the second was tried after the first.
TEST_F(ParentalGateTest, RateUsFallsBackToTheStoreWebPage) {
    Constant::RATEUS = "market:";  // cannot be opened
    game->gameData->isChildLockOff = true;
    settingPop->RateUs();
    EXPECT_TRUE(log.ContainsError("link not opened: \"market:"));
    EXPECT_TRUE(log.Contains("opened link " + Constant::RATEUSWEB));
}

TEST_F(ParentalGateTest, EachQuestionIsASumInWordsWithFourDifferentChoices) {
    std::set<std::string> questions;
    for (int i = 0; i < 20; ++i) {
        ParentalGate* gate = ParentalGate::Show([] {});
        const auto& choices = gate->choices();
        // Four distinct values, with the right one among them exactly once, so no two buttons can
        // both be correct.
        EXPECT_EQ(std::set<int>(choices.begin(), choices.end()).size(), 4u);
        EXPECT_EQ(std::count(choices.begin(), choices.end(), gate->answer()), 1);
        // No digit in the question: it must be read, not matched against the buttons.
        EXPECT_EQ(gate->question().find_first_of("0123456789"), std::string::npos) << gate->question();
        questions.insert(gate->question());
        gate->CloseParentalGate();
        Step();
    }
    // Repeats are allowed among the 20 questions, since the sums are drawn from a small range;
    // more than five different ones is enough to show variety.
    EXPECT_GT(questions.size(), 5u) << "a new question each time";
    EXPECT_EQ(NumberInWords(17), "seventeen");
}

TEST_F(ParentalGateTest, TheQuestionIsAskedInTheChosenLanguage) {
    auto* words = engine::GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    words->SetLanguage(LanguageFiles::deutsch);
    const std::set<std::string> german{"drei", "vier", "fünf", "sechs", "sieben", "acht", "neun"};
    ParentalGate* gate = ParentalGate::Show([] {});
    Step();
    const std::string& question = gate->question();
    EXPECT_EQ(question.rfind("Frag einen Erwachsenen.", 0), 0u) << question;
    // Braces are looked for as well as digits: one left in the text would mean that a placeholder
    // was not filled in.
    EXPECT_EQ(question.find_first_of("0123456789{}"), std::string::npos) << question;
    int numbers = 0;
    // Counts which number words occur, not how often. A sum of two equal numbers, such as vier and
    // vier, gives 1, which is why one is enough below.
    for (const std::string& word : german) numbers += question.find(word) != std::string::npos;
    EXPECT_GE(numbers, 1) << question;
    EXPECT_EQ(engine::GameObject::Find("Title")->GetComponent<engine::Text>()->text, "Nur für Erwachsene");
    gate->CloseParentalGate();
    Step();
    // Switched back so that German does not stay the chosen language after this test.
    words->SetLanguage(LanguageFiles::english);
}

TEST_F(ParentalGateTest, WithoutAGateNothingIsOpened) {
    // Takes away the gate that the constructor installed. The child lock is still on, so a missing
    // question must block the link and not wave it through.
    GameServices::Get().SetAdultGate(nullptr);
    settingPop->RateUs();
    Step();
    EXPECT_TRUE(log.ContainsError("rate us not done: no adult question can be shown"));
    EXPECT_FALSE(log.Contains("opened link"));
}
