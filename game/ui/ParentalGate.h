#pragma once
// "ParentalGate": the adult question before anything leaves the game or could cost money. A
// product of two numbers written in words ("seven times eight"), answered with two digits on a
// number pad: a young child cannot read it, and random taps pass one time in a hundred. A right
// answer runs the action. A wrong one clears the pad for another go; the third wrong answer in a
// row rests the pad for REST_SECONDS (shown as a calm countdown, never as a fault). The close
// button and the back key return to the game with nothing done.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class ParentalGate : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(ParentalGate)

    // Above every scene canvas and the ads canvas.
    static constexpr int CANVAS_ORDER = 1100;
    // The two numbers of a question lie in this range; their product always has two digits.
    static constexpr int SMALLEST_FACTOR = 3, LARGEST_FACTOR = 9;
    static constexpr int ANSWER_DIGITS = 2;
    static constexpr int WRONG_ANSWERS_BEFORE_REST = 3;
    static constexpr double REST_SECONDS = 30;

    // The language-file keys the question is put together from (its words and each number's).
    static std::vector<std::string> QuestionKeys();

    // Makes the gate the adult question of GameServices for this world.
    static void Install();
    // Shows a new question; `passed` runs after a right answer. One gate at a time: a second
    // request while one is up replaces it.
    static ParentalGate* Show(std::function<void()> passed);
    // The gate on screen, if any.
    static ParentalGate* Current();

    int answer() const { return first * second; }
    const std::string& question() const { return questionText; }
    const std::string& typed() const { return digits; }
    // Whether the pad rests after wrong answers (digits do nothing until it has rested).
    bool resting() const;

    // The pad's buttons.
    void Digit(int digit);
    void ClearDigits();
    void CloseParentalGate();

    void Update() override;

private:
    void NewQuestion(std::mt19937& random);
    void Build();
    void ShowTyped();
    void ShowRest();
    void Finish();

    std::function<void()> passed;
    int first = 0, second = 0;
    std::string questionText, digits;
    engine::Ref<engine::Text> questionLabel;
    std::array<engine::Ref<engine::Text>, ANSWER_DIGITS> slotTexts;
    engine::Ref<engine::Text> restCountdown;
    engine::Ref<engine::GameObject> pad, rest, slots;
    int shownRestSeconds = -1;
};

// The number 0–20 in words, as the question writes it.
std::string NumberInWords(int value);

}  // namespace game
