/*
 * Maps between pixels, world and clip space for an orthographic view, and keeps the camera listed
 * in RenderWorld while it is enabled. main() picks from that list, so it cannot find a disabled
 * camera. The conversions and ViewProjection share the same half extents, and must change together
 * or picking would drift from what is drawn.
 */
#include "engine/render/Camera.h"

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"

namespace engine {

Camera* Camera::main() {
    World* world = World::current();
    if (!world) return nullptr;
    RenderWorld* render = world->FindService<RenderWorld>();
    if (!render || render->cameras.empty()) return nullptr;
    for (Camera* c : render->cameras)
        if (c->CompareTag("MainCamera")) return c;
    return render->cameras.front();
}

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * aspect();
    // Pixels become -1 to 1 across the view, then world units: x = 150 of 200 gives 0.5, half of
    // halfW right of the centre.
    const Vector3 local{(screen.x / static_cast<float>(pixelWidth()) * 2 - 1) * halfW,
                        (screen.y / static_cast<float>(pixelHeight()) * 2 - 1) * halfH, screen.z};
    return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * aspect();
    const Vector3 local = transform()->rotation().Inverse() * (world - transform()->position());
    return {(local.x / halfW + 1) * 0.5f * static_cast<float>(pixelWidth()),
            (local.y / halfH + 1) * 0.5f * static_cast<float>(pixelHeight()), local.z};
}

Matrix4x4 Camera::ViewProjection() const {
    // Scale is fixed at one, so scaling the camera's object does not zoom the view; the point
    // conversions ignore scale as well.
    const Matrix4x4 view = Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one()).InverseAffine();
    Matrix4x4 projection;
    // With size 5 and aspect 2, x is divided by 10, so a point 10 units right lands on the edge at
    // 1.
    projection.m[0] = 1 / (orthographicSize * aspect());
    projection.m[5] = 1 / orthographicSize;
    projection.m[10] = 0;
    return projection * view;
}

void Camera::Render() { Renderer::Get().RenderCamera(*this); }

void Camera::OnEnable() {
    RenderWorld::Get().Add(this);
}

void Camera::OnDisable() { RenderWorld::Get().Remove(this); }

void Camera::Describe(Json& out) const {
    out["camera"] = {{"orthographicSize", orthographicSize},
                     {"backgroundColor", {backgroundColor.r, backgroundColor.g, backgroundColor.b, backgroundColor.a}}};
}

}  // namespace engine
