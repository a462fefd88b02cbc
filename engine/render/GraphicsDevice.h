#pragma once
// The OpenGL ES 3.0 side of rendering: one shader, one streamed vertex buffer, textures uploaded
// when their pixels changed, render targets, stencil states and read-back. Made by whoever owns
// the GL context (the application's window or off-screen context) once the context is current;
// while none exists, textures stay CPU-only and nothing is drawn.
#include "engine/core/Math.h"
#include "engine/render/SpriteBatcher.h"

#include <cstdint>
#include <string>

namespace engine {

class RenderTexture;
class Texture2D;

class GraphicsDevice {
public:
    // Needs a current GLES 3 context; check ok() afterwards.
    GraphicsDevice();
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    static GraphicsDevice* current() { return instance; }
    bool ok() const { return error.empty(); }
    const std::string& failure() const { return error; }

    // Where the logical screen lies in the default framebuffer (letterboxing), in its pixels.
    void SetScreenViewport(int x, int y, int width, int height, int framebufferWidth, int framebufferHeight);
    int screenWidth() const { return screen.width; }
    int screenHeight() const { return screen.height; }

    // Binds a render texture, or the screen when null, and its viewport.
    void BindTarget(RenderTexture* target);
    void Clear(Color color, bool clearColor);
    // Clears the whole default framebuffer, bars included.
    void ClearFramebuffer(Color color);
    // Draws the sink's commands with `viewProjection`; returns the draw calls issued.
    int Draw(const QuadSink& sink, const Matrix4x4& viewProjection);

    void Upload(Texture2D& texture);
    void ReleaseTexture(Texture2D& texture);
    void ReleaseTarget(RenderTexture& target);
    // Reads (x, y, w, h) of the active target (RenderTexture::active, else the screen) into `dest`,
    // a bottom-up image `destStride` pixels wide, at (destX, destY).
    bool ReadPixels(int x, int y, int w, int h, Color32* dest, int destStride, int destX, int destY);
    // Waits until the GPU has finished every command (benchmarks, before reading the clock).
    void Finish();

private:
    struct Viewport {
        int x = 0, y = 0, width = 1, height = 1;
    };
    void Bind(const Texture2D* texture);
    void ApplyStencil(const DrawState& state);
    void EnsureTarget(RenderTexture& target);
    void EnsureIndices(uint32_t quads);

    static inline GraphicsDevice* instance = nullptr;
    static inline uint64_t nextDeviceId = 1;
    uint64_t id;
    std::string error;
    unsigned program = 0, vertexArray = 0, vertexBuffer = 0, indexBuffer = 0, whiteTexture = 0;
    int viewProjectionLocation = -1, alphaCutoffLocation = -1;
    uint32_t indexCapacityQuads = 0;
    Viewport screen;
    int framebufferWidth = 1, framebufferHeight = 1;
    Viewport targetViewport;  // of the bound target, in its pixels
    float scissorScale = 1;
    RenderTexture* boundTarget = nullptr;
};

}  // namespace engine
