/*
 * Registers the sorting layers in drawing order, nail1 to nail10 first, so changing the order of
 * the calls changes what covers what.
 */
#include "game/core/GameSortingLayers.h"

#include "engine/render/SortingLayers.h"

namespace game {

std::string NailLayerName(int finger) { return "nail" + std::to_string(finger + 1); }

void RegisterSortingLayers() {
    for (int finger = 0; finger < NAIL_LAYER_COUNT; ++finger) engine::SortingLayers::Add(NailLayerName(finger));
    for (const char* layer : {HAND_FRONT_LAYER, SHARE_BACKDROP_LAYER, SHARE_SCREEN_LAYER, FLASH_LAYER}) engine::SortingLayers::Add(layer);
}

}  // namespace game
