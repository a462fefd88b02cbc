#pragma once
// The white sticker palette: its icons show the character's white sticker pictures, and each press places one
// on the focused nail, at most Constant's allowance per finger.
#include "game/design/DecorationPalette.h"

namespace game {

class WhiteSticker : public ThemedPalette {
public:
    static constexpr int FIRST_LAYER = 1100;

    WhiteSticker() : ThemedPalette(DesignItemType::WHITESTICKER, "WhiteSticker", FIRST_LAYER) {}
    WhiteSticker(const WhiteSticker& other) = default;
    ENGINE_CLONEABLE(WhiteSticker)

    engine::Ref<engine::GameObject> whitestickerPrefab;

    void CreateWhiteSticker(int index) { Place(whitestickerPrefab, index); }
};

}  // namespace game
