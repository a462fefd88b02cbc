#pragma once
// Keeps at most one of its toggles on (exactly one unless switching off is allowed).
#include "engine/core/Component.h"

#include <vector>

namespace engine {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    ToggleGroup() = default;
    // A copy starts without members; copied toggles register with it.
    ToggleGroup(const ToggleGroup& other) : Behaviour(other), allowSwitchOff(other.allowSwitchOff) {}
    ENGINE_CLONEABLE(ToggleGroup)

    bool allowSwitchOff = false;

    Toggle* ActiveToggle() const;
    void SetAllTogglesOff();

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    void TurnedOn(Toggle* toggle);
    std::vector<Ref<Toggle>> toggles;
};

}  // namespace engine
