#pragma once
// Guards a character button that opens by itself after `index` days: the first start fixes the
// unlock date, later starts show the days left, and from that date on the button works.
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
    void Start() override;

    static std::string Key(int index) { return "character" + std::to_string(index); }
};

}  // namespace game
