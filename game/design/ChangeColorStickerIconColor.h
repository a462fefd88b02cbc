#pragma once
// A row of sticker icons tinted with the design colour over one background; both set in the scene.
#include "game/design/IconTint.h"

#include <vector>

namespace game {

class ChangeColorStickerIconColor : public IconTint {
public:
    ChangeColorStickerIconColor() = default;
    ChangeColorStickerIconColor(const ChangeColorStickerIconColor& other) = default;
    ENGINE_CLONEABLE(ChangeColorStickerIconColor)

    std::vector<engine::Ref<engine::Image>> colorStickerImage;

    // Until a design colour is chosen the stickers are white: white icons on a soft plum strip.
    static constexpr engine::Color UNCHOSEN_BACKDROP{0.36f, 0.23f, 0.43f, 0.55f};
    void Update() override {
        IconTint::Update();
        if (designColourChosen) return;
        if (bgImage) bgImage->SetColor(UNCHOSEN_BACKDROP);
        TintIcons(engine::Color::white());
    }

protected:
    void TintIcons(engine::Color colour) override {
        for (const auto& icon : colorStickerImage)
            if (icon) icon->SetColor(colour);
    }
};

}  // namespace game
