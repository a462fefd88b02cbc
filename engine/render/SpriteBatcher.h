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
    void Clear();

    std::vector<SpriteVertex> vertices;  // four per quad
    std::vector<DrawCommand> commands;

private:
    DrawCommand& CommandFor(const Texture2D* texture);
    DrawState pending;
};

class SpriteBatcher {
public:
    // Fills `out` with what `camera` draws of `world`.
    void Build(const Camera& camera, const RenderWorld& world, QuadSink& out);

private:
    struct Item {
        uint64_t primary;    // layer, order, range-edge phase
        uint64_t secondary;  // farther z first, then creation
        uint32_t index;      // into the renderers or masks
        uint8_t kind;        // renderer, mask enters, mask leaves
        bool operator<(const Item& o) const {
            return primary != o.primary ? primary < o.primary : secondary < o.secondary;
        }
    };
    std::vector<Item> items;
    std::vector<Matrix4x4> matrices;  // world matrix of each renderer, by renderer index
};

}  // namespace engine
