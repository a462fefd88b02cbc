#pragma once
// Steps shared by the movers.
#include "engine/core/Math.h"

namespace game {

// `from` moved towards `to` by at most maxStep units; `to` itself once within reach.
inline engine::Vector3 MoveTowards(engine::Vector3 from, engine::Vector3 to, float maxStep) {
    const engine::Vector3 way = to - from;
    const float length = way.magnitude();
    if (length <= maxStep || length == 0) return to;
    return from + way / length * maxStep;
}

}  // namespace game
