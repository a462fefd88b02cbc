#pragma once
// The tool menu of the foot design scene: the hand scene's tool menu, registered as the foot's.
#include "game/design/MenuItemSelector.h"

namespace game {

class LegMenuItemSelector final : public MenuItemSelector {
public:
    LegMenuItemSelector() = default;
    LegMenuItemSelector(const LegMenuItemSelector& other) = default;
    ENGINE_CLONEABLE(LegMenuItemSelector)

    static inline engine::Ref<LegMenuItemSelector> instance;

protected:
    void RegisterInstance() override {
        if (!instance) instance = this;
    }
    const char* ScreenViewName() const override { return "Custom Gameplay Leg"; }
};

}  // namespace game
