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

enum ItemKind : uint8_t { RENDERER, MASK_ENTER, MASK_LEAVE };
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

}  // namespace

void QuadSink::SetState(StencilOp stencil, uint8_t ref, float alphaCutoff, Rect scissor) {
    pending.stencil = stencil;
    pending.ref = ref;
    pending.alphaCutoff = alphaCutoff;
    pending.scissor = scissor;
}

DrawCommand& QuadSink::CommandFor(const Texture2D* texture) {
    pending.texture = texture;
    if (commands.empty() || !(commands.back().state == pending)) {
        DrawCommand command;
        command.state = pending;
        command.firstQuad = static_cast<uint32_t>(vertices.size() / 4);
        commands.push_back(command);
    }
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

void QuadSink::Clear() {
    vertices.clear();
    commands.clear();
    pending = {};
}

void SpriteBatcher::Build(const Camera& camera, const RenderWorld& world, QuadSink& out) {
    out.Clear();
    items.clear();
    const auto& renderers = world.renderers;
    matrices.resize(renderers.size());
    for (size_t i = 0; i < renderers.size(); ++i) {
        const RendererComponent* r = renderers[i];
        if (!camera.DrawsLayer(r->sortingLayerIndex())) continue;
        matrices[i] = r->transform()->localToWorldMatrix();
        items.push_back({Primary(r->sortingLayerIndex(), r->sortingOrder, PHASE_DRAW),
                         Secondary(matrices[i].m[14], r->creationIndex()), static_cast<uint32_t>(i), RENDERER});
    }
    for (size_t i = 0; i < world.masks.size(); ++i) {
        const SpriteMask* mask = world.masks[i];
        if (!mask->sprite || !mask->sprite->texture) continue;
        const bool custom = mask->isCustomRangeActive;
        const uint64_t enter = custom ? Primary(mask->backSortingLayerIndex(), mask->backSortingOrder, PHASE_ENTER) : 0;
        const uint64_t leave = custom ? Primary(mask->frontSortingLayerIndex(), mask->frontSortingOrder, PHASE_LEAVE) : ~0ull;
        items.push_back({enter, i, static_cast<uint32_t>(i), MASK_ENTER});
        items.push_back({leave, i, static_cast<uint32_t>(i), MASK_LEAVE});
    }
    // Scenes mostly keep their order from frame to frame; checking first skips the sort then.
    if (!std::is_sorted(items.begin(), items.end())) std::sort(items.begin(), items.end());

    for (const Item& item : items) {
        if (item.kind == RENDERER) {
            const RendererComponent* r = renderers[item.index];
            switch (r->maskInteraction) {
                case SpriteMaskInteraction::None: out.SetState(StencilOp::None); break;
                case SpriteMaskInteraction::VisibleInsideMask: out.SetState(StencilOp::Inside); break;
                case SpriteMaskInteraction::VisibleOutsideMask: out.SetState(StencilOp::Outside); break;
            }
            r->EmitQuads(out, matrices[item.index]);
        } else {
            const SpriteMask* mask = world.masks[item.index];
            const Sprite& sprite = *mask->sprite;
            out.SetState(item.kind == MASK_ENTER ? StencilOp::Add : StencilOp::Remove, 0, mask->alphaCutoff);
            const Vector2 lo = sprite.localMin();
            out.AddQuad(sprite.texture.get(), mask->transform()->localToWorldMatrix(), lo, lo + sprite.size(), sprite.uv(),
                        Color32{255, 255, 255, 255});
        }
    }
}

}  // namespace engine
