/*
 * Keeps a render target at least 1 × 1 and, on destruction, hands its GPU objects back to the
 * current device.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/GraphicsDevice.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {}

RenderTexture::~RenderTexture() {
    // `active` doesn't own its target and would dangle if left set.
    if (active == this) active = nullptr;
    if (framebuffer)
        if (GraphicsDevice* device = GraphicsDevice::current()) device->ReleaseTarget(*this);
}

}  // namespace engine
