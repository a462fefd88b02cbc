#pragma once
// A value between minValue and maxValue set by dragging a handle along the slider (horizontal or
// vertical). A press anywhere on the slider moves the value there at once; a press on the handle
// keeps the finger's offset from the handle's centre, so the handle doesn't jump.
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;
    Slider(const Slider& other) = default;
    ENGINE_CLONEABLE(Slider)

    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    // Values round to the nearest whole number, halves to even.
    bool wholeNumbers = false;
    // Stretched from the start to the value along the axis.
    Ref<RectTransform> fillRect;
    // Anchored at the value along the axis; its parent is the area the value maps onto.
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    float value() const { return Constrain(value_); }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    bool vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }

    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    bool UsesDragThreshold() const override { return false; }
    void OnEnable() override;
    void Describe(Json& out) const override;

private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    RectTransform* SlideArea() const;
    void SetFromPointer(Vector2 screenPoint);

    float value_ = 0;
    float grabOffset = 0;  // along the axis, in slide-area units
};

}  // namespace engine
