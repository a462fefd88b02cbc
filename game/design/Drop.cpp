/*
 * Update keeps the highlight in step with the piece's isDragged flag, and OnDrop accepts just the
 * assigned piece, then lets Complete swap it for the character.
 */
#include "game/design/Drop.h"

#include "engine/core/Transform.h"

namespace game {

void Drop::Start() {
    if (!highlightAnimator) highlightAnimator = GetComponent<engine::Animator>();
    image = GetComponent<engine::SpriteRenderer>();
    if (image) image->SetEnabled(false);
}

void Drop::SetHighlight(bool on) {
    highlightOn = on;
    if (image) {
        image->SetEnabled(on);
        if (on) image->color.a = HIGHLIGHT_ALPHA;
    }
    if (highlightAnimator) highlightAnimator->SetEnabled(on);
}

void Drop::Update() {
    if (!dragItemRef || !dragItemRef->isActiveAndEnabled()) return;
    if (dragItemRef->isDragged && !highlightOn)
        SetHighlight(true);
    else if (!dragItemRef->isDragged && highlightOn)
        SetHighlight(false);
}

void Drop::OnDrop(engine::PointerEvent& event) {
    Drag* piece = event.dragged ? event.dragged->GetComponent<Drag>() : nullptr;
    if (!piece || piece != dragItemRef.get() || piece->isDropped) return;
    piece->isDropped = true;
    Complete(*piece);
}

void Drop::Complete(Drag& piece) {
    piece.gameObject()->SetActive(false);
    piece.transform()->SetPosition(piece.defaultPosition);
    // The flag is lowered again and the piece stands at its default position, so once reactivated
    // it can be dropped anew.
    piece.isDropped = false;
    if (character) {
        if (auto* animator = character->GetComponent<engine::Animator>()) animator->SetEnabled(true);
        character->SetActive(true);
    }
    // Update returns early now that the piece is inactive, so the highlight has to be turned off
    // here.
    SetHighlight(false);
    if (highlightAnimator) highlightAnimator->gameObject()->SetActive(false);
}

}  // namespace game
