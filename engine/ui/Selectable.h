#pragma once
// Base of the elements a finger works (Button, Toggle, Slider): interactable or not, pressed or not,
// the tint of each state on its target graphic, and pointer down/up events so game code can react
// the moment a finger lands (the 0.92 press scale) and when it lifts.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;
class RectTransform;

class Selectable : public Behaviour, public PointerDownHandler, public PointerUpHandler {
public:
    Selectable() = default;
    Selectable(const Selectable& other) = default;

    // Tinted by state; defaults to the Graphic on the same object.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{1, 1, 1, 0.45f};

    Event<> onPointerDown;
    Event<> onPointerUp;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool isPressed() const { return pressed_; }
    // Interactable and active: the element answers the pointer.
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }
    RectTransform* rectTransform() const;

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Describe(Json& out) const override;

protected:
    void ApplyTint();

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
