/*
 * Ties a renderer's life to the RenderWorld: it takes a creation number when constructed, joins
 * the lists when enabled and leaves them when disabled. A copy takes its drawing settings from the
 * other renderer but not its slot, as it is not registered yet.
 */
#include "engine/render/RendererComponent.h"

#include "engine/render/RenderWorld.h"
#include "engine/render/SortingLayers.h"

namespace engine {

RendererComponent::RendererComponent() : creation(RenderWorld::Get().NextCreationIndex()) {}

// A copy is a new renderer, so it draws after the ones made before it.
RendererComponent::RendererComponent(const RendererComponent& other)
    : Behaviour(other),
      sortingOrder(other.sortingOrder),
      maskInteraction(other.maskInteraction),
      sprite_(other.sprite_),
      layerIndex(other.layerIndex),
      creation(RenderWorld::Get().NextCreationIndex()),
      layerName(other.layerName) {}

void RendererComponent::SetSortingLayerName(std::string_view name) {
    layerIndex = SortingLayers::IndexOf(name);
    // Read back from the list, so an unknown name is stored as "Default", in agreement with index
    // 0.
    layerName = SortingLayers::Names()[static_cast<size_t>(layerIndex)];
}

void RendererComponent::OnEnable() { RenderWorld::Get().Add(this); }
void RendererComponent::OnDisable() { RenderWorld::Get().Remove(this); }

bool RendererComponent::GetSortingKey(SortingKey& key) const {
    key.layerIndex = layerIndex;
    key.order = sortingOrder;
    key.z = transform()->position().z;
    key.creation = creation;
    return true;
}

}  // namespace engine
