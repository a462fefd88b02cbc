#pragma once
// An off-screen target of a fixed size (colour plus stencil). Cameras draw into it when it is
// their target; Texture2D::ReadPixels reads from `RenderTexture::active` (null: the screen).
#include <memory>

namespace engine {

class RenderTexture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    static inline RenderTexture* active = nullptr;

private:
    friend class GraphicsDevice;
    int width_;
    int height_;
    // GPU side, made by the graphics device on first use.
    uint64_t device = 0;
    unsigned framebuffer = 0;
    unsigned colorBuffer = 0;
    unsigned stencilBuffer = 0;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace engine
