/*
 * Draws a frame: the cameras in order of depth, then the overlay layers in screen pixels, then the
 * bars around the screen. Each camera has its own batch, whose sink is rebuilt and drawn by
 * DrawCamera. Overlay layers record quads, clips and masks into one shared OverlayDrawList, which
 * BatchOverlays turns into a sink with stencil states. That sink is kept between frames, so layers
 * that report no change are neither asked to draw nor batched again.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderWorld.h"

#include <algorithm>

namespace engine {
namespace {

// Rectangles that don't meet give a size of 0, not a negative one, which would read as NO_CLIP:
// spans 0–10 and 20–30 give x0 = 20, x1 = 10 and width 0.
Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// A negative width means no clip at all; a width of 0 is a real clip that lets nothing through.
constexpr Rect NO_CLIP{0, 0, -1, -1};

}  // namespace

ScreenQuad ScreenQuad::FromRect(const Texture2D* texture, Rect r, Rect uv, Color color) {
    ScreenQuad q;
    q.corners = {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y}, Vector2{r.x + r.width, r.y + r.height}, Vector2{r.x, r.y + r.height}};
    q.uv = uv;
    q.color = color;
    q.texture = texture;
    return q;
}

void OverlayDrawList::Draw(const ScreenQuad& quad) {
    const Rect clip = clips.empty() ? NO_CLIP : clips.back();
    if (clip.width >= 0) {
        // Wholly outside the clip (the rows of a long scroll list): nothing to draw or upload.
        float x0 = quad.corners[0].x, x1 = x0, y0 = quad.corners[0].y, y1 = y0;
        // The corners need not form an upright rectangle, so the test uses the box around all
        // four.
        for (const Vector2& c : quad.corners) x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
        // Touching edges count as outside: with a clip from 0 to 100, a quad starting at x = 100
        // is skipped.
        if (x1 <= clip.x || x0 >= clip.x + clip.width || y1 <= clip.y || y0 >= clip.y + clip.height) return;
    }
    commands_.push_back({Command::Kind::Quad, quad, -1, clip});
}

// Each entry is already cut to the ones below it, so the top of the stack alone is the clip in
// force.
void OverlayDrawList::PushClipRect(Rect r) { clips.push_back(clips.empty() ? r : Intersect(clips.back(), r)); }

void OverlayDrawList::PopClipRect() {
    if (!clips.empty()) clips.pop_back();
}

// Unlike Draw, this keeps a shape that lies outside the clip: the mask must still count, or the
// quads under it would be drawn unmasked.
void OverlayDrawList::PushMask(const ScreenQuad& shape, float alphaCutoff) {
    commands_.push_back({Command::Kind::PushMask, shape, alphaCutoff, clips.empty() ? NO_CLIP : clips.back()});
    masks.push_back(commands_.back());
}

// The shape is drawn again to take its stencil back out.
void OverlayDrawList::PopMask() {
    if (masks.empty()) return;
    // The copy keeps the clip and cutoff of the push, even if the clip stack has changed since, so
    // the same pixels are taken out as were put in.
    Command pop = masks.back();
    pop.kind = Command::Kind::PopMask;
    commands_.push_back(pop);
    masks.pop_back();
}

void OverlayDrawList::Clear() {
    commands_.clear();
    clips.clear();
    masks.clear();
}

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

Renderer& Renderer::Get() { return World::current()->Service<Renderer>(); }

// Removing first keeps a layer from being listed twice; adding it again moves it behind layers of
// the same order.
void Renderer::AddOverlay(OverlayLayer* layer) {
    RemoveOverlay(layer);
    overlays.push_back({layer, nextOverlay++});
}

void Renderer::RemoveOverlay(OverlayLayer* layer) {
    std::erase_if(overlays, [&](const OverlayEntry& e) { return e.layer == layer; });
}

// Both address and id must match, since a new camera may get the address of a destroyed one. The
// batches are held by pointer, so the returned reference survives growth of the list.
Renderer::CameraBatch& Renderer::BatchFor(const Camera& camera) {
    for (auto& batch : cameraBatches)
        if (batch->camera == &camera && batch->cameraId == camera.GetInstanceID()) return *batch;
    cameraBatches.push_back(std::make_unique<CameraBatch>(CameraBatch{&camera, camera.GetInstanceID(), {}, {}}));
    return *cameraBatches.back();
}

void Renderer::RenderCamera(Camera& camera) {
    if (GraphicsDevice* device = GraphicsDevice::current()) DrawCamera(camera, RenderWorld::Get(), *device);
}

void Renderer::DrawCamera(Camera& camera, RenderWorld& world, GraphicsDevice& device) {
    CameraBatch& batch = BatchFor(camera);
    // Build comes before Clear because only the filled sink tells whether the stencil is needed.
    batch.batcher.Build(camera, world, batch.sink);
    device.BindTarget(camera.targetTexture.get());
    device.Clear(camera.backgroundColor, camera.clearColor, batch.sink.UsesStencil());
    stats.drawCalls += device.Draw(batch.sink, camera.ViewProjection());
    stats.quads += static_cast<int>(batch.sink.quadCount());
}

void Renderer::RenderFrame() {
    stats = {};
    GraphicsDevice* device = GraphicsDevice::current();
    if (!device) return;
    device->ClearFramebuffer(barColour);

    // One lookup of the world's service a frame.
    RenderWorld& world = RenderWorld::Get();
    world.CloseHoles();
    // Sorting a copy leaves the world's list in registration order, which decides between cameras
    // of equal depth.
    cameraOrder = world.cameras;
    // Batches of cameras that are gone (or were drawn once by Camera::Render while disabled) go.
    std::erase_if(cameraBatches, [&](const std::unique_ptr<CameraBatch>& batch) {
        // `batch->camera` may point to a destroyed camera, so it is only compared; the id is read
        // from the registered one.
        return std::none_of(cameraOrder.begin(), cameraOrder.end(), [&](const Camera* c) {
            return c == batch->camera && c->GetInstanceID() == batch->cameraId;
        });
    });
    std::stable_sort(cameraOrder.begin(), cameraOrder.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (Camera* camera : cameraOrder) DrawCamera(*camera, world, *device);
    DrawOverlays(*device);
    device->FillBarsFromEdges();
}

void Renderer::DrawOverlays(GraphicsDevice& device) {
    // The last camera may have left its render texture bound.
    device.BindTarget(nullptr);
    if (overlays.empty()) return;
    std::stable_sort(overlays.begin(), overlays.end(), [](const OverlayEntry& a, const OverlayEntry& b) {
        const int oa = a.layer->OverlayOrder(), ob = b.layer->OverlayOrder();
        return oa != ob ? oa < ob : a.added < b.added;
    });
    // The pointers are compared before OverlayUnchanged is called, and the comparison stops at the
    // first difference, so later layers may not be asked in that frame.
    const bool unchanged = overlays.size() == overlaysDrawn.size() &&
                           std::equal(overlays.begin(), overlays.end(), overlaysDrawn.begin(), [](const OverlayEntry& e, const OverlayLayer* l) {
                               return e.layer == l && l->OverlayUnchanged();
                           });
    if (!unchanged) BatchOverlays();
    // Overlay masks start from zero; without any, the stencil is neither read nor cleared.
    if (overlaySink.UsesStencil()) device.Clear(Color::clear(), false, true);
    const float w = static_cast<float>(device.screenWidth()), h = static_cast<float>(device.screenHeight());
    const Matrix4x4 pixels = Matrix4x4::Ortho(0, w, 0, h, -1, 1);
    stats.drawCalls += device.Draw(overlaySink, pixels);
    stats.quads += static_cast<int>(overlaySink.quadCount());
}

void Renderer::BatchOverlays() {
    stats.overlaysBatched = true;
    drawList.Clear();
    overlaysDrawn.clear();
    // The layers share one list, so a clip or mask that a layer leaves pushed also applies to the
    // layers after it.
    for (const OverlayEntry& e : overlays) {
        e.layer->DrawOverlay(drawList);
        overlaysDrawn.push_back(e.layer);
    }

    QuadSink& sink = overlayScratch;
    sink.Clear();
    // `depth` is the number of masks open at this point. A push at 0 uses reference 0 and raises
    // it to 1, quads inside then test for 1, a nested push makes it 2, and its pop uses reference
    // 2 before going back to 1.
    int depth = 0;
    for (const auto& c : drawList.commands()) {
        const ScreenQuad& q = c.quad;
        const Vector2 corners[4] = {q.corners[0], q.corners[1], q.corners[2], q.corners[3]};
        switch (c.kind) {
            case OverlayDrawList::Command::Kind::Quad:
                // A cutoff of −1 discards no texel, as alpha is never that low.
                sink.SetState(depth > 0 ? StencilOp::Equal : StencilOp::None, static_cast<uint8_t>(depth), -1, c.clip);
                sink.AddQuad(q.texture, corners, q.uv, Color32::From(q.color));
                break;
            case OverlayDrawList::Command::Kind::PushMask:
                sink.SetState(StencilOp::AddIfEqual, static_cast<uint8_t>(depth), c.alphaCutoff, c.clip);
                // Push and pop both draw the shape in white, ignoring its own colour, so a tint
                // cannot change which texels pass the cutoff.
                sink.AddQuad(q.texture, corners, q.uv, Color32{255, 255, 255, 255});
                depth = std::min(depth + 1, 255);
                break;
            case OverlayDrawList::Command::Kind::PopMask:
                if (depth == 0) break;
                sink.SetState(StencilOp::RemoveIfEqual, static_cast<uint8_t>(depth), c.alphaCutoff, c.clip);
                sink.AddQuad(q.texture, corners, q.uv, Color32{255, 255, 255, 255});
                --depth;
                break;
        }
    }
    // The same quads as last frame keep last frame's sink, whose vertices the GPU already has.
    if (!overlaySink.SameQuadsAs(sink)) std::swap(overlaySink, sink);
}

}  // namespace engine
