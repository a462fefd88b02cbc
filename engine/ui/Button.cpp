/*
 * Forwards clicks to listeners, storing the click count first for them.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEvent& event) {
    if (!IsInteractable()) return;
    lastClickCount_ = event.clickCount;
    onClick.Invoke();
}

}  // namespace engine
