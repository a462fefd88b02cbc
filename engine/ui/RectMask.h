#pragma once
// Clips everything beneath it to its rectangle, for drawing and for the pointer (scroll views).
#include "engine/core/Component.h"
#include "engine/ui/UiChanges.h"

namespace engine {

class RectMask : public Behaviour {
public:
    ENGINE_COMPONENT_KIND(RectMask, KIND_RECT_MASK)
    RectMask() { MarkKind(KIND); }
    RectMask(const RectMask& other) = default;
    ENGINE_CLONEABLE(RectMask)

    // False when an enabled mask on `t` or above it leaves `screenPoint` out (in a pass over a
    // freshly synced tree).
    static bool PassesClips(const Transform* t, Vector2 screenPoint);

    void OnEnable() override { UiChanges::Mark(); }
    void OnDisable() override { UiChanges::Mark(); }
};

}  // namespace engine
