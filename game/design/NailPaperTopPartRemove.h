#pragma once
// A nail paper laid over a nail, not yet cut. A tap cuts it: after a second the nail's base layer
// shows the paper in the nail's shape, and the trimmed-off excess flies away.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class NailPaperTopPartRemove : public engine::Behaviour {
public:
    NailPaperTopPartRemove() = default;
    NailPaperTopPartRemove(const NailPaperTopPartRemove& other) = default;
    ENGINE_CLONEABLE(NailPaperTopPartRemove)

    static constexpr float APPLY_SECONDS = 1, FLY_DELAY_SECONDS = 1, FLY_SECONDS = 1, LIFETIME_SECONDS = 2;
    static constexpr float FLY_TO_LOCAL_Y = 12;

    // Only the first call counts.
    void Remove();
    void OnMouseDown() override;

    // Tapped, so the paper is on its way onto the nail.
    bool isPeeling() const { return peeling; }
    // The nail already shows the paper.
    bool isApplied() const { return applied; }

private:
    engine::Routine Delay();

    bool peeling = false, applied = false;
};

}  // namespace game
