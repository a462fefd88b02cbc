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
class Transform;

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
    bool opaqueColors = true;  // every vertex colour of its quads has alpha 255
    bool whiteColors = true;   // every vertex colour of its quads is opaque white
};

// The rectangle lo…hi placed by `m` (its x and y columns and origin; z is flattened) as four
// corners: bottom-left, bottom-right, top-right, top-left.
void PlaceQuad(const Matrix4x4& m, Vector2 lo, Vector2 hi, Rect uv, Color32 color, SpriteVertex (&out)[4]);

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
    // Whether any command tests or writes the stencil.
    bool UsesStencil() const;
    bool SameQuadsAs(const QuadSink& other) const;
    // Changes whenever the methods above change the contents, and is never the same for two
    // different contents of any two sinks: whoever keeps a copy of them (the GPU's vertex buffer)
    // knows it is still current. Editing `vertices` or `commands` directly is not seen.
    uint64_t version() const { return version_; }

    std::vector<SpriteVertex> vertices;  // four per quad
    std::vector<DrawCommand> commands;

private:
    DrawCommand& CommandFor(const Texture2D* texture);
    void Touch() { version_ = ++lastVersion; }
    DrawState pending;
    // The last command's state equals `pending` apart from the texture, so a quad of the same
    // texture joins it without comparing the whole state.
    bool pendingIsLast = false;
    uint64_t version_ = ++lastVersion;
    static inline uint64_t lastVersion = 0;
};

class Sprite;

// What the batcher last made a registered sprite renderer's quad from, kept by RenderWorld at the
// renderer's index, so a renderer whose fields and transform read the same as then costs a
// comparison per frame instead of a matrix and a quad. Read every build: kept small.
struct DrawRecord {
    enum class Kind : uint8_t {
        Unknown,  // nothing made yet
        Sprite,   // one quad (or none), kept while its inputs hold
        Dynamic,  // made anew by EmitQuads every build (particles)
    };
    // The transform's local pose and parent as last seen.
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    Pose pose;
    const Transform* parent = nullptr;
    const Sprite* sprite = nullptr;
    uint64_t spriteQuadVersion = 0;
    Color color;
    int layerIndex = 0;
    int sortingOrder = 0;
    StencilOp stencil = StencilOp::None;  // from the mask interaction
    Kind kind = Kind::Unknown;
    bool flipX = false, flipY = false;
    bool visible = false;
};

// The quad a DrawRecord stands for, placed in the world, with its sort keys; read when the batch
// is put together again.
struct PlacedQuad {
    uint64_t primary = 0, secondary = 0;
    const Texture2D* texture = nullptr;
    SpriteVertex corners[4];
    Matrix4x4 parentMatrix;  // the parent's world matrix it was placed with (children only)
};

class SpriteBatcher {
public:
    // Fills `out` with what `camera` draws of `world`. When nothing it is made from changed since
    // the last build into the same sink, `out` is left as it is (its version too).
    void Build(const Camera& camera, RenderWorld& world, QuadSink& out);

private:
    // Where an item's quads are: a record's kept quad, a run in `made`, or a mask edge.
    enum class Source : uint8_t { Record, Made, Mask };
    // One renderer or mask edge: its sort key and where its quads are.
    struct Item {
        uint64_t primary;    // layer, order, range-edge phase
        uint64_t secondary;  // farther z first, then creation (masks: their index)
        uint32_t first;      // record index, first quad in `made`, or mask edge index
        uint32_t quadCount;
        uint32_t firstCommand;  // the command of `made` that holds `first`
        Source source;
        bool operator<(const Item& o) const {
            return primary != o.primary ? primary < o.primary : secondary < o.secondary;
        }
    };
    // A mask edge's quad, kept from the last build to tell whether the masks changed.
    struct MaskEdge {
        uint64_t primary, secondary;
        DrawState state;
        SpriteVertex quad[4];
        bool operator==(const MaskEdge& o) const;
    };
    void Refresh(RenderWorld& world);
    void PlaceSprite(DrawRecord& record, PlacedQuad& placed, const Transform* t, uint64_t creation);
    void Gather(uint64_t primary, uint64_t secondary, uint32_t firstQuad, uint32_t commandsBefore);
    // Whether last build's draw order still sorts this build's items; keys are unique, so then it
    // is the order.
    bool OrderStillHolds() const;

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
    QuadSink made;                // quads of the renderers that make theirs every build
    uint32_t dynamicRecords = 0;
    std::vector<MaskEdge> maskEdges, lastMaskEdges;
    std::vector<CachedMatrix> cache;
    uint32_t cacheUsed = 0;
    uint32_t build = 0;
    // What the last build into `lastOut` was made from.
    const QuadSink* lastOut = nullptr;
    const RenderWorld* lastWorld = nullptr;
    uint64_t lastOutVersion = 0;
    uint64_t lastWorldChange = 0;
    uint64_t lastCullingMask = 0;
};

}  // namespace engine
