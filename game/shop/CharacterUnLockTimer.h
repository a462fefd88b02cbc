#pragma once
// Guards a character button that opens by itself after `index` days: the first start fixes the
// unlock date, later starts show the days left, and from that date on the button works. Buying the
// character's pack in the shop opens it at once (checked each time the guard is shown).
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

class CharacterUnLockTimer : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(CharacterUnLockTimer)
    engine::Ref<engine::Text> timer;
    std::int32_t index = 0;
    engine::Ref<engine::Button> _btn;
    std::string dateFormat;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    static std::string Key(int index) { return "character" + std::to_string(index); }

private:
    // True (and the button freed, the guard hidden) when the character's pack is bought.
    bool OpenedByPack();
};

}  // namespace game
