/*
 * Turns a world's renderers and masks into one sorted run of textured quads, grouped into draw
 * commands by state. Build drives it: Refresh updates the kept sprite records, mask edges are
 * placed, other renderers emit into the scratch sink `made`, and the items from these three
 * sources are sorted and copied to the output sink. Parent matrices are cached for one build, told
 * apart by the `build` number. What is kept from the last build (records, order, mask edges, sink
 * version) lets a steady scene skip the sort or the whole copy.
 */
#include "engine/render/SpriteBatcher.h"

#include "engine/core/Transform.h"
#include "engine/io/Compat.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Within one (layer, order): masks whose range begins there stencil first, masks whose range ends
// there are removed after the renderers.
enum Phase : uint64_t { PHASE_ENTER = 0, PHASE_DRAW = 1, PHASE_LEAVE = 2 };

// Packs layer, order and phase so that one integer compare sorts by all three, layer first. The
// order is shifted by 32768 to be non-negative: layer 1, order 0, PHASE_DRAW gives 0x1800001.
// Values out of range are clamped, or they would spill into the neighbouring field.
uint64_t Primary(int layer, int order, Phase phase) {
    const uint64_t l = static_cast<uint64_t>(std::clamp(layer, 0, 0xFFFF));
    const uint64_t o = static_cast<uint64_t>(std::clamp(order, -32768, 32767) + 32768);
    return (l << 24) | (o << 8) | phase;
}

// Larger z is farther from the camera and draws first, so the key ascends as z descends.
uint64_t Secondary(float z, uint64_t creation) {
    // Negative zero becomes plain zero, so that both zeros give the same key and creation order
    // decides between them.
    uint32_t bits = compat::BitCast<uint32_t>(z == 0 ? 0.0f : z);
    // IEEE floats sort as integers once negatives have all bits flipped and the others have the
    // sign bit set. With the final inversion z = 1 gives 0x407FFFFF and z = -1 gives 0xBF800000,
    // so z = 1 draws first.
    bits = (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);  // ascending with z
    // At equal z the lower creation index sorts first, which keeps overlapping sprites from
    // swapping between frames.
    return (static_cast<uint64_t>(~bits) << 32) | (creation & 0xFFFFFFFFu);
}

StencilOp StencilFor(SpriteMaskInteraction interaction) {
    switch (interaction) {
        case SpriteMaskInteraction::VisibleInsideMask: return StencilOp::Inside;
        case SpriteMaskInteraction::VisibleOutsideMask: return StencilOp::Outside;
        case SpriteMaskInteraction::None: break;
    }
    return StencilOp::None;
}

static_assert(sizeof(Vector3) == 12 && sizeof(Quaternion) == 16 && sizeof(Matrix4x4) == 64);

// 1 when equal, else 0: an integer, so that many of them fold with `&` and no branch.
unsigned SameBits(float a, float b) { return compat::BitCast<uint32_t>(a) == compat::BitCast<uint32_t>(b); }

// Bit for bit, so a pose that is NaN somewhere still counts as unchanged when it is. Ten
// comparisons folded into one branch: in a steady scene every one of them holds.
bool SamePose(const DrawRecord::Pose& kept, const Transform& t) {
    const Vector3 &p = t.localPosition(), &s = t.localScale();
    const Quaternion& r = t.localRotation();
    return SameBits(kept.position.x, p.x) & SameBits(kept.position.y, p.y) & SameBits(kept.position.z, p.z) &
           SameBits(kept.rotation.x, r.x) & SameBits(kept.rotation.y, r.y) & SameBits(kept.rotation.z, r.z) &
           SameBits(kept.rotation.w, r.w) & SameBits(kept.scale.x, s.x) & SameBits(kept.scale.y, s.y) & SameBits(kept.scale.z, s.z);
}

// The remaining fields keep DrawState's defaults, so neighbouring sprites with the same texture
// and stencil compare equal and share a draw command.
DrawState RecordState(const DrawRecord& record, const PlacedQuad& placed) {
    DrawState state;
    state.texture = placed.texture;
    state.stencil = record.stencil;
    return state;
}

// Renderers and transforms are scattered over the heap. Both are aligned to cache lines: the
// fields read here are the second and third line of a renderer and the second of a transform.
void Prefetch(const RendererComponent* r, const Transform* t, const DrawRecord* record) {
    const char* rc = reinterpret_cast<const char*>(r);
    __builtin_prefetch(rc + 64);
    __builtin_prefetch(rc + 128);
    __builtin_prefetch(reinterpret_cast<const char*>(t) + 64);
    __builtin_prefetch(reinterpret_cast<const char*>(record) + sizeof(DrawRecord) - 1);
}


}  // namespace

// Transforms the four corners at local z = 0 and drops the resulting z, which only sorting uses.
// Each corner is one x-edge term plus one y-edge term, so the products are shared. With scale 2,
// origin (10, 0) and a rectangle from (-1, -1) to (1, 1), out[0] is (8, -2) and out[2] is (12, 2).
void PlaceQuad(const Matrix4x4& matrix, Vector2 lo, Vector2 hi, Rect uv, Color32 color, SpriteVertex (&out)[4]) {
    const float* m = matrix.m;
    const float ax = m[0] * lo.x, ay = m[1] * lo.x;  // x column times each x edge
    const float bx = m[0] * hi.x, by = m[1] * hi.x;
    const float cx = m[4] * lo.y + m[12], cy = m[5] * lo.y + m[13];  // y column times each y edge, plus origin
    const float dx = m[4] * hi.y + m[12], dy = m[5] * hi.y + m[13];
    const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    out[0] = {ax + cx, ay + cy, u0, v0, color};
    out[1] = {bx + cx, by + cy, u1, v0, color};
    out[2] = {bx + dx, by + dy, u1, v1, color};
    out[3] = {ax + dx, ay + dy, u0, v1, color};
}

// Only notes the state for coming quads; a command is made when a quad arrives, so a state that
// draws nothing leaves no empty command. The texture in `pending` is left alone because CommandFor
// sets it.
void QuadSink::SetState(StencilOp stencil, uint8_t ref, float alphaCutoff, Rect scissor) {
    DrawState next = pending;
    next.stencil = stencil;
    next.ref = ref;
    next.alphaCutoff = alphaCutoff;
    next.scissor = scissor;
    if (!(next == pending)) {
        pending = next;
        pendingIsLast = false;
    }
}

// `pendingIsLast` means the last command already has the pending state, so only the texture needs
// comparing. Otherwise the full states are compared, which still joins the last command when the
// state was changed and put back with no quad between. The reference holds only until another
// command is added.
DrawCommand& QuadSink::CommandFor(const Texture2D* texture) {
    if (pendingIsLast && commands.back().state.texture == texture) return commands.back();
    pending.texture = texture;
    if (commands.empty() || !(commands.back().state == pending)) commands.push_back({pending, quadCount(), 0});
    pendingIsLast = true;
    return commands.back();
}

void QuadSink::AddQuad(const Texture2D* texture, const Matrix4x4& matrix, Vector2 lo, Vector2 hi, Rect uv, Color32 color) {
    SpriteVertex quad[4];
    PlaceQuad(matrix, lo, hi, uv, color, quad);
    // Must come before the vertices are added: a new command takes the current quadCount() as its
    // first quad.
    DrawCommand& command = CommandFor(texture);
    ++command.quadCount;
    // Both flags can only turn from true to false, so one translucent or tinted quad settles them
    // for the whole command.
    command.opaqueColors = command.opaqueColors && color.a == 255;
    command.whiteColors = command.whiteColors && color == Color32{255, 255, 255, 255};
    vertices.insert(vertices.end(), quad, quad + 4);
    Touch();
}

// Takes corners already placed, in the order bottom-left, bottom-right, top-right, top-left;
// another order would pair them with the wrong texture coordinates.
void QuadSink::AddQuad(const Texture2D* texture, const Vector2 (&c)[4], Rect uv, Color32 color) {
    DrawCommand& command = CommandFor(texture);
    ++command.quadCount;
    command.opaqueColors = command.opaqueColors && color.a == 255;
    command.whiteColors = command.whiteColors && color == Color32{255, 255, 255, 255};
    const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    vertices.push_back({c[0].x, c[0].y, u0, v0, color});
    vertices.push_back({c[1].x, c[1].y, u1, v0, color});
    vertices.push_back({c[2].x, c[2].y, u1, v1, color});
    vertices.push_back({c[3].x, c[3].y, u0, v1, color});
    Touch();
}

// Takes a complete state instead of the pending one, then makes it the pending state, so a
// following AddQuad carries on from here. The vertices must be four per quad, in PlaceQuad's
// corner order.
void QuadSink::AppendQuads(const DrawState& state, const SpriteVertex* quadVertices, uint32_t count) {
    if (count == 0) return;
    if (commands.empty() || !(commands.back().state == state)) commands.push_back({state, quadCount(), 0});
    DrawCommand& command = commands.back();
    command.quadCount += count;
    // Stops at the first vertex that is not opaque, and does not run at all if the command already
    // held one.
    for (uint32_t v = 0; v < count * 4 && command.opaqueColors; ++v) {
        const Color32 c = quadVertices[v].color;
        command.opaqueColors = c.a == 255;
        command.whiteColors = command.whiteColors && c == Color32{255, 255, 255, 255};
    }
    // White means alpha 255 too, so a command that is not opaque cannot be white. This settles the
    // flag for vertices the loop did not reach.
    if (!command.opaqueColors) command.whiteColors = false;
    vertices.insert(vertices.end(), quadVertices, quadVertices + size_t{count} * 4);
    pending = state;
    pendingIsLast = true;
    Touch();
}

void QuadSink::Clear() {
    vertices.clear();
    commands.clear();
    pending = {};
    // With no commands left, a true flag would make CommandFor read the back of an empty vector.
    pendingIsLast = false;
    Touch();
}

bool QuadSink::UsesStencil() const {
    return std::any_of(commands.begin(), commands.end(), [](const DrawCommand& c) { return c.state.stencil != StencilOp::None; });
}

// The colour flags are not compared, since they follow from the vertex colours. The bytes are
// compared as they stand, so 0 and -0 count as different.
bool QuadSink::SameQuadsAs(const QuadSink& other) const {
    if (vertices.size() != other.vertices.size() || commands.size() != other.commands.size()) return false;
    for (size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand &a = commands[i], &b = other.commands[i];
        if (!(a.state == b.state) || a.firstQuad != b.firstQuad || a.quadCount != b.quadCount) return false;
    }
    return vertices.empty() || std::memcmp(vertices.data(), other.vertices.data(), vertices.size() * sizeof(SpriteVertex)) == 0;
}

bool SpriteBatcher::MaskEdge::operator==(const MaskEdge& o) const {
    return primary == o.primary && secondary == o.secondary && state == o.state && std::memcmp(quad, o.quad, sizeof quad) == 0;
}

// Recurses up the hierarchy through ParentMatrix. The transform's own matrix is not cached here,
// only its ancestors', which siblings are likely to ask for again.
Matrix4x4 SpriteBatcher::WorldMatrix(const Transform* t) {
    const Transform* parent = t->parent();
    return parent ? ParentMatrix(parent) * t->localMatrix() : t->localMatrix();
}

// Open addressing with linear probing. It returns either the entry for `t` or the free slot where
// it belongs, so callers must check `build`. The cache must not be empty, its size must be a power
// of two for the mask to work, and a free slot must exist for the loop to end.
SpriteBatcher::CachedMatrix* SpriteBatcher::FindCached(const Transform* t) {
    const size_t mask = cache.size() - 1;
    size_t slot = (reinterpret_cast<uintptr_t>(t) >> 4) * 0x9E3779B97F4A7C15ull >> 20 & mask;
    // Entries of earlier builds count as empty; nothing is removed within a build.
    while (cache[slot].build == build && cache[slot].transform != t) slot = (slot + 1) & mask;
    return &cache[slot];
}

void SpriteBatcher::GrowCache() {
    // Starts at 64 and doubles, which keeps the size a power of two. Entries of earlier builds are
    // dropped rather than moved.
    std::vector<CachedMatrix> old(std::max<size_t>(64, cache.size() * 2));
    old.swap(cache);
    for (const CachedMatrix& e : old)
        if (e.build == build) *FindCached(e.transform) = e;
}

Matrix4x4 SpriteBatcher::ParentMatrix(const Transform* parent) {
    // An empty cache has no slot to probe, and its size minus one would wrap to a huge mask.
    if (!cache.empty())
        if (const CachedMatrix* hit = FindCached(parent); hit->build == build) return hit->matrix;
    const Matrix4x4 m = WorldMatrix(parent);  // fills the cache for the ancestors first
    // Keeps the table at most half full: with 64 slots, the 33rd parent of a build makes it grow
    // to 128. The slot is looked up only after this, because growing, here or for an ancestor,
    // moves the entries.
    if ((cacheUsed + 1) * 2 > cache.size()) GrowCache();
    *FindCached(parent) = {parent, build, m};
    ++cacheUsed;
    return m;
}

// The quad SpriteRenderer::EmitQuads would add, from the fields the record holds.
void SpriteBatcher::PlaceSprite(DrawRecord& record, PlacedQuad& placed, const Transform* t, uint64_t creation) {
    const Transform* parent = t->parent();
    Matrix4x4 m;
    if (parent) {
        // Kept beside the quad so that Refresh can notice when any ancestor has moved.
        placed.parentMatrix = ParentMatrix(parent);
        m = placed.parentMatrix * t->localMatrix();
    } else {
        m = t->localMatrix();
    }
    // Stored before the visibility test, so that a hidden sprite also counts as unchanged next
    // time.
    record.pose = {t->localPosition(), t->localRotation(), t->localScale()};
    record.parent = parent;
    record.kind = DrawRecord::Kind::Sprite;
    placed.primary = Primary(record.layerIndex, record.sortingOrder, PHASE_DRAW);
    placed.secondary = Secondary(m.m[14], creation);
    const Sprite* sprite = record.sprite;
    record.visible = sprite && sprite->texture && record.color.a > 0;
    // The texture and corners keep their old values here; Build reads them only for visible
    // records.
    if (!record.visible) return;
    const SpriteQuad& q = sprite->quad();
    Rect uv = q.uv;
    // Flipping mirrors about the pivot, as a negative scale would.
    float x0 = q.lo.x, x1 = q.hi.x, y0 = q.lo.y, y1 = q.hi.y;
    // A rectangle from -1 to 3 becomes -3 to 1. It still runs from low to high, so the picture
    // itself is mirrored by the negative texture width below.
    if (record.flipX) std::swap(x0, x1), x0 = -x0, x1 = -x1;
    if (record.flipY) std::swap(y0, y1), y0 = -y0, y1 = -y1;
    if (record.flipX) uv = {uv.x + uv.width, uv.y, -uv.width, uv.height};
    if (record.flipY) uv = {uv.x, uv.y + uv.height, uv.width, -uv.height};
    placed.texture = sprite->texture.get();
    PlaceQuad(m, {x0, y0}, {x1, y1}, uv, Color32::From(record.color), placed.corners);
}

// Brings every record up to date: the sprites whose renderer and transform read as they were are
// left alone; the rest are placed again, and the world notes that something changed.
void SpriteBatcher::Refresh(RenderWorld& world) {
    constexpr size_t AHEAD = 24;
    const size_t count = world.renderers.size();
    RendererComponent* const* renderers = world.renderers.data();
    const Transform* const* transforms = world.rendererTransforms.data();
    DrawRecord* records = world.records.data();
    bool changed = false;
    dynamicRecords = 0;
    // Renderers in a row often share a sprite; nothing changes a sprite while this runs.
    const Sprite* lastSprite = nullptr;
    uint64_t lastVersion = 0;
    for (size_t i = 0; i < count; ++i) {
        // Asks for memory a fixed distance ahead, so that it can arrive by the time the loop gets
        // there; the bounds check keeps the look-ahead inside the arrays.
        if (i + AHEAD < count && renderers[i + AHEAD]) Prefetch(renderers[i + AHEAD], transforms[i + AHEAD], &records[i + AHEAD]);
        const RendererComponent* r = renderers[i];
        // Slots can be empty. They are skipped rather than closed up, because renderers,
        // transforms, records and placed quads share one index.
        if (!r) continue;
        DrawRecord& record = records[i];
        if (!r->drawsSprite()) {
            if (record.kind != DrawRecord::Kind::Dynamic) changed = true;
            record.kind = DrawRecord::Kind::Dynamic;
            // Any such renderer makes Build gather again, since its quads may differ each time.
            ++dynamicRecords;
            continue;
        }
        const auto& sr = static_cast<const SpriteRenderer&>(*r);
        const Sprite* sprite = sr.sprite.get();
        // A null sprite matches the initial null and version 0, so it needs no special case.
        if (sprite != lastSprite) {
            lastSprite = sprite;
            lastVersion = sprite ? sprite->quadVersion() : 0;
        }
        const Transform* t = transforms[i];
        const StencilOp stencil = StencilFor(r->maskInteraction);
        const int layer = r->sortingLayerIndex();
        const Color& c = sr.color;
        bool same = (record.kind == DrawRecord::Kind::Sprite) & (record.sprite == sprite) & (record.spriteQuadVersion == lastVersion) &
                    SameBits(record.color.r, c.r) & SameBits(record.color.g, c.g) & SameBits(record.color.b, c.b) &
                    SameBits(record.color.a, c.a) & (record.flipX == sr.flipX) & (record.flipY == sr.flipY) &
                    (record.stencil == stencil) & (record.layerIndex == layer) & (record.sortingOrder == r->sortingOrder) &
                    (record.parent == t->parent()) & SamePose(record.pose, *t);
        // The pose compared above is only the local one. A moved ancestor shows up in the parent's
        // world matrix alone, so that is compared too, once the cheaper tests have passed.
        if (same && record.parent) {
            const Matrix4x4 parentNow = ParentMatrix(record.parent);
            same = std::memcmp(parentNow.m, world.placed[i].parentMatrix.m, sizeof parentNow.m) == 0;
        }
        if (same) continue;
        record.sprite = sprite;
        record.spriteQuadVersion = lastVersion;
        record.color = sr.color;
        record.flipX = sr.flipX;
        record.flipY = sr.flipY;
        record.stencil = stencil;
        record.layerIndex = layer;
        record.sortingOrder = r->sortingOrder;
        PlaceSprite(record, world.placed[i], t, r->creationIndex());
        changed = true;
    }
    if (changed) world.NoteChange();
}

// `firstQuad` and `commandsBefore` must be the counts in `made` from just before the renderer
// emitted; whatever was added since becomes one item, sorted as a whole.
void SpriteBatcher::Gather(uint64_t primary, uint64_t secondary, uint32_t firstQuad, uint32_t commandsBefore) {
    const uint32_t count = made.quadCount() - firstQuad;
    if (count == 0) return;  // nothing to draw, nothing to sort
    // The first quad joined the previous command when it shares its state.
    const bool joined = commandsBefore > 0 && made.commands[commandsBefore - 1].firstQuad + made.commands[commandsBefore - 1].quadCount > firstQuad;
    // If command 0 began at quad 0 and now holds 4 quads while this renderer began at quad 2, then
    // 0 + 4 > 2 and the item starts in command 0, not in a new one.
    items.push_back({primary, secondary, firstQuad, count, joined ? commandsBefore - 1 : commandsBefore, Source::Made});
}

// `order` is a permutation of the indices, so if it has the right length and reads strictly
// ascending it is the sorted order, even if the items now stand for other objects. One linear pass
// can thus replace the sort.
bool SpriteBatcher::OrderStillHolds() const {
    if (order.size() != items.size()) return false;
    for (size_t k = 1; k < order.size(); ++k)
        if (!(items[order[k - 1]] < items[order[k]])) return false;
    return true;
}

// Renderers whose quads are kept cost a comparison each; renderers that make their quads every
// build (particles) and mask edges make them into `made`. When none of it changed since the last
// build into the same sink, that sink already holds the result. Otherwise the items are sorted
// (unless last build's order still holds) and their quads copied into `out` in draw order.
void SpriteBatcher::Build(const Camera& camera, RenderWorld& world, QuadSink& out) {
    // Raising the number empties the matrix cache without touching it. Zero is reserved for
    // forgotten entries, so a live build never uses it.
    if (++build == 0) {  // wrapped: forget every entry
        for (CachedMatrix& e : cache) e.build = 0;
        build = 1;
    }
    cacheUsed = 0;
    // Has to run before the `unchanged` test, which relies on the change count and
    // `dynamicRecords` it leaves behind.
    Refresh(world);

    maskEdges.clear();
    for (size_t i = 0; i < world.masks.size(); ++i) {
        const SpriteMask* mask = world.masks[i];
        if (!mask->sprite || !mask->sprite->texture) continue;
        const bool custom = mask->isCustomRangeActive;
        // Without a custom range the mask gets the lowest and highest possible keys and so
        // encloses every renderer. With one, the phases put its entry before the draws at the back
        // order and its removal after those at the front order.
        const uint64_t enter = custom ? Primary(mask->backSortingLayerIndex(), mask->backSortingOrder, PHASE_ENTER) : 0;
        const uint64_t leave = custom ? Primary(mask->frontSortingLayerIndex(), mask->frontSortingOrder, PHASE_LEAVE) : ~0ull;
        const Sprite& sprite = *mask->sprite;
        const Matrix4x4 m = WorldMatrix(mask->transform());
        const Vector2 lo = sprite.localMin();
        for (const bool entering : {true, false}) {
            // The mask's index serves as the secondary key, giving masks that begin or end at the
            // same place a fixed order.
            MaskEdge edge{entering ? enter : leave, i, {}, {}};
            edge.state.texture = sprite.texture.get();
            edge.state.stencil = entering ? StencilOp::Add : StencilOp::Remove;
            edge.state.alphaCutoff = mask->alphaCutoff;
            PlaceQuad(m, lo, lo + sprite.size(), sprite.uv(), Color32{255, 255, 255, 255}, edge.quad);
            maskEdges.push_back(edge);
        }
    }

    // The sink's version shows whether something else has written to it since. The camera's
    // position is not compared, because the quads are in world space; only its culling mask
    // affects which are kept.
    const bool unchanged = &out == lastOut && out.version() == lastOutVersion && &world == lastWorld && world.changeCount() == lastWorldChange &&
                           camera.cullingMask == lastCullingMask && dynamicRecords == 0 && maskEdges == lastMaskEdges;
    if (unchanged) return;

    items.clear();
    made.Clear();
    const size_t rendererCount = world.renderers.size();
    for (size_t i = 0; i < rendererCount; ++i) {
        const RendererComponent* r = world.renderers[i];
        if (!r) continue;
        const DrawRecord& record = world.records[i];
        if (record.kind == DrawRecord::Kind::Sprite) {
            // Culling happens here and not in Refresh, so the records stay independent of the
            // camera. `first` is the renderer's slot for this source.
            if (record.visible && camera.DrawsLayer(record.layerIndex))
                items.push_back({world.placed[i].primary, world.placed[i].secondary, static_cast<uint32_t>(i), 1, 0, Source::Record});
            continue;
        }
        if (!camera.DrawsLayer(r->sortingLayerIndex())) continue;
        const Matrix4x4 m = WorldMatrix(world.rendererTransforms[i]);
        // Taken before EmitQuads, so that Gather can tell what this renderer added.
        const uint32_t first = made.quadCount(), commandsBefore = static_cast<uint32_t>(made.commands.size());
        made.SetState(StencilFor(r->maskInteraction));
        r->EmitQuads(made, m);
        Gather(Primary(r->sortingLayerIndex(), r->sortingOrder, PHASE_DRAW), Secondary(m.m[14], r->creationIndex()), first, commandsBefore);
    }
    // For masks `first` is an index into maskEdges. They are added whatever the camera's culling
    // mask.
    for (uint32_t e = 0; e < maskEdges.size(); ++e) items.push_back({maskEdges[e].primary, maskEdges[e].secondary, e, 1, 0, Source::Mask});

    if (!OrderStillHolds()) {
        order.resize(items.size());
        // Indices are sorted instead of the items, and the result stays in `order` for the next
        // build to try first.
        for (uint32_t k = 0; k < order.size(); ++k) order[k] = k;
        std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) { return items[a] < items[b]; });
    }
    out.Clear();
    for (const uint32_t index : order) {
        const Item& item = items[index];
        switch (item.source) {
            case Source::Record: {
                out.AppendQuads(RecordState(world.records[item.first], world.placed[item.first]), world.placed[item.first].corners, 1);
                break;
            }
            case Source::Mask: out.AppendQuads(maskEdges[item.first].state, maskEdges[item.first].quad, 1); break;
            case Source::Made: {
                uint32_t quad = item.first;
                const uint32_t end = quad + item.quadCount;
                // An item can span several commands and begin in the middle of one. For quads 12
                // to 17, where the first command covers 10 to 14, this copies 12 to 14 and then 15
                // to 17 from the next command, each with its own state.
                for (uint32_t c = item.firstCommand; quad < end; ++c) {
                    const DrawCommand& run = made.commands[c];
                    const uint32_t runEnd = std::min(end, run.firstQuad + run.quadCount);
                    out.AppendQuads(run.state, &made.vertices[size_t{quad} * 4], runEnd - quad);
                    quad = runEnd;
                }
                break;
            }
        }
    }
    lastOut = &out;
    lastWorld = &world;
    // Read after the last append; an earlier value would never match on the next build.
    lastOutVersion = out.version();
    lastWorldChange = world.changeCount();
    lastCullingMask = camera.cullingMask;
    // Swapping keeps this build's edges for the next comparison and reuses the old vector's
    // storage, which the next build clears.
    lastMaskEdges.swap(maskEdges);
}

}  // namespace engine
