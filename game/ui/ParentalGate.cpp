/*
 * Asks a multiplication question on a pop-up and runs the caller's action only after the right
 * answer. Show stores the action, draws a question and builds the card; Digit collects the typed
 * digits and judges them when the last slot fills. The card has two faces, switched by ShowTyped
 * and ShowRest: question with pad, or countdown. Wrong answers and the rest's end live in
 * GateRest, outside the gate object, so every gate in the same world shares them. Each way out
 * ends in Finish, which drops the action and destroys the gate.
 */
#include "game/ui/ParentalGate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/tween/Tween.h"
#include "game/core/GameServices.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SystemBackButton.h"
#include "game/ui/SceneKit.h"

#include <array>
#include <cmath>
#include <vector>

namespace game {
namespace {

// The gate's texts in English, with their keys in the language files; the question's words take
// the two numbers for {a} and {b}.
constexpr const char* TITLE = "Ask a grown-up";
constexpr const char* TITLE_KEY = "gate.title";
constexpr const char* ASK = "What is {a} times {b}?";
constexpr const char* ASK_KEY = "gate.ask";
constexpr const char* REST = "Time for a little rest. The numbers come back soon.";
constexpr const char* REST_KEY = "gate.rest";

using engine::Vector2;
constexpr Vector2 CARD_SIZE{900, 1500};
constexpr Vector2 CLOSE_POSITION{350, 634}, CLOSE_SIZE{140, 140};
constexpr Vector2 QUESTION_POSITION{0, 420}, QUESTION_SIZE{800, 200};
constexpr float QUESTION_FONT = 60, NUMBER_FONT = 84;
constexpr float SLOTS_Y = 235, SLOT_STEP = 170;
constexpr Vector2 SLOT_SIZE{150, 170};
// The pad: 1–9 in three rows, then the clear key and 0.
constexpr Vector2 KEY_SIZE{150, 150};
constexpr float KEY_STEP = 172, FIRST_ROW_Y = 60;
constexpr Vector2 REST_TEXT_POSITION{0, -60}, REST_TEXT_SIZE{760, 260}, COUNTDOWN_POSITION{0, -300}, COUNTDOWN_SIZE{300, 160};
constexpr float REST_FONT = 56, COUNTDOWN_FONT = 110;

// The index is the number itself, so the order matters.
constexpr std::array<const char*, 21> WORDS{"zero",    "one",     "two",       "three",    "four",    "five",    "six",
                                            "seven",   "eight",   "nine",      "ten",      "eleven",  "twelve",  "thirteen",
                                            "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen", "twenty"};

std::string NumberKey(int value) { return "number." + std::to_string(value); }

// One generator for all gates, seeded on first use and then kept, so a reopened gate continues the
// sequence instead of restarting it.
std::mt19937& Random() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

// Wrong answers in a row and the end of a rest, kept by the world so closing the gate and
// asking again neither clears nor skips a rest.
struct GateRest : engine::WorldService {
    // Counts across gates: two wrong answers, a close, and one more wrong answer in a new gate
    // start the rest.
    int wrongInRow = 0;
    // A time on the engine::Time clock; -1 lies before any game time, so a new world starts
    // without a rest.
    double restUntil = -1;
};

GateRest& Rest() { return engine::World::current()->Service<GateRest>(); }

}  // namespace

std::string NumberInWords(int value) {
    // Numbers outside the table come back as digits: 20 gives "twenty", 21 gives "21".
    return value >= 0 && value < static_cast<int>(WORDS.size()) ? WORDS[static_cast<size_t>(value)] : std::to_string(value);
}

std::vector<std::string> ParentalGate::QuestionKeys() {
    // Yields "gate.ask" and then "number.3" to "number.9". The loop follows the factor range, so
    // widening that range extends the keys too.
    std::vector<std::string> keys{ASK_KEY};
    for (int value = SMALLEST_FACTOR; value <= LARGEST_FACTOR; ++value) keys.push_back(NumberKey(value));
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
    // Finish throws away the older gate's action without running it; only the newest request can
    // still be answered.
    if (ParentalGate* open = Current()) open->Finish();
    engine::Canvas* canvas = kit::MakeCanvas("ParentalGate", CANVAS_ORDER);
    auto* gate = canvas->gameObject()->AddComponent<ParentalGate>();
    gate->passed = std::move(passed);
    // The question must exist before Build, which copies questionText into the label it makes.
    gate->NewQuestion(Random());
    gate->Build();
    return gate;
}

bool ParentalGate::resting() const { return engine::Time::timeAsDouble() < Rest().restUntil; }

void ParentalGate::NewQuestion(std::mt19937& random) {
    std::uniform_int_distribution<int> factor(SMALLEST_FACTOR, LARGEST_FACTOR);
    // Only 3 times 3 = 9 falls short of two digits and is drawn again; the largest product is 9
    // times 9 = 81.
    do {
        first = factor(random);
        second = factor(random);
    } while (answer() < 10);  // two digits to type, always
    digits.clear();
    questionText = Translated(ASK_KEY, ASK);
    // Each mark is three characters long, hence the 3 in replace. The marks are looked up by name,
    // so a translation may put {b} before {a}, and a missing mark is passed over.
    for (auto [mark, value] : {std::pair{"{a}", first}, std::pair{"{b}", second}})
        if (const size_t at = questionText.find(mark); at != std::string::npos)
            questionText.replace(at, 3, Translated(NumberKey(value), NumberInWords(value)));
    // Null on the first call, made before Build; later calls, after a rest, refresh the label on
    // screen.
    if (questionLabel) questionLabel->SetText(questionText);
}

void ParentalGate::Build() {
    engine::Ref<ParentalGate> self(this);
    engine::RectTransform* card = kit::MakePopUp("Question", transform(), CARD_SIZE, "UI/Popup", {}, TITLE);
    if (engine::Transform* title = card->Find("Title")) kit::Localized(title->GetComponent<engine::Text>(), TITLE_KEY);
    kit::OnBack(card->parent()->gameObject(), kit::Bind(self, &ParentalGate::CloseParentalGate));
    kit::Tappable(kit::MakeButton("CloseParentalGate", card, "UI/Button/close", kit::CENTER, CLOSE_POSITION, CLOSE_SIZE,
                                  kit::Bind(self, &ParentalGate::CloseParentalGate)));
    questionLabel = kit::MakeText("questionText", card, questionText, QUESTION_FONT, kit::PLUM, kit::CENTER, QUESTION_POSITION, QUESTION_SIZE);

    engine::RectTransform* slotRow = kit::MakeRect("Slots", card, kit::CENTER, {0, SLOTS_Y}, {SLOT_STEP * ANSWER_DIGITS, SLOT_SIZE.y});
    slots = slotRow->gameObject();
    for (int i = 0; i < ANSWER_DIGITS; ++i) {
        // Centres the row on the card: with two slots of step 170 the positions are -85 and 85.
        const float x = (static_cast<float>(i) - (ANSWER_DIGITS - 1) / 2.0f) * SLOT_STEP;
        engine::Image* slot = kit::MakeImage("Slot" + std::to_string(i), slotRow, "UI/Pill/sky", kit::CENTER, {x, 0}, SLOT_SIZE);
        slotTexts[static_cast<size_t>(i)] = kit::MakeText("Digit", slot->transform(), "", NUMBER_FONT, kit::PLUM, kit::CENTER, {}, SLOT_SIZE);
    }

    engine::RectTransform* keys = kit::MakeRect("Pad", card, kit::CENTER, {}, CARD_SIZE);
    pad = keys->gameObject();
    auto key = [&](std::string name, int column, int row, std::string_view sprite, std::function<void()> onClick) {
        // Column 1 is the middle one, at x = 0. Rows go downwards: row 0 at y = 60, row 3 at 60 -
        // 3 * 172 = -456.
        const Vector2 at{static_cast<float>(column - 1) * KEY_STEP, FIRST_ROW_Y - static_cast<float>(row) * KEY_STEP};
        return kit::Tappable(kit::MakeButton(std::move(name), keys, sprite, kit::CENTER, at, KEY_SIZE, std::move(onClick)));
    };
    for (int digit = 0; digit <= 9; ++digit) {
        // 1 to 9 fill the rows from the left, so 7 lands in column 0, row 2. 0 sits alone in the
        // middle of row 3, with the clear key to its left.
        const int column = digit == 0 ? 1 : (digit - 1) % 3, row = digit == 0 ? 3 : (digit - 1) / 3;
        engine::Button* button = key("Digit#" + std::to_string(digit), column, row, "UI/Pill/lemon", kit::Bind(self, &ParentalGate::Digit, digit));
        kit::MakeText("Label", button->transform(), std::to_string(digit), NUMBER_FONT, kit::PLUM, kit::CENTER, {}, KEY_SIZE);
    }
    key("ClearDigits", 0, 3, "UI/Button/back", kit::Bind(self, &ParentalGate::ClearDigits));

    engine::RectTransform* restPanel = kit::MakeRect("Rest", card, kit::CENTER, {}, CARD_SIZE);
    rest = restPanel->gameObject();
    kit::Localized(kit::MakeText("restText", restPanel, REST, REST_FONT, kit::PLUM, kit::CENTER, REST_TEXT_POSITION, REST_TEXT_SIZE),
                   REST_KEY);
    restCountdown = kit::MakeText("restCountdown", restPanel, "", COUNTDOWN_FONT, kit::PLUM, kit::CENTER, COUNTDOWN_POSITION, COUNTDOWN_SIZE);
    // A gate opened during a rest starts on the countdown; the question already drawn stays hidden
    // and is replaced when the rest ends.
    if (resting())
        ShowRest();
    else
        ShowTyped();
}

void ParentalGate::ShowTyped() {
    if (rest) rest->SetActive(false);
    for (const auto& go : {pad, slots})
        if (go) go->SetActive(true);
    if (questionLabel) questionLabel->gameObject()->SetActive(true);
    // Slots past the typed digits are blanked, so the same call shows a new digit and empties the
    // row after a wrong answer.
    for (size_t i = 0; i < slotTexts.size(); ++i)
        if (slotTexts[i]) slotTexts[i]->SetText(i < digits.size() ? std::string(1, digits[i]) : "");
}

void ParentalGate::ShowRest() {
    for (const auto& go : {pad, slots})
        if (go) go->SetActive(false);
    if (questionLabel) questionLabel->gameObject()->SetActive(false);
    if (rest) rest->SetActive(true);
    // No real countdown value is -1, so the Update below surely writes the text at once instead of
    // leaving an old or empty number for a frame.
    shownRestSeconds = -1;
    Update();
}

void ParentalGate::Update() {
    // The rest panel being active is what marks the countdown face; while the pad is up there is
    // nothing to do per frame.
    if (!rest || !rest->activeSelf()) return;
    if (!resting()) {
        // The end of a rest brings a new question, so the one answered wrongly before it does not
        // return.
        NewQuestion(Random());
        ShowTyped();
        return;
    }
    // Rounded up, so 29.4 seconds left shows 30 and the last fraction of a second shows 1; 0 never
    // appears, because resting() is false by then. The text is set only when the whole number
    // changes.
    const int seconds = static_cast<int>(std::ceil(Rest().restUntil - engine::Time::timeAsDouble()));
    if (seconds != shownRestSeconds && restCountdown) restCountdown->SetText(std::to_string(seconds));
    shownRestSeconds = seconds;
}

void ParentalGate::Digit(int digit) {
    // Finish empties passed, so a further tap on a gate that is already closing does nothing. The
    // length check keeps digits from outgrowing the slots.
    if (!passed || resting() || digit < 0 || digit > 9 || static_cast<int>(digits.size()) >= ANSWER_DIGITS) return;
    digits.push_back(static_cast<char>('0' + digit));
    ShowTyped();
    if (static_cast<int>(digits.size()) < ANSWER_DIGITS) return;
    GateRest& record = Rest();
    // digits holds exactly two characters from '0' to '9' here, so stoi cannot throw; "07" reads
    // as 7 and counts as wrong.
    if (std::stoi(digits) == answer()) {
        record.wrongInRow = 0;
        // Taken out before Finish, which clears passed. The gate is closed before the action runs,
        // so the action may open another gate without finding this one.
        std::function<void()> action = std::move(passed);
        Finish();
        action();
        return;
    }
    engine::Log("adult question: wrong answer, nothing opened");
    digits.clear();
    if (++record.wrongInRow >= WRONG_ANSWERS_BEFORE_REST) {
        // Starting over at 0 gives the full number of tries again after the rest.
        record.wrongInRow = 0;
        record.restUntil = engine::Time::timeAsDouble() + REST_SECONDS;
        engine::Log("adult question: {} wrong answers, the pad rests for {} seconds", WRONG_ANSWERS_BEFORE_REST, REST_SECONDS);
        ShowRest();
        return;
    }
    // Another go at the same question: the slots empty with a soft bounce.
    ShowTyped();
    if (slots) {
        // A bounce still running is stopped and the scale put back to 1 first; otherwise quick
        // wrong answers would start from a half-punched size and could leave the row distorted.
        engine::tween::Kill(slots->transform());
        slots->transform()->SetLocalScale({1, 1, 1});
        engine::tween::PunchScale(slots->transform(), {0.12f, 0.12f, 0}, 0.3f);
    }
}

void ParentalGate::ClearDigits() {
    // Clearing is not a wrong answer: wrongInRow changes only when both digits are in.
    digits.clear();
    ShowTyped();
}

void ParentalGate::CloseParentalGate() {
    engine::Log("adult question closed, nothing opened");
    Finish();
}

void ParentalGate::Finish() {
    passed = nullptr;
    // Current() searches by name, so the rename hides this gate from it at once, whenever the
    // destroy itself takes effect.
    gameObject()->name = "ParentalGate (closed)";
    engine::Destroy(gameObject());
}

}  // namespace game
