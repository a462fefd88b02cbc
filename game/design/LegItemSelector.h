#pragma once
// The controller of the foot design scene: the hand scene's controller on a foot, which stands
// lower, leaves lower, keeps the scene's skin tone for some characters and is photographed in
// three pictures. The toe is the enlarged finger.
#include "game/design/HandItemSelector.h"

#include <vector>

namespace game {

class LegItemSelector final : public HandItemSelector {
public:
    LegItemSelector() = default;
    LegItemSelector(const LegItemSelector& other) = default;
    ENGINE_CLONEABLE(LegItemSelector)

    static constexpr float FOOT_Y = -4, FOOT_RAISED_Y = -1.5f, FOOT_OFF_SCREEN_Y = -14;
    static const DesignBody LEG_BODY;
    static inline engine::Ref<LegItemSelector> instance;
    // Backgrounds from content bundles; kept for the scene content, unused by the controller.
    std::vector<engine::SpritePtr> bgImageFromAssetebundle;

    const DesignBody& Body() const override { return LEG_BODY; }

protected:
    void RegisterInstance() override;
};

}  // namespace game
