#pragma once
// The target of one Drag piece: it lights up while its piece is held, and when the piece is
// dropped on it the piece goes home hidden and `character` appears.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/PointerEvents.h"
#include "game/design/Drag.h"

namespace game {

class Drop : public engine::Behaviour, public engine::DropHandler {
public:
    Drop() = default;
    Drop(const Drop& other) = default;
    ENGINE_CLONEABLE(Drop)

    static constexpr float HIGHLIGHT_ALPHA = 165.0f / 255.0f;

    engine::Ref<Drag> dragItemRef;
    engine::Ref<engine::GameObject> character;
    engine::Ref<engine::Animator> highlightAnimator;
    engine::Ref<engine::SpriteRenderer> image;

    void Start() override;
    void Update() override;
    void OnDrop(engine::PointerEvent& event) override;

    bool highlighted() const { return highlightOn; }

private:
    void Complete(Drag& piece);
    void SetHighlight(bool on);
    bool highlightOn = false;
};

}  // namespace game
