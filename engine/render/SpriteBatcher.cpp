#include "engine/render/SpriteBatcher.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/SpriteMask.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine {
namespace {

// Within one (layer, order): masks whose range begins there stencil first, masks whose range ends
// there are removed after the renderers.
enum Phase : uint64_t { PHASE_ENTER = 0, PHASE_DRAW = 1, PHASE_LEAVE = 2 };

uint64_t Primary(int layer, int order, Phase phase) {
    const uint64_t l = static_cast<uint64_t>(std::clamp(layer, 0, 0xFFFF));
    const uint64_t o = static_cast<uint64_t>(std::clamp(order, -32768, 32767) + 32768);
    return (l << 24) | (o << 8) | phase;
}

// Larger z is farther from the camera and draws first, so the key ascends as z descends.
uint64_t Secondary(float z, uint64_t creation) {
    uint32_t bits = std::bit_cast<uint32_t>(z == 0 ? 0.0f : z);
    bits = (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);  // ascending with z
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

}  // namespace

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

DrawCommand& QuadSink::CommandFor(const Texture2D* texture) {
    if (pendingIsLast && commands.back().state.texture == texture) return commands.back();
    pending.texture = texture;
    if (commands.empty() || !(commands.back().state == pending)) commands.push_back({pending, quadCount(), 0});
    pendingIsLast = true;
    return commands.back();
}

void QuadSink::AddQuad(const Texture2D* texture, const Matrix4x4& matrix, Vector2 lo, Vector2 hi, Rect uv, Color32 color) {
    const float* m = matrix.m;
    const float ax = m[0] * lo.x, ay = m[1] * lo.x;  // x column times each x edge
    const float bx = m[0] * hi.x, by = m[1] * hi.x;
    const float cx = m[4] * lo.y + m[12], cy = m[5] * lo.y + m[13];  // y column times each y edge, plus origin
    const float dx = m[4] * hi.y + m[12], dy = m[5] * hi.y + m[13];
    ++CommandFor(texture).quadCount;
    const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    vertices.push_back({ax + cx, ay + cy, u0, v0, color});
    vertices.push_back({bx + cx, by + cy, u1, v0, color});
    vertices.push_back({bx + dx, by + dy, u1, v1, color});
    vertices.push_back({ax + dx, ay + dy, u0, v1, color});
}

void QuadSink::AddQuad(const Texture2D* texture, const Vector2 (&c)[4], Rect uv, Color32 color) {
    ++CommandFor(texture).quadCount;
    const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    vertices.push_back({c[0].x, c[0].y, u0, v0, color});
    vertices.push_back({c[1].x, c[1].y, u1, v0, color});
    vertices.push_back({c[2].x, c[2].y, u1, v1, color});
    vertices.push_back({c[3].x, c[3].y, u0, v1, color});
}

void QuadSink::AppendQuads(const DrawState& state, const SpriteVertex* quadVertices, uint32_t count) {
    if (count == 0) return;
    if (commands.empty() || !(commands.back().state == state)) commands.push_back({state, quadCount(), 0});
    commands.back().quadCount += count;
    vertices.insert(vertices.end(), quadVertices, quadVertices + size_t{count} * 4);
    pending = state;
    pendingIsLast = true;
}

void QuadSink::Clear() {
    vertices.clear();
    commands.clear();
    pending = {};
    pendingIsLast = false;
}

Matrix4x4 SpriteBatcher::WorldMatrix(const Transform* t) {
    const Transform* parent = t->parent();
    return parent ? ParentMatrix(parent) * t->localMatrix() : t->localMatrix();
}

SpriteBatcher::CachedMatrix* SpriteBatcher::FindCached(const Transform* t) {
    const size_t mask = cache.size() - 1;
    size_t slot = (reinterpret_cast<uintptr_t>(t) >> 4) * 0x9E3779B97F4A7C15ull >> 20 & mask;
    // Entries of earlier builds count as empty; nothing is removed within a build.
    while (cache[slot].build == build && cache[slot].transform != t) slot = (slot + 1) & mask;
    return &cache[slot];
}

void SpriteBatcher::GrowCache() {
    std::vector<CachedMatrix> old(std::max<size_t>(64, cache.size() * 2));
    old.swap(cache);
    for (const CachedMatrix& e : old)
        if (e.build == build) *FindCached(e.transform) = e;
}

Matrix4x4 SpriteBatcher::ParentMatrix(const Transform* parent) {
    if (!cache.empty())
        if (const CachedMatrix* hit = FindCached(parent); hit->build == build) return hit->matrix;
    const Matrix4x4 m = WorldMatrix(parent);  // fills the cache for the ancestors first
    if ((cacheUsed + 1) * 2 > cache.size()) GrowCache();
    *FindCached(parent) = {parent, build, m};
    ++cacheUsed;
    return m;
}

void SpriteBatcher::Gather(const QuadSink& sink, uint64_t primary, uint64_t secondary, uint32_t firstQuad, uint32_t commandsBefore) {
    const uint32_t count = sink.quadCount() - firstQuad;
    if (count == 0) return;  // nothing to draw, nothing to sort
    // The first quad joined the previous command when it shares its state.
    const bool joined = commandsBefore > 0 && sink.commands[commandsBefore - 1].firstQuad + sink.commands[commandsBefore - 1].quadCount > firstQuad;
    items.push_back({primary, secondary, firstQuad, count, joined ? commandsBefore - 1 : commandsBefore});
}

bool SpriteBatcher::OrderStillHolds(bool& identity) const {
    if (order.size() != items.size()) return false;
    identity = true;
    for (size_t k = 0; k < order.size(); ++k) {
        if (order[k] != k) identity = false;
        if (k > 0 && !(items[order[k - 1]] < items[order[k]])) return false;
    }
    return true;
}

// Every renderer emits its quads once, in registration order; the sort then orders whole runs of
// quads. While last frame's order still holds no sort runs, and when the draw order is the
// registration order the gathered quads are the result as they stand.
void SpriteBatcher::Build(const Camera& camera, const RenderWorld& world, QuadSink& out) {
    // Quads are gathered straight into `out`; only a draw order that differs from the order of
    // gathering moves them aside and back in order.
    QuadSink& gathering = out;
    out.Clear();
    items.clear();
    if (++build == 0) {  // wrapped: forget every entry
        for (CachedMatrix& e : cache) e.build = 0;
        build = 1;
    }
    cacheUsed = 0;

    // Renderers and transforms are scattered in memory; fetching a few ahead hides the wait for them.
    constexpr size_t AHEAD = 8;
    const size_t rendererCount = world.renderers.size();
    for (size_t i = 0; i < rendererCount; ++i) {
        if (i + AHEAD < rendererCount) {
            // Both span a few cache lines; the fields read here sit past the first.
            const char* r = reinterpret_cast<const char*>(world.renderers[i + AHEAD]);
            const char* t = reinterpret_cast<const char*>(world.rendererTransforms[i + AHEAD]);
            for (int line = 0; line < 192; line += 64) __builtin_prefetch(r + line);
            for (int line = 0; line < 128; line += 64) __builtin_prefetch(t + line);
        }
        const RendererComponent* r = world.renderers[i];
        if (!r || !camera.DrawsLayer(r->sortingLayerIndex())) continue;
        const Matrix4x4 m = WorldMatrix(world.rendererTransforms[i]);
        const uint32_t first = gathering.quadCount(), commandsBefore = static_cast<uint32_t>(gathering.commands.size());
        gathering.SetState(StencilFor(r->maskInteraction));
        r->EmitQuads(gathering, m);
        Gather(gathering, Primary(r->sortingLayerIndex(), r->sortingOrder, PHASE_DRAW), Secondary(m.m[14], r->creationIndex()), first, commandsBefore);
    }
    for (size_t i = 0; i < world.masks.size(); ++i) {
        const SpriteMask* mask = world.masks[i];
        if (!mask->sprite || !mask->sprite->texture) continue;
        const bool custom = mask->isCustomRangeActive;
        const uint64_t enter = custom ? Primary(mask->backSortingLayerIndex(), mask->backSortingOrder, PHASE_ENTER) : 0;
        const uint64_t leave = custom ? Primary(mask->frontSortingLayerIndex(), mask->frontSortingOrder, PHASE_LEAVE) : ~0ull;
        const Sprite& sprite = *mask->sprite;
        const Matrix4x4 m = WorldMatrix(mask->transform());
        const Vector2 lo = sprite.localMin();
        for (const bool entering : {true, false}) {
            const uint32_t first = gathering.quadCount(), commandsBefore = static_cast<uint32_t>(gathering.commands.size());
            gathering.SetState(entering ? StencilOp::Add : StencilOp::Remove, 0, mask->alphaCutoff);
            gathering.AddQuad(sprite.texture.get(), m, lo, lo + sprite.size(), sprite.uv(), Color32{255, 255, 255, 255});
            Gather(gathering, entering ? enter : leave, i, first, commandsBefore);
        }
    }

    bool identity = false;
    if (!OrderStillHolds(identity)) {
        order.resize(items.size());
        for (uint32_t k = 0; k < order.size(); ++k) order[k] = k;
        std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) { return items[a] < items[b]; });
        identity = true;
        for (uint32_t k = 0; k < order.size() && identity; ++k) identity = order[k] == k;
    }
    if (identity) return;
    std::swap(out, gathered);
    out.Clear();
    for (const uint32_t index : order) {
        const Item& item = items[index];
        uint32_t quad = item.firstQuad;
        const uint32_t end = quad + item.quadCount;
        for (uint32_t c = item.firstCommand; quad < end; ++c) {
            const DrawCommand& run = gathered.commands[c];
            const uint32_t runEnd = std::min(end, run.firstQuad + run.quadCount);
            out.AppendQuads(run.state, &gathered.vertices[size_t{quad} * 4], runEnd - quad);
            quad = runEnd;
        }
    }
}

}  // namespace engine
