#pragma once
// A draggable piece for drag-and-drop play: it grows a little while held, follows the finger within
// the window, and glides back to its place when let go anywhere but on its Drop target.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace game {

class Drag : public engine::Behaviour,
             public engine::PointerDownHandler,
             public engine::PointerUpHandler,
             public engine::BeginDragHandler,
             public engine::DragHandler,
             public engine::EndDragHandler {
public:
    Drag() = default;
    Drag(const Drag& other) = default;
    ENGINE_CLONEABLE(Drag)

    // Percent of the screen kept free at the sides for the resting place, and for the finger's reach.
    static constexpr int REST_MARGIN_PERCENT = 7, DRAG_MARGIN_PERCENT = 5;
    static constexpr float ARRIVED_SQUARED_DISTANCE = 1e-10f;

    bool isDropped = false;
    bool isDragged = false;
    bool isMoving = false;
    engine::Vector3 defaultPosition;
    float speed = 6;  // fraction of the way home per second
    engine::Vector3 offsetToMouse;
    float zDistanceToCamera = 0;
    float clampWidth = 0, clampHeight = 0;  // screen pixels
    int sortingOrder = 0;
    engine::Vector3 defaultSize, dragSize;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerUp(engine::PointerEvent& event) override;
    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;

    // The resting place for an object at world `position`: its screen column kept within the side
    // margins, y and z as they are.
    static engine::Vector3 RestingPlace(engine::Vector3 position);

private:
    void LetGo();
    void SetSortingOrder(int order);
    void SetColliderEnabled(bool value);
};

}  // namespace game
