/*
 * Turns a pointer position along one axis into a number, and that number back into anchors for the
 * fill and handle. Press and drag both go through SetFromPointer, SetNormalizedValue and Set,
 * which stores the constrained value, moves the visuals and only then tells listeners. The limits
 * are public fields with no setter, so the value is constrained on reading as well as on storing.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {
namespace {

float& AxisOf(Vector2& v, bool vertical) { return vertical ? v.y : v.x; }
float Along(Vector2 v, bool vertical) { return vertical ? v.y : v.x; }

}  // namespace

float Slider::Constrain(float v) const {
    // Sorting the limits lets minValue exceed maxValue; the slider then counts down along its
    // axis.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = static_cast<float>(std::nearbyint(static_cast<double>(v)));
    return v;
}

void Slider::Set(float v, bool notify) {
    // Both sides of the comparison are constrained, so a value that clamps back to the present
    // one, such as 1.2 on a full 0 to 1 slider, raises no event.
    const float before = value();
    value_ = Constrain(v);
    UpdateVisuals();
    if (notify && value_ != before) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (minValue == maxValue) return 0;
    return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(t))); }

RectTransform* Slider::SlideArea() const {
    for (RectTransform* part : {handleRect.get(), fillRect.get()})
        if (part)
            if (auto* area = ComponentCast<RectTransform>(part->parent())) return area;
    return rectTransform();
}

void Slider::UpdateVisuals() {
    const bool vert = vertical();
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo = fill->anchorMin, hi = fill->anchorMax;
        // With t = 0.25 a reversed slider fills from 0.75 to 1 and puts its handle at 0.75.
        AxisOf(lo, vert) = reversed ? 1 - t : 0;
        AxisOf(hi, vert) = reversed ? 1 : t;
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo = handle->anchorMin, hi = handle->anchorMax;
        AxisOf(lo, vert) = AxisOf(hi, vert) = reversed ? 1 - t : t;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
    if (RectTransform* rt = rectTransform()) rt->SyncTree();
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    RectTransform* area = SlideArea();
    if (!area) return;
    const Rect r = area->rect();
    const bool vert = vertical();
    const float length = vert ? r.height : r.width;
    if (length <= 0) return;
    const float along = Along(area->ScreenToLocal(screenPoint), vert) - grabOffset;
    // In an area starting at -100 and 200 long, a point at 50 gives 0.75, or 0.25 when reversed.
    float t = (along - (vert ? r.y : r.x)) / length;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (!IsInteractable()) return;
    grabOffset = 0;
    RectTransform* handle = handleRect.get();
    RectTransform* area = SlideArea();
    if (handle && area && handle->ContainsScreenPoint(event.position)) {
        const Rect hr = handle->ScreenRect();
        // Measured before the handle moves: a centre at 40 and a press at 46 give 6, which
        // SetFromPointer takes off again.
        grabOffset = Along(area->ScreenToLocal(event.position), vertical()) - Along(area->ScreenToLocal(hr.center()), vertical());
    }
    SetFromPointer(event.position);
}

void Slider::OnDrag(PointerEvent& event) {
    if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // The limits may have changed since the value was stored; this correction sends no event.
    value_ = Constrain(value_);
    UpdateVisuals();
}

void Slider::Describe(Json& out) const {
    Selectable::Describe(out);
    out["value"] = value();
}

}  // namespace engine
