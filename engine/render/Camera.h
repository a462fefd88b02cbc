#pragma once
// An orthographic camera looking along +z from its transform: `orthographicSize` is half the
// visible height in world units. It draws into the screen, or into `targetTexture` when set.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTexture.h"

#include <cstdint>

namespace engine {

class Camera : public Behaviour {
public:
    Camera() = default;
    Camera(const Camera& other) = default;
    ENGINE_CLONEABLE(Camera)

    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    bool clearColor = true;  // false: draw over what the target holds
    // Cameras draw in increasing depth; the screen's overlays come after all of them.
    float depth = 0;
    // Sorting layers this camera draws, one bit per layer index (bits past 63 always draw).
    uint64_t cullingMask = ~0ull;
    RenderTexturePtr targetTexture;

    // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

    // Screen pixels (origin bottom-left) with z = distance in front of the camera → world, and back.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // World → clip space (x, y in −1 … 1); z is flattened, since draw order comes from sorting.
    Matrix4x4 ViewProjection() const;
    bool DrawsLayer(int layerIndex) const { return layerIndex >= 64 || ((cullingMask >> layerIndex) & 1u) != 0; }

    // Draws this camera now (into its target), outside the frame's own rendering.
    void Render();

    void OnEnable() override;
    void OnDisable() override;
    void Describe(Json& out) const override;
};

}  // namespace engine
