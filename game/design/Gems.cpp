#include "game/design/Gems.h"

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/design/AllNails.h"
#include "game/design/DesignItemSteps.h"
#include "game/design/LiveDesign.h"
#include "game/design/Pointer.h"

namespace game {

engine::GameObject* Gems::SliderTarget() const {
    if (itemType == DesignItemType::PATTERN && transform()->childCount() > 0) return transform()->GetChild(0)->gameObject();
    return gameObject();
}

bool Gems::InsideNailArea(engine::Vector3 p) {
    return p.x <= AREA_RIGHT && p.x >= AREA_LEFT && p.y <= AREA_TOP && p.y >= AREA_BOTTOM;
}

void Gems::Start() {
    if (itemType == DesignItemType::PATTERN) return;
    engine::Transform* t = transform();
    scale = t->localScale();
    // The sliders read the item's scale, so the item becomes their target before it shrinks for the pop-in.
    live::SelectObjectByTapping(gameObject(), itemType);
    t->SetLocalScale(engine::Vector3::zero());
    poppingIn = true;
    engine::Ref<Gems> self(this);
    engine::tween::Scale(t, scale, POP_IN_SECONDS).OnComplete([self] {
        if (self) self->poppingIn = false;
    });
    if (partical) {
        engine::GameObject* burst = engine::Instantiate(partical.get());
        burst->transform()->SetPosition(t->position());
        burst->transform()->SetLocalRotation(engine::Quaternion::identity());
        burst->SetActive(true);
    }
    if (itemType == DesignItemType::GEMS && t->childCount() > 0) {
        engine::Transform* twinkle = t->GetChild(0);
        const float seconds = engine::Random::Range(TWINKLE_MIN_SECONDS, TWINKLE_MAX_SECONDS);
        const float delay = engine::Random::Range(TWINKLE_MIN_SECONDS, TWINKLE_MAX_SECONDS);
        engine::tween::Scale(twinkle, 1.0f, seconds).SetLoops(-1, engine::LoopType::Yoyo).SetDelay(delay);
    }
    if (itemType == DesignItemType::WHITESTICKER && !keepsColour)
        if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->color = live::WhiteStickerColor();
}

void Gems::OnMouseDown() {
    held = !PointerOverUI();
    if (!held) return;
    offset = PointerWorldPosition() - transform()->position();
    pressedAt = transform()->localPosition();
    live::SelectObjectByTapping(SliderTarget(), itemType);
    live::DisableEnablePaintingFeature(false);
}

void Gems::OnMouseDrag() {
    if (!held || itemType == DesignItemType::PATTERN || IsBeingDestroyed()) return;
    const engine::Vector3 p = PointerWorldPosition() - offset;
    transform()->SetPosition({p.x, p.y, 0});
    if (!InsideNailArea(transform()->localPosition())) {
        RemoveTwins(*this);
        DeleteFromNail();
    }
}

void Gems::OnMouseUp() {
    // A move is one step, so the twins follow when the finger lifts.
    if (held && !IsBeingDestroyed()) {
        MatchTwins(*gameObject());
        RecordItemMoved(*gameObject(), pressedAt);
    }
    held = false;
}

void Gems::DeleteFromNail() {
    held = false;
    engine::GameObject* go = gameObject();
    // With a history the item is kept aside (its allowance given back) for undo to put back.
    const bool kept = RemoveItemAsStep(*go, pressedAt, itemType, Constant::SELECTEDFINGERID);
    if (std::int32_t* allowance = Constant::AllowanceCounter(itemType, Constant::SELECTEDFINGERID)) {
        if (!kept) ++*allowance;
        if (*allowance >= Constant::AllowanceLimit(itemType)) live::DisableEnableSlider(false, false, false);
    }
    if (kept) return;
    // Out of the holder at once, so that counting or copying the nail's decorations later in this
    // frame already sees it gone.
    go->SetActive(false);
    go->transform()->SetParent(nullptr, false);
    engine::Destroy(go);
}

}  // namespace game
