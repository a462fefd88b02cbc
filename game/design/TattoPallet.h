#pragma once
// The tattoo palette of the hand level: one tattoo on the hand at a time; tattoo 0 is the bare
// hand, tattoos 5–26 are bought with coins.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ui/PictureList.h"

#include <vector>

namespace game {

class TattoPallet : public engine::Behaviour {
public:
    TattoPallet() = default;
    TattoPallet(const TattoPallet& other) = default;
    ENGINE_CLONEABLE(TattoPallet)

    engine::Ref<engine::SpriteRenderer> tattoImage;
    PictureList allTattoImage;  // by tattoo number; entry 0 is empty

    void Awake() override;
    void TattoBtnClick(int index);
    // The hand wears `picture`; `worn` is false for the bare hand.
    void ShowTatto(const engine::SpritePtr& picture, bool worn);
    bool CheckUnlockTatto(int index) const;
};

}  // namespace game
