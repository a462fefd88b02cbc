/*
 * Drifts a row of background pieces by moving their parent, and keeps the row endless by moving
 * one end piece to the other end. Start collects the direct children that have a renderer and
 * orders them by x; Update relies on that order, taking the front of the list as the leftmost
 * piece and the back as the rightmost. At most one piece is moved per frame.
 */
#include "game/effects/Parallax.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RendererComponent.h"

#include <algorithm>

namespace game {
namespace {

// A piece's box in the world (its renderer's bounds, scaled and placed; rotation ignored).
bool WorldBounds(engine::Transform* piece, engine::Bounds& out) {
    auto* renderer = piece->gameObject()->GetComponent<engine::RendererComponent>();
    engine::Vector2 center, size;
    if (!renderer || !renderer->GetLocalBounds(center, size)) return false;
    const engine::Vector3 scale = piece->lossyScale(), at = piece->TransformPoint({center.x, center.y, 0});
    // abs keeps the box valid for mirrored pieces: width 4 at scale -1.5 gives a half width of 3.
    const engine::Vector2 half{std::abs(size.x * scale.x) / 2, std::abs(size.y * scale.y) / 2};
    out = {{at.x - half.x, at.y - half.y}, {at.x + half.x, at.y + half.y}};
    return true;
}

float Width(engine::Transform* piece) {
    engine::Bounds box;
    return WorldBounds(piece, box) ? box.size().x : 0;
}

bool Visible(engine::Transform* piece, const engine::Camera& camera) {
    engine::Bounds box;
    // An inactive piece, or one without bounds, counts as out of view.
    if (!piece->gameObject()->activeInHierarchy() || !WorldBounds(piece, box)) return false;
    const engine::Vector3 eye = camera.transform()->position();
    const float halfHeight = camera.orthographicSize, halfWidth = halfHeight * camera.aspect();
    return box.Intersects({{eye.x - halfWidth, eye.y - halfHeight}, {eye.x + halfWidth, eye.y + halfHeight}});
}

}  // namespace

void Parallax::SortByX() {
    // Null references go first, since the comparison below dereferences both pieces.
    std::erase_if(backgroundPart, [](const engine::Ref<engine::Transform>& piece) { return !piece; });
    std::stable_sort(backgroundPart.begin(), backgroundPart.end(),
                     [](const auto& a, const auto& b) { return a->position().x < b->position().x; });
}

void Parallax::Start() {
    backgroundPart.clear();
    for (int i = 0; i < transform()->childCount(); ++i) {
        engine::Transform* child = transform()->GetChild(i);
        if (child->gameObject()->GetComponent<engine::RendererComponent>()) backgroundPart.emplace_back(child);
    }
    SortByX();
    // Read once: a later change to direction alters the drift but not the side on which pieces are
    // recycled.
    moveDirection = direction.x;
}

void Parallax::Update() {
    const float dt = engine::Time::deltaTime();
    transform()->Translate({speed.x * direction.x * dt, speed.y * direction.y * dt, 0});
    engine::Camera* camera = engine::Camera::main();
    std::erase_if(backgroundPart, [](const engine::Ref<engine::Transform>& piece) { return !piece; });
    if (!camera || backgroundPart.empty()) return;
    const float eyeX = camera->transform()->position().x;
    engine::Transform* first = backgroundPart.front().get();
    engine::Transform* last = backgroundPart.back().get();
    if (moveDirection < 0) {
        // With checkChildNo outside the list the row still drifts, but no piece is recycled.
        if (checkChildNo < 0 || checkChildNo >= static_cast<int>(backgroundPart.size())) return;
        engine::Transform* check = backgroundPart[static_cast<size_t>(checkChildNo)].get();
        // Being out of view is not enough, as a piece still waiting on the right is too; it must
        // also lie left of the camera.
        if (check->position().x < eyeX && !Visible(check, *camera)) {
            const engine::Vector3 at = first->position();
            // With pieces 20 wide at 0, 20 and 40, the first goes to 40 + 20 = 60. The row stays
            // gapless when the pieces share one width and pivot.
            first->SetPosition({last->position().x + Width(last), at.y, at.z});
            // The moved piece is now the rightmost, so rotating it to the back restores the order
            // without a sort.
            std::rotate(backgroundPart.begin(), backgroundPart.begin() + 1, backgroundPart.end());
        }
    } else if (last->position().x > eyeX && !Visible(last, *camera)) {
        const engine::Vector3 at = last->position();
        last->SetPosition({first->position().x - Width(first), at.y, at.z});
        SortByX();
    }
}

}  // namespace game
