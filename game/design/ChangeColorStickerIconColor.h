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

protected:
    void TintIcons(engine::Color colour) override {
        for (const auto& icon : colorStickerImage)
            if (icon) icon->color = colour;
    }
};

}  // namespace game
