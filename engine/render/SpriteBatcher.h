#pragma once
// Turns what a camera sees into vertices and a short list of draw commands: sorted by sorting
// layer, order in layer, mask range edges, farther z first, then creation; one command per run of
// the same texture and state. Pure CPU work, so it is measured and tested without a GPU. Buffers
// keep their capacity between frames: a steady scene allocates nothing per frame.
#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class RenderWorld;

struct SpriteVertex {
    float x, y;  // world units, or screen pixels for overlays
    float u, v;
    Color32 color;
};

// How a quad uses the stencil buffer.
enum class StencilOp : uint8_t {
    None,           // no test
    Inside,         // drawn where the stencil is at least 1 (inside a mask whose range covers it)
    Outside,        // drawn where the stencil is 0
    Add,            // mask shape: stencil + 1, no colour
    Remove,         // mask shape: stencil − 1, no colour
    Equal,          // overlay quad inside nested masks: drawn where the stencil equals `ref`
    AddIfEqual,     // overlay mask push: +1 where the stencil equals `ref`, no colour
    RemoveIfEqual,  // overlay mask pop: −1 where the stencil equals `ref`, no colour
};

struct DrawState {
    const Texture2D* texture = nullptr;
    StencilOp stencil = StencilOp::None;
    uint8_t ref = 0;
    float alphaCutoff = -1;  // texels at or below it are discarded (mask shapes)
    Rect scissor{0, 0, -1, -1};  // width < 0: none
    bool operator==(const DrawState&) const = default;
};

struct DrawCommand {
    DrawState state;
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
};

class QuadSink {
public:
    // State for the quads added after it.
    void SetState(StencilOp stencil, uint8_t ref = 0, float alphaCutoff = -1, Rect scissor = {0, 0, -1, -1});
    // The rectangle lo…hi in the local space of `m`; uv.width/height may be negative to mirror.
    void AddQuad(const Texture2D* texture, const Matrix4x4& m, Vector2 lo, Vector2 hi, Rect uv, Color32 color);
    // Corners already placed: bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const Texture2D* texture, const Vector2 (&corners)[4], Rect uv, Color32 color);
    // `count` quads made elsewhere, drawn with `state`.
    void AppendQuads(const DrawState& state, const SpriteVertex* quadVertices, uint32_t count);
    void Clear();
    uint32_t quadCount() const { return static_cast<uint32_t>(vertices.size() / 4); }

    std::vector<SpriteVertex> vertices;  // four per quad
    std::vector<DrawCommand> commands;

private:
    DrawCommand& CommandFor(const Texture2D* texture);
    DrawState pending;
    // The last command's state equals `pending` apart from the texture, so a quad of the same
    // texture joins it without comparing the whole state.
    bool pendingIsLast = false;
};

class Transform;

class SpriteBatcher {
public:
    // Fills `out` with what `camera` draws of `world`.
    void Build(const Camera& camera, const RenderWorld& world, QuadSink& out);

private:
    // One renderer or mask edge: its sort key and the quads it made in `gathered`.
    struct Item {
        uint64_t primary;    // layer, order, range-edge phase
        uint64_t secondary;  // farther z first, then creation (masks: their index)
        uint32_t firstQuad;
        uint32_t quadCount;
        uint32_t firstCommand;  // the command of `gathered` that holds firstQuad
        bool operator<(const Item& o) const {
            return primary != o.primary ? primary < o.primary : secondary < o.secondary;
        }
    };
    void Gather(const QuadSink& sink, uint64_t primary, uint64_t secondary, uint32_t firstQuad, uint32_t commandsBefore);
    // Whether last frame's draw order still sorts this frame's items; keys are unique, so then it
    // is the order. Sets `identity` when that order is the order of gathering.
    bool OrderStillHolds(bool& identity) const;

    // World matrices; a parent's is worked out once per build however many children it has.
    Matrix4x4 WorldMatrix(const Transform* t);
    Matrix4x4 ParentMatrix(const Transform* parent);
    struct CachedMatrix {
        const Transform* transform = nullptr;
        uint32_t build = 0;
        Matrix4x4 matrix;
    };
    CachedMatrix* FindCached(const Transform* t);
    void GrowCache();

    std::vector<Item> items;
    std::vector<uint32_t> order;  // items in draw order, kept between builds
    QuadSink gathered;            // quads in the order of gathering, when that is not the draw order
    std::vector<CachedMatrix> cache;
    uint32_t cacheUsed = 0;
    uint32_t build = 0;
};

}  // namespace engine
