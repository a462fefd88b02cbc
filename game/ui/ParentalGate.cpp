/*
 * Puts up a modal sum and runs the caller's action only after the right answer. Show replaces an
 * open gate, stores the action, draws the question and then builds the card from it, so that order
 * matters. Answer and CloseParentalGate both end in Finish, which clears the action and destroys
 * the canvas. The gate is found again by its object name, which Show sets and Finish changes.
 */
#include "game/ui/ParentalGate.h"

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "game/core/GameServices.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SystemBackButton.h"
#include "game/ui/SceneKit.h"

#include <algorithm>
#include <vector>

namespace game {
namespace {

// The gate's texts in English, with their keys in the language files; the question's words take
// the two numbers for {a} and {b}.
constexpr const char* TITLE = "Grown-ups only";
constexpr const char* TITLE_KEY = "gate.title";
constexpr const char* ASK = "Ask a grown-up. What is {a} plus {b}?";
constexpr const char* ASK_KEY = "gate.ask";

constexpr engine::Vector2 CARD_SIZE{900, 1000};
constexpr engine::Vector2 QUESTION_POSITION{0, 190}, QUESTION_SIZE{780, 300};
constexpr float QUESTION_FONT = 60, NUMBER_FONT = 84;
constexpr engine::Vector2 CHOICE_SIZE{170, 170};
constexpr float CHOICE_STEP = 195, CHOICE_Y = -110;
constexpr engine::Vector2 CLOSE_POSITION{0, -350}, CLOSE_SIZE{150, 150};

// The index is the number itself, so the order must stay as it is.
constexpr std::array<const char*, 21> WORDS{"zero",    "one",     "two",       "three",    "four",    "five",    "six",
                                            "seven",   "eight",   "nine",      "ten",      "eleven",  "twelve",  "thirteen",
                                            "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen", "twenty"};

std::string NumberKey(int value) { return "number." + std::to_string(value); }

// One generator, seeded on first use and shared by later questions, so the sequence carries on
// instead of starting again with each gate.
std::mt19937& Random() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

}  // namespace

std::string NumberInWords(int value) {
    // The range is checked before indexing. Numbers outside the table come back as digits, so 21
    // gives "21".
    return value >= 0 && value < static_cast<int>(WORDS.size()) ? WORDS[static_cast<size_t>(value)] : std::to_string(value);
}

std::vector<std::string> ParentalGate::QuestionKeys() {
    std::vector<std::string> keys{ASK_KEY};
    // Only the addends are needed, from number.3 to number.9, because the sums on the buttons are
    // written as digits.
    for (int value = SMALLEST_ADDEND; value <= LARGEST_ADDEND; ++value) keys.push_back(NumberKey(value));
    return keys;
}

void ParentalGate::Install() {
    GameServices::Get().SetAdultGate([](std::function<void()> passed) { Show(std::move(passed)); });
}

ParentalGate* ParentalGate::Current() {
    engine::GameObject* go = engine::GameObject::Find("ParentalGate");
    return go ? go->GetComponent<ParentalGate>() : nullptr;
}

ParentalGate* ParentalGate::Show(std::function<void()> passed) {
    // The old gate is finished without running its action, and its name is freed before the new
    // canvas takes it.
    if (ParentalGate* open = Current()) open->Finish();
    engine::Canvas* canvas = kit::MakeCanvas("ParentalGate", CANVAS_ORDER);
    auto* gate = canvas->gameObject()->AddComponent<ParentalGate>();
    gate->passed = std::move(passed);
    // The question must exist before Build, which copies its text and options into the card.
    gate->NewQuestion(Random());
    gate->Build();
    return gate;
}

void ParentalGate::NewQuestion(std::mt19937& random) {
    std::uniform_int_distribution<int> addend(SMALLEST_ADDEND, LARGEST_ADDEND);
    first = addend(random);
    second = addend(random);
    // Three wrong sums near the right one, so a glance at the numbers does not give it away.
    std::vector<int> wrong;
    // The smallest sum is 3 + 3 = 6, so even 6 - 3 stays positive and all seven candidates remain.
    // The three picks below depend on at least three being there. No delta is 0, so no wrong
    // option equals the answer. For 7 + 8 the candidates are 12, 13, 14, 16, 17, 18 and 19.
    for (int delta : {-3, -2, -1, 1, 2, 3, 4})
        if (answer() + delta > 0) wrong.push_back(answer() + delta);
    std::shuffle(wrong.begin(), wrong.end(), random);
    options = {answer(), wrong[0], wrong[1], wrong[2]};
    // The right answer was placed first, so this second shuffle is what hides its position.
    std::shuffle(options.begin(), options.end(), random);
    questionText = Translated(ASK_KEY, ASK);
    // Each mark is three characters long, which is the length replaced. A translation may put {b}
    // before {a}, since each is searched for separately, and a mark it lacks is skipped.
    for (auto [mark, value] : {std::pair{"{a}", first}, std::pair{"{b}", second}})
        if (const size_t at = questionText.find(mark); at != std::string::npos)
            questionText.replace(at, 3, Translated(NumberKey(value), NumberInWords(value)));
}

void ParentalGate::Build() {
    engine::Ref<ParentalGate> self(this);
    engine::RectTransform* card = kit::MakePopUp("Question", transform(), CARD_SIZE, "UI/Popup", {}, TITLE);
    // The title gets a language key, but the question does not: its text is already translated
    // with the numbers filled in.
    if (engine::Transform* title = card->Find("Title")) kit::Localized(title->GetComponent<engine::Text>(), TITLE_KEY);
    card->parent()->gameObject()->AddComponent<PopUp>();
    kit::MakeText("questionText", card, questionText, QUESTION_FONT, kit::PLUM, kit::CENTER, QUESTION_POSITION, QUESTION_SIZE);
    for (size_t i = 0; i < options.size(); ++i) {
        const int value = options[i];
        // Centres four buttons around the middle: x is -292.5, -97.5, 97.5 and 292.5. At 170 wide
        // they leave gaps of 25 and stay inside the 900-wide card.
        const float x = (static_cast<float>(i) - 1.5f) * CHOICE_STEP;
        // The options are all different, so each button gets its own name.
        engine::Button* button = kit::MakeButton("Answer#" + std::to_string(value), card, "UI/Pill/sky", kit::CENTER, {x, CHOICE_Y},
                                                 CHOICE_SIZE, kit::Bind(self, &ParentalGate::Answer, value));
        kit::Tappable(button);
        kit::MakeText("Label", button->transform(), std::to_string(value), NUMBER_FONT, kit::PLUM, kit::CENTER, {}, CHOICE_SIZE);
    }
    kit::Tappable(kit::MakeButton("CloseParentalGate", card, "UI/Button/close", kit::CENTER, CLOSE_POSITION, CLOSE_SIZE,
                                  kit::Bind(self, &ParentalGate::CloseParentalGate)));
}

void ParentalGate::Answer(int value) {
    // Finish empties the action, so a second tap on any answer stops here.
    if (!passed) return;  // answered already
    // Taken out of the member first, because Finish clears it.
    std::function<void()> action = value == answer() ? std::move(passed) : nullptr;
    if (!action) engine::Log("adult question: wrong answer, nothing opened");
    Finish();
    // Runs last, from a local copy, when the gate is already closed. The action can therefore open
    // another gate without this one closing it.
    if (action) action();
}

void ParentalGate::CloseParentalGate() {
    engine::Log("adult question closed, nothing opened");
    Finish();
}

void ParentalGate::Finish() {
    passed = nullptr;
    // Current looks the gate up by name, so the new name hides this one from it even if the object
    // outlives the Destroy call for a while.
    gameObject()->name = "ParentalGate (closed)";
    engine::Destroy(gameObject());
}

}  // namespace game
