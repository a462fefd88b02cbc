/*
 * Keeps a mask registered with RenderWorld while it is enabled, and stores its range as layer
 * indices, looked up from the names when they are set.
 */
#include "engine/render/SpriteMask.h"

#include "engine/render/RenderWorld.h"
#include "engine/render/SortingLayers.h"

namespace engine {

void SpriteMask::SetFrontSortingLayer(std::string_view name) { frontLayer = SortingLayers::IndexOf(name); }
void SpriteMask::SetBackSortingLayer(std::string_view name) { backLayer = SortingLayers::IndexOf(name); }

// Turns the custom range on as well. The layer setters alone leave isCustomRangeActive as it was,
// so on a mask without a custom range they only store an index.
void SpriteMask::SetRange(std::string_view backLayerName, int backOrder, std::string_view frontLayerName, int frontOrder) {
    isCustomRangeActive = true;
    SetBackSortingLayer(backLayerName);
    backSortingOrder = backOrder;
    SetFrontSortingLayer(frontLayerName);
    frontSortingOrder = frontOrder;
}

void SpriteMask::OnEnable() { RenderWorld::Get().Add(this); }
void SpriteMask::OnDisable() { RenderWorld::Get().Remove(this); }

bool SpriteMask::GetLocalBounds(Vector2& center, Vector2& size) const {
    if (!sprite) return false;
    center = sprite->localCenter();
    size = sprite->size();
    return true;
}

// The range is written only while it is active, its indices turned back into names.
void SpriteMask::Describe(Json& out) const {
    Json mask;
    mask["sprite"] = sprite ? sprite->name : "";
    if (isCustomRangeActive) {
        mask["back"] = {SortingLayers::Names()[static_cast<size_t>(backLayer)], backSortingOrder};
        mask["front"] = {SortingLayers::Names()[static_cast<size_t>(frontLayer)], frontSortingOrder};
    }
    out["mask"] = mask;
}

}  // namespace engine
