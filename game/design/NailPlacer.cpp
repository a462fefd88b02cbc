/*
 * Shows, tints and positions the nail sprites laid over the photo of a real hand. One method
 * treats all nails alike, another singles out the nail being placed, and the flip method moves
 * them between two position tables. The index in the nail list is also the index in those tables.
 */
#include "game/design/NailPlacer.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

namespace game {

void NailPlacer::ActiveDeactiveRealHandNail(bool result) {
    for (const auto& nail : allFingerNailOfRealHand) {
        if (!nail) continue;
        nail->gameObject()->SetActive(result);
        nail->color = engine::Color::white();
        if (auto* collider = nail->GetComponent<engine::Collider2D>()) collider->SetEnabled(true);
    }
}

// Only nail `number` is opaque and touchable; a number matching no nail, such as -1, leaves them
// all faint and untouchable.
void NailPlacer::ActiveSpecificRealHandNail(bool result, int number) {
    constexpr engine::Color FAINT{1, 1, 1, 0.4f};
    for (int i = 0; i < static_cast<int>(allFingerNailOfRealHand.size()); ++i) {
        engine::SpriteRenderer* nail = allFingerNailOfRealHand[static_cast<size_t>(i)].get();
        if (!nail) continue;
        nail->gameObject()->SetActive(result);
        const bool placing = i == number;
        nail->color = placing ? engine::Color::white() : FAINT;
        if (auto* collider = nail->GetComponent<engine::Collider2D>()) collider->SetEnabled(placing);
    }
}

// Finger 1 gives (0.85, 3.42, 1) when `result` is true and (-0.92, 3.42, 1) otherwise. The tables
// are not exact mirrors, so neither can be derived from the other.
engine::Vector3 NailPlacer::RealHandNailPosition(int i, bool result) {
    static constexpr engine::Vector2 UPRIGHT[FINGER_COUNT] = {{1.9f, 1.3f}, {0.85f, 3.42f}, {0, 4}, {-1.14f, 3.7f}, {-2, 2}};
    static constexpr engine::Vector2 MIRRORED[FINGER_COUNT] = {{-2, 1.2f}, {-0.92f, 3.42f}, {0, 4}, {1.16f, 3.47f}, {2, 2.3f}};
    if (i < 0 || i >= FINGER_COUNT) return {};
    const engine::Vector2 p = (result ? UPRIGHT : MIRRORED)[i];
    return {p.x, p.y, 1};
}

void NailPlacer::ChangeRealHandNailPositionOnFlip(bool result) {
    for (int i = 0; i < static_cast<int>(allFingerNailOfRealHand.size()); ++i)
        if (engine::SpriteRenderer* nail = allFingerNailOfRealHand[static_cast<size_t>(i)].get())
            nail->transform()->SetLocalPosition(RealHandNailPosition(i, result));
}

void NailPlacer::PutPhotoBack() {
    if (!realHandImage) return;
    realHandImage->transform()->SetLocalScale({2.5f, 2.5f, 2});
    realHandImage->transform()->SetPosition({0, 0, 0});
}

}  // namespace game
