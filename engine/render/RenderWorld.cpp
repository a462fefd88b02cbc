/*
 * The four arrays renderers, rendererTransforms, records and placed run in parallel: one index
 * finds everything about a renderer, and the renderer holds that index in renderSlot. Remove only
 * blanks a slot, and CloseHoles later packs all four arrays in one pass. Changes to registration
 * also call NoteChange, which tells the batchers that their last result is out of date.
 */
#include "engine/render/RenderWorld.h"

#include "engine/render/RendererComponent.h"

namespace engine {

RenderWorld& RenderWorld::Get() { return World::current()->Service<RenderWorld>(); }

void RenderWorld::Add(RendererComponent* r) {
    CloseHoles();
    r->renderSlot = static_cast<int>(renderers.size());
    renderers.push_back(r);
    rendererTransforms.push_back(r->transform());
    records.emplace_back();
    placed.emplace_back();
    NoteChange();
}

void RenderWorld::Remove(RendererComponent* r) {
    const int slot = r->renderSlot;
    // Removing a renderer twice, or one that was never added, ends here because its slot is -1.
    if (slot < 0 || static_cast<size_t>(slot) >= renderers.size() || renderers[static_cast<size_t>(slot)] != r) return;
    renderers[static_cast<size_t>(slot)] = nullptr;
    rendererTransforms[static_cast<size_t>(slot)] = nullptr;
    records[static_cast<size_t>(slot)] = {};
    r->renderSlot = -1;
    hasHoles = true;
    NoteChange();
}

void RenderWorld::CloseHoles() {
    if (!hasHoles) return;
    size_t kept = 0;
    for (size_t i = 0; i < renderers.size(); ++i) {
        if (!renderers[i]) continue;
        renderers[kept] = renderers[i];
        rendererTransforms[kept] = rendererTransforms[i];
        records[kept] = records[i];
        placed[kept] = placed[i];
        renderers[kept]->renderSlot = static_cast<int>(kept);
        ++kept;
    }
    renderers.resize(kept);
    rendererTransforms.resize(kept);
    records.resize(kept);
    placed.resize(kept);
    hasHoles = false;
    NoteChange();
}

}  // namespace engine
