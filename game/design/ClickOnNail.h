#pragma once
// A nail of the drawn hand: shows its finger's merged paint and a frozen copy of its decorations,
// and a tap on it focuses the finger (the hand leaves, the enlarged finger comes in).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class ClickOnNail : public engine::Behaviour {
public:
    ClickOnNail() = default;
    ClickOnNail(const ClickOnNail& other)
        : Behaviour(other), nailPolish(other.nailPolish), fingerId(other.fingerId),
          gemsAndStickerParent(other.gemsAndStickerParent), isMoveable(other.isMoveable), allowanceAtStart(other.allowanceAtStart),
          ignoresTapsOverUI(other.ignoresTapsOverUI) {}
    ENGINE_CLONEABLE(ClickOnNail)

    static constexpr float LEAVE_SECONDS = 0.5f, CAMERA_LEAVE_SECONDS = 0.01f;

    engine::Ref<engine::SpriteRenderer> nailPolish;
    int fingerId = 0;
    engine::Ref<engine::Transform> gemsAndStickerParent;
    engine::Ref<engine::GameObject> holder;
    engine::Vector3 offset;
    bool isMoveable = false;
    // Every finger's allowance of each decoration kind when the nail starts; 0: each kind's limit.
    int allowanceAtStart = 0;
    // A release over a UI element (a slider or button over the hand) does not open the nail.
    bool ignoresTapsOverUI = false;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUpAsButton() override;

    void NailColliderStatus(bool value);
    void CheckLayerAndDisableScript();

private:
    // To the scene's nail-collider switch, from the first activation on.
    engine::Subscription subscription;
    bool subscribed = false;
};

}  // namespace game
