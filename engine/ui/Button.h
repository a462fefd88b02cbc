#pragma once
// A tappable element: calls its click listeners when a press is released over it.
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
public:
    Button() = default;
    Button(const Button& other) = default;
    ENGINE_CLONEABLE(Button)

    Event<> onClick;
    // Click count of the last click (2 for a quick second tap).
    int lastClickCount() const { return lastClickCount_; }

    void OnPointerClick(PointerEvent& event) override;

private:
    int lastClickCount_ = 0;
};

}  // namespace engine
