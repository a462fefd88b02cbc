/*
 * Climbs from an element through its ancestors and rejects a screen point that an enabled mask's
 * recorded pass rectangle leaves out.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectMask::PassesClips(const Transform* t, Vector2 screenPoint) {
    for (; t; t = t->parent()) {
        auto* mask = t->gameObject()->GetComponent<RectMask>();
        if (!mask || !mask->enabled()) continue;
        // A mask on an object without a RectTransform clips nothing.
        auto* rt = ComponentCast<const RectTransform>(t);
        if (rt && !rt->PassContains(screenPoint)) return false;
    }
    return true;
}

}  // namespace engine
