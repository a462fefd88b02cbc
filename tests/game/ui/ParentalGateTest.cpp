/*
 * Checks that the ways out of the game, such as links, sharing and the system settings, stay shut
 * until an adult answers a multiplication question. The fixture builds the menus, the share
 * manager and the promotion around one GameManager and installs the gate; Actions() pairs a call
 * on one of them with the log line that proves it went through. Tests run an action, step time,
 * answer through the pad's buttons and then search the log. Further tests cover the question
 * itself, its languages, the rest after wrong answers, and what happens when the lock is off or no
 * gate is installed.
 */
#include "game/ui/ParentalGate.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ads/AdInHouse.h"
#include "game/core/DataHelper.h"
#include "game/core/LocalizationManager.h"
#include "game/core/ShareManager.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuSceneManager.h"
#include "game/menus/SettingPop.h"
#include "game/menus/Splash.h"
#include "tests/game/core/GameFixture.h"

#include <set>

using namespace game;
using namespace game::testing;

namespace {

// What the adult does with the question: types a wrong number, closes it, or types the right one.
enum class Outcome { Wrong, Close, Right };

}  // namespace

class ParentalGateTest : public GameTest {
protected:
    // The order counts: settings are applied before Actions() reads the links from Constant, and a
    // default record is saved before the GameManager starts, so no earlier test's data shows
    // through. The last Step() lets the new components start before an action is run on them.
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
        mainMenu = engine::GameObject::Create("MainMenu")->AddComponent<MainMenu>();
        share = engine::GameObject::Create("ShareManager")->AddComponent<ShareManager>();
        promotion = game->gameObject()->AddComponent<AdInHouse>();
        // The promotion works on the manager's own game data, so it finds the link set above and
        // sees a later change to isChildLockOff.
        promotion->gameData = game->gameData;
        game->inhouseAds = promotion;
        Step();
    }

    // Every way out of the game, and the log line that shows it was taken.
    struct Action {
        const char* name;
        std::function<void(ParentalGateTest&)> run;
        std::string evidence;
    };
    // The lambdas take the fixture as an argument and capture nothing. The evidence strings are
    // built at the time of the call, so a change to Constant::RATEUS made afterwards is not
    // reflected in them. Both app settings actions leave the same line, which is why the callers
    // clear the log before they run an action.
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
            {"app settings from the menu", [](ParentalGateTest& t) { t.mainMenu->GotoAppsSetting(); }, "no system settings page"},
            {"share", [](ParentalGateTest& t) { t.share->ShareImage(std::nullopt); }, "Share result"},
        };
    }

    // Returns void because ASSERT_NE needs that; a missing gate ends this helper but not the
    // calling test.
    void Answer(Outcome outcome) {
        ParentalGate* gate = ParentalGate::Current();
        ASSERT_NE(gate, nullptr);
        if (outcome == Outcome::Close) return Tap("CloseParentalGate");
        // The wrong number stays at two digits, as Type() taps exactly two: 42 gives 43, while 99
        // gives 98 instead of 100.
        Type(outcome == Outcome::Right ? gate->answer() : gate->answer() == 99 ? 98 : gate->answer() + 1);
        // A wrong answer leaves the question up for another go; closing it returns to the game.
        if (outcome == Outcome::Wrong) Tap("CloseParentalGate");
    }
    // The two digits of `number` on the pad.
    void Type(int number) {
        // Tens first, then units: 42 taps 4 and 2. A number outside 0 to 99 has no matching pair
        // of keys.
        Tap("Pad/Digit#" + std::to_string(number / 10));
        Tap("Pad/Digit#" + std::to_string(number % 10));
    }
    // Taps the gate's button as a finger would: through its click handler.
    void Tap(const std::string& button) {
        engine::GameObject* go = engine::GameObject::Find("ParentalGate/Question/Card/" + button);
        ASSERT_NE(go, nullptr) << button;
        // Goes through onClick, so a button that was never wired up fails the test, which a direct
        // call to the gate would not show.
        go->GetComponent<engine::Button>()->onClick.Invoke();
        Step();
    }

    GameManager* game = nullptr;
    MenuSceneManager* menus = nullptr;
    SettingPop* settingPop = nullptr;
    Splash* splash = nullptr;
    MainMenu* mainMenu = nullptr;
    ShareManager* share = nullptr;
    AdInHouse* promotion = nullptr;
};

TEST_F(ParentalGateTest, EveryWayOutWaitsForTheRightAnswer) {
    for (const Action& action : Actions()) {
        // Right comes last on purpose. It breaks the run of wrong answers, so the ten given over
        // the ten actions never add up to the three in a row that rest the pad.
        for (Outcome outcome : {Outcome::Wrong, Outcome::Close, Outcome::Right}) {
            // Without this, evidence left by an earlier outcome or by an action with the same log
            // line would count for this one.
            log.Clear();
            action.run(*this);
            StepSeconds(1);  // the menu's links and the share sheet wait a moment first
            EXPECT_FALSE(log.Contains(action.evidence)) << action.name << ": done before the question";
            Answer(outcome);
            StepSeconds(1);
            // Whatever the outcome, the question must be gone by now, or the next action would
            // meet an open gate.
            EXPECT_EQ(ParentalGate::Current(), nullptr) << action.name;
            EXPECT_EQ(log.Contains(action.evidence), outcome == Outcome::Right)
                << action.name << " after " << (outcome == Outcome::Wrong ? "a wrong answer" : outcome == Outcome::Close ? "closing" : "the right answer");
            // Waits until sharing is armed again; the extra tenth of a second puts the time
            // clearly past the delay.
            StepSeconds(ShareManager::REARM_DELAY + 0.1);
        }
    }
}

TEST_F(ParentalGateTest, ChildLockOffSkipsTheQuestion) {
    // Set on the live data after start, so the lock has to be looked up when an action runs.
    game->gameData->isChildLockOff = true;
    for (const Action& action : Actions()) {
        log.Clear();
        action.run(*this);
        StepSeconds(1);
        EXPECT_EQ(ParentalGate::Current(), nullptr) << action.name;
        EXPECT_TRUE(log.Contains(action.evidence)) << action.name;
        StepSeconds(ShareManager::REARM_DELAY + 0.1);
    }
}

TEST_F(ParentalGateTest, RateUsFallsBackToTheStoreWebPage) {
    Constant::RATEUS = "market:";  // cannot be opened
    // With the lock off, RateUs() acts at once, so the log can be checked without an answer or a
    // stepped frame.
    game->gameData->isChildLockOff = true;
    settingPop->RateUs();
    // The failed attempt has to be logged as well as the web link: together they show that the
    // store link was tried and the fallback taken.
    EXPECT_TRUE(log.ContainsError("link not opened: \"market:"));
    EXPECT_TRUE(log.Contains("opened link " + Constant::RATEUSWEB));
}

TEST_F(ParentalGateTest, EachQuestionIsAProductInWordsWithATwoDigitAnswer) {
    std::set<std::string> questions;
    for (int i = 0; i < 20; ++i) {
        ParentalGate* gate = ParentalGate::Show([] {});
        // Two digits exactly, since the pad takes two: a product of 9 or of 100 could not be typed
        // by Type().
        EXPECT_GE(gate->answer(), 10);
        EXPECT_LE(gate->answer(), 99);
        // No digit in the question: it must be read, not matched against the pad.
        EXPECT_EQ(gate->question().find_first_of("0123456789"), std::string::npos) << gate->question();
        // The set drops repeats, so its size is the number of different questions. More than 5 out
        // of 20 leaves room for chance repeats.
        questions.insert(gate->question());
        gate->CloseParentalGate();
        Step();
    }
    EXPECT_GT(questions.size(), 5u) << "a new question each time";
    EXPECT_EQ(NumberInWords(17), "seventeen");
}

// Of the hundred ways to tap two digits one passes; the clear key takes typed digits back; three
// wrong answers in a row rest the pad for half a minute, across closing and asking again.
TEST_F(ParentalGateTest, ThePadTakesTwoDigitsAndRestsAfterThreeWrongAnswers) {
    // A part counts as shown when it is found and its parents are active too, so hiding the whole
    // pad is noticed.
    auto shown = [](const std::string& part) {
        engine::GameObject* go = engine::GameObject::Find("ParentalGate/Question/Card/" + part);
        return go && go->activeInHierarchy();
    };
    int passed = 0;
    // The callback is the action being guarded; the counter shows that it ran exactly once, at the
    // very end.
    ParentalGate* gate = ParentalGate::Show([&passed] { ++passed; });
    const int answer = gate->answer();
    Tap("Pad/Digit#" + std::to_string(answer / 10));
    EXPECT_EQ(gate->typed(), std::to_string(answer / 10));
    Tap("Pad/ClearDigits");
    EXPECT_EQ(gate->typed(), "");
    // Stops one short of the limit. With a limit of three it gives two wrong answers, and the pad
    // must not rest yet.
    for (int wrong = 1; wrong < ParentalGate::WRONG_ANSWERS_BEFORE_REST; ++wrong) {
        // Picks a different wrong two-digit number each time: 42 gives 43 and 44, 98 gives 99 and
        // 96, 99 gives 11 and 12.
        Type(answer == 99 ? 10 + wrong : answer + wrong > 99 ? answer - wrong : answer + wrong);
        ASSERT_EQ(ParentalGate::Current(), gate) << "a wrong answer leaves the question up";
        EXPECT_EQ(gate->typed(), "") << "and empties the slots";
        EXPECT_FALSE(gate->resting());
    }
    // The gate is closed with two wrong answers counted, so the next one shows whether the count
    // outlives a single question.
    gate->CloseParentalGate();
    Step();
    gate = ParentalGate::Show([&passed] { ++passed; });
    // One below the answer, except at 10, where 9 would fall out of the two-digit range.
    Type(gate->answer() == 10 ? 11 : gate->answer() - 1);
    EXPECT_TRUE(gate->resting()) << "the third wrong answer in a row, though asked anew";
    EXPECT_FALSE(shown("Pad"));
    ASSERT_TRUE(shown("Rest/restCountdown"));
    EXPECT_EQ(engine::GameObject::Find("ParentalGate/Question/Card/Rest/restCountdown")->GetComponent<engine::Text>()->text, "30");
    // Sent straight to the gate because the pad is hidden. These are the right digits, so only the
    // rest can be what keeps the callback from running.
    gate->Digit(gate->answer() / 10);
    gate->Digit(gate->answer() % 10);
    EXPECT_EQ(passed, 0) << "a resting pad takes nothing";
    gate->CloseParentalGate();
    Step();
    gate = ParentalGate::Show([&passed] { ++passed; });
    EXPECT_TRUE(gate->resting()) << "closing does not end the rest";
    // The rest ends with time alone while this gate stays open, and the pad comes back without
    // asking anew.
    StepSeconds(ParentalGate::REST_SECONDS);
    EXPECT_FALSE(gate->resting());
    EXPECT_TRUE(shown("Pad"));
    Type(gate->answer());
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(ParentalGate::Current(), nullptr);
}

TEST_F(ParentalGateTest, TheQuestionIsAskedInTheChosenLanguage) {
    auto* words = engine::GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    // Chosen before Show(), so that the question is put together from the German texts.
    words->SetLanguage(LanguageFiles::deutsch);
    const std::set<std::string> german{"drei", "vier", "fünf", "sechs", "sieben", "acht", "neun"};
    ParentalGate* gate = ParentalGate::Show([] {});
    Step();
    const std::string& question = gate->question();
    EXPECT_EQ(question.rfind("Was ist ", 0), 0u) << question;
    // Braces are searched for too: one left in the text would be a placeholder that was never
    // filled with a number word.
    EXPECT_EQ(question.find_first_of("0123456789{}"), std::string::npos) << question;
    int numbers = 0;
    // Counts the different number words found, not the factors. A number multiplied by itself
    // shows up once, so one match has to be enough.
    for (const std::string& word : german) numbers += question.find(word) != std::string::npos;
    EXPECT_GE(numbers, 1) << question;
    EXPECT_EQ(engine::GameObject::Find("Title")->GetComponent<engine::Text>()->text, "Frag einen Erwachsenen");
    gate->CloseParentalGate();
    Step();
    // The title asks for a grown-up in every language: a child reads it as "get help", not "keep out".
    struct Title { LanguageFiles language; const char* text; };
    for (auto [language, text] : {Title{LanguageFiles::english, "Ask a grown-up"}, {LanguageFiles::spanish, "Pregunta a un adulto"},
                                  {LanguageFiles::portuguese, "Pergunta a um adulto"}, {LanguageFiles::french, "Demande à un adulte"},
                                  {LanguageFiles::deutsch, "Frag einen Erwachsenen"}}) {
        words->SetLanguage(language);
        ParentalGate::Show([] {});
        Step();
        EXPECT_EQ(engine::GameObject::Find("ParentalGate/Question/Card/Title")->GetComponent<engine::Text>()->text, text);
        ParentalGate::Current()->CloseParentalGate();
        Step();
    }
    // Puts English back so that the language chosen here does not carry over.
    words->SetLanguage(LanguageFiles::english);
}

TEST_F(ParentalGateTest, WithoutAGateNothingIsOpened) {
    // Takes away the gate that the constructor installed. The rule is to stay shut: with nobody to
    // ask, the link is refused and an error is logged, not opened unasked.
    GameServices::Get().SetAdultGate(nullptr);
    settingPop->RateUs();
    Step();
    EXPECT_TRUE(log.ContainsError("rate us not done: no adult question can be shown"));
    EXPECT_FALSE(log.Contains("opened link"));
}
