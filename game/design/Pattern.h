#pragma once
// The pattern palette: one pattern per nail, whose picture each later choice replaces. Patterns are
// white pictures tinted with the design colour, except 30–32, which keep their own colours; −1
// takes the picture away.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ui/PictureList.h"

#include <vector>

namespace game {

class Pattern : public engine::Behaviour {
public:
    Pattern() = default;
    Pattern(const Pattern& other) = default;
    ENGINE_CLONEABLE(Pattern)

    static constexpr int NO_PATTERN = -1, FIRST_UNTINTED = 30, LAST_UNTINTED = 32;

    // Root with the Gems component (kind PATTERN); the picture on its child 0.
    engine::Ref<engine::GameObject> patternPrefab;
    engine::Ref<engine::SpriteRenderer> pattern;
    engine::Ref<engine::GameObject> stickerAndGemsHolder;
    PictureList patternImage;

    void CreateSticker(int index);
    // CreateSticker's work on the focused nail, once the pattern may be used.
    void CreateStickerOnFocusedNail(int index);
    // The picture renderer of the focused nail's pattern, or null.
    engine::SpriteRenderer* CheckStickerCreatedOrNot();
    bool CheckUnlockPattern(int index) const;

    static bool IsTinted(int index) { return index < FIRST_UNTINTED || index > LAST_UNTINTED; }
};

}  // namespace game
