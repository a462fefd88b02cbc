#pragma once
// The frame's drawing: every enabled camera draws the world (in camera depth order), then the
// overlays (UI canvases) draw screen-space quads on top, in overlay order.
//
// A canvas registers itself as an OverlayLayer while enabled and, each frame, fills the draw list in
// hierarchy order:
//
//   void Canvas::OnEnable() { Renderer::Get().AddOverlay(this); }
//   void Canvas::OnDisable() { Renderer::Get().RemoveOverlay(this); }
//   void Canvas::DrawOverlay(OverlayDrawList& list) { list.Draw(image.texture, rect, uv, colour); ... }
//
// Glyph and other CPU-made textures are plain Texture2D objects: Texture2D::Create(w, h, pixels),
// then Apply() after changing pixels; they upload the first time they are drawn.
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/render/SpriteBatcher.h"
#include "engine/render/Texture2D.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class GraphicsDevice;
class RenderWorld;

// A textured quad on screen. Corners in pixels of the logical screen (origin bottom-left), in the
// order bottom-left, bottom-right, top-right, top-left, so rotated and scaled quads need no extra
// fields. `uv` is normalised with (x, y) at the bottom-left texel corner.
struct ScreenQuad {
    std::array<Vector2, 4> corners;
    Rect uv{0, 0, 1, 1};
    Color color = Color::white();
    const Texture2D* texture = nullptr;  // null draws plain colour

    static ScreenQuad FromRect(const Texture2D* texture, Rect screenRect, Rect uv, Color color);
};

// Filled by overlays during the render phase; the renderer batches it like world sprites.
class OverlayDrawList {
public:
    void Draw(const ScreenQuad& quad);
    void Draw(const Texture2D* texture, Rect screenRect, Rect uv = {0, 0, 1, 1}, Color color = Color::white()) {
        Draw(ScreenQuad::FromRect(texture, screenRect, uv, color));
    }
    // Until the matching PopClipRect, quads are cut to `screenRect` intersected with enclosing clips.
    void PushClipRect(Rect screenRect);
    void PopClipRect();
    // Until the matching PopMask, quads show only where `shape`'s texels have alpha above
    // `alphaCutoff`, intersected with enclosing masks (stencil; nesting up to 255 deep).
    void PushMask(const ScreenQuad& shape, float alphaCutoff = 0.01f);
    void PopMask();

    // Read by the renderer.
    struct Command {
        enum class Kind { Quad, PushMask, PopMask } kind;
        ScreenQuad quad;
        float alphaCutoff;
        Rect clip;  // width < 0: no clip
    };
    const std::vector<Command>& commands() const { return commands_; }
    // Adds commands taken from an earlier frame's list (their clips as they were then).
    void Append(const std::vector<Command>& earlier) { commands_.insert(commands_.end(), earlier.begin(), earlier.end()); }
    void Clear();

private:
    std::vector<Command> commands_;
    std::vector<Rect> clips;
    std::vector<Command> masks;  // open PushMask commands
};

class OverlayLayer {
public:
    virtual ~OverlayLayer() = default;
    // Lower orders draw first; equal orders in the order they were added.
    virtual int OverlayOrder() const { return 0; }
    virtual void DrawOverlay(OverlayDrawList& list) = 0;
    // True when DrawOverlay would add just what it added the last time; when every layer says so,
    // the renderer draws last frame's overlay quads again without asking them.
    virtual bool OverlayUnchanged() const { return false; }
};

class Renderer : public WorldService {
public:
    Renderer();
    ~Renderer() override;

    // The current world's renderer.
    static Renderer& Get();

    // The colour of the bars beside (or above and below) the 9:16 screen until a frame's drawing
    // fills them from the screen's edges (GraphicsDevice::FillBarsFromEdges); the game sets its own.
    Color barColour = Color::black();

    void AddOverlay(OverlayLayer* layer);
    void RemoveOverlay(OverlayLayer* layer);

    // Draws one frame to the screen target; the application calls this in the render phase. Without
    // a graphics device it draws nothing.
    void RenderFrame();
    // Draws one camera into its target now (Camera::Render).
    void RenderCamera(Camera& camera);

    // Draw calls and quads of the last frame (for tests and benchmarks).
    struct Stats {
        int drawCalls = 0;
        int quads = 0;
        bool overlaysBatched = false;  // the overlays' quads were gathered and batched anew
    };
    const Stats& lastFrameStats() const { return stats; }

private:
    struct OverlayEntry {
        OverlayLayer* layer;
        uint64_t added;
    };
    // Each camera keeps its own batcher and vertices, so a steady camera's batch (and the GPU's
    // copy of it) stays as it is from frame to frame.
    struct CameraBatch {
        const Camera* camera;
        int cameraId;
        SpriteBatcher batcher;
        QuadSink sink;
    };
    CameraBatch& BatchFor(const Camera& camera);
    void DrawCamera(Camera& camera, RenderWorld& world, GraphicsDevice& device);
    void DrawOverlays(GraphicsDevice& device);
    // Asks every overlay for its quads and batches them into overlaySink.
    void BatchOverlays();

    std::vector<OverlayEntry> overlays;
    std::vector<OverlayLayer*> overlaysDrawn;  // the layers overlaySink holds, in order
    std::vector<Camera*> cameraOrder;
    std::vector<std::unique_ptr<CameraBatch>> cameraBatches;
    QuadSink overlaySink;
    QuadSink overlayScratch;  // this frame's overlay quads, until compared with last frame's
    uint64_t nextOverlay = 1;
    OverlayDrawList drawList;
    Stats stats;
};

}  // namespace engine
