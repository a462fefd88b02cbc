/*
 * Lets an object be dragged by pointer and glides it home once let go, unless isDropped is set.
 * Awake fixes the home place and the screen margins, and Start the two sizes. A drag's beginning
 * measures the depth and grab offset that each later move relies on; letting go sets isMoving,
 * which Update works off frame by frame.
 */
#include "game/design/Drag.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// A press counts when it is the first touch beginning, or, without touches, the mouse button going down.
bool PressJustBegan() {
    if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
    return engine::Input::GetMouseButtonDown(0);
}

engine::Vector3 ScreenToWorld(engine::Vector2 screen, float depth) {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, depth}) : engine::Vector3{screen.x, screen.y, depth};
}

}  // namespace

// Pulls only x inside the side margins, by way of screen pixels; y and z come back unchanged.
// Without a camera the position stays as given.
engine::Vector3 Drag::RestingPlace(engine::Vector3 position) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return position;
    const int width = engine::Screen::width();
    // Integer division drops the remainder: a width of 1080 gives 10 pixels per percent.
    const float margin = static_cast<float>(width / 100 * REST_MARGIN_PERCENT);
    const engine::Vector3 screen = camera->WorldToScreenPoint(position);
    const float column = std::clamp(screen.x, margin, std::max(margin, static_cast<float>(width) - margin));
    return {camera->ScreenToWorldPoint({column, screen.y, screen.z}).x, position.y, position.z};
}

void Drag::Awake() {
    clampWidth = static_cast<float>(engine::Screen::width() / 100 * DRAG_MARGIN_PERCENT);
    clampHeight = static_cast<float>(engine::Screen::height() / 100 * DRAG_MARGIN_PERCENT);
    defaultPosition = RestingPlace(transform()->position());
    transform()->SetPosition(defaultPosition);
}

void Drag::Start() {
    sortingOrder = 1;
    defaultSize = transform()->localScale();
    const float s = defaultSize.x;
    // A scale of 1.5 grows to 1.8, while anything below 1, such as 0.5, grows to exactly 1.
    const float grown = s >= 1 ? 1.2f * s : 1.0f;
    dragSize = {grown, grown, 1};
}

void Drag::SetSortingOrder(int order) {
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->sortingOrder = order;
}

void Drag::SetColliderEnabled(bool value) {
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(value);
}

void Drag::OnPointerDown(engine::PointerEvent&) {
    if (!PressJustBegan()) return;
    // Only the renderer's order is raised; the field keeps its value, so repeated presses don't
    // climb and LetGo can put the old order back.
    SetSortingOrder(sortingOrder + 1);
    transform()->SetLocalScale(dragSize);
    isDragged = true;
}

void Drag::OnBeginDrag(engine::PointerEvent& event) {
    if (isDropped) return;
    engine::Camera* camera = engine::Camera::main();
    const float cameraZ = camera ? camera->transform()->position().z : 0;
    zDistanceToCamera = std::abs(transform()->position().z - cameraZ);
    // Keeping this offset stops the object's centre from jumping to the pointer.
    offsetToMouse = transform()->position() - ScreenToWorld(event.position, zDistanceToCamera);
}

void Drag::OnDrag(engine::PointerEvent& event) {
    if (isDropped) return;
    isDragged = true;
    if (engine::Input::touchCount() > 1) return;
    const float width = static_cast<float>(engine::Screen::width()), height = static_cast<float>(engine::Screen::height());
    // The inner max keeps each upper bound from falling below its lower one, which std::clamp
    // forbids. With clampHeight 100 and height 2000, y stays within 200 to 1880.
    const engine::Vector2 inside{std::clamp(event.position.x, clampWidth, std::max(clampWidth, width - clampWidth)),
                                 std::clamp(event.position.y, 2 * clampHeight, std::max(2 * clampHeight, height - 1.2f * clampHeight))};
    transform()->SetPosition(ScreenToWorld(inside, zDistanceToCamera) + offsetToMouse);
    SetColliderEnabled(false);
}

void Drag::OnPointerUp(engine::PointerEvent&) { LetGo(); }
void Drag::OnEndDrag(engine::PointerEvent&) { LetGo(); }

void Drag::LetGo() {
    isDragged = false;
    // A dropped object stays where it is, with the size, order and collider state the drag left.
    if (isDropped) return;
    isMoving = true;
    offsetToMouse = {};
    SetSortingOrder(sortingOrder);
    transform()->SetLocalScale(defaultSize);
    SetColliderEnabled(true);
}

void Drag::Update() {
    if (!isMoving) return;
    if (isDropped) {
        isMoving = false;
        return;
    }
    const engine::Vector3 position = transform()->position();
    const engine::Vector3 toHome = defaultPosition - position;
    // Each step covers a share of what remains, so arrival is judged by nearness.
    if (toHome.x * toHome.x + toHome.y * toHome.y + toHome.z * toHome.z < ARRIVED_SQUARED_DISTANCE) {
        isMoving = false;
        return;
    }
    // At most the whole way in one frame, so a long frame never overshoots.
    const float step = std::min(1.0f, speed * engine::Time::deltaTime());
    transform()->SetPosition(position + toHome * step);
}

}  // namespace game
