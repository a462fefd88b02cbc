/*
 * Loads a reduced picture for each stencil button of the selected character once, on Awake.
 */
#include "game/design/StencilsPallet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "game/core/Constant.h"
#include "game/ui/Thumbnail.h"

#include <string>

namespace game {
namespace {

// Nail-sized stencil pictures reduced for a palette button.
constexpr int ICON_THUMBNAIL_STEP = 3;

}  // namespace

void StencilsPallet::Awake() {
    for (size_t i = 0; i < allStencilIcon.size(); ++i) {
        engine::Image* icon = allStencilIcon[i].get();
        if (!icon) continue;
        // The icon's parent is switched on before loading, so it shows even if the picture turns
        // out to be missing.
        if (engine::Transform* parent = icon->transform()->parent()) parent->gameObject()->SetActive(true);
        // For character 2, icon 0 loads "Stencils/2/0"; a null icon is skipped but keeps its
        // number.
        const std::string path = "Stencils/" + std::to_string(Constant::SELECTEDCHARACTER) + "/" + std::to_string(i);
        icon->SetSprite(LoadThumbnail(path, ICON_THUMBNAIL_STEP));
        if (!icon->sprite) engine::LogError("Missing stencil picture " + path);
    }
}

}  // namespace game
