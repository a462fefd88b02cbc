#pragma once
// "ParentalGate": the adult question before anything leaves the game or could cost money. A sum
// written in words ("seven plus eight") with four number buttons, new each time: a young child
// cannot read it, and a random tap is right one time in four and only opens, never pays. A right
// answer runs the action; a wrong answer or the close button returns to the game with nothing done.
#include "engine/core/Component.h"

#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace game {

class ParentalGate : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(ParentalGate)

    // Above every scene canvas and the ads canvas.
    static constexpr int CANVAS_ORDER = 1100;
    // The two numbers of a question lie in this range.
    static constexpr int SMALLEST_ADDEND = 3, LARGEST_ADDEND = 9;

    // The language-file keys the question is put together from (its words and each number's).
    static std::vector<std::string> QuestionKeys();

    // Makes the gate the adult question of GameServices for this world.
    static void Install();
    // Shows a new question; `passed` runs after a right answer. One gate at a time: a second
    // request while one is up replaces it.
    static ParentalGate* Show(std::function<void()> passed);
    // The gate on screen, if any.
    static ParentalGate* Current();

    int answer() const { return first + second; }
    const std::array<int, 4>& choices() const { return options; }
    const std::string& question() const { return questionText; }

    void Answer(int value);
    void CloseParentalGate();

private:
    void NewQuestion(std::mt19937& random);
    void Build();
    void Finish();

    std::function<void()> passed;
    int first = 0, second = 0;
    std::array<int, 4> options{};
    std::string questionText;
};

// The number 0–20 in words, as the question writes it.
std::string NumberInWords(int value);

}  // namespace game
