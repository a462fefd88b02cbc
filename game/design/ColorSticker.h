#pragma once
// The colour sticker palette: its icons show the character's colour sticker pictures, and each press places one
// on the focused nail, at most Constant's allowance per finger.
#include "game/design/DecorationPalette.h"

namespace game {

class ColorSticker : public ThemedPalette {
public:
    static constexpr int FIRST_LAYER = 1500;

    ColorSticker() : ThemedPalette(DesignItemType::COLORSTICKER, "Sticker", FIRST_LAYER) {}
    ColorSticker(const ColorSticker& other) = default;
    ENGINE_CLONEABLE(ColorSticker)

    engine::Ref<engine::GameObject> stickerPrefab;

    void CreateSticker(int index) { Place(stickerPrefab, index); }
};

}  // namespace game
