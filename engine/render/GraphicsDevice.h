#pragma once
// The OpenGL ES 3.0 side of rendering: one shader (with twins for untinted runs and mask shapes), a
// few vertex buffers that keep the batches they were given, textures uploaded when their pixels
// changed, render targets, stencil states and read-back. Made by whoever owns the GL context (the
// application's window or off-screen context) once the context is current; while none exists,
// textures stay CPU-only and nothing is drawn.
#include "engine/core/Math.h"
#include "engine/render/SpriteBatcher.h"

#include <array>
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
    // Off-screen runs: the screen is a framebuffer of the device's own, `width` × `height`, colour
    // only until a frame first needs a stencil, so the context needs no surface of that size nor
    // any depth or stencil buffer of its own. Sets the screen viewport to all of it.
    void UseOwnScreen(int width, int height);
    int screenWidth() const { return screen.width; }
    int screenHeight() const { return screen.height; }

    // Binds a render texture, or the screen when null, and its viewport.
    void BindTarget(RenderTexture* target);
    // Clears the bound target's viewport: its colour when `clearColor`, its stencil when
    // `clearStencil` (draws that test or write the stencil must come after such a clear).
    void Clear(Color color, bool clearColor, bool clearStencil = true);
    // Clears the whole screen framebuffer, bars included; a frame begins with it.
    void ClearFramebuffer(Color color);
    // Fills the screen framebuffer outside the screen viewport (the bars beside, or above and
    // below, the 9:16 screen) with the screen's own edge, blurred along it, so the picture seems
    // to go on into the side space. Call once the frame is drawn; nothing to do where the screen
    // fills the framebuffer.
    void FillBarsFromEdges();
    // Draws the sink's commands with `viewProjection`; returns the draw calls issued. A sink drawn
    // again with the same version is not uploaded again.
    int Draw(const QuadSink& sink, const Matrix4x4& viewProjection);

    // With `changed`, only that rectangle differs from the version before, if that one is on the GPU.
    void Upload(Texture2D& texture, const RectInt* changed = nullptr);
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
    struct Program {
        unsigned handle = 0;
        int viewProjectionLocation = -1, alphaCutoffLocation = -1;
        float alphaCutoff = -2;  // as last set; no command asks for −2
        Matrix4x4 viewProjection;  // as last set, once `viewProjectionSet`
        bool viewProjectionSet = false;
    };
    // The context's state as this device last set it, so that draws set only what differs: each
    // change costs the driver a validation at the next draw. Only this device touches the context.
    struct GlState {
        unsigned program = 0, vertexArray = 0;
        bool blend = true, colorWrites = true, scissor = false;
        int scissorBox[4] = {0, 0, 0, 0};
        bool stencilKnown = false;  // `stencil` and `stencilRef` are what the context has
        StencilOp stencil = StencilOp::None;
        uint8_t stencilRef = 0;
    };
    // A vertex buffer with its own vertex array, holding the sink version it was last filled with.
    struct VertexBuffer {
        unsigned buffer = 0, vertexArray = 0;
        size_t capacityBytes = 0;
        uint64_t sinkVersion = 0;
        uint64_t lastUse = 0;
    };
    bool MakeProgram(Program& program, const char* vertexSource, const char* fragmentSource);
    // Binds the texture; true when its texels are all opaque, as last uploaded.
    bool Bind(const Texture2D* texture);
    void ApplyStencil(const DrawState& state);
    void UseProgram(const Program& program);
    void SetBlend(bool on);
    void SetColorWrites(bool on);
    // No scissor when `box` is null; else the box in the target's pixels.
    void SetScissor(const int* box);
    void EnsureTarget(RenderTexture& target);
    void EnsureIndices(uint32_t quads);
    void EnsureScreenStencil();
    VertexBuffer& BufferFor(const QuadSink& sink);
    // Decodes, side by side, the PNGs of the sink's textures that the GPU does not have yet (the
    // first frame of a screen): its draws then find their pixels ready.
    void DecodeAhead(const QuadSink& sink);
    unsigned ScreenFramebuffer() const { return ownScreen.framebuffer; }

    static inline GraphicsDevice* instance = nullptr;
    static inline uint64_t nextDeviceId = 1;
    uint64_t id;
    std::string error;
    // Untinted for runs of white vertex colours; cutoff discards texels at or below the command's
    // alpha cutoff (mask shapes).
    Program plain, untinted, cutoff;
    GlState gl;
    unsigned indexBuffer = 0, whiteTexture = 0;
    std::array<VertexBuffer, 4> vertexBuffers;
    uint64_t draws = 0;
    uint32_t indexCapacityQuads = 0;
    Viewport screen;
    int framebufferWidth = 1, framebufferHeight = 1;
    Viewport targetViewport;  // of the bound target, in its pixels
    RenderTexture* boundTarget = nullptr;
    // The screen's edges copied for the bars (left, right, bottom, top), each with its mipmaps.
    struct EdgeCopy {
        unsigned texture = 0;
        int width = 0, height = 0;
    };
    std::array<EdgeCopy, 4> edges;
    unsigned barVertexArray = 0, barBuffer = 0;
    uint64_t barFrames = 0;  // frames whose bars were filled
    // The screen of an off-screen run; framebuffer 0 (the context's own) otherwise.
    struct OwnScreen {
        unsigned framebuffer = 0, colorBuffer = 0, stencilBuffer = 0;
        bool stencilAttached = false;
        bool stencilUsed = false;  // in the frame under way
    } ownScreen;
};

}  // namespace engine
